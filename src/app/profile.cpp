/*
 * Keeps the player's record in g_state and the level progress in g_gameData, both filled on first
 * use and shared by static methods. Getters go through state(), which loads the record once;
 * setters hand a field to Store, which drops equal values, saves the whole record and reports
 * whether anything changed, and that answer decides which events or follow-up work run.
 * ProfilePlayerRecord lets the level list reach the same record through the PlayerRecord
 * interface. Score changes from levels, episodes, corrections and resets go through SetScore, so
 * its level-up check sees them.
 */
#include "app/profile.h"

#include "cake/live/outline_look.h"

#include <cmath>
#include <cstdlib>

#include "app/app.h"
#include "app/app_services.h"
#include "app/look_hooks.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/json_node.h"
#include "engine/storage/preferences.h"
#include "engine/text/format.h"
#include "engine/text/random.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "levels/info.h"
#include "levels/level_profile.h"
#include "levels/player_record.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "services/analytics/game_event.h"

namespace {

// Empty means not loaded yet. Reset empties it again, so the next access reads the preferences
// anew.
std::optional<Profile::ProfileJSON> g_state;
// Null until the first load, and still null when the loader returned no data, so users check it
// before use.
std::shared_ptr<GameData> g_gameData;

engine::JsonNode Num(int v) {
    return engine::JsonNode::MakeNumber(std::to_string(v));
}
// The overload follows the field's type: hc is written through the int version, sc through this
// one.
engine::JsonNode Num(float v) {
    return engine::JsonNode::MakeNumber(engine::Format("{0}", v));
}
// Needed beside Num: a bool passed there would be promoted to int and written as 1 or 0 instead of
// true or false.
engine::JsonNode Flag(bool v) {
    return engine::JsonNode::MakeBool(v);
}
engine::JsonNode Str(const std::string& v) {
    return engine::JsonNode::MakeString(v);
}

// Gives 0 when there is no platform, which LoadData then treats like an old device: 0 < 33 leaves
// notifications allowed.
int PlatformLevel() {
    return platform::Platform::Exists() ? platform::Platform::Get().device().sdkLevel() : 0;
}

// The level list reads and changes the record through this.
class ProfilePlayerRecord : public PlayerRecord {
  public:
    // The object holds no copy of its own. Both directions forward to Profile, so a change made
    // through it is saved and announced like a direct one.
    float score() const override { return Profile::score(); }
    void SetScore(float score) override { Profile::SetScore(score); }
    int episodeSortCount() const override { return Profile::episodeSortCount(); }
    bool overrideEpisodeSort() const override { return Profile::overrideEpisodeSort(); }
    void SetOverrideEpisodeSort(bool value) override { Profile::SetOverrideEpisodeSort(value); }
    int customEpisodeSortCount() const override { return Profile::customEpisodeSortCount(); }
    void SetCustomEpisodeSortCount(int value) override {
        Profile::SetCustomEpisodeSortCount(value);
    }
    std::string levelListVariant() const override { return Profile::levelListVariant(); }
    bool overrideLevelListVariant() const override { return Profile::overrideLevelListVariant(); }
    void SetOverrideLevelListVariant(bool value) override {
        Profile::SetOverrideLevelListVariant(value);
    }
    std::string customLevelListVariant() const override {
        return Profile::customLevelListVariant();
    }
    void SetCustomLevelListVariant(std::string value) override {
        Profile::SetCustomLevelListVariant(value);
    }
    bool showHiddenEpisodes() const override { return Profile::showHiddenEpisodes(); }
};

}  // namespace

// The short keys are the storage format: renaming one makes FromJson miss the stored value and
// fall back to the default. A new member needs a line here and one in FromJson, or it returns to
// its default at the next load.
std::string Profile::ProfileJSON::ToJson() const {
    auto o = engine::JsonNode::MakeObject();
    o.Set("hc", Num(hc));
    o.Set("tsp", Flag(tsp));
    o.Set("sc", Num(sc));
    o.Set("ssc", Num(ssc));
    o.Set("ar", Flag(ar));
    o.Set("tc", Flag(tc));
    o.Set("sf", Flag(sf));
    o.Set("asn", Flag(asn));
    o.Set("dm", Flag(dm));
    o.Set("shk", Num(shk));
    o.Set("ds", Flag(ds));
    o.Set("ina", Flag(ina));
    o.Set("fps", Num(fps));
    o.Set("te", Flag(te));
    o.Set("tev", Num(tev));
    o.Set("fr", Flag(fr));
    o.Set("usn", Num(usn));
    o.Set("esc", Num(esc));
    o.Set("oes", Flag(oes));
    o.Set("cesc", Num(cesc));
    o.Set("she", Flag(she));
    o.Set("csm", Num(csm));
    o.Set("llvn", Str(llvn));
    o.Set("ollv", Flag(ollv));
    o.Set("cllvn", Str(cllvn));
    // With no version stored the key is left out, and FromJson turns its absence back into an
    // empty optional.
    if (lstpld) {
        auto v = engine::JsonNode::MakeObject();
        v.Set("major", Num(lstpld->major));
        v.Set("minor", Num(lstpld->minor));
        v.Set("build", Num(lstpld->build));
        v.Set("revision", Num(lstpld->revision));
        o.Set("lstpld", std::move(v));
    }
    o.Set("dvu", Flag(dvu));
    return o.ToJson();
}

std::optional<Profile::ProfileJSON> Profile::ProfileJSON::FromJson(const std::string& text) {
    auto root = engine::JsonNode::Parse(text);
    if (!root || !root->isObject()) return std::nullopt;
    const engine::JsonNode& n = *root;
    // Starts from a default record and overwrites just the members found in the text. Text without
    // "hc" therefore gives 5 hints, and text without "usn" gives -1, which makes Init draw a slot.
    ProfileJSON r;
    auto readInt = [&](const char* key, int& field) {
        if (n.Has(key)) field = n[key].AsInt(0);
    };
    auto readBool = [&](const char* key, bool& field) {
        if (n.Has(key)) field = n[key].AsBool(false);
    };
    auto readFloat = [&](const char* key, float& field) {
        if (n.Has(key)) field = n[key].AsFloat(0.f);
    };
    auto readString = [&](const char* key, std::string& field) {
        if (n.Has(key)) field = n[key].AsString();
    };
    readInt("hc", r.hc);
    readBool("tsp", r.tsp);
    readFloat("sc", r.sc);
    readFloat("ssc", r.ssc);
    readBool("ar", r.ar);
    readBool("tc", r.tc);
    readBool("sf", r.sf);
    readBool("asn", r.asn);
    readBool("dm", r.dm);
    readInt("shk", r.shk);
    readBool("ds", r.ds);
    readBool("ina", r.ina);
    readInt("fps", r.fps);
    readBool("te", r.te);
    readInt("tev", r.tev);
    readBool("fr", r.fr);
    readInt("usn", r.usn);
    readInt("esc", r.esc);
    readBool("oes", r.oes);
    readInt("cesc", r.cesc);
    readBool("she", r.she);
    readInt("csm", r.csm);
    readString("llvn", r.llvn);
    readBool("ollv", r.ollv);
    readString("cllvn", r.cllvn);
    // A value of another kind under this key is passed over, and lstpld stays empty.
    if (n.Has("lstpld") && n["lstpld"].isObject()) {
        const auto& v = n["lstpld"];
        r.lstpld = SerializedVesion{v["major"].AsInt(0), v["minor"].AsInt(0), v["build"].AsInt(0),
                                    v["revision"].AsInt(0)};
    }
    readBool("dvu", r.dvu);
    return r;
}

// The reference points into g_state, so it must not be kept across Reset or another LoadData.
Profile::ProfileJSON& Profile::state() {
    if (!g_state) LoadData();
    return *g_state;
}

// Writes nothing back: a fresh or replaced record reaches the preferences with the next SaveData.
void Profile::LoadData() {
    auto& prefs = engine::Engine::Get().prefs();
    if (prefs.HasKey(kDataKey)) {
        const std::string text = prefs.GetString(kDataKey);
        g_state = ProfileJSON::FromJson(text);
        // A record that cannot be read would leave the game without one: start from the defaults.
        if (!g_state) {
            engine::Log::Error("Profile: cannot read {}, using the default record: {}", kDataKey,
                               text);
            g_state.emplace();
        }
    } else {
        g_state.emplace();
        // From Android 13 on, an app has to ask for the notification permission at run time, so a
        // new record starts with notifications off there: level 32 gives true, level 33 gives
        // false.
        g_state->ina = PlatformLevel() < kAndroid13Level;
    }
    // Done last, when g_state is filled, so a call through the new object finds the record and
    // does not start another load.
    PlayerRecord::Set(std::make_shared<ProfilePlayerRecord>());
}

// Replaces the whole stored text, not one member. Going through state() means that a call before
// the first access loads the stored record before writing.
void Profile::SaveData() {
    engine::Engine::Get().prefs().SetString(kDataKey, state().ToJson());
}

// Clears memory only: the stored text stays and the next state() call reads it again. Handlers
// added to the events stay subscribed.
void Profile::Reset() {
    g_state.reset();
    g_gameData.reset();
    PlayerRecord::Set(nullptr);
    isPlaytest = false;
    playtestCake.reset();
    playtestFrom.clear();
    currentTemplate.reset();
}

// The field must lie inside the record held by g_state, because SaveData serializes that record
// and not the argument. Field and value share the one type T, which is why the enum setters cast
// to int first. False means that nothing was written, and callers then skip their events.
template <class T>
bool Profile::Store(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    SaveData();
    return true;
}

// The event comes after the save, so a handler that reads hintsCount() gets the new value.
void Profile::SetHintsCount(int value) {
    if (Store(state().hc, value)) OnHintsChange.Invoke();
}

void Profile::SetScore(float value) {
    // Read before Store overwrites the field; the level comparison below needs the earlier score.
    const float old = state().sc;
    if (!Store(state().sc, value)) return;
    OnScoreChange.Invoke();
    // The level is the whole part of the score. Going from 1.9 to 2.1 reports level 2, from 2.1 to
    // 2.8 reports nothing, and from 2.1 to 4.0 reports level 4 once, without level 3. A falling
    // score reports no level.
    const int level = static_cast<int>(std::trunc(value));
    if (level > static_cast<int>(std::trunc(old)))
        GameEventManagerExtensions::TriggerLevelUpEvent(GameEventManager::instance(), level);
}

void Profile::SetIsAppRated(bool value) {
    if (Store(state().ar, value)) OnAppRateChanged.Invoke();
}

void Profile::SetSelectionHighlight(SelectionHighlightKind kind) {
    if (!Store(state().shk, static_cast<int>(kind))) return;
    // Must come before the events: the last one passes on OutlineLook::selectionHighlight, which
    // would still hold the previous choice.
    SyncOutlineLook();
    OnSelectionHighlightChanged.Invoke(kind);
    OutlineLook::OnSelectionHighlightChanged.Invoke(OutlineLook::selectionHighlight);
}

// The cake's look reads the player's coloring settings from its own holder, which knows
// nothing of the preferences record.
void Profile::SyncOutlineLook() {
    OutlineLook::isShowFill = isShowFill();
    // The stored numbers are cast as they are, so the look's enums and those of Profile must keep
    // the same values.
    OutlineLook::selectionHighlight = static_cast<SelectionHighlight>(state().shk);
    OutlineLook::coloringShadowMode = static_cast<::ColoringShadowMode>(state().csm);
}

// Both service hooks may be unset and are tested before the call. The setting is saved and the
// event raised whether or not a hook is there.
void Profile::SetIsNotificationsAllowed(bool value) {
    if (!Store(state().ina, value)) return;
    if (value) {
        Info::SetNotifications(false);
        if (auto& schedule = AppServices::Get().scheduleSpecialNotifications) schedule();
    } else if (auto& clear = AppServices::Get().clearAllNotifications) {
        clear();
    }
    OnNotificationAllowedChange.Invoke();
}

void Profile::SetFrameRateMode(FrameRateMode mode) {
    if (Store(state().fps, static_cast<int>(mode))) App::UpdateFrameRateMode();
}

// This setter and the others that ignore Store's answer raise no event, so a view that shows such
// a value has to read it again.
void Profile::SetThemeSelectionProposed(bool value) {
    Store(state().tsp, value);
}
void Profile::SetIsTutorialCompleted(bool value) {
    Store(state().tc, value);
}
// The look keeps its own copy of the fill flag, so an accepted change has to be handed over at
// once.
void Profile::SetIsShowFill(bool value) {
    if (Store(state().sf, value)) SyncOutlineLook();
}
void Profile::SetIsAutoSelectNext(bool value) {
    Store(state().asn, value);
}
void Profile::SetIsTouchEffectEnabled(bool value) {
    Store(state().te, value);
}
void Profile::SetTouchEffectVibration(TouchEffectVibration value) {
    Store(state().tev, static_cast<int>(value));
}
void Profile::SetFirstRun(bool value) {
    Store(state().fr, value);
}
void Profile::SetUserSlotNumber(int value) {
    Store(state().usn, value);
}
void Profile::SetEpisodeSortCount(int value) {
    Store(state().esc, value);
}
void Profile::SetOverrideEpisodeSort(bool value) {
    Store(state().oes, value);
}
void Profile::SetCustomEpisodeSortCount(int value) {
    Store(state().cesc, value);
}
void Profile::SetColoringShadowMode(ColoringShadowMode value) {
    if (Store(state().csm, static_cast<int>(value))) SyncOutlineLook();
}
void Profile::SetLevelListVariant(const std::string& value) {
    Store(state().llvn, value);
}
void Profile::SetOverrideLevelListVariant(bool value) {
    Store(state().ollv, value);
}
void Profile::SetCustomLevelListVariant(const std::string& value) {
    Store(state().cllvn, value);
}
void Profile::SetIsDevUser(bool value) {
    Store(state().dvu, value);
}
void Profile::SetShowHiddenEpisodes(bool value) {
    Store(state().she, value);
}

std::optional<Version> Profile::LastPlayedVersion() {
    const auto& stored = state().lstpld;
    if (!stored) return std::nullopt;
    const Version full{stored->major, stored->minor, stored->build, stored->revision};
    // The test sees all four parts, revision included, before the shorter version is built.
    if (VersionExtensions::IsNullOrEmpty(full)) return std::nullopt;
    return stored->ToVersion();
}

void Profile::SetLastPlayedVersion(const std::optional<Version>& version) {
    // Compared with what the getter gives, so the same version with a revision writes again.
    if (version == LastPlayedVersion()) return;
    // Passing nullopt is allowed. When the getter already gives nullopt, the check above returns
    // first and nothing is written.
    state().lstpld = SerializedVesion::From(version);
    SaveData();
}

void Profile::Init() {
    SyncOutlineLook();
    // Runs at each start until the theme choice is marked as proposed; after that the scheme is
    // left alone.
    if (!themeSelectionProposed()) LookHooks::SetColorScheme(1);
    // -1 is the default of usn and means that no slot was drawn yet. The drawn slot is saved at
    // once, so later starts keep it.
    if (userSlotNumber() == -1) {
        engine::Random random;
        SetUserSlotNumber(random.Next(0, kUserSlots));
    }
}

// The reference is to the global pointer itself, so it follows later loads and resets. After a
// load that gave no data the pointer is still null, and the next call tries again.
const std::shared_ptr<GameData>& Profile::gameData() {
    if (!g_gameData) InitGameData();
    return g_gameData;
}

const std::shared_ptr<GameData>& Profile::loadedGameData() { return g_gameData; }

// The outcome goes out through `result` and the data through the return value; g_gameData is
// untouched, and InitGameData is what installs the data.
std::shared_ptr<GameData> Profile::LoadGameData(int& result, bool versionCheck) {
    engine::Log::Info("LoadGameData: versionCheck={}", versionCheck);
    auto loaded = GameData::Load(engine::Engine::Get().prefs(), Info::episodes());
    result = static_cast<int>(loaded.result);
    return loaded.data;
}

// Calling it again loads afresh and replaces the progress held so far. The exit handler is
// registered just once, by the static inside.
int Profile::InitGameData() {
    int result = 0;
    g_gameData = LoadGameData(result, true);
    // The progress unsubscribes from process-wide events that come into being while it loads,
    // so it must go before they do at exit; a handler registered after them runs first.
    static const bool releasedAtExit = std::atexit([] { g_gameData.reset(); }) == 0;
    (void)releasedAtExit;
    return result;
}

void Profile::RefreshGameData() {
    // Loads the progress if nobody has yet, and does nothing when that gives no data.
    if (const auto& data = gameData()) data->Refresh(Info::episodes());
}

// The score is reset in any case, the progress only if it is already loaded: this does not load
// it.
void Profile::ResetGameData() {
    SetScore(1.f);
    if (g_gameData) g_gameData->DebugReset();
}

// Only raises the score, never lowers it.
void Profile::CompensateScoreDiff() {
    const auto& data = gameData();
    if (!data) return;
    // The sum starts at 1 because a new record has score 1. With episodes expected to give 0.5 and
    // 0.75 it reaches 2.25; a score of 1.75 is then raised by 0.5, which also reports level 2.
    float expected = 1.f;
    for (const auto& episode : data->episodes()) expected += episode->GetExpectedGivenScore();
    if (expected <= score()) return;
    const float diff = expected - score();
    engine::Log::Info("Score missmatch. diff={}", engine::Format("{0}", diff));
    SetScore(score() + diff);
}

void Profile::SaveGameData() {
    // Progress that was not loaded cannot have changed, so there is nothing to save.
    if (g_gameData) g_gameData->Save();
}

// Adds on every call and does not remember which levels were counted, so the caller must call it
// once per gain. A score of 1.75 plus 0.5 gives 2.25 and reports level 2.
void Profile::IncreaseScore(const LevelProfile& level) {
    SetScore(score() + level.GetScore());
}
void Profile::IncreaseScore(const EpisodeProfile& episode) {
    SetScore(score() + episode.GetScore());
}

/*
 * Keeps the player's progress over the episode catalogue and writes it to preferences. Storage is
 * split: one JSON record for the current position and the order of partly played episodes, one
 * text per such episode, and four range lists for the completed, favorite, collapsed and new
 * flags. Load reads the record, converts an old format, builds the profiles through FillData and
 * only then subscribes to changes, so filling does not trigger saves. Afterwards a profile's
 * change comes back through OnEpisodeChanged, which updates the partial list and raises
 * DataChanged, and that saves the record. Callbacks reach the store through a shared handle that
 * the destructor sets to null.
 */
#include "levels/game_data.h"

#include <algorithm>

#include "base/assert.h"
#include "engine/core/log.h"
#include "engine/storage/json_node.h"
#include "engine/storage/preferences.h"
#include "levels/episode_extension.h"
#include "levels/episode_profile.h"
#include "levels/player_record.h"

using engine::JsonNode;
using engine::Log;

namespace {
constexpr const char* kTestEpisodeJson = R"({"id":"test","title":{"en":"Test"},"levels":[{"id":"test","ratio":"408 512"}]})";
}  // namespace

// Reads just the four flag lists; the record is left to Load. The handle self_ holds a pointer to
// this store, so copies of it can outlive the store and still tell that it is gone.
GameData::GameData(engine::Preferences& prefs) : prefs_(prefs), self_(std::make_shared<GameData*>(this)) {
    LoadList(completed_, COMPLETED_LIST_KEY);
    LoadList(favorites_, FAVORITES_LIST_KEY);
    LoadList(collapsed_, COLLAPSED_LIST_KEY);
    LoadList(markedNew_, MARKEDNEW_LIST_KEY);
}

// For a start without a stored record: the version is set to the current one, so no conversion
// applies, and the catalogue is filled in with no partial progress.
GameData::GameData(engine::Preferences& prefs, const Info::EpisodeList& infos) : GameData(prefs) {
    savedFormatVersion = CURRENT_FORMAT_VERSION;
    patriallyCompletedEpisodesPaths.clear();
    FillData(infos);
}

// The handle is set to null before anything else, so a callback still held by a profile or an
// event finds no store and does nothing.
GameData::~GameData() {
    *self_ = nullptr;
    UnsubscribeFromEpisodeEvents();
}

std::string GameData::EpisodeKey(std::string_view path) {
    return std::string(PARTIALLY_COMPLETED_EPISODE_PREFIX) + std::string(path);
}

// A text that cannot be parsed costs only this one flag list: it is logged and the list starts
// empty, while the rest of the load goes on.
void GameData::LoadList(Base::RangeList& list, const char* key) {
    try {
        list.initFromString(prefs_.GetString(key));
    } catch (const std::exception& e) {
        Log::Exception(e, std::string("GameData: reading ") + key);
        list.clear();
    }
}

void GameData::SaveList(const Base::RangeList& list, const char* key) { prefs_.SetString(key, list.saveAsString()); }

// ---- The record ----

namespace {
// The weak pointer does not keep the store alive. The current store is therefore null before the
// first successful Load and again once its last owner lets go.
std::weak_ptr<GameData>& CurrentStore() {
    static std::weak_ptr<GameData> store;
    return store;
}
}  // namespace

std::shared_ptr<GameData> GameData::current() { return CurrentStore().lock(); }

// On any result but Success the returned store is null, the stored record is not written and the
// current store stays what it was.
GameData::LoadResult GameData::Load(engine::Preferences& prefs, const Info::EpisodeList& infos) {
    std::shared_ptr<GameData> data;
    bool changed = false;
    if (!prefs.HasKey(RECORD_KEY)) {
        data = std::make_shared<GameData>(prefs, infos);
        changed = true;
    } else {
        const std::string text = prefs.GetString(RECORD_KEY);
        try {
            std::string error;
            auto record = JsonNode::Parse(text, &error);
            if (!record || !record->isObject()) {
                Log::Error("GameData: the stored progress record cannot be read: {}", error);
                return {DataReadResult::ReadError, nullptr};
            }
            data = std::make_shared<GameData>(prefs);
            data->ReadRecord(*record);
            DataReadResult result = DataReadResult::Success;
            changed = data->CheckFormatVersion(infos, text, result);
            if (result != DataReadResult::Success) return {result, nullptr};
            // The compound assignment always evaluates its right side. Writing this with a
            // short-circuit || would skip the filling whenever a conversion had already set
            // changed.
            changed |= data->FillData(infos);
            // The path identifies the episode, while its index can shift with the catalogue. If
            // the record says index 4 and an episode was inserted ahead of it, the path is found
            // at 5, the index is corrected and the record is saved.
            changed |= data->SetCurrentEpisodeByPath(data->episodePath);
        } catch (const std::exception& e) {
            Log::Exception(e, "GameData: reading the stored progress");
            return {DataReadResult::ReadError, nullptr};
        }
    }
    // The stored position may no longer exist, for instance when the episode list became shorter.
    // The first level of the first episode then takes its place; with an empty catalogue the
    // current level stays null.
    auto level = data->GetLevel(data->episodeIndex, data->levelIndex);
    if (!level) {
        changed = true;
        level = data->GetLevel(0, 0);
    }
    if (level) {
        data->levelIndex = level->Index();
        data->episodeIndex = level->episode().Index();
        data->episodePath = level->episode().Path();
    }
    data->currentLevel_ = std::move(level);
    // The handler owns the handle and not the store, since a shared pointer to the store inside
    // its own event would keep it alive forever. It is added after the filling, so the one save
    // below covers all changes made while loading.
    data->saveSubscription_ = data->DataChanged.Add([self = data->self_] {
        if (*self) (*self)->Save();
    });
    data->SubscribeOnEpisodeEvents();
    if (changed) data->Save();
    CurrentStore() = data;
    return {DataReadResult::Success, data};
}

void GameData::Refresh(const Info::EpisodeList& infos) {
    // Path and level index are taken before FillData, which replaces every profile; currentLevel_
    // would afterwards still point into the old set. The same level is then looked up among the
    // new profiles, with the first level as the fallback.
    const std::string path = currentLevel_ ? currentLevel_->episode().Path() : episodePath;
    const int index = currentLevel_ ? currentLevel_->Index() : levelIndex;
    bool changed = FillData(infos);
    SetCurrentEpisodeByPath(path);
    auto level = FindLevel(path, index);
    if (!level) level = GetLevel(0, 0);
    if (level) {
        changed |= level->Index() != levelIndex || level->episode().Index() != episodeIndex;
        levelIndex = level->Index();
        episodeIndex = level->episode().Index();
        episodePath = level->episode().Path();
    }
    currentLevel_ = std::move(level);
    if (changed) Save();
}

// Covers the position, the version and the list of partial paths. Flags and the partial progress
// itself are stored under their own keys at the moment they change.
void GameData::Save() { prefs_.SetString(RECORD_KEY, ToJSONString()); }

std::string GameData::ToJSONString() const {
    JsonNode node = JsonNode::MakeObject();
    node.Set("savedFormatVersion", JsonNode::MakeNumber(std::to_string(savedFormatVersion)));
    node.Set("levelIndex", JsonNode::MakeNumber(std::to_string(levelIndex)));
    node.Set("episodeIndex", JsonNode::MakeNumber(std::to_string(episodeIndex)));
    node.Set("episodePath", JsonNode::MakeString(episodePath));
    node.Set("lastSeenEpisodeListIndex", JsonNode::MakeNumber(std::to_string(lastSeenEpisodeListIndex)));
    JsonNode paths = JsonNode::MakeArray();
    for (const auto& path : patriallyCompletedEpisodesPaths) paths.Push(JsonNode::MakeString(path));
    // ReadRecord looks for exactly this spelling, so changing it in one place would leave stored
    // lists unread.
    node.Set("patriallyCompletedEpisodesPaths", std::move(paths));
    return node.ToJson();
}

// A field absent from the record keeps the value the store already has, so a record with fewer
// fields still loads.
void GameData::ReadRecord(const JsonNode& record) {
    if (record.Has("savedFormatVersion")) savedFormatVersion = record["savedFormatVersion"].AsInt();
    if (record.Has("levelIndex")) levelIndex = record["levelIndex"].AsInt();
    if (record.Has("episodeIndex")) episodeIndex = record["episodeIndex"].AsInt();
    if (record.Has("episodePath")) episodePath = record["episodePath"].AsString();
    if (record.Has("lastSeenEpisodeListIndex"))
        lastSeenEpisodeListIndex = record["lastSeenEpisodeListIndex"].AsInt(-1);
    if (record.Has("patriallyCompletedEpisodesPaths")) {
        patriallyCompletedEpisodesPaths.clear();
        for (const auto& path : record["patriallyCompletedEpisodesPaths"].items())
            patriallyCompletedEpisodesPaths.push_back(path.AsString());
    }
}

// The return value says whether the record was converted and needs saving, while result says
// whether loading may go on. Version 1 or lower is converted; a version above 1 is accepted only
// when it equals the current one, otherwise Load gives up with VersionOutdated.
bool GameData::CheckFormatVersion(const Info::EpisodeList& infos, std::string_view json, DataReadResult& result) {
    if (savedFormatVersion > 1) {
        result = savedFormatVersion == CURRENT_FORMAT_VERSION ? DataReadResult::Success
                                                              : DataReadResult::VersionOutdated;
        return false;
    }
    Log::Warning("Process Format version update. Old version: {0}, current version: {1}", savedFormatVersion,
                 CURRENT_FORMAT_VERSION);
    auto parsed = JsonNode::Parse(json);
    // Load catches this and reports ReadError.
    if (!parsed) throw std::runtime_error("the old progress record is not readable");
    ConvertDataFromJSON(*parsed, infos);
    savedFormatVersion = CURRENT_FORMAT_VERSION;
    result = DataReadResult::Success;
    return true;
}

// Runs before FillData, while the store has no profiles yet. The profiles made here are temporary:
// what they hold is moved into the flag lists and the per-episode texts, from which FillData then
// sets up the real ones.
void GameData::ConvertDataFromJSON(const JsonNode& data, const Info::EpisodeList& infos) {
    completed_.clear();
    favorites_.clear();
    collapsed_.clear();
    markedNew_.clear();
    std::vector<std::shared_ptr<EpisodeProfile>> toSave;
    const auto& stored = data["episodes"].items();
    for (std::size_t k = 0; k < stored.size(); ++k) {
        const std::string path = stored[k]["path"].AsString();
        auto info = std::find_if(infos.begin(), infos.end(), [&](const auto& i) { return i->path == path; });
        if (info == infos.end()) continue;
        auto episode = EpisodeProfile::CreateFromJSON(stored[k], *info, static_cast<int>(k));
        const int position = episode->ListIndex();
        if (episode->IsCompleted()) completed_.add(position);
        if (episode->IsNew()) markedNew_.add(position);
        if (episode->IsCollapsed()) collapsed_.add(position);
        if (episode->IsFavorite()) favorites_.add(position);
        if (episode->IsNeedToSave()) toSave.push_back(episode);
        lastSeenEpisodeListIndex = std::max(lastSeenEpisodeListIndex, position);
        // In the old record episodeIndex counts positions in its own episodes array. With an index
        // of 3 the path of stored[3] becomes episodePath, and Load later turns that into an index
        // in the present list.
        if (static_cast<int>(k) == episodeIndex) episodePath = path;
    }
    SaveList(completed_, COMPLETED_LIST_KEY);
    SaveList(markedNew_, MARKEDNEW_LIST_KEY);
    SaveList(collapsed_, COLLAPSED_LIST_KEY);
    SaveList(favorites_, FAVORITES_LIST_KEY);
    patriallyCompletedEpisodesPaths.clear();
    auto& player = PlayerRecord::Current();
    const float before = player.score();
    float score = before;
    bool completedAny = false;
    for (const auto& episode : toSave) {
        // Episodes get places in the stored order until the limit is reached. The ones beyond it
        // are settled instead: more than half done counts as completed and earns the remaining
        // score, otherwise the score already given is taken back. From 100, a remaining 12 makes
        // 112, and a given 5 on the next episode makes 107.
        if (static_cast<int>(patriallyCompletedEpisodesPaths.size()) < PARTIALLY_COMPLETED_EPISODES_MAX_COUNT) {
            prefs_.SetString(EpisodeKey(episode->Path()), episode->GetProgressJSON());
            patriallyCompletedEpisodesPaths.push_back(episode->Path());
        } else if (EpisodeExtension::IsMoreThenHalfLevelsCompleted(*episode)) {
            score += episode->GetRemainingScore();
            // The flag is put straight into the list because this profile is discarded; the
            // profile FillData makes takes its completion from there.
            completed_.add(episode->ListIndex());
            completedAny = true;
        } else {
            score -= episode->GetExpectedGivenScore();
        }
    }
    Log::Info("GameData.ConvertDataFromJSON Profile.score change: before={0}, after={1}", before, score);
    player.SetScore(score);
    // The list was already saved above, so it is written again only if settling added to it.
    if (completedAny) SaveList(completed_, COMPLETED_LIST_KEY);
}

// Rebuilds all profiles from the catalogue and puts the stored flags and partial progress back on
// them. It returns true when the record itself changed, by dropped paths or a higher last seen
// index; new marks do not count, as their list is saved here.
bool GameData::FillData(const Info::EpisodeList& infos) {
    bool dropped = false;
    // Progress of episodes that left the catalogue goes with them. An episode that is only not
    // released (yet, or again: release dates are local times, so a clock or time-zone change
    // moves them) keeps its progress untouched until it is back in the list.
    std::erase_if(patriallyCompletedEpisodesPaths, [&](const std::string& path) {
        const bool known =
            Info::Ships(path) ||
            std::any_of(infos.begin(), infos.end(), [&](const auto& i) { return i->path == path; });
        if (!known) {
            // Without its path in the list nothing would lead to this key again, so the stored
            // progress is deleted together with the path.
            prefs_.DeleteKey(EpisodeKey(path));
            dropped = true;
        }
        return !known;
    });

    // The old value is kept so that the whole batch is compared with it. With 40 seen before,
    // dated episodes 41 and 42 from after the first run are both marked new; the index then rises
    // to 42 and the next fill marks neither.
    const int lastSeen = lastSeenEpisodeListIndex;
    const engine::DateTime firstRun = Info::FirstRun();
    bool markedAny = false;
    episodes_.clear();
    episodes_.reserve(infos.size());
    // Profiles are shared and may outlive the store, so their callbacks hold the handle weakly and
    // check both it and the pointer inside.
    std::weak_ptr<GameData*> self = self_;
    auto onEpisode = [self](EpisodeProfile& episode) {
        if (auto s = self.lock(); s && *s) (*s)->OnEpisodeChanged(episode);
    };
    auto onLevel = [self](LevelProfile& level) {
        if (auto s = self.lock(); s && *s) (*s)->OnLevelChanged(level);
    };
    for (std::size_t i = 0; i < infos.size(); ++i) {
        const auto& info = infos[i];
        auto episode = std::make_shared<EpisodeProfile>(info, static_cast<int>(i), onEpisode, onLevel);
        episode->DefineHeight();
        // Flag lists are keyed by the catalogue's listIndex and not by i, which is only the place
        // in the list passed in.
        const int position = info->listIndex;
        episode->ApplyState(completed_.contains(position), collapsed_.contains(position), favorites_.contains(position),
                            markedNew_.contains(position));
        if (info->isDated() && position > lastSeen && info->date > firstRun) {
            // No event is raised here, so the mark is added to the list by hand on the next line
            // and the list is saved once after the loop.
            episode->SetIsNewWithoutNotify(true);
            markedAny |= markedNew_.add(position);
        }
        episodes_.push_back(std::move(episode));
    }
    for (const auto& info : infos) lastSeenEpisodeListIndex = std::max(lastSeenEpisodeListIndex, info->listIndex);

    // Comes after all profiles exist, since each path is looked up among them. A path whose
    // episode is not listed, or whose text is missing or unreadable, is skipped but stays in the
    // list.
    for (const auto& path : patriallyCompletedEpisodesPaths) {
        auto episode = FindEpisodeByPath(path);
        if (!episode) continue;
        const std::string text = prefs_.GetString(EpisodeKey(path));
        if (text.empty()) {
            Log::Error("GameData: the stored partial progress of episode {} is missing", path);
            continue;
        }
        auto node = JsonNode::Parse(text);
        if (!node) {
            Log::Error("GameData: the stored partial progress of episode {} cannot be read", path);
            continue;
        }
        episode->UpdateProgressFromJSON(*node);
    }
    if (markedAny) SaveList(markedNew_, MARKEDNEW_LIST_KEY);
    return lastSeenEpisodeListIndex != lastSeen || dropped;
}

// ---- Saving as progress changes ----

void GameData::OnLevelChanged(LevelProfile& level) { OnEpisodeChanged(level.episode()); }

// The score travels by reference through the partial saving, because making room for one episode
// can complete or reset another and change the score. DataChanged saves the record after the list
// is updated, and the player's score is set last.
void GameData::OnEpisodeChanged(EpisodeProfile& episode) {
    // A profile from before the last fill must not write over the live one's progress.
    if (FindEpisodeByPath(episode.Path()).get() != &episode) {
        Log::Warning("GameData: ignored a change of an outdated profile of episode {}", episode.Path());
        return;
    }
    auto& player = PlayerRecord::Current();
    float score = player.score();
    ProcessPartialEpisodeSaving(&episode, score);
    DataChanged();
    player.SetScore(score);
}

// Keeps the path list ordered from the oldest saved to the newest. Saving moves a path to the end:
// with a, b and c listed, a change in a gives b, c, a. An episode that no longer needs saving
// loses both its path and its stored text.
void GameData::ProcessPartialEpisodeSaving(EpisodeProfile* episode, float& score) {
    Base::Assert::True(episode != nullptr, __LINE__, "ProcessPartialEpisodeSaving");
    auto& paths = patriallyCompletedEpisodesPaths;
    const std::string path = episode->Path();
    const auto listed = std::find(paths.begin(), paths.end(), path);
    EpisodeListOperation operation;
    if (episode->IsNeedToSave()) {
        if (listed == paths.end()) {
            // This erases from the same vector and so invalidates listed, which must not be used
            // after it in this branch.
            if (static_cast<int>(paths.size()) >= PARTIALLY_COMPLETED_EPISODES_MAX_COUNT) DropOldestPartialEpisode(score);
            operation = EpisodeListOperation::Add;
        } else {
            paths.erase(listed);
            operation = EpisodeListOperation::Update;
        }
        prefs_.SetString(EpisodeKey(path), episode->GetProgressJSON());
        paths.push_back(path);
    } else {
        // An episode that needs no saving and was not listed has nothing stored, so neither the
        // list nor the log is touched.
        if (listed == paths.end()) return;
        paths.erase(listed);
        prefs_.DeleteKey(EpisodeKey(path));
        operation = EpisodeListOperation::Remove;
    }
    AddLog({path, operation, static_cast<int>(paths.size())});
}

void GameData::DropOldestPartialEpisode(float& score) {
    auto& paths = patriallyCompletedEpisodesPaths;
    // The oldest episode in the list goes; one that is out of the list until its release comes
    // again keeps its place while a listed one can go instead.
    auto dropped = std::find_if(paths.begin(), paths.end(),
                                [this](const std::string& p) { return FindEpisodeByPath(p) != nullptr; });
    // Reached when none of the paths belongs to a listed episode; the very oldest then goes, as a
    // place must be freed. With x unlisted and the order x, a, b, it is a that goes and x stays.
    if (dropped == paths.end()) dropped = paths.begin();
    // A copy, because the erase below destroys the string the iterator points to.
    const std::string oldest = *dropped;
    paths.erase(dropped);
    prefs_.DeleteKey(EpisodeKey(oldest));
    auto episode = FindEpisodeByPath(oldest);
    // Without a profile there is no way to work out the score, so it stays as it is and only the
    // stored progress is gone.
    if (!episode) {
        Log::Error("Can't drop progress for episode {}. Epiosde is NULL", oldest);
        return;
    }
    // The same half rule as in the conversion of old records. From a score of 200, a granted 15
    // gives 215, while a cleared episode that had been awarded 10 gives 190.
    if (EpisodeExtension::IsMoreThenHalfLevelsCompleted(*episode)) {
        float granted = 0.f;
        episode->SetCompletionFromCurrentState(granted);
        score += granted;
        // The list is written only if the position was not in it yet, so a completion already
        // noted causes no second save.
        UpdateFlag(completed_, COMPLETED_LIST_KEY, *episode, episode->IsCompleted());
    } else {
        float awarded = 0.f;
        episode->ClearPartialProgress(awarded);
        score -= awarded;
    }
    AddLog({oldest, EpisodeListOperation::Remove, static_cast<int>(paths.size())});
}

// A short history in memory that is not part of the record. An entry equal to the last one is
// skipped, and at the limit the oldest makes room.
void GameData::AddLog(EpisodeListLogEntry entry) {
    if (!episodeListLogs_.empty() && episodeListLogs_.back().Same(entry)) return;
    if (static_cast<int>(episodeListLogs_.size()) >= kMaxLogEntries) episodeListLogs_.erase(episodeListLogs_.begin());
    episodeListLogs_.push_back(std::move(entry));
}

// ---- Flags ----

void GameData::UpdateFlag(Base::RangeList& list, const char* key, const EpisodeProfile& episode, bool value) {
    const int position = episode.ListIndex();
    // Both calls tell whether the list really changed, so setting a flag to the value it already
    // has writes nothing.
    const bool changed = value ? list.add(position) : list.remove(position);
    if (changed) SaveList(list, key);
}

void GameData::SubscribeOnEpisodeEvents() {
    // Dropping earlier subscriptions first keeps a repeated call from handling each event twice.
    UnsubscribeFromEpisodeEvents();
    std::weak_ptr<GameData*> self = self_;
    // The list is passed as a pointer to member, not as a reference, so a handler touches it only
    // after the handle has shown that the store still exists.
    auto subscribe = [&](EpisodeProfile::EpisodeEvent& event, Base::RangeList GameData::*list, const char* key,
                         EpisodePropertyGetter getter) {
        flagSubscriptions_.push_back(event.Add([self, list, key, getter](EpisodeProfile& episode) {
            auto s = self.lock();
            if (!s || !*s) return;
            GameData& data = **s;
            data.UpdateFlag(data.*list, key, episode, getter(episode));
        }));
    };
    // The order of these four calls is the order in which UnsubscribeFromEpisodeEvents pairs
    // subscriptions with events; a change here must be made there too.
    subscribe(EpisodeProfile::OnEpisodeCompleteChange(), &GameData::completed_, COMPLETED_LIST_KEY,
              [](const EpisodeProfile& e) { return e.IsCompleted(); });
    subscribe(EpisodeProfile::OnEpisodeFavoriteChange(), &GameData::favorites_, FAVORITES_LIST_KEY,
              [](const EpisodeProfile& e) { return e.IsFavorite(); });
    subscribe(EpisodeProfile::OnEpisodeCollapseChange(), &GameData::collapsed_, COLLAPSED_LIST_KEY,
              [](const EpisodeProfile& e) { return e.IsCollapsed(); });
    subscribe(EpisodeProfile::OnEpisodeNewStateChange(), &GameData::markedNew_, MARKEDNEW_LIST_KEY,
              [](const EpisodeProfile& e) { return e.IsNew(); });
}

void GameData::UnsubscribeFromEpisodeEvents() {
    // Subscriptions are matched to events by position, so they are removed only when the full set
    // is present. A fifth flag needs this count and a matching removal.
    if (flagSubscriptions_.size() == 4) {
        EpisodeProfile::OnEpisodeCompleteChange().Remove(flagSubscriptions_[0]);
        EpisodeProfile::OnEpisodeFavoriteChange().Remove(flagSubscriptions_[1]);
        EpisodeProfile::OnEpisodeCollapseChange().Remove(flagSubscriptions_[2]);
        EpisodeProfile::OnEpisodeNewStateChange().Remove(flagSubscriptions_[3]);
    }
    flagSubscriptions_.clear();
}

// Rebuilds a flag list from the loaded profiles, so afterwards it holds positions of those
// episodes only. It is saved whether or not it changed.
void GameData::RefillList(Base::RangeList& list, const char* key, EpisodePropertyGetter getter) {
    list.clear();
    for (const auto& episode : episodes_)
        if (getter(*episode)) list.add(episode->ListIndex());
    SaveList(list, key);
}

void GameData::RefillMarkedNewList() {
    RefillList(markedNew_, MARKEDNEW_LIST_KEY, [](const EpisodeProfile& e) { return e.IsNew(); });
}
void GameData::RefillFavoritesList() {
    RefillList(favorites_, FAVORITES_LIST_KEY, [](const EpisodeProfile& e) { return e.IsFavorite(); });
}
void GameData::RefillCompletedList() {
    RefillList(completed_, COMPLETED_LIST_KEY, [](const EpisodeProfile& e) { return e.IsCompleted(); });
}
void GameData::RefillCollapsedList() {
    RefillList(collapsed_, COLLAPSED_LIST_KEY, [](const EpisodeProfile& e) { return e.IsCollapsed(); });
}

// ---- Current level and lookups ----

void GameData::SetCurrentLevel(std::shared_ptr<LevelProfile> level) {
    // A null level is ignored, so the current level cannot be cleared through this call.
    if (!level) return;
    levelIndex = level->Index();
    episodeIndex = level->episode().Index();
    episodePath = level->episode().Path();
    // The pointer is moved last because the lines above still read through it.
    currentLevel_ = std::move(level);
    DataChanged();
}

void GameData::SetCurrentLevel(int episode, int level) {
    auto found = GetLevel(episode, level);
    // An index out of range is logged and leaves the current level as it was.
    if (!found) {
        Log::Error("GameData: there is no level {} in episode {}", level, episode);
        return;
    }
    SetCurrentLevel(std::move(found));
}

std::shared_ptr<EpisodeProfile> GameData::currentEpisode() const {
    return currentLevel_ ? currentLevel_->episode().shared_from_this() : nullptr;
}

// Changes episodeIndex alone; the path, level index and current level are the caller's to bring in
// line. An unknown path leaves the index untouched and returns false, the same answer as for an
// index that was already right.
bool GameData::SetCurrentEpisodeByPath(std::string_view path) {
    for (std::size_t i = 0; i < episodes_.size(); ++i) {
        if (episodes_[i]->Path() != path) continue;
        const bool changed = episodeIndex != static_cast<int>(i);
        episodeIndex = static_cast<int>(i);
        return changed;
    }
    return false;
}

void GameData::GetNextLevelIndex(int& nextEpisodeIndex, int& nextLevelIndex) const {
    // The outputs start as the current position, so a caller gets that back when the position is
    // invalid or no next level is found.
    nextEpisodeIndex = episodeIndex;
    nextLevelIndex = levelIndex;
    auto current = GetLevel(episodeIndex, levelIndex);
    if (!current) return;
    // The whole list is the "All" category: the same walk as the lobby's filtered one.
    auto next = EpisodeExtension::GetNextLevelFiltered(episodes_, current, EpisodeCategory::All);
    if (!next) return;
    nextEpisodeIndex = next->episode().Index();
    nextLevelIndex = next->Index();
}

bool GameData::SetNextCurrentLevel() {
    int e = 0, l = 0;
    GetNextLevelIndex(e, l);
    // When there is no next level this sets the current one again, which still raises DataChanged
    // and saves.
    SetCurrentLevel(e, l);
    return true;
}

std::shared_ptr<LevelProfile> GameData::GetLevel(int episode, int level) const {
    // Negative values are refused before the cast to an unsigned type, where they would turn into
    // huge indexes.
    if (episode < 0 || level < 0 || episode >= static_cast<int>(episodes_.size())) return nullptr;
    auto& profile = episodes_[static_cast<std::size_t>(episode)];
    if (level >= profile->Length()) return nullptr;
    return profile->level(level);
}

// A level that does not exist counts as not completed.
bool GameData::IsLevelCompleted(int episode, int level) const {
    auto found = GetLevel(episode, level);
    return found && found->IsCompleted();
}

std::shared_ptr<EpisodeProfile> GameData::FindEpisodeByPath(std::string_view path) const {
    for (const auto& episode : episodes_)
        if (episode->Path() == path) return episode;
    return nullptr;
}

// Finds a level by path, which still works after a refill has given the episodes other indexes.
// Null for an unknown path or an index outside the episode.
std::shared_ptr<LevelProfile> GameData::FindLevel(std::string_view path, int index) const {
    auto episode = FindEpisodeByPath(path);
    if (!episode || index < 0 || index >= episode->Length()) return nullptr;
    return episode->level(index);
}

std::optional<std::string> GameData::GetPathOfCurrentEpisode() const {
    // Goes by episodeIndex and not by the stored path, so it has no value while the list is empty.
    if (episodeIndex < 0 || episodeIndex >= static_cast<int>(episodes_.size())) return std::nullopt;
    return episodes_[static_cast<std::size_t>(episodeIndex)]->Path();
}

const std::shared_ptr<LevelProfile>& GameData::testLevel() {
    if (!testLevel_) {
        auto info = std::make_shared<EpisodeInfo>(*JsonNode::Parse(kTestEpisodeJson));
        // The test episode gets no callbacks, so changes to its progress do not reach the partial
        // list or the record through OnEpisodeChanged.
        auto episode = std::make_shared<EpisodeProfile>(info, 0, nullptr, nullptr);
        testLevel_ = episode->level(0);
    }
    return testLevel_;
}

// ---- Partial list upkeep ----

void GameData::MoveCurrentEpisodeToBottomOfPartiallyCompletedList() {
    auto episode = currentEpisode();
    if (!episode) return;
    auto& paths = patriallyCompletedEpisodesPaths;
    auto listed = std::find(paths.begin(), paths.end(), episode->Path());
    if (listed == paths.end()) return;
    // Moves the path to the front, the end from which DropOldestPartialEpisode takes first. With
    // a, b and c listed and c current, the order becomes c, a, b.
    std::rotate(paths.begin(), listed, listed + 1);
    DataChanged();
}

void GameData::ResavePartialEpisodes() {
    auto& player = PlayerRecord::Current();
    float score = player.score();
    // The loop needs a copy, because each ProcessPartialEpisodeSaving call erases from the member
    // list and may append to it.
    const auto paths = patriallyCompletedEpisodesPaths;
    for (auto it = paths.rbegin(); it != paths.rend(); ++it)
        if (auto episode = FindEpisodeByPath(*it)) ProcessPartialEpisodeSaving(episode.get(), score);
    player.SetScore(score);
}

void GameData::DebugReset() {
    // The keys are built from the paths, so they must be deleted before the list is cleared.
    for (const auto& path : patriallyCompletedEpisodesPaths) prefs_.DeleteKey(EpisodeKey(path));
    patriallyCompletedEpisodesPaths.clear();
    for (auto* list : {&completed_, &favorites_, &collapsed_, &markedNew_}) list->clear();
    for (const char* key : {COMPLETED_LIST_KEY, FAVORITES_LIST_KEY, COLLAPSED_LIST_KEY, MARKEDNEW_LIST_KEY})
        prefs_.DeleteKey(key);
    for (const auto& episode : episodes_) {
        episode->DebugReset();
        for (int i = 0; i < episode->Length(); ++i) (*episode)[i].DebugReset();
    }
    // Saves the record with the empty partial list. The current position and the last seen index
    // are not reset.
    DataChanged();
}

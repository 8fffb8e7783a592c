/*
 * Watches free disk space and removes saved level previews that are no longer needed. The warning
 * side keeps its last warning time and the forced-low switch in one shared state, loaded from the
 * preferences on first access and written back on each real change. The accessors do that loading,
 * so other code should go through them and not read the state directly. The sweep is separate: a
 * routine that visits the levels and spreads its deletions over frames.
 */
#include "bundles/level_preview_cleaner.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "app/look/ui_palette.h"
#include "app/profile.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/disk_space.h"
#include "engine/storage/paths.h"
#include "engine/storage/preferences.h"
#include "engine/text/unicode.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "levels/level_profile.h"

namespace {

struct State {
    bool inited = false;
    engine::DateTime diskCheckTime;  // never, by default
    bool forceLowSpace = false;
};

State& S() {
    static State state;
    return state;
}

// A data folder set in the engine's options wins over the default one, so the figures describe the
// disk that is really written to.
std::filesystem::path StoragePath() {
    if (engine::Engine::Exists() && !engine::Engine::Get().options().dataDir.empty())
        return engine::Engine::Get().options().dataDir;
    return engine::DataDir();
}

std::optional<engine::DiskSpace> Query() {
    auto path = StoragePath();
    std::error_code ec;
    // The data folder may not exist yet, so the query climbs to the nearest folder that does: for
    // /a/b/c with only /a present it asks about /a. The root is its own parent, and comparing the
    // two ends the loop there.
    while (!path.empty() && !std::filesystem::exists(path, ec) && path.has_parent_path() &&
           path != path.parent_path())
        path = path.parent_path();
    return engine::QueryDiskSpace(path);
}

}  // namespace

// A failed query gives 0, the same figure as a full disk.
int DiskUtilsWrapper::GetAvailableSpace() {
    const auto space = Query();
    return space ? static_cast<int>(space->freeMegabytes) : 0;
}

int DiskUtilsWrapper::GetBusySpace() {
    const auto space = Query();
    return space ? static_cast<int>(space->usedMegabytes) : 0;
}

void LevelPreviewCleaner::InitData() {
    auto& s = S();
    // Set before the early return below, so that missing preferences are not looked up again on
    // each access; the defaults then stand.
    s.inited = true;
    // Read from this engine's preferences, so it goes with them: a later engine reads its own.
    engine::Engine::Get().ForgetAtShutDown(&s, [] { S() = State{}; });
    auto& prefs = engine::Engine::Get().prefs();
    if (!prefs.HasKey(DATA_KEY)) return;
    // Parsing is told not to throw. Broken text gives a discarded value that is not an object, so
    // it ends like missing members: time 0 and the switch off.
    const auto json = nlohmann::json::parse(prefs.GetString(DATA_KEY), nullptr, false);
    // A missing member reads as 0: the warning time becomes OLE date 0.
    double ole = 0.0;
    bool force = false;
    if (json.is_object()) {
        if (const auto it = json.find("dct"); it != json.end() && it->is_number())
            ole = it->get<double>();
        // Only the integer 1 turns the switch on; true, 1.0 or 2 read as off.
        if (const auto it = json.find("fls"); it != json.end() && it->is_number_integer())
            force = it->get<int>() == 1;
    }
    s.diskCheckTime = engine::DateTime::FromOleDate(ole).value_or(engine::DateTime());
    s.forceLowSpace = force;
}

void LevelPreviewCleaner::SaveData() {
    const auto& s = S();
    // The minimum date (never warned) lies before the first day an OLE date can name: it is
    // written as OLE date 0, which reads back as a time long past just the same.
    const double ole = s.diskCheckTime == engine::DateTime() ? 0.0 : s.diskCheckTime.ToOleDate();
    // The shortest exact form of the number is written, so a time of 45000.5 with the switch on
    // becomes {"dct":45000.5,"fls":1} and reads back unchanged.
    engine::Engine::Get().prefs().SetString(
        DATA_KEY, fmt::format("{{\"dct\":{},\"fls\":{}}}", ole, s.forceLowSpace ? 1 : 0));
}

engine::DateTime LevelPreviewCleaner::diskCheckTime() {
    if (!S().inited) InitData();
    return S().diskCheckTime;
}

void LevelPreviewCleaner::SetDiskCheckTime(engine::DateTime value) {
    if (!S().inited) InitData();
    // An unchanged value returns early and spares a write to the preferences.
    if (S().diskCheckTime == value) return;
    S().diskCheckTime = value;
    SaveData();
}

bool LevelPreviewCleaner::forceLowSpace() {
    if (!S().inited) InitData();
    return S().forceLowSpace;
}

void LevelPreviewCleaner::SetForceLowSpace(bool value) {
    if (!S().inited) InitData();
    if (S().forceLowSpace == value) return;
    S().forceLowSpace = value;
    SaveData();
}

int LevelPreviewCleaner::GetAvailableSpace() {
    return forceLowSpace() ? 0 : DiskUtilsWrapper::GetAvailableSpace();
}

engine::Event<>& LevelPreviewCleaner::OnLowDiskSpace() {
    static engine::Event<> event;
    return event;
}

// True means that a warning was raised now, not that space is low: a low disk within the interval
// gives false. The interval test is strict, so a check exactly kWarningIntervalDays after the last
// warning warns again.
bool LevelPreviewCleaner::CheckDiskSpace() {
    if (GetAvailableSpace() >= kLowSpaceMegabytes) return false;
    const auto now = engine::DateTime::Now(engine::Engine::Get().clock());
    if (diskCheckTime().AddDays(kWarningIntervalDays) > now) return false;
    // The time is stored before the event goes out, so a listener that checks the disk again finds
    // the warning already given and does not set off another.
    SetDiskCheckTime(now);
    OnLowDiskSpace().Invoke();
    return true;
}

void LevelPreviewCleaner::TryClearPreviews(const std::filesystem::path& previewFolder,
                                           const std::vector<std::string>& schemeNames) {
    for (const auto& scheme : schemeNames) {
        const auto file = previewFolder /
                          (std::string(kPreviewFileName) + "_" + engine::ToLower(scheme) + ".png");
        // The try block sits inside the loop, so trouble with one file does not keep the others
        // from being deleted.
        try {
            std::error_code ec;
            if (!std::filesystem::exists(file, ec)) continue;
            // remove also returns false when the file has vanished since the test above; without
            // an error code that is no reason to warn.
            if (!std::filesystem::remove(file, ec) && ec) engine::Log::Warning("{}", ec.message());
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
        }
    }
}

void LevelPreviewCleaner::TryClearPreviews(LevelProfile& level) {
    std::vector<std::string> schemes;
    // Each colour scheme has its own preview file, "Pink" ending in "_pink.png", so the whole
    // palette is listed and not just the scheme in use.
    for (const auto& scheme : UIPalette::colorSchemes()) schemes.push_back(scheme.name);
    TryClearPreviews(level.PartialPreviewPath(), schemes);
    level.SetPartialPreviewWithoutNotify(false);
}

engine::Routine LevelPreviewCleaner::ClearRoutine() {
    for (int i = 0; i < 3; ++i) co_await engine::EndOfFrame();
    // The shared pointer is held for the routine's whole life, so the game data stays alive while
    // the sweep is suspended between frames.
    const std::shared_ptr<GameData> data = Profile::gameData();
    if (!data) co_return;
    // A copy: the list may change while the sweep waits between levels.
    const auto episodes = data->episodes();
    for (const auto& episode : episodes) {
        if (!episode) continue;
        for (int i = 0; i < episode->Length(); ++i) {
            LevelProfile& level = (*episode)[i];
            // An unfinished level that still has its cake keeps its preview. A completed level
            // loses it, and so does one whose cake is null.
            if (!level.HasPartialPreview() || (!level.IsCompleted() && level.cake())) continue;
            TryClearPreviews(level);
            // A frame is given up only after a deletion, so levels that are skipped cost no
            // waiting.
            co_await engine::NextFrame();
        }
    }
}

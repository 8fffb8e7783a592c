// The player's progress as the preferences hold it: the main record, the
// partly colored episodes' records and the range lists. The input is split at
// each '\x01' over those keys, in the order below, for a three-episode catalogue.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/storage/json_node.h"
#include "engine/storage/preferences.h"
#include "fuzz_quiet.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "levels/info.h"
#include "levels/level_profile.h"
#include "levels/player_record.h"

namespace {

// The position in this table is part of the input format: the first piece of the input goes to the
// first key, the second to the next. The input "a\x01b" stores "a" under the main record and "b"
// under ep0's, so reordering the keys changes what a saved input means.
const char* const kKeys[] = {GameData::RECORD_KEY,          "GameData.Episode_ep0",
                             "GameData.Episode_ep1",        "GameData.Episode_ep2",
                             GameData::COMPLETED_LIST_KEY,  GameData::FAVORITES_LIST_KEY,
                             GameData::COLLAPSED_LIST_KEY,  GameData::MARKEDNEW_LIST_KEY};

// The three episodes have two, three and one level, so records can hold too few or too many
// levels. Their 2020 dates lie before the fixed clock below.
const char kCatalogue[] =
    R"({"episodes":[)"
    R"({"id":"ep0","path":"ep0","title":{"en":"ep0"},"date":"1/1/2020 10:00:00 AM","hidden":false,"levels":[{"id":"1","ratio":"408 512"},{"id":"2","ratio":"408 512"}]},)"
    R"({"id":"ep1","path":"ep1","title":{"en":"ep1"},"date":"1/1/2020 10:00:00 AM","hidden":false,"levels":[{"id":"1","ratio":"408 512"},{"id":"2","ratio":"408 512"},{"id":"3","ratio":"408 512"}]},)"
    R"({"id":"ep2","path":"ep2","title":{"en":"ep2"},"date":"1/1/2020 10:00:00 AM","hidden":false,"levels":[{"id":"1","ratio":"408 512"}]}]})";

// Built on the first input and reused for the later ones, since the installed player record, clock
// and resource reader depend on nothing in the input.
engine::Preferences& Store() {
    static engine::Preferences* prefs = [] {
        fuzzing::Quiet();
        PlayerRecord::Set(std::make_shared<MemoryPlayerRecord>());
        // A fixed date makes the same input give the same result on whatever day it is replayed.
        const auto date = *engine::DateTime::FromParts(2026, 6, 15, 12, 30);
        Info::SetNow([date] { return date; });
        Info::SetFirstRun([date] { return date; });
        Info::SetResourceReader([](std::string_view path) -> std::optional<engine::JsonNode> {
            if (path != "HCLevels/levels") return std::nullopt;
            return engine::JsonNode::Parse(kCatalogue);
        });
        // A folder that cannot be made: the store then lives in memory only.
        return new engine::Preferences("/dev/null/frostory");
    }();
    return *prefs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Preferences& prefs = Store();
    // Values left by the previous input would otherwise reach this one, and a failure could not be
    // repeated from its input alone.
    prefs.DeleteAll();
    prefs.Commit();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (const char* key : kKeys) {
        const std::size_t cut = rest.find('\x01');
        prefs.SetString(key, std::string(rest.substr(0, cut)));
        // Without a separator the whole remainder has just been stored, and the later keys stay
        // absent. Pieces beyond the eighth are ignored.
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    (void)engine::JsonNode::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    auto loaded = GameData::Load(prefs, Info::episodes());
    if (!loaded.data) return 0;
    for (const auto& episode : loaded.data->episodes()) {
        (void)episode->GetProgressJSON();
        for (int i = 0; i < episode->Length(); ++i) (void)(*episode)[i].IsCompleted();
    }
    return 0;
}

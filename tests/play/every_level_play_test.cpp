// Every shipped level can be won by touch alone: the developer driver taps
// the palette, turns the cake with drags within the camera's limits and taps
// the parts, as a player would, until the level is won, with nothing logged
// as an error on the way.
//
// A run takes minutes, longer than a test may take in the suite, so it runs
// only when asked: FROSTORY_EVERY_LEVEL=sample plays four levels, from the
// first episode's opening cake to one of about 250 pieces on five tiers, and
// FROSTORY_EVERY_LEVEL=1 plays them all.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/profile.h"
#include "play_script.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct LevelAt {
    int episode;
    int level;
    std::string name;  // "<episode path>/<id>"
};

// Episode and level indices as the lobby lists them.
const std::set<std::pair<int, int>> kSample = {{0, 0}, {2, 4}, {3, 9}, {5, 2}};

std::vector<LevelAt> ShippedLevels(bool all) {
    std::ifstream in(fs::path(FROSTORY_SOURCE_DIR) / "resources/HCLevels/levels.json");
    const json catalogue = json::parse(in);
    std::vector<LevelAt> out;
    int e = 0;
    for (const auto& episode : catalogue["episodes"]) {
        const int count = static_cast<int>(episode["levels"].size());
        for (int l = 0; l < count; ++l)
            if (all || kSample.count({e, l}))
                out.push_back({e, l,
                               episode["path"].get<std::string>() + "/" +
                                   episode["levels"][l]["id"].get<std::string>()});
        ++e;
    }
    return out;
}

bool Contains(const json& list, const std::string& name) {
    for (const auto& e : list)
        if (e == name) return true;
    return false;
}

}  // namespace

TEST(EveryLevelPlay, EachShippedLevelIsWonByTouchAlone) {
    const char* everyLevel = std::getenv("FROSTORY_EVERY_LEVEL");
    if (!everyLevel || !*everyLevel) GTEST_SKIP() << "set FROSTORY_EVERY_LEVEL=sample or 1 to play the levels";
    const auto levels = ShippedLevels(std::string(everyLevel) == "1");
    ASSERT_FALSE(levels.empty());

    const auto dir = FreshGameFolder("frostory-every-level");

    // Per level: open it, color it all, let the win play, look.
    std::string script = "step 2\nonboard\n";
    for (const auto& at : levels)
        script += fmt::format("level {} {}\nsolve\nwait 3\nstate\n", at.episode, at.level);
    int exitCode = 0;
    const auto lines = PlayScript(dir, script, &exitCode);
    Profile::Reset();
    fs::remove_all(dir);

    ASSERT_EQ(lines.size(), 2 + 4 * levels.size()) << (lines.empty() ? json() : lines.back());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i].name);
        const json& opened = lines[2 + 4 * i];
        const json& solved = lines[3 + 4 * i];
        const json& state = lines[5 + 4 * i];
        ASSERT_TRUE(opened["ok"].get<bool>()) << opened;
        EXPECT_TRUE(solved["ok"].get<bool>()) << solved;
        EXPECT_EQ(solved["remaining"], 0) << solved;
        EXPECT_GT(solved["filled"].get<int>(), 0) << solved;
        EXPECT_TRUE(Contains(state["windows"], "WinWindowWithAnimation") ||
                    Contains(state["windows"], "WinWindow"))
            << state;
        EXPECT_EQ(LoggedErrors(state), json::array()) << state;
    }
    EXPECT_EQ(exitCode, 0);
}

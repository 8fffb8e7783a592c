// Every shipped level can be won by touch alone: the developer driver taps
// the palette, turns the cake with drags within the camera's limits and taps
// the parts, as a player would, until the level is won, with nothing logged
// as an error on the way.
//
// Every run plays them all, in kShares tests of every kShares-th level each,
// so that the suite's parallel jobs share them; FROSTORY_EVERY_LEVEL=sample
// plays only four fixed levels, from the first episode's opening cake to one
// on five tiers, for a quick look.

#include <engine/assets/resources.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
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
};

// Episode and level indices as the lobby lists them.
const std::set<std::pair<int, int>> kSample = {{0, 0}, {2, 4}, {3, 9}, {5, 2}};

// Tests the levels are shared out to: each plays three, well within a test's time. (After five
// levels in one session the game, as it may, holds the next one's opening past the driver's
// minute.)
constexpr int kShares = 20;

std::vector<int> EpisodeLengths() {
    std::ifstream in(engine::Resources::SourceTree() / "resources/HCLevels/levels.json");
    const json catalogue = json::parse(in);
    std::vector<int> out;
    for (const auto& episode : catalogue["episodes"])
        out.push_back(static_cast<int>(episode["levels"].size()));
    return out;
}

// Share `k` (1 to kShares): every kShares-th level from the k-th, or of the sample only.
std::vector<LevelAt> ShippedLevels(int k, bool sample) {
    const std::vector<int> lengths = EpisodeLengths();
    std::vector<LevelAt> all;
    for (int e = 0; e < static_cast<int>(lengths.size()); ++e)
        for (int l = 0; l < lengths[e]; ++l)
            if (!sample || kSample.count({e, l})) all.push_back({e, l});
    std::vector<LevelAt> out;
    for (std::size_t i = static_cast<std::size_t>(k - 1); i < all.size(); i += kShares)
        out.push_back(all[i]);
    return out;
}

bool Contains(const json& list, const std::string& name) {
    for (const auto& e : list)
        if (e == name) return true;
    return false;
}

}  // namespace

class EveryLevelPlay : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevelPlay, EachShippedLevelIsWonByTouchAlone) {
    const char* everyLevel = std::getenv("FROSTORY_EVERY_LEVEL");
    const bool sample = everyLevel && std::string(everyLevel) == "sample";
    const auto levels = ShippedLevels(GetParam(), sample);
    if (levels.empty()) GTEST_SKIP() << "no level in this share of the sample";

    const auto dir = FreshGameFolder("frostory-every-level");

    // Per level: open it, color it all, let the win play, look.
    std::string script = kOnboard;
    for (const auto& at : levels)
        script += fmt::format("level {} {}\nsolve\nwait 3\nstate\n", at.episode, at.level);
    int exitCode = 0;
    const auto lines = PlayScript(dir, script, &exitCode);
    Profile::Reset();
    fs::remove_all(dir);

    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int nth = static_cast<int>(i) + 1;
        const json& opened =
            lines.To(fmt::format("level {} {}", levels[i].episode, levels[i].level));
        SCOPED_TRACE(fmt::format("level {} {} ({})", levels[i].episode, levels[i].level,
                                 opened.value("level", std::string("?"))));
        const json& solved = lines.To("solve", nth);
        const json& state = lines.To("state", nth);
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

INSTANTIATE_TEST_SUITE_P(Share, EveryLevelPlay, ::testing::Range(1, kShares + 1));

// Wherever the player has left the camera, what is left of a level is still won by touch: from a
// hint's close view the driver goes back to the whole cake with the full-view button, and from the
// farthest zoom, where the small rosettes show only as slivers between the panels, it pinches in.
TEST(EveryLevelPlay, WhatIsLeftIsWonByTouchFromWhereverTheCameraWasLeft) {
    struct Case {
        const char* what;
        const char* script;
    };
    for (const Case& c :
         {Case{"after a hint", "level 0 3\nwait 3\nsolve 1\nclick HintButton\nwait 2\n"},
          Case{"from the farthest zoom",
               "level 0 9\nwait 3\nsolve 70\ntap 270 450\nwheel -40\nwait 1\n"}}) {
        SCOPED_TRACE(c.what);
        const auto dir = FreshGameFolder("frostory-solve-from-there");
        int exitCode = 0;
        const auto lines = PlayScript(dir, kOnboard + c.script + "solve\n", &exitCode);
        Profile::Reset();
        fs::remove_all(dir);
        const json& solved = lines.Last("solve");
        EXPECT_TRUE(solved["ok"].get<bool>()) << solved;
        EXPECT_EQ(solved["remaining"], 0) << solved;
        EXPECT_EQ(exitCode, 0);
    }
}

// Between a won level and the next one the screen is covered (the scene change, and at times a
// full-screen ad): solving then fails at once and says why, instead of tapping the cover.
TEST(EveryLevelPlay, SolvingWhileTheNextLevelIsCoveredSaysSo) {
    const auto dir = FreshGameFolder("frostory-solve-covered");
    int exitCode = 0;
    const auto lines = PlayScript(
        dir,
        kFirstLevel +
            "solve\nuntil window WinWindowWithAnimation\nwait 8\nclick ContinueButton\nsolve\n",
        &exitCode);
    Profile::Reset();
    fs::remove_all(dir);
    const json& next = lines.To("click ContinueButton");
    EXPECT_TRUE(next["ok"].get<bool>()) << next;
    const json& covered = lines.Last("solve");
    EXPECT_FALSE(covered["ok"].get<bool>()) << covered;
    EXPECT_NE(covered.value("error", std::string()).find("covered"), std::string::npos) << covered;
}

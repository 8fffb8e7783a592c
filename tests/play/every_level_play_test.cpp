// Every shipped level can be won by touch alone: the developer driver taps
// the palette, turns the cake with drags within the camera's limits and taps
// the parts, as a player would, until the level is won, with nothing logged
// as an error on the way.
//
// Playing them all takes far longer than a test may run, so by default the
// suite plays one of the first three levels of an episode, another each day
// (the content build already refuses a level with a piece that no camera
// position shows); FROSTORY_EVERY_LEVEL=sample plays four fixed levels, from
// the first episode's opening cake to one of about 250 pieces on five tiers,
// and FROSTORY_EVERY_LEVEL=1 plays them all. FROSTORY_EVERY_LEVEL=K/N plays
// every N-th level from the K-th (K from 1 to N), so that N processes side by
// side play them all between them.

#include <engine/assets/resources.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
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

enum class Choice { Daily, Sample, All, Share };

// "K/N": the share of the levels that one of N processes plays.
struct Share {
    int k = 1, n = 1;
};

std::optional<Share> ParseShare(const std::string& text) {
    const auto slash = text.find('/');
    if (slash == std::string::npos) return std::nullopt;
    Share share;
    try {
        share.k = std::stoi(text.substr(0, slash));
        share.n = std::stoi(text.substr(slash + 1));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (share.n < 1 || share.k < 1 || share.k > share.n) return std::nullopt;
    return share;
}

std::vector<int> EpisodeLengths() {
    std::ifstream in(engine::Resources::SourceTree() / "resources/HCLevels/levels.json");
    const json catalogue = json::parse(in);
    std::vector<int> out;
    for (const auto& episode : catalogue["episodes"])
        out.push_back(static_cast<int>(episode["levels"].size()));
    return out;
}

std::vector<LevelAt> ShippedLevels(Choice choice, Share share = {}) {
    const std::vector<int> lengths = EpisodeLengths();
    std::vector<LevelAt> all;
    for (int e = 0; e < static_cast<int>(lengths.size()); ++e)
        for (int l = 0; l < lengths[e]; ++l) all.push_back({e, l});
    if (choice == Choice::All) return all;
    std::vector<LevelAt> out;
    if (choice == Choice::Share) {
        for (std::size_t i = static_cast<std::size_t>(share.k - 1); i < all.size();
             i += static_cast<std::size_t>(share.n))
            out.push_back(all[i]);
        return out;
    }
    if (choice == Choice::Sample) {
        for (const auto& at : all)
            if (kSample.count({at.episode, at.level})) out.push_back(at);
        return out;
    }
    // One of the first three levels of an episode, another each day: what fits the suite's
    // time, and in under three weeks each of them, the tutorial's among them, has had its turn.
    std::vector<LevelAt> small;
    for (const auto& at : all)
        if (at.level < 3) small.push_back(at);
    const auto days = std::chrono::duration_cast<std::chrono::days>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
    out.push_back(small[static_cast<std::size_t>(days) % small.size()]);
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
    const std::string asked = everyLevel ? everyLevel : "";
    const std::optional<Share> share = ParseShare(asked);
    const auto levels = ShippedLevels(asked == "1"        ? Choice::All
                                      : asked == "sample" ? Choice::Sample
                                      : share             ? Choice::Share
                                                          : Choice::Daily,
                                      share.value_or(Share{}));
    ASSERT_FALSE(levels.empty());

    const auto dir = FreshGameFolder("frostory-every-level");

    // Per level: open it, color it all, let the win play, look.
    std::string script = kOnboard;
    for (const auto& at : levels)
        script += fmt::format("level {} {}\nsolve\nwait 3\nstate\n", at.episode, at.level);
    int exitCode = 0;
    const auto lines = PlayScript(dir, script, &exitCode);
    Profile::Reset();
    fs::remove_all(dir);

    ASSERT_EQ(lines.size(), 2 + 4 * levels.size()) << (lines.empty() ? json() : lines.back());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const json& opened = lines[2 + 4 * i];
        SCOPED_TRACE(fmt::format("level {} {} ({})", levels[i].episode, levels[i].level,
                                 opened.value("level", std::string("?"))));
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

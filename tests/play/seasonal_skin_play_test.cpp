// The seasonal skin in the real game: on a winter day the lobby opens in the
// winter skin, with snowflakes behind its title, and the choice is stored;
// after the season it opens in the default skin again.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "engine/storage/preferences.h"
#include "play_script.h"

namespace {

using Json = nlohmann::json;

// Seconds from now to noon of the given local day; negative when it has passed.
long long SecondsTo(int year, int month, int day) {
    std::tm at{};
    at.tm_year = year - 1900;
    at.tm_mon = month - 1;
    at.tm_mday = day;
    at.tm_hour = 12;
    at.tm_isdst = -1;
    const auto when = std::chrono::system_clock::from_time_t(std::mktime(&at));
    return std::chrono::duration_cast<std::chrono::seconds>(when - std::chrono::system_clock::now())
        .count();
}

struct Box {
    float x, y, w, h;
    bool Meets(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

Box BoxOf(const Json& node) {
    const auto& r = node["rect"];
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

// The snowflakes that lie over the level badge's caption or bar or over the cake mark.
std::vector<std::string> FlakesOverTheHeader(const Json& ui) {
    std::vector<Box> kept;
    for (const auto& node : ui["nodes"]) {
        const std::string path = node["path"];
        if (path.ends_with("ScoreIndicator/Caption") || path.ends_with("ScoreIndicator/ProgressTrack") ||
            path.ends_with("Lockup/Mark"))
            kept.push_back(BoxOf(node));
    }
    EXPECT_EQ(kept.size(), 3u);
    std::vector<std::string> over;
    for (const auto& node : ui["nodes"]) {
        const std::string path = node["path"];
        if (path.find("LobbyHeaderDecor/Snowflake") == std::string::npos) continue;
        for (const Box& box : kept)
            if (BoxOf(node).Meets(box)) over.push_back(path.substr(path.rfind('/') + 1));
    }
    return over;
}

int Snowflakes(const Json& ui) {
    int count = 0;
    for (const auto& node : ui["nodes"])
        if (node["path"].get<std::string>().find("LobbyHeaderDecor/Snowflake") != std::string::npos)
            ++count;
    return count;
}

}  // namespace

TEST(SeasonalSkinPlay, AWinterDayOpensTheLobbyInTheWinterSkinAndTheSeasonsEndTakesItAway) {
    // The shipped skins' second winter, and a day of the spring after it.
    const long long winter = SecondsTo(2027, 12, 24), spring = SecondsTo(2028, 3, 1);
    if (winter < 600) GTEST_SKIP() << "the shipped winter skins lie in the past";
    const auto dir = FreshGameFolder("frostory-skin");
    int exitCode = 0;
    auto lines =
        PlayScript(dir, "clock +" + std::to_string(winter) + "\n" + kOnboard + "wait 1\nui\n",
                   &exitCode, {}, {}, 540, 960);
    ASSERT_EQ(exitCode, 0);
    EXPECT_GT(Snowflakes(lines.back()), 0) << lines.back();
    EXPECT_EQ(FlakesOverTheHeader(lines.back()), std::vector<std::string>{});
    EXPECT_EQ(engine::Preferences(dir / "data" / "frostory").GetInt("SelectedSkin", -1), 1);

    lines = PlayScript(dir,
                       "clock +" + std::to_string(spring) + "\nuntil scene LevelList\nwait 1\nui\n",
                       &exitCode, {}, {}, 540, 960);
    ASSERT_EQ(exitCode, 0);
    EXPECT_EQ(Snowflakes(lines.back()), 0) << lines.back();
    EXPECT_EQ(engine::Preferences(dir / "data" / "frostory").GetInt("SelectedSkin", -1), 0);
    std::filesystem::remove_all(dir);
}

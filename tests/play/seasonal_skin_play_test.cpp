// The seasonal skin in the real game: on a winter day the lobby opens in the
// winter skin, with snowflakes behind its title, and the choice is stored;
// after the season it opens in the default skin again.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>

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
    EXPECT_EQ(engine::Preferences(dir / "data" / "frostory").GetInt("SelectedSkin", -1), 1);

    lines = PlayScript(dir,
                       "clock +" + std::to_string(spring) + "\nuntil scene LevelList\nwait 1\nui\n",
                       &exitCode, {}, {}, 540, 960);
    ASSERT_EQ(exitCode, 0);
    EXPECT_EQ(Snowflakes(lines.back()), 0) << lines.back();
    EXPECT_EQ(engine::Preferences(dir / "data" / "frostory").GetInt("SelectedSkin", -1), 0);
    std::filesystem::remove_all(dir);
}

// The coloring level in the real game, played by taps through the developer
// driver: a shipped level opens, fills made by tapping the cake lower what
// remains, and opening the level again restores exactly that progress.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "play_script.h"
#include "app/profile.h"
#include "engine/core/engine.h"
#include "engine/storage/paths.h"

TEST(ColoringPlay, FillsByTapsAreStoredAndRestoredWhenTheLevelOpensAgain) {
    const auto dir = FreshGameFolder("frostory-coloring");

    int exitCode = 0;
    const auto lines = PlayScript(dir,
                            kFirstLevel + "state\nsolve 3\nstate\nlevel 0 0\nstate\nsolve 1\nstate\n",
                            &exitCode);
    Profile::Reset();
    std::filesystem::remove_all(dir);

    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(exitCode, 0) << lines.back();
    const int start = lines[3]["remaining"].get<int>();
    EXPECT_GT(start, 4);
    EXPECT_EQ(lines[4]["filled"], 3) << lines[4];
    EXPECT_EQ(lines[5]["remaining"].get<int>(), start - 3);
    EXPECT_EQ(LoggedErrors(lines[5]), nlohmann::json::array());
    EXPECT_EQ(lines[7]["remaining"].get<int>(), start - 3) << "the second opening restores the fills";
    EXPECT_EQ(lines[8]["filled"], 1) << lines[8];
    EXPECT_EQ(lines[9]["remaining"].get<int>(), start - 4);
    EXPECT_EQ(LoggedErrors(lines[9]), nlohmann::json::array());
}

// Share from a completed level's replay window: the picture goes to the share sheet as "Image.png"
// after a second and a half, and the back key does nothing before that.
TEST(ColoringPlay, SharingHandsThePictureOverAfterAMomentAndIgnoresBackUntilThen) {
    const auto dir = FreshGameFolder("frostory-share");

    int exitCode = 0;
    std::filesystem::remove(engine::DataDir() / "shared" / "Image.png");
    const auto lines = PlayScript(dir,
                            kFirstLevel + "window ReplayWindow\nclick ShareButton\nwait 0.5\nkey Escape\n"
                            "step 2\nstate\nwait 1.2\nstate\n",
                            &exitCode);
    const bool shared = std::filesystem::exists(engine::DataDir() / "shared" / "Image.png");
    Profile::Reset();
    std::filesystem::remove_all(dir);

    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(exitCode, 0) << lines.back();
    const auto& early = lines[8];
    EXPECT_EQ(early["scene"], "HCSilhouetteLevel") << early;
    EXPECT_NE(std::find(early["windows"].begin(), early["windows"].end(), "ScreenshotWindow"), early["windows"].end())
        << early;
    const auto& late = lines[10];
    EXPECT_EQ(std::find(late["windows"].begin(), late["windows"].end(), "ScreenshotWindow"), late["windows"].end())
        << late;
    EXPECT_TRUE(shared);
    EXPECT_EQ(LoggedErrors(late), nlohmann::json::array());
}

// A new player's first level: the palette waits below the screen and the hint button is away
// while the tutorial teaches the camera; skipping brings both back.
TEST(ColoringPlay, TheTutorialKeepsThePaletteAndHintAwayUntilItEnds) {
    const auto dir = FreshGameFolder("frostory-tutorial");

    int exitCode = 0;
    const auto lines = PlayScript(dir,
                            kToTheThemeChoice + "click OkButton\nwait 2\nlevel 0 0\nwait 3\nui\nclick SkipButton\nwait 1\nui\n",
                            &exitCode);
    Profile::Reset();
    std::filesystem::remove_all(dir);

    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(exitCode, 0) << lines.back();
    // The top edge of a node on screen, or none when it is not visible.
    auto top = [](const nlohmann::json& ui, const std::string& path) -> std::optional<float> {
        for (const auto& n : ui["nodes"])
            if (n["path"] == path) return n["rect"][1].get<float>();
        return std::nullopt;
    };
    const std::string strip = "ColoringUI/Controls/DecorsList", hint = "ColoringUI/Controls/HintButton";
    const auto& during = lines[10];
    EXPECT_FALSE(top(during, hint)) << "no hint button in the tutorial";
    const auto stripDuring = top(during, strip);
    EXPECT_TRUE(!stripDuring || *stripDuring >= 960.f) << "the palette is below the screen";
    const auto& after = lines[13];
    EXPECT_TRUE(top(after, hint));
    ASSERT_TRUE(top(after, strip));
    EXPECT_LT(*top(after, strip), 960.f);
}

// The hint asked for with no entry picked: "Pick a number below first" fades in, stays two
// seconds and fades out again, whether or not the player picks an entry.
TEST(ColoringPlay, ThePickANumberMessageFadesAwayByItself) {
    const auto dir = FreshGameFolder("frostory-pick-message");

    int exitCode = 0;
    const auto lines =
        PlayScript(dir, kWinterLevel + "wait 3\nclick HintButton\nwait 0.6\nui\nwait 2\nui\nwait 1.5\nui\n",
                   &exitCode);
    Profile::Reset();
    std::filesystem::remove_all(dir);

    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(exitCode, 0) << lines.back();
    auto shown = [](const nlohmann::json& ui) {
        for (const auto& n : ui["nodes"])
            if (n.value("text", std::string()) == "Pick a number below first") return true;
        return false;
    };
    EXPECT_TRUE(shown(lines[6])) << "faded in after half a second";
    EXPECT_TRUE(shown(lines[8])) << "still fading out two and a half seconds in";
    EXPECT_FALSE(shown(lines[10])) << "gone after its fade-out";
}

// Windows that open while a change of scene still covers the screen: each one takes the first
// tap a player makes on it once it shows through the cover, as the cover fades.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/profile.h"
#include "cover_probe.h"
#include "dev/dev_answer.h"
#include "dev/dev_commands.h"
#include "platform/desktop/desktop_device.h"
#include "platform/platform.h"
#include "play_script.h"

namespace {

// The records hold the engine's preferences: they go first, as the program's own end does.
PlayAnswers Play(const std::filesystem::path& dir, const std::string& text) {
    int exitCode = 0;
    auto lines = PlayScript(dir, text, &exitCode, {}, [] { Profile::Reset(); });
    EXPECT_EQ(exitCode, 0) << (lines.empty() ? nlohmann::json() : lines.back());
    return lines;
}

bool HasWindow(const nlohmann::json& state, const std::string& name) {
    for (const auto& w : state["windows"])
        if (w == name) return true;
    return false;
}

}  // namespace

// A player who never confirmed a theme is offered the themes again as the lobby opens, while its
// cover still hides the screen; the OK tapped at the first frame the offer shows through closes it.
TEST(SceneCoverPlay, TheThemeOfferTakesItsFirstTapWhileTheLobbysCoverFades) {
    const auto dir = FreshGameFolder("frostory-cover-themes");
    RegisterSeenThroughTheCoverLine();
    // Terms and age answered; the game ends with the offer still open.
    auto lines = Play(dir,
                      "step 2\nclick AcceptButton\nwait 0.7\nclick SubmitButton\n"
                      "until window ThemesWindow\n");
    ASSERT_EQ(lines.size(), 5u);

    lines = Play(dir, "seen ThemesWindow OkButton\nclick OkButton\nwait 1\nstate\n");
    ASSERT_EQ(lines.size(), 4u);
    ASSERT_TRUE(lines[0]["ok"]) << lines[0];
    ASSERT_TRUE(lines[1]["ok"]) << lines[1];
    EXPECT_GT(lines[0]["cover"].get<float>(), 0.f) << "the offer showed through the cover";
    EXPECT_FALSE(HasWindow(lines[3], "ThemesWindow")) << "the first tap closed it: " << lines[3];

    lines = Play(dir, "until scene LevelList\nwait 1.5\nstate\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FALSE(HasWindow(lines[2], "ThemesWindow")) << "the theme was confirmed: " << lines[2];
    std::filesystem::remove_all(dir);
}

// Without a connection the lobby tells so 0.45 s after it has arranged itself; the notice goes at
// the first tap beside it once it is in.
TEST(SceneCoverPlay, TheNoInternetNoticeGoesAtTheFirstTapOnceItIsIn) {
    const auto dir = FreshGameFolder("frostory-cover-offline");
    RegisterSeenThroughTheCoverLine();
    DevCommands::Register("offline", [](DevDriver&, const DevLine&) {
        auto* device = dynamic_cast<platform::DesktopDevice*>(&platform::Platform::Get().device());
        if (!device) return DevAnswer::Fail("offline: not the desktop device");
        device->options().networkReachable = false;
        return DevAnswer::Ok();
    });
    auto lines = Play(dir, kOnboard);
    ASSERT_EQ(lines.size(), 2u);

    lines = Play(dir, "offline\nseen PopUpWindow ready\ntap 270 120\nwait 1.5\nstate\n");
    ASSERT_EQ(lines.size(), 5u);
    ASSERT_TRUE(lines[1]["ok"]) << lines[1];
    EXPECT_FALSE(HasWindow(lines[4], "PopUpWindow")) << "the first tap closed it: " << lines[4];
    std::filesystem::remove_all(dir);
}

// A level already won opens on its replay window, shown at once under the level's cover; its
// restart tapped at the first frame it shows through starts the level afresh.
TEST(SceneCoverPlay, AWonLevelsReplayWindowTakesItsFirstTapWhileTheLevelsCoverFades) {
    const auto dir = FreshGameFolder("frostory-cover-replay");
    RegisterSeenThroughTheCoverLine();
    auto lines = Play(dir, kFirstLevel + "solve\nwait 1\n");
    ASSERT_EQ(lines.size(), 5u);

    lines = Play(dir,
                 "until scene LevelList\nwait 2\ntap 130 360\nseen ReplayWindow RestartButton\n"
                 "click RestartButton\nwait 2\nstate\n");
    ASSERT_EQ(lines.size(), 7u);
    ASSERT_TRUE(lines[3]["ok"]) << lines[3];
    EXPECT_GT(lines[3]["cover"].get<float>(), 0.f) << "the window showed through the cover";
    EXPECT_FALSE(HasWindow(lines[6], "ReplayWindow")) << "the first tap restarted it: " << lines[6];
    EXPECT_GT(lines[6].value("remaining", 0), 0) << lines[6];
    std::filesystem::remove_all(dir);
}

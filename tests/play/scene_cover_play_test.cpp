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
    Play(dir,
         "step 2\nclick AcceptButton\nwait 0.7\nclick SubmitButton\n"
         "until window ThemesWindow\n");

    auto lines = Play(dir, "seen ThemesWindow OkButton\nclick OkButton\nwait 1\nstate\n");
    const auto& seen = lines.To("seen ThemesWindow OkButton");
    ASSERT_TRUE(seen["ok"]) << seen;
    ASSERT_TRUE(lines.To("click OkButton")["ok"]) << lines.To("click OkButton");
    EXPECT_GT(seen["cover"].get<float>(), 0.f) << "the offer showed through the cover";
    EXPECT_FALSE(HasWindow(lines.To("state"), "ThemesWindow"))
        << "the first tap closed it: " << lines.To("state");

    lines = Play(dir, "until scene LevelList\nwait 1.5\nstate\n");
    EXPECT_FALSE(HasWindow(lines.To("state"), "ThemesWindow"))
        << "the theme was confirmed: " << lines.To("state");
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
    Play(dir, kOnboard);

    const auto lines = Play(dir, "offline\nseen PopUpWindow ready\ntap 270 120\nwait 1.5\nstate\n");
    ASSERT_TRUE(lines.To("seen PopUpWindow ready")["ok"]) << lines.To("seen PopUpWindow ready");
    EXPECT_FALSE(HasWindow(lines.To("state"), "PopUpWindow"))
        << "the first tap closed it: " << lines.To("state");
    std::filesystem::remove_all(dir);
}

// A level already won opens on its replay window, shown at once under the level's cover; its
// restart tapped at the first frame it shows through starts the level afresh.
TEST(SceneCoverPlay, AWonLevelsReplayWindowTakesItsFirstTapWhileTheLevelsCoverFades) {
    const auto dir = FreshGameFolder("frostory-cover-replay");
    RegisterSeenThroughTheCoverLine();
    Play(dir, kFirstLevel + "solve\nwait 1\n");

    const auto lines =
        Play(dir,
             "until scene LevelList\nwait 2\ntap 130 360\nseen ReplayWindow RestartButton\n"
             "click RestartButton\nwait 2\nstate\n");
    const auto& seen = lines.To("seen ReplayWindow RestartButton");
    ASSERT_TRUE(seen["ok"]) << seen;
    EXPECT_GT(seen["cover"].get<float>(), 0.f) << "the window showed through the cover";
    const auto& restarted = lines.To("state");
    EXPECT_FALSE(HasWindow(restarted, "ReplayWindow"))
        << "the first tap restarted it: " << restarted;
    EXPECT_GT(restarted.value("remaining", 0), 0) << restarted;

    std::filesystem::remove_all(dir);
}

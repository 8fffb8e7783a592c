// The events page's two buttons in the real game, by taps: the heart opens
// the studio's thank-you message, and the bell asks to hear of new cakes
// and events, on a device that still has to grant notifications, and turns
// them on when the player agrees.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/profile.h"
#include "engine/core/clock.h"
#include "platform/desktop/desktop_notifications.h"
#include "platform/platform.h"
#include "scene_game.h"

namespace {

using Json = nlohmann::ordered_json;

bool Has(const Json& state, const std::string& window) {
    const auto& w = state["windows"];
    return std::find(w.begin(), w.end(), window) != w.end();
}

bool Visible(SceneGame& game, const std::string& name) {
    const auto ui = game.Line("ui");
    for (const auto& node : ui.fields["nodes"]) {
        const std::string path = node["path"];
        if (path.find(name) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

TEST(EventsPagePlay, TheHeartThanksThePlayerAndTheBellTurnsNotificationsOn) {
    SceneGame game("frostory-events-page");
    game.Open({"LevelList", true});
    ASSERT_TRUE(game.Line("click Tabs/Events").ok);
    ASSERT_TRUE(game.Line("wait 1").ok);
    // Notifications are on, as on any device that needs no permission for them: nothing to ask.
    EXPECT_FALSE(Visible(game, "NotificationPromptButton/Face"));

    ASSERT_TRUE(game.Line("click ThanksButton").ok);
    ASSERT_TRUE(game.Line("wait 0.5").ok);
    EXPECT_TRUE(Has(game.Line("state").fields, "UAMessage"));
    EXPECT_NE(game.Line("ui").ToLine().find("Thank you for playing Frostory."), std::string::npos);
    ASSERT_TRUE(game.Line("click OkButton").ok);
    ASSERT_TRUE(game.Line("wait 0.5").ok);
    EXPECT_FALSE(Has(game.Line("state").fields, "UAMessage"));

    // A phone that asks first, with notifications not yet allowed.
    platform::Platform::Get().SetNotifications(std::make_unique<platform::DesktopNotifications>(
        engine::Time(), (game.dir() / "data" / "frostory").string(), 33));
    Profile::SetIsNotificationsAllowed(false);
    ASSERT_TRUE(game.Line("step 2").ok);
    ASSERT_TRUE(game.Line("click NotificationPromptButton").ok);
    ASSERT_TRUE(game.Line("wait 0.5").ok);
    EXPECT_TRUE(Has(game.Line("state").fields, "ConfirmDialog"));
    EXPECT_NE(
        game.Line("ui").ToLine().find("Turn on notifications to hear about new cakes and events?"),
        std::string::npos);
    ASSERT_TRUE(game.Line("click YesButton").ok);
    ASSERT_TRUE(game.Line("wait 1").ok);
    EXPECT_TRUE(Profile::IsNotificationsAllowed());
    EXPECT_FALSE(Visible(game, "NotificationPromptButton/Face"));
    EXPECT_EQ(game.Line("state").fields["errors"], Json::array());
}

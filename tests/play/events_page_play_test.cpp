// The events page's two buttons in the real game, by taps: the heart opens
// the studio's thank-you message, and the bell asks to hear of new cakes
// and events, on a device that still has to grant notifications, and turns
// them on when the player agrees.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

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

// Whether a shown UI node whose path ends with `name` takes taps.
bool Tappable(SceneGame& game, const std::string& name) {
    const auto ui = game.Line("ui");
    for (const auto& node : ui.fields["nodes"])
        if (node["path"].get<std::string>().ends_with(name)) return node["interactable"];
    return false;
}

}  // namespace

TEST(EventsPagePlay, TheHeartThanksThePlayerAndTheBellTurnsNotificationsOn) {
    SceneGame game("frostory-events-page");
    game.Open({"LevelList", true});
    ASSERT_TRUE(game.Line("click Tabs/Events").ok);
    ASSERT_TRUE(game.Line("wait 1").ok);
    // Notifications are on, as on any device that needs no permission for them: nothing to ask,
    // and the bell's place takes no tap.
    EXPECT_FALSE(Visible(game, "NotificationPromptButton/Face"));
    EXPECT_FALSE(Tappable(game, "NotificationPromptButton"));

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
    EXPECT_TRUE(Tappable(game, "NotificationPromptButton"));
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
    EXPECT_FALSE(Tappable(game, "NotificationPromptButton"));
    EXPECT_EQ(game.Line("state").fields["errors"], Json::array());
}

namespace {

// The visible texts of a `ui` answer that still read as English words.
std::vector<std::string> EnglishTexts(const Json& ui) {
    std::vector<std::string> out;
    for (const auto& node : ui["nodes"]) {
        const std::string text = node.value("text", "");
        if (text.find("Frostory") != std::string::npos) continue;  // the game's name stays
        int letters = 0;
        for (const unsigned char c : text) {
            letters = std::isalpha(c) ? letters + 1 : 0;
            if (letters == 3) {
                out.push_back(std::string(node["path"]) + ": " + text);
                break;
            }
        }
    }
    return out;
}

}  // namespace

// The modes the events page opens speak the player's language: the layer constructor's Next, and
// the random challenge's item grid, seed, saved cakes, save and load windows and its mode strip.
TEST(EventsPagePlay, TheModesItOpensSpeakThePlayersLanguage) {
    SceneGame game("frostory-events-modes");
    game.Open({"LevelList", true});
    for (const char* line :
         {"click Settings", "wait 1", "click LanguageRow", "wait 1", "click \"LanguageItem (ru)\"",
          "wait 1", "click CloseButton", "wait 1", "click Tabs/Events", "wait 1", "click Event0",
          "until scene LevelConstructor", "wait 2"})
        ASSERT_TRUE(game.Line(line).ok) << line;
    EXPECT_EQ(EnglishTexts(game.Line("ui").fields), std::vector<std::string>{});

    for (const char* line :
         {"click ExitButton", "until scene LevelList", "wait 1", "click Tabs/Events", "wait 1",
          "click Event1", "until scene RandomLevel", "wait 2"})
        ASSERT_TRUE(game.Line(line).ok) << line;
    EXPECT_EQ(EnglishTexts(game.Line("ui").fields), std::vector<std::string>{});
    for (const char* button : {"SeedButton", "ItemsButton", "SavedCakesButton", "SaveButton",
                               "LoadButton", "SwitchModeButton"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(game.Line(std::string("click ") + button).ok);
        ASSERT_TRUE(game.Line("wait 1").ok);
        EXPECT_EQ(EnglishTexts(game.Line("ui").fields), std::vector<std::string>{});
        // Away again: a tap on the shade round a panel, or the window's cross.
        const bool window = Has(game.Line("state").fields, "SaveCakeWindow") ||
                            Has(game.Line("state").fields, "LoadCakeWindow");
        ASSERT_TRUE(game.Line(window ? "key escape" : "tap 30 940").ok);
        ASSERT_TRUE(game.Line("wait 1").ok);
    }
    EXPECT_EQ(game.Line("state").fields["errors"], Json::array());
}

// The layer constructor's six shapes stand whole along the bottom of a phone's screen, clear of
// its edges, each one a tap away.
TEST(EventsPagePlay, TheLayerConstructorsShapesStandWholeOnThePhonesScreen) {
    SceneGame game("frostory-constructor-shapes");
    game.Open({"LevelList", true});
    for (const char* line :
         {"click Tabs/Events", "wait 1", "click Event0", "until scene LevelConstructor", "wait 2"})
        ASSERT_TRUE(game.Line(line).ok) << line;
    const auto ui = game.Line("ui").fields;
    int shapes = 0;
    for (const auto& node : ui["nodes"]) {
        const std::string path = node["path"];
        const auto strip = path.find("ShapeStrip/");
        if (strip == std::string::npos || path.find('/', strip + 11) != std::string::npos) continue;
        ++shapes;
        const auto& r = node["rect"];
        // The screen's rectangle cuts what leaves it: a cell cut by an edge comes back narrower.
        EXPECT_GE(r[0].get<float>(), 12.f) << node;
        EXPECT_LE(r[0].get<float>() + r[2].get<float>(), 540.f - 12.f) << node;
        EXPECT_TRUE(node["interactable"]) << node;
    }
    EXPECT_EQ(shapes, 6);
}

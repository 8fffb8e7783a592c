// The coloring level in the real game, played by taps through the developer
// driver: a shipped level opens, fills made by tapping the cake lower what
// remains, and opening the level again restores exactly that progress.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/profile.h"
#include "cake/cake_info.h"
#include "cake/live/cake_model.h"
#include "camera/game_camera.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/tutorial/tutorial.h"
#include "designer/cake_editor_base.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"
#include "dev/dev_probe.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/storage/paths.h"
#include "levels/level_profile.h"
#include "play_script.h"
#include "services/ads/ads_manager.h"

TEST(ColoringPlay, FillsByTapsAreStoredAndRestoredWhenTheLevelOpensAgain) {
    const auto dir = FreshGameFolder("frostory-coloring");

    int exitCode = 0;
    const auto lines = PlayScript(dir,
                            kFirstLevel + "state\nsolve 3\nstate\nlevel 0 0\nstate\nsolve 1\nstate\n",
                            &exitCode);
    Profile::Reset();
    std::filesystem::remove_all(dir);

    EXPECT_EQ(exitCode, 0) << lines.back();
    const int start = lines.To("state")["remaining"].get<int>();
    EXPECT_GT(start, 4);
    EXPECT_EQ(lines.To("solve 3")["filled"], 3) << lines.To("solve 3");
    EXPECT_EQ(lines.To("state", 2)["remaining"].get<int>(), start - 3);
    EXPECT_EQ(LoggedErrors(lines.To("state", 2)), nlohmann::json::array());
    EXPECT_EQ(lines.To("state", 3)["remaining"].get<int>(), start - 3)
        << "the second opening restores the fills";
    EXPECT_EQ(lines.To("solve 1")["filled"], 1) << lines.To("solve 1");
    EXPECT_EQ(lines.To("state", 4)["remaining"].get<int>(), start - 4);
    EXPECT_EQ(LoggedErrors(lines.To("state", 4)), nlohmann::json::array());
}

// The win window stores the win as it opens, a frame after the last fill stored every piece
// colored: a game killed between the two left a level colored in full and not won. Opening it
// again plays that win, rather than standing finished with nothing left to tap and never counting.
TEST(ColoringPlay, ALevelLeftColoredInFullButNotWonPlaysItsWinWhenItOpensAgain) {
    const auto dir = FreshGameFolder("frostory-unfinished-win");
    int exitCode = 0;
    // What that frame stored: the level's cake, every piece colored, as its progress.
    PlayScript(dir, kFirstLevel, &exitCode, {}, [] {
        auto* editor = dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse());
        ASSERT_TRUE(editor && editor->levelProfile && editor->cakeModel && editor->cakeModel->cakeInfo);
        const auto cake = editor->cakeModel->cakeInfo->Clone();
        cake->SetColorized();
        editor->levelProfile->SetCake(*cake);
    });
    Profile::Reset();
    const auto lines = PlayScript(dir, kFirstLevelAgain + "step 2\nstate\nwait 1\nlevels\n", &exitCode);
    Profile::Reset();
    std::filesystem::remove_all(dir);

    EXPECT_EQ(lines.To("level 0 0")["remaining"], 0) << lines.To("level 0 0");
    const auto& state = lines.To("state");
    const auto& windows = state["windows"];
    EXPECT_NE(std::find(windows.begin(), windows.end(), "WinWindowWithAnimation"), windows.end())
        << state;
    EXPECT_EQ(lines.To("levels")["completed"][0], 1) << lines.To("levels");
    EXPECT_EQ(LoggedErrors(state), nlohmann::json::array());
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

    EXPECT_EQ(exitCode, 0) << lines.back();
    const auto& early = lines.To("state");
    EXPECT_EQ(early["scene"], "HCSilhouetteLevel") << early;
    EXPECT_NE(std::find(early["windows"].begin(), early["windows"].end(), "ScreenshotWindow"), early["windows"].end())
        << early;
    const auto& late = lines.To("state", 2);
    EXPECT_EQ(std::find(late["windows"].begin(), late["windows"].end(), "ScreenshotWindow"), late["windows"].end())
        << late;
    EXPECT_TRUE(shared);
    EXPECT_EQ(LoggedErrors(late), nlohmann::json::array());
}

// The shared picture sits in its white frame with an even border on every side.
TEST(ColoringPlay, TheSharedPictureSitsInsideItsFrame) {
    const auto dir = FreshGameFolder("frostory-share-frame");
    int exitCode = 0;
    const auto lines = PlayScript(
        dir, kFirstLevel + "window ReplayWindow\nclick ShareButton\nwait 0.5\nui\n", &exitCode);
    Profile::Reset();
    std::filesystem::remove_all(dir);
    std::vector<float> frame, picture;
    for (const auto& node : lines.To("ui")["nodes"]) {
        const std::string path = node["path"];
        if (path.ends_with("ScreenshotWindow/screenshot"))
            frame = node["rect"].get<std::vector<float>>();
        if (path.ends_with("ScreenshotWindow/screenshot/image"))
            picture = node["rect"].get<std::vector<float>>();
    }
    ASSERT_EQ(frame.size(), 4u);
    ASSERT_EQ(picture.size(), 4u);
    const float left = picture[0] - frame[0], top = picture[1] - frame[1];
    const float right = frame[0] + frame[2] - picture[0] - picture[2];
    const float bottom = frame[1] + frame[3] - picture[1] - picture[3];
    EXPECT_GT(left, 2.f);
    for (float border : {top, right, bottom})
        EXPECT_NEAR(border, left, 1.f) << left << " " << top << " " << right << " " << bottom;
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

    EXPECT_EQ(exitCode, 0) << lines.back();
    // The top edge of a node on screen, or none when it is not visible.
    auto top = [](const nlohmann::json& ui, const std::string& path) -> std::optional<float> {
        for (const auto& n : ui["nodes"])
            if (n["path"] == path) return n["rect"][1].get<float>();
        return std::nullopt;
    };
    const std::string strip = "ColoringUI/Controls/DecorsList", hint = "ColoringUI/Controls/HintButton";
    const auto& during = lines.To("ui");
    EXPECT_FALSE(top(during, hint)) << "no hint button in the tutorial";
    const auto stripDuring = top(during, strip);
    EXPECT_TRUE(!stripDuring || *stripDuring >= 960.f) << "the palette is below the screen";
    const auto& after = lines.To("ui", 2);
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

    EXPECT_EQ(exitCode, 0) << lines.back();
    auto shown = [](const nlohmann::json& ui) {
        for (const auto& n : ui["nodes"])
            if (n.value("text", std::string()) == "Pick a number below first") return true;
        return false;
    };
    EXPECT_TRUE(shown(lines.To("ui"))) << "faded in after half a second";
    EXPECT_TRUE(shown(lines.To("ui", 2))) << "still fading out two and a half seconds in";
    EXPECT_FALSE(shown(lines.To("ui", 3))) << "gone after its fade-out";
}

// Once a choice has put the message away it no longer stands over the cake, though it stays in
// place, faded: a drag that starts where it stood turns the cake.
TEST(ColoringPlay, ThePutAwayPickANumberMessageLeavesTheCakeUnderItToTheFinger) {
    const auto dir = FreshGameFolder("frostory-pick-message-away");
    DevCommands::Register("yaw", [](DevDriver&, const DevLine&) {
        const GameCamera* camera = GameCamera::instance();
        if (!camera) return DevAnswer::Fail("no game camera");
        return DevAnswer::Ok({{"yaw", camera->destAngles.y}});
    });

    int exitCode = 0;
    const auto lines =
        PlayScript(dir,
                   kOnboard +
                       "level 0 3\nwait 3\nclick HintButton\nwait 0.6\nui\n"
                       "tap 70 790\nwait 1\nyaw\ndrag 170 568 370 568 0.3\nwait 1\nyaw\n",
                   &exitCode);
    Profile::Reset();
    std::filesystem::remove_all(dir);

    EXPECT_EQ(exitCode, 0) << lines.back();
    bool under = false;
    for (const auto& n : lines.To("ui")["nodes"])
        if (n.value("text", std::string()) == "Pick a number below first") {
            const auto& r = n["rect"];
            under = r[0] <= 170.f && r[0].get<float>() + r[2].get<float>() >= 370.f &&
                    r[1] <= 568.f && r[1].get<float>() + r[3].get<float>() >= 568.f;
        }
    ASSERT_TRUE(under) << "the drag runs along the message " << lines.To("ui");
    const auto &before = lines.To("yaw"), &after = lines.To("yaw", 2);
    EXPECT_GT(std::abs(after["yaw"].get<float>() - before["yaw"].get<float>()), 10.f)
        << before << " " << after;
}

// The tutorial's tilt step shows a hand that strokes across the screen: a new player who swipes
// as it does sees the cake come down to its side, its tiers standing, and not tip over to a
// flat disc seen from above, nor down to an edge-on view.
TEST(ColoringPlay, SwipingAsTheTiltStepsHandDoesShowsTheCakesSide) {
    const auto dir = FreshGameFolder("frostory-tutorial-tilt");
    DevCommands::Register("pitch", [](DevDriver&, const DevLine&) {
        const GameCamera* camera = GameCamera::instance();
        if (!camera) return DevAnswer::Fail("pitch: no camera");
        return DevAnswer::Ok({{"pitch", camera->angles.x}, {"lowest", camera->minVerticalAngle}});
    });
    // Watches the hand through one stroke from where the step puts it down, then drags a finger
    // from its first place to its last.
    DevCommands::Register("followhand", [](DevDriver& dev, const DevLine&) {
        std::vector<glm::vec2> seen;
        for (int i = 0; i < 16 && dev.probe(); ++i) {
            for (const auto& node : dev.probe()->VisibleNodes())
                if (node.path.ends_with("RotateVerticalGesture/Hand"))
                    seen.push_back(dev.RectFromEngine(node.rect).center());
            dev.Step(6);
        }
        if (seen.size() < 2 || glm::distance(seen.front(), seen.back()) < 100.f)
            return DevAnswer::Fail("followhand: no stroke seen");
        dev.Drag(seen.front(), seen.back(), 0.6f);
        return DevAnswer::Ok(
            {{"from", {seen.front().x, seen.front().y}}, {"to", {seen.back().x, seen.back().y}}});
    });
    int exitCode = 0;
    const auto lines = PlayScript(dir,
                                  kToTheThemeChoice +
                                      "click OkButton\nwait 2\nlevel 0 0\nwait 3\n"
                                      "drag 120 450 440 450 1\nstep 1\npitch\n"  // the turn
                                      "followhand\nwait 1.5\npitch\n",
                                  &exitCode);
    Profile::Reset();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(exitCode, 0) << lines.back();
    const auto &before = lines.To("pitch"), &after = lines.To("pitch", 2);
    const float rest = before["pitch"], tilted = after["pitch"], lowest = after["lowest"];
    EXPECT_LT(tilted, rest - 15.f) << "the cake comes down to its side: " << before << " "
                                   << lines.To("followhand") << " " << after;
    EXPECT_GT(tilted, lowest + 5.f) << "not edge-on: " << after;
}

// A new player's first level taught to its end by the player's own input: a turn, a tilt, a
// pinch, a two-finger pan, the first palette entry and a tap where the hand points. The level then
// ends the tutorial as its own: touches free, the banner up, and the camera back from the fill
// step's close-up to where the player had it once the first part is filled.
TEST(ColoringPlay, TheTutorialsLastStepHandsTheLevelBackToThePlayer) {
    const auto dir = FreshGameFolder("frostory-tutorial-end");
    auto tutorial = [] {
        const Tutorial* found = nullptr;
        for (engine::Node* root : engine::Engine::Get().scenes().activeScene()->roots())
            if (!found) found = root->GetComponentInChildren<Tutorial>();
        return found;
    };
    DevCommands::Register("tutorial", [tutorial](DevDriver&, const DevLine&) {
        nlohmann::json out;
        const Tutorial* t = tutorial();
        out["chapter"] = t ? t->currentIndex() : -2;
        out["done"] = Profile::isTutorialCompleted();
        out["banner"] = AdsManager::isBannerShown();
        if (const GameCamera* camera = GameCamera::instance()) {
            out["distance"] = camera->distance;
            out["pan"] = {camera->pan.x, camera->pan.y, camera->pan.z};
        }
        if (auto* editor = dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse()))
            out["locked"] = editor->isTouchLocked;
        return DevAnswer::Ok(out);
    });
    // A tap on the part the fill step's hand points at.
    DevCommands::Register("taphand", [tutorial](DevDriver& dev, const DevLine&) {
        const Tutorial* t = tutorial();
        const auto* fill =
            t ? dynamic_cast<const FillDecorChapter*>(t->currentChapter.get()) : nullptr;
        const GameCamera* rig = GameCamera::instance();
        if (!fill || !fill->focusedObject || !rig || !rig->camera)
            return DevAnswer::Fail("taphand: no hand");
        const glm::vec3 screen =
            rig->camera->WorldToScreenPoint(fill->focusedObject->transform().position());
        const glm::vec2 at = dev.FromEngine({screen.x, screen.y});
        dev.Tap(at);
        return DevAnswer::Ok({{"at", {at.x, at.y}}});
    });
    int exitCode = 0;
    const auto lines = PlayScript(dir,
                                  kToTheThemeChoice +
                                      "click OkButton\nwait 2\nlevel 0 0\nwait 3\n"
                                      "drag 120 450 440 450 1\nwait 1\n"  // turn
                                      "drag 270 350 270 650 1\nwait 1\n"  // tilt
                                      "wheel 10\nwait 1\n"                // pinch
                                      "touch 1 down 220 450\ntouch 2 down 320 450\nstep 2\n"  // pan
                                      "touch 1 move 220 350\ntouch 2 move 320 350\nstep 2\n"
                                      "touch 1 up 220 350\ntouch 2 up 320 350\nwait 1\ntutorial\n"
                                      "tap 55 860\nwait 2\ntutorial\n"  // the first entry
                                      "taphand\nwait 3\ntutorial\nstate\n",
                                  &exitCode);
    Profile::Reset();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(exitCode, 0) << lines.back();
    const auto &picking = lines.To("tutorial"), &filling = lines.To("tutorial", 2),
               &after = lines.To("tutorial", 3);
    EXPECT_EQ(picking["chapter"], 4) << "the turn, tilt, pinch and pan are done: " << picking;
    EXPECT_EQ(filling["chapter"], 5) << filling;
    EXPECT_FALSE(filling["locked"]) << "the fill step lets the cake take the tap";
    EXPECT_LT(filling["distance"].get<float>(), picking["distance"].get<float>() - 0.05f)
        << "the fill step looks closely at its part";
    EXPECT_TRUE(after["done"]) << after;
    EXPECT_EQ(after["chapter"], -1);
    EXPECT_FALSE(after["locked"]);
    EXPECT_TRUE(after["banner"]) << "the level's own end of the tutorial shows the banner";
    // The camera eases back partly, as after a hint: to the stored distance and half the height.
    EXPECT_NEAR(after["distance"].get<float>(), picking["distance"].get<float>(), 0.01f)
        << "the first fill brings the camera back";
    EXPECT_NEAR(after["pan"][1].get<float>(), picking["pan"][1].get<float>() * 0.5f, 0.002f)
        << after;
    EXPECT_EQ(lines.To("state")["remaining"].get<double>(),
              lines.To("level 0 0")["remaining"].get<double>() - 1)
        << "one part filled";
    EXPECT_EQ(LoggedErrors(lines.To("state")), nlohmann::json::array());
}

// The level's info window with the cake's ids and the studio's tools, and the framing guides, are
// the developer's: a player's level has no info button, and G does nothing there.
TEST(ColoringPlay, APlayersLevelHasNoneOfTheStudiosButtonsOrKeys) {
    const auto dir = FreshGameFolder("frostory-player-level");
    const std::string script = kFirstLevel + "wait 1\nui\nkey G\nwait 0.3\nui\nstate\n";
    int exitCode = 0;
    const auto player = PlayScript(dir, script, &exitCode, {}, {}, 540, 960, false);
    EXPECT_EQ(exitCode, 0) << player.back();
    Profile::Reset();
    FreshGameFolder("frostory-player-level");
    const auto developer = PlayScript(dir, script, &exitCode);
    Profile::Reset();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(exitCode, 0) << developer.back();
    const auto shows = [](const nlohmann::json& ui, const std::string& tail) {
        for (const auto& node : ui["nodes"])
            if (node.value("path", "").ends_with(tail)) return true;
        return false;
    };
    // The level's controls before G, and after it.
    EXPECT_FALSE(shows(player.To("ui"), "CakeInfoButton"));
    EXPECT_TRUE(shows(player.To("ui"), "FullViewButton"));
    EXPECT_FALSE(shows(player.To("ui", 2), "CompositionGuides/Grid"));
    EXPECT_TRUE(shows(player.To("ui", 2), "FullViewButton"))
        << "G leaves a player's controls alone";
    EXPECT_TRUE(shows(developer.To("ui"), "CakeInfoButton"));
    EXPECT_TRUE(shows(developer.To("ui", 2), "CompositionGuides/Grid"));
    EXPECT_EQ(LoggedErrors(player.Last("state")), nlohmann::json::array());
}

// The framing guides for pictures of a level: G shows the thirds and hides the controls, C swaps
// them for the middle cross, and C again brings the controls back with no guide.
TEST(ColoringPlay, TheFramingGuidesFollowTheirKeysAndHideTheControlsWhileTheyShow) {
    const auto dir = FreshGameFolder("frostory-guides");
    int exitCode = 0;
    const auto lines = PlayScript(dir,
                                  kFirstLevel +
                                      "key G\nwait 0.3\nui\nkey C\nwait 0.3\nui\nkey C\n"
                                      "wait 0.3\nui\nstate\n",
                                  &exitCode);
    Profile::Reset();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(exitCode, 0) << lines.back();
    const auto shows = [](const nlohmann::json& ui, const std::string& tail) {
        for (const auto& node : ui["nodes"])
            if (node.value("path", "").ends_with(tail)) return true;
        return false;
    };
    const auto &grid = lines.To("ui"), &cross = lines.To("ui", 2), &plain = lines.To("ui", 3);
    EXPECT_TRUE(shows(grid, "CompositionGuides/Grid"));
    EXPECT_FALSE(shows(grid, "CompositionGuides/Cross"));
    EXPECT_FALSE(shows(grid, "FullViewButton")) << "the controls step aside";
    EXPECT_TRUE(shows(cross, "CompositionGuides/Cross"));
    EXPECT_FALSE(shows(cross, "CompositionGuides/Grid"));
    EXPECT_FALSE(shows(plain, "CompositionGuides/Cross"));
    EXPECT_TRUE(shows(plain, "FullViewButton"));
    EXPECT_EQ(LoggedErrors(lines.Last("state")), nlohmann::json::array());
}

// The orbit camera in the real game: a shipped level opens turned 60 degrees
// away and farther (0.4, within the zoom limit) and swings in over two
// seconds while rising from pitch 25 to 55; the full-view button glides back
// to pitch 25; the vertical view is 30 degrees on a 9:16 window and about 37
// on a 9:20 one; after the win the cake spins 30 degrees a second. A line of
// this test ("camera") reads the camera's destination pose and field of view.

#include <engine/assets/resources.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/profile.h"
#include "cake/live/cake_model.h"
#include "cake/live/outline_number.h"
#include "cake/live/outline_object.h"
#include "camera/game_camera.h"
#include "camera/game_camera_adjuster.h"
#include "camera/touch/touch_manager.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/palette/hc_decors_list.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"
#include "dev/level_solver.h"
#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/support/temp_dir.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "levels/level_profile.h"
#include "play_script.h"

namespace {

using Json = nlohmann::json;

std::string OpenLevel() {
    const auto& data = Profile::gameData();
    const auto level = data ? data->currentLevel() : nullptr;
    return level ? level->episode().Path() + "/" + level->Id() : std::string();
}

void RegisterCameraLine() {
    DevCommands::Register("camera", [](DevDriver&, const DevLine&) {
        GameCamera* camera = GameCamera::instance();
        if (!camera || !camera->camera) return DevAnswer::Fail("no game camera");
        return DevAnswer::Ok({{"pitch", camera->destAngles.x},
                              {"yaw", camera->destAngles.y},
                              {"distance", camera->destDistance},
                              {"start", camera->isStart},
                              {"fov", camera->camera->fieldOfView},
                              {"time", engine::Time().time()},
                              {"level", OpenLevel()}});
    });
    // How many number labels the cake has, and how many of them show now, over all and on the
    // plate.
    DevCommands::Register("labels", [](DevDriver&, const DevLine&) {
        auto* editor = dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse());
        if (!editor || !editor->cakeModel) return DevAnswer::Fail("labels: no level");
        // The plate stands beside the cake on the turntable.
        engine::Node* turntable = editor->cakeModel->node().parent();
        if (!turntable) return DevAnswer::Fail("labels: no turntable");
        int labels = 0, shown = 0, onPlate = 0;
        for (OutlineNumber* n : turntable->GetComponentsInChildren<OutlineNumber>(true)) {
            ++labels;
            if (!n->node().activeInHierarchy() || !n->inited() || !n->visible()) continue;
            ++shown;
            for (const engine::Node* p = &n->node(); p; p = p->parent())
                if (p->name() == "PlatePivot") ++onPlate;
        }
        return DevAnswer::Ok({{"labels", labels}, {"shown", shown}, {"onPlate", onPlate}});
    });
    // Where the eye is, in the scene's own units.
    DevCommands::Register("eye", [](DevDriver&, const DevLine&) {
        GameCamera* camera = GameCamera::instance();
        if (!camera || !camera->camera) return DevAnswer::Fail("no game camera");
        const glm::vec3 at = camera->camera->node().transform().position();
        return DevAnswer::Ok({{"eye", {at.x, at.y, at.z}}, {"pitch", camera->angles.x}});
    });
    // The highest and lowest pixel rows of the cake and its plate as drawn, from their meshes'
    // points, number labels left out.
    DevCommands::Register("cakeSpan", [](DevDriver&, const DevLine&) {
        GameCamera* camera = GameCamera::instance();
        if (!camera || !camera->camera || !camera->adjuster || !camera->adjuster->cakeParts)
            return DevAnswer::Fail("no framing camera");
        const auto parts = camera->adjuster->cakeParts();
        const float height = camera->camera->pixelRect().height;
        float top = height, bottom = 0.f, left = 1e9f, right = -1e9f;
        for (engine::Node* root : {parts.cake, parts.plateParent}) {
            if (!root) continue;
            for (auto* r : root->GetComponentsInChildren<engine::MeshRenderer>()) {
                const engine::Node* parent = r->node().parent();
                if (!r->mesh() || (parent && camera->adjuster->carriesNumberLabel &&
                                   camera->adjuster->carriesNumberLabel(*parent)))
                    continue;
                const glm::mat4& world = r->node().transform().localToWorld();
                for (const glm::vec3& v : r->mesh()->vertices()) {
                    const glm::vec3 p = glm::vec3(world * glm::vec4(v, 1.f));
                    const glm::vec3 at = camera->camera->WorldToScreenPoint(p);
                    const float y = height - at.y;
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    left = std::min(left, at.x);
                    right = std::max(right, at.x);
                }
            }
        }
        return DevAnswer::Ok({{"top", top}, {"bottom", bottom}, {"left", left}, {"right", right}});
    });
}

PlayAnswers Play(const std::string& name, const std::string& script, int width, int height) {
    const auto dir = FreshGameFolder(name);
    RegisterCameraLine();
    int exitCode = 0;
    auto lines = PlayScript(dir, script, &exitCode, {}, {}, width, height);
    Profile::Reset();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(exitCode, 0) << (lines.empty() ? Json() : lines.back());
    return lines;
}

// Two drags up the screen, the second still held at its end: enough to reach the lowest tilt.
std::string DragToTheLowestTilt() {
    std::string drag;
    for (int pass = 0; pass < 2; ++pass) {
        drag += "touch 0 down 270 680\nstep 2\n";
        for (int y = 620; y >= 80; y -= 60)
            drag += "touch 0 move 270 " + std::to_string(y) + "\nstep 2\n";
        if (pass == 0) drag += "touch 0 up 270 80\nstep 2\n";
    }
    return drag;
}

// The signed turn from `a` to `b`, in -180..180.
float Turn(float a, float b) {
    return std::remainder(b - a, 360.f);
}

}  // namespace

TEST(CameraPlay, ALevelOpensTurnedAwayAndFartherAndSwingsInToPitch55) {
    // The level line returns a couple of frames into the opening move. The level is opened
    // again, with the banner up from the start, so that no banner's coming moves the end.
    const auto lines = Play("frostory-camera-open",
                            kWinterLevel +
                                "wait 3\nlevel 2 0\ncamera\nwait 1\ncamera\nwait 1.2\ncamera\n"
                                "click FullViewButton\nwait 5\ncamera\nstate\n",
                            540, 960);
    const Json &open = lines.To("camera"), &half = lines.To("camera", 2),
               &end = lines.To("camera", 3), &full = lines.To("camera", 4);
    ASSERT_TRUE(open["start"].get<bool>()) << open;
    EXPECT_FALSE(end["start"].get<bool>()) << "the move is over after two seconds";
    EXPECT_NEAR(end["pitch"].get<float>(), 55.f, 1e-3f);
    // The pitch, yaw and distance tweens share their ease and length, so how far the pitch has
    // come from 25 tells how far the others have come from where they began.
    const float done = (open["pitch"].get<float>() - 25.f) / 30.f;
    ASSERT_GE(done, 0.f);
    ASSERT_LT(done, 0.05f) << "the level line returns early in the move";
    EXPECT_NEAR(std::abs(Turn(open["yaw"], end["yaw"])), 60.f * (1.f - done), 0.05f);
    // 0.4 farther, but never past the zoom limit, 1.25 times the resting distance.
    const float rest = end["distance"], farther = std::min(0.4f, 0.25f * rest);
    EXPECT_NEAR(open["distance"].get<float>() - rest, farther * (1.f - done), 1e-3f);
    EXPECT_GT(half["pitch"].get<float>(), 35.f);
    EXPECT_LT(half["pitch"].get<float>(), 50.f);
    EXPECT_NEAR(full["pitch"].get<float>(), 25.f, 1e-3f) << "the full view";
    EXPECT_NEAR(open["fov"].get<float>(), 30.f, 1e-3f) << "a 9:16 window";
    EXPECT_EQ(LoggedErrors(lines.Last("state")), Json::array());
}

// The player's two roads into a level: from the lobby, where the banner comes back only after the
// level's fade, during its opening move, and from the win's next-level button, with the banner up
// all along. Both end the opening move at the same distance, with the cake standing in the same
// box on the screen.
TEST(CameraPlay, ALevelOpensOnOneViewFromTheLobbyAndFromTheLastLevel) {
    const std::string won =
        kOnboard + "level 0 8\nsolve\nuntil window WinWindowWithAnimation\nwait 4\n";
    const std::string look = "wait 6\ncamera\ncakeSpan\nstate\n";
    // A tall cake, framed by its height: the room the banner takes decides its distance. Back in
    // the lobby, the won level's card stands at the top right, and the next one's under it.
    const auto lobby = Play(
        "frostory-camera-lobby-road",
        won + "click ExitButton\nuntil scene LevelList\nwait 2\ntap 431 607\n" + look, 540, 960);
    const auto next =
        Play("frostory-camera-next-road", won + "click ContinueButton\n" + look, 540, 960);
    const Json &lobbyCamera = lobby.To("camera"), &nextCamera = next.To("camera");
    ASSERT_EQ(lobbyCamera.value("level", ""), "sweetstart/10") << lobbyCamera;
    ASSERT_EQ(nextCamera.value("level", ""), "sweetstart/10") << nextCamera;
    EXPECT_FALSE(lobbyCamera["start"].get<bool>());
    EXPECT_NEAR(lobbyCamera["distance"].get<float>(), nextCamera["distance"].get<float>(), 1e-3f);
    const Json &lobbyBox = lobby.To("cakeSpan"), &nextBox = next.To("cakeSpan");
    for (const char* side : {"top", "bottom", "left", "right"})
        EXPECT_NEAR(lobbyBox[side].get<float>(), nextBox[side].get<float>(), 1.f) << side;
    EXPECT_EQ(LoggedErrors(lobby.Last("state")), Json::array());
    EXPECT_EQ(LoggedErrors(next.Last("state")), Json::array());
}

// A player the ad network serves no banner meets the coloring screen unlifted: the palette strip
// stands a banner's height (75 px on a 540 px wide phone) lower than over a banner, and the cake,
// framed in the taller room, comes nearer and reaches lower down the screen. A tall cake, framed
// by its height, shows it.
TEST(CameraPlay, WithNoBannerFilledALevelOpensUnliftedAndNearer) {
    const std::string level = kOnboard + "level 0 9\nwait 6\ncamera\ncakeSpan\nui\n";
    const auto banner = Play("frostory-camera-banner", level, 540, 960);
    const auto none = Play("frostory-camera-no-banner", "adfill off\n" + level, 540, 960);
    // The strip's top, and whether a banner shows, in a "ui" answer.
    const auto strip = [](const Json& ui, bool& bannerShown) {
        float top = -1.f;
        bannerShown = false;
        for (const auto& n : ui["nodes"]) {
            const std::string path = n["path"];
            if (path.ends_with("/Controls/DecorsList")) top = n["rect"][1].get<float>();
            if (path.ends_with("HouseAds/Banner")) bannerShown = true;
        }
        return top;
    };
    bool bannerShown = false, noneShown = true;
    const float lifted = strip(banner.To("ui"), bannerShown);
    const float unlifted = strip(none.To("ui"), noneShown);
    ASSERT_TRUE(bannerShown) << "the banner over which the strip is lifted";
    EXPECT_FALSE(noneShown);
    ASSERT_GT(lifted, 0.f);
    EXPECT_NEAR(unlifted - lifted, 75.f, 1.f);
    const Json &bannerCamera = banner.To("camera"), &noneCamera = none.To("camera");
    EXPECT_LT(noneCamera["distance"].get<float>(), bannerCamera["distance"].get<float>() - 0.01f);
    EXPECT_GT(none.To("cakeSpan")["bottom"].get<float>(),
              banner.To("cakeSpan")["bottom"].get<float>());
    EXPECT_EQ(noneCamera.value("level", ""), bannerCamera.value("level", ""));
}

// Without a banner the taller room frames the cake larger, and the cake as drawn stands in that
// room's middle, with as much room above it as below: the tallest cake's plate stays above the
// palette strip on a phone, a tablet and a taller phone, and a low cake on a board (whose corners
// reach farther out than its front edge) stands no higher than a round one.
TEST(CameraPlay, WithNoBannerTheCakeOpensInTheMiddleOfTheRoomAboveTheStrip) {
    struct Case {
        const char* level;
        int width, height;
    };
    for (const Case c : {Case{"0 9", 540, 960}, Case{"0 9", 768, 1024}, Case{"0 9", 540, 1200},
                         Case{"0 1", 540, 960}}) {
        SCOPED_TRACE(fmt::format("level {} at {}x{}", c.level, c.width, c.height));
        const auto lines =
            Play("frostory-camera-no-banner-middle",
                 "adfill off\n" + kOnboard + "level " + c.level + "\nwait 6\ncakeSpan\nui\n",
                 c.width, c.height);
        float strip = -1.f, roomTop = -1.f, roomBottom = -1.f;
        for (const auto& n : lines.To("ui")["nodes"]) {
            const auto path = n["path"].get<std::string>();
            if (path.ends_with("/Controls/DecorsList")) strip = n["rect"][1].get<float>();
            if (path.ends_with("/FocusRect")) {
                roomTop = n["rect"][1].get<float>();
                roomBottom = roomTop + n["rect"][3].get<float>();
            }
        }
        ASSERT_GT(strip, 0.f);
        ASSERT_GT(roomBottom, roomTop);
        const Json& span = lines.To("cakeSpan");
        EXPECT_LE(span["bottom"].get<float>(), strip) << span;
        EXPECT_GE(span["top"].get<float>(), 0.f) << span;
        EXPECT_NEAR(span["top"].get<float>() - roomTop, roomBottom - span["bottom"].get<float>(),
                    3.f)
            << span << " in the room from " << roomTop << " to " << roomBottom;
    }
}

TEST(CameraPlay, ANarrowWindowWidensTheVerticalViewToKeepTheSideView) {
    const auto lines = Play("frostory-camera-narrow", kWinterLevel + "camera\n", 432, 960);
    EXPECT_NEAR(lines.To("camera")["fov"].get<float>(), 37.0f, 0.05f) << "a 9:20 window";
}

// The tap that wins is the level's, not a drag of the camera: the spin starts at once.
TEST(CameraPlay, AfterTheWinTheCakeSpinsThirtyDegreesASecond) {
    const auto lines =
        Play("frostory-camera-win",
             kWinterLevel +
                 "solve\nuntil window WinWindowWithAnimation\nwait 0.5\ncamera\nwait 1\ncamera\n",
             540, 960);
    const Json &spinning = lines.To("camera"), &later = lines.To("camera", 2);
    const float seconds = later["time"].get<float>() - spinning["time"].get<float>();
    ASSERT_GT(seconds, 0.9f);
    EXPECT_NEAR(std::abs(Turn(spinning["yaw"], later["yaw"])) / seconds, 30.f, 0.5f);
}

// A drag up the screen tilts the view up from below the cake's foot: down to -15 degrees while the
// finger holds it, settling back at -5 once it lifts, whatever the distance.
TEST(CameraPlay, TheLowestTiltIsMinusFifteenWhileDraggingAndMinusFiveAtRest) {
    const auto lines = Play("frostory-camera-low",
                            kWinterLevel + "wait 3\n" + DragToTheLowestTilt() +
                                "step 10\ncamera\ntouch 0 up 270 80\nwait 2\ncamera\n",
                            540, 960);
    const Json& held = lines.To("camera");
    const Json& rest = lines.To("camera", 2);
    EXPECT_NEAR(held["pitch"].get<float>(), -15.f, 1e-3f) << held;
    EXPECT_NEAR(rest["pitch"].get<float>(), -5.f, 1e-3f) << rest;
}

// Tilted as low as it goes, the eye stays over the paper floor a cake on its board stands on, so
// the tier's number and the board's, on the sides facing the eye, still show.
TEST(CameraPlay, AtTheLowestTiltTheNumbersFacingTheEyeShowOverThePaperFloor) {
    for (const char* level : {"0 1", "0 6"}) {
        SCOPED_TRACE(level);
        const auto lines =
            Play("frostory-camera-low-labels",
                 kOnboard + "level " + level + "\nwait 3\nlabels\n" + DragToTheLowestTilt() +
                     "touch 0 up 270 80\nwait 3\neye\nlabels\n",
                 540, 960);
        const Json& rest = lines.To("labels");
        const Json& low = lines.To("labels", 2);
        const Json& eye = lines.To("eye");
        EXPECT_NEAR(eye["pitch"].get<float>(), -5.f, 0.1f) << eye;
        ASSERT_GT(rest["onPlate"], 0) << rest;
        EXPECT_GT(low["shown"], 0) << low << " " << eye;
        EXPECT_GT(low["onPlate"], 0) << low << " " << eye;
    }
}

// From the last tap on, the cards of the win window (the message, then the player's level) stand
// above the finished cake, not over it, on a phone and on a tablet.
// The message, then the top panel, stand above the won cake and the buttons below it: from the
// message's first moments to the spin, the player sees the whole cake they finished, the tallest
// ones too, on long and on wide screens.
TEST(CameraPlay, TheWinCardsAndButtonsLeaveTheFinishedCakeInView) {
    const std::string container = "WinWindowWithAnimation/container/";
    const auto endsWith = [](const std::string& path, const std::string& tail) {
        return path.size() >= tail.size() &&
               path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
    };
    for (const char* level : {"0 0", "4 9", "3 9"}) {
        for (const auto& [width, height] :
             {std::pair{540, 960}, std::pair{540, 1200}, std::pair{768, 1024}}) {
            SCOPED_TRACE(std::string(level) + " at " + std::to_string(width) + "x" +
                         std::to_string(height));
            const auto lines =
                Play("frostory-win-cake",
                     kOnboard + "level " + level +
                         "\nwait 2\nsolve\nwait 0.7\nui\ncakeSpan\nwait 0.5\nui\ncakeSpan\n"
                         "wait 3\nui\ncakeSpan\nwait 4\nui\ncakeSpan\n",
                     width, height);
            // Four looks, from the message's first moments to the spin.
            constexpr int kLooks = 4;
            for (int at = 1; at <= kLooks; ++at) {
                const float cakeTop = lines.To("cakeSpan", at)["top"];
                const float cakeBottom = lines.To("cakeSpan", at)["bottom"];
                int cards = 0;
                for (const auto& n : lines.To("ui", at)["nodes"]) {
                    const std::string path = n["path"];
                    if (path.find(container) == std::string::npos) continue;
                    const float top = n["rect"][1].get<float>();
                    if (endsWith(path, "/Card")) {
                        ++cards;
                        EXPECT_LE(top + n["rect"][3].get<float>(), cakeTop + 1.f)
                            << path << " at look " << at;
                    }
                    if (endsWith(path, "/ContinueButton")) {
                        EXPECT_GE(top, cakeBottom - 1.f) << path << " at look " << at;
                    }
                }
                // By the spin the top panel has gone; the buttons stay.
                if (at < kLooks) {
                    EXPECT_GE(cards, 1) << "a card shows at look " << at;
                }
            }
        }
    }
}

namespace {

// The colliders of the piece that the screen's middle shows, kept out of reach while the rest of
// the cake is colored, so that it is the last piece and is tapped from a close view.
std::vector<engine::Ref<engine::Collider>>& Spared() {
    static std::vector<engine::Ref<engine::Collider>> spared;
    return spared;
}
int sparedNumber = 0;

HCSilhouetteEditor* Level() {
    return dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse());
}

void RegisterLastPieceLines() {
    // "spare": takes the piece under the middle of the screen out of reach.
    DevCommands::Register("spare", [](DevDriver&, const DevLine&) {
        GameCamera* camera = GameCamera::instance();
        engine::PhysicsWorld* physics = engine::PhysicsWorld::current();
        HCSilhouetteEditor* editor = Level();
        if (!camera || !camera->camera || !physics || !editor) return DevAnswer::Fail("no level");
        const glm::vec2 middle(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
        engine::RaycastHit hit;
        if (!physics->Raycast(camera->camera->ScreenPointToRay(middle), hit) || !hit.collider)
            return DevAnswer::Fail("nothing under the middle");
        OutlineObject* part = hit.node().GetComponentInParent<OutlineObject>();
        if (!part) return DevAnswer::Fail("no part under the middle");
        engine::Node* piece = &part->node();
        for (const auto& child : part->children())
            if (child && (&hit.node() == &child->node() || hit.node().IsChildOf(child->node())))
                piece = &child->node();
        sparedNumber = 0;
        for (const engine::Node* n = &hit.node(); n && !sparedNumber; n = n->parent())
            sparedNumber = editor->GetColorNumber(n);
        Spared().clear();
        for (engine::Collider* c : piece->GetComponentsInChildren<engine::Collider>(false))
            if (c->enabled() && !c->node().CompareTag("Number")) {
                c->SetEnabled(false);
                Spared().emplace_back(c);
            }
        return DevAnswer::Ok({{"number", sparedNumber}, {"piece", piece->name()}});
    });
    // "others": colors every piece but the spared one, as `solve` does, then gives it back.
    DevCommands::Register("others", [](DevDriver& dev, const DevLine&) {
        HCUIManager* ui = HCUIManager::instance();
        if (!ui || !ui->decorsList) return DevAnswer::Fail("no palette");
        const int left = ui->decorsList->RemainingPieces();
        const DevAnswer solved = dev.Run(*ParseDevLine(fmt::format("solve {}", left - 1)));
        for (auto& c : Spared())
            if (c) c->SetEnabled(true);
        return solved;
    });
    // "tapSpared": picks the spared piece's number and taps the piece where the view shows it.
    DevCommands::Register("tapSpared", [](DevDriver& dev, const DevLine&) {
        HCSilhouetteEditor* editor = Level();
        HCUIManager* ui = HCUIManager::instance();
        GameCamera* camera = GameCamera::instance();
        engine::PhysicsWorld* physics = engine::PhysicsWorld::current();
        if (!editor || !ui || !ui->decorsList || !camera || !camera->camera || !physics)
            return DevAnswer::Fail("no level");
        LevelSolver solver(dev, *editor, *ui->decorsList);
        if (!solver.SelectEntry(sparedNumber - 1)) return DevAnswer::Fail("no such entry");
        for (int y = 20; y < engine::Screen::height(); y += 20)
            for (int x = 20; x < engine::Screen::width(); x += 20) {
                const glm::vec2 at(x, y);
                engine::RaycastHit hit;
                if (!physics->Raycast(camera->camera->ScreenPointToRay(at), hit)) continue;
                if (std::ranges::none_of(Spared(),
                                         [&](const auto& c) { return c.get() == hit.collider; }) ||
                    TouchManager::IsPointerOverUIObject(glm::vec3(at, 0.f)))
                    continue;
                dev.Tap(dev.FromEngine(at));
                dev.Step(2);
                return DevAnswer::Ok({{"remaining", ui->decorsList->RemainingPieces()},
                                      {"distance", camera->distance},
                                      {"nearest", camera->minDistance}});
            }
        return DevAnswer::Fail("the spared piece is not in sight");
    });
}

}  // namespace

// The last piece tapped from the closest zoom: the camera flies back out to the whole cake as
// the message comes in, and the message never stands over the cake, on a low cake and a tall
// one, on a long and a wide screen.
TEST(CameraPlay, AWinFromTheClosestZoomKeepsTheMessageOffTheCake) {
    const std::string container = "WinWindowWithAnimation/container/";
    for (const char* level : {"0 0", "3 9"}) {
        for (const auto& [width, height] : {std::pair{540, 960}, std::pair{768, 1024}}) {
            SCOPED_TRACE(std::string(level) + " at " + std::to_string(width) + "x" +
                         std::to_string(height));
            const std::string middle =
                "tap " + std::to_string(width / 2) + " " + std::to_string(height / 2) + "\n";
            const std::string closest = middle + "wheel 40\nwait 1\n";
            std::string script = kOnboard + "level " + level + "\nwait 3\n" + closest +
                                 "spare\nclick FullViewButton\nwait 3\nothers\n"
                                 "click FullViewButton\nwait 3\n" +
                                 closest + "tapSpared\n";
            constexpr int kLooks = 19;  // every 0.1 s from 0.2 to 2 s
            script += "wait 0.1\n";
            for (int i = 0; i < kLooks; ++i) script += "wait 0.1\nui\ncakeSpan\n";
            RegisterLastPieceLines();
            const auto lines = Play("frostory-win-close", script, width, height);
            const auto screens = lines.All("ui"), spans = lines.All("cakeSpan");
            ASSERT_EQ(screens.size(), std::size_t{kLooks});
            ASSERT_EQ(spans.size(), std::size_t{kLooks});
            const Json& tapped = lines.To("tapSpared");
            ASSERT_EQ(tapped["remaining"], 0) << tapped;
            EXPECT_LT(tapped["distance"].get<float>(), 1.5f * tapped["nearest"].get<float>())
                << "the last tap was not made from a close view";
            int cards = 0;
            for (int i = 0; i < kLooks; ++i) {
                const float cakeTop = spans[i]["top"];
                for (const auto& n : screens[i]["nodes"]) {
                    const std::string path = n["path"];
                    if (path.find(container) == std::string::npos || !path.ends_with("/Card"))
                        continue;
                    ++cards;
                    EXPECT_LE(n["rect"][1].get<float>() + n["rect"][3].get<float>(), cakeTop + 1.f)
                        << path << " at " << 0.2 + 0.1 * i << " s";
                }
            }
            EXPECT_GE(cards, 1) << "the message showed";
        }
    }
}

namespace {

// The share of a screenshot's scene, between the top buttons and the palette, that is ink: the
// cake's lines and numbers. A table seen from below is bare paper.
double InkShare(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    engine::Image image;
    if (!engine::DecodePng(bytes, image) || image.empty()) return -1.0;
    int ink = 0, all = 0;
    for (int y = image.height * 12 / 100; y < image.height * 70 / 100; ++y)
        for (int x = image.width / 10; x < image.width * 9 / 10; ++x, ++all) {
            const std::uint8_t* p = image.At(x, y);
            if (p[0] + p[1] + p[2] < 3 * 110) ++ink;
        }
    return all ? double(ink) / all : 0.0;
}

}  // namespace

// In the scenes with a table, the lowest tilt of a drag looks up at the cake past the table's
// edge: the table never fills the screen, and the cake keeps most of its lines in view.
TEST(CameraPlay, AtTheLowestTiltTheTableLeavesTheCakeInView) {
    const engine::testing::TempDir dir;
    struct Scene {
        const char* background;
        const char* level;  // as the lobby lists it
    };
    for (const Scene& scene :
         {Scene{"kitchen", "3 0"}, Scene{"snowfield", "2 0"}, Scene{"beach", "4 0"}}) {
        SCOPED_TRACE(scene.background);
        const std::string rest = (dir / "rest.png").string(), low = (dir / "low.png").string();
        const auto lines =
            Play("frostory-camera-table",
                 kOnboard + "level " + scene.level + "\nwait 3\neye\nscreenshot " + rest + "\n" +
                     DragToTheLowestTilt() + "step 10\neye\nscreenshot " + low +
                     "\ntouch 0 up 270 80\nwait 2\n",
                 540, 960);
        const std::string name =
            lines.To("level " + std::string(scene.level)).value("level", std::string());
        std::ifstream cake(engine::Resources::SourceTree() / "resources/HCLevels" / name /
                           "cake.json");
        ASSERT_TRUE(cake) << name;
        EXPECT_EQ(Json::parse(cake).value("backgroundId", std::string()), scene.background) << name;
        const double atRest = InkShare(rest), atLow = InkShare(low);
        std::string eyes;
        for (const auto& l : lines.All("eye")) eyes += l.dump() + " ";

        EXPECT_GT(atRest, 0.01) << name << " " << eyes;
        EXPECT_GT(atLow, 0.5 * atRest)
            << name << " at rest " << atRest << ", low " << atLow << " " << eyes;
    }
}

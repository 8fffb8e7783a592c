// A click-through decoration in a shipped level, tapped through real input:
// with another color selected the tap reaches the part behind it, which
// fills; with its own color selected the same tap fills the decoration. A
// line of this test ("through") finds a screen point where a click-through
// decoration is the first thing the finger meets and another part lies behind
// it, and selects the entry of either.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/profile.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_model.h"
#include "cake/live/outline_object.h"
#include "camera/game_camera.h"
#include "camera/touch/touch_manager.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/palette/hc_decors_list.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"
#include "dev/level_solver.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "play_script.h"

namespace {

using Json = nlohmann::json;

// The first colored part a finger meets at `at` (engine pixels), skipping the parts in `skip`.
const OutlineObject* PartAt(glm::vec2 at, const OutlineObject* skip) {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::current();
    GameCamera* camera = GameCamera::instance();
    if (!physics || !camera || !camera->camera) return nullptr;
    auto hits = physics->RaycastAll(camera->camera->ScreenPointToRay(at));
    std::sort(hits.begin(), hits.end(),
              [](const auto& a, const auto& b) { return a.distance < b.distance; });
    for (const auto& hit : hits) {
        if (!hit.collider || !hit.collider->enabled() || hit.tag() == "Number") continue;
        const OutlineObject* part = hit.node().GetComponentInParent<OutlineObject>();
        if (part && part != skip) return part;
    }
    return nullptr;
}

// "through behind": at a point where a click-through decoration is the first thing a finger meets
// and an uncolored part with another number lies behind it, selects that part's entry and taps.
// "through own": at a point where the decoration is met first, selects its own entry and taps.
// Each answers which of the two parts are still uncolored after the tap, and what remains.
void RegisterThroughLine() {
    DevCommands::Register("through", [](DevDriver& dev, const DevLine& line) {
        auto* editor = dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse());
        HCUIManager* ui = HCUIManager::instance();
        if (!editor || !editor->cakeModel || !ui || !ui->decorsList)
            return DevAnswer::Fail("no level is open");
        const bool own = line.args.at(0) == "own";
        const int w = engine::Screen::width(), h = engine::Screen::height();
        for (const auto& ref : editor->cakeModel->cakeDecors) {
            const engine::Ref<CakeDecor> decor = ref;
            if (!decor || !decor->clickThrough || !decor->isOutline()) continue;
            const int mine = editor->GetColorNumber(&decor->node());
            if (mine <= 0) continue;
            // The level lets taps through a click-through item only while another color is
            // selected, so its own color is chosen before looking for where it shows.
            if (own && !LevelSolver(dev, *editor, *ui->decorsList).SelectEntry(mine - 1)) continue;
            for (int y = 20; y < h; y += 8)
                for (int x = 20; x < w; x += 8) {
                    const glm::vec2 at{static_cast<float>(x), static_cast<float>(y)};
                    if (PartAt(at, nullptr) != decor.get()) continue;
                    const OutlineObject* behind = PartAt(at, decor.get());
                    const int other =
                        behind && behind->isOutline() ? editor->GetColorNumber(&behind->node()) : 0;
                    if (!own && (other <= 0 || other == mine)) continue;
                    if (TouchManager::IsPointerOverUIObject(glm::vec3(at, 0.f))) continue;
                    if (!own && !LevelSolver(dev, *editor, *ui->decorsList).SelectEntry(other - 1))
                        continue;
                    const int before = ui->decorsList->RemainingPieces();
                    dev.Tap(dev.FromEngine(at));
                    dev.Step(10);
                    return DevAnswer::Ok({{"decorUncolored", decor && decor->isOutline()},
                                          {"behindUncolored", behind && behind->isOutline()},
                                          {"filled", before - ui->decorsList->RemainingPieces()}});
                }
        }
        return DevAnswer::Fail("no click-through decoration in front of another part");
    });
}

}  // namespace

TEST(ClickThroughPlay, ATapPassesAClickThroughDecorationUnlessItsColorIsSelected) {
    const auto dir = FreshGameFolder("frostory-click-through");
    RegisterThroughLine();
    int exitCode = 0;
    // Berry Garden's third cake has mint leaves, which let taps through.
    const auto lines =
        PlayScript(dir, kOnboard + "level 1 2\nwait 3\nthrough behind\nthrough own\nstate\n",
                   &exitCode, {}, {}, 540, 960);
    Profile::Reset();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(exitCode, 0) << lines.back();
    const Json &behind = lines.To("through behind"), &own = lines.To("through own");
    EXPECT_EQ(behind["filled"], 1) << behind;
    EXPECT_FALSE(behind["behindUncolored"].get<bool>()) << "the part behind filled";
    EXPECT_TRUE(behind["decorUncolored"].get<bool>()) << "the decoration let the tap through";
    EXPECT_EQ(own["filled"], 1) << own;
    EXPECT_FALSE(own["decorUncolored"].get<bool>())
        << "with its own color the decoration takes the tap";
    EXPECT_EQ(LoggedErrors(lines.To("state")), Json::array());
}

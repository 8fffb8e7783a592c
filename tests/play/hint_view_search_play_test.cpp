// The hint's search for a clear view, in the real game and by real input: when another part of
// the cake stands in the straight-on line to the hinted decoration, the camera turns in 6-degree
// steps, alternately either way, to the first view in which nothing hides it.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/profile.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_model.h"
#include "cake/live/outline_number.h"
#include "camera/game_camera.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/palette/hc_decors_list.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"
#include "dev/level_solver.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "hint_probe.h"
#include "play_script.h"

namespace {

using Json = nlohmann::json;

constexpr float kStep = 6.f;
constexpr int kSteps = 15;

using hintprobe::DecorHintTarget;
using hintprobe::Editor;

// The camera's pose for a view of `target` from `yaw`, as the hint places it: at the target's
// elevation, a little beyond it, panned to keep it centred.
struct Pose {
    float pitch = 0.f, yaw = 0.f, dist = 0.f;
    glm::vec3 pan{0.f};
};

// The cake model, whose frame the facing yaw is measured in.
engine::Node* Model() {
    HCSilhouetteEditor* editor = Editor();
    return editor && editor->cakeModel ? &editor->cakeModel->node() : nullptr;
}

float FacingYaw(GameCamera& rig, engine::Node& target) {
    engine::Node* model = Model();
    const glm::vec3 p = target.transform().position();
    const glm::vec3 c = model ? model->transform().InverseTransformPoint(p) : p;
    float yaw = -90.f - glm::degrees(std::atan2(c.z, c.x));
    rig.ClampRotationAngleForHint(yaw);
    return yaw;
}

Pose PoseFrom(GameCamera& rig, engine::Node& target, float yaw) {
    engine::Node* model = Model();
    const glm::vec3 rigPos = rig.transform().position();
    const glm::vec3 p = target.transform().position();
    const glm::vec3 c = model ? model->transform().InverseTransformPoint(p) : p;
    const float lc = glm::length(glm::vec2(c.x, c.z));
    Pose pose;
    pose.yaw = yaw;
    pose.pitch = glm::degrees(std::atan2(p.y - rigPos.y, lc));
    pose.pan = rig.initPan;
    rig.AdjustCameraPositionForDecorHint(pose.pitch, pose.yaw, pose.dist, pose.pan, glm::distance(p, rigPos),
                                         FacingYaw(rig, target), lc, true);
    return pose;
}

bool Clear(GameCamera& rig, engine::Node& target, engine::Node& item, float yaw) {
    const Pose pose = PoseFrom(rig, target, yaw);
    return rig.ItemCastCheck(target, item, pose.pitch, pose.yaw, pose.dist, pose.pan);
}

// The decoration that carries the hinted number: a sight line is clear when its first hit lies under it.
engine::Node* ItemOf(engine::Node& target) {
    CakeDecor* decor = target.GetComponentInParent<CakeDecor>(true);
    return decor ? &decor->node() : &target;
}

void RegisterLines() {
    // "pick": selects the first entry whose hint shows a whole decoration.
    DevCommands::Register("pick", [](DevDriver& dev, const DevLine&) {
        HCSilhouetteEditor* editor = Editor();
        HCUIManager* ui = HCUIManager::instance();
        if (!editor || !ui || !ui->decorsList) return DevAnswer::Fail("no level is open");
        LevelSolver solver(dev, *editor, *ui->decorsList);
        for (int index = 0; solver.SelectEntry(index); ++index)
            if (DecorHintTarget()) return DevAnswer::Ok({{"entry", index}});
        return DevAnswer::Fail("no entry's hint shows a whole decoration");
    });
    // "block": stands another decoration of the cake in the straight-on line to the decoration
    // a hint would show, halfway between it and that view's camera. Answers with the facing yaw,
    // whether the straight-on view is now hidden and, in the order the search tries them, the
    // first turned view in which nothing hides the decoration.
    DevCommands::Register("block", [](DevDriver&, const DevLine&) {
        GameCamera* rig = GameCamera::instance();
        HCSilhouetteEditor* editor = Editor();
        engine::Node* target = DecorHintTarget();
        if (!rig || !editor || !editor->cakeModel || !target) return DevAnswer::Fail("block: no decoration to hint");
        engine::Node* item = ItemOf(*target);
        CakeDecor* blocker = nullptr;
        for (const auto& decor : editor->cakeModel->cakeDecors)
            if (decor && &decor->node() != item && !item->IsChildOf(decor->node()) && !decor->node().IsChildOf(*item))
                blocker = decor.get();
        if (!blocker) return DevAnswer::Fail("block: the cake has no second decoration");
        const float facing = FacingYaw(*rig, *target);
        const Pose pose = PoseFrom(*rig, *target, facing);
        const glm::vec3 from = rig->transform().position() +
                               rig->EvaluateCameraPosition(pose.pitch, pose.yaw, 0.f, pose.dist, pose.pan.x,
                                                           pose.pan.y, pose.pan.z);
        const glm::vec3 to = target->transform().position();
        // The blocker's own centre, not its pivot, on the line.
        const glm::vec3 offset = blocker->pivot ? blocker->node().transform().position() - blocker->pivot->transform().position()
                                                : glm::vec3(0.f);
        blocker->node().transform().SetPosition(glm::mix(to, from, 0.5f) + offset);
        Json answer = {{"facing", facing}, {"straightOnClear", Clear(*rig, *target, *item, facing)},
                       {"blocker", blocker->node().name()}};
        for (int i = 1; i <= kSteps; ++i)
            for (float sign : {1.f, -1.f}) {
                float yaw = facing + sign * kStep * static_cast<float>(i);
                rig->ClampRotationAngleForHint(yaw);
                if (!answer.contains("firstClear") && Clear(*rig, *target, *item, yaw)) answer["firstClear"] = yaw;
            }
        return DevAnswer::Ok(answer);
    });
    // "hinted": where the hint's view was, and whether the camera, now at rest, sees the decoration.
    DevCommands::Register("hinted", [](DevDriver&, const DevLine&) {
        GameCamera* rig = GameCamera::instance();
        HCSilhouetteEditor* editor = Editor();
        if (!rig || !rig->camera || !editor || !editor->lastHintedObject) return DevAnswer::Fail("hinted: no hint was shown");
        engine::Node& target = *editor->lastHintedObject;
        engine::Node* item = ItemOf(target);
        const glm::vec3 from = rig->camera->transform().position();
        const auto hits = engine::Engine::Get().physics().RaycastAll(
            engine::Ray{from, glm::normalize(target.transform().position() - from)});
        bool seen = false;
        for (const auto& hit : hits) {
            if (hit.node().GetComponentInParent<OutlineNumber>(true)) continue;  // labels are drawn over all
            seen = &hit.node() == item || hit.node().IsChildOf(*item);
            break;
        }
        return DevAnswer::Ok({{"yaw", editor->lastHintAngles.y},
                              {"cameraYaw", rig->angles.y},
                              {"seen", seen}});
    });
}

}  // namespace

// A whole decoration of the third level, hidden straight on by another decoration stood in
// its line: the hint turns the view by whole 6-degree steps to the first clear one, where the
// camera comes to rest seeing it.
TEST(HintViewSearch, ADecorationHiddenStraightOnIsShownFromTheFirstClearTurn) {
    const auto dir = FreshGameFolder("frostory-hint-search");
    RegisterLines();
    int exitCode = 0;
    const auto lines = PlayScript(dir, kOnboard + "level 0 2\nwait 2\npick\nwait 1\nblock\nstep 2\nclick HintButton\nwait 1.5\nhinted\nstate\n",
                                  &exitCode, {}, {}, 540, 960);
    Profile::Reset();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(exitCode, 0) << lines.back();
    const Json& block = lines.To("block");
    const Json& hinted = lines.To("hinted");
    ASSERT_TRUE(block["ok"]) << block;
    ASSERT_FALSE(block["straightOnClear"]) << "the fixture hides the decoration straight on: " << block;
    ASSERT_TRUE(block.contains("firstClear")) << "some turn within 90 degrees shows it: " << block;
    ASSERT_TRUE(hinted["ok"]) << hinted;

    const float facing = block["facing"];
    const float yaw = hinted["yaw"];
    const float offset = std::remainder(yaw - facing, 360.f);
    EXPECT_GE(std::abs(offset), kStep - 1e-3f) << "the view turned away from straight on";
    EXPECT_LE(std::abs(offset), 90.f + 1e-3f);
    EXPECT_NEAR(std::remainder(offset, kStep), 0.f, 1e-2f) << offset;
    EXPECT_NEAR(std::remainder(yaw - block["firstClear"].get<float>(), 360.f), 0.f, 1e-3f)
        << "no nearer turn is clear: " << block << hinted;
    EXPECT_NEAR(std::remainder(hinted["cameraYaw"].get<float>() - yaw, 360.f), 0.f, 0.5f) << hinted;
    EXPECT_TRUE(hinted["seen"]) << hinted;
    EXPECT_TRUE(LoggedErrors(lines.Last("state")).empty()) << lines.Last("state");
}

/*
 * Builds a small scene in the engine's persistent scene: a camera rig, a cake with a body for each
 * tier, an editor that owns the undo history, and the touch controller on the cake's node. Open
 * must run before the seeding, screen and history helpers, since it fills the pointers they
 * follow. Seeded parts go into both the live cake and its saved description. Pointer helpers
 * inject an event and run a frame, so a test aims with screen points computed through the camera
 * and then reads the effects from the menus, the history or the change counter.
 */
#pragma once
// A small designer stage for the touch controller: the game camera looking
// at a live cake of test tiers, a controller that owns the undo history, a
// recording stand-in for the designer's menus, and real pointer input
// through the engine's queue.

#include <engine/core/engine.h>
#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <engine/input/input.h>
#include <engine/physics/collider.h>
#include <engine/physics/physics_world.h>
#include <engine/render/camera.h>
#include <engine/render/screen.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../cake/live/live_fixture.h"
#include "cake/cake_info.h"
#include "cake/decor_info.h"
#include "cake/garniture_info.h"
#include "cake/layer_info.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/tier_parts.h"
#include "camera/game_camera.h"
#include "designer/cake_editor_base.h"
#include "designer/history/cake_edit_history.h"
#include "designer/touch/cake_touch_controller.h"
#include "designer/touch/touch_menus.h"

namespace touchtest {

// Counts the OnCakeEditing calls it receives in place of a real editor's reaction, so a test can
// tell how often an edit was announced.
class TestEditor : public engine::Cloneable<TestEditor, CakeEditorBase> {
  public:
    int editing = 0;
    void OnCakeEditing() override { ++editing; }
};

// Records what the controller asks of the menus.
class FakeMenus : public TouchMenus {
  public:
    // Takes an entry when the decor, garniture or layer menu is shown, in call order. Hiding a
    // menu and showing the topping or ribbon menu change only the flags below.
    std::vector<std::string> log;
    std::vector<engine::Ref<CakeDecor>>* decors = nullptr;
    CakeDecor* decor = nullptr;
    CakeLayer* layer = nullptr;
    bool decorShown = false, garnitureShown = false, layerShown = false, toppingShown = false, ribbonShown = false;
    bool indicator = false;
    std::string icon;

    void SetDecors(std::vector<engine::Ref<CakeDecor>>* d) override { decors = d; }
    void SetDecor(CakeDecor* d) override { decor = d; }
    void ShowDecorMenu() override { decorShown = true; log.push_back("show decor"); }
    void HideDecorMenu() override { decorShown = false; }
    bool isDecorMenuShown() const override { return decorShown; }
    // The garniture, topping and ribbon setters drop their arguments, so for those menus a test
    // can see only whether they are shown.
    void SetGarnitures(std::vector<engine::Ref<CakeGarniture>>*) override {}
    void SetGarniture(CakeGarniture*) override {}
    void ShowGarnitureMenu() override { garnitureShown = true; log.push_back("show garniture"); }
    void HideGarnitureMenu() override { garnitureShown = false; }
    void SetLayers(std::vector<engine::Ref<CakeLayer>>*) override {}
    void SetLayer(CakeLayer* l) override { layer = l; }
    void ShowLayerMenu() override { layerShown = true; log.push_back("show layer"); }
    void HideLayerMenu() override { layerShown = false; }
    void SetTopping(CakeTopping*) override {}
    void ShowToppingMenu() override { toppingShown = true; }
    void HideToppingMenu() override { toppingShown = false; }
    void SetRibbon(CakeRibbon*) override {}
    void ShowRibbonMenu() override { ribbonShown = true; }
    void HideRibbonMenu() override { ribbonShown = false; }
    void EnableMultiselectionIndicator() override { indicator = true; }
    void DisableMultiselectionIndicator() override { indicator = false; }
    // Copies the name into a string of its own, since the view's characters need not outlive the
    // call. An empty icon stands for none shown.
    void ShowIcon(std::string_view name) override { icon = name; }
    void HideIcon() override { icon.clear(); }
};

inline constexpr int kBerry = 7;
inline constexpr int kRosette = 9;

class TouchTest : public caketest::LiveCakeTest {
  protected:
    // The base fixture goes first because engine_ is used right after it. A density of 254 dots
    // per inch makes 10 pixels a millimetre (254 / 25.4), which keeps distances in pixels easy to
    // convert and the same on every machine.
    void SetUp() override {
        LiveCakeTest::SetUp();
        TouchMenus::Register(&menus);
        engine_->input().SetDpi(254.f);
    }
    void TearDown() override {
        // Taken off the register while the menus object and the engine still exist, in the reverse
        // order of SetUp.
        TouchMenus::Unregister(&menus);
        LiveCakeTest::TearDown();
    }

    // Tiers of the given shapes, bottom first, with their bodies in place, seen by the game camera.
    void Open(std::vector<std::string> shapes = {"Round"}) {
        engine::Node& root = engine::Scenes().persistentScene().root();
        engine::Node& rig = root.AddChild("GameCamera");
        engine::Node& pivot = rig.AddChild("Pivot");
        engine::Node& cam = pivot.AddChild("Camera");
        auto& camera = cam.AddComponent<engine::Camera>();
        engine::Node& turntable = root.AddChild("CakePivot");
        game = &rig.AddComponent<GameCamera>();
        game->pivot = pivot;
        game->camera = camera;
        game->cakePivot = turntable;

        cake = &turntable.AddChild("Cake").AddComponent<CakeModel>();
        cake->cakeInfo = std::make_shared<CakeInfo>();
        // Emptied first so that the cake has exactly one tier per given shape, whatever a new
        // CakeInfo starts with.
        cake->cakeInfo->layerInfos.clear();
        for (const auto& shape : shapes) {
            auto tier = std::make_shared<LayerInfo>();
            tier->shape = shape;
            tier->height = caketest::kHeight;
            cake->cakeInfo->layerInfos.push_back(tier);
        }
        cake->plateParent = root.AddChild("PlatePivot");
        cake->tableParent = root.AddChild("TablePivot");
        cake->bwMode = false;
        editor = &root.AddChild("Editor").AddComponent<TestEditor>();
        editor->cakeModel = *cake;
        // The callback holds a pointer to this fixture. It is added before any tier is loaded, so
        // changes also counts whatever the history reports during the rest of Open.
        editor->history->OnHistoryChange.Add([this] { ++changes; });
        touch = &cake->node().AddComponent<CakeTouchController>();
        touch->cake = *cake;
        touch->SetActive(true);
        // Needs the cake info and both parent nodes set above. The bodies are then put in by hand,
        // one for each tier that GetLayer returns.
        cake->LoadLayers(true);
        Frames(1);
        for (int i = 0; i < cake->LayersCount(); ++i) {
            CakeLayer& layer = *cake->GetLayer(i);
            CakeBase& base = PutBase(layer, caketest::TierBody("body", 4, {1, 0.8f, 0.8f, 1}, {1, 1, 1, 1}));
            base.layerIndex = i;
        }
        // Runs once the bodies are in place, and before the camera is fitted to the cake. The
        // frames that follow let both take effect before a test computes screen points.
        cake->ArrangeLayers();
        game->AdjustToCake(*cake->cakeInfo, false, false, true);
        Frames(3);
    }

    // A decoration of `id` already on the cake at a world point, so that new ones are made from it at once.
    CakeDecor& SeedDecor(glm::vec3 world, int instanceId = 100, int id = kBerry) {
        CakeDecor& decor = PutPart<CakeDecor>(cake->node(), caketest::Dome("berry", {0.9f, 0.1f, 0.2f, 1}), false);
        // The point is turned into the cake's own space because the decoration is a child of the
        // cake's node. With an unscaled, unrotated cake at (0, 1, 0), the world point (0, 3, 0) is
        // stored as (0, 2, 0).
        auto info = std::make_shared<DecorInfo>(id, cake->transform().InverseTransformPoint(world), glm::vec3(0.f), 0, instanceId);
        info->scale = glm::vec3(1.f);
        decor.decorInfo = info;
        decor.transform().SetLocalPosition(info->pos);
        // The live list and the saved list must both get the decoration, and they share one
        // DecorInfo, so a change made through either is seen by both.
        cake->cakeDecors.emplace_back(decor);
        cake->cakeInfo->decorInfos.push_back(info);
        // The last id never goes down: seeding 100 and then 20 leaves it at 100 or higher, so ids
        // counted on from it do not meet a seeded one.
        cake->cakeInfo->lastDecorInstanceId = std::max(cake->cakeInfo->lastDecorInstanceId, instanceId);
        Frames(1);
        return decor;
    }

    // A started garnish of `id` on a tier, so that new ones are made from it at once.
    CakeGarniture& SeedGarniture(int tier, float angle, int instanceId = 50, int id = kRosette) {
        // The tier index must be one that Open created, as the result is dereferenced unchecked.
        // Instance ids are counted per tier here, while decorations share one counter for the
        // whole cake.
        CakeLayer& layer = *cake->GetLayer(tier);
        auto info = std::make_shared<GarnitureInfo>(id, angle, 0.f, tier, instanceId);
        info->scale = glm::vec3(1.f);
        layer.layerInfo->garnitureInfos.push_back(info);
        layer.layerInfo->lastGarnitureInstanceId = std::max(layer.layerInfo->lastGarnitureInstanceId, instanceId);
        CakeGarniture& g = PutPart<CakeGarniture>(layer.node(), caketest::Rosette("rosette", {1, 1, 1, 1}), false);
        // Only the info carries the angle and the tier; no position is set here, unlike in
        // SeedDecor. The two frames below run with the info already attached.
        g.garnitureInfo = info;
        layer.cakeGarnitures.emplace_back(g);
        Frames(2);
        return g;
    }

    // Screen pixels (bottom left) of a world point.
    glm::vec2 Screen(glm::vec3 world) const {
        // Viewport coordinates run from 0 to 1, so (0.5, 0.25) on a 1280 by 720 screen becomes
        // (640, 180). The depth in v.z is dropped, so a point hidden behind the cake still gives a
        // pixel.
        const glm::vec3 v = game->camera->WorldToViewportPoint(world);
        return {v.x * engine::Screen::width(), v.y * engine::Screen::height()};
    }
    // The nearest hit under a screen point.
    engine::RaycastHit HitAt(glm::vec2 screen) const {
        // A miss is not reported apart from the hit itself, so a test should check what it got
        // before relying on it.
        engine::RaycastHit hit;
        engine::Engine::Get().physics().Raycast(game->camera->ScreenPointToRay(screen), hit);
        return hit;
    }
    // The middle of tier `i`'s front, as the camera sees it.
    glm::vec2 TierFront(int i, float up = 0.5f) const {
        const CakeLayer& layer = *cake->GetLayer(i);
        // Starts from the tier's origin and rises by a share of its scaled height: with up at 0.5
        // and a scale of 1, half of kHeight. The point lies inside the tier, and a ray through its
        // pixel meets the side facing the camera first.
        glm::vec3 p = layer.transform().position();
        p.y += caketest::kHeight * up * layer.transform().lossyScale().y;
        return Screen(p);
    }

    void Input(engine::InputEvent::Kind kind, glm::vec2 at) {
        // Every event has pointer id 0, so a down, its moves and its up belong to one finger. The
        // frame after each event lets the controller handle it before the next arrives.
        engine::InputEvent e;
        e.kind = kind;
        e.id = 0;
        e.position = at;
        engine_->input().Inject(e);
        Frames(1);
    }
    void Down(glm::vec2 at) { Input(engine::InputEvent::Kind::TouchDown, at); }
    void Move(glm::vec2 at) { Input(engine::InputEvent::Kind::TouchMove, at); }
    void Up(glm::vec2 at) { Input(engine::InputEvent::Kind::TouchUp, at); }
    void Tap(glm::vec2 at) {
        Down(at);
        Up(at);
    }
    // A drag in steps, one move a frame.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 8) {
        Down(from);
        // From x = 100 to 180 in 8 steps the moves land on 110, 120 and so on to 180. The last
        // move is already at the end point, so the release adds no movement.
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (float(i) / float(steps)));
        Up(to);
    }

    CakeEditHistory& History() { return *editor->history; }

    FakeMenus menus;
    // Null until Open sets them. The components belong to nodes of the scene, and these are plain
    // pointers to them.
    GameCamera* game = nullptr;
    CakeModel* cake = nullptr;
    TestEditor* editor = nullptr;
    CakeTouchController* touch = nullptr;
    // Every change of the history's lists: one a recorded item, while nothing is undone.
    int changes = 0;
};

}  // namespace touchtest

#pragma once
// A designer scene without the catalogue: a live cake of plain tiers, a
// current controller with its undo history, hand-made decorations,
// garnishes, a topping and a ribbon, a camera looking at the cake, and the
// context menus under a canvas over a 540 x 960 screen. Input goes through
// the engine's own queue, one event a frame, as a player's would.

#include <engine/core/engine.h>
#include <engine/core/log.h>
#include <engine/core/node.h>
#include <engine/input/input.h>
#include <engine/physics/box_collider.h>
#include <engine/render/camera.h>
#include <engine/render/screen.h>
#include <engine/ui/canvas.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/ui_system.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../cake/live/live_fixture.h"
#include "app/dialogs/message_dialog.h"
#include "app/windows/windows_manager.h"
#include "cake/cake_info.h"
#include "cake/decor_info.h"
#include "cake/garniture_info.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/tier_parts.h"
#include "designer/cake_editor_base.h"
#include "designer/controls/context_menus_view.h"

namespace controlstest {

class TestController : public engine::Cloneable<TestController, CakeEditorBase> {
  public:
    // The item ids the menus' pickers asked the designer's strips to mark.
    std::vector<int> decorPicks, garniturePicks;
    void SetDecorSelection(const DecorInfo& info) override { decorPicks.push_back(info.id); }
    void SetGarnitureSelection(const GarnitureInfo& info) override { garniturePicks.push_back(info.id); }
};

class ControlsTest : public caketest::LiveCakeTest {
  protected:
    static constexpr glm::vec2 kScreen{540.f, 960.f};

    void SetUp() override {
        LiveCakeTest::SetUp();
        engine::Screen::SetSize({540, 960});
        engine_->ui().SetScreenSize(kScreen);
        logSub_ = engine::Log::OnMessage().Add([this](const engine::LogEntry& e) {
            if (e.level >= engine::LogLevel::Error) errors.push_back(e.message);
        });
        engine::Node& camNode = engine::CreateNode("Camera");
        camNode.SetTag("MainCamera");
        camNode.transform().SetPosition({0.f, 0.3f, -1.f});
        camNode.transform().LookAt({0.f, 0.1f, 0.f});
        camera = &camNode.AddComponent<engine::Camera>();
    }
    void TearDown() override {
        EXPECT_EQ(errors, std::vector<std::string>{});
        engine::Log::OnMessage().Remove(logSub_);
        LiveCakeTest::TearDown();
    }

    // The cake, its controller and the menus; the menus start in the next frame.
    void MakeScene(std::initializer_list<std::pair<float, float>> tiers = {{0.11f, 1.f}, {0.11f, 1.25f}}) {
        cake = &MakeCake(tiers);
        cake->LoadLayers(true);
        controller = &engine::CreateNode("Controller").AddComponent<TestController>();
        controller->cakeModel = *cake;
        controller->history->OnHistoryChange.Add([this] { ++historyChanges; });
        engine::Node& canvas = engine::CreateNode("Canvas");
        canvas.AddComponent<engine::Canvas>();
        menus = BuildContextMenus(canvas, cake, camera);
        Frames(2);
    }

    // A decoration standing on tier `tier` at `pos`, its pivot holding a box when `boxed`.
    CakeDecor& AddDecor(glm::vec3 pos, int itemId = 7, bool boxed = false, int tier = 0) {
        auto info = std::make_shared<DecorInfo>(itemId, pos, glm::vec3(0.f), tier, nextInstance_++);
        info->scale = glm::vec3(1.f);
        cake->cakeInfo->decorInfos.push_back(info);
        engine::Node& n = cake->node().AddChild("Decor" + std::to_string(info->instanceId));
        n.transform().SetLocalPosition(pos);
        engine::Node& pivot = n.AddChild("Pivot");
        if (boxed) pivot.AddComponent<engine::BoxCollider>();
        auto& decor = n.AddComponent<CakeDecor>();
        decor.decorInfo = info;
        cake->cakeDecors.emplace_back(decor);
        return decor;
    }

    CakeGarniture& AddGarniture(int tier, int itemId = 3, float height = 0.f) {
        CakeLayer& layer = *cake->GetLayer(tier);
        auto info = std::make_shared<GarnitureInfo>();
        info->id = itemId;
        info->height = height;
        info->scale = glm::vec3(1.f);
        info->instanceId = nextInstance_++;
        info->relatedLayer = tier;
        layer.layerInfo->garnitureInfos.push_back(info);
        engine::Node& n = layer.node().AddChild("Garniture" + std::to_string(info->instanceId));
        n.transform().SetLocalPosition({0.1f, 0.05f, 0.f});
        engine::Node& pivot = n.AddChild("Pivot");
        pivot.transform().SetLocalPosition({0.f, height, 0.f});
        auto& g = n.AddComponent<CakeGarniture>();
        g.garnitureInfo = info;
        g.pivot = pivot;
        layer.cakeGarnitures.emplace_back(g);
        return g;
    }

    CakeTopping& AddTopping(int tier, int toppingId = 5) {
        CakeLayer& layer = *cake->GetLayer(tier);
        layer.layerInfo->toppingId = toppingId;
        engine::Node& n = layer.node().AddChild("Topping");
        auto& t = n.AddComponent<CakeTopping>();
        t.toppingId = toppingId;
        t.layerIndex = tier;
        layer.cakeTopping = t;
        return t;
    }

    CakeRibbon& AddRibbon(int tier, int ribbonId = 9) {
        CakeLayer& layer = *cake->GetLayer(tier);
        layer.layerInfo->ribbonId = ribbonId;
        engine::Node& n = layer.node().AddChild("Ribbon");
        engine::Node& scaleNode = n.AddChild("Scale");
        engine::Node& rotateNode = scaleNode.AddChild("Rotate");
        auto& r = n.AddComponent<CakeRibbon>();
        r.ribbonId = ribbonId;
        r.layerIndex = tier;
        r.scaleNode = scaleNode;
        r.rotateNode = rotateNode;
        layer.cakeRibbon = r;
        return r;
    }

    // Input, one event a frame; positions are pixels from the bottom left.
    void Send(engine::InputEvent::Kind kind, glm::vec2 at, int id = 0) {
        engine::InputEvent e;
        e.kind = kind;
        e.id = id;
        e.position = at;
        engine_->input().Inject(e);
        Frames(1);
    }
    void Key(engine::Key key, bool down) {
        engine::InputEvent e;
        e.kind = down ? engine::InputEvent::Kind::KeyDown : engine::InputEvent::Kind::KeyUp;
        e.key = key;
        engine_->input().Inject(e);
        Frames(1);
    }
    // Presses at `from`, moves through `steps` even steps to `to` and releases there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
        Send(engine::InputEvent::Kind::MouseDown, from);
        for (int i = 1; i <= steps; ++i)
            Send(engine::InputEvent::Kind::MouseMove, from + (to - from) * (static_cast<float>(i) / steps));
        Send(engine::InputEvent::Kind::MouseUp, to);
    }
    void Click(glm::vec2 at) {
        Send(engine::InputEvent::Kind::MouseDown, at);
        Send(engine::InputEvent::Kind::MouseUp, at);
    }
    // The centre of a visible node of the menus, found by its path below the menus' root.
    glm::vec2 At(const std::string& path) const {
        engine::Node* n = menus.root->Find(path);
        if (!n) {
            ADD_FAILURE() << "no node " << path;
            return {};
        }
        return n->GetComponent<engine::RectTransform>()->worldRect().center();
    }
    // The handle with this path dragged sideways by `dx` and upwards by `dy` pixels.
    void DragHandle(const std::string& path, float dx, float dy, int steps = 4) {
        const glm::vec2 from = At(path);
        Drag(from, from + glm::vec2(dx, dy), steps);
    }
    std::string MessageShown() const {
        auto* w = dynamic_cast<MessageDialog*>(WindowsManager::GetOpenedWindow(MessageDialog::kName));
        return w ? w->Message() : "";
    }

    CakeModel* cake = nullptr;
    TestController* controller = nullptr;
    engine::Camera* camera = nullptr;
    ContextMenusView menus;
    std::vector<std::string> errors;
    // Every recorded step raises one history change.
    int historyChanges = 0;

  private:
    engine::Subscription logSub_{};
    int nextInstance_ = 1;
};

}  // namespace controlstest

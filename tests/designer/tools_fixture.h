/*
 * Gives each test an empty cake with a touch controller on the same node and an editor that points
 * at it. Tests fill the cake through the helpers: some only build descriptions, while LiveDecor
 * also makes the node and enters both in the cake. Anything the tools report in a message dialog
 * can be read back as text.
 */
#pragma once
// The designer tools run inside the whole game's shell (windows, dialogs,
// clipboard) with a scene controller that points at a live cake made of the
// test items: nothing is fetched.

#include <engine/core/node.h>
#include <engine/ui/image.h>
#include <engine/ui/text.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../app/support/shell_fixture.h"
#include "../cake/live/cake_models.h"
#include "app/dialogs/message_dialog.h"
#include "app/windows/windows_manager.h"
#include "cake/cake_info.h"
#include "cake/color_override_data.h"
#include "cake/decor_info.h"
#include "cake/garniture_info.h"
#include "cake/layer_info.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_model.h"
#include "cake/live/item_template.h"
#include "designer/cake_editor_base.h"
#include "designer/touch/cake_touch_controller.h"

namespace toolstest {

// Adds no behaviour; it only gives the base a concrete type that AddComponent can name.
class TestEditor : public engine::Cloneable<TestEditor, CakeEditorBase> {};

class ToolsTest : public shell_test::ShellTest {
  protected:
    // The scene is loaded and a frame run before any node is made, so the cake and the editor are
    // created in the scene the test uses.
    ToolsTest() {
        engine::Scenes().LoadScene(ScenesManager::kTransitScene);
        Frame();
        engine::Node& cakeNode = engine::CreateNode("Cake");
        cake = &cakeNode.AddComponent<CakeModel>();
        cake->cakeInfo = std::make_shared<CakeInfo>();
        cake->cakeInfo->layerInfos.clear();
        touch = &cakeNode.AddComponent<CakeTouchController>();
        editor = &engine::CreateNode("Editor").AddComponent<TestEditor>();
        editor->cakeModel = *cake;
    }

    // Only builds the description; the cake doesn't know it until LiveDecor or the test adds it.
    static std::shared_ptr<DecorInfo> Decor(int id, int instanceId, std::vector<ColorOverrideData> colors = {}) {
        auto d = std::make_shared<DecorInfo>(id, glm::vec3(0.f), glm::vec3(0.f), 0, instanceId);
        d->colors = std::move(colors);
        return d;
    }
    static std::shared_ptr<GarnitureInfo> Garniture(int id, int tier, int instanceId, int priority = 0) {
        auto g = std::make_shared<GarnitureInfo>(id, 0.f, 0.f, tier, instanceId);
        g->orderPriority = priority;
        return g;
    }
    // Appends a description and makes no live tier. The first call gives tier 0, the second tier
    // 1.
    std::shared_ptr<LayerInfo> Tier(int baseId, int toppingId = 0, int priority = 0, bool nonColorizable = false) {
        auto l = std::make_shared<LayerInfo>();
        l->baseId = baseId;
        l->toppingId = toppingId;
        l->baseOrderPriority = priority;
        l->baseNonColorizable = nonColorizable;
        cake->cakeInfo->layerInfos.push_back(l);
        return l;
    }

    // A live decoration of the test dome in `color`, joined to the cake as a loaded one.
    CakeDecor& LiveDecor(std::shared_ptr<DecorInfo> info, glm::vec4 color) {
        engine::Node& copy = ItemTemplate::Instantiate(caketest::Dome("Dome", color), cake->node());
        CakeDecor* decor = copy.GetComponent<CakeDecor>();
        // The component is added only if the copy lacks one, so the node never gets a second.
        if (!decor) decor = &copy.AddComponent<CakeDecor>();
        decor->SetOutlineEnabled(false);
        decor->decorInfo = info;
        // The counter only rises: at 5, an id of 3 leaves it at 5 and an id of 8 makes it 8.
        cake->cakeInfo->lastDecorInstanceId = std::max(cake->cakeInfo->lastDecorInstanceId, info->instanceId);
        cake->cakeInfo->decorInfos.push_back(info);
        cake->cakeDecors.emplace_back(decor);
        return *decor;
    }

    // The texts of the message dialogs open now.
    std::vector<std::string> Messages() const {
        // Windows of other kinds and dialogs without a message text are skipped.
        std::vector<std::string> out;
        for (Window* w : WindowsManager::GetOpenedWindows())
            if (auto* m = dynamic_cast<MessageDialog*>(w); m && m->message) out.push_back(m->message->text());
        return out;
    }

    CakeModel* cake = nullptr;
    CakeTouchController* touch = nullptr;
    TestEditor* editor = nullptr;
};

}  // namespace toolstest

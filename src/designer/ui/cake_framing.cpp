#include "designer/ui/cake_framing.h"

#include <engine/core/node.h>
#include <engine/ui/rect_transform.h>

#include "app/shell_view.h"
#include "base/layout_adjusters.h"
#include "cake/layer_info.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/tier_parts.h"
#include "camera/game_camera.h"
#include "camera/game_camera_adjuster.h"

void FrameCakeAboveControls(engine::Node& root, CakeModel& cake, const std::string& uiName, float bottomOffset) {
    engine::Node* rig = root.FindInChildren("GameCamera");
    GameCamera* camera = rig ? rig->GetComponent<GameCamera>() : nullptr;
    engine::Node* ui = root.FindInChildren(uiName);
    if (!camera || !ui) return;
    camera->bottomOffset = bottomOffset;
    auto& area = ShellView::Stretch(ui, "CakeArea");
    area.node().SetAsFirstSibling();
    auto& focus = area.node().AddComponent<FocusRect>();
    auto& adjuster = rig->AddComponent<GameCameraAdjuster>();
    adjuster.focusRect = focus;
    engine::Ref<CakeModel> model = cake;
    adjuster.cakeParts = [model] {
        GameCameraAdjuster::CakeParts parts;
        CakeModel* c = model.get();
        if (!c) return parts;
        parts.cake = &c->node();
        parts.plateParent = c->plateParent.get();
        for (const auto& layer : c->cakeLayers)
            if (layer && layer->cakeBase) parts.tierBases.push_back(&layer->cakeBase->node());
        if (!c->cakeLayers.empty() && c->cakeLayers.back() && c->cakeLayers.back()->layerInfo)
            parts.bottomShape = c->cakeLayers.back()->layerInfo->shape;
        return parts;
    };
    camera->adjuster = adjuster;
}

#include "coloring/hc_part_fill.h"

#include <engine/core/node.h>
#include <engine/core/transform.h>
#include <engine/render/camera.h>

#include <vector>

#include "cake/cake_info.h"
#include "cake/decor_info.h"
#include "cake/garniture_info.h"
#include "cake/layer_info.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/environment_parts.h"
#include "cake/live/outline_object.h"
#include "cake/live/tier_parts.h"
#include "camera/game_camera.h"
#include "coloring/palette/hc_decors_list.h"

namespace {

// A part without pieces, or one filled as a whole, keeps its state in the first flag.
void SetFlag(std::vector<bool>& flags, int index) {
    if (index < 0) index = 0;
    if (index >= static_cast<int>(flags.size())) flags.resize(static_cast<std::size_t>(index) + 1, false);
    flags[static_cast<std::size_t>(index)] = true;
}

LayerInfo* TierOf(CakeModel& model, int layerIndex) {
    CakeLayer* layer = model.GetLayer(layerIndex);
    return layer ? layer->layerInfo.get() : nullptr;
}

// Raises the description's flag for `index` of `part` (-1: the part itself) and lowers its entry.
void Record(CakeModel& model, HCDecorsList* list, OutlineObject& part, int index) {
    CakeInfo* cake = model.cakeInfo.get();
    if (auto* decor = dynamic_cast<CakeDecor*>(&part)) {
        if (!decor->decorInfo) return;
        DecorInfo& info = *decor->decorInfo;
        if (index < 0) {
            info.isColorized = true;
        } else {
            SetFlag(info.isPartsColorized, index);
            info.CheckColorized(part.GetPartsCount());
        }
        if (list) list->DecreaseDecorCount(info, false);
    } else if (auto* garniture = dynamic_cast<CakeGarniture*>(&part)) {
        if (!garniture->garnitureInfo) return;
        GarnitureInfo& info = *garniture->garnitureInfo;
        if (index < 0) {
            info.isColorized = true;
        } else {
            SetFlag(info.isPartsColorized, index);
            info.CheckColorized(part.GetPartsCount());
        }
        if (list) list->DecreaseGarnitureCount(info, false);
    } else if (auto* base = dynamic_cast<CakeBase*>(&part)) {
        LayerInfo* tier = TierOf(model, base->layerIndex);
        if (!tier) return;
        SetFlag(tier->isPiecesColorized, index);
        if (list) list->DecreaseBaseCount(*tier, false);
    } else if (auto* topping = dynamic_cast<CakeTopping*>(&part)) {
        // By the tier's description: one item in two looks is two entries.
        LayerInfo* tier = TierOf(model, topping->layerIndex);
        if (!tier) return;
        SetFlag(tier->isToppingColorized, index);
        if (list) list->DecreaseToppingCount(*tier, false);
    } else if (auto* ribbon = dynamic_cast<CakeRibbon*>(&part)) {
        LayerInfo* tier = TierOf(model, ribbon->layerIndex);
        if (!tier) return;
        SetFlag(tier->isRibbonColorized, index);
        if (list) list->DecreaseRibbonCount(*tier, false);
    } else if (auto* plate = dynamic_cast<CakePlate*>(&part)) {
        if (cake) SetFlag(cake->isPlateColorized, index);
        if (list) list->DecreasePlateCount(plate->plateId, false);
    } else if (auto* table = dynamic_cast<CakeTable*>(&part)) {
        if (cake) SetFlag(cake->isTableColorized, index);
        if (list) list->DecreaseTableCount(table->tableId, false);
    } else if (dynamic_cast<CakeBackground*>(&part)) {
        if (cake) SetFlag(cake->isBackColorized, index);
        if (list) list->DecreaseBackgroundCount(false);
    }
}

}  // namespace

namespace HCPartFill {

glm::vec2 ViewportOf(glm::vec3 world) {
    GameCamera* camera = GameCamera::instance();
    if (!camera || !camera->camera) return glm::vec2(0.5f);
    return glm::vec2(camera->camera->WorldToViewportPoint(world));
}

bool FillPiece(CakeModel& model, HCDecorsList* list, OutlineObject& part, engine::Node* piece, glm::vec2 viewport) {
    if (!part.isOutline()) return false;
    if (!piece && part.HasChildren()) return FillAll(model, list, part, viewport) > 0;
    if (piece && !part.IsPartOutlined(piece)) return false;
    const int index = piece ? part.GetPartIndex(piece) : -1;
    part.FadeOutline(viewport, piece);
    Record(model, list, part, index);
    return true;
}

int FillAll(CakeModel& model, HCDecorsList* list, OutlineObject& part, std::optional<glm::vec2> viewport) {
    if (!part.isOutline()) return 0;
    if (!part.HasChildren())
        return FillPiece(model, list, part, nullptr, viewport.value_or(ViewportOf(part.transform().position()))) ? 1 : 0;
    // The pieces are copied first: the last count of an entry may change the selection and the
    // outlines in the middle of the loop.
    std::vector<engine::Ref<OutlineObject>> pieces = part.children();
    int fills = 0;
    for (const auto& ref : pieces) {
        OutlineObject* piece = ref.get();
        if (!piece || !piece->isOutline()) continue;
        const glm::vec2 at = viewport.value_or(ViewportOf(piece->transform().position()));
        if (FillPiece(model, list, part, &piece->node(), at)) ++fills;
    }
    return fills;
}

void FillSky(CakeModel& model, HCDecorsList* list) {
    if (model.cakeInfo) SetFlag(model.cakeInfo->isBackColorized, 0);
    if (list) list->DecreaseBackgroundCount(false);
}

}  // namespace HCPartFill

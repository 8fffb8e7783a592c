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
#include "coloring/part_kinds.h"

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

// A decoration's or garnish's own flags: the whole part, or one piece and the whole once all are.
template <class Info>
void SetItemFlags(Info& info, const OutlineObject& part, int index) {
    if (index < 0) {
        info.isColorized = true;
        return;
    }
    SetFlag(info.isPartsColorized, index);
    info.CheckColorized(part.GetPartsCount());
}

// Per kind: raises the description's flag for `index` (-1: the part itself) and lowers its entry.
void Record(CakeModel&, HCDecorsList* list, CakeDecor& decor, int index) {
    if (!decor.decorInfo) return;
    SetItemFlags(*decor.decorInfo, decor, index);
    if (list) list->DecreaseDecorCount(*decor.decorInfo, false);
}
void Record(CakeModel&, HCDecorsList* list, CakeGarniture& garniture, int index) {
    if (!garniture.garnitureInfo) return;
    SetItemFlags(*garniture.garnitureInfo, garniture, index);
    if (list) list->DecreaseGarnitureCount(*garniture.garnitureInfo, false);
}
// A tier's body, topping or ribbon: the tier's flags, and its entry found by the tier's description
// (so one topping item in two looks is two entries).
template <class Decrease>
void RecordOnTier(CakeModel& model, int layerIndex, std::vector<bool> LayerInfo::*flags, int index,
                  Decrease decrease) {
    LayerInfo* tier = TierOf(model, layerIndex);
    if (!tier) return;
    SetFlag(tier->*flags, index);
    decrease(*tier);
}
void Record(CakeModel& model, HCDecorsList* list, CakeBase& base, int index) {
    RecordOnTier(model, base.layerIndex, &LayerInfo::isPiecesColorized, index, [list](const LayerInfo& tier) {
        if (list) list->DecreaseBaseCount(tier, false);
    });
}
void Record(CakeModel& model, HCDecorsList* list, CakeTopping& topping, int index) {
    RecordOnTier(model, topping.layerIndex, &LayerInfo::isToppingColorized, index, [list](const LayerInfo& tier) {
        if (list) list->DecreaseToppingCount(tier, false);
    });
}
void Record(CakeModel& model, HCDecorsList* list, CakeRibbon& ribbon, int index) {
    RecordOnTier(model, ribbon.layerIndex, &LayerInfo::isRibbonColorized, index, [list](const LayerInfo& tier) {
        if (list) list->DecreaseRibbonCount(tier, false);
    });
}
void Record(CakeModel& model, HCDecorsList* list, CakePlate& plate, int index) {
    if (model.cakeInfo) SetFlag(model.cakeInfo->isPlateColorized, index);
    if (list) list->DecreasePlateCount(plate.plateId, false);
}
void Record(CakeModel& model, HCDecorsList* list, CakeTable& table, int index) {
    if (model.cakeInfo) SetFlag(model.cakeInfo->isTableColorized, index);
    if (list) list->DecreaseTableCount(table.tableId, false);
}
void Record(CakeModel& model, HCDecorsList* list, CakeBackground&, int index) {
    if (model.cakeInfo) SetFlag(model.cakeInfo->isBackColorized, index);
    if (list) list->DecreaseBackgroundCount(false);
}

// Records a fill of `part`, whatever its kind.
void RecordFill(CakeModel& model, HCDecorsList* list, OutlineObject& part, int index) {
    PartKinds::First([&](auto kind) { return dynamic_cast<typename decltype(kind)::type*>(&part); },
                     [&](auto& kindPart) { Record(model, list, kindPart, index); });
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
    RecordFill(model, list, part, index);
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

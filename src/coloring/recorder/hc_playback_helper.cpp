#include "coloring/recorder/hc_playback_helper.h"

#include <engine/core/clip_player.h>
#include <engine/core/node.h>
#include <engine/core/transform.h>
#include <engine/render/camera.h>

#include "cake/decor_info.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/environment_parts.h"
#include "cake/live/outline_object.h"
#include "cake/live/tier_parts.h"
#include "camera/game_camera.h"
#include "coloring/hc_part_fill.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/palette/hc_decors_list.h"

void HCPlaybackHelper::RemapRefs(const engine::RefRemap& remap) {
    silhouetteEditor.Remap(remap);
    decorsList.Remap(remap);
    animation.Remap(remap);
    for (auto& o : objects) o.Remap(remap);
}

void HCPlaybackHelper::Play() {
    if (animation) animation->Play();
}

void HCPlaybackHelper::Stop() {
    if (animation) animation->Stop();
}

template <class T>
bool HCPlaybackHelper::IsParent(OutlineObject& outlineObject, T*& parentObj) {
    parentObj = outlineObject.node().GetComponentInParent<T>(true);
    return parentObj != nullptr;
}

namespace {
// The part of type T that `o` is (self) or belongs to.
template <class T>
bool Owner(OutlineObject& o, bool self, T*& owner) {
    owner = self ? dynamic_cast<T*>(&o) : o.node().GetComponentInParent<T>(true);
    return owner != nullptr;
}
}  // namespace

OutlineObject* HCPlaybackHelper::ObjectAt(int index) const {
    if (index < 0 || index >= static_cast<int>(objects.size())) return nullptr;
    return objects[static_cast<std::size_t>(index)].get();
}

void HCPlaybackHelper::SelectItem(int index) {
    if (index < 0 || index >= static_cast<int>(objects.size())) return;
    SelectItem(ObjectAt(index));
}

void HCPlaybackHelper::SelectItem(OutlineObject* o) {
    if (!o || !decorsList) return;
    HCDecorsList& list = *decorsList;
    CakeModel* model = silhouetteEditor ? silhouetteEditor->cakeModel.get() : nullptr;
    auto tier = [model](int layerIndex) -> LayerInfo* {
        CakeLayer* layer = model ? model->GetLayer(layerIndex) : nullptr;
        return layer ? layer->layerInfo.get() : nullptr;
    };
    int index = -1;
    CakeDecor* decor = nullptr;
    CakeBase* base = nullptr;
    CakeTopping* topping = nullptr;
    CakeRibbon* ribbon = nullptr;
    CakeGarniture* garniture = nullptr;
    CakePlate* plate = nullptr;
    CakeTable* table = nullptr;
    CakeBackground* background = nullptr;
    if (IsParent(*o, decor)) {
        if (!decor->decorInfo) return;
        index = list.IndexOfDecor(*decor->decorInfo);
    } else if (IsParent(*o, base)) {
        LayerInfo* l = tier(base->layerIndex);
        if (!l) return;
        index = list.IndexOfBase(*l);
    } else if (IsParent(*o, topping)) {
        LayerInfo* l = tier(topping->layerIndex);
        if (!l) return;
        index = list.IndexOfTopping(*l);
    } else if (IsParent(*o, ribbon)) {
        LayerInfo* l = tier(ribbon->layerIndex);
        if (!l) return;
        index = list.IndexOfRibbon(*l);
    } else if (IsParent(*o, garniture)) {
        if (!garniture->garnitureInfo) return;
        index = list.IndexOfGarniture(*garniture->garnitureInfo);
    } else if (IsParent(*o, plate)) {
        index = list.IndexOfPlate(plate->plateId);
    } else if (IsParent(*o, table)) {
        index = list.IndexOfTable(table->tableId);
    } else if (IsParent(*o, background)) {
        index = list.IndexOfBackground();
    } else {
        return;
    }
    list.SelectItem(index);
}

void HCPlaybackHelper::FillItem(int index) {
    if (index < 0 || index >= static_cast<int>(objects.size())) return;
    FillItem(ObjectAt(index));
}

void HCPlaybackHelper::FillItem(OutlineObject* o) {
    CakeModel* model = silhouetteEditor ? silhouetteEditor->cakeModel.get() : nullptr;
    if (!o || !decorsList || !model) return;
    // The object itself is filled whole; a piece only itself, through the part it belongs to.
    OutlineObject* owner = nullptr;
    for (int pass = 0; pass < 2 && !owner; ++pass) {
        const bool self = pass == 0;
        CakeDecor* decor = nullptr;
        CakeBase* base = nullptr;
        CakeTopping* topping = nullptr;
        CakeRibbon* ribbon = nullptr;
        CakeGarniture* garniture = nullptr;
        CakePlate* plate = nullptr;
        CakeTable* table = nullptr;
        CakeBackground* background = nullptr;
        if (Owner(*o, self, decor))
            owner = decor;
        else if (Owner(*o, self, base))
            owner = base;
        else if (Owner(*o, self, topping))
            owner = topping;
        else if (Owner(*o, self, ribbon))
            owner = ribbon;
        else if (Owner(*o, self, garniture))
            owner = garniture;
        else if (Owner(*o, self, plate))
            owner = plate;
        else if (Owner(*o, self, table))
            owner = table;
        else if (Owner(*o, self, background))
            owner = background;
    }
    if (owner) Fill(*owner, owner == o ? nullptr : &o->node());
}

void HCPlaybackHelper::Fill(OutlineObject& o, engine::Node* part) {
    CakeModel* model = silhouetteEditor ? silhouetteEditor->cakeModel.get() : nullptr;
    if (!model) return;
    if (!part) {
        HCPartFill::FillAll(*model, decorsList.get(), o);
        return;
    }
    HCPartFill::FillPiece(*model, decorsList.get(), o, part, HCPartFill::ViewportOf(part->transform().position()));
}

void HCPlaybackHelper::FillItemSelectNext(int index) {
    FillItem(index);
    StartRoutine(SelectItemLater(index + 1));
}

engine::Routine HCPlaybackHelper::SelectItemLater(int index) {
    co_await engine::Seconds{selectNextDelay};
    SelectItem(index);
}

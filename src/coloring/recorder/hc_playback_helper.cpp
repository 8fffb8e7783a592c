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
#include "coloring/hc_silhouette_editor.h"
#include "coloring/palette/hc_decors_list.h"

namespace {
glm::vec2 Viewport(glm::vec3 world) {
    GameCamera* camera = GameCamera::instance();
    if (!camera || !camera->camera) return glm::vec2(0.5f);
    return glm::vec2(camera->camera->WorldToViewportPoint(world));
}
}  // namespace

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
    if (!o || !decorsList) return;
    engine::Ref<HCDecorsList> list = decorsList;
    CakeModel* model = silhouetteEditor ? silhouetteEditor->cakeModel.get() : nullptr;
    auto tier = [model](int layerIndex) -> std::shared_ptr<LayerInfo> {
        CakeLayer* layer = model ? model->GetLayer(layerIndex) : nullptr;
        return layer ? layer->layerInfo : nullptr;
    };
    // The object itself is filled whole; a child part only itself, through its owner.
    engine::Node* part = nullptr;
    OutlineObject* owner = nullptr;
    std::function<void()> decrease;
    auto take = [&](OutlineObject* found, std::function<void()> dec) {
        owner = found;
        decrease = std::move(dec);
        part = found == o ? nullptr : &o->node();
    };
    // Two passes: the object itself as a whole part, then the owner of the object as its piece.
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
        if (Owner(*o, self, decor)) {
            auto info = decor->decorInfo;
            take(decor, [list, info] { if (list && info) list->DecreaseDecorCount(*info, false); });
        } else if (Owner(*o, self, base)) {
            auto info = tier(base->layerIndex);
            take(base, [list, info] { if (list && info) list->DecreaseBaseCount(*info, false); });
        } else if (Owner(*o, self, topping)) {
            auto info = tier(topping->layerIndex);
            take(topping, [list, info] { if (list && info) list->DecreaseToppingCount(*info, false); });
        } else if (Owner(*o, self, ribbon)) {
            auto info = tier(ribbon->layerIndex);
            take(ribbon, [list, info] { if (list && info) list->DecreaseRibbonCount(*info, false); });
        } else if (Owner(*o, self, garniture)) {
            auto info = garniture->garnitureInfo;
            take(garniture, [list, info] { if (list && info) list->DecreaseGarnitureCount(*info, false); });
        } else if (Owner(*o, self, plate)) {
            const int id = plate->plateId;
            take(plate, [list, id] { if (list) list->DecreasePlateCount(id, false); });
        } else if (Owner(*o, self, table)) {
            const int id = table->tableId;
            take(table, [list, id] { if (list) list->DecreaseTableCount(id, false); });
        } else if (Owner(*o, self, background)) {
            take(background, [list] { if (list) list->DecreaseBackgroundCount(false); });
        }
    }
    if (!owner) return;
    Fill(*owner, part, decrease);
}

void HCPlaybackHelper::Fill(OutlineObject& o, engine::Node* part, const std::function<void()>& decreaseFunc) {
    if (!o.HasChildren()) {
        o.FadeOutline(Viewport(o.transform().position()), nullptr);
        if (decreaseFunc) decreaseFunc();
        return;
    }
    const int count = o.GetPartsCount();
    const auto& children = o.children();
    for (int i = 0; i < count && i < static_cast<int>(children.size()); ++i) {
        OutlineObject* child = children[static_cast<std::size_t>(i)].get();
        if (!child || (part && &child->node() != part)) continue;
        o.FadeOutline(Viewport(child->transform().position()), &child->node());
        if (decreaseFunc) decreaseFunc();
    }
}

void HCPlaybackHelper::FillItemSelectNext(int index) {
    FillItem(index);
    StartRoutine(SelectItemLater(index + 1));
}

engine::Routine HCPlaybackHelper::SelectItemLater(int index) {
    co_await engine::Seconds{selectNextDelay};
    SelectItem(index);
}

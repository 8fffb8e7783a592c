// The coloring level's touch handling: what a touch-down hits, the palette
// selection, the fill of the touched part and the search around a miss.

#include <engine/core/engine.h>
#include <engine/core/log.h>
#include <engine/core/node.h>
#include <engine/input/input.h>
#include <engine/physics/physics_world.h>
#include <engine/render/camera.h>
#include <engine/render/screen.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/profile.h"
#include "app/scenes/scenes_manager.h"
#include "app/sound/sound_manager.h"
#include "app/sound/vibration_manager.h"
#include "app/windows/windows_manager.h"
#include "cake/cake_info.h"
#include "cake/layer_info.h"
#include "cake/layer_info_extensions.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/environment_parts.h"
#include "cake/live/outline_object.h"
#include "cake/live/tier_parts.h"
#include "camera/game_camera.h"
#include "camera/touch/touch_manager.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/palette/hc_decors_list.h"

namespace {
bool Tagged(const engine::RaycastHit& hit, std::initializer_list<std::string_view> tags) {
    if (!hit.collider) return false;
    return std::any_of(tags.begin(), tags.end(), [&](std::string_view t) { return hit.tag() == t; });
}

void SetFlag(std::vector<bool>& flags, int index) {
    if (index < 0) index = 0;
    if (index >= static_cast<int>(flags.size())) flags.resize(index + 1, false);
    flags[index] = true;
}

template <class T>
T* Above(const engine::RaycastHit& hit) {
    return hit.collider ? hit.node().GetComponentInParent<T>() : nullptr;
}

// The piece of `part` that `node` belongs to, or null when the part is whole.
engine::Node* PieceOf(const OutlineObject& part, engine::Node& node) {
    if (!part.HasChildren()) return nullptr;
    for (engine::Node* n = &node; n; n = n->parent())
        for (const auto& c : part.children())
            if (c && &c->node() == n) return n;
    return nullptr;
}

glm::vec2 Viewport(glm::vec2 screen) {
    return screen / glm::vec2(std::max(1, engine::Screen::width()), std::max(1, engine::Screen::height()));
}
}  // namespace

void HCSilhouetteEditor::Update() {
    // The back key leaves for the level list; every fill is already stored. An open window takes it first.
    if (engine::Engine::Get().input().GetKeyDown(engine::Key::Escape) && WindowsManager::openedWindowsCount() == 0) {
        ScenesManager::LoadScene("LevelList");
        return;
    }
    if (!isLoaded || isCompleted || isTouchLocked) return;
    if (!TouchManager::hasInstance()) TouchManager::instance();
    for (const engine::Touch& t : TouchManager::sceneTouches()) {
        if (t.phase != engine::TouchPhase::Began) continue;
        TouchAt(t.position);
        return;  // one touch-down a frame
    }
}

bool HCSilhouetteEditor::TouchAt(glm::vec2 screen) {
    if (!isLoaded || isCompleted || isTouchLocked) return false;
    if (TouchRaycast(screen)) return true;
    // A touch just beside a small part: try points on a spiral out to kMissRadius pixels.
    const float golden = std::numbers::pi_v<float> * (3.f - std::sqrt(5.f));
    for (int k = 0; k < kMissSamples; ++k) {
        const float r = 2.f + (kMissRadius - 2.f) * static_cast<float>(k) / (kMissSamples - 1);
        const float a = golden * static_cast<float>(k);
        if (TouchRaycast(screen + r * glm::vec2(std::cos(a), std::sin(a)))) return true;
    }
    return false;
}

bool HCSilhouetteEditor::TouchRaycast(glm::vec2 screen) {
    GameCamera* gameCamera = GameCamera::instance();
    engine::PhysicsWorld* physics = engine::PhysicsWorld::current();
    HCDecorsList* list = Palette();
    if (!gameCamera || !gameCamera->camera || !physics || !list) return false;
    const engine::Ray ray = gameCamera->camera->ScreenPointToRay(screen);
    engine::RaycastHit hit;
    const bool any = physics->Raycast(ray, hit);
    const bool nothingSelected = !decorInfo && !layerInfo && !garnitureInfo && !plateId && !tableId && !backgroundId;
    if (nothingSelected) {
        // With nothing selected, a touch on a part of the first entry with pieces left picks it.
        if (any) {
            if (!SelectItemByHit(hit, *list)) return false;
        } else {
            const int bg = list->IndexOfBackground();
            if (bg < 0 || bg != list->IndexOfFirstItem()) return false;
            list->SelectItem(bg);
        }
    }
    const glm::vec2 viewport = Viewport(screen);
    if (!any) return backgroundId ? FillBackground(hit, viewport) : false;
    if (baseId && Tagged(hit, {"CakeTouch", "CakePiece", "Topping", "ToppingPart"})) return FillBase(hit, viewport, screen);
    if (toppingId && Tagged(hit, {"Topping", "ToppingPart"})) return FillTopping(hit, viewport);
    if (ribbonId && Tagged(hit, {"RibbonBow", "RibbonStrip", "RibbonPart"})) return FillRibbon(hit, viewport);
    if (plateId && Tagged(hit, {"Plate", "PlateLeg"})) return FillPlate(hit, viewport);
    if (tableId && Tagged(hit, {"Table"})) return FillTable(hit, viewport);
    if (backgroundId && Tagged(hit, {"Background"})) return FillBackground(hit, viewport);
    return false;
}

bool HCSilhouetteEditor::SelectItemByHit(const engine::RaycastHit& hit, HCDecorsList& list) {
    if (!hit.collider) return false;
    int index = -1;
    auto tier = [&](int layerIndex) -> const LayerInfo* {
        CakeLayer* layer = cakeModel ? cakeModel->GetLayer(layerIndex) : nullptr;
        return layer && layer->layerInfo ? layer->layerInfo.get() : nullptr;
    };
    if (Tagged(hit, {"CakePiece", "CakeTouch"})) {
        CakeBase* base = Above<CakeBase>(hit);
        const LayerInfo* l = base ? tier(base->layerIndex) : nullptr;
        if (!l) return false;
        index = list.IndexOfBase(*l);
    } else if (Tagged(hit, {"Topping", "ToppingPart"})) {
        CakeTopping* topping = Above<CakeTopping>(hit);
        const LayerInfo* l = topping ? tier(topping->layerIndex) : nullptr;
        if (!l) return false;
        index = list.IndexOfTopping(*l);
    } else if (Tagged(hit, {"RibbonBow", "RibbonStrip", "RibbonPart"})) {
        CakeRibbon* ribbon = Above<CakeRibbon>(hit);
        const LayerInfo* l = ribbon ? tier(ribbon->layerIndex) : nullptr;
        if (!l) return false;
        index = list.IndexOfRibbon(*l);
    } else if (Tagged(hit, {"Plate", "PlateLeg"})) {
        CakePlate* plate = Above<CakePlate>(hit);
        if (!plate) return false;
        index = list.IndexOfPlate(plate->plateId);
    } else if (Tagged(hit, {"Table"})) {
        CakeTable* table = Above<CakeTable>(hit);
        if (!table) return false;
        index = list.IndexOfTable(table->tableId);
    } else if (Tagged(hit, {"Background"})) {
        if (!Above<CakeBackground>(hit)) return false;
        index = list.IndexOfBackground();
    }
    if (index < 0 || index != list.IndexOfFirstItem()) return false;
    list.SelectItem(index);
    return true;
}

bool HCSilhouetteEditor::FillBase(const engine::RaycastHit& hit, glm::vec2 viewport, glm::vec2 screen) {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::current();
    CakeBase* base = Above<CakeBase>(hit);
    std::vector<engine::RaycastHit> hits;
    if (physics && GameCamera::instance())
        hits = physics->RaycastAll(GameCamera::instance()->camera->ScreenPointToRay(screen));
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    if (!base && Tagged(hit, {"Topping", "ToppingPart"})) {
        // Through a click-through topping to the base below it.
        CakeTopping* topping = Above<CakeTopping>(hit);
        if (!topping || !topping->clickThrough) return false;
        for (const auto& h : hits)
            if (Tagged(h, {"CakePiece", "CakeTouch"})) {
                base = Above<CakeBase>(h);
                break;
            }
    }
    if (!base) return false;
    CakeLayer* layer = cakeModel->GetLayer(base->layerIndex);
    if (!layer || !layer->layerInfo) return false;
    LayerInfo& tier = *layer->layerInfo;
    if (!LayerInfoExtensions::BaseMatch(tier, layerInfo.get()) || !base->isOutline()) return false;
    // The nearest piece of this very base on the ray; another tier's piece is not it.
    engine::Node* piece = nullptr;
    for (const auto& h : hits) {
        if (!Tagged(h, {"CakePiece"}) || Above<CakeBase>(h) != base) continue;
        piece = PieceOf(*base, h.node());
        if (piece) break;
    }
    // A base of pieces fills only through one of them.
    if (base->HasChildren() && !piece) return false;
    if (piece && !base->IsPartOutlined(piece)) return false;
    HCDecorsList& list = *Palette();
    if (tier.baseWhole && base->HasChildren()) {
        for (int i = 0; i < static_cast<int>(base->children().size()); ++i) {
            if (std::find(tier.hiddenBaseParts.begin(), tier.hiddenBaseParts.end(), i) != tier.hiddenBaseParts.end())
                continue;
            if (auto* c = base->children()[i].get(); c && c->isOutline()) {
                base->FadeOutline(viewport, &c->node());
                list.DecreaseBaseCount(tier, false);
            }
            SetFlag(tier.isPiecesColorized, i);
        }
        ShowTouchEffect();
    } else {
        base->FadeOutline(viewport, piece);
        ShowTouchEffect();
        SetFlag(tier.isPiecesColorized, base->GetPartIndex(piece));
        list.DecreaseBaseCount(tier, false);
    }
    OnFill();
    return true;
}

bool HCSilhouetteEditor::FillTopping(const engine::RaycastHit& hit, glm::vec2 viewport) {
    CakeTopping* topping = Above<CakeTopping>(hit);
    CakeLayer* layer = topping ? cakeModel->GetLayer(topping->layerIndex) : nullptr;
    if (!layer || !layer->layerInfo) return false;
    LayerInfo& tier = *layer->layerInfo;
    if (!LayerInfoExtensions::ToppingMatch(tier, layerInfo.get()) || !topping->isOutline()) return false;
    engine::Node* piece = PieceOf(*topping, hit.node());
    if (topping->HasChildren() && (!piece || !topping->IsPartOutlined(piece))) return false;
    ShowTouchEffect();
    topping->FadeOutline(viewport, piece);
    SetFlag(tier.isToppingColorized, topping->GetPartIndex(piece));
    // By the tier's description: one item in two looks is two entries.
    Palette()->DecreaseToppingCount(tier, false);
    OnFill();
    return true;
}

bool HCSilhouetteEditor::FillRibbon(const engine::RaycastHit& hit, glm::vec2 viewport) {
    CakeRibbon* ribbon = Above<CakeRibbon>(hit);
    CakeLayer* layer = ribbon ? cakeModel->GetLayer(ribbon->layerIndex) : nullptr;
    if (!layer || !layer->layerInfo) return false;
    LayerInfo& tier = *layer->layerInfo;
    if (!LayerInfoExtensions::RibbonMatch(tier, layerInfo.get()) || !ribbon->isOutline()) return false;
    engine::Node* piece = PieceOf(*ribbon, hit.node());
    if (ribbon->HasChildren() && (!piece || !ribbon->IsPartOutlined(piece))) return false;
    ShowTouchEffect();
    ribbon->FadeOutline(viewport, piece);
    SetFlag(tier.isRibbonColorized, ribbon->GetPartIndex(piece));
    Palette()->DecreaseRibbonCount(tier, false);
    OnFill();
    return true;
}

bool HCSilhouetteEditor::FillPlate(const engine::RaycastHit& hit, glm::vec2 viewport) {
    CakePlate* plate = Above<CakePlate>(hit);
    if (!plate || !plate->isOutline() || plate->plateId != plateId) return false;
    CakeInfo& cake = *cakeModel->cakeInfo;
    engine::Node* piece = PieceOf(*plate, hit.node());
    HCDecorsList& list = *Palette();
    if (plate->HasChildren() && cake.isPlateWhole) {
        for (int i = 0; i < static_cast<int>(plate->children().size()); ++i) {
            if (auto* c = plate->children()[i].get(); c && c->isOutline()) plate->FadeOutline(viewport, &c->node());
            SetFlag(cake.isPlateColorized, i);
            list.DecreasePlateCount(plateId, false);
        }
        ShowTouchEffect();
    } else {
        if (plate->HasChildren() && (!piece || !plate->IsPartOutlined(piece))) return false;
        ShowTouchEffect();
        plate->FadeOutline(viewport, piece);
        SetFlag(cake.isPlateColorized, plate->GetPartIndex(piece));
        list.DecreasePlateCount(plate->plateId, false);
    }
    OnFill();
    return true;
}

bool HCSilhouetteEditor::FillTable(const engine::RaycastHit& hit, glm::vec2 viewport) {
    CakeTable* table = Above<CakeTable>(hit);
    if (!table || !table->isOutline() || table->tableId != tableId) return false;
    engine::Node* piece = PieceOf(*table, hit.node());
    if (table->HasChildren() && (!piece || !table->IsPartOutlined(piece))) return false;
    ShowTouchEffect();
    table->FadeOutline(viewport, piece);
    SetFlag(cakeModel->cakeInfo->isTableColorized, table->GetPartIndex(piece));
    Palette()->DecreaseTableCount(table->tableId, false);
    OnFill();
    return true;
}

// Empty sky counts as the background: it stands behind everything.
bool HCSilhouetteEditor::FillBackground(const engine::RaycastHit& hit, glm::vec2 viewport) {
    CakeBackground* background = hit.collider ? Above<CakeBackground>(hit) : nullptr;
    if (!background && environmentPivot) background = environmentPivot->GetComponentInChildren<CakeBackground>();
    if (background) {
        if (!background->isOutline()) return false;
        background->FadeOutline(viewport, nullptr);
    }
    HCDecorsList& list = *Palette();
    const int index = list.IndexOfBackground();
    if (index < 0 || !list.item(index) || list.item(index)->count() <= 0) return false;
    ShowTouchEffect();
    SetFlag(cakeModel->cakeInfo->isBackColorized, 0);
    list.DecreaseBackgroundCount(false);
    OnFill();
    return true;
}

void HCSilhouetteEditor::ClearSelections() {
    decorInfo.reset();
    layerInfo.reset();
    garnitureInfo.reset();
    baseId = toppingId = ribbonId = plateId = backgroundId = tableId = 0;
    if (HCDecorsList* list = Palette()) list->ClearSelection();
    UpdateCakeSelection();
}

namespace {
void ResetSelection(HCSilhouetteEditor& e) {
    e.decorInfo.reset();
    e.layerInfo.reset();
    e.garnitureInfo.reset();
    e.baseId = e.toppingId = e.ribbonId = e.plateId = e.backgroundId = e.tableId = 0;
}
}  // namespace

void HCSilhouetteEditor::OnDecorSelect(std::shared_ptr<const DecorDef>, std::shared_ptr<DecorInfo> info, bool a) {
    ResetSelection(*this);
    decorInfo = std::move(info);
    OnSelectGeneric(a);
}
void HCSilhouetteEditor::OnBaseSelect(std::shared_ptr<const BaseDef>, std::shared_ptr<LayerInfo> info, bool a) {
    ResetSelection(*this);
    baseId = info ? info->baseId : 0;
    layerInfo = std::move(info);
    OnSelectGeneric(a);
}
void HCSilhouetteEditor::OnToppingSelect(std::shared_ptr<const ToppingDef>, std::shared_ptr<LayerInfo> info, bool a) {
    ResetSelection(*this);
    toppingId = info ? info->toppingId : 0;
    layerInfo = std::move(info);
    OnSelectGeneric(a);
}
void HCSilhouetteEditor::OnRibbonSelect(std::shared_ptr<const RibbonDef>, std::shared_ptr<LayerInfo> info, bool a) {
    ResetSelection(*this);
    ribbonId = info ? info->ribbonId : 0;
    layerInfo = std::move(info);
    OnSelectGeneric(a);
}
void HCSilhouetteEditor::OnPlateSelect(std::shared_ptr<const PlateDef>, bool a) {
    ResetSelection(*this);
    plateId = cakeModel && cakeModel->cakeInfo ? cakeModel->cakeInfo->plateId : 0;
    OnSelectGeneric(a);
}
void HCSilhouetteEditor::OnTableSelect(std::shared_ptr<const TableDef>, bool a) {
    ResetSelection(*this);
    tableId = cakeModel && cakeModel->cakeInfo ? cakeModel->cakeInfo->tableId : 0;
    OnSelectGeneric(a);
}
void HCSilhouetteEditor::OnBackgroundSelect(std::shared_ptr<const BackgroundDef>, bool a) {
    ResetSelection(*this);
    backgroundId = 1;
    OnSelectGeneric(a);
}
void HCSilhouetteEditor::OnGarnitureSelect(std::shared_ptr<const GarnitureDef>, std::shared_ptr<GarnitureInfo> info,
                                           bool a) {
    ResetSelection(*this);
    garnitureInfo = std::move(info);
    OnSelectGeneric(a);
}

void HCSilhouetteEditor::OnSelectGeneric(bool) {
    fillTime = engine::Engine::Get().clock().time();
    UpdateCakeSelection();
}

// Lights the outlined parts of the selected entry and dims the rest.
void HCSilhouetteEditor::UpdateCakeSelection() {
    if (!cakeModel) return;
    auto show = [this](OutlineObject* part, bool matches) {
        if (!part || !part->isOutline()) return;
        if (showItemsSelection && matches)
            part->ShowSelection(false);
        else
            part->HideSelection(false);
    };
    for (const auto& ref : cakeModel->cakeLayers) {
        CakeLayer* layer = ref.get();
        if (!layer || !layer->layerInfo) continue;
        const LayerInfo& tier = *layer->layerInfo;
        show(layer->cakeBase.get(), baseId && tier.baseId == baseId && LayerInfoExtensions::BaseMatch(tier, layerInfo.get()));
        show(layer->cakeTopping.get(),
             toppingId && tier.toppingId == toppingId && LayerInfoExtensions::ToppingMatch(tier, layerInfo.get()));
        show(layer->cakeRibbon.get(),
             ribbonId && tier.ribbonId == ribbonId && LayerInfoExtensions::RibbonMatch(tier, layerInfo.get()));
    }
}

// An entry emptied: the strip moves on by itself unless the player turned that off or the
// level is won. Only then is the selection dropped, so that the strip and the controller agree.
void HCSilhouetteEditor::OnZeroCountReach() {
    if (!Profile::isAutoSelectNext() || hasWon()) {
        HCDecorsList* list = Palette();
        HCListItem* selected = list ? list->SelectedItem() : nullptr;
        if (!selected || hasWon()) ClearSelections();
    }
}

void HCSilhouetteEditor::ShowTouchEffect() {
    VibrationManager::VibratePeek();
    HCDecorsList* list = Palette();
    HCListItem* selected = list ? list->SelectedItem() : nullptr;
    if (selected) selected->PlayTouchEffect();
    const bool last = list && list->Count() == 1 && selected && selected->count() == 1;
    SoundManager::PlaySoundFX(last ? "game_color_item_last" : "game_color_item_0");
}

int HCSilhouetteEditor::GetColorNumber(const engine::Node* obj) const {
    const HCDecorsList* list = Palette();
    if (!obj || !list || !cakeModel) return 0;
    auto tier = [&](int index) -> const LayerInfo* {
        CakeLayer* layer = cakeModel->GetLayer(index);
        return layer && layer->layerInfo ? layer->layerInfo.get() : nullptr;
    };
    if (auto* base = obj->GetComponent<CakeBase>()) {
        const LayerInfo* l = tier(base->layerIndex);
        return l ? list->IndexOfBase(*l) + 1 : 0;
    }
    if (auto* topping = obj->GetComponent<CakeTopping>()) {
        const LayerInfo* l = tier(topping->layerIndex);
        return l ? list->IndexOfTopping(*l) + 1 : 0;
    }
    if (auto* ribbon = obj->GetComponent<CakeRibbon>()) {
        const LayerInfo* l = tier(ribbon->layerIndex);
        return l ? list->IndexOfRibbon(*l) + 1 : 0;
    }
    if (auto* plate = obj->GetComponent<CakePlate>()) return list->IndexOfPlate(plate->plateId) + 1;
    if (obj->GetComponent<CakeBackground>()) return list->IndexOfBackground() + 1;
    if (auto* table = obj->GetComponent<CakeTable>()) return list->IndexOfTable(table->tableId) + 1;
    return 0;
}

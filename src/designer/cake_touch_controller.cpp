/*
 * Keeps the selected decorations, garnishes and tiers as engine::Ref entries, which read null once
 * their object is destroyed, so loops test an entry before using it. Adding or removing an item
 * also switches its outline. The deferred path turns raw pointers into refs, waits for the end of
 * the frame, selects what still exists and raises the menu event.
 */
#include "designer/cake_touch_controller.h"

#include <engine/core/routine.h>

#include <algorithm>

#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_layer.h"
#include "cake/live/tier_parts.h"

bool CakeTouchController::IsSelcted(const CakeDecor& decor) const {
    // Matches by address, so two decorations with equal contents stay distinct, and a destroyed
    // entry matches nothing.
    return std::any_of(selectedDecors.begin(), selectedDecors.end(), [&](const auto& d) { return d.get() == &decor; });
}

void CakeTouchController::AddDecorToSelection(CakeDecor& decor) {
    // Keeps a decoration from being listed twice; RemoveDecorFromSelection erases only the first
    // match.
    if (IsSelcted(decor)) return;
    selectedDecors.emplace_back(decor);
    decor.ShowSelection(false);
}

void CakeTouchController::RemoveDecorFromSelection(CakeDecor& decor) {
    auto it = std::find_if(selectedDecors.begin(), selectedDecors.end(), [&](const auto& d) { return d.get() == &decor; });
    if (it == selectedDecors.end()) return;
    selectedDecors.erase(it);
    decor.HideSelection(false);
}

void CakeTouchController::ClearDecorSelection() {
    for (auto& d : selectedDecors)
        if (d) d->HideSelection(false);
    selectedDecors.clear();
}

void CakeTouchController::ShowContextMenuForSelectedDecors() {
    // Decorations destroyed since they were selected read null and leave the selection.
    std::erase_if(selectedDecors, [](const auto& d) { return !d; });
    // When nothing live remains, no event is raised.
    if (!selectedDecors.empty()) OnShowDecorsMenu.Invoke();
}

void CakeTouchController::ShowSelectionForDecorsLater(std::vector<CakeDecor*> decors) {
    // Made before the wait, since a raw pointer could dangle by the end of the frame while a ref
    // reads null.
    std::vector<engine::Ref<CakeDecor>> refs(decors.begin(), decors.end());
    StartRoutine(SelectAtEndOfFrame(std::move(refs)));
}

// Takes the vector by value because the coroutine outlives the call that started it.
engine::Routine CakeTouchController::SelectAtEndOfFrame(std::vector<engine::Ref<CakeDecor>> decors) {
    co_await engine::EndOfFrame();
    for (auto& d : decors)
        if (d) AddDecorToSelection(*d);
    // Nothing was cleared first, so the menu also covers items selected earlier.
    ShowContextMenuForSelectedDecors();
}

bool CakeTouchController::IsSelcted(const CakeGarniture& garniture) const {
    return std::any_of(selectedGarnitures.begin(), selectedGarnitures.end(),
                       [&](const auto& g) { return g.get() == &garniture; });
}

void CakeTouchController::AddGarnitureToSelection(CakeGarniture& garniture) {
    if (IsSelcted(garniture)) return;
    selectedGarnitures.emplace_back(garniture);
    garniture.ShowSelection(false);
}

void CakeTouchController::ClearGarnitureSelection() {
    for (auto& g : selectedGarnitures)
        if (g) g->HideSelection(false);
    selectedGarnitures.clear();
}

void CakeTouchController::ShowContextMenuForSelectedGarnitures() {
    // Drops destroyed garnishes first, so they cannot open a menu on their own.
    std::erase_if(selectedGarnitures, [](const auto& g) { return !g; });
    if (!selectedGarnitures.empty()) OnShowGarnituresMenu.Invoke();
}

void CakeTouchController::ShowSelectionForGarnituresLater(std::vector<CakeGarniture*> garnitures) {
    std::vector<engine::Ref<CakeGarniture>> refs(garnitures.begin(), garnitures.end());
    StartRoutine(SelectGarnituresAtEndOfFrame(std::move(refs)));
}

engine::Routine CakeTouchController::SelectGarnituresAtEndOfFrame(std::vector<engine::Ref<CakeGarniture>> garnitures) {
    co_await engine::EndOfFrame();
    for (auto& g : garnitures)
        if (g) AddGarnitureToSelection(*g);
    ShowContextMenuForSelectedGarnitures();
}

void CakeTouchController::ClearLayerSelection() {
    // A tier may be gone, or be there without a body, so both are checked.
    for (auto& l : selectedLayers)
        if (l && l->cakeBase) l->cakeBase->SetLayer("Default");
    selectedLayers.clear();
}

// Empties the lists without calling HideSelection or SetLayer, so no item is touched during
// teardown.
void CakeTouchController::OnDestroy() {
    selectedDecors.clear();
    selectedGarnitures.clear();
    selectedLayers.clear();
}

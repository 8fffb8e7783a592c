/*
 * Deletes the selected decorations or garnishes, selects those across the cake that match them, or
 * swaps their item for the one whose id the touch controller gives. OnClick picks the action from
 * actionType. Deleting and replacing save the records first, act on the live objects by instance
 * id and then register one history step; selecting changes the touch controller's selection and
 * registers nothing. Replaced objects are rebuilt, and a callback starts a routine for each that
 * selects it again at the end of the frame.
 */
#include "designer/controls/delete_buttons.h"

#include <engine/core/node.h>
#include <engine/ui/canvas.h>

#include <algorithm>

#include "app/windows/windows_manager.h"
#include "cake/cake_info.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "designer/cake_editor_base.h"
#include "designer/controls/decor_context_menu.h"
#include "designer/controls/garniture_context_menu.h"
#include "designer/controls/grouping_controls.h"
#include "designer/history/history_extensions.h"
#include "designer/tools/colorize_window.h"
#include "designer/touch/cake_touch_controller.h"

namespace {

CakeEditorBase* Controller() { return CakeEditorBase::instanse(); }
// A non-null result implies that the controller exists, which lets the actions below read
// Controller()->history without testing the controller again.
CakeModel* Cake() { return Controller() ? Controller()->cakeModel.get() : nullptr; }
CakeTouchController* Touch() {
    CakeModel* cake = Cake();
    return cake ? cake->node().GetComponent<CakeTouchController>() : nullptr;
}

// The distinct records among the selection, in selection order.
template <class Info>
std::vector<Info*> Distinct(const std::vector<Info*>& records) {
    // Compares by Match rather than by address and keeps the first of each matching group: for A,
    // A2, B with A2 matching A, the result is A, B.
    std::vector<Info*> out;
    for (Info* r : records)
        if (std::none_of(out.begin(), out.end(), [r](Info* o) { return o->Match(r); })) out.push_back(r);
    return out;
}

template <class Info>
bool MatchesAny(const Info& info, const std::vector<Info*>& records) {
    return std::any_of(records.begin(), records.end(), [&](Info* r) { return r->Match(&info); });
}

}  // namespace

// The references are taken by value so the suspended routine holds its own copies. Both are tested
// again after the wait, as the cake or the decoration may be gone by then.
engine::Routine SelectDecorRoutine(engine::Ref<CakeModel> cake, engine::Ref<CakeDecor> decor) {
    if (!cake || !cake->node().GetComponent<CakeTouchController>()) co_return;
    co_await engine::EndOfFrame();
    CakeTouchController* touch = cake ? cake->node().GetComponent<CakeTouchController>() : nullptr;
    if (!touch || !decor) co_return;
    // Adds to the selection rather than replacing it, so the routines started by one replacement
    // build up the whole group.
    touch->AddDecorToSelection(*decor);
    touch->ShowContextMenuForSelectedDecors();
}

engine::Routine SelectGarnitureRoutine(engine::Ref<CakeModel> cake, engine::Ref<CakeGarniture> garniture) {
    if (!cake || !cake->node().GetComponent<CakeTouchController>()) co_return;
    co_await engine::EndOfFrame();
    CakeTouchController* touch = cake ? cake->node().GetComponent<CakeTouchController>() : nullptr;
    if (!touch || !garniture) co_return;
    touch->AddGarnitureToSelection(*garniture);
    touch->ShowContextMenuForSelectedGarnitures();
}

// Decorations.

void DecorDeleteButton::SetDecors(DecorList* value) {
    DecorControls::SetDecors(value);
    UpdateControl();
}

void DecorDeleteButton::UpdateControl() {
    // With nothing selected the button is off. Selecting matches stays possible while the colorize
    // window is open; deleting and replacing do not.
    if (!decors || decors->empty())
        isEnabled = false;
    else if (actionType == ActionType::SelectSame)
        isEnabled = true;
    else
        isEnabled = !WindowsManager::IsWindowOpened(ColorizeWindow::kName);
    SetButtonEnabled(canvasGroup.get(), isEnabled);
}

// Which window changed does not matter, as UpdateControl asks for the colorize window's state
// itself.
void DecorDeleteButton::OnWindowEvent(Window&, bool) { UpdateControl(); }

void DecorDeleteButton::OnEnable() {
    WindowsManager::OnWindowShow.Add(this, &DecorDeleteButton::OnWindowEvent);
    WindowsManager::OnWindowHide.Add(this, &DecorDeleteButton::OnWindowEvent);
    // Window events that came while the button was disabled were missed, so the state is worked
    // out again here.
    UpdateControl();
}

void DecorDeleteButton::OnDisable() {
    WindowsManager::OnWindowShow.Remove(this, &DecorDeleteButton::OnWindowEvent);
    WindowsManager::OnWindowHide.Remove(this, &DecorDeleteButton::OnWindowEvent);
}

void DecorDeleteButton::RemapRefs(const engine::RefRemap& remap) {
    DecorControls::RemapRefs(remap);
    canvasGroup.Remap(remap);
}

void DecorDeleteButton::OnClick() {
    if (!isEnabled) return;
    switch (actionType) {
        case ActionType::Delete:
            DeleteDecors();
            break;
        case ActionType::SelectSame:
            SelectSameDecors();
            break;
        case ActionType::Replace:
            ReplaceDecors();
            break;
    }
}

void DecorDeleteButton::DeleteDecors() {
    CakeModel* cake = Cake();
    if (!decors || !cake || !cake->cakeInfo) return;
    HistoryExtensions::DecorInfos removed;
    // Walks a copy, because removal may alter the selection list being read.
    for (auto& d : DecorList(*decors)) {
        if (!d || !d->decorInfo) continue;
        // Holds on to the record past the removal of its live object, for the history step.
        auto info = d->decorInfo;
        removed.push_back(info);
        cake->RemoveDecor(info->instanceId);
    }
    if (!removed.empty() && Controller()->history) HistoryExtensions::RegisterMultipleDecorsDeleting(*Controller()->history, removed);
    DecorContextMenu::HideMenu();
}

void DecorDeleteButton::SelectSameDecors() {
    CakeModel* cake = Cake();
    CakeTouchController* touch = Touch();
    if (!decors || !cake || !touch) return;
    std::vector<DecorInfo*> records;
    for (auto& d : *decors)
        if (d && d->decorInfo) {
            records.push_back(d->decorInfo.get());
        }
    const auto wanted = Distinct(records);
    // The wanted records are gathered before this call, since clearing may empty the very list
    // that `decors` points to.
    touch->ClearDecorsSelection();
    for (auto& d : std::vector<engine::Ref<CakeDecor>>(cake->cakeDecors))
        if (d && d->decorInfo && MatchesAny(*d->decorInfo, wanted)) touch->AddDecorToSelection(*d);
    touch->ShowContextMenuForSelectedDecors();
}

void DecorDeleteButton::ReplaceDecors() {
    CakeModel* cake = Cake();
    CakeTouchController* touch = Touch();
    if (!decors || !cake || !touch) return;
    const int newId = touch->decorId();
    // An id of 0 gives nothing to swap in, so selection and records stay untouched.
    if (newId == 0) return;
    std::vector<std::shared_ptr<DecorInfo>> records;
    std::vector<int> prevIds;
    for (auto& d : *decors)
        if (d && d->decorInfo) {
            records.push_back(d->decorInfo);
            prevIds.push_back(d->decorInfo->id);
        }
    touch->ClearDecorsSelection();
    engine::Ref<CakeModel> cakeRef(cake);
    for (auto& info : records) {
        // The id changes before the reload so that the rebuild can read the new item from the
        // record. The instanceId stays the same and identifies the decoration to reload.
        info->id = newId;
        // Captures a Ref, not the raw pointer, so a callback that arrives after the cake is gone
        // does nothing.
        cake->ReloadDecor(info->instanceId, [cakeRef](CakeDecor* rebuilt) {
            if (cakeRef && rebuilt) cakeRef->StartRoutine(SelectDecorRoutine(cakeRef, rebuilt));
        });
    }
    if (Controller()->history) HistoryExtensions::RegisterMultipleDecorsReplacing(*Controller()->history, records, prevIds);
}

// Garnishes.

void GarnitureDeleteButton::OnClick() {
    switch (actionType) {
        case ActionType::Delete:
            ProcessDeletion();
            break;
        case ActionType::SelectSame:
            ProcessSelectSame();
            break;
        case ActionType::Replace:
            ProcessReplace();
            break;
    }
}

void GarnitureDeleteButton::ProcessDeletion() {
    CakeModel* cake = Cake();
    if (!cakeGarnitures || !cake) return;
    HistoryExtensions::GarnitureInfos removed;
    for (auto& g : GarnitureList(*cakeGarnitures)) {
        if (!g || !g->garnitureInfo) continue;
        auto info = g->garnitureInfo;
        removed.push_back(info);
        // Garnishes are held by their tier, so the removal goes through the tier that layerIndex
        // gives.
        if (CakeLayer* layer = cake->GetLayer(g->layerIndex())) layer->RemoveGarniture(info->instanceId);
    }
    if (!removed.empty() && Controller()->history)
        HistoryExtensions::RegisterMultipleGarnituresDeleting(*Controller()->history, removed);
    GarnitureContextMenu::HideMenu();
}

void GarnitureDeleteButton::ProcessSelectSame() {
    CakeModel* cake = Cake();
    CakeTouchController* touch = Touch();
    if (!cakeGarnitures || !cake || !touch) return;
    std::vector<GarnitureInfo*> records;
    for (auto& g : *cakeGarnitures)
        if (g && g->garnitureInfo) {
            records.push_back(g->garnitureInfo.get());
        }
    const auto wanted = Distinct(records);
    touch->ClearGarnituresSelection();
    // Searches each tier, since matches may sit on other tiers than the selected garnishes. Each
    // tier's list is copied before its garnishes are added to the selection.
    for (auto& layer : cake->cakeLayers) {
        if (!layer) continue;
        for (auto& g : std::vector<engine::Ref<CakeGarniture>>(layer->cakeGarnitures))
            if (g && g->garnitureInfo && MatchesAny(*g->garnitureInfo, wanted)) touch->AddGarnitureToSelection(*g);
    }
    touch->ShowContextMenuForSelectedGarnitures();
}

void GarnitureDeleteButton::ProcessReplace() {
    CakeModel* cake = Cake();
    CakeTouchController* touch = Touch();
    if (!cakeGarnitures || !cake || !touch) return;
    const int newId = touch->garnitureId();
    if (newId == 0) return;
    std::vector<std::shared_ptr<GarnitureInfo>> records;
    std::vector<int> prevIds;
    std::vector<int> tiers;
    for (auto& g : *cakeGarnitures)
        if (g && g->garnitureInfo) {
            records.push_back(g->garnitureInfo);
            prevIds.push_back(g->garnitureInfo->id);
            // The tier is noted while the selected garnish is still at hand, because the reload
            // below needs it along with the instance id. The three lists share their index.
            tiers.push_back(g->layerIndex());
        }
    touch->ClearGarnituresSelection();
    engine::Ref<CakeModel> cakeRef(cake);
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i]->id = newId;
        if (CakeLayer* layer = cake->GetLayer(tiers[i]))
            layer->ReloadGarniture(records[i]->instanceId, [cakeRef](CakeGarniture* rebuilt) {
                if (cakeRef && rebuilt) cakeRef->StartRoutine(SelectGarnitureRoutine(cakeRef, rebuilt));
            });
    }
    // prevIds was filled before the ids changed, so the step receives the old ids beside records
    // that already carry the new one.
    if (Controller()->history) HistoryExtensions::RegisterMultipleGarnituresReplacing(*Controller()->history, records, prevIds);
}

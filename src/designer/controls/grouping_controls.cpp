/*
 * Lets the buttons of the decoration and garnish menus join selected items into a group, take them
 * out of it, or select a whole group. A new selection list makes each button judge from the items'
 * records whether its action is possible, and a click runs the action only if that stored answer
 * was yes. The rules and the group bookkeeping are templates shared by both kinds of item; the two
 * classes supply their own lists, cake data and selection calls. Group id 0 marks an ungrouped
 * record throughout.
 */
#include "designer/controls/grouping_controls.h"

#include <engine/core/node.h>
#include <engine/ui/canvas.h>

#include <algorithm>

#include "cake/cake_info.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "designer/cake_editor_base.h"
#include "designer/controls/decor_context_menu.h"
#include "designer/controls/garniture_context_menu.h"
#include "designer/touch/cake_touch_controller.h"

void SetButtonEnabled(engine::CanvasGroup* group, bool enabled) {
    if (!group) return;
    group->interactable = enabled;
    group->alpha = enabled ? 1.f : 0.5f;
}

namespace {

CakeModel* Cake() {
    CakeEditorBase* controller = CakeEditorBase::instanse();
    return controller ? controller->cakeModel.get() : nullptr;
}

CakeTouchController* Touch() {
    CakeModel* cake = Cake();
    return cake ? cake->node().GetComponent<CakeTouchController>() : nullptr;
}

// The records of the live entries of a selection list, in order.
template <class Part, class Info>
std::vector<Info*> Records(const std::vector<engine::Ref<Part>>& list, std::shared_ptr<Info> Part::*field) {
    // Entries without a part or record are dropped, so the indexes of the result can differ from
    // those of the list.
    std::vector<Info*> out;
    for (auto& p : list)
        if (p && (p.get()->*field)) out.push_back((p.get()->*field).get());
    return out;
}

// Two or more identical items that are ungrouped, or ungrouped ones followed by members of one group.
template <class Info>
bool CanGroup(const std::vector<Info*>& r) {
    if (r.size() < 2) return false;
    for (Info* i : r)
        if (!i->Match(r.front())) return false;
    // running is the group id seen so far. Ids 0, 0, 3 pass: the second 0 sets groupable and 3
    // becomes the id to match. Ids 3, 0 fail because grouped items may only follow the ungrouped
    // ones, and 0, 3 fail because groupable needs the first two to be ungrouped.
    int running = r.front()->groupId;
    bool groupable = false;
    for (std::size_t i = 1; i < r.size(); ++i) {
        if (running == 0) {
            if (r[i]->groupId == 0) groupable = true;
            running = r[i]->groupId;
        } else if (r[i]->groupId != running) {
            return false;
        }
    }
    return groupable;
}

template <class Info>
bool CanUngroup(const std::vector<Info*>& r) {
    // One grouped record is enough, since LeaveGroups passes over the ungrouped ones.
    return std::any_of(r.begin(), r.end(), [](Info* i) { return i->groupId != 0; });
}

template <class Info>
bool CanSelect(const std::vector<Info*>& r) {
    // The first record sets the item and group the others must share; if it is ungrouped, there is
    // no group to select.
    if (r.empty() || r.front()->groupId == 0) return false;
    return std::all_of(r.begin(), r.end(), [&](Info* i) { return i->Match(r.front()) && i->groupId == r.front()->groupId; });
}

template <class Info>
bool Enabled(GroupingAction action, const std::vector<Info*>& r) {
    switch (action) {
        case GroupingAction::Group:
            return CanGroup(r);
        case GroupingAction::UnGroup:
            return CanUngroup(r);
        case GroupingAction::Select:
            return CanSelect(r);
    }
    return false;
}

template <class Info>
int FirstGroupId(const std::vector<Info*>& r) {
    for (Info* i : r)
        if (i->groupId != 0) return i->groupId;
    return 0;
}

template <class Group>
int NextGroupId(const std::vector<std::shared_ptr<Group>>& groups) {
    // Starting from 0 makes the first id 1 and keeps 0 free for ungrouped records. Ids 1 and 4
    // give 5, so gaps are not refilled.
    int highest = 0;
    for (auto& g : groups)
        if (g) highest = std::max(highest, g->id);
    return highest + 1;
}

// Puts the records into the group of the first grouped one, or into a new group.
template <class Group, class Info>
void JoinGroup(std::vector<std::shared_ptr<Group>>& groups, const std::vector<Info*>& records) {
    // An id with no group in the list, as for a wholly ungrouped selection, leads to a new group
    // below.
    const int id = FirstGroupId(records);
    auto found = std::find_if(groups.begin(), groups.end(), [id](const auto& g) { return g && g->id == id; });
    std::shared_ptr<Group> group = found == groups.end() ? nullptr : *found;
    if (!group) {
        group = std::make_shared<Group>(NextGroupId(groups));
        groups.push_back(group);
    }
    for (Info* r : records) group->Add(*r);
}

// Takes each grouped record out of its group.
template <class Info, class Ungroup>
void LeaveGroups(const std::vector<Info*>& records, Ungroup ungroup) {
    for (Info* r : records) {
        if (r->groupId == 0) continue;
        // The callback runs while the record still carries its group id; clearing the id first
        // would hide which group it belonged to.
        ungroup(*r);
        r->groupId = 0;
    }
}

// Runs a button's action, then lets every grouping button of its menu judge the new selection.
template <class Controls, class MenuControls>
void RunAction(Controls& button, MenuControls* menuControls) {
    switch (button.actionType) {
        case GroupingAction::Group:
            button.ProcessGroup();
            break;
        case GroupingAction::UnGroup:
            button.ProcessUngroup();
            break;
        case GroupingAction::Select:
            button.ProcessSelect();
            break;
    }
    if (!menuControls) return;
    // The cast picks the grouping buttons out of the mixed control list. Each is updated, since a
    // change of group ids alters what the other buttons allow as well.
    for (auto& control : *menuControls)
        if (auto* grouping = dynamic_cast<Controls*>(control.get())) grouping->UpdateControl();
}

}  // namespace

// Decorations.

void DecorGroupingControls::SetDecors(DecorList* value) {
    DecorControls::SetDecors(value);
    UpdateControl();
}

void DecorGroupingControls::UpdateControl() {
    // OnClick relies on this stored result, so it must be refreshed whenever the selection or its
    // group ids change.
    isEnabled = decors && Enabled(actionType, Records(*decors, &CakeDecor::decorInfo));
    SetButtonEnabled(canvasGroup.get(), isEnabled);
}

void DecorGroupingControls::OnClick() {
    if (!isEnabled) return;
    // Without a context menu the action still runs, but no button is refreshed afterwards.
    RunAction(*this, contextMenu ? &contextMenu->decorControls : nullptr);
}

void DecorGroupingControls::ProcessGroup() {
    CakeModel* cake = Cake();
    if (!decors || !cake || !cake->cakeInfo) return;
    JoinGroup(cake->cakeInfo->decorGroups, Records(*decors, &CakeDecor::decorInfo));
}

void DecorGroupingControls::ProcessUngroup() {
    CakeModel* cake = Cake();
    if (!decors || !cake || !cake->cakeInfo) return;
    LeaveGroups(Records(*decors, &CakeDecor::decorInfo), [cake](DecorInfo& r) { cake->cakeInfo->UngroupDecor(r); });
}

void DecorGroupingControls::ProcessSelect() {
    CakeModel* cake = Cake();
    CakeTouchController* touch = Touch();
    if (!decors || decors->empty() || !cake || !cake->cakeInfo || !touch) return;
    const auto records = Records(*decors, &CakeDecor::decorInfo);
    if (records.empty()) return;
    // The id is read before the selection is cleared, so nothing after that point depends on
    // decors.
    const int groupId = records.front()->groupId;
    touch->ClearDecorsSelection();
    std::shared_ptr<DecorGroupInfo> group;
    // If the cake has no such group, the selection stays cleared and no menu is shown.
    if (!cake->cakeInfo->TryGetDecorGroup(groupId, group)) return;
    // The loop walks a copy, so a change to cakeDecors while decorations are added to the
    // selection cannot invalidate it.
    for (auto& d : std::vector<engine::Ref<CakeDecor>>(cake->cakeDecors))
        if (d && d->decorInfo && group->Contains(*d->decorInfo)) touch->AddDecorToSelection(*d);
    touch->ShowContextMenuForSelectedDecors();
}

void DecorGroupingControls::RemapRefs(const engine::RefRemap& remap) {
    DecorControls::RemapRefs(remap);
    canvasGroup.Remap(remap);
}

// Garnishes.

void GarnitureGroupingControls::SetGarnitures(GarnitureList* value) {
    GarnitureControls::SetGarnitures(value);
    UpdateControl();
}

void GarnitureGroupingControls::UpdateControl() {
    isEnabled = cakeGarnitures && Enabled(actionType, Records(*cakeGarnitures, &CakeGarniture::garnitureInfo));
    SetButtonEnabled(canvasGroup.get(), isEnabled);
}

void GarnitureGroupingControls::OnClick() {
    if (!isEnabled) return;
    RunAction(*this, contextMenu ? &contextMenu->garnitureControls : nullptr);
}

void GarnitureGroupingControls::ProcessGroup() {
    CakeModel* cake = Cake();
    if (!cakeGarnitures || !cake || !cake->cakeInfo) return;
    JoinGroup(cake->cakeInfo->garnitureGroups, Records(*cakeGarnitures, &CakeGarniture::garnitureInfo));
}

void GarnitureGroupingControls::ProcessUngroup() {
    CakeModel* cake = Cake();
    if (!cakeGarnitures || !cake || !cake->cakeInfo) return;
    LeaveGroups(Records(*cakeGarnitures, &CakeGarniture::garnitureInfo),
                [cake](GarnitureInfo& r) { cake->cakeInfo->UngroupGarniture(r); });
}

void GarnitureGroupingControls::ProcessSelect() {
    CakeModel* cake = Cake();
    CakeTouchController* touch = Touch();
    if (!cakeGarnitures || cakeGarnitures->empty() || !cake || !cake->cakeInfo || !touch) return;
    const auto records = Records(*cakeGarnitures, &CakeGarniture::garnitureInfo);
    if (records.empty()) return;
    const int groupId = records.front()->groupId;
    touch->ClearGarnituresSelection();
    std::shared_ptr<GarnitureGroupInfo> group;
    if (!cake->cakeInfo->TryGetGarnitureGroup(groupId, group)) return;
    // Garnishes are kept per tier, so each tier is searched and a group may span several of them.
    // The inner loop again walks a copy.
    for (auto& layer : cake->cakeLayers) {
        if (!layer) continue;
        for (auto& g : std::vector<engine::Ref<CakeGarniture>>(layer->cakeGarnitures))
            if (g && g->garnitureInfo && group->Contains(*g->garnitureInfo)) touch->AddGarnitureToSelection(*g);
    }
    // The menu is asked for once, after the search through the tiers, so it opens for the complete
    // group.
    touch->ShowContextMenuForSelectedGarnitures();
}

void GarnitureGroupingControls::RemapRefs(const engine::RefRemap& remap) {
    GarnitureControls::RemapRefs(remap);
    canvasGroup.Remap(remap);
}

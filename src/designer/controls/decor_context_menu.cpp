/*
 * Keeps the decoration menu on its target and passes each selection on to the controls. Start
 * publishes the menu for the static calls, hides it and listens for deletions on the current cake;
 * LateUpdate then lets Follow place it and fits the content while it is shown. The static calls do
 * nothing, or return false, while no menu is published.
 */
#include "designer/controls/decor_context_menu.h"

#include <engine/core/engine.h>
#include <engine/core/node.h>
#include <engine/input/input.h>

#include "cake/live/cake_decor.h"
#include "cake/live/cake_model.h"
#include "designer/controls/decor_shift_controls.h"

namespace {
// How far along the decoration's up axis the shift direction is measured.
constexpr float kShiftProbe = 0.05f;
}  // namespace

// Both ends wrap: with 3 groups, a step on from 2 gives 3 and becomes 0, a step back from 0 gives
// -1 and becomes 2. No groups give 0.
int StepControlsGroup(int index, int count, bool back) {
    if (count <= 0) return 0;
    index += back ? -1 : 1;
    if (index < 0) index = count - 1;
    if (index >= count) index = 0;
    return index;
}

void DecorContextMenu::SetDecor(CakeDecor* value) {
    decor = value;
    for (auto& control : decorControls)
        if (control) control->SetDecor(value);
}

void DecorContextMenu::SetDecors(DecorList* value) {
    decors = value;
    for (auto& control : decorControls)
        if (control) control->SetDecors(value);
}

void DecorContextMenu::SwitchControls() {
    const engine::Input& input = engine::Engine::Get().input();
    // The release is reported only in its own frame, so this must run in that frame for a right
    // click to step back.
    const bool back = input.GetKey(engine::Key::LeftCtrl) || input.GetMouseButtonUp(engine::MouseButton::Right);
    controlsGroupIndex = StepControlsGroup(controlsGroupIndex, static_cast<int>(controlsGroups.size()), back);
    ApplyControlsGroups();
}

void DecorContextMenu::ApplyControlsGroups() {
    // An object listed in two groups keeps the state set by the later one, so it shows only with
    // that group.
    for (std::size_t i = 0; i < controlsGroups.size(); ++i)
        for (auto& object : controlsGroups[i].controlObjects)
            if (object) object->SetActive(static_cast<int>(i) == controlsGroupIndex);
}

void DecorContextMenu::HideMenu() {
    if (instance_) instance_->Hide();
}

bool DecorContextMenu::GetIncreaseShift() { return instance_ && instance_->shiftControls && instance_->shiftControls->increasedShift(); }

void DecorContextMenu::SetIncreseShift(bool value) {
    if (instance_ && instance_->shiftControls) instance_->shiftControls->SetIncreasedShift(value);
}

void DecorContextMenu::Start() {
    instance_ = this;
    Hide();
    if (CakeModel* cake = CurrentCake()) {
        // Kept so that OnDestroy unsubscribes from this same cake, even if the current one has
        // changed by then.
        subscribedCake_ = cake;
        cake->OnDecorDelete.Add(this, &DecorContextMenu::OnDecorDelete);
    }
    ApplyControlsGroups();
}

void DecorContextMenu::LateUpdate() {
    if (Follow() && isShown_) FitContent();
}

void DecorContextMenu::OnDestroy() {
    if (subscribedCake_) subscribedCake_->OnDecorDelete.Remove(this, &DecorContextMenu::OnDecorDelete);
    // A menu started later may hold the slot by now and must keep it.
    if (instance_ == this) instance_ = nullptr;
}

void DecorContextMenu::RemapRefs(const engine::RefRemap& remap) {
    ContextMenu::RemapRefs(remap);
    multiselectionPivot.Remap(remap);
    for (auto& control : decorControls) control.Remap(remap);
    shiftControls.Remap(remap);
    for (auto& group : controlsGroups)
        for (auto& object : group.controlObjects) object.Remap(remap);
}

bool DecorContextMenu::Follow() {
    // A list of one takes the single path below, which needs decor set.
    if (decors && decors->size() > 1) {
        if (multiselectionPivot) transform().SetPosition(multiselectionPivot->transform().position());
        SetCalloutShown(false);
        return true;
    }
    if (!decor || !decor->heightEnd) return false;
    PlaceAt(decor->transform().position());
    SetCalloutShown(true);
    if (shiftControls && decor->pivot) {
        const glm::vec3 from = decor->pivot->transform().position();
        shiftControls->SetAngle(ScreenAngle(from, from + kShiftProbe * decor->transform().up()));
    }
    return true;
}

// Only the menu's own decoration hides it; the touch controller gives the next target.
void DecorContextMenu::OnDecorDelete(CakeDecor* deleted) {
    if (deleted && deleted == decor.get()) Hide();
}

/*
 * Passes the selected garnishes to the menu's controls and keeps the menu placed on the primary
 * one. Start registers this menu as the shared instance and subscribes to the cake's deletion
 * event, and OnDestroy undoes both. In between, Follow positions the menu and gives the height
 * control its on-screen direction, while SwitchControls changes which group of control objects is
 * active.
 */
#include "designer/controls/garniture_context_menu.h"

#include <engine/core/node.h>

#include "cake/live/cake_garniture.h"
#include "cake/live/cake_model.h"
#include "designer/controls/drag_control.h"
#include "designer/controls/garniture_controls.h"

void GarnitureControls::SetGarniture(CakeGarniture* value) { cakeGarniture = value; }
void GarnitureControls::RemapRefs(const engine::RefRemap& remap) { contextMenu.Remap(remap); }

void GarnitureContextMenu::SetGarniture(CakeGarniture* value) {
    cakeGarniture = value;
    for (auto& control : garnitureControls)
        if (control) control->SetGarniture(value);
}

void GarnitureContextMenu::SetGarnitures(GarnitureList* value) {
    cakeGarnitures = value;
    for (auto& control : garnitureControls)
        if (control) control->SetGarnitures(value);
}

void GarnitureContextMenu::SwitchControls() {
    controlsGroupIndex = StepControlsGroup(controlsGroupIndex, static_cast<int>(controlsGroups.size()), drag::LeftCtrl());
    ApplyControlsGroups();
}

void GarnitureContextMenu::ApplyControlsGroups() {
    for (std::size_t i = 0; i < controlsGroups.size(); ++i)
        for (auto& object : controlsGroups[i].controlObjects)
            if (object) object->SetActive(static_cast<int>(i) == controlsGroupIndex);
}

void GarnitureContextMenu::HideMenu() {
    if (instance_) instance_->Hide();
}

// The cake reports the garnishes of every tier, those added later included.
void GarnitureContextMenu::Start() {
    instance_ = this;
    Hide();
    if (CakeModel* cake = CurrentCake()) {
        // The cake is remembered so that OnDestroy unsubscribes from the one subscribed to here,
        // whatever CurrentCake returns by then.
        subscribedCake_ = cake;
        cake->OnGarnitureDelete.Add(this, &GarnitureContextMenu::OnGarnitureDelete);
    }
    ApplyControlsGroups();
}

void GarnitureContextMenu::OnDestroy() {
    if (subscribedCake_) subscribedCake_->OnGarnitureDelete.Remove(this, &GarnitureContextMenu::OnGarnitureDelete);
    // A menu that started later has put itself here and must not be cleared by an older one going
    // away.
    if (instance_ == this) instance_ = nullptr;
}

void GarnitureContextMenu::RemapRefs(const engine::RefRemap& remap) {
    ContextMenu::RemapRefs(remap);
    for (auto& control : garnitureControls) control.Remap(remap);
    shiftControls.Remap(remap);
    for (auto& group : controlsGroups)
        for (auto& object : group.controlObjects) object.Remap(remap);
}

bool GarnitureContextMenu::Follow() {
    if (!cakeGarniture) return false;
    CakeGarniture& g = *cakeGarniture;
    PlaceAt(g.snap ? g.snap->transform().position() : g.transform().position());
    SetCalloutShown(true);
    // The angle runs from the pivot to a point one unit above it in world space, so a drag along
    // the upright as seen on screen changes the height.
    if (shiftControls && g.pivot) {
        const glm::vec3 from = g.pivot->transform().position();
        shiftControls->SetAngle(ScreenAngle(from, from + glm::vec3(0.f, 1.f, 0.f)));
    }
    return true;
}

void GarnitureContextMenu::OnGarnitureDelete(CakeGarniture* deleted) {
    if (deleted && deleted == cakeGarniture.get()) Hide();
}

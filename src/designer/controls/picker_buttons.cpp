/*
 * Keeps three menu buttons in step with the selection and acts on their clicks. Each setter stores
 * the selection through the base class and then calls UpdateControl, which reduces the list to one
 * shared item id and enables or greys the button. The two pickers also listen, while enabled, to
 * the touch controller's id change events, because their state depends on the item now being
 * placed. A picker's click switches to the editing view and hands the first entry's description to
 * the editor; the info button's click shows a message.
 */
#include "designer/controls/picker_buttons.h"

#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <engine/text/text_layout.h>
#include <engine/ui/canvas.h>
#include <engine/ui/text.h>

#include "app/dialogs/message_dialog.h"
#include "app/windows/windows_manager.h"
#include "cake/datas.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_model.h"
#include "designer/cake_editor_base.h"
#include "designer/controls/grouping_controls.h"
#include "designer/touch/cake_touch_controller.h"
#include "designer/ui/thumbnails_list_switch_button.h"

namespace {

CakeModel* Cake() {
    CakeEditorBase* controller = CakeEditorBase::instanse();
    return controller ? controller->cakeModel.get() : nullptr;
}
// Null when there is no editor, no cake or no touch controller on the cake's node; the pickers are
// then greyed.
CakeTouchController* Touch() {
    CakeModel* cake = Cake();
    return cake ? cake->node().GetComponent<CakeTouchController>() : nullptr;
}

// The first view switch of the open scene, or null.
ThumbnailsListSwitchButton* FindListSwitch() {
    engine::Scene* scene = engine::Scenes().activeScene();
    return scene ? scene->root().GetComponentInChildren<ThumbnailsListSwitchButton>(true) : nullptr;
}

// The pick is made in the editing view, as if the item had been chosen in its strip.
void ShowDesignView(const engine::Ref<ThumbnailsListSwitchButton>& listSwitch) {
    if (ThumbnailsListSwitchButton* button = listSwitch.get()) button->SetDesignMode();
}

// The item id every entry shares, or 0 when the list is empty or mixed.
template <class Part, class Info>
int SharedId(const std::vector<engine::Ref<Part>>& list, std::shared_ptr<Info> Part::*field) {
    // Ids 7, 7 give 7, while 7, 7, 9 give 0, as does a list with a dead entry or one without a
    // description. The first flag lets the first entry set the id instead of being compared with
    // the initial 0.
    int id = 0;
    bool first = true;
    for (auto& p : list) {
        if (!p || !(p.get()->*field)) return 0;
        const int own = (p.get()->*field)->id;
        if (first) id = own;
        if (own != id) return 0;
        first = false;
    }
    return id;
}

}  // namespace

// Decoration picker.

void DecorPickerButton::SetDecor(CakeDecor* value) {
    DecorControls::SetDecor(value);
    UpdateControl();
}

void DecorPickerButton::SetDecors(DecorList* value) {
    DecorControls::SetDecors(value);
    UpdateControl();
}

void DecorPickerButton::UpdateControl() {
    CakeTouchController* touch = Touch();
    const int id = decors ? SharedId(*decors, &CakeDecor::decorInfo) : 0;
    // With decorations of id 7 selected, the button is usable while the touch controller holds 5,
    // say, and greys once it holds 7.
    isEnabled = id != 0 && touch && touch->decorId() != id;
    SetButtonEnabled(canvasGroup.get(), isEnabled);
}

void DecorPickerButton::Start() {
    listSwitchButton = FindListSwitch();
}

void DecorPickerButton::OnClick() {
    if (!isEnabled || !decors || decors->empty()) return;
    // An enabled button means that all entries shared one id when it was last updated, so the
    // first can stand for them all.
    const auto& first = decors->front();
    CakeEditorBase* controller = CakeEditorBase::instanse();
    if (!first || !first->decorInfo || !controller) return;
    ShowDesignView(listSwitchButton);
    controller->SetDecorSelection(*first->decorInfo);
}

void DecorPickerButton::OnEnable() {
    if (CakeTouchController* touch = Touch()) {
        touch->OnDecorIdChanged.Add(this, &DecorPickerButton::OnDecorIdChanged);
        subscribed_ = touch;
    }
}

void DecorPickerButton::OnDisable() {
    // Unsubscribes from the controller kept by OnEnable, since Touch() may find another one or
    // none by now. The reference is held as a plain Component, hence the cast; a null one stays
    // null and is skipped.
    if (auto* touch = dynamic_cast<CakeTouchController*>(subscribed_.get()))
        touch->OnDecorIdChanged.Remove(this, &DecorPickerButton::OnDecorIdChanged);
    subscribed_ = nullptr;
}

void DecorPickerButton::RemapRefs(const engine::RefRemap& remap) {
    DecorControls::RemapRefs(remap);
    canvasGroup.Remap(remap);
    listSwitchButton.Remap(remap);
}

// Garnish picker.

void GarniturePickerButton::SetGarniture(CakeGarniture* value) {
    GarnitureControls::SetGarniture(value);
    UpdateControl();
}

void GarniturePickerButton::SetGarnitures(GarnitureList* value) {
    GarnitureControls::SetGarnitures(value);
    UpdateControl();
}

void GarniturePickerButton::UpdateControl() {
    CakeTouchController* touch = Touch();
    // Same rule as for decorations: one shared nonzero id that is not yet the one being placed.
    const int id = cakeGarnitures ? SharedId(*cakeGarnitures, &CakeGarniture::garnitureInfo) : 0;
    isEnabled = id != 0 && touch && touch->garnitureId() != id;
    SetButtonEnabled(canvasGroup.get(), isEnabled);
}

void GarniturePickerButton::Start() {
    listSwitchButton = FindListSwitch();
}

// The garnish's tier becomes the current one, so the next garnish goes where this one is.
void GarniturePickerButton::OnClick() {
    if (!isEnabled || !cakeGarnitures || cakeGarnitures->empty()) return;
    CakeModel* cake = Cake();
    CakeEditorBase* controller = CakeEditorBase::instanse();
    const auto& first = cakeGarnitures->front();
    // Everything is checked before the view, the tier or the selection is touched, so a click that
    // cannot be completed changes nothing.
    if (!cake || !controller || !first || !first->garnitureInfo) return;
    ShowDesignView(listSwitchButton);
    cake->SetLayerIndex(first->layerIndex());
    controller->SetGarnitureSelection(*first->garnitureInfo);
}

void GarniturePickerButton::OnEnable() {
    if (CakeTouchController* touch = Touch()) {
        touch->OnGarnitureIdChanged.Add(this, &GarniturePickerButton::OnGarnitureIdChanged);
        subscribed_ = touch;
    }
}

void GarniturePickerButton::OnDisable() {
    // As in the decoration picker, this must be the controller subscribed to, not the one current
    // now.
    if (auto* touch = dynamic_cast<CakeTouchController*>(subscribed_.get()))
        touch->OnGarnitureIdChanged.Remove(this, &GarniturePickerButton::OnGarnitureIdChanged);
    subscribed_ = nullptr;
}

void GarniturePickerButton::RemapRefs(const engine::RefRemap& remap) {
    GarnitureControls::RemapRefs(remap);
    canvasGroup.Remap(remap);
    listSwitchButton.Remap(remap);
}

// Info.

void DecorInfoButton::SetDecor(CakeDecor* value) {
    DecorControls::SetDecor(value);
    UpdateControl();
}

void DecorInfoButton::SetDecors(DecorList* value) {
    DecorControls::SetDecors(value);
    UpdateControl();
}

void DecorInfoButton::UpdateControl() {
    const int id = decors ? SharedId(*decors, &CakeDecor::decorInfo) : 0;
    // A single decoration with a nonzero id can be looked up even while it is the one being
    // placed. For several of one kind the id must also differ from the touch controller's: two of
    // id 7 leave the button greyed while 7 is being placed.
    if (!decors || id == 0)
        isEnabled = false;
    else if (decors->size() == 1)
        isEnabled = true;
    else {
        CakeTouchController* touch = Touch();
        isEnabled = touch && touch->decorId() != id;
    }
    SetButtonEnabled(canvasGroup.get(), isEnabled);
}

std::string DecorInfoButton::InfoText(int decorId) {
    auto def = Datas::GetDecorById(decorId);
    // An unknown id gives an empty text, which OnClick takes as nothing to show.
    if (!def) return "";
    std::string text = "name:  " + def->name;
    // A definition with name "Rose", set "Spring" and no group gives two lines, "name:  Rose" and
    // "set:  Spring".
    if (!def->set.empty()) text += "\nset:  " + def->set;
    if (!def->group.empty()) text += "\ngroup:  " + def->group;
    return text;
}

void DecorInfoButton::OnClick() {
    if (!isEnabled || !decors || decors->empty() || !decors->front() || !decors->front()->decorInfo) return;
    const std::string text = InfoText(decors->front()->decorInfo->id);
    if (text.empty()) return;
    MessageDialog* dialog = WindowsManager::ShowMessage(text, WindowsManager::WindowLayer::Dialog, false);
    // Left alignment makes the labels start at the same edge; without a dialog or its text field
    // this step is skipped.
    if (dialog && dialog->message) dialog->message->SetAlignment(engine::TextAnchor::MiddleLeft);
}

void DecorInfoButton::RemapRefs(const engine::RefRemap& remap) {
    DecorControls::RemapRefs(remap);
    canvasGroup.Remap(remap);
}

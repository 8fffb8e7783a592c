/*
 * Carries out actions on the whole selection. Apart from the increased-shift switch, whose state
 * lives in DecorContextMenu, the buttons work through the CakeTouchController on the cake's node
 * and keep no copy of the selection or mode. The UpdateLook methods poll that state and
 * ApplyButtonLook turns the result into colours. Scaling writes the decorations here and registers
 * one undo step for the batch; its dialogs answer later, so the selection is read again when the
 * answer arrives.
 */
#include "designer/controls/selection_buttons.h"

#include <engine/core/node.h>
#include <engine/ui/image.h>
#include <engine/ui/text.h>

#include <charconv>
#include <cmath>

#include "app/windows/windows_manager.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_model.h"
#include "designer/cake_editor_base.h"
#include "designer/controls/decor_context_menu.h"
#include "designer/controls/drag_control.h"
#include "designer/history/history_extensions.h"
#include "designer/tools/colorize_window.h"
#include "designer/tools/tool_dialogs.h"
#include "designer/tools/vector_input_dialog.h"
#include "designer/touch/cake_touch_controller.h"
#include "designer/touch/cake_touch_controller_extensions.h"

namespace {

constexpr engine::Color kIdle{0.f, 0.f, 0.f, 0.3f};
constexpr engine::Color kInactive{0.1f, 0.1f, 0.1f, 0.3f};
constexpr engine::Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr engine::Color kBlack{0.f, 0.f, 0.f, 1.f};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.f};
constexpr engine::Color kGreen{0.f, 1.f, 0.f, 1.f};

// Null without a cake or without a controller on its node; callers treat that as nothing selected
// or nothing to do.
CakeTouchController* TouchOf(const engine::Ref<CakeModel>& cake) {
    return cake ? cake->node().GetComponent<CakeTouchController>() : nullptr;
}

}  // namespace

// On is black on white, Idle white on a faint dark back, and Inactive grey on a slightly lighter
// one. Null parts are skipped, so a button without an icon passes nullptr.
void ApplyButtonLook(engine::UiImage* background, engine::Text* label, engine::UiImage* icon, ButtonLook look) {
    const engine::Color back = look == ButtonLook::On ? kWhite : look == ButtonLook::Idle ? kIdle : kInactive;
    const engine::Color fore = look == ButtonLook::On ? kBlack : look == ButtonLook::Idle ? kWhite : kGrey;
    if (background) background->SetColor(back);
    if (label) label->SetColor(fore);
    if (icon) icon->SetColor(fore);
}

// Trims spaces and tabs, then requires the rest to be one number with a point as the decimal mark,
// whatever the locale. " +1.5 " gives 1.5, while "1,5", "2x" and blank text give nullopt.
std::optional<float> ParseFiniteFloat(const std::string& text) {
    std::size_t b = text.find_first_not_of(" \t");
    std::size_t e = text.find_last_not_of(" \t");
    if (b == std::string::npos) return std::nullopt;
    const char* first = text.data() + b;
    // One past the last kept character: for " 2.5 " b is 1 and e is 3, so the range covers indices
    // 1 to 3.
    const char* last = text.data() + e + 1;
    // from_chars does not accept a leading plus sign, so it is stepped over here.
    if (*first == '+') ++first;
    float value = 0.f;
    auto [end, ec] = std::from_chars(first, last, value);
    // Three separate refusals: text that is no number or too large for a float, characters left
    // over after the number, and "inf" or "nan", which from_chars does parse.
    if (ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Select all.

void SelectAllButton::Start() { ApplyButtonLook(background.get(), label.get(), nullptr, ButtonLook::Idle); }

void SelectAllButton::Update() {
    CakeTouchController* touch = TouchOf(cake);
    if (!caption || !touch) return;
    // Only the counts are compared, so this relies on selectedDecors holding no duplicates and
    // nothing from outside the cake.
    const bool all = touch->selectedDecors.size() == cake->cakeDecors.size();
    caption->SetText(all ? "SELECT NONE" : "SELECT ALL");
}

void SelectAllButton::OnButtonClick() {
    CakeTouchController* touch = TouchOf(cake);
    if (!touch) return;
    // Has to be worked out before the selection is cleared, since afterwards the selected count no
    // longer tells what the user saw on the caption. On a cake without decorations 0 equals 0, so
    // the click takes the deselecting branch.
    const bool all = touch->selectedDecors.size() == cake->cakeDecors.size();
    touch->ClearDecorsSelection();
    if (all) {
        touch->HideDecorContextMenu();
        touch->DisableMultiselection();
        return;
    }
    // Walks a copy of the list, so a change to cakeDecors while decorations are being selected
    // cannot invalidate the loop.
    for (auto& d : std::vector<engine::Ref<CakeDecor>>(cake->cakeDecors))
        if (d) touch->AddDecorToSelection(*d);
    touch->ShowContextMenuForSelectedDecors();
    touch->EnableMultiselection();
}

void SelectAllButton::OnColorClick() {
    CakeTouchController* touch = TouchOf(cake);
    // While a colour window is open a click is ignored, and that window keeps the objects it was
    // given.
    if (!touch || WindowsManager::IsWindowOpened(ColorizeWindow::kName)) return;
    std::vector<engine::Ref<ExtendedColoredObject>> objects;
    // The mode decides which selection is coloured, garnitures or decorations, never both. In
    // another mode the list stays empty and the window still opens.
    if (touch->mode() == CakeTouchController::Mode::GarniturePlacement) {
        for (auto& g : touch->selectedGarnitures)
            if (g) objects.emplace_back(g.get());
    } else if (touch->mode() == CakeTouchController::Mode::DecorPlacement) {
        for (auto& d : touch->selectedDecors)
            if (d) objects.emplace_back(d.get());
    }
    auto* window = WindowsManager::ShowWindow<ColorizeWindow>(WindowsManager::WindowLayer::Window, false);
    // The objects are handed over after ShowWindow returns, so the window cannot count on them
    // while it is being opened.
    if (window) window->coloredObjects = std::move(objects);
}

void SelectAllButton::RemapRefs(const engine::RefRemap& remap) {
    cake.Remap(remap);
    background.Remap(remap);
    label.Remap(remap);
    caption.Remap(remap);
}

// Multiselection switch.

bool SwitchMultiselectButton::isMultiselectionEnabled() const {
    CakeTouchController* touch = TouchOf(cake);
    return touch && touch->isMultiselectionEnabled;
}

void SwitchMultiselectButton::SetMultiselectionEnabled(bool value) {
    CakeTouchController* touch = TouchOf(cake);
    if (!touch) return;
    if (value)
        touch->EnableMultiselection();
    else
        touch->DisableMultiselection();
}

bool SwitchMultiselectButton::isMultiselectionAllowed() const {
    CakeTouchController* touch = TouchOf(cake);
    return touch && touch->isMultiselectionAvailable() && touch->isMultiselectionExtraConditionsMet();
}

void SwitchMultiselectButton::Switch() { SetMultiselectionEnabled(!isMultiselectionEnabled()); }

void SwitchMultiselectButton::UpdateLook() {
    // Being on is tested first, so an active multiselection shows as On even when its conditions
    // are no longer met.
    const ButtonLook look = isMultiselectionEnabled()    ? ButtonLook::On
                            : isMultiselectionAllowed() ? ButtonLook::Idle
                                                        : ButtonLook::Inactive;
    ApplyButtonLook(background.get(), label.get(), nullptr, look);
}

void SwitchMultiselectButton::RemapRefs(const engine::RefRemap& remap) {
    cake.Remap(remap);
    background.Remap(remap);
    label.Remap(remap);
}

// Duplicate.

CakeTouchController* DuplicateButton::controller() const { return TouchOf(cake); }
int DuplicateButton::selectedDecorsCount() const { return controller() ? controller()->selectedDecorsCount() : 0; }
int DuplicateButton::selectedGarnituresCount() const { return controller() ? controller()->selectedGarnituresCount() : 0; }

CakeEditHistory* DuplicateButton::history() const {
    CakeEditorBase* editor = CakeEditorBase::instanse();
    return editor ? editor->history.get() : nullptr;
}

bool DuplicateButton::lastIsDuplication() const {
    CakeEditHistory* h = history();
    if (!h) return false;
    // The undo step is recognised by its name. These strings must match what lastAction() returns
    // for the two duplication steps, or a repeated duplication is no longer refused.
    const std::string last = h->lastAction();
    return last == "DecorDuplicateHistoryItem" || last == "GarnitureDuplicateHistoryItem";
}

void DuplicateButton::Duplicate() {
    CakeTouchController* touch = controller();
    // A second click in a row does nothing; once some other step is the newest in the history,
    // duplicating works again.
    if (!touch || lastIsDuplication()) return;
    CakeTouchControllerExtensions::DuplicateSelected(*touch);
}

void DuplicateButton::UpdateLook() {
    const bool any = selectedDecorsCount() > 0 || selectedGarnituresCount() > 0;
    // An empty selection outranks the history: the button is Inactive even right after a
    // duplication, and On appears just while something is selected.
    const ButtonLook look = !any ? ButtonLook::Inactive : lastIsDuplication() ? ButtonLook::On : ButtonLook::Idle;
    ApplyButtonLook(background.get(), label.get(), nullptr, look);
}

void DuplicateButton::RemapRefs(const engine::RefRemap& remap) {
    cake.Remap(remap);
    background.Remap(remap);
    label.Remap(remap);
}

// Mirror.

CakeTouchController* MirrorButton::controller() const { return TouchOf(cake); }
int MirrorButton::selectedDecorsCount() const { return controller() ? controller()->selectedDecorsCount() : 0; }
int MirrorButton::selectedGarnituresCount() const { return controller() ? controller()->selectedGarnituresCount() : 0; }

void MirrorButton::Mirror() {
    CakeTouchController* touch = controller();
    if (!touch) return;
    if (rotateMirror)
        CakeTouchControllerExtensions::RotateMirrorSelected(*touch);
    else
        CakeTouchControllerExtensions::MirrorSelected(*touch);
}

void MirrorButton::UpdateLook() {
    // Either kind of selection is enough. Mirroring leaves no lasting state behind, so there is no
    // On look.
    const bool any = selectedDecorsCount() > 0 || selectedGarnituresCount() > 0;
    ApplyButtonLook(background.get(), iconText.get(), icon.get(), any ? ButtonLook::Idle : ButtonLook::Inactive);
}

void MirrorButton::RemapRefs(const engine::RefRemap& remap) {
    cake.Remap(remap);
    background.Remap(remap);
    icon.Remap(remap);
    iconText.Remap(remap);
}

// Exact scale.

CakeTouchController* DecorsScaleExactButton::controller() const { return TouchOf(cake); }
int DecorsScaleExactButton::selectedDecorsCount() const { return controller() ? controller()->selectedDecorsCount() : 0; }

void DecorsScaleExactButton::OnButtonClick() {
    CakeTouchController* touch = controller();
    // With nothing selected there is nothing to scale, and no value to start the dialog from.
    if (!touch || touch->SelectedDecors().empty()) return;
    // The dialogs call back after this method has returned, when the button may be gone; the
    // callbacks test this reference before using it.
    engine::Ref<DecorsScaleExactButton> self(this);
    if (drag::LeftCtrl()) {
        CakeDecor* first = touch->SelectedDecors().front();
        auto* dialog = dynamic_cast<VectorInputDialog*>(
            WindowsManager::ShowDialog(VectorInputDialog::kName, WindowsManager::WindowLayer::Dialog, false));
        if (!dialog) return;
        dialog->SetMessage("Set scale");
        // The dialog starts from the first decoration's scale, or 1 on each axis if it has no
        // decorInfo, but the confirmed value goes to the whole selection.
        dialog->SetValue(first->decorInfo ? first->decorInfo->scale : glm::vec3(1.f));
        dialog->OnConfirm.Add([self](glm::vec3 v) {
            if (self) self->ScaleDecorsExact(v);
        }, this);
        return;
    }
    ToolDialogs::Ask("Scale", "Set scale proportion", "", [self](const std::string& text) {
        const auto value = ParseFiniteFloat(text);
        // Zero is refused because it would flatten the scale to 0, and no later factor could
        // multiply it back. Negative factors are accepted.
        if (self && value && *value != 0.f) self->ScaleDecors(*value);
    });
}

// Multiplies each decoration's own scale, so differences in size and shape are kept: by 1.5, (1,
// 2, 1) becomes (1.5, 3, 1.5) and (2, 2, 2) becomes (3, 3, 3).
void DecorsScaleExactButton::ScaleDecors(float proportion) {
    CakeTouchController* touch = controller();
    if (!touch) return;
    std::vector<CakeDecor*> entries;
    std::vector<glm::vec3> prevs, nexts;
    for (CakeDecor* d : touch->SelectedDecors()) {
        // Skipped before anything is pushed, which keeps the three lists in step: index i is the
        // same decoration in each of them.
        if (!d->decorInfo) continue;
        const glm::vec3 prev = d->decorInfo->scale;
        const glm::vec3 next = prev * proportion;
        // The description and the live pivot are written together so that the stored scale and the
        // one on screen agree; without a pivot just the description changes.
        d->decorInfo->scale = next;
        if (d->pivot) d->pivot->transform().SetLocalScale(next);
        entries.push_back(d);
        prevs.push_back(prev);
        nexts.push_back(next);
    }
    CakeEditorBase* editor = CakeEditorBase::instanse();
    // One step covers the whole batch, so a single undo takes it back. Without an editor or
    // history the new scales stay, with no undo step.
    if (!entries.empty() && editor && editor->history)
        HistoryExtensions::RegisterMultipleDecorsScaling(*editor->history, entries, prevs, nexts);
}

// Gives the whole selection the same scale, so differences are lost: (1, 1, 1) and (2, 2, 2) both
// become the given vector. One component that is not finite rejects the whole vector before
// anything is touched.
void DecorsScaleExactButton::ScaleDecorsExact(glm::vec3 scale) {
    if (!std::isfinite(scale.x) || !std::isfinite(scale.y) || !std::isfinite(scale.z)) return;
    CakeTouchController* touch = controller();
    if (!touch) return;
    std::vector<CakeDecor*> entries;
    std::vector<glm::vec3> prevs, nexts;
    for (CakeDecor* d : touch->SelectedDecors()) {
        if (!d->decorInfo) continue;
        // The old scale is saved before the next line overwrites it; the undo step needs it.
        prevs.push_back(d->decorInfo->scale);
        d->decorInfo->scale = scale;
        if (d->pivot) d->pivot->transform().SetLocalScale(scale);
        entries.push_back(d);
        nexts.push_back(scale);
    }
    CakeEditorBase* editor = CakeEditorBase::instanse();
    if (!entries.empty() && editor && editor->history)
        HistoryExtensions::RegisterMultipleDecorsScaling(*editor->history, entries, prevs, nexts);
}

void DecorsScaleExactButton::UpdateLook() {
    // Garnitures do not count here: this button scales decorations alone and stays greyed when
    // just garnitures are selected.
    if (selectedDecorsCount() == 0) {
        ApplyButtonLook(background.get(), iconText.get(), icon.get(), ButtonLook::Inactive);
        return;
    }
    ApplyButtonLook(background.get(), iconText.get(), icon.get(), ButtonLook::Idle);
    // Green while left Control is held shows that a click will ask for exact values and not for a
    // factor. The tint replaces the Idle colour, so it has to be set after ApplyButtonLook.
    const engine::Color tint = drag::LeftCtrl() ? kGreen : kWhite;
    if (icon) icon->SetColor(tint);
    if (iconText) iconText->SetColor(tint);
}

void DecorsScaleExactButton::RemapRefs(const engine::RefRemap& remap) {
    cake.Remap(remap);
    background.Remap(remap);
    icon.Remap(remap);
    iconText.Remap(remap);
}

// Increased shift.

void SwitchIncreaseShiftButton::Switch() { DecorContextMenu::SetIncreseShift(!DecorContextMenu::GetIncreaseShift()); }

void SwitchIncreaseShiftButton::UpdateLook() {
    // The flag is shared through DecorContextMenu's static accessors and read afresh on every
    // update, so a change made elsewhere shows here too. It does not depend on a selection, hence
    // no Inactive look.
    ApplyButtonLook(background.get(), label.get(), nullptr, DecorContextMenu::GetIncreaseShift() ? ButtonLook::On : ButtonLook::Idle);
}

void SwitchIncreaseShiftButton::RemapRefs(const engine::RefRemap& remap) {
    background.Remap(remap);
    label.Remap(remap);
}

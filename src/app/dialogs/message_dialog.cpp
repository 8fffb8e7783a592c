/*
 * Implements the one-button message and the text question, both of which raise their event before
 * closing. The input dialog also compares the keyboard's state with its own flag every frame and
 * starts a move only when the two differ.
 */
#include "app/dialogs/message_dialog.h"

#include "app/dialogs/alert_dialog.h"
#include "app/look_hooks.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

void MessageDialog::SetTitle(const std::string& text) {
    SetTextOf(title, text);
}
void MessageDialog::SetMessage(const std::string& text) {
    SetTextOf(message, text);
}
std::string MessageDialog::Message() const {
    return TextOf(message);
}

void MessageDialog::OnOkButtonClick() {
    LookHooks::PlaySoundFX("button_tap");
    OnOk.Invoke();
    // Read after the event, so an OnOk handler can still decide whether this press closes the
    // dialog.
    if (closeOnOk) Close();
}

void MessageDialog::RemapRefs(const engine::RefRemap& remap) {
    CenterWindow::RemapRefs(remap);
    title.Remap(remap);
    message.Remap(remap);
    buttonLabel.Remap(remap);
}

void InputDialog::OnOkButtonClick() {
    LookHooks::PlaySoundFX("button_tap");
    // A missing field is reported as an empty string, which a listener cannot tell from an empty
    // answer.
    OnInput.Invoke(*this, inputField ? inputField->text() : std::string());
    Close();
}

void InputDialog::MoveContentTo(float y, engine::Ease ease) {
    if (!container) return;
    auto* rt = container->GetComponent<engine::RectTransform>();
    if (!rt) return;
    // Ends the previous move first; a rise and a fall started within half a second would otherwise
    // both write y.
    keyboardMove_.Kill();
    keyboardMove_ = Tweens()
                        .To([rt] { return rt->localPosition().y; },
                            [rt](float v) {
                                // Reads the position afresh at each step and replaces y alone,
                                // leaving x and z as they are.
                                glm::vec3 p = rt->localPosition();
                                p.y = v;
                                rt->SetLocalPosition(p);
                            },
                            y, 0.5f)
                        .Ease(ease);
}

void InputDialog::ShowKeyboard() {
    // Update calls this on every frame the keyboard shows; without the guard the move would
    // restart each time.
    if (keyboardShown_) return;
    keyboardShown_ = true;
    MoveContentTo(kKeyboardLift, engine::Ease::OutCubic);
}

void InputDialog::HideKeyboard() {
    if (!keyboardShown_) return;
    keyboardShown_ = false;
    // The target is an absolute local height, not the one the content had before it rose.
    MoveContentTo(0.f, engine::Ease::InCubic);
}

// The content follows the on-screen keyboard of its field: up while it shows, down once it is
// done, cancelled or gone, or the field lost focus.
void InputDialog::Update() {
    // The order matters: the engine is asked for its input only after it is known to exist.
    const bool up = inputField && inputField->isFocused() && engine::Engine::Exists() &&
                    engine::Engine::Get().input().screenKeyboardShown();
    if (up)
        ShowKeyboard();
    else
        HideKeyboard();
}

void InputDialog::RemapRefs(const engine::RefRemap& remap) {
    CenterWindow::RemapRefs(remap);
    title.Remap(remap);
    message.Remap(remap);
    inputField.Remap(remap);
}

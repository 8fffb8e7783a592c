/*
 * Keeps an edited string and a caret, and mirrors both into a label. Typed text and editing keys
 * arrive in OnUpdateSelected and end in Set, which filters, limits and stores the text, refreshes
 * the label and raises OnValueChanged. Focus follows the UI selection: activating or deactivating
 * goes through UiSystem where it can, and OnSelect and OnDeselect switch the state. The caret
 * counts decoded characters, not bytes, so edits decode the text, change it and encode it again.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/text/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
// Counts code points: "é" stored as two bytes counts as 1.
int Length(const std::string& s) {
    return static_cast<int>(DecodeUtf8(s).size());
}
}  // namespace

// Focus, caret and blink clock keep their defaults and the four events start without subscribers,
// so a copy made during an edit is not itself being edited.
InputField::InputField(const InputField& other)
    : Cloneable<InputField, Selectable>(other),
      characterLimit(other.characterLimit),
      lineType(other.lineType),
      caretColor(other.caretColor),
      text_(other.text_),
      textComponent_(other.textComponent_),
      placeholder_(other.placeholder_) {}

void InputField::RemapRefs(const RefRemap& remap) {
    // The copied references still name the original's label and placeholder until they are
    // remapped here.
    Selectable::RemapRefs(remap);
    textComponent_.Remap(remap);
    placeholder_.Remap(remap);
}

void InputField::SetTextComponent(Text* t) {
    textComponent_.Reset(t);
    Refresh();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_.Reset(g);
    Refresh();
}

void InputField::SetText(std::string text) {
    Set(std::move(text), true);
}
void InputField::SetTextWithoutNotify(std::string text) {
    Set(std::move(text), false);
}

void InputField::Set(std::string text, bool notify) {
    // Line breaks go before the limit is applied, so they use up no room: with limit 3, "a\nbcd"
    // becomes "abc". Erasing bytes is fine in UTF-8, where longer characters contain no byte below
    // 0x80.
    if (lineType == LineType::SingleLine)
        std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    if (characterLimit > 0) {
        std::u32string u = DecodeUtf8(text);
        if (static_cast<int>(u.size()) > characterLimit) {
            u.resize(characterLimit);
            text = EncodeUtf8(u);
        }
    }
    // Compared before the move; the event is raised last, so a handler already finds the new text
    // in text().
    const bool changed = text != text_;
    text_ = std::move(text);
    caret_ = std::clamp(caret_, 0, Length(text_));
    if (!focused_) caret_ = Length(text_);
    Refresh();
    if (changed && notify) OnValueChanged.Invoke(text_);
}

void InputField::SetCaretPosition(int p) {
    caret_ = std::clamp(p, 0, Length(text_));
    // Restarts the blink in its visible half, so a moved caret shows at once.
    blinkClock_ = 0.f;
    Refresh();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Refresh();
}

void InputField::OnDisable() {
    if (focused_) DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Refresh() {
    if (Text* t = textComponent_.get()) {
        t->SetSupportRichText(false);  // typed '<' is a character, not markup
        t->SetText(text_);
        // Visible for the first half of each period of 1.06 seconds: on at 0.3, off at 0.7, on
        // again at 1.2. Position -1 stands for no caret.
        const bool caretOn =
            focused_ && std::fmod(blinkClock_, kCaretBlinkSeconds) < kCaretBlinkSeconds * 0.5f;
        t->SetCaret(caretOn ? caret_ : -1, caretColor);
    }
    // As on a phone, the hint stays beside the caret until the first character is typed.
    if (Graphic* p = placeholder_.get()) p->node().SetActive(text_.empty());
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    // Unscaled time keeps the caret blinking when game time is slowed or paused.
    blinkClock_ += Time().unscaledDeltaTime();
    Refresh();
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // A node can be selected without having the focus, for instance if it was not interactable at
    // the time; selecting it again is skipped and OnSelect is called directly.
    if (UiSystem* ui = UiSystem::Current(); ui && ui->selected() != &node())
        ui->SetSelected(&node());
    else
        OnSelect();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    if (UiSystem* ui = UiSystem::Current(); ui && ui->selected() == &node())
        ui->SetSelected(nullptr);
    else
        OnDeselect();
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != MouseButton::Left) return;
    ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    // The focus check keeps a second selection from moving the caret and raising OnFocusChanged
    // again.
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    caret_ = Length(text_);
    blinkClock_ = 0.f;
    if (UiSystem* ui = UiSystem::Current()) ui->SetWantsTextInput(true);
    Refresh();
    OnFocusChanged.Invoke(true);
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    if (!focused_) return;
    focused_ = false;
    if (UiSystem* ui = UiSystem::Current()) ui->SetWantsTextInput(false);
    Refresh();
    // Both events come after the state is cleared, so handlers see isFocused() false.
    OnFocusChanged.Invoke(false);
    OnEndEdit.Invoke(text_);
}

void InputField::Insert(const std::string& utf8) {
    std::u32string u = DecodeUtf8(text_);
    std::u32string add = DecodeUtf8(utf8);
    if (lineType == LineType::SingleLine)
        std::erase_if(add, [](char32_t c) { return c == '\n' || c == '\r'; });
    // Drops tabs, carriage returns and other control characters from typed text.
    std::erase_if(add, [](char32_t c) { return c < 0x20 && c != '\n'; });
    if (characterLimit > 0) {
        const int room = characterLimit - static_cast<int>(u.size());
        if (room <= 0) return;
        // Trims the new part, not the result: Set would cut the end of the whole text and lose
        // characters behind the caret. With limit 10, 8 characters present and 5 typed, 2 go in.
        if (static_cast<int>(add.size()) > room) add.resize(room);
    }
    if (add.empty()) return;
    u.insert(static_cast<std::size_t>(caret_), add);
    caret_ += static_cast<int>(add.size());
    std::string next = EncodeUtf8(u);
    const int keep = caret_;
    Set(std::move(next), true);
    caret_ = keep;
    Refresh();
}

void InputField::OnUpdateSelected(const SelectionEventData& e) {
    if (!focused_) return;
    if (!e.text.empty()) Insert(e.text);
    for (Key k : e.keysDown) {
        // Decoded again for each key, since the key before may have changed the text.
        std::u32string u = DecodeUtf8(text_);
        switch (k) {
            case Key::Backspace:
                if (caret_ > 0) {
                    u.erase(static_cast<std::size_t>(caret_ - 1), 1);
                    // Set clamps the caret but does not move it back. In "abcd" with caret 2, "b"
                    // goes, Set leaves 2, and the kept 1 is written afterwards.
                    const int keep = caret_ - 1;
                    Set(EncodeUtf8(u), true);
                    caret_ = keep;
                }
                break;
            case Key::Delete:
                if (caret_ < static_cast<int>(u.size())) {
                    u.erase(static_cast<std::size_t>(caret_), 1);
                    const int keep = caret_;
                    Set(EncodeUtf8(u), true);
                    caret_ = keep;
                }
                break;
            case Key::Left:
                caret_ = std::max(0, caret_ - 1);
                break;
            case Key::Right:
                caret_ = std::min(static_cast<int>(u.size()), caret_ + 1);
                break;
            case Key::Home:
                caret_ = 0;
                break;
            case Key::End:
                caret_ = static_cast<int>(u.size());
                break;
            case Key::Return:
                if (lineType == LineType::MultiLineNewline) {
                    Insert("\n");
                } else {
                    // Submit is raised while the field still has the focus. The return then drops
                    // the remaining keys.
                    OnSubmit.Invoke(text_);
                    DeactivateInputField();
                    return;
                }
                break;
            case Key::Escape:
                // Ends the edit and leaves the text as typed.
                DeactivateInputField();
                return;
            default:
                break;
        }
        blinkClock_ = 0.f;
        Refresh();
    }
}

}  // namespace engine

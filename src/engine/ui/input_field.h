#pragma once
// InputField: an editable one-line (or multi-line) text. A tap, or
// ActivateInputField from code, gives it the focus: it then takes typed
// UTF-8 text and editing keys, shows a blinking caret in its label and hides
// the placeholder. Return submits a one-line field (OnSubmit, then
// OnEndEdit); losing the focus ends the edit (OnEndEdit). Every change of the
// text raises OnValueChanged, also a change made by SetText from code;
// SetTextWithoutNotify changes it silently.

#include <string>

#include "engine/ui/selectable.h"

namespace engine {

class Text;

class InputField : public Cloneable<InputField, Selectable>,
                   public IPointerClickHandler,
                   public IUpdateSelectedHandler {
public:
    enum class LineType { SingleLine, MultiLineNewline };
    // Seconds per caret blink (on and off).
    static constexpr float kCaretBlinkSeconds = 1.06f;

    InputField() = default;
    InputField(const InputField& other);

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // 0: no limit; counted in characters.
    int characterLimit = 0;
    LineType lineType = LineType::SingleLine;
    Color caretColor{0.2f, 0.12f, 0.1f, 1.f};

    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* g);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // In characters, 0..length.
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int p);

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnSubmit;
    Event<const std::string&> OnEndEdit;
    Event<bool> OnFocusChanged;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapRefs(const RefRemap& remap) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnUpdateSelected(const SelectionEventData& e) override;

private:
    void Set(std::string text, bool notify);
    void Insert(const std::string& utf8);
    void Refresh();
    std::string text_;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
    int caret_ = 0;
    float blinkClock_ = 0.f;
};

}  // namespace engine

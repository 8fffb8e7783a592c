#pragma once
// Text effects: UICharacterTracker keeps its object over the first place a
// character appears in a label (a coin sign, an infinity mark);
// UITextUnderlines draws one underline per line of a wrapped, localized
// label, as wide as that line's text; UIButtonPulser glows a control's
// outline once.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class UICharacterTracker : public engine::Cloneable<UICharacterTracker> {
public:
    static constexpr char32_t specialSpace = U'\u00A0';
    engine::Ref<engine::Text> targetText;
    char32_t trackedSymbol = U'$';
    // The quad of the first `symbol` in `text`: its index less the plain white space before it.
    static int GlyphNumber(const std::u32string& text, char32_t symbol);
    void LateUpdate() override;
    void RemapRefs(const engine::RefRemap& remap) override { targetText.Remap(remap); }
};

class UITextUnderlines : public engine::Cloneable<UITextUnderlines> {
public:
    engine::Ref<engine::Text> textComponent;
    engine::Ref<engine::RectTransform> underlineSource;
    const std::vector<engine::Ref<engine::RectTransform>>& underlines() const { return underlines_; }
    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    void OnLanguageChanged();
    engine::Routine Adjust();
    std::vector<engine::Ref<engine::RectTransform>> underlines_;
};

class UIButtonPulser : public engine::Cloneable<UIButtonPulser> {
public:
    void OnEnable() override;
    void OnDisable() override { tween_.Kill(); }

private:
    engine::Tween tween_;
};

/*
 * Places decorations from a label's finished text layout, and pulses an outline. The tracker
 * recomputes its position in every LateUpdate, so it follows changes of text and layout without
 * events. The underlines are instead rebuilt by a routine, run at start and on a language change,
 * that waits for the layout and then measures the lines. The pulser depends on neither: enabling
 * it plays one tween sequence.
 */
#include "app/ui/text_effects.h"

#include "app/look/strings.h"
#include "base/rect_transform_utils.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/text/text_layout.h"
#include "engine/text/unicode.h"
#include "engine/ui/outline.h"

namespace {

// The non-breaking space is left out on purpose of the count: it is not subtracted, so it takes up
// a quad number like a visible character.
bool IsPlainSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r'; }

}  // namespace

int UICharacterTracker::GlyphNumber(const std::u32string& text, char32_t symbol) {
    const auto at = text.find(symbol);
    if (at == std::u32string::npos) return -1;
    int spaces = 0;
    for (std::size_t i = 0; i < at; ++i)
        if (IsPlainSpace(text[i])) ++spaces;
    // In "10 $" the symbol is at index 3 with one space before it, so its quad is 2.
    return static_cast<int>(at) - spaces;
}

void UICharacterTracker::LateUpdate() {
    auto* label = targetText.get();
    if (!label) return;
    const int glyph = GlyphNumber(engine::Utf8ToUtf32(label->text()), trackedSymbol);
    // With no such symbol in the text the object stays where it was last put.
    if (glyph < 0) return;
    const auto quads = label->layout().quads();
    if (glyph >= static_cast<int>(quads.size())) {
        engine::Log::Error("Wrong symbol index");
        return;
    }
    const auto& q = quads[static_cast<std::size_t>(glyph)]->quad;
    const glm::vec2 centre{q.x + q.width * 0.5f, q.y + q.height * 0.5f};
    // The quad is in the label's local space, so its centre goes through the label's transform,
    // not this object's.
    const glm::vec3 world = label->node().transform().TransformPoint(glm::vec3(centre, 0.f));
    node().transform().SetPosition(world);
}

void UITextUnderlines::RemapRefs(const engine::RefRemap& remap) {
    textComponent.Remap(remap);
    underlineSource.Remap(remap);
    for (auto& u : underlines_) u.Remap(remap);
}

void UITextUnderlines::Start() {
    Localizing::OnLanguageChange().Add(this, &UITextUnderlines::OnLanguageChanged);
    StartRoutine(Adjust());
    // The source serves only as a template, which is why Adjust has to activate each copy.
    if (auto* source = underlineSource.get()) source->node().SetActive(false);
}

void UITextUnderlines::OnDestroy() { Localizing::OnLanguageChange().Remove(this, &UITextUnderlines::OnLanguageChanged); }

void UITextUnderlines::OnLanguageChanged() {
    if (node().activeInHierarchy()) StartRoutine(Adjust());
}

engine::Routine UITextUnderlines::Adjust() {
    co_await engine::EndOfFrame{};
    co_await engine::EndOfFrame{};
    auto* label = textComponent.get();
    auto* source = underlineSource.get();
    if (!label || !source) co_return;
    // Read after the last wait, so the reference is not held across a suspension in which the
    // layout could change.
    const auto& laid = label->layout();
    std::vector<float> widths(laid.lines.size(), 0.f);
    for (const auto& g : laid.glyphs)
        if (g.line >= 0 && g.line < static_cast<int>(widths.size())) widths[static_cast<std::size_t>(g.line)] += g.advance;
    // Underlines are replaced only when the line count differs: going from three lines to two
    // destroys all three and makes two, while an equal count just gets new widths.
    if (widths.size() != underlines_.size()) {
        for (auto& u : underlines_)
            if (auto* r = u.get()) engine::Destroy(r->node());
        underlines_.clear();
        for (std::size_t i = 0; i < widths.size(); ++i) {
            engine::Node& copy = engine::Instantiate(source->node(), source->node().parent());
            copy.SetActive(true);
            underlines_.emplace_back(copy.GetComponent<engine::RectTransform>());
        }
    }
    for (std::size_t i = 0; i < widths.size(); ++i)
        if (auto* r = underlines_[i].get()) RectTransformUtils::SetWidth(*r, widths[i]);
}

void UIButtonPulser::OnEnable() {
    auto* outline = GetComponent<engine::Outline>();
    if (!outline) return;
    tween_.Kill();
    auto get = [outline] { return outline->effectColor.a; };
    auto set = [outline](float a) { outline->effectColor.a = a; };
    // One pulse lasts 2 seconds of unscaled time: 1.4 waiting, 0.3 rising to alpha 0.5 and 0.3
    // falling to 0.
    tween_ = Tweens()
                 .Sequence()
                 .AppendInterval(1.4f)
                 .Append(Tweens().To(get, set, 0.5f, 0.3f).Ease(engine::Ease::OutCirc).Unscaled())
                 .Append(Tweens().To(get, set, 0.f, 0.3f).Ease(engine::Ease::InCubic).Unscaled())
                 .Unscaled();
}

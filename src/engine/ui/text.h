#pragma once
// Text: a UI label. UTF-8 text, shaped with the label's font, wrapped,
// aligned and optionally fitted to its rectangle, with <b> and <color=...>
// markup. Glyph pictures are made at the size the label has on screen, so it
// is crisp at any window size. The layout (line starts, glyph advances and
// quads) is readable at once after a change; quads are in the rectangle's
// local units. A label is a layout element: its preferred width is the text
// on one line, its preferred height the wrapped text at its current width.

#include <memory>
#include <string>

#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace engine {

class Font;

class Text : public Cloneable<Text, Graphic>, public ILayoutElement {
public:
    Text();
    Text(const Text& other) = default;

    const std::string& text() const { return text_; }
    void SetText(std::string text);

    const std::shared_ptr<Font>& font() const { return settings_.font; }
    void SetFont(std::shared_ptr<Font> font);
    float fontSize() const { return settings_.fontSize; }
    void SetFontSize(float size);
    bool bold() const { return settings_.bold; }
    void SetBold(bool bold);
    TextAnchor alignment() const { return settings_.alignment; }
    void SetAlignment(TextAnchor a);
    HorizontalWrapMode horizontalOverflow() const { return settings_.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return settings_.verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode m);
    float lineSpacing() const { return settings_.lineSpacing; }
    void SetLineSpacing(float s);
    bool supportRichText() const { return settings_.richText; }
    void SetSupportRichText(bool on);
    bool resizeTextForBestFit() const { return settings_.bestFit; }
    void SetResizeTextForBestFit(bool on);
    void SetBestFitRange(float minSize, float maxSize);

    // The layout for the current rectangle.
    const TextLayout& layout() const;
    // Source character index where each line starts.
    std::vector<int> lineStarts() const;

    // A caret before character `index` (-1: none), as input fields draw it.
    void SetCaret(int index, Color color = Color(0.f, 0.f, 0.f, 1.f));
    int caret() const { return caret_; }
    // Local position of the caret's foot and the height it spans.
    glm::vec2 CaretPosition(int index, float* height = nullptr) const;

    float preferredWidth() const override;
    float preferredHeight() const override;

    void Populate(UiQuadSink& sink, const UiDrawContext& ctx) override;
    Rect WorldBounds() const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();
    std::string text_;
    TextSettings settings_;
    int caret_ = -1;
    Color caretColor_{0, 0, 0, 1};

    mutable TextLayout layout_;
    mutable bool layoutValid_ = false;
    mutable std::string layoutText_;
    mutable TextSettings layoutSettings_;
    mutable glm::vec2 layoutSize_{-1.f};
    // Layout asks for preferred sizes every frame; they change only with the text or the settings.
    mutable std::string preferredText_;
    mutable TextSettings preferredSettings_;
    mutable float preferredWidth_ = -1.f;
    mutable float preferredHeight_ = -1.f;
    mutable float preferredHeightFor_ = -1.f;
};

}  // namespace engine

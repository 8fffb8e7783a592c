#include "engine/ui/text.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/text/font.h"
#include "engine/text/font_face.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// The caret's width, in units.
constexpr float kCaretWidth = 4.f;

// The pixel size glyph pictures are made at for text drawn `exact` pixels per em.
// Small text gets its exact size, where a stretched picture would blur; larger
// sizes snap to a few steps, so that a label growing in a tween does not fill
// the atlas with a size every frame (the stretch is at most 3%, too little to see).
int AtlasPixelSize(float exact) {
    const int n = static_cast<int>(std::lround(exact));
    if (n <= 32) return n;
    const int step = n <= 64 ? 2 : n <= 128 ? 4 : 8;
    return (n + step / 2) / step * step;
}
}  // namespace

Text::Text() {
    settings_.font = Font::Default();
}

void Text::Changed() {
    layoutValid_ = false;
    SetVerticesDirty();
    // The preferred sizes follow the text and its settings.
    LayoutRebuilder::MarkLayoutForRebuild(node());
}

void Text::OnEnable() {
    LayoutRebuilder::MarkLayoutForRebuild(node());
}

void Text::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(node());
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}

void Text::SetFont(std::shared_ptr<Font> font) {
    if (settings_.font == font) return;
    settings_.font = std::move(font);
    Changed();
}
void Text::SetFontSize(float size) {
    if (settings_.fontSize == size) return;
    settings_.fontSize = size;
    Changed();
}
void Text::SetBold(bool bold) {
    if (settings_.bold == bold) return;
    settings_.bold = bold;
    Changed();
}
void Text::SetAlignment(TextAnchor a) {
    if (settings_.alignment == a) return;
    settings_.alignment = a;
    Changed();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    if (settings_.horizontalOverflow == m) return;
    settings_.horizontalOverflow = m;
    Changed();
}
void Text::SetVerticalOverflow(VerticalWrapMode m) {
    if (settings_.verticalOverflow == m) return;
    settings_.verticalOverflow = m;
    Changed();
}
void Text::SetLineSpacing(float s) {
    if (settings_.lineSpacing == s) return;
    settings_.lineSpacing = s;
    Changed();
}
void Text::SetSupportRichText(bool on) {
    if (settings_.richText == on) return;
    settings_.richText = on;
    Changed();
}
void Text::SetResizeTextForBestFit(bool on) {
    if (settings_.bestFit == on) return;
    settings_.bestFit = on;
    Changed();
}
void Text::SetBestFitRange(float minSize, float maxSize) {
    settings_.minSize = minSize;
    settings_.maxSize = maxSize;
    Changed();
}

const TextLayout& Text::layout() const {
    const Rect r = rectTransform().rect();
    if (layoutValid_ && layoutText_ == text_ && layoutSettings_ == settings_ &&
        layoutSize_ == r.size())
        return layout_;
    layout_ = LayoutText(text_, settings_, r);
    layoutText_ = text_;
    layoutSettings_ = settings_;
    layoutSize_ = r.size();
    layoutValid_ = true;
    return layout_;
}

std::vector<int> Text::lineStarts() const {
    std::vector<int> out;
    for (const auto& l : layout().lines) out.push_back(l.startChar);
    return out;
}

void Text::SetCaret(int index, Color color) {
    if (caret_ == index && caretColor_ == color) return;
    caret_ = index;
    caretColor_ = color;
    SetVerticesDirty();
}

glm::vec2 Text::CaretPosition(int index, float* height) const {
    const TextLayout& l = layout();
    const Rect r = rectTransform().rect();
    const float lineHeight =
        settings_.font ? settings_.font->lineHeight() * l.fontSize : settings_.fontSize;
    if (height) *height = lineHeight;
    const LaidGlyph* last = nullptr;
    for (const auto& g : l.glyphs) {
        if (g.charIndex >= index) {
            const TextLine& line = l.lines[g.line];
            return {g.origin.x, line.top - line.height};
        }
        last = &g;
    }
    if (last) {
        const TextLine& line = l.lines[last->line];
        return {last->origin.x + last->advance, line.top - line.height};
    }
    // Empty text: where the first character would go.
    const int column = static_cast<int>(settings_.alignment) % 3;
    const int row = static_cast<int>(settings_.alignment) / 3;
    const float x = column == 0 ? r.x : column == 1 ? r.center().x : r.xMax();
    const float y = row == 0   ? r.yMax() - lineHeight
                    : row == 1 ? r.center().y - lineHeight * 0.5f
                               : r.y;
    return {x, y};
}

Rect Text::WorldBounds() const {
    // Overflowing text draws anywhere; wrapped and truncated text stays near its box
    // (accents and descenders may poke out by up to a line).
    if (settings_.horizontalOverflow == HorizontalWrapMode::Overflow ||
        settings_.verticalOverflow == VerticalWrapMode::Overflow)
        return Rect{-1e9f, -1e9f, 2e9f, 2e9f};
    const Rect r = rectTransform().worldRect();
    const float scale = glm::length(glm::vec3(node().transform().localToWorld()[0]));
    const float reach = settings_.fontSize * scale;
    return Rect{r.x - reach, r.y - reach, r.width + 2 * reach, r.height + 2 * reach};
}

float Text::preferredWidth() const {
    if (preferredText_ != text_ || !(preferredSettings_ == settings_)) {
        preferredText_ = text_;
        preferredSettings_ = settings_;
        preferredWidth_ = -1.f;
        preferredHeight_ = -1.f;
    }
    if (preferredWidth_ < 0.f) preferredWidth_ = PreferredTextWidth(text_, settings_);
    return preferredWidth_;
}

float Text::preferredHeight() const {
    preferredWidth();  // drops the cache when the text or settings changed
    const float width = rectTransform().rect().width;
    if (preferredHeight_ < 0.f || preferredHeightFor_ != width) {
        preferredHeight_ = PreferredTextHeight(text_, settings_, width);
        preferredHeightFor_ = width;
    }
    return preferredHeight_;
}

void Text::Populate(UiQuadSink& sink, const UiDrawContext& ctx) {
    const TextLayout& l = layout();
    const Color base = drawColor();
    const float scale = ctx.pixelScale > 0.f ? ctx.pixelScale : 1.f;
    const float exact = l.fontSize * scale;
    const int pixelSize = AtlasPixelSize(exact);
    // Pictures made at a nearby size are stretched by this much (1 for most labels).
    const float stretch = pixelSize > 0 ? exact / static_cast<float>(pixelSize) : 1.f;
    if (ctx.atlas && pixelSize > 0) {
        for (const LaidGlyph& g : l.glyphs) {
            if (!g.drawn || !g.face) continue;
            const AtlasGlyph& a = ctx.atlas->Get(*g.face, g.glyph, pixelSize);
            if (a.empty()) continue;
            Color c = g.richColor ? Color(glm::vec3(g.color) * glm::vec3(fade_), g.color.a * base.a)
                                  : base;
            const glm::u8vec4 c8 = ToColor8(c, ctx.alpha);
            // Whole pixels for an upright label: the glyph's picture maps 1:1 to the screen.
            glm::vec2 origin = ctx.World(g.origin);
            if (ctx.axisAligned) origin = glm::round(origin);
            const Rect px{origin.x + a.left * stretch, origin.y + (a.top - a.height) * stretch,
                          a.width * stretch, a.height * stretch};
            UiVertex v[4];
            const glm::vec2 corners[4] = {
                {px.x, px.y}, {px.x, px.yMax()}, {px.xMax(), px.yMax()}, {px.xMax(), px.y}};
            const glm::vec2 uvs[4] = {{a.uv.x, a.uv.y},
                                      {a.uv.x, a.uv.yMax()},
                                      {a.uv.xMax(), a.uv.yMax()},
                                      {a.uv.xMax(), a.uv.y}};
            for (int i = 0; i < 4; ++i) {
                v[i].uv = uvs[i];
                v[i].color = c8;
                if (ctx.axisAligned) {
                    v[i].position = corners[i];
                } else {
                    // A turned label maps the picture's box through its own axes instead.
                    const glm::vec2 offset = (corners[i] - origin) / scale;
                    v[i].position = ctx.World(g.origin + offset);
                }
            }
            sink.Quad(UiTextureRef{nullptr, a.page}, v);
        }
    }
    if (caret_ >= 0) {
        float h = 0.f;
        const glm::vec2 p = CaretPosition(caret_, &h);
        EmitQuad(sink, ctx, {}, Rect{p.x - kCaretWidth * 0.5f, p.y, kCaretWidth, h},
                 Rect{ctx.whiteUv.x, ctx.whiteUv.y, 0, 0},
                 ToColor8(caretColor_ * fade_, ctx.alpha));
    }
}

}  // namespace engine

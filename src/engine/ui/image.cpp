/*
 * Turns an image's settings into tinted quads for the UI renderer. Populate fits the draw
 * rectangle, emits the shadow if it has alpha, then draws the picture as nine slices, a partial
 * fill, a rounded quad or a plain quad. The helpers at the top supply the texture, its uv range
 * and the shape data that rounded corners and shadows share. Sizes stay in local units until a
 * vertex is written; there, positions go through UiDrawContext::World and shape measures through
 * pixelScale. DrawRect serves both drawing and hit testing, so the two agree on where the picture
 * is.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

namespace engine {

namespace {

// Edge softness of rounded corners, in pixels: one pixel of anti-aliasing.
constexpr float kEdgeSoftnessPixels = 1.f;

// The reference holds a raw pointer and keeps nothing alive, so the texture must outlive the draw
// that uses it. No sprite, or a sprite without a texture, gives the default reference, which
// samples plain white.
UiTextureRef TextureOf(const std::shared_ptr<Sprite>& s) {
    if (!s || !s->texture()) return {};
    return UiTextureRef{s->texture().get(), -1};
}

Rect UvOf(const std::shared_ptr<Sprite>& s, const UiDrawContext& ctx) {
    // A uv rectangle of zero size puts the four corners on one white point, so an image without a
    // sprite shows its bare tint.
    if (!s || !s->texture()) return Rect{ctx.whiteUv.x, ctx.whiteUv.y, 0.f, 0.f};
    return s->uv();
}

// A quad whose coverage is the rounded rectangle `shape` (local units) grown by `grow` pixels.
// Gives a vertex at `point` (local units) the coverage of the rounded rectangle `shape`.
void CoverByShape(UiVertex& v, const UiDrawContext& ctx, glm::vec2 point, Rect shape, float radius,
                  float softness) {
    // UiVertex wants pixels, so the point and the sizes are scaled here. The radius stops at half
    // the shorter side: a 100 by 40 rectangle with radius 30 gets 20, which makes its ends half
    // circles.
    const float s = ctx.pixelScale;
    v.shapePoint = (point - shape.center()) * s;
    v.shape = glm::vec4(shape.width * 0.5f * s, shape.height * 0.5f * s,
                        std::min(radius * s, std::min(shape.width, shape.height) * 0.5f * s),
                        softness);
}

// Draws `quad` but takes the coverage from `shape`, which may be another rectangle: larger for a
// partly filled image, smaller for a blurred shadow. The four vertices share the same shape values
// and differ in shapePoint, so interpolation tells a pixel where it lies in the shape.
void EmitRounded(UiQuadSink& sink, const UiDrawContext& ctx, const UiTextureRef& tex, Rect quad,
                 Rect uv, glm::u8vec4 color, Rect shape, float radius, float softness) {
    UiVertex v[4];
    const glm::vec2 corners[4] = {
        {quad.x, quad.y}, {quad.x, quad.yMax()}, {quad.xMax(), quad.yMax()}, {quad.xMax(), quad.y}};
    for (int i = 0; i < 4; ++i) {
        v[i].position = ctx.World(corners[i]);
        // The corner's place inside the quad, from 0 to 1 on both axes. An empty quad takes 0,
        // which avoids a division by zero.
        const glm::vec2 t =
            quad.width > 0 && quad.height > 0
                ? (corners[i] - glm::vec2(quad.x, quad.y)) / glm::vec2(quad.width, quad.height)
                : glm::vec2(0.f);
        v[i].uv = {uv.x + uv.width * t.x, uv.y + uv.height * t.y};
        v[i].color = color;
        CoverByShape(v[i], ctx, corners[i], shape, radius, softness);
    }
    sink.Quad(tex, v);
}

}  // namespace

void UiImage::SetSprite(std::shared_ptr<Sprite> s) {
    // Compares pointers, not contents: setting the same sprite object again marks nothing.
    if (s == sprite_) return;
    sprite_ = std::move(s);
    SetVerticesDirty();
    // The preferred size is the sprite's.
    LayoutRebuilder::MarkLayoutForRebuild(node());
}

void UiImage::OnEnable() {
    // The layout pass skips disabled components, so the node's preferred size can change when the
    // image is turned on or off.
    LayoutRebuilder::MarkLayoutForRebuild(node());
}

void UiImage::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(node());
}

void UiImage::SetFillAmount(float f) {
    // Clamping comes before the comparison, so 1.5 on a full image equals the stored 1 and raises
    // no change.
    f = Clamp01(f);
    if (f == fillAmount_) return;
    fillAmount_ = f;
    SetVerticesDirty();
}

Rect UiImage::WorldBounds() const {
    Rect r = rectTransform().worldRect();
    if (shadow.color.a <= 0.f) return r;
    // The shadow reaches past the card by its blur, spread and offset.
    const float scale = glm::length(glm::vec3(node().transform().localToWorld()[0]));
    // Grows the four sides equally, by the larger offset component, so the shadow is covered
    // whichever way it falls. Blur 10, spread 2, offset (0, -6) and scale 2 give (10 + 2 + 6) * 2
    // = 36. With too small a reach an image could be skipped while its shadow is still inside the
    // clip.
    const float reach = (shadow.blur + shadow.spread +
                         std::max(std::abs(shadow.offset.x), std::abs(shadow.offset.y))) *
                        scale;
    return Rect{r.x - reach, r.y - reach, r.width + 2 * reach, r.height + 2 * reach};
}

void UiImage::SetNativeSize() {
    if (!sprite_) return;
    auto& rt = rectTransform();
    // With both anchors at one point the size delta is the size itself; with stretched anchors it
    // would be added to the anchored part of the parent.
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta(sprite_->size());
}

float UiImage::preferredWidth() const {
    return sprite_ ? sprite_->size().x : 0.f;
}
float UiImage::preferredHeight() const {
    return sprite_ ? sprite_->size().y : 0.f;
}

Rect UiImage::DrawRect() const {
    Rect r = rectTransform().rect();
    // Sliced images take the whole rectangle even with preserveAspect set.
    if (!preserveAspect || !sprite_ || type == Type::Sliced) return r;
    const glm::vec2 size = sprite_->size();
    if (size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float spriteRatio = size.x / size.y;
    const float rectRatio = r.width / r.height;
    const glm::vec2 pivot = rectTransform().pivot();
    // The sprite is wider in proportion, so the width stays and the height shrinks. A 200 by 100
    // sprite in a 100 by 100 rectangle gets h = 50, and a pivot.y of 0.5 leaves 25 free below and
    // 25 above.
    if (spriteRatio > rectRatio) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void UiImage::Populate(UiQuadSink& sink, const UiDrawContext& ctx) {
    const Rect r = DrawRect();
    // An empty rectangle draws nothing, its shadow included. The fill code relies on this, as it
    // divides by the width and height.
    if (r.width <= 0.f || r.height <= 0.f) return;
    const UiTextureRef tex = TextureOf(sprite_);
    const Rect uv = UvOf(sprite_, ctx);
    const glm::u8vec4 color = ToColor8(drawColor(), ctx.alpha);

    if (shadow.color.a > 0.f) {
        // The shadow: the same rounded shape grown by its spread, blurred over `blur`.
        Rect shape{r.x - shadow.spread + shadow.offset.x, r.y - shadow.spread + shadow.offset.y,
                   r.width + 2 * shadow.spread, r.height + 2 * shadow.spread};
        // The blur spills outward past the shape, so the quad must be larger than the shape by
        // that much on each side or the soft edge would be cut.
        const float reach = shadow.blur;
        Rect quad{shape.x - reach, shape.y - reach, shape.width + 2 * reach,
                  shape.height + 2 * reach};
        Color sc = shadow.color;
        sc.a *= drawColor().a;
        // At least one pixel, so a shadow without blur still gets a smooth edge. Blur 8 at
        // pixelScale 2 gives 32.
        const float softness = std::max(kEdgeSoftnessPixels, shadow.blur * ctx.pixelScale * 2.f);
        EmitRounded(sink, ctx, {}, quad, Rect{ctx.whiteUv.x, ctx.whiteUv.y, 0, 0},
                    ToColor8(sc, ctx.alpha), shape, cornerRadius + shadow.spread, softness);
    }

    // The order of these tests matters. A sliced sprite with borders is drawn without
    // cornerRadius. A sliced image without borders, or a filled one at 1, falls through to the
    // rounded or plain quad, so PopulateFilled gets amounts below 1.
    if (type == Type::Sliced && sprite_ && sprite_->border() != glm::vec4(0.f)) {
        PopulateSliced(sink, ctx, tex, r, uv, color);
    } else if (type == Type::Filled && fillAmount_ < 1.f) {
        PopulateFilled(sink, ctx, tex, r, uv, color);
    } else if (cornerRadius > 0.f) {
        EmitRounded(sink, ctx, tex, r, uv, color, r, cornerRadius, kEdgeSoftnessPixels);
    } else {
        EmitQuad(sink, ctx, tex, r, uv, color);
    }
}

void UiImage::PopulateSliced(UiQuadSink& sink, const UiDrawContext& ctx, const UiTextureRef& tex,
                             Rect r, Rect uv, glm::u8vec4 color) {
    const glm::vec4 b = sprite_->border();  // left, bottom, right, top (pixels)
    const glm::vec2 px = sprite_->size();
    const float mult = pixelsPerUnitMultiplier > 0.f ? pixelsPerUnitMultiplier : 1.f;
    // The multiplier changes the border's drawn size. The uv cuts below use the undivided `b`, so
    // the same strip of the picture is drawn thinner or thicker.
    glm::vec4 border = b / mult;
    // Borders that do not fit shrink in proportion.
    const float sx = border.x + border.z > r.width ? r.width / (border.x + border.z) : 1.f;
    const float sy = border.y + border.w > r.height ? r.height / (border.y + border.w) : 1.f;
    // Left and right share one factor: borders of 30 and 10 in a width of 20 give sx = 0.5, so
    // they become 15 and 5 and the middle column has no width left.
    border.x *= sx;
    border.z *= sx;
    border.y *= sy;
    border.w *= sy;
    const float xs[4] = {r.x, r.x + border.x, r.xMax() - border.z, r.xMax()};
    const float ys[4] = {r.y, r.y + border.y, r.yMax() - border.w, r.yMax()};
    const float us[4] = {uv.x, uv.x + uv.width * b.x / px.x, uv.xMax() - uv.width * b.z / px.x,
                         uv.xMax()};
    const float vs[4] = {uv.y, uv.y + uv.height * b.y / px.y, uv.yMax() - uv.height * b.w / px.y,
                         uv.yMax()};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const Rect q{xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]};
            // Drops the strips of a side without a border and a middle squeezed to nothing.
            if (q.width <= 0.f || q.height <= 0.f) continue;
            EmitQuad(sink, ctx, tex, q, Rect{us[x], vs[y], us[x + 1] - us[x], vs[y + 1] - vs[y]},
                     color);
        }
    }
}

void UiImage::PopulateFilled(UiQuadSink& sink, const UiDrawContext& ctx, const UiTextureRef& tex,
                             Rect r, Rect uv, glm::u8vec4 color) {
    if (fillAmount_ <= 0.f) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        const bool horizontal = fillMethod == FillMethod::Horizontal;
        const bool fromEnd = horizontal ? fillOrigin == Origin::Right : fillOrigin == Origin::Top;
        Rect q = r, t = uv;
        if (horizontal) {
            // Quad and uv are cut by the same fraction, so the picture is uncovered, not squeezed.
            // Width 200 at 0.25 from the right gives a quad 50 wide that starts 150 in and shows
            // the last quarter of the uv range.
            q.width = r.width * fillAmount_;
            t.width = uv.width * fillAmount_;
            if (fromEnd) {
                q.x = r.xMax() - q.width;
                t.x = uv.xMax() - t.width;
            }
        } else {
            q.height = r.height * fillAmount_;
            t.height = uv.height * fillAmount_;
            if (fromEnd) {
                q.y = r.yMax() - q.height;
                t.y = uv.yMax() - t.height;
            }
        }
        // The filled part keeps the rounded outline of the whole image.
        if (cornerRadius > 0.f)
            EmitRounded(sink, ctx, tex, q, t, color, r, cornerRadius, kEdgeSoftnessPixels);
        else
            EmitQuad(sink, ctx, tex, q, t, color);
        return;
    }
    // Radial: a fan from the centre over the border points between the start and end angles.
    const glm::vec2 c = r.center();
    const glm::vec2 half(r.width * 0.5f, r.height * 0.5f);
    // Origin::Bottom keeps this value; the other three replace it below.
    float start = 270.f;  // degrees, counter-clockwise from +x
    if (fillOrigin == Origin::Right) start = 0.f;
    if (fillOrigin == Origin::Top) start = 90.f;
    if (fillOrigin == Origin::Left) start = 180.f;
    const float dir = fillClockwise ? -1.f : 1.f;
    const float sweep = 360.f * fillAmount_;
    auto borderPoint = [&](float deg) {
        const float a = deg * kDegToRad;
        const glm::vec2 d(std::cos(a), std::sin(a));
        // Stretches the direction until it touches the nearer edge of the rectangle. `d` has
        // length 1, so its two parts cannot both be 0.
        const float k = 1.f / std::max(std::abs(d.x) / half.x, std::abs(d.y) / half.y);
        return c + d * k;
    };
    std::vector<float> angles{start};
    const float ca = std::atan2(half.y, half.x) * kRadToDeg;
    // Corners passed by the sweep need points of their own, or the fan's straight edge would cut
    // them off. Take a square from Top, clockwise, at 0.5: start is 90 and sweep 180. The corners
    // at 45 and 315 lie 45 and 135 along the way, so the angles are 90, 45, -45, -90 and make
    // three slices.
    for (float a : {ca, 180.f - ca, 180.f + ca, 360.f - ca}) {
        const float rel = Repeat(dir > 0 ? a - start : start - a, 360.f);
        if (rel > 0.f && rel < sweep) angles.push_back(start + dir * rel);
    }
    angles.push_back(start + dir * sweep);
    // The corners were added in a fixed order, so they are put in the order of the sweep; start
    // and end keep their places.
    std::sort(angles.begin() + 1, angles.end() - 1,
              [&](float a, float b) { return dir > 0 ? a < b : a > b; });
    auto uvAt = [&](glm::vec2 p) {
        const glm::vec2 t = (p - glm::vec2(r.x, r.y)) / glm::vec2(r.width, r.height);
        return glm::vec2(uv.x + uv.width * t.x, uv.y + uv.height * t.y);
    };
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const glm::vec2 p0 = borderPoint(angles[i]);
        const glm::vec2 p1 = borderPoint(angles[i + 1]);
        UiVertex v[4];
        // Repeating the last point turns a three-cornered slice into the four corners the sink
        // takes.
        const glm::vec2 pts[4] = {c, p0, p1, p1};
        for (int k = 0; k < 4; ++k) {
            v[k].position = ctx.World(pts[k]);
            v[k].uv = uvAt(pts[k]);
            v[k].color = color;
            if (cornerRadius > 0.f)
                CoverByShape(v[k], ctx, pts[k], r, cornerRadius, kEdgeSoftnessPixels);
        }
        sink.Quad(tex, v);
    }
}

bool UiImage::IsRaycastLocationValid(glm::vec2 local) const {
    if (alphaHitTestMinimumThreshold <= 0.f) return true;
    // No pixel reaches an alpha above 1, so nothing hits.
    if (alphaHitTestMinimumThreshold > 1.f) return false;
    if (!sprite_ || !sprite_->texture()) return true;
    const Texture& t = *sprite_->texture();
    const auto& px = t.pixels();
    if (px.empty() || t.width() <= 0 || t.height() <= 0)
        return true;  // nothing to read: the rectangle decides
    const Rect r = DrawRect();
    if (r.width <= 0.f || r.height <= 0.f) return false;
    const glm::vec2 n = (local - glm::vec2(r.x, r.y)) / glm::vec2(r.width, r.height);
    // The point was mapped through the drawn rectangle, so the bars that preserveAspect leaves
    // free do not hit.
    if (n.x < 0.f || n.x > 1.f || n.y < 0.f || n.y > 1.f) return false;
    const Rect sr = sprite_->rect();
    const int x = std::clamp(static_cast<int>(sr.x + n.x * sr.width), 0, t.width() - 1);
    const int y = std::clamp(static_cast<int>(sr.y + n.y * sr.height), 0, t.height() - 1);
    // Four bytes a pixel, alpha last. The clamps keep a hit on the far edge (n = 1) inside the
    // texture, and the size test below turns down an index past the end of the pixel data.
    const std::size_t i = (static_cast<std::size_t>(y) * t.width() + x) * 4 + 3;
    return i < px.size() && px[i] / 255.f >= alphaHitTestMinimumThreshold;
}

void RawImage::SetTexture(std::shared_ptr<Texture> t) {
    if (t == texture_) return;
    texture_ = std::move(t);
    SetVerticesDirty();
}

void RawImage::Populate(UiQuadSink& sink, const UiDrawContext& ctx) {
    const Rect r = rectTransform().rect();
    if (r.width <= 0.f || r.height <= 0.f) return;
    const UiTextureRef tex = texture_ ? UiTextureRef{texture_.get(), -1} : UiTextureRef{};
    // uvRect counts only with a texture; without one the quad samples the white point.
    const Rect uv = texture_ ? uvRect : Rect{ctx.whiteUv.x, ctx.whiteUv.y, 0, 0};
    EmitQuad(sink, ctx, tex, r, uv, ToColor8(drawColor(), ctx.alpha));
}

}  // namespace engine

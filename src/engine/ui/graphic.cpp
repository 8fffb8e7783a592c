/*
 * Holds the colour, material and fade shared by drawn UI elements, and turns rectangles into
 * coloured quads for a sink. Colour and material changes mark the vertices dirty, while
 * cross-fades animate a separate fade colour and leave the base colour alone.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// The running tween is not copied; the copy stays at the fade reached so far.
Graphic::Graphic(const Graphic& other)
    : Component(other),
      raycastTarget(other.raycastTarget),
      maskable(other.maskable),
      color_(other.color_),
      fade_(other.fade_),
      material_(other.material_) {}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) node().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const {
    // Relies on the rectangle that Awake adds when there is none.
    return *GetComponent<RectTransform>();
}

Rect Graphic::WorldBounds() const {
    return rectTransform().worldRect();
}

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    SetVerticesDirty();
}

void Graphic::SetMaterial(std::shared_ptr<UiMaterial> m) {
    material_ = std::move(m);
    SetVerticesDirty();
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    if (!useAlpha) target.a = fade_.a;
    // Stopped before either path, or the old tween would keep overwriting fade_.
    fadeTween_.Kill();
    if (duration <= 0.f || !isActiveAndEnabled()) {
        fade_ = target;
        return;
    }
    fadeTween_ = Tweens().To(fade_, target, duration).Ease(Ease::Linear).Unscaled(ignoreTimeScale);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color target = fade_;
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale, true);
}

glm::u8vec4 ToColor8(Color c, float alpha) {
    // Multiplied before clamping and rounding: alpha 0.5 at 0.5 gives 0.25, stored as 64.
    c.a *= alpha;
    c = glm::clamp(c, Color(0.f), Color(1.f));
    return glm::u8vec4(glm::round(c * 255.f));
}

void EmitQuad(UiQuadSink& sink, const UiDrawContext& ctx, const UiTextureRef& tex, Rect r, Rect uv,
              glm::u8vec4 color) {
    UiVertex v[4];
    // Corners and texture coordinates must keep the same order, or the image would be twisted.
    const glm::vec2 corners[4] = {
        {r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    const glm::vec2 uvs[4] = {
        {uv.x, uv.y}, {uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}};
    for (int i = 0; i < 4; ++i) {
        v[i].position = ctx.World(corners[i]);
        v[i].uv = uvs[i];
        v[i].color = color;
    }
    sink.Quad(tex, v);
}

}  // namespace engine

#pragma once
// Graphic: something a UI rectangle draws (image, raw image, label). Each
// frame the UI renderer walks the canvases in draw order (depth first, sibling
// order) and asks every visible graphic for its quads, in screen pixels; runs
// of quads with the same material, texture and clipping go out as one draw.
// A graphic is also what the pointer hits: `raycastTarget` graphics take part
// in hit tests, through their rectangle and, for images, their alpha.
// It is not a layout element by itself; images and labels add that.

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/tween.h"

namespace engine {

class GlyphAtlas;
class RectTransform;
class Texture;
class UiMaterial;

// Which picture a quad samples: a texture, a page of the glyph atlas, or (neither) plain white.
struct UiTextureRef {
    const Texture* texture = nullptr;
    int atlasPage = -1;
    bool operator==(const UiTextureRef&) const = default;
};

struct UiVertex {
    glm::vec2 position{0.f};  // screen pixels from the bottom left
    glm::vec2 uv{0.f};
    glm::u8vec4 color{255};
    // Rounded-rectangle coverage: the point relative to the shape's centre, and
    // the shape's half size, corner radius and edge softness, all in pixels. A
    // negative radius draws no shape (full coverage).
    glm::vec2 shapePoint{0.f};
    glm::vec4 shape{0.f, 0.f, -1.f, 1.f};
};

// Receives the quads of a graphic (corners bottom-left, top-left, top-right, bottom-right).
class UiQuadSink {
public:
    virtual ~UiQuadSink() = default;
    virtual void Quad(const UiTextureRef& texture, const UiVertex (&v)[4]) = 0;
};

// What a graphic needs to know to emit its quads.
struct UiDrawContext {
    glm::mat4 toWorld{1.f};
    float pixelScale = 1.f;   // screen pixels per local unit
    bool axisAligned = true;  // no rotation: glyphs may snap to whole pixels
    float alpha = 1.f;        // canvas groups above
    GlyphAtlas* atlas = nullptr;
    glm::vec2 whiteUv{0.f};

    glm::vec2 World(glm::vec2 local) const {
        return glm::vec2(toWorld * glm::vec4(local, 0.f, 1.f));
    }
};

class Graphic : public Component {
public:
    Graphic() = default;
    Graphic(const Graphic& other);

    Color color() const { return color_; }
    void SetColor(Color c);
    // Tint times the fade of CrossFadeColor: what is drawn.
    Color drawColor() const { return color_ * fade_; }
    // Fades the multiplier over `duration` seconds (unscaled when asked); 0 sets it at once.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    Color fadeColor() const { return fade_; }

    bool raycastTarget = true;
    // Clipped by Mask and RectMask2D above it.
    bool maskable = true;

    const std::shared_ptr<UiMaterial>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<UiMaterial> m);

    RectTransform& rectTransform() const;

    // Emits this graphic's quads.
    virtual void Populate(UiQuadSink& sink, const UiDrawContext& ctx) = 0;
    // Screen pixels the graphic may draw in; graphics wholly outside the clip are skipped.
    virtual Rect WorldBounds() const;
    // Refines a hit inside the rectangle (alpha tests); `local` is relative to the pivot.
    virtual bool IsRaycastLocationValid(glm::vec2 local) const {
        (void)local;
        return true;
    }

    // Raised when something that changes the quads changes (outline effects follow it).
    Event<Graphic&> OnGeometryChanged;
    void SetVerticesDirty() { OnGeometryChanged.Invoke(*this); }

    void Awake() override;

protected:
    Color color_{1.f};
    Color fade_{1.f};
    std::shared_ptr<UiMaterial> material_;
    Tween fadeTween_;
};

// Quad building shared by the graphics.
void EmitQuad(UiQuadSink& sink, const UiDrawContext& ctx, const UiTextureRef& tex, Rect local,
              Rect uv, glm::u8vec4 color);
glm::u8vec4 ToColor8(Color c, float alpha = 1.f);

}  // namespace engine

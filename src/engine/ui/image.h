#pragma once
// UiImage: a sprite (or plain color) filling its rectangle: simple, nine-slice
// sliced, or filled (horizontal, vertical, radial), tinted, optionally with
// rounded corners and a soft drop shadow, the look of the game's cards. The
// corners are drawn by a distance function in the shader, so they stay crisp
// at any size. RawImage shows a whole texture through a uv rectangle (which
// may reach past 0..1 for tiling textures).

#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace engine {

class Sprite;

struct UiShadow {
    Color color{0.f, 0.f, 0.f, 0.f};  // alpha 0: no shadow
    float blur = 0.f;                 // units
    glm::vec2 offset{0.f};            // units; y up, so a shadow below is negative
    float spread = 0.f;               // units
};

class UiImage : public Cloneable<UiImage, Graphic>, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: Left, Right. Vertical: Bottom, Top. Radial: Bottom, Right, Top, Left.
    enum class Origin { Left = 0, Right = 1, Bottom = 2, Top = 3 };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s);

    Type type = Type::Simple;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Radial360;
    Origin fillOrigin = Origin::Bottom;
    bool fillClockwise = true;
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f);
    // Border scale of a sliced sprite (border pixels per unit).
    float pixelsPerUnitMultiplier = 1.f;
    // Hits need at least this alpha in the sprite (0: the whole rectangle hits).
    float alphaHitTestMinimumThreshold = 0.f;
    // Rounded corners, in units; 0 is square.
    float cornerRadius = 0.f;
    UiShadow shadow;

    void SetNativeSize();

    void Populate(UiQuadSink& sink, const UiDrawContext& ctx) override;
    bool IsRaycastLocationValid(glm::vec2 local) const override;
    Rect WorldBounds() const override;

    float preferredWidth() const override;
    float preferredHeight() const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    Rect DrawRect() const;
    void PopulateSliced(UiQuadSink& sink, const UiDrawContext& ctx, const UiTextureRef& tex, Rect r,
                        Rect uv, glm::u8vec4 color);
    void PopulateFilled(UiQuadSink& sink, const UiDrawContext& ctx, const UiTextureRef& tex, Rect r,
                        Rect uv, glm::u8vec4 color);
    std::shared_ptr<Sprite> sprite_;
    float fillAmount_ = 1.f;
};

class RawImage : public Cloneable<RawImage, Graphic> {
public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> t);
    Rect uvRect{0, 0, 1, 1};

    void Populate(UiQuadSink& sink, const UiDrawContext& ctx) override;

private:
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine

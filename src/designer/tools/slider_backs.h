#pragma once
// SliderBacks: the three pictures behind a red, green and blue slider, each
// showing the colours that moving its slider would give from the current
// colour. Shared by the colour panels of the designer. The owner keeps the
// textures for as long as it shows them.

#include <engine/core/math.h>
#include <engine/core/object.h>

#include <array>
#include <memory>

namespace engine {
class Texture;
class UiImage;
}  // namespace engine

// A blend between two colour keys, at times 0 and 1.
struct ColorGradient {
    engine::Color from{0.f, 0.f, 0.f, 1.f};
    engine::Color to{1.f, 1.f, 1.f, 1.f};
    void SetKeys(engine::Color atStart, engine::Color atEnd) {
        from = atStart;
        to = atEnd;
    }
    // `time` is clamped to 0..1.
    engine::Color Evaluate(float time) const;
};

class SliderBacks {
  public:
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 16;

    ColorGradient redGradient, greenGradient, blueGradient;
    // 128 x 16 RGBA pictures made here and never stored with the scene.
    std::shared_ptr<engine::Texture> redBackTex, greenBackTex, blueBackTex;

    // Makes the textures and gives each image a sprite of its whole texture.
    void Create(const std::array<engine::Ref<engine::UiImage>, 3>& images);
    // Channel by channel: the gradient from `color` with that channel at 0 to the same at 1, opaque,
    // drawn left to right into its texture.
    void Redraw(engine::Color color);
    void Destroy();
    const std::shared_ptr<engine::Texture>& texture(int channel) const;
    const ColorGradient& gradient(int channel) const;

    // The 8-bit colour of column `x` of `gradient`'s picture.
    static std::array<std::uint8_t, 4> Pixel(const ColorGradient& gradient, int x);
    // The same for channel `channel` swept from `color`.
    static std::array<std::uint8_t, 4> Pixel(engine::Color color, int channel, int x);

  private:
    ColorGradient& GradientOf(int channel);
    std::shared_ptr<engine::Texture>& TextureOf(int channel);
    static void SetKeysFor(ColorGradient& gradient, engine::Color color, int channel);
};

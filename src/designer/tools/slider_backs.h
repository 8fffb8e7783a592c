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

class SliderBacks {
  public:
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 16;

    // Makes the textures and gives each image a sprite of its whole texture.
    void Create(const std::array<engine::Ref<engine::UiImage>, 3>& images);
    // Channel `channel` of `color` swept from 0 (left) to 1 (right), opaque.
    void Redraw(engine::Color color);
    void Destroy();
    const std::shared_ptr<engine::Texture>& texture(int channel) const { return textures_[channel]; }

    // The 8-bit colour of column `x` of channel `channel`'s picture.
    static std::array<std::uint8_t, 4> Pixel(engine::Color color, int channel, int x);

  private:
    std::array<std::shared_ptr<engine::Texture>, 3> textures_;
};

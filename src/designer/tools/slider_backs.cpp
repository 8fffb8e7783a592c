#include "designer/tools/slider_backs.h"

#include <engine/render/texture.h>
#include <engine/ui/image.h>
#include <engine/ui/sprite.h>

#include <vector>

namespace {
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(engine::RoundToInt(engine::Clamp01(v) * 255.f)); }
}  // namespace

std::array<std::uint8_t, 4> SliderBacks::Pixel(engine::Color color, int channel, int x) {
    engine::Color from = color, to = color;
    from[channel] = 0.f;
    to[channel] = 1.f;
    from.a = to.a = 1.f;
    const float t = static_cast<float>(x) / kWidth;
    const engine::Color c = from + (to - from) * t;
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

void SliderBacks::Create(const std::array<engine::Ref<engine::UiImage>, 3>& images) {
    for (int i = 0; i < 3; ++i) {
        textures_[i] = std::make_shared<engine::Texture>(kWidth, kHeight,
                                                         std::vector<std::uint8_t>(kWidth * kHeight * 4, 255));
        if (images[i]) images[i]->SetSprite(engine::Sprite::Create(textures_[i]));
    }
}

void SliderBacks::Redraw(engine::Color color) {
    for (int channel = 0; channel < 3; ++channel) {
        if (!textures_[channel]) continue;
        std::vector<std::uint8_t> pixels(kWidth * kHeight * 4);
        for (int x = 0; x < kWidth; ++x) {
            const auto p = Pixel(color, channel, x);
            for (int y = 0; y < kHeight; ++y) std::copy(p.begin(), p.end(), pixels.begin() + (y * kWidth + x) * 4);
        }
        textures_[channel]->SetPixels(std::move(pixels));
    }
}

void SliderBacks::Destroy() {
    for (auto& t : textures_) t.reset();
}

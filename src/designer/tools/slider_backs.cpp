/*
 * Keeps one gradient and one texture per colour channel. Create must run first to make the
 * textures and hand them to the images; each Redraw then sets the gradients from the current
 * colour and replaces the pixels of those same textures, so the sprites stay in place. In the
 * channel lookups 0 is red, 1 is green and any other number is blue.
 */
#include "designer/tools/slider_backs.h"

#include <engine/render/texture.h>
#include <engine/ui/image.h>
#include <engine/ui/sprite.h>

#include <vector>

namespace {
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(engine::RoundToInt(engine::Clamp01(v) * 255.f)); }
}  // namespace

engine::Color ColorGradient::Evaluate(float time) const {
    const float t = engine::Clamp01(time);
    return from + (to - from) * t;
}

ColorGradient& SliderBacks::GradientOf(int channel) {
    return channel == 0 ? redGradient : channel == 1 ? greenGradient : blueGradient;
}
const ColorGradient& SliderBacks::gradient(int channel) const {
    return channel == 0 ? redGradient : channel == 1 ? greenGradient : blueGradient;
}
std::shared_ptr<engine::Texture>& SliderBacks::TextureOf(int channel) {
    return channel == 0 ? redBackTex : channel == 1 ? greenBackTex : blueBackTex;
}
const std::shared_ptr<engine::Texture>& SliderBacks::texture(int channel) const {
    return channel == 0 ? redBackTex : channel == 1 ? greenBackTex : blueBackTex;
}

void SliderBacks::SetKeysFor(ColorGradient& gradient, engine::Color color, int channel) {
    engine::Color from = color, to = color;
    from[channel] = 0.f;
    to[channel] = 1.f;
    // Alpha is forced to 1 at both ends, so a translucent current colour still gives an opaque
    // picture.
    from.a = to.a = 1.f;
    gradient.SetKeys(from, to);
}

std::array<std::uint8_t, 4> SliderBacks::Pixel(const ColorGradient& gradient, int x) {
    // Column 0 samples time 0 and column 64 samples 0.5; the last column, 127, samples about
    // 0.992, which is 253 as a byte on the swept channel.
    const engine::Color c = gradient.Evaluate(static_cast<float>(x) / kWidth);
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

std::array<std::uint8_t, 4> SliderBacks::Pixel(engine::Color color, int channel, int x) {
    ColorGradient gradient;
    SetKeysFor(gradient, color, channel);
    return Pixel(gradient, x);
}

void SliderBacks::Create(const std::array<engine::Ref<engine::UiImage>, 3>& images) {
    for (int i = 0; i < 3; ++i) {
        auto& texture = TextureOf(i);
        // 128 x 16 x 4 makes 8192 bytes, all 255, so the picture is plain white until the first
        // Redraw.
        texture = std::make_shared<engine::Texture>(kWidth, kHeight, std::vector<std::uint8_t>(kWidth * kHeight * 4, 255));
        if (images[i]) images[i]->SetSprite(engine::Sprite::Create(texture));
    }
}

void SliderBacks::Redraw(engine::Color color) {
    for (int channel = 0; channel < 3; ++channel) {
        ColorGradient& gradient = GradientOf(channel);
        SetKeysFor(gradient, color, channel);
        auto& texture = TextureOf(channel);
        // The gradient above is updated even without a texture, so gradient() stays current before
        // Create and after Destroy.
        if (!texture) continue;
        std::vector<std::uint8_t> pixels(kWidth * kHeight * 4);
        for (int x = 0; x < kWidth; ++x) {
            const auto p = Pixel(gradient, x);
            // Colour depends only on x, so each column's pixel is repeated down all rows. Column 3
            // of row 2 starts at byte (2 * 128 + 3) * 4 = 1036.
            for (int y = 0; y < kHeight; ++y) std::copy(p.begin(), p.end(), pixels.begin() + (y * kWidth + x) * 4);
        }
        texture->SetPixels(std::move(pixels));
    }
}

void SliderBacks::Destroy() {
    redBackTex.reset();
    greenBackTex.reset();
    blueBackTex.reset();
}

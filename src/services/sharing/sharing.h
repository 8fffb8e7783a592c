#pragma once
// Sharing: hands a picture or a text file to the platform's share sheet. A
// shared picture can carry the game's watermark in its bottom-right corner,
// scaled to the picture's width (it is drawn for 1080 pixels). The callback
// always gets an answer, a failed share included.

#include <functional>
#include <string>

#include "engine/render/image.h"

namespace Sharing {

using ShareCallback = std::function<void(bool isShared, const std::string& target)>;

// The watermark's layout is made for pictures this wide.
inline constexpr float kWatermarkReferenceWidth = 1080.f;
inline constexpr int kWatermarkRight = 36;
inline constexpr int kWatermarkBottom = 28;

void ShareImage(engine::Image texture, bool addWatermark, ShareCallback callback);
void ShareTextFile(const std::string& text, const std::string& fileName,
                   const std::string& extension);
// Blends `watermark` over `texture`, `offsetX` from the right and `offsetY`
// from the bottom edge, straight alpha; what falls outside is clipped.
void AddWaterMark(engine::Image& texture, const engine::Image& watermark, int offsetX = 0,
                  int offsetY = 0);
// The watermark as it goes onto a picture of that width, and its offsets.
engine::Image ScaledWatermark(const engine::Image& watermark, int pictureWidth, int& offsetX,
                              int& offsetY);

}  // namespace Sharing

/*
 * Prepares a picture or a text as a file in the device's temporary folder and passes its path to
 * the platform's share call. A picture may first go through LoadWatermark, ScaledWatermark and
 * AddWaterMark, in that order, because the blend needs the scaled size and offsets. Failures along
 * the way are thrown and caught within the same function, which logs them; only the picture path
 * has a callback to answer.
 */
#include "services/sharing/sharing.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "platform/sharing.h"

namespace Sharing {

namespace {

bool LoadWatermark(engine::Image& out) {
    const auto path = engine::Engine::Get().resources().Find("watermark", ".png");
    if (!path) return false;
    std::ifstream in(*path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return engine::DecodePng(bytes, out);
}

std::filesystem::path TemporaryFolder() {
    return platform::Platform::Get().device().temporaryFolder();
}

}  // namespace

// Scales size and offsets by the same factor, so the mark keeps its proportions on any picture. A
// 540-pixel-wide picture gives s = 0.5: offsets 18 and 14, and a 200x100 mark becomes 100x50. The
// offsets are set even when the result is empty.
engine::Image ScaledWatermark(const engine::Image& watermark, int pictureWidth, int& offsetX,
                              int& offsetY) {
    const float s = static_cast<float>(pictureWidth) / kWatermarkReferenceWidth;
    offsetX = static_cast<int>(s * kWatermarkRight);
    offsetY = static_cast<int>(s * kWatermarkBottom);
    const int w = static_cast<int>(s * static_cast<float>(watermark.width));
    const int h = static_cast<int>(s * static_cast<float>(watermark.height));
    // Truncation can bring a side to zero on a very narrow picture; there is then nothing to
    // resize.
    if (w <= 0 || h <= 0) return {};
    if (w == watermark.width && h == watermark.height) return watermark;
    return engine::ResizeTrilinear(watermark, w, h);
}

void AddWaterMark(engine::Image& texture, const engine::Image& watermark, int offsetX,
                  int offsetY) {
    const int left = texture.width - watermark.width - offsetX;
    // Row 0 is the bottom row in both images, so the offset is added here, while the horizontal
    // one is subtracted from the right edge.
    const int bottom = offsetY;
    for (int y = 0; y < watermark.height; ++y) {
        const int ty = bottom + y;
        if (ty < 0 || ty >= texture.height) continue;
        for (int x = 0; x < watermark.width; ++x) {
            const int tx = left + x;
            if (tx < 0 || tx >= texture.width) continue;
            const std::uint8_t* w = watermark.At(x, y);
            std::uint8_t* p =
                &texture.pixels[(static_cast<std::size_t>(ty) * texture.width + tx) * 4];
            const float aw = w[3] / 255.f;
            const float ap = p[3] / 255.f;
            // The picture shows only through what the mark leaves uncovered. With aw = 0.5 and ap
            // = 0.5, k is 0.25 and a is 0.75, so the mark's colour weighs two thirds and the
            // picture's one third.
            const float k = (1.f - aw) * ap;
            const float a = aw + k;
            if (a <= 0.f) continue;  // both transparent: the pixel stays as it was
            for (int c = 0; c < 3; ++c) {
                const float v = (w[c] / 255.f * aw + p[c] / 255.f * k) / a;
                p[c] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
            }
            p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.f, 1.f) * 255.f));
        }
    }
}

void ShareImage(engine::Image texture, bool addWatermark, ShareCallback callback) {
    // Holds its own copy of the callback, since the platform's answer may come after this function
    // has returned. An empty callback is allowed.
    auto report = [callback](bool shared, const std::string& target) {
        if (callback) callback(shared, target);
    };
    try {
        if (addWatermark) {
            engine::Image mark;
            if (!LoadWatermark(mark)) throw std::runtime_error("the watermark picture is missing");
            int ox = 0, oy = 0;
            const auto scaled = ScaledWatermark(mark, texture.width, ox, oy);
            AddWaterMark(texture, scaled, ox, oy);
        }
        const auto path = TemporaryFolder() / "Image.png";
        std::string error;
        if (!engine::SavePng(texture, path.string(), &error)) throw std::runtime_error(error);
        platform::Platform::Get().sharing().ShareFile(
            path.string(), "image/png", [report](const platform::ShareResult& r) {
                report(r.status == platform::ShareStatus::Shared, r.target);
            });
    } catch (const std::exception& e) {
        // The screenshot window waits for this answer with game time stopped.
        engine::Log::Exception(e, "Sharing.ShareImage");
        report(false, "");
    }
}

void ShareTextFile(const std::string& text, const std::string& fileName,
                   const std::string& extension) {
    try {
        // Only a name: a caller's text never picks another folder.
        const auto name = std::filesystem::path(fileName + "." + extension).filename();
        // With both arguments empty the joined name is ".", which names a folder; "logs/run" with
        // "txt" passes as "run.txt".
        if (name.empty() || name == "." || name == "..")
            throw std::invalid_argument("no file name to share");
        const auto path = TemporaryFolder() / name;
        {
            // The inner block closes the stream, so the text is flushed before the path is handed
            // over.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << text;
            if (!out) throw std::runtime_error("cannot write " + path.string());
        }
        platform::Platform::Get().sharing().ShareFile(path.string(), "text/plain",
                                                      [](const platform::ShareResult&) {});
    } catch (const std::exception& e) {
        // The caller gets no result; a failure shows only in the log.
        engine::Log::Exception(e, "Sharing.ShareTextFile");
    }
}

}  // namespace Sharing

#include "cake/live/number_text_mesh.h"

#include <engine/core/log.h>
#include <engine/render/material.h>
#include <engine/render/mesh.h>
#include <engine/render/texture.h>
#include <engine/text/font.h>
#include <engine/text/font_face.h>

#include <array>
#include <vector>

using namespace engine;

namespace {
constexpr int kCell = 128;       // pixels of one digit's cell
constexpr int kPixelSize = 112;  // pixels per em
constexpr int kDigits = 10;
constexpr int kQueueLabel = 3002;

struct DigitMetrics {
    std::array<float, kDigits> advance{};  // per em
};

DigitMetrics& Metrics() {
    static DigitMetrics m;
    return m;
}
}  // namespace

const std::shared_ptr<Texture>& NumberTextMesh::DigitStrip() {
    static const std::shared_ptr<Texture> strip = [] {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kCell * kDigits) * kCell * 4, 0);
        for (std::size_t i = 0; i < pixels.size(); i += 4)
            pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
        auto font = Font::Default();
        if (!font) {
            Log::Error("No font for the number labels");
        } else {
            const FontFace& face = font->face(false);
            for (int d = 0; d < kDigits; ++d) {
                const std::uint32_t glyph = face.GlyphIndex(U'0' + d);
                const GlyphBox box = face.Box(glyph);
                Metrics().advance[d] = box.xMax - box.xMin + 0.08f;
                GlyphBitmap bmp;
                if (!face.Rasterize(glyph, kPixelSize, bmp)) continue;
                // Centre the glyph in its cell; baseline at a fixed row so digits line up.
                const int baseline = kCell / 2 - kPixelSize * 7 / 20;
                const int x0 = d * kCell + (kCell - bmp.width) / 2;
                for (int y = 0; y < bmp.height; ++y) {
                    const int row = baseline + bmp.top - y;  // rows count from the bottom
                    if (row < 0 || row >= kCell) continue;
                    for (int x = 0; x < bmp.width; ++x) {
                        const int col = x0 + x;
                        if (col < d * kCell || col >= (d + 1) * kCell) continue;
                        pixels[(static_cast<std::size_t>(row) * kCell * kDigits + col) * 4 + 3] =
                            bmp.coverage[static_cast<std::size_t>(y) * bmp.width + x];
                    }
                }
            }
        }
        auto t = std::make_shared<Texture>(kCell * kDigits, kCell, std::move(pixels), false);
        t->SetWrap(TextureWrap::Clamp);
        return t;
    }();
    return strip;
}

namespace {
std::vector<int> Digits(std::string_view text) {
    std::vector<int> digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits.push_back(c - '0');
    return digits;
}
}  // namespace

float NumberTextMesh::Width(std::string_view text) {
    DigitStrip();
    float width = 0.f;
    for (int d : Digits(text)) width += Metrics().advance[d];
    return width;
}

std::shared_ptr<Mesh> NumberTextMesh::Build(std::string_view text) {
    const std::vector<int> digits = Digits(text);
    if (digits.empty()) return nullptr;
    const float width = Width(text);
    std::vector<glm::vec3> pos, normals;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> tris;
    const float cell = static_cast<float>(kCell) / kPixelSize;  // a cell in ems
    float pen = -width * 0.5f;
    for (int d : digits) {
        const float cx = pen + Metrics().advance[d] * 0.5f;
        const auto base = static_cast<std::uint32_t>(pos.size());
        const float h = cell * 0.5f;
        // Facing -Z, towards a camera that looks along +Z at the label.
        pos.insert(pos.end(), {{cx - h, -h, 0}, {cx + h, -h, 0}, {cx + h, h, 0}, {cx - h, h, 0}});
        normals.insert(normals.end(), 4, glm::vec3(0, 0, -1));
        const float u0 = static_cast<float>(d) / kDigits, u1 = static_cast<float>(d + 1) / kDigits;
        uv.insert(uv.end(), {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}});
        tris.insert(tris.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        pen += Metrics().advance[d];
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetGeometry(std::move(pos), std::move(normals), std::move(uv), {}, std::move(tris));
    return mesh;
}

std::shared_ptr<Material> NumberTextMesh::MakeMaterial() {
    auto m = std::make_shared<Material>("Unlit");
    m->SetName("BW/OutlineNumber");
    m->SetTexture("_BaseMap", DigitStrip());
    m->SetFloat("_Surface", 1.f);
    m->SetFloat("_SrcBlend", static_cast<float>(BlendFactor::SrcAlpha));
    m->SetFloat("_DstBlend", static_cast<float>(BlendFactor::OneMinusSrcAlpha));
    m->SetFloat("_ZWrite", 0.f);
    m->SetFloat("_ZTest", static_cast<float>(CompareFunction::Always));
    m->SetFloat("_Cull", static_cast<float>(CullMode::Off));
    m->SetRenderQueue(kQueueLabel - 1);
    return m;
}

#include "cake/live/number_text_mesh.h"

#include <engine/core/log.h>
#include <engine/render/material.h>
#include <engine/render/mesh.h>
#include <engine/render/texture.h>
#include <engine/text/font.h>
#include <engine/text/font_face.h>

#include <algorithm>
#include <array>
#include <cmath>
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

namespace {
// The digits' coverage, one byte a pixel, rows from the bottom, cells side by side.
const std::vector<std::uint8_t>& Coverage() {
    static const std::vector<std::uint8_t> coverage = [] {
        std::vector<std::uint8_t> cov(static_cast<std::size_t>(kCell * kDigits) * kCell, 0);
        auto font = Font::Default();
        if (!font) {
            Log::Error("No font for the number labels");
            return cov;
        }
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
                    cov[static_cast<std::size_t>(row) * kCell * kDigits + col] =
                        bmp.coverage[static_cast<std::size_t>(y) * bmp.width + x];
                }
            }
        }
        return cov;
    }();
    return coverage;
}

// The halo: the coverage grown by a round brush, so that the paper rings every stroke and an
// ink line passing under a number stops short of it. Each cell grows within itself only.
std::vector<std::uint8_t> Halo(const std::vector<std::uint8_t>& cov) {
    constexpr int kRadius = 9;  // pixels, of 112 per em
    constexpr int kSide = 2 * kRadius + 1;
    // One pixel of soft rim keeps the halo's own edge smooth.
    std::array<float, kSide * kSide> brush{};
    for (int dy = -kRadius; dy <= kRadius; ++dy)
        for (int dx = -kRadius; dx <= kRadius; ++dx) {
            const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            brush[(dy + kRadius) * kSide + dx + kRadius] =
                std::clamp(kRadius + 0.5f - distance, 0.f, 1.f);
        }
    std::vector<std::uint8_t> halo(cov.size(), 0);
    const int width = kCell * kDigits;
    for (int row = 0; row < kCell; ++row)
        for (int col = 0; col < width; ++col) {
            const std::uint8_t source = cov[static_cast<std::size_t>(row) * width + col];
            if (source == 0) continue;
            const int cell = col / kCell;
            for (int dy = -kRadius; dy <= kRadius; ++dy) {
                const int r = row + dy;
                if (r < 0 || r >= kCell) continue;
                for (int dx = -kRadius; dx <= kRadius; ++dx) {
                    const int c = col + dx;
                    if (c < cell * kCell || c >= (cell + 1) * kCell) continue;
                    auto& out = halo[static_cast<std::size_t>(r) * width + c];
                    const float reach = brush[(dy + kRadius) * kSide + dx + kRadius] * source;
                    out = std::max(out, static_cast<std::uint8_t>(reach));
                }
            }
        }
    return halo;
}

// A white strip with `alpha` as its coverage.
std::shared_ptr<Texture> WhiteStrip(const std::vector<std::uint8_t>& alpha) {
    std::vector<std::uint8_t> pixels(alpha.size() * 4, 255);
    for (std::size_t i = 0; i < alpha.size(); ++i) pixels[i * 4 + 3] = alpha[i];
    auto t = std::make_shared<Texture>(kCell * kDigits, kCell, std::move(pixels), false);
    t->SetWrap(TextureWrap::Clamp);
    return t;
}

std::shared_ptr<Material> MakeStripMaterial(const char* name, const std::shared_ptr<Texture>& strip,
                                            int queue) {
    auto m = std::make_shared<Material>("Unlit");
    m->SetName(name);
    m->SetTexture("_BaseMap", strip);
    m->SetFloat("_Surface", 1.f);
    m->SetFloat("_SrcBlend", static_cast<float>(BlendFactor::SrcAlpha));
    m->SetFloat("_DstBlend", static_cast<float>(BlendFactor::OneMinusSrcAlpha));
    m->SetFloat("_ZWrite", 0.f);
    m->SetFloat("_ZTest", static_cast<float>(CompareFunction::Always));
    m->SetFloat("_Cull", static_cast<float>(CullMode::Off));
    m->SetRenderQueue(queue);
    return m;
}
}  // namespace

const std::shared_ptr<Texture>& NumberTextMesh::DigitStrip() {
    static const std::shared_ptr<Texture> strip = WhiteStrip(Coverage());
    return strip;
}

const std::shared_ptr<Texture>& NumberTextMesh::HaloStrip() {
    static const std::shared_ptr<Texture> strip = WhiteStrip(Halo(Coverage()));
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

float NumberTextMesh::CoverageAt(std::string_view text, float x, float y) {
    const std::vector<int> digits = Digits(text);
    const std::vector<std::uint8_t>& coverage = Coverage();
    const float half = static_cast<float>(kCell) / kPixelSize * 0.5f;  // half a cell, in ems
    if (std::abs(y) >= half) return 0.f;
    const int row = std::min(kCell - 1, static_cast<int>((y + half) / (2.f * half) * kCell));
    float pen = -Width(text) * 0.5f, most = 0.f;
    // Cells are wider than advances, so neighbours overlap: the strongest one shows.
    for (int d : digits) {
        const float cx = pen + Metrics().advance[d] * 0.5f;
        pen += Metrics().advance[d];
        if (std::abs(x - cx) >= half) continue;
        const int col =
            d * kCell +
            std::min(kCell - 1, static_cast<int>((x - cx + half) / (2.f * half) * kCell));
        most =
            std::max(most, coverage[static_cast<std::size_t>(row) * kCell * kDigits + col] / 255.f);
    }
    return most;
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
    return MakeStripMaterial("BW/OutlineNumber", DigitStrip(), kQueueLabel - 1);
}

std::shared_ptr<Material> NumberTextMesh::MakeHaloMaterial() {
    // Every halo is drawn before every number, so that no label's halo covers another's digits.
    return MakeStripMaterial("BW/OutlineNumberHalo", HaloStrip(), kQueueLabel - 2);
}

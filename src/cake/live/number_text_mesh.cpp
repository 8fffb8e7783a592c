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
constexpr int kPixelSize = NumberTextMesh::kStripPixelsPerEm;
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

// The strip's distance field is worked out on a grid this many times finer than its pixels,
// from the coverage read between them, so that an edge lies between the pixels where the glyph's
// own anti-aliasing puts it.
constexpr int kFine = 2;
// What the field holds, in the strip's pixels: from this far inside a stroke to this far outside
// it. The outside reaches past the halo's rim even where a small label grows its strokes and
// spreads each edge over a whole pixel of the screen.
constexpr float kFieldInside = 8.f, kFieldOutside = 40.f;
// The halo's paper ring round every stroke, in the strip's pixels.
constexpr float kHaloRadius = NumberTextMesh::kHaloEms * kPixelSize;

// Squared distances along one line of `n` values `step` apart in `f`, in place: a value is 0 at a
// seed and huge elsewhere, and becomes the squared distance to the nearest seed, exactly (as the
// lower envelope of the parabolas rooted at the seeds).
void SquaredDistances(double* f, int n, int step, std::vector<double>& line, std::vector<int>& root,
                      std::vector<double>& from) {
    for (int i = 0; i < n; ++i) line[i] = f[static_cast<std::ptrdiff_t>(i) * step];
    // Where the parabola rooted at q meets the last one kept.
    const auto meet = [&](int q, int p) {
        return ((line[q] + double(q) * q) - (line[p] + double(p) * p)) / (2. * q - 2. * p);
    };
    int k = 0;
    root[0] = 0;
    from[0] = -HUGE_VAL;
    from[1] = HUGE_VAL;
    for (int q = 1; q < n; ++q) {
        double s = meet(q, root[k]);
        while (s <= from[k]) s = meet(q, root[--k]);
        ++k;
        root[k] = q;
        from[k] = s;
        from[k + 1] = HUGE_VAL;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (from[k + 1] < q) ++k;
        const double along = q - root[k];
        f[static_cast<std::ptrdiff_t>(q) * step] = along * along + line[root[k]];
    }
}

// The same over a square grid of `side` values, rows then columns.
void SquaredDistances(std::vector<double>& grid, int side) {
    std::vector<double> line(side), from(side + 1);
    std::vector<int> root(side);
    for (int row = 0; row < side; ++row)
        SquaredDistances(grid.data() + static_cast<std::ptrdiff_t>(row) * side, side, 1, line, root,
                         from);
    for (int col = 0; col < side; ++col)
        SquaredDistances(grid.data() + col, side, side, line, root, from);
}

// The digits' signed distance field, cell by cell as the coverage lies: how far each pixel's
// middle lies outside the nearest stroke (below zero inside), in pixels, and the strokes' width.
struct DistanceField {
    std::vector<float> outside;
    float strokeWidth = 0.f;
};

DistanceField Distances(const std::vector<std::uint8_t>& cov) {
    constexpr int kSide = kCell * kFine;
    constexpr double kFar = 1e20;
    const int width = kCell * kDigits;
    DistanceField field;
    field.outside.assign(cov.size(), kFieldOutside);
    std::vector<double> toInk(static_cast<std::size_t>(kSide) * kSide),
        toPaper(static_cast<std::size_t>(kSide) * kSide);
    std::vector<bool> inside(toInk.size());
    for (int d = 0; d < kDigits; ++d) {
        // The coverage between the pixels' middles, read linearly within the cell, over the fine
        // grid: a point is in a stroke where it is half covered or more.
        const auto at = [&](int col, int row) {
            col = std::clamp(col, 0, kCell - 1);
            row = std::clamp(row, 0, kCell - 1);
            return cov[static_cast<std::size_t>(row) * width + d * kCell + col] / 255.f;
        };
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const float u = (x + 0.5f) / kFine - 0.5f, v = (y + 0.5f) / kFine - 0.5f;
                const int c = static_cast<int>(std::floor(u)), r = static_cast<int>(std::floor(v));
                const float fu = u - c, fv = v - r;
                const float c0 = at(c, r) + (at(c + 1, r) - at(c, r)) * fu;
                const float c1 = at(c, r + 1) + (at(c + 1, r + 1) - at(c, r + 1)) * fu;
                const std::size_t i = static_cast<std::size_t>(y) * kSide + x;
                inside[i] = c0 + (c1 - c0) * fv >= 0.5f;
                toInk[i] = inside[i] ? 0. : kFar;
                toPaper[i] = inside[i] ? kFar : 0.;
            }
        SquaredDistances(toInk, kSide);
        SquaredDistances(toPaper, kSide);
        // A fine point's edge lies half a fine step short of the nearest point across it; a
        // pixel's middle lies between four fine points.
        const auto fine = [&](int x, int y) {
            const std::size_t i = static_cast<std::size_t>(y) * kSide + x;
            return static_cast<float>(inside[i] ? 0.5 - std::sqrt(toPaper[i])
                                                : std::sqrt(toInk[i]) - 0.5);
        };
        for (int row = 0; row < kCell; ++row)
            for (int col = 0; col < kCell; ++col) {
                const int x = col * kFine + kFine / 2, y = row * kFine + kFine / 2;
                const float mean =
                    (fine(x - 1, y - 1) + fine(x, y - 1) + fine(x - 1, y) + fine(x, y)) / 4.f;
                field.outside[static_cast<std::size_t>(row) * width + d * kCell + col] =
                    mean / kFine;
            }
    }
    // The strokes' width, from the middle lines of the strokes: the pixels inside that lie
    // deeper than a neighbour on one side and no shallower than the other, across or up. Along
    // a straight stroke the depth stays the same, so a pixel near its edge is no middle.
    std::vector<float> middles;
    const auto depth = [&](int col, int row) {
        return field.outside[static_cast<std::size_t>(row) * width + col];
    };
    const auto ridge = [](float here, float before, float after) {
        return here <= before && here <= after && (here < before || here < after);
    };
    for (int row = 1; row + 1 < kCell; ++row)
        for (int col = 1; col + 1 < width; ++col) {
            const float here = depth(col, row);
            if (here >= 0.f) continue;
            if (ridge(here, depth(col - 1, row), depth(col + 1, row)) ||
                ridge(here, depth(col, row - 1), depth(col, row + 1)))
                middles.push_back(-2.f * here);
        }
    if (!middles.empty()) {
        std::nth_element(middles.begin(), middles.begin() + middles.size() / 2, middles.end());
        field.strokeWidth = middles[middles.size() / 2];
    }
    return field;
}

// The strip the shader reads, and the strokes' width; the field itself is let go once it is in
// the strip.
struct FieldStrip {
    std::shared_ptr<Texture> texture;
    float strokeWidth = 0.f;
};

const FieldStrip& Strip() {
    static const FieldStrip strip = [] {
        const DistanceField field = Distances(Coverage());
        std::vector<std::uint8_t> pixels(field.outside.size() * 4);
        for (std::size_t i = 0; i < field.outside.size(); ++i) {
            const float level = (field.outside[i] + kFieldInside) / (kFieldInside + kFieldOutside);
            std::fill_n(
                pixels.begin() + static_cast<std::ptrdiff_t>(i) * 4, 4,
                static_cast<std::uint8_t>(std::lround(std::clamp(level, 0.f, 1.f) * 255.f)));
        }
        // It keeps its pixels, so that a new GL context gets the digits again, not a white strip.
        auto t = std::make_shared<Texture>(kCell * kDigits, kCell, std::move(pixels));
        t->SetWrap(TextureWrap::Clamp);
        return FieldStrip{std::move(t), field.strokeWidth};
    }();
    return strip;
}

std::shared_ptr<Material> MakeFieldMaterial(const char* name, float beyond, int queue) {
    auto m = std::make_shared<Material>("BW/Number");
    m->SetName(name);
    m->SetTexture("_BaseMap", Strip().texture);
    m->SetVector("_Field",
                 {kFieldInside + kFieldOutside, -kFieldInside, Strip().strokeWidth, beyond});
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

const std::shared_ptr<Texture>& NumberTextMesh::DistanceStrip() {
    return Strip().texture;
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
    Coverage();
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
    return MakeFieldMaterial("BW/OutlineNumber", 0.f, kQueueLabel - 1);
}

std::shared_ptr<Material> NumberTextMesh::MakeHaloMaterial() {
    // Every halo is drawn before every number, so that no label's halo covers another's digits.
    return MakeFieldMaterial("BW/OutlineNumberHalo", kHaloRadius, kQueueLabel - 2);
}

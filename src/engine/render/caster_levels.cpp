#include "engine/render/caster_levels.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The errors asked of the levels, as shares of the mesh's size, finest first.
constexpr float kLevelErrors[] = {0.0005f, 0.00075f, 0.001f, 0.0015f, 0.002f, 0.003f, 0.004f,
                                  0.006f,  0.008f,   0.012f, 0.016f,  0.024f, 0.032f};
// A level is kept only with at most this share of the triangles of the one before it.
constexpr float kLevelShare = 0.85f;
// Below this many triangles a mesh costs the shadow pass next to nothing.
constexpr std::size_t kFewestTriangles = 48;
// Grid cells a side over the mesh's box, for finding the triangles near a point.
constexpr int kGridCells = 32;

// The distance from `p` to the triangle `a` `b` `c`.
float DistanceToTriangle(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.f && d2 <= 0.f) return glm::length(ap);
    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.f && d4 <= d3) return glm::length(bp);
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.f && d1 >= 0.f && d3 <= 0.f) return glm::length(p - (a + ab * (d1 / (d1 - d3))));
    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.f && d5 <= d6) return glm::length(cp);
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.f && d2 >= 0.f && d6 <= 0.f) return glm::length(p - (a + ac * (d2 / (d2 - d6))));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.f && d4 - d3 >= 0.f && d5 - d6 >= 0.f)
        return glm::length(p - (b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)))));
    const float sum = va + vb + vc;
    if (!(sum > 0.f))
        return std::min({glm::length(ap), glm::length(bp), glm::length(cp)});  // no area
    return glm::length(p - (a + ab * (vb / sum) + ac * (vc / sum)));
}

// How far the mesh's vertices lie from the surface of `level` at most: the triangles that were
// left out stood on them, so it is how far that surface strays from the mesh's. Only the
// vertices the level leaves out are measured: those it keeps lie on it.
class Stray {
  public:
    Stray(const std::vector<glm::vec3>& positions, const std::vector<std::uint32_t>& indices)
        : positions_(positions), kept_(positions.size(), 0) {
        lo_ = hi_ = positions[indices[0]];
        for (std::uint32_t i : indices) {
            lo_ = glm::min(lo_, positions[i]);
            hi_ = glm::max(hi_, positions[i]);
        }
        cell_ = std::max(
            std::max(hi_.x - lo_.x, std::max(hi_.y - lo_.y, hi_.z - lo_.z)) / kGridCells, 1e-9f);
        vertices_.assign(indices.begin(), indices.end());
        std::sort(vertices_.begin(), vertices_.end());
        vertices_.erase(std::unique(vertices_.begin(), vertices_.end()), vertices_.end());
    }

    float Of(const std::vector<std::uint32_t>& level) {
        // The triangles by cell, in one array: counted, then placed.
        start_.assign(kCells + 1, 0);
        const auto each = [&](auto&& visit) {
            for (std::size_t t = 0; t < level.size(); t += 3) {
                const glm::vec3 &a = positions_[level[t]], &b = positions_[level[t + 1]],
                                &c = positions_[level[t + 2]];
                const glm::ivec3 from = Cell(glm::min(a, glm::min(b, c))),
                                 to = Cell(glm::max(a, glm::max(b, c)));
                for (int x = from.x; x <= to.x; ++x)
                    for (int y = from.y; y <= to.y; ++y)
                        for (int z = from.z; z <= to.z; ++z)
                            visit(Key({x, y, z}), static_cast<std::uint32_t>(t));
            }
        };
        each([&](std::uint32_t cell, std::uint32_t) { ++start_[cell + 1]; });
        for (std::size_t i = 1; i <= kCells; ++i) start_[i] += start_[i - 1];
        triangles_.resize(start_[kCells]);
        fill_.assign(start_.begin(), start_.end() - 1);
        each([&](std::uint32_t cell, std::uint32_t t) { triangles_[fill_[cell]++] = t; });

        for (std::uint32_t i : level) kept_[i] = 1;
        float worst = 0.f;
        for (std::uint32_t v : vertices_)
            if (!kept_[v]) worst = std::max(worst, Nearest(positions_[v], level, worst));
        for (std::uint32_t i : level) kept_[i] = 0;
        return worst;
    }

  private:
    static constexpr std::size_t kCells = std::size_t{kGridCells} * kGridCells * kGridCells;

    glm::ivec3 Cell(glm::vec3 p) const {
        return glm::clamp(glm::ivec3(glm::floor((p - lo_) / cell_)), glm::ivec3(0),
                          glm::ivec3(kGridCells - 1));
    }
    static std::uint32_t Key(glm::ivec3 c) {
        return static_cast<std::uint32_t>((c.x * kGridCells + c.y) * kGridCells + c.z);
    }

    // The distance from `p` to the nearest triangle of `level`, or any distance up to `enough`
    // once one that near is found. Ring by ring of cells out from the point's own: a triangle in
    // no ring searched yet lies farther than the rings reach.
    float Nearest(glm::vec3 p, const std::vector<std::uint32_t>& level, float enough) const {
        const glm::ivec3 at = Cell(p);
        const glm::vec3 in = p - (lo_ + glm::vec3(at) * cell_);
        const float gap =
            std::max(0.f, std::min({in.x, in.y, in.z, cell_ - in.x, cell_ - in.y, cell_ - in.z}));
        float best = INFINITY;
        for (int r = 0; r < kGridCells; ++r) {
            const glm::ivec3 from = glm::max(at - r, glm::ivec3(0)),
                             to = glm::min(at + r, glm::ivec3(kGridCells - 1));
            for (int x = from.x; x <= to.x; ++x)
                for (int y = from.y; y <= to.y; ++y)
                    for (int z = from.z; z <= to.z; ++z) {
                        if (std::max(
                                {std::abs(x - at.x), std::abs(y - at.y), std::abs(z - at.z)}) != r)
                            continue;  // searched in an earlier ring
                        const std::uint32_t cell = Key({x, y, z});
                        for (std::uint32_t i = start_[cell]; i < start_[cell + 1]; ++i) {
                            const std::uint32_t t = triangles_[i];
                            best = std::min(best, DistanceToTriangle(p, positions_[level[t]],
                                                                     positions_[level[t + 1]],
                                                                     positions_[level[t + 2]]));
                            if (best <= enough) return best;
                        }
                    }
            if (best <= static_cast<float>(r) * cell_ + gap) break;
        }
        return best;
    }

    const std::vector<glm::vec3>& positions_;
    std::vector<std::uint32_t> vertices_;
    std::vector<std::uint8_t> kept_;
    glm::vec3 lo_{0.f}, hi_{0.f};
    float cell_ = 1.f;
    std::vector<std::uint32_t> start_, fill_, triangles_;
};

}  // namespace

std::vector<CasterLevel> CasterLevels(const std::vector<glm::vec3>& positions,
                                      const std::vector<std::uint32_t>& indices) {
    std::vector<CasterLevel> levels;
    if (indices.size() / 3 < kFewestTriangles || positions.empty()) return levels;
    for (std::uint32_t i : indices)
        if (i >= positions.size()) return levels;
    const float* xyz = &positions[0].x;
    // Vertices that differ only in normal, picture or color are one point to the shadow: joined,
    // the surface is whole across its seams and can be thinned across them.
    std::vector<std::uint32_t> joined(indices.size());
    meshopt_generateShadowIndexBuffer(joined.data(), indices.data(), indices.size(), xyz,
                                      positions.size(), sizeof(glm::vec3), sizeof(glm::vec3));
    Stray stray(positions, indices);
    // Each level is thinned from the one before it, which costs less the coarser it gets; its
    // error is measured against the mesh itself.
    std::vector<std::uint32_t> from = std::move(joined), out(from.size());
    std::size_t before = indices.size();
    for (float share : kLevelErrors) {
        // Open edges stay where they are: where one submesh meets another, or a part stands open,
        // the two sides still meet and no light shows through between them.
        const std::size_t count =
            meshopt_simplify(out.data(), from.data(), from.size(), xyz, positions.size(),
                             sizeof(glm::vec3), 0, share, meshopt_SimplifyLockBorder, nullptr);
        if (count == 0) break;
        if (static_cast<float>(count) > kLevelShare * static_cast<float>(before)) continue;
        std::vector<std::uint32_t> kept(out.begin(),
                                        out.begin() + static_cast<std::ptrdiff_t>(count));
        // The simplifier's own figure is an estimate, and falls short on some shapes: the
        // distance is measured.
        const float error = stray.Of(kept);
        from = kept;
        levels.push_back({error, std::move(kept)});
        before = count;
        if (count / 3 < kFewestTriangles) break;
    }
    return levels;
}

int CoarsestWithin(const std::vector<float>& errors, float scale, float allowed) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(errors.size()); ++i)
        if (errors[static_cast<std::size_t>(i)] * scale <= allowed) best = i;
    return best;
}

}  // namespace engine

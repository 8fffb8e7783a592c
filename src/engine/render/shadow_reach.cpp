#include "engine/render/shadow_reach.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_access.hpp>
#include <vector>

namespace engine {

namespace {

// Points this far outside a plane still count as on it: the region may grow by as much,
// never shrink.
constexpr float kOnPlaneMetres = 1e-4f;
// Pixels added round a region, for the rasteriser's rounding at its edges.
constexpr int kEdgePixels = 2;

glm::vec4 Normalized(glm::vec4 p) {
    const float len = glm::length(glm::vec3(p));
    return len > 0.f ? p / len : p;
}

// The six planes bounding `b`, inside where dot(xyz, p) + w >= 0.
void AddBoxPlanes(const Bounds& b, std::vector<glm::vec4>& out) {
    const glm::vec3 lo = b.min(), hi = b.max();
    for (int axis = 0; axis < 3; ++axis) {
        glm::vec3 n(0.f);
        n[axis] = 1.f;
        out.push_back(glm::vec4(n, -lo[axis]));
        out.push_back(glm::vec4(-n, hi[axis]));
    }
}

// The six planes of what `viewProj` sees, normalised, inside as above.
void AddFrustumPlanes(const glm::mat4& viewProj, std::vector<glm::vec4>& out) {
    const glm::mat4 t = glm::transpose(viewProj);
    for (const glm::vec4& p :
         {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]})
        out.push_back(Normalized(p));
}

struct PixelBox {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    void Grow(glm::vec2 p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    bool any() const { return x0 <= x1 && y0 <= y1; }
    PixelRect Whole(const PixelRect& viewport) const {
        if (!any()) return {};
        const int l = static_cast<int>(std::floor(x0)) - kEdgePixels,
                  b = static_cast<int>(std::floor(y0)) - kEdgePixels;
        const int r = static_cast<int>(std::ceil(x1)) + kEdgePixels,
                  t = static_cast<int>(std::ceil(y1)) + kEdgePixels;
        return PixelRect{l, b, r - l, t - b}.Intersect(viewport);
    }
};

glm::vec2 ToPixels(const glm::vec4& clip, const PixelRect& viewport) {
    const glm::vec2 ndc = glm::clamp(glm::vec2(clip) / clip.w, glm::vec2(-1.f), glm::vec2(1.f));
    return {
        static_cast<float>(viewport.x) + (ndc.x * 0.5f + 0.5f) * static_cast<float>(viewport.width),
        static_cast<float>(viewport.y) +
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(viewport.height)};
}

}  // namespace

ShadowBox ShadowBox::Around(glm::vec3 lo, glm::vec3 hi) {
    auto stepFor = [](float span) { return std::exp2(std::ceil(std::log2(std::max(span, 1e-6f) / 64.f))); };
    const float across = stepFor(std::max(hi.x - lo.x, hi.y - lo.y)), deep = stepFor(hi.z - lo.z);
    const glm::vec3 step(across, across, deep);
    return {glm::floor(lo / step) * step, glm::ceil(hi / step) * step};
}

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    const int l = std::max(x, o.x), b = std::max(y, o.y);
    const int r = std::min(xMax(), o.xMax()), t = std::min(yMax(), o.yMax());
    if (r <= l || t <= b) return {};
    return {l, b, r - l, t - b};
}

PixelRect PixelRect::Union(const PixelRect& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    const int l = std::min(x, o.x), b = std::min(y, o.y);
    const int r = std::max(xMax(), o.xMax()), t = std::max(yMax(), o.yMax());
    return {l, b, r - l, t - b};
}

PixelRect PixelRect::Grown(int by) const {
    if (empty()) return {};
    return {x - by, y - by, width + 2 * by, height + 2 * by};
}

ShadowReach::ShadowReach(const glm::mat4& lightView, glm::vec3 lo, glm::vec3 hi)
    : lightView_(lightView), lo_(lo), hi_(hi) {
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec4 row = glm::row(lightView, axis);  // this view coordinate of a world point
        planes_[axis * 2] = Normalized(row - glm::vec4(0.f, 0.f, 0.f, lo[axis]));
        planes_[axis * 2 + 1] = Normalized(glm::vec4(0.f, 0.f, 0.f, hi[axis]) - row);
    }
}

bool ShadowReach::Meets(const Bounds& worldBox) const {
    const Bounds b = worldBox.Transformed(lightView_);
    const glm::vec3 bl = b.min(), bh = b.max();
    for (int axis = 0; axis < 3; ++axis)
        if (bh[axis] < lo_[axis] || bl[axis] > hi_[axis]) return false;
    return true;
}

PixelRect ShadowReach::SeenWithin(const Bounds& worldBox, const glm::mat4& viewProj,
                                  const PixelRect& viewport) const {
    if (!Meets(worldBox)) return {};
    // The corners of the region where the three meet are where three of their planes cross
    // inside all the others: few planes, so every three are tried.
    std::vector<glm::vec4> planes(planes_.begin(), planes_.end());
    AddBoxPlanes(worldBox, planes);
    AddFrustumPlanes(viewProj, planes);
    const std::size_t n = planes.size();
    PixelBox seen;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            const glm::vec3 a(planes[i]), b(planes[j]);
            const glm::vec3 ab = glm::cross(a, b);
            if (glm::dot(ab, ab) < 1e-12f) continue;  // parallel
            for (std::size_t k = j + 1; k < n; ++k) {
                const glm::vec3 c(planes[k]);
                const float det = glm::dot(ab, c);
                if (std::abs(det) < 1e-6f) continue;
                const glm::vec3 p = (glm::cross(b, c) * -planes[i].w +
                                     glm::cross(c, a) * -planes[j].w + ab * -planes[k].w) /
                                    det;
                bool inside = true;
                for (const glm::vec4& q : planes)
                    if (glm::dot(glm::vec3(q), p) + q.w < -kOnPlaneMetres) {
                        inside = false;
                        break;
                    }
                if (!inside) continue;
                const glm::vec4 clip = viewProj * glm::vec4(p, 1.f);
                if (clip.w <= 0.f) return viewport;  // at the eye: be safe
                seen.Grow(ToPixels(clip, viewport));
            }
        }
    return seen.Whole(viewport);
}

PixelRect ShadowReach::Covered(const Bounds& worldBox, const glm::mat4& viewProj,
                               const PixelRect& viewport) {
    // A box that reaches behind the eye is cut where it passes the eye's plane: a floor the
    // camera stands on covers the screen up to its far edge, not the sky above it too.
    constexpr float kInFront = 1e-6f;
    std::array<glm::vec4, 8> clip;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner =
            worldBox.center +
            worldBox.extents * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        clip[i] = viewProj * glm::vec4(corner, 1.f);
    }
    PixelBox covered;
    for (int i = 0; i < 8; ++i) {
        if (clip[i].w > kInFront) covered.Grow(ToPixels(clip[i], viewport));
        for (int axis = 1; axis < 8; axis <<= 1) {
            if (i & axis) continue;  // each of the box's twelve edges once
            const glm::vec4 &a = clip[i], &b = clip[i | axis];
            if ((a.w > kInFront) == (b.w > kInFront)) continue;
            const float t = (2.f * kInFront - a.w) / (b.w - a.w);
            covered.Grow(ToPixels(a + (b - a) * t, viewport));
        }
    }
    return covered.Whole(viewport);
}

}  // namespace engine

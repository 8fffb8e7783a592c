/*
 * Turns a list of points into a ribbon facing the camera, with two vertices per point and two
 * triangles per segment. CollectDraws moves the points to world space, measures the distance along
 * them, offsets each to both sides across the view direction and passes the strip to the draw
 * list. The shape depends on the camera, so it is rebuilt on each call.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

namespace {
const std::shared_ptr<Material>& DefaultLineMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>("Line");
        mat->SetName("Default-Line");
        return mat;
    }();
    return m;
}
}  // namespace

LineRenderer::LineRenderer() : material_(DefaultLineMaterial()), strip_(std::make_shared<Mesh>()) {}

// The copy shares the material but gets its own strip: CollectDraws overwrites the strip, so two
// lines using one mesh would replace each other's geometry.
LineRenderer::LineRenderer(const LineRenderer& other)
    : Cloneable(other),
      useWorldSpace(other.useWorldSpace),
      loop(other.loop),
      startWidth(other.startWidth),
      endWidth(other.endWidth),
      startColor(other.startColor),
      endColor(other.endColor),
      textureMode(other.textureMode),
      points_(other.points_),
      material_(other.material_),
      strip_(std::make_shared<Mesh>()) {}

LineRenderer::~LineRenderer() = default;

void LineRenderer::SetPosition(int index, glm::vec3 p) {
    if (index < 0 || index >= positionCount()) return;
    points_[static_cast<std::size_t>(index)] = p;
}

void LineRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = material ? std::move(material) : DefaultLineMaterial();
}

Bounds LineRenderer::bounds() const {
    if (points_.empty()) return {transform().position(), glm::vec3(0.f)};
    const glm::mat4 m = useWorldSpace ? glm::mat4(1.f) : transform().localToWorld();
    // Starts at the first point, not at the origin, which would stretch the box of a distant line.
    Bounds b{glm::vec3(m * glm::vec4(points_[0], 1.f)), glm::vec3(0.f)};
    for (const glm::vec3& p : points_) b.Encapsulate(glm::vec3(m * glm::vec4(p, 1.f)));
    // The strip reaches at most half its wider end from a point, whichever way the camera turns
    // it; a width of 0.2 pads by 0.1.
    const float pad = std::max(startWidth, endWidth) * 0.5f;
    b.extents += glm::vec3(pad);
    return b;
}

void LineRenderer::CollectDraws(const Camera& camera, DrawList& out) {
    if (points_.size() < 2 || !material_) return;
    const glm::mat4 toWorld = useWorldSpace ? glm::mat4(1.f) : transform().localToWorld();
    std::vector<glm::vec3> world;
    world.reserve(points_.size() + 1);
    for (const glm::vec3& p : points_) world.emplace_back(toWorld * glm::vec4(p, 1.f));
    // Repeating the first point closes the ring with an ordinary segment, whose end gets the full
    // length and t = 1.
    if (loop) world.push_back(world.front());
    const std::size_t n = world.size();

    std::vector<float> along(n, 0.f);
    for (std::size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::length(world[i] - world[i - 1]);
    // When all points coincide the length is 0; dividing by 1 instead keeps t at 0 rather than
    // NaN.
    const float total = along.back() > 0.f ? along.back() : 1.f;

    const glm::vec3 eye = camera.transform().position();
    const glm::vec3 camForward = camera.transform().forward();
    std::vector<glm::vec3> pos, nrm;
    std::vector<glm::vec2> uv;
    std::vector<Color> col;
    std::vector<std::uint32_t> tris;
    pos.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        // Inner points take their direction from both neighbours, which evens out the corner; the
        // two ends use their single segment.
        const glm::vec3 prev = world[i == 0 ? 0 : i - 1], next = world[i + 1 < n ? i + 1 : n - 1];
        glm::vec3 tangent = next - prev;
        if (glm::dot(tangent, tangent) < 1e-20f) tangent = glm::vec3(1, 0, 0);
        // Orthographic view rays are parallel, so one direction serves all points; in perspective
        // it differs per point.
        const glm::vec3 toEye = camera.orthographic ? -camForward : eye - world[i];
        glm::vec3 side = glm::cross(tangent, toEye);
        const float len = glm::length(side);
        // The cross product vanishes where the line runs straight at the eye, and normalizing it
        // would give NaN.
        side = len > 1e-20f ? side / len : glm::vec3(0, 1, 0);
        const float t = along[i] / total;
        // Widths of 0.2 and 0.4 give a half width of 0.15 at t = 0.5.
        const float half = 0.5f * (startWidth + (endWidth - startWidth) * t);
        const Color c = startColor + (endColor - startColor) * t;
        const float u = textureMode == LineTextureMode::Tile ? along[i] : t;
        pos.push_back(world[i] - side * half);
        pos.push_back(world[i] + side * half);
        nrm.insert(nrm.end(), 2, glm::normalize(toEye));
        uv.push_back({u, 0.f});
        uv.push_back({u, 1.f});
        col.insert(col.end(), 2, c);
        if (i + 1 < n) {
            // Point i owns vertices 2i and 2i + 1. For i = 1 the triangles are 2, 3, 5 and 2, 5,
            // 4; the last point starts no segment.
            const auto b = static_cast<std::uint32_t>(i * 2);
            // Lines draw with culling off, so winding does not matter.
            tris.insert(tris.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
        }
    }
    strip_->SetGeometry(std::move(pos), std::move(nrm), std::move(uv), std::move(col), std::move(tris));
    AddCameraGeometry(out, *strip_, *material_);
}

}  // namespace engine

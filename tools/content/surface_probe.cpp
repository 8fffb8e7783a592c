/*
 * Flattens a cake's meshes into one list of world-space triangles, then casts a ray down a
 * decoration's up axis to measure the gap between its foot and the nearest surface. The
 * constructor fills the list through EachRenderer, the same walk that FootingOf uses to measure
 * the decoration itself. Triangles keep a pointer to their node, so the cake's nodes must outlive
 * the probe. FootingOf only reads the list.
 */
#include "content/surface_probe.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/geometry_utils.h"
#include "engine/core/node.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace content {
namespace {

// How far along its axis the probe looks for a decoration's surface, either way: more than the
// tallest tier, so that a decoration sunk deep in one still finds its top.
constexpr float kReach = 0.3f;

// Visits a parent before its children. A node that `leaveOut` accepts takes its whole subtree with
// it; an empty function, as FootingOf passes, leaves nothing out.
template <class Visit>
void EachRenderer(const engine::Node& node,
                  const std::function<bool(const engine::Node&)>& leaveOut, Visit&& visit) {
    if (leaveOut && leaveOut(node)) return;
    if (const auto* r = node.GetComponent<engine::MeshRenderer>(); r && r->mesh())
        visit(node, *r->mesh());
    for (const auto& c : node.children()) EachRenderer(*c, leaveOut, visit);
}

// A node counts as below itself, so a mesh on the decoration's own node is recognised too.
bool Below(const engine::Node* node, const engine::Node& root) {
    for (; node; node = node->parent())
        if (node == &root) return true;
    return false;
}

}  // namespace

std::optional<glm::vec3> CrossTriangle(glm::vec3 origin, glm::vec3 dir, glm::vec3 a, glm::vec3 b,
                                       glm::vec3 c) {
    return Geometry::GeometryUtils::Cross(origin, dir, a, b, c, 1e-14f);
}

SurfaceProbe::SurfaceProbe(const engine::Node& cake,
                           const std::function<bool(const engine::Node&)>& leaveOut) {
    EachRenderer(cake, leaveOut, [&](const engine::Node& node, const engine::Mesh& mesh) {
        const glm::mat4& world = node.transform().localToWorld();
        // The inverse transpose keeps normals square to their surface under uneven scaling. They
        // are not normalized, as FootingOf uses only the sign of their dot product.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
        const auto& positions = mesh.vertices();
        const auto& normals = mesh.normals();
        const bool hasNormals = normals.size() == positions.size();
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const auto& indices = mesh.triangles(s);
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                Triangle t{};
                glm::vec3* corners[] = {&t.a, &t.b, &t.c};
                glm::vec3* cornerNormals[] = {&t.na, &t.nb, &t.nc};
                for (int k = 0; k < 3; ++k) {
                    const std::uint32_t index = indices[i + k];
                    *corners[k] = glm::vec3(world * glm::vec4(positions[index], 1.f));
                    *cornerNormals[k] = hasNormals ? normalMatrix * normals[index] : glm::vec3(0.f);
                }
                // Without usable normals the winding decides which way the triangle faces.
                if (!hasNormals) t.na = t.nb = t.nc = glm::cross(t.b - t.a, t.c - t.a);
                t.lo = glm::min(t.a, glm::min(t.b, t.c));
                t.hi = glm::max(t.a, glm::max(t.b, t.c));
                t.owner = &node;
                triangles_.push_back(t);
            }
        }
    });
}

std::optional<Footing> SurfaceProbe::FootingOf(const engine::Node& decoration) const {
    const glm::vec3 up = decoration.transform().up();
    const glm::vec3 origin = decoration.transform().position();
    // The range starts inverted, so a decoration without vertices leaves `lowest` above `highest`.
    float lowest = std::numeric_limits<float>::max(), highest = -lowest;
    EachRenderer(decoration, nullptr, [&](const engine::Node& node, const engine::Mesh& mesh) {
        const glm::mat4& world = node.transform().localToWorld();
        for (glm::vec3 p : mesh.vertices()) {
            const float along = glm::dot(glm::vec3(world * glm::vec4(p, 1.f)) - origin, up);
            lowest = std::min(lowest, along);
            highest = std::max(highest, along);
        }
    });
    if (lowest > highest) return std::nullopt;
    const glm::vec3 foot = origin + up * lowest;
    // Starting above the foot lets the ray also meet surfaces the decoration has sunk into.
    const glm::vec3 start = foot + up * kReach, dir = -up;
    // The small margin gives the box some thickness when the ray runs along a world axis.
    const glm::vec3 lo = glm::min(start, foot - up * kReach) - glm::vec3(1e-4f);
    const glm::vec3 hi = glm::max(start, foot - up * kReach) + glm::vec3(1e-4f);
    std::optional<float> best;
    for (const Triangle& t : triangles_) {
        if (glm::any(glm::lessThan(t.hi, lo)) || glm::any(glm::greaterThan(t.lo, hi))) continue;
        if (Below(t.owner, decoration)) continue;
        const auto hit = CrossTriangle(start, dir, t.a, t.b, t.c);
        if (!hit || hit->x < 0.f || hit->x > 2.f * kReach) continue;
        // Only a surface that faces the foot carries it; the inside of a tier does not.
        const glm::vec3 n = t.na * (1.f - hit->y - hit->z) + t.nb * hit->y + t.nc * hit->z;
        if (glm::dot(n, up) <= 0.f) continue;
        // A hit at 0.28 gives -0.02, sunk; one at 0.35 gives 0.05, floating.
        const float lift = hit->x - kReach;  // the foot's height above that surface
        // Nearest counts in either direction: of lifts 0.05 and -0.02, the second wins.
        if (!best || std::abs(lift) < std::abs(*best)) best = lift;
    }
    if (!best) return std::nullopt;
    return Footing{*best, highest - lowest};
}

}  // namespace content

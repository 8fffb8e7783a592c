#pragma once
// SurfaceProbe: how a decoration of an assembled cake stands on what is
// under it. A decoration stands on its own foot, the lowest point of its
// meshes along its up axis; the probe looks along that axis for the nearest
// surface that faces the foot - a tier, a topping, a garnish, the plate or
// another decoration - and tells how far the foot is from it: above it, the
// decoration floats; below it, the decoration is sunk in.
//
// It reads the world triangles once, when made; the nodes it was made from
// must not move while it is used. Plain geometry: no renderer, no physics.

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace engine {
class Node;
}

namespace content {

struct Footing {
    float lift = 0.f;    // metres from the surface to the foot: > 0 floats, < 0 sunk
    float height = 0.f;  // the decoration's own height along its up axis
};

// Where the ray from `origin` along `dir` crosses the triangle `a`, `b`, `c`, from either side:
// the distance in lengths of `dir`, and the weights of `b` and `c`; nothing where it misses.
std::optional<glm::vec3> CrossTriangle(glm::vec3 origin, glm::vec3 dir, glm::vec3 a, glm::vec3 b,
                                       glm::vec3 c);

class SurfaceProbe {
  public:
    // The surfaces are every mesh below `cake` except those in subtrees that `leaveOut` names.
    SurfaceProbe(const engine::Node& cake,
                 const std::function<bool(const engine::Node&)>& leaveOut);

    // The footing of `decoration`, a node below the cake; nothing when it has no mesh or no
    // surface faces its foot within reach.
    std::optional<Footing> FootingOf(const engine::Node& decoration) const;

  private:
    struct Triangle {
        glm::vec3 a, b, c;     // world positions
        glm::vec3 na, nb, nc;  // world normals
        glm::vec3 lo, hi;      // bounds
        const engine::Node* owner;
    };
    std::vector<Triangle> triangles_;
};

}  // namespace content

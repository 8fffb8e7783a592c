#pragma once
// Private to the renderer: coarser stand-ins for a mesh's triangles in the key light's shadow
// map. A part seen from across the table is finer than the map can show: a texel of the map is
// wider than the steps between its rings of vertices. The map only needs its surface to within a
// fraction of a texel, so the shadow pass draws the coarsest stand-in that stays that close, and
// the rest of the frame the mesh as it is. A stand-in keeps the mesh's vertices (a subset of
// them), its winding and its open edges, so what it casts, and what it shades on its own
// surface, differs from the mesh's by less than the error it reports.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

struct CasterLevel {
    // How far its surface strays from the mesh's at most, in the mesh's own units.
    float error = 0.f;
    std::vector<std::uint32_t> indices;  // three a triangle, into the mesh's vertices
};

// Ever coarser stand-ins for the triangles `indices` over `positions`, finest first, each with
// markedly fewer triangles than the one before it (and the first than the mesh). Empty when the
// mesh has nothing to leave out.
std::vector<CasterLevel> CasterLevels(const std::vector<glm::vec3>& positions,
                                      const std::vector<std::uint32_t>& indices);

// Of levels whose errors are `errors` (finest first), the coarsest that strays by no more than
// `allowed` when drawn `scale` times its size: its place, or -1 when none does (the mesh itself).
int CoarsestWithin(const std::vector<float>& errors, float scale, float allowed);

}  // namespace engine

#include "cake/live/ink_keys.h"

#include <engine/core/math.h>
#include <engine/core/object.h>
#include <engine/render/mesh.h>
#include <engine/render/mesh_renderer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

using namespace engine;

namespace {
// What sharing a key with a touching renderer costs: more than sharing keys with every other.
constexpr double kTouchingCost = 1e9;
// Sharing with a renderer that does not touch costs the less the farther off it stands; this
// much of a gap, in metres, halves the cost of one that all but touches.
constexpr float kNearGap = 0.01f;

struct Held {
    Ref<MeshRenderer> renderer;
    int first = 0;
    int count = 1;
    glm::vec4 value{0.f};
};

std::vector<Held>& HeldRuns() {
    static std::vector<Held> held;
    return held;
}

// The pieces a mesh marks in its vertex colors' alpha (255 less the piece), and one.
int KeysPerSubmesh(const Mesh& mesh) {
    long most = 0;
    for (const Color& c : mesh.colors()) most = std::max(most, std::lround((1.f - c.a) * 255.f));
    return static_cast<int>(std::clamp(most, 0l, long{InkKeys::kCount - 1})) + 1;
}

float Gap(const Bounds& a, const Bounds& b) {
    return glm::length(
        glm::max(glm::abs(a.center - b.center) - a.extents - b.extents, glm::vec3(0.f)));
}
}  // namespace

glm::vec4 InkKeys::Take(MeshRenderer& renderer) {
    auto& held = HeldRuns();
    std::erase_if(held, [](const Held& h) { return !h.renderer; });
    for (const Held& h : held)
        if (h.renderer.get() == &renderer) return h.value;
    const Mesh* mesh = renderer.mesh().get();
    const int perSubmesh = mesh ? KeysPerSubmesh(*mesh) : 1;
    const int submeshes = mesh ? std::max(1, mesh->subMeshCount()) : 1;
    const int count = std::min(kCount, perSubmesh * submeshes);
    // What taking each key would cost, from the renderers that hold it now.
    std::array<double, kCount> cost{};
    const Bounds box = renderer.bounds();
    for (const Held& h : held) {
        const float gap = Gap(box, h.renderer->bounds());
        const double share = gap <= kTouchDistance ? kTouchingCost : kNearGap / (kNearGap + gap);
        for (int k = 0; k < h.count; ++k) cost[(h.first + k) % kCount] += share;
    }
    int first = 0;
    double least = std::numeric_limits<double>::infinity();
    for (int from = 0; from < kCount && least > 0.0; ++from) {
        double sum = 0.0;
        for (int k = 0; k < count; ++k) sum += cost[(from + k) % kCount];
        if (sum < least) least = sum, first = from;
    }
    const glm::vec4 value(static_cast<float>(first + 1), static_cast<float>(perSubmesh), 0.f, 0.f);
    held.push_back({Ref<MeshRenderer>(renderer), first, count, value});
    return value;
}

#include "content/studio_props.h"

#include "content/recipe_kit.h"

namespace content {

ItemModel Magnifier() {
    ItemModel m("magnifier");
    const int root = m.AddNode("magnifier", -1, {}, {0.f, 0.f, -20.f});
    const int rim = m.AddMaterial("Rim", kChocolate, 0.35f);
    const int glass = m.AddMaterial("Glass", kSky, 0.1f);
    const int handle = m.AddMaterial("Handle", kStrawberry, 0.4f);
    // Standing up, facing the camera: the ring round the glass, the glass, the handle below.
    std::vector<glm::vec3> ring = Ring(0.03f, 0.f, 40);
    for (auto& p : ring) p = {p.x, p.z + 0.06f, 0.f};
    const int body = m.AddNode("Body", root);
    m.AddMesh(body, rim, Sweep(ring, {0.005f}, 10, true));
    m.AddMesh(body, glass,
              RoundedExtrusion(CircleOutline(0.028f, 40), 0.003f, 0.001f)
                  .Transform({0, 0.06f, -0.0015f}));
    m.AddMesh(body, handle, Sweep({{0.f, 0.028f, 0.f}, {0.f, -0.02f, 0.f}}, {0.006f, 0.0075f}, 12));
    return m;
}

ItemModel PowderDish(std::optional<glm::vec3> color) {
    ItemModel m("powder");
    const int root = m.AddNode("powder", -1);
    const int china = m.AddMaterial("China", kWhite, 0.25f);
    const Profile saucer{{0, 0},          {0.04f, 0},        {0.055f, 0.006f},
                         {0.06f, 0.012f}, {0.056f, 0.0125f}, {0.045f, 0.006f},
                         {0, 0.005f}};
    m.AddMesh(root, china, Lathe(saucer, 40));
    if (!color) return m;
    const int dust = m.AddMaterial("Powder", *color, 0.95f);
    // A soft heap, a little uneven round its foot.
    const Profile heap{{0, 0.005f},        {0.036f, 0.005f},  {0.03f, 0.011f},
                       {0.02f, 0.022f},  {0.009f, 0.031f}, {0, 0.0335f}};
    m.AddMesh(root, dust, Lathe(heap, 36, [](float a, float t) {
                  return 1.f + 0.05f * (1.f - t) * std::sin(5.f * a) * std::cos(3.f * a);
              }));
    return m;
}

}  // namespace content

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

namespace {

// The saucer every powder stands on.
void AddSaucer(ItemModel& m, int node, int china) {
    const Profile saucer{{0, 0},          {0.05f, 0},        {0.068f, 0.007f},
                         {0.074f, 0.013f}, {0.07f, 0.0135f}, {0.056f, 0.007f},
                         {0, 0.006f}};
    m.AddMesh(node, china, Lathe(saucer, 48));
}

}  // namespace

ItemModel EmptySaucer() {
    ItemModel m("saucer");
    const int root = m.AddNode("saucer", -1);
    AddSaucer(m, root, m.AddMaterial("China", kWhite, 0.25f));
    return m;
}

ItemModel PowderStill(const std::string& name, glm::vec3 color, float shine) {
    ItemModel m(name);
    const int root = m.AddNode(name, -1);
    const int china = m.AddMaterial("China", kWhite, 0.25f);
    // A glazed bowl of pale blue, so that white sugar shows against it.
    const int glaze = m.AddMaterial("Bowl", Hex("#BFDCEB"), 0.2f);
    const int dust = m.AddMaterial("Powder", color, 0.95f - 0.6f * shine, 0.6f * shine);
    // A shallow bowl with a lip, the powder heaped in it and some spilt on the saucer.
    AddSaucer(m, root, china);
    const Profile bowl{{0, 0.006f},       {0.026f, 0.006f},  {0.03f, 0.01f},
                       {0.038f, 0.03f},   {0.041f, 0.034f},  {0.0385f, 0.0345f},
                       {0.034f, 0.031f},  {0.026f, 0.013f},  {0, 0.011f}};
    m.AddMesh(root, glaze, Lathe(bowl, 40));
    const Profile heap{{0, 0.011f},       {0.034f, 0.029f},  {0.028f, 0.036f},
                       {0.018f, 0.045f},  {0.008f, 0.051f},  {0, 0.0525f}};
    m.AddMesh(root, dust, Lathe(heap, 40, [](float a, float t) {
                  return 1.f + 0.06f * (1.f - t) * std::sin(5.f * a) * std::cos(3.f * a);
              }));
    // Spilt grains: small flat mounds on the saucer, placed by a fixed rule.
    MeshPart grains;
    for (int k = 0; k < 14; ++k) {
        const float a = 2.4f * float(k) + 0.3f;
        const float r = 0.046f + 0.012f * float((k * 7) % 5) / 4.f;
        const float size = 0.0025f + 0.0015f * float((k * 3) % 4) / 3.f;
        grains.Add(Ball(size, 8, {1.f, 0.45f, 1.f})
                       .Transform({r * std::sin(a), 0.0068f, r * std::cos(a)}));
    }
    m.AddMesh(root, dust, std::move(grains));
    return m;
}

}  // namespace content

#pragma once
// Small cake items for the tests, made in code as the importer would hand
// them over: a tier body cut into wedge pieces (each a CakePiece with a
// collider and a number pivot on its side), a piped topping ring, a ribbon
// band (root > scale > rotate > mesh) and a plate. Sizes are a real tier's:
// 0.1 m radius, 0.11 m high.

#include <engine/assets/model_data.h>
#include <engine/storage/json_node.h>

#include <glm/gtc/constants.hpp>
#include <memory>
#include <string>

namespace caketest {

inline constexpr float kRadius = 0.1f;
inline constexpr float kHeight = 0.11f;

inline engine::JsonNode Extras(const std::string& json) {
    return *engine::JsonNode::Parse(json);
}

// Adds a mesh of a surface of revolution: `profile` (radius, height, normal r, normal y) swept
// over [a0, a1] in `steps`; normals bend towards the wedge's borders within `groove` metres, so
// that neighbouring pieces meet in a fine crease.
inline int AddSweep(engine::ModelData& model, const std::string& name,
                    const std::vector<glm::vec4>& profile, float a0, float a1, int steps,
                    float groove, int material) {
    engine::ModelMesh mesh;
    mesh.name = name;
    for (int s = 0; s <= steps; ++s) {
        const float a = a0 + (a1 - a0) * float(s) / float(steps);
        const glm::vec3 radial(std::sin(a), 0, std::cos(a));
        const glm::vec3 tangent(std::cos(a), 0, -std::sin(a));
        for (const glm::vec4& p : profile) {
            mesh.positions.push_back(radial * p.x + glm::vec3(0, p.y, 0));
            glm::vec3 n = glm::normalize(radial * p.z + glm::vec3(0, p.w, 0));
            if (groove > 0.f) {
                const float toStart = (a - a0) * std::max(p.x, 0.01f),
                            toEnd = (a1 - a) * std::max(p.x, 0.01f);
                if (toStart < groove) n = glm::normalize(glm::mix(-tangent, n, toStart / groove));
                if (toEnd < groove) n = glm::normalize(glm::mix(tangent, n, toEnd / groove));
            }
            mesh.normals.push_back(n);
        }
    }
    const int rows = static_cast<int>(profile.size());
    engine::ModelSubmesh sub;
    sub.material = material;
    for (int s = 0; s < steps; ++s)
        for (int r = 0; r + 1 < rows; ++r) {
            const std::uint32_t i0 = s * rows + r, i1 = i0 + 1, i2 = i0 + rows, i3 = i2 + 1;
            // Clockwise from outside, as the engine draws front faces.
            sub.indices.insert(sub.indices.end(), {i0, i2, i1, i2, i3, i1});
        }
    mesh.submeshes.push_back(sub);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (auto& p : mesh.positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
    mesh.boundsMin = lo;
    mesh.boundsMax = hi;
    model.meshes.push_back(std::move(mesh));
    return static_cast<int>(model.meshes.size()) - 1;
}

inline int AddNode(engine::ModelData& model, const std::string& name, int parent, int mesh = -1,
                   glm::vec3 position = glm::vec3(0.f), const std::string& extras = {}) {
    engine::ModelNode n;
    n.name = name;
    n.parent = parent;
    n.mesh = mesh;
    n.position = position;
    if (!extras.empty()) n.extras = Extras(extras);
    model.nodes.push_back(std::move(n));
    const int index = static_cast<int>(model.nodes.size()) - 1;
    if (parent >= 0)
        model.nodes[parent].children.push_back(index);
    else
        model.roots.push_back(index);
    return index;
}

inline int AddMaterial(engine::ModelData& model, const std::string& name, glm::vec4 color,
                       float roughness) {
    engine::ModelMaterial m;
    m.name = name;
    m.baseColor = color;
    m.roughness = roughness;
    model.materials.push_back(m);
    return static_cast<int>(model.materials.size()) - 1;
}

// Foot, side and rounded top rim of a tier, from the axis round to the axis.
inline std::vector<glm::vec4> TierProfile(float radius, float height) {
    std::vector<glm::vec4> p;
    const float round = 0.012f;
    // Closed underneath: the ink round a part is drawn from its back faces.
    p.push_back({0.f, 0.f, 0, -1});
    p.push_back({radius, 0.f, 0, -1});
    p.push_back({radius, 0.f, 1, 0});
    p.push_back({radius, height - round, 1, 0});
    for (int i = 1; i <= 4; ++i) {
        const float t = float(i) / 4.f * glm::half_pi<float>();
        p.push_back({radius - round + round * std::cos(t), height - round + round * std::sin(t),
                     std::cos(t), std::sin(t)});
    }
    p.push_back({0.f, height, 0, 1});
    return p;
}

// A tier body of `pieces` wedges; piece materials alternate between two glazes.
inline std::shared_ptr<engine::ModelData> TierBody(const std::string& name, int pieces,
                                                   glm::vec4 glazeA, glm::vec4 glazeB) {
    auto model = std::make_shared<engine::ModelData>();
    model->name = name;
    const int a = AddMaterial(*model, "GlazeA", glazeA, 0.25f);
    const int b = AddMaterial(*model, "GlazeB", glazeB, 0.3f);
    const int root = AddNode(*model, name, -1, -1, glm::vec3(0.f), R"({"tag":"CakeTouch"})");
    const auto profile = TierProfile(kRadius, kHeight);
    for (int i = 0; i < pieces; ++i) {
        const float a0 = glm::two_pi<float>() * float(i) / float(pieces);
        const float a1 = glm::two_pi<float>() * float(i + 1) / float(pieces);
        const int mesh = AddSweep(*model, "Piece" + std::to_string(i), profile, a0, a1, 10, 0.004f,
                                  i % 2 ? b : a);
        const int piece = AddNode(
            *model, "Piece" + std::to_string(i), root, mesh, glm::vec3(0.f),
            R"({"components":["CakePiece"],"tag":"CakePiece","collider":"mesh","numberPivot":"Number"})");
        const float mid = (a0 + a1) * 0.5f;
        AddNode(*model, "Number", piece, -1,
                glm::vec3(std::sin(mid), 0, std::cos(mid)) * (kRadius + 0.002f) +
                    glm::vec3(0, kHeight * 0.7f, 0));
    }
    return model;
}

// A ring of piped cream on the tier's rim: one leaf.
inline std::shared_ptr<engine::ModelData> ToppingRing(const std::string& name, glm::vec4 cream) {
    auto model = std::make_shared<engine::ModelData>();
    model->name = name;
    const int m = AddMaterial(*model, "Cream", cream, 0.45f);
    std::vector<glm::vec4> tube;
    const float tubeRadius = 0.009f, ringRadius = kRadius - 0.008f;
    for (int i = 0; i <= 10; ++i) {
        const float t = -glm::pi<float>() + glm::two_pi<float>() * float(i) / 10.f;
        tube.push_back({ringRadius + tubeRadius * std::cos(t),
                        kHeight + tubeRadius * 0.8f + tubeRadius * std::sin(t), std::cos(t),
                        std::sin(t)});
    }
    const int mesh = AddSweep(*model, "Ring", tube, 0.f, glm::two_pi<float>(), 72, 0.f, m);
    const int root = AddNode(
        *model, name, -1, mesh, glm::vec3(0.f),
        R"({"components":["CakeTopping"],"tag":"Topping","collider":"mesh","numberPivot":"Number"})");
    AddNode(*model, "Number", root, -1, glm::vec3(0, kHeight + 0.012f, -ringRadius));
    return model;
}

// A band round the tier's foot: root > scale > rotate > band.
inline std::shared_ptr<engine::ModelData> RibbonBand(const std::string& name, glm::vec4 satin) {
    auto model = std::make_shared<engine::ModelData>();
    model->name = name;
    const int m = AddMaterial(*model, "Satin", satin, 0.2f);
    const float r = kRadius + 0.0015f;
    const float in = r - 0.003f;
    const std::vector<glm::vec4> band{{in, 0.004f, 0, -1}, {r, 0.004f, 0, -1}, {r, 0.004f, 1, 0},
                                      {r, 0.026f, 1, 0},   {r, 0.026f, 0, 1},  {in, 0.026f, 0, 1}};
    const int mesh = AddSweep(*model, "Band", band, 0.f, glm::two_pi<float>(), 72, 0.f, m);
    const int root =
        AddNode(*model, name, -1, -1, glm::vec3(0.f), R"({"components":["CakeRibbon"]})");
    const int scale = AddNode(*model, "Scale", root);
    const int rotate = AddNode(*model, "Rotate", scale);
    const int strip = AddNode(*model, "Band", rotate, mesh, glm::vec3(0.f),
                              R"({"tag":"RibbonStrip","collider":"mesh"})");
    AddNode(*model, "Number", strip, -1, glm::vec3(0, 0.015f, -r - 0.002f));
    model->nodes[root].extras =
        Extras(R"({"components":["CakeRibbon"],"numberPivot":"Scale/Rotate/Band/Number"})");
    return model;
}

// A porcelain plate whose top is y = 0.
inline std::shared_ptr<engine::ModelData> Plate(const std::string& name) {
    auto model = std::make_shared<engine::ModelData>();
    model->name = name;
    const int m = AddMaterial(*model, "Porcelain", {0.96f, 0.95f, 0.93f, 1}, 0.15f);
    const std::vector<glm::vec4> profile{{0.16f, -0.004f, 0.2f, -1},
                                         {0.17f, 0.004f, 0.6f, 0.8f},
                                         {0.165f, 0.006f, 0, 1},
                                         {0.13f, 0.0f, 0, 1},
                                         {0.f, 0.f, 0, 1}};
    const int mesh = AddSweep(*model, "Plate", profile, 0.f, glm::two_pi<float>(), 72, 0.f, m);
    AddNode(*model, name, -1, mesh, glm::vec3(0.f), R"({"tag":"Plate","collider":"mesh"})");
    return model;
}

}  // namespace caketest

namespace caketest {

// A leaf of three renderers under one root, with 2, 3 and 1 material slots: "A", "B", "C".
inline std::shared_ptr<engine::ModelData> ThreeRenderers(const std::string& name) {
    auto model = std::make_shared<engine::ModelData>();
    model->name = name;
    const int root = AddNode(*model, name, -1);
    const int counts[] = {2, 3, 1};
    const char* names[] = {"A", "B", "C"};
    for (int r = 0; r < 3; ++r) {
        engine::ModelMesh mesh;
        mesh.name = names[r];
        mesh.positions = {{0, 0, 0}, {0, 0.01f, 0}, {0.01f, 0, 0}};
        mesh.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
        for (int m = 0; m < counts[r]; ++m) {
            const int material =
                AddMaterial(*model, std::string(names[r]) + std::to_string(m),
                            {0.1f * float(r + 1), 0.1f * float(m + 1), 0.5f, 0.5f}, 0.5f);
            mesh.submeshes.push_back({{0, 1, 2}, material});
        }
        mesh.boundsMax = {0.01f, 0.01f, 0};
        model->meshes.push_back(mesh);
        AddNode(*model, names[r], root, static_cast<int>(model->meshes.size()) - 1, glm::vec3(0.f),
                R"({"collider":"box"})");
    }
    return model;
}

}  // namespace caketest

namespace caketest {

// A little dome of a decoration: root at the contact point > pivot > model, tagged "CakeDecor".
inline std::shared_ptr<engine::ModelData> Dome(const std::string& name, glm::vec4 color) {
    auto model = std::make_shared<engine::ModelData>();
    model->name = name;
    const int m = AddMaterial(*model, "Sugar", color, 0.3f);
    std::vector<glm::vec4> profile{{0.f, 0.f, 0, -1}, {0.015f, 0.f, 0, -1}};
    for (int i = 0; i <= 6; ++i) {
        const float t = glm::half_pi<float>() * float(i) / 6.f;
        profile.push_back({0.015f * std::cos(t), 0.015f * std::sin(t), std::cos(t), std::sin(t)});
    }
    const int mesh = AddSweep(*model, "Dome", profile, 0.f, glm::two_pi<float>(), 16, 0.f, m);
    const int root =
        AddNode(*model, name, -1, -1, glm::vec3(0.f), R"({"components":["CakeDecor"]})");
    const int pivot = AddNode(*model, "Pivot", root);
    AddNode(*model, "Dome", pivot, mesh, glm::vec3(0.f),
            R"({"tag":"CakeDecor","collider":"mesh"})");
    return model;
}

}  // namespace caketest

namespace caketest {

// A rosette on the rim: root > pivot (on the tier's axis) > model at +X, then the snap as the
// pivot's last child.
inline std::shared_ptr<engine::ModelData> Rosette(const std::string& name, glm::vec4 color,
                                                  glm::vec3 snap = {kRadius + 0.016f,
                                                                    kHeight + 0.01f, 0.f}) {
    auto model = Dome(name, color);
    model->nodes[0].extras = Extras(R"({"components":["CakeGarniture"]})");
    model->nodes[2].position = {kRadius, kHeight, 0};
    model->nodes[2].extras = Extras(R"({"tag":"Garniture","collider":"mesh"})");
    AddNode(*model, "Snap", 1, -1, snap);
    return model;
}

}  // namespace caketest

namespace caketest {

// A drum as wide as a tier, its rims sharp, as a part of its own.
inline std::shared_ptr<engine::ModelData> Drum(const std::string& name) {
    auto model = std::make_shared<engine::ModelData>();
    model->name = name;
    const int sponge = AddMaterial(*model, "Sponge", {0.9f, 0.8f, 0.6f, 1}, 0.3f);
    const std::vector<glm::vec4> profile{{0, 0, 0, -1},
                                         {kRadius, 0, 0, -1},
                                         {kRadius, 0, 1, 0},
                                         {kRadius, kHeight, 1, 0},
                                         {kRadius, kHeight, 0, 1},
                                         {0, kHeight, 0, 1}};
    const int mesh = AddSweep(*model, name, profile, 0.f, glm::two_pi<float>(), 48, 0.f, sponge);
    AddNode(*model, name, -1, mesh);
    return model;
}

}  // namespace caketest

/*
 * Turns a model in memory into glTF JSON plus one binary buffer, and hands both to MakeGlb. Vertex
 * and index data pass through a shared helper that appends to the buffer and records a buffer
 * view; accessors then refer to those views by index. Materials, meshes and nodes are written one
 * for one in the model's order, so the indices the model holds between them carry over unchanged.
 * The model itself is not modified, since mirroring and rewinding work on copies.
 */
#pragma once
// Writes a test model back as the glTF binary an artist's tool would make:
// glTF's right-handed space (x mirrored, triangles wound the other way),
// one accessor per channel and node extras as they were.

#include <engine/assets/model_data.h>

#include <nlohmann/json.hpp>

#include "engine/support/bundle_fixture.h"

namespace caketest {

inline engine::testing::Bytes GlbFromModel(const engine::ModelData& model) {
    using nlohmann::json;
    engine::testing::Bytes bin;
    json doc = {{"asset", {{"version", "2.0"}}}, {"scene", 0}};
    json accessors = json::array(), views = json::array(), meshes = json::array(), nodes = json::array(),
         materials = json::array();
    // Appends a block at a 4-byte boundary and returns its view's index. The offset must be read
    // after the padding and before the insert.
    auto view = [&](const void* data, std::size_t bytes, int target) {
        while (bin.size() % 4) bin.push_back(0);
        const std::size_t offset = bin.size();
        const auto* p = static_cast<const std::uint8_t*>(data);
        bin.insert(bin.end(), p, p + bytes);
        views.push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}, {"target", target}});
        return static_cast<int>(views.size()) - 1;
    };
    for (const auto& m : model.materials)
        materials.push_back({{"name", m.name},
                             {"pbrMetallicRoughness",
                              {{"baseColorFactor", {m.baseColor.r, m.baseColor.g, m.baseColor.b, m.baseColor.a}},
                               {"metallicFactor", 0.0},
                               {"roughnessFactor", m.roughness}}}});
    for (const auto& mesh : model.meshes) {
        std::vector<glm::vec3> pos = mesh.positions, nrm = mesh.normals;
        glm::vec3 lo(1e9f), hi(-1e9f);
        // Bounds are taken after the mirroring, because negation swaps the ends: x from 1 to 3
        // becomes -3 to -1.
        for (auto& p : pos) {
            p.x = -p.x;
            lo = glm::min(lo, p), hi = glm::max(hi, p);
        }
        for (auto& n : nrm) n.x = -n.x;
        accessors.push_back({{"bufferView", view(pos.data(), pos.size() * 12, 34962)},
                             {"componentType", 5126},
                             {"count", pos.size()},
                             {"type", "VEC3"},
                             {"min", {lo.x, lo.y, lo.z}},
                             {"max", {hi.x, hi.y, hi.z}}});
        const int posAccessor = static_cast<int>(accessors.size()) - 1;
        accessors.push_back({{"bufferView", view(nrm.data(), nrm.size() * 12, 34962)},
                             {"componentType", 5126},
                             {"count", nrm.size()},
                             {"type", "VEC3"}});
        const int nrmAccessor = static_cast<int>(accessors.size()) - 1;
        json primitives = json::array();
        for (const auto& sub : mesh.submeshes) {
            std::vector<std::uint32_t> idx = sub.indices;
            // Mirroring one axis flips which way a triangle faces, so (0, 1, 2) becomes (0, 2, 1)
            // to keep its front side. Indices left over after the last whole triangle stay put.
            for (std::size_t i = 0; i + 2 < idx.size(); i += 3) std::swap(idx[i + 1], idx[i + 2]);
            accessors.push_back({{"bufferView", view(idx.data(), idx.size() * 4, 34963)},
                                 {"componentType", 5125},
                                 {"count", idx.size()},
                                 {"type", "SCALAR"}});
            // Submeshes share their mesh's position and normal accessors and differ by indices: a
            // first mesh with two submeshes gets accessors 0 and 1 for vertices, then 2 and 3.
            json prim = {{"attributes", {{"POSITION", posAccessor}, {"NORMAL", nrmAccessor}}},
                         {"indices", static_cast<int>(accessors.size()) - 1}};
            // A negative index means no material, which glTF expresses by leaving the key out.
            if (sub.material >= 0) prim["material"] = sub.material;
            primitives.push_back(prim);
        }
        meshes.push_back({{"name", mesh.name}, {"primitives", primitives}});
    }
    for (const auto& n : model.nodes) {
        json node = {{"name", n.name}, {"translation", {-n.position.x, n.position.y, n.position.z}}};
        if (n.mesh >= 0) node["mesh"] = n.mesh;
        if (!n.children.empty()) node["children"] = n.children;
        // Goes through text so that the extras land as nested JSON, not as a quoted string.
        if (!n.extras.isNull()) node["extras"] = json::parse(n.extras.ToJson());
        nodes.push_back(node);
    }
    doc["scenes"] = {{{"nodes", model.roots}}};
    doc["nodes"] = nodes;
    doc["meshes"] = meshes;
    doc["materials"] = materials;
    doc["accessors"] = accessors;
    doc["bufferViews"] = views;
    // Rounds up to a multiple of 4: 10 gives 12, and the outer remainder keeps 12 at 12. The size
    // has to be read before bin is moved below.
    doc["buffers"] = {{{"byteLength", bin.size() + (4 - bin.size() % 4) % 4}}};
    return engine::testing::MakeGlb(doc, std::move(bin));
}

}  // namespace caketest

#pragma once
// ModelData: a 3D model as read from a glTF 2.0 binary (.glb), already in the
// engine's space (left-handed, Y up, +Z forward: the importer mirrors X,
// flips triangle winding and texture rows). It is plain data - node tree,
// meshes with one submesh per material slot, materials, embedded pictures and
// each node's `extras` (tags, colliders, components) - which the scene
// side turns into nodes and renderers. It is not a scene object and owns no
// GPU resource.
//
// The model comes from untrusted bundles: every index, count and byte range
// is checked, only embedded pictures are read, and no file or address a
// model names is ever opened. Shared as std::shared_ptr<const ModelData>.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/storage/json_node.h"

namespace engine {

class Texture;

struct ModelSubmesh {
    std::vector<std::uint32_t> indices;  // triangles, front faces clockwise seen from outside
    int material = -1;                   // into ModelData::materials; -1: the default material
};

struct ModelMesh {
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // empty when the model has none
    std::vector<glm::vec2> uvs;      // empty when the model has none; v = 0 is the picture's bottom
    std::vector<glm::vec4> colors;   // empty when the model has none
    std::vector<ModelSubmesh> submeshes;
    glm::vec3 boundsMin{0.f}, boundsMax{0.f};
};

struct ModelMaterial {
    std::string name;
    glm::vec4 baseColor{1.f};
    int baseColorTexture = -1;  // into ModelData::pictures
    glm::vec3 emission{0.f};
    float metallic = 0.f;
    float roughness = 1.f;
    bool transparent = false;   // alpha mode BLEND
    float alphaCutoff = -1.f;   // >= 0 for alpha mode MASK
    bool doubleSided = false;
};

// An embedded picture, still encoded; decoded on demand by LoadPicture.
struct ModelPicture {
    std::string name;
    std::string mimeType;
    std::vector<std::uint8_t> encoded;
};

struct ModelNode {
    std::string name;
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 scale{1.f};
    int mesh = -1;  // into ModelData::meshes
    int parent = -1;
    std::vector<int> children;
    JsonNode extras;  // null when the node has none
};

class ModelData {
public:
    // Parses a .glb; null and `error` set when it is damaged or breaks a rule above.
    static std::shared_ptr<ModelData> FromGlb(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

    std::string name;            // the asset's name, set by whoever loads it
    std::vector<ModelNode> nodes;
    std::vector<int> roots;      // top-level nodes of the model's scene, in order
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;
    std::vector<ModelPicture> pictures;

    // Index of the first node named `name` (depth first from the roots), or -1.
    int FindNode(std::string_view nodeName) const;
    // A new texture for picture `index`; null when it is missing or no PNG.
    std::shared_ptr<Texture> LoadPicture(int index, std::string* error = nullptr) const;
};

}  // namespace engine

#pragma once
// ItemModel: one item as its recipe builds it - a node tree with meshes,
// material slots and each node's extras (tag, collider, components) - and
// its writer to binary glTF. The engine's importer mirrors X to get from
// glTF's right-handed space to ours, so the writer mirrors on the way out
// and an artist's tool shows the item the right way round.
//
// Plain data, owned by the recipe run that made it.

#include <array>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/mesh_kit.h"

namespace content {

// A color as the palette writes it, "#RRGGBB".
glm::vec3 Hex(const char* rgb);

// A picture `width` by `height` as PNG bytes for a material (ItemModel::SetPicture), each texel
// the sRGB color `colorAt(x, y)` gives, clamped, rows from the bottom.
std::vector<std::uint8_t> PaintPicture(int width, int height,
                                       const std::function<glm::vec3(int x, int y)>& colorAt);

struct ItemMaterial {
    std::string name;
    glm::vec3 color{1.f};  // sRGB
    float roughness = 0.6f;
    float metallic = 0.f;
    // A PNG the color is multiplied by where the mesh gives texture coordinates, or empty: the
    // painted details of the colored look (a slice's pith between its segments).
    std::vector<std::uint8_t> picture{};
};

struct ItemNode {
    std::string name;
    int parent = -1;
    glm::vec3 position{0.f};
    glm::vec3 euler{0.f};
    glm::vec3 scale{1.f};
    // One submesh per material slot, in the order they were added.
    std::vector<std::pair<int, MeshPart>> submeshes;
    nlohmann::json extras = nlohmann::json::object();
    std::vector<int> children;
};

class ItemModel {
  public:
    explicit ItemModel(std::string name);

    const std::string& name() const { return name_; }
    int AddMaterial(const std::string& name, glm::vec3 srgb, float roughness = 0.6f,
                    float metallic = 0.f);
    // Several materials in one go, their slots in order:
    //   const auto [berry, leaf] = model.AddMaterials({{"Berry", red, 0.35f}, {"Leaf", green,
    //   0.6f}});
    template <std::size_t N>
    std::array<int, N> AddMaterials(const ItemMaterial (&materials)[N]) {
        std::array<int, N> slots{};
        for (std::size_t i = 0; i < N; ++i)
            slots[i] = AddMaterial(materials[i].name, materials[i].color, materials[i].roughness,
                                   materials[i].metallic);
        return slots;
    }
    // The material of that name when the item has one already.
    int Material(const std::string& name, glm::vec3 srgb, float roughness = 0.6f,
                 float metallic = 0.f);
    // Gives a material its picture (PNG bytes); the meshes in it then carry `uvs`.
    void SetPicture(int material, std::vector<std::uint8_t> png);
    int AddNode(const std::string& name, int parent, glm::vec3 position = glm::vec3(0.f),
                glm::vec3 euler = glm::vec3(0.f), glm::vec3 scale = glm::vec3(1.f));
    void AddMesh(int node, int material, MeshPart part);
    // Puts that material's submesh first on the node: the designer's tools read a part's own
    // colour from its first material.
    void LeadWith(int node, int material);

    // Extras the game reads from the model.
    void SetTag(int node, const std::string& tag);
    void SetMeshCollider(int node);
    void SetBoxCollider(int node, glm::vec3 center, glm::vec3 size);
    void SetLayer(int node, const std::string& layer);
    // Adds a component the template carries (the live cake adds the others).
    void AddComponent(int node, const std::string& type);
    // A field that names another node: its path of child names from `node`, which it must lie
    // below.
    void SetReference(int node, const std::string& field, int target);

    ItemNode& node(int index) { return nodes_.at(index); }
    const std::vector<ItemNode>& nodes() const { return nodes_; }
    const std::vector<ItemMaterial>& materials() const { return materials_; }
    std::size_t triangleCount() const;

    std::vector<std::uint8_t> WriteGlb() const;

  private:
    std::string name_;
    std::vector<ItemNode> nodes_;
    std::vector<ItemMaterial> materials_;
};

}  // namespace content

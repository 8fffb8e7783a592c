/*
 * Builds an item as a tree of nodes with meshes, materials and extra data, then writes it out as
 * one binary glTF. Nodes and materials are known by their index in order of adding; nothing here
 * removes or reorders them, and WriteGlb uses the same indices in the document. A parent has to be
 * added before its children, and the names on the way to a node must be final before SetReference
 * records its path. Positions, normals and rotations stay in the item's own space until WriteGlb
 * mirrors X, and colors stay sRGB until it makes them linear.
 */
#include "content/item_model.h"

#include <engine/assets/glb_writer.h>
#include <engine/render/color_space.h>
#include <engine/render/image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <stdexcept>

namespace content {
namespace {

// Rounds to 1e-6 so the numbers written do not depend on the last bit of a float sum.
double Tidy(float v) {
    // A sum such as 0.1f + 0.2f, about 0.300000012 as a double, comes out as 0.3.
    return std::round(double(v) * 1e6) / 1e6;
}

// Copies the bytes in the machine's own order, which matches glTF on a little-endian machine.
// WriteGlb's view lengths count 4 bytes for each float or index passed here.
template <class T>
void AppendRaw(std::vector<std::uint8_t>& out, const T& value) {
    std::uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

// Angles are in degrees and turn about Z first, then X, then Y. The order matters: (90, 90, 0)
// takes +Y to +Z and on to +X, while Y before X would leave it at +Z.
glm::quat EulerQuat(glm::vec3 euler) {
    const glm::vec3 r = glm::radians(euler);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

}  // namespace

// "#ff8000" gives (1, 0.502, 0). All six digits are needed: "fff" is read as 000fff, a blue with a
// little green and no red. Text that is no number gives black.
glm::vec3 Hex(const char* rgb) {
    if (*rgb == '#') ++rgb;
    const unsigned long v = std::strtoul(rgb, nullptr, 16);
    return glm::vec3(float((v >> 16) & 255), float((v >> 8) & 255), float(v & 255)) / 255.f;
}

std::vector<std::uint8_t> PaintPicture(int width, int height,
                                       const std::function<glm::vec3(int x, int y)>& colorAt) {
    engine::Image picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const glm::vec3 color = colorAt(x, y);
            std::uint8_t* px = &picture.pixels[(std::size_t(y) * width + x) * 4];
            // Channels are clamped before they are narrowed to a byte, which could not hold a
            // value past 255; 0.5 becomes 127.5 and rounds to 128.
            for (int c = 0; c < 3; ++c)
                px[c] = std::uint8_t(std::lround(255.f * std::clamp(color[c], 0.f, 1.f)));
            px[3] = 255;
        }
    return engine::EncodePng(picture);
}

ItemModel::ItemModel(std::string name) : name_(std::move(name)) {}

int ItemModel::AddMaterial(const std::string& name, glm::vec3 srgb, float roughness,
                           float metallic) {
    materials_.push_back({name, srgb, roughness, metallic});
    return static_cast<int>(materials_.size() - 1);
}

// A name already present wins over the other arguments: a second call with another color or
// roughness returns the first entry unchanged. AddMaterial does no such search and can add a name
// twice.
int ItemModel::Material(const std::string& name, glm::vec3 srgb, float roughness, float metallic) {
    for (std::size_t i = 0; i < materials_.size(); ++i)
        if (materials_[i].name == name) return static_cast<int>(i);
    return AddMaterial(name, srgb, roughness, metallic);
}

int ItemModel::AddNode(const std::string& name, int parent, glm::vec3 position, glm::vec3 euler,
                       glm::vec3 scale) {
    ItemNode n;
    n.name = name;
    n.parent = parent;
    n.position = position;
    n.euler = euler;
    n.scale = scale;
    nodes_.push_back(std::move(n));
    const int index = static_cast<int>(nodes_.size() - 1);
    // The link is kept on both sides: SetReference climbs by parent, WriteGlb writes the children.
    // A parent of -1 makes a root.
    if (parent >= 0) nodes_.at(parent).children.push_back(index);
    return index;
}

// A node holds one submesh per material, in order of first use: parts in materials 2, 5 and 2
// again leave two submeshes. WriteGlb writes its primitives in that order.
void ItemModel::AddMesh(int node, int material, MeshPart part) {
    auto& subs = nodes_.at(node).submeshes;
    for (auto& [m, p] : subs)
        if (m == material) {
            p.Add(part);
            return;
        }
    subs.emplace_back(material, std::move(part));
}

// Brings the material's submesh to the front and keeps the others in order: 3, 5, 7 led with 7
// becomes 7, 3, 5. A material the node does not use changes nothing.
void ItemModel::LeadWith(int node, int material) {
    auto& subs = nodes_.at(node).submeshes;
    const auto lead = std::find_if(subs.begin(), subs.end(),
                                   [&](const auto& sub) { return sub.first == material; });
    if (lead != subs.end()) std::rotate(subs.begin(), lead, lead + 1);
}

void ItemModel::SetTag(int node, const std::string& tag) {
    nodes_.at(node).extras["tag"] = tag;
}

// Shares its key with SetBoxCollider, so a node has one collider and the last call decides it.
void ItemModel::SetMeshCollider(int node) {
    nodes_.at(node).extras["collider"] = {{"type", "mesh"}};
}

void ItemModel::SetBoxCollider(int node, glm::vec3 center, glm::vec3 size) {
    // The live cake reads the box as it stands in its own space.
    nodes_.at(node).extras["collider"] = {
        {"type", "box"},
        {"center", {Tidy(center.x), Tidy(center.y), Tidy(center.z)}},
        {"size", {Tidy(size.x), Tidy(size.y), Tidy(size.z)}}};
}

// The bytes must already be a PNG, as PaintPicture returns: WriteGlb labels them so without
// looking. An empty vector leaves the material with its plain color.
void ItemModel::SetPicture(int material, std::vector<std::uint8_t> png) {
    materials_.at(material).picture = std::move(png);
}

void ItemModel::SetLayer(int node, const std::string& layer) {
    nodes_.at(node).extras["layer"] = layer;
}

// The first push turns the missing entry into an array; later types go behind it, and a repeated
// type is kept twice.
void ItemModel::AddComponent(int node, const std::string& type) {
    nodes_.at(node).extras["components"].push_back(type);
}

// Climbs from the target to the node and puts each name in front, so a Snap under a Pivot under
// the node is stored as "Pivot/Snap". The path is fixed at this call, and a later rename is not
// followed. A target outside the node's subtree climbs past its root to -1 and throws.
void ItemModel::SetReference(int node, const std::string& field, int target) {
    std::string path;
    for (int n = target; n != node; n = nodes_.at(n).parent) {
        if (n < 0)
            throw std::logic_error(name_ + ": " + nodes_.at(target).name + " is not below " +
                                   nodes_.at(node).name);
        path = nodes_.at(n).name + (path.empty() ? "" : "/" + path);
    }
    nodes_.at(node).extras[field] = path;
}

std::size_t ItemModel::triangleCount() const {
    std::size_t n = 0;
    for (const auto& node : nodes_)
        for (const auto& [m, p] : node.submeshes) n += p.triangleCount();
    return n;
}

std::vector<std::uint8_t> ItemModel::WriteGlb() const {
    using nlohmann::json;
    // One buffer holds everything. Mesh data comes first and in units of 4 bytes, so the offsets
    // noted before the pictures are multiples of 4 without padding.
    std::vector<std::uint8_t> bin;
    json accessors = json::array(), views = json::array(), meshes = json::array(),
         nodes = json::array();
    auto addView = [&](std::size_t offset, std::size_t length, int target) {
        views.push_back(
            {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", length}, {"target", target}});
        return static_cast<int>(views.size() - 1);
    };
    for (const ItemNode& n : nodes_) {
        json jn = {{"name", n.name}};
        if (!n.children.empty()) jn["children"] = n.children;
        if (n.position != glm::vec3(0.f))
            jn["translation"] = {Tidy(-n.position.x), Tidy(n.position.y), Tidy(n.position.z)};
        if (n.euler != glm::vec3(0.f)) {
            const glm::quat q = EulerQuat(n.euler);
            // Mirroring X keeps x and negates y and z of the rotation.
            jn["rotation"] = {Tidy(q.x), Tidy(-q.y), Tidy(-q.z), Tidy(q.w)};
        }
        if (n.scale != glm::vec3(1.f))
            jn["scale"] = {Tidy(n.scale.x), Tidy(n.scale.y), Tidy(n.scale.z)};
        if (!n.extras.empty()) jn["extras"] = n.extras;
        if (!n.submeshes.empty()) {
            json primitives = json::array();
            for (const auto& [material, part] : n.submeshes) {
                // An empty part would leave lo and hi at their inverted starting values, and glTF
                // allows no accessor without elements.
                if (part.positions.empty() || part.indices.empty())
                    throw std::runtime_error("node '" + n.name + "' has an empty mesh");
                const std::size_t count = part.positions.size();
                glm::vec3 lo(1e30f), hi(-1e30f);
                const std::size_t posOffset = bin.size();
                for (const auto& p : part.positions) {
                    // Mirrored and rounded before the bounds are taken, so that min and max are
                    // exactly those of the stored values.
                    const glm::vec3 g(float(Tidy(-p.x)), float(Tidy(p.y)), float(Tidy(p.z)));
                    lo = glm::min(lo, g);
                    hi = glm::max(hi, g);
                    AppendRaw(bin, g.x), AppendRaw(bin, g.y), AppendRaw(bin, g.z);
                }
                const int posView = addView(posOffset, count * 12, 34962);
                const std::size_t nrmOffset = bin.size();
                for (std::size_t i = 0; i < count; ++i) {
                    glm::vec3 v = i < part.normals.size() ? part.normals[i] : glm::vec3(0, 1, 0);
                    // A near-zero normal has no direction to normalize, so it points up, as does a
                    // vertex without a normal.
                    v = glm::length(v) > 1e-12f ? glm::normalize(glm::vec3(-v.x, v.y, v.z))
                                                : glm::vec3(0, 1, 0);
                    AppendRaw(bin, v.x), AppendRaw(bin, v.y), AppendRaw(bin, v.z);
                }
                const int nrmView = addView(nrmOffset, count * 12, 34962);
                const std::size_t idxOffset = bin.size();
                for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3) {
                    // Mirroring turns the winding over; swapping two corners turns it back.
                    AppendRaw(bin, part.indices[t]);
                    // Corners 0, 1, 2 go out as 0, 2, 1. The numbers need no offset, since each
                    // submesh has a position view of its own that starts at its first vertex.
                    AppendRaw(bin, part.indices[t + 2]);
                    AppendRaw(bin, part.indices[t + 1]);
                }
                const int idxView = addView(idxOffset, part.indices.size() * 4, 34963);
                // The pieces ride in the vertex color's alpha, 255 less the piece, so a mesh of one
                // piece keeps plain white.
                int uvs = -1;
                if (!part.uvs.empty()) {
                    const std::size_t uvOffset = bin.size();
                    for (std::size_t i = 0; i < count; ++i) {
                        // glTF counts rows from the top.
                        const glm::vec2 uv = i < part.uvs.size() ? part.uvs[i] : glm::vec2(0.f);
                        AppendRaw(bin, float(Tidy(uv.x)));
                        AppendRaw(bin, float(Tidy(1.f - uv.y)));
                    }
                    uvs = addView(uvOffset, count * 8, 34962);
                }
                int colors = -1;
                if (std::any_of(part.pieces.begin(), part.pieces.end(),
                                [](std::uint8_t p) { return p != 0; })) {
                    const std::size_t colOffset = bin.size();
                    for (std::size_t i = 0; i < count; ++i) {
                        // Piece 3 is written as alpha 252; a vertex past the end of the list
                        // counts as piece 0 and gets 255.
                        const std::uint8_t piece = i < part.pieces.size() ? part.pieces[i] : 0;
                        for (std::uint8_t c : {std::uint8_t{255}, std::uint8_t{255},
                                               std::uint8_t{255}, std::uint8_t(255 - piece)})
                            bin.push_back(c);
                    }
                    colors = addView(colOffset, count * 4, 34962);
                }
                accessors.push_back({{"bufferView", posView},
                                     {"componentType", 5126},
                                     {"count", count},
                                     {"type", "VEC3"},
                                     {"min", {lo.x, lo.y, lo.z}},
                                     {"max", {hi.x, hi.y, hi.z}}});
                accessors.push_back({{"bufferView", nrmView},
                                     {"componentType", 5126},
                                     {"count", count},
                                     {"type", "VEC3"}});
                accessors.push_back({{"bufferView", idxView},
                                     {"componentType", 5125},
                                     {"count", part.indices.size()},
                                     {"type", "SCALAR"}});
                // Taken right after the three pushes above and before the optional accessors are
                // added, so a is the positions, a + 1 the normals and a + 2 the indices.
                const int a = static_cast<int>(accessors.size()) - 3;
                json attributes = {{"POSITION", a}, {"NORMAL", a + 1}};
                if (uvs >= 0) {
                    accessors.push_back({{"bufferView", uvs},
                                         {"componentType", 5126},
                                         {"count", count},
                                         {"type", "VEC2"}});
                    attributes["TEXCOORD_0"] = accessors.size() - 1;
                }
                if (colors >= 0) {
                    accessors.push_back({{"bufferView", colors},
                                         {"componentType", 5121},
                                         {"normalized", true},
                                         {"count", count},
                                         {"type", "VEC4"}});
                    attributes["COLOR_0"] = accessors.size() - 1;
                }
                primitives.push_back(
                    {{"attributes", attributes}, {"indices", a + 2}, {"material", material}});
            }
            meshes.push_back({{"name", n.name}, {"primitives", primitives}});
            // Meshes are numbered apart from nodes, since only nodes with submeshes have one: a
            // bare root with two meshed children gives the children 0 and 1.
            jn["mesh"] = meshes.size() - 1;
        }
        nodes.push_back(std::move(jn));
    }
    json materials = json::array(), images = json::array(), textures = json::array();
    for (const auto& m : materials_) {
        // glTF takes this factor as linear light and multiplies a texture by it, so a picture
        // shows in its own colors only on a white material.
        json pbr = {{"baseColorFactor",
                     {Tidy(engine::SrgbToLinear(m.color.r)), Tidy(engine::SrgbToLinear(m.color.g)),
                      Tidy(engine::SrgbToLinear(m.color.b)), 1.0}},
                    {"metallicFactor", Tidy(m.metallic)},
                    {"roughnessFactor", Tidy(m.roughness)}};
        // A picture can have any length, so the buffer is padded before its offset is taken: after
        // one ending at byte 501, the next starts at 504. Its view bypasses addView, as a target
        // is meant for vertex and index data.
        if (!m.picture.empty()) {
            while (bin.size() % 4) bin.push_back(0);
            const std::size_t offset = bin.size();
            bin.insert(bin.end(), m.picture.begin(), m.picture.end());
            views.push_back(
                {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", m.picture.size()}});
            images.push_back(
                {{"name", m.name}, {"bufferView", views.size() - 1}, {"mimeType", "image/png"}});
            textures.push_back({{"source", images.size() - 1}});
            pbr["baseColorTexture"] = {{"index", textures.size() - 1}};
        }
        materials.push_back({{"name", m.name}, {"pbrMetallicRoughness", pbr}});
    }
    json roots = json::array();
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].parent < 0) roots.push_back(i);
    json doc = {{"asset", {{"version", "2.0"}, {"generator", "frostory-content"}}},
                {"scene", 0},
                {"scenes", {{{"name", name_}, {"nodes", roots}}}},
                {"nodes", nodes}};
    // glTF does not allow these arrays to be empty, so a list with nothing in it is left out.
    if (!meshes.empty()) doc["meshes"] = meshes;
    if (!materials.empty()) doc["materials"] = materials;
    if (!images.empty()) {
        doc["images"] = images;
        doc["textures"] = textures;
    }
    if (!accessors.empty()) {
        doc["accessors"] = accessors;
        doc["bufferViews"] = views;
        doc["buffers"] = {{{"byteLength", bin.size()}}};
    }
    // The buffer's length had to go into the document first, since bin is moved away here.
    return engine::PackGlb(doc.dump(), std::move(bin));
}

}  // namespace content

/*
 * Turns the bytes of a glTF binary into a ModelData that is either complete or not returned at
 * all. FromGlb lets tinygltf parse the container, then meshes, materials, pictures and nodes are
 * copied over, each index and number being checked on the way. The helpers report a bad model by
 * throwing through Fail, and FromGlb turns that into null plus a message. Buffer bytes are read
 * through AccessorReader, which proves the whole range once before the first read. Materials and
 * nodes refer to pictures and meshes by the file's own indices, so those lists must keep the
 * file's order and length.
 */
#include "engine/assets/model_data.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <glm/gtx/matrix_decompose.hpp>
#include <limits>

#include "engine/assets/tiny_gltf_config.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// Limits far above any cake part; they only stop hostile sizes early.
constexpr std::size_t kMaxVertices = 4'000'000;
// Compared with each primitive's index accessor by itself, whereas the vertex limit above is held
// against the running total of a whole mesh.
constexpr std::size_t kMaxIndices = 12'000'000;

// Does not derive from std::exception, so only a handler naming this type catches it, as the
// second try block of FromGlb does.
struct ImportError {
    std::string message;
};

// Being noreturn, it may end a branch of a function that has to return a value, as in GetIndex.
[[noreturn]] void Fail(std::string message) { throw ImportError{std::move(message)}; }

// A NaN or an infinity in a model spreads through every bound, transform and ray it touches:
// a model holding one is refused as a whole.
template <int N, class T>
bool Finite(const glm::vec<N, T>& v) {
    for (int i = 0; i < N; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}
// The order of the four components does not matter here, since each one is only tested.
bool Finite(const glm::quat& q) {
    return Finite(glm::vec4(q.x, q.y, q.z, q.w));
}
// The file's numbers are doubles that become floats: one beyond a float's range would be infinite.
bool FitsFloat(double v) {
    // 1e39 is a finite double but lies above the largest float, about 3.4e38, so isfinite alone
    // would let it through to the cast.
    return std::isfinite(v) && std::abs(v) <= std::numeric_limits<float>::max();
}
// An empty list passes. A property the file leaves out arrives that way, and the callers test the
// size before they read any element.
bool Finite(const std::vector<double>& values) {
    return std::all_of(values.begin(), values.end(), FitsFloat);
}

// The text is put together only on failure, so a call per vertex costs no formatting. A message
// reads like "mesh 'cup': position 7 is not a finite number".
void RequireFinite(bool finite, std::string_view owner, std::string_view what,
                   std::size_t element) {
    if (!finite) Fail(fmt::format("{}: {} {} is not a finite number", owner, what, element));
}

// The numbers of a collider in a node's extras ("center", "size", "radius").
void CheckColliderNumbers(const JsonNode& collider, const std::string& nodeName) {
    // A collider may also be a plain string such as "box", or be absent; neither carries numbers
    // to check.
    if (!collider.isObject()) return;
    const auto check = [&](const JsonNode& v, std::string_view key) {
        if (v.isNumber() && !FitsFloat(v.AsDouble()))
            Fail(fmt::format("node '{}': collider {} is not a finite number", nodeName, key));
    };
    for (const char* key : {"center", "size"})
        for (const JsonNode& v : collider[key].items()) check(v, key);
    check(collider["radius"], "radius");
}

// Keeps the encoded bytes; pictures are decoded later, and only if used.
bool KeepEncodedPicture(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                        const unsigned char* bytes, int size, void*) {
    // False tells tinygltf that this picture could not be taken.
    if (!bytes || size <= 0) return false;
    image->image.assign(bytes, bytes + size);
    // Marks the image as holding the encoded file instead of decoded pixels, so its width, height
    // and component fields describe nothing here.
    image->as_is = true;
    return true;
}

// glTF's space is right-handed with +X to the left; ours is left-handed with
// +X to the right. Mirroring X maps one onto the other.
glm::vec3 Mirror(glm::vec3 v) { return {-v.x, v.y, v.z}; }
// Mirroring X keeps a turn about the X axis and reverses turns about Y and Z. A quarter turn about
// Y, w = 0.707 and y = 0.707, becomes w = 0.707 and y = -0.707. It has to match the mirroring of
// positions, or child nodes would swing the wrong way.
glm::quat Mirror(glm::quat q) { return glm::quat(q.w, q.x, -q.y, -q.z); }

// Size in bytes; 0 stands for a type that is not handled, and AccessorReader refuses it.
int ComponentSize(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
        default: return 0;
    }
}

// Matrix types fall to 0 and are refused as well, because no caller here reads them.
int ComponentCount(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR: return 1;
        case TINYGLTF_TYPE_VEC2: return 2;
        case TINYGLTF_TYPE_VEC3: return 3;
        case TINYGLTF_TYPE_VEC4: return 4;
        default: return 0;
    }
}

// Reads accessor `index` as floats (normalized integers scaled to 0..1 or
// -1..1), `wanted` components per element, after checking every byte it touches.
class AccessorReader {
public:
    // Does the range checks once, so that Get and GetIndex can read without any. In return they
    // must be called with an element below count() and a component below components(). The reader
    // keeps pointers to the model's buffer and to `what`, so both must outlive it.
    AccessorReader(const tinygltf::Model& m, int index, const char* what) : what_(what) {
        if (index < 0 || static_cast<std::size_t>(index) >= m.accessors.size()) Fail(fmt::format("{}: no accessor {}", what, index));
        const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(index)];
        // A sparse accessor keeps replacement values in other views; reading just the base data
        // would give wrong numbers without notice.
        if (a.sparse.isSparse) Fail(fmt::format("{}: sparse accessors are not supported", what));
        componentType_ = a.componentType;
        components_ = ComponentCount(a.type);
        componentSize_ = ComponentSize(a.componentType);
        normalized_ = a.normalized;
        count_ = a.count;
        if (components_ == 0 || componentSize_ == 0) Fail(fmt::format("{}: unsupported accessor layout", what));
        // glTF allows an accessor with no view, meaning all zeros; here it is refused, since base_
        // would have nothing to point at.
        if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= m.bufferViews.size())
            Fail(fmt::format("{}: accessor without a buffer view", what));
        const tinygltf::BufferView& view = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= m.buffers.size())
            Fail(fmt::format("{}: buffer view without a buffer", what));
        const std::vector<unsigned char>& data = m.buffers[static_cast<std::size_t>(view.buffer)].data;
        const std::size_t elementSize = static_cast<std::size_t>(components_ * componentSize_);
        // A byteStride of 0 means tightly packed elements: three floats then follow each other
        // every 12 bytes.
        stride_ = view.byteStride ? view.byteStride : elementSize;
        if (stride_ < elementSize) Fail(fmt::format("{}: stride shorter than an element", what));
        // Every range in size_t, each sum checked against overflow.
        const std::size_t viewEnd = view.byteOffset + view.byteLength;
        // A sum smaller than one of its terms has wrapped around, so the first test must hold
        // before the second means anything.
        if (viewEnd < view.byteOffset || viewEnd > data.size()) Fail(fmt::format("{}: buffer view outside its buffer", what));
        // With no elements, count_ - 1 would wrap to a huge number; nothing is read in that case,
        // so the span is not computed.
        if (count_ > 0) {
            // Dividing instead of multiplying keeps the test itself from overflowing, and
            // guarantees that the span below fits in size_t.
            if (count_ > (std::numeric_limits<std::size_t>::max() - elementSize) / stride_)
                Fail(fmt::format("{}: accessor too large", what));
            // The last element needs only its own bytes, not a full stride. Three 12-byte
            // positions at stride 32 span 2 * 32 + 12 = 76 bytes, not 96.
            const std::size_t span = stride_ * (count_ - 1) + elementSize;
            // The offset is compared first, because the subtraction after it would wrap if the
            // offset were larger than the view.
            if (a.byteOffset > view.byteLength || span > view.byteLength - a.byteOffset)
                Fail(fmt::format("{}: accessor outside its buffer view", what));
        }
        base_ = data.data() + view.byteOffset + a.byteOffset;
    }

    std::size_t count() const { return count_; }
    int components() const { return components_; }

    // Multi-byte values are copied with memcpy because the file does not have to place them at an
    // aligned address. A normalized byte of 51 gives 51 / 255 = 0.2; without the flag it gives 51.
    float Get(std::size_t element, int component) const {
        const unsigned char* p = base_ + element * stride_ + static_cast<std::size_t>(component * componentSize_);
        switch (componentType_) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: { float f; std::memcpy(&f, p, 4); return f; }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized_ ? *p / 255.f : *p;
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                const auto v = static_cast<std::int8_t>(*p);
                // Signed types have one more negative step than positive ones: -128 / 127 is about
                // -1.008, so it is clamped to -1.
                return normalized_ ? std::max(v / 127.f, -1.f) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: { std::uint16_t v; std::memcpy(&v, p, 2); return normalized_ ? v / 65535.f : v; }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                std::int16_t v;
                std::memcpy(&v, p, 2);
                return normalized_ ? std::max(v / 32767.f, -1.f) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: { std::uint32_t v; std::memcpy(&v, p, 4); return static_cast<float>(v); }
            default: return 0.f;
        }
    }

    // Reads the value as an integer instead of going through Get, since a float holds whole
    // numbers exactly only up to 16,777,216. The result is not yet checked against the vertex
    // count; ImportMesh does that.
    std::uint32_t GetIndex(std::size_t element) const {
        const unsigned char* p = base_ + element * stride_;
        switch (componentType_) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *p;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: { std::uint16_t v; std::memcpy(&v, p, 2); return v; }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: { std::uint32_t v; std::memcpy(&v, p, 4); return v; }
            default: Fail(fmt::format("{}: indices must be unsigned integers", what_));
        }
    }

    // Positions ask for floats. The other attributes pass floatOnly as false, so that normalized
    // integers are accepted for them.
    void Require(int components, bool floatOnly) const {
        if (components_ != components) Fail(fmt::format("{}: expected {} components", what_, components));
        if (floatOnly && componentType_ != TINYGLTF_COMPONENT_TYPE_FLOAT) Fail(fmt::format("{}: expected floats", what_));
    }

private:
    const char* what_;
    // Address of element 0 inside the model's buffer, not owned.
    const unsigned char* base_ = nullptr;
    std::size_t stride_ = 0, count_ = 0;
    int componentType_ = 0, components_ = 0, componentSize_ = 0;
    bool normalized_ = false;
};

// Gives -1 when the primitive lacks the attribute, so callers test the sign before they build a
// reader.
int AttributeIndex(const tinygltf::Primitive& p, const char* name) {
    const auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
}

// Joins all primitives of a glTF mesh into one set of vertex arrays and makes one submesh of each.
// A primitive numbers its vertices from 0, so its indices are shifted by the vertices already
// stored: after a primitive with 100 vertices, index 0 of the next one becomes 100.
ModelMesh ImportMesh(const tinygltf::Model& m, const tinygltf::Mesh& src) {
    ModelMesh mesh;
    mesh.name = src.name;
    // Asked of all primitives before any is read, because an optional array must end up either
    // empty or exactly as long as the positions. If just one primitive has colors, the others must
    // be filled up with a default.
    bool hasNormals = false, hasUvs = false, hasColors = false;
    for (const auto& p : src.primitives) {
        hasNormals |= AttributeIndex(p, "NORMAL") >= 0;
        hasUvs |= AttributeIndex(p, "TEXCOORD_0") >= 0;
        hasColors |= AttributeIndex(p, "COLOR_0") >= 0;
    }
    for (const auto& p : src.primitives) {
        // -1 is tinygltf's value for a mode that was never set, and glTF's default mode is
        // triangles.
        if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES) Fail(fmt::format("mesh '{}': only triangles are supported", src.name));
        const int positionIndex = AttributeIndex(p, "POSITION");
        if (positionIndex < 0) Fail(fmt::format("mesh '{}': a primitive without positions", src.name));
        const AccessorReader positions(m, positionIndex, "POSITION");
        positions.Require(3, true);
        // Index of this primitive's first vertex in the joined arrays; taken before its positions
        // are appended.
        const std::size_t first = mesh.positions.size();
        const std::size_t count = positions.count();
        if (first + count > kMaxVertices) Fail(fmt::format("mesh '{}': too many vertices", src.name));
        const std::string owner = fmt::format("mesh '{}'", src.name);
        for (std::size_t i = 0; i < count; ++i) {
            mesh.positions.push_back(Mirror(glm::vec3(positions.Get(i, 0), positions.Get(i, 1), positions.Get(i, 2))));
            RequireFinite(Finite(mesh.positions.back()), owner, "position", i);
        }

        // Appends exactly `count` entries, read by push or made up by fill, which keeps the
        // optional arrays in step with the positions. A `components` of 0 leaves the check of the
        // layout to push.
        const auto readInto = [&](const char* name, int components, auto&& push, auto&& fill) {
            const int index = AttributeIndex(p, name);
            if (index < 0) {
                for (std::size_t i = 0; i < count; ++i) fill();
                return;
            }
            const AccessorReader r(m, index, name);
            // The loop below runs to the position count, so a shorter attribute would be read past
            // the range its reader has checked.
            if (r.count() != count) Fail(fmt::format("mesh '{}': {} count differs from positions", src.name, name));
            if (components > 0) r.Require(components, false);
            for (std::size_t i = 0; i < count; ++i) push(r, i);
        };
        if (hasNormals)
            readInto(
                "NORMAL", 3,
                [&](const AccessorReader& r, std::size_t i) {
                    mesh.normals.push_back(
                        Mirror(glm::vec3(r.Get(i, 0), r.Get(i, 1), r.Get(i, 2))));
                    RequireFinite(Finite(mesh.normals.back()), owner, "normal", i);
                },
                [&] { mesh.normals.emplace_back(0.f, 1.f, 0.f); });
        if (hasUvs)
            readInto(
                "TEXCOORD_0", 2,
                [&](const AccessorReader& r, std::size_t i) {
                    // glTF counts v from the top row of the picture and the engine from the
                    // bottom, so 0.25 becomes 0.75.
                    mesh.uvs.emplace_back(r.Get(i, 0), 1.f - r.Get(i, 1));
                    RequireFinite(Finite(mesh.uvs.back()), owner, "texture coordinate", i);
                },
                [&] { mesh.uvs.emplace_back(0.f, 0.f); });
        if (hasColors)
            readInto(
                "COLOR_0", 0,
                [&](const AccessorReader& r, std::size_t i) {
                    // Colors may come with or without alpha, so the fixed count that readInto can
                    // demand does not fit them.
                    if (r.components() != 3 && r.components() != 4)
                        Fail(fmt::format("mesh '{}': colors need 3 or 4 components", src.name));
                    // A color without alpha becomes opaque.
                    mesh.colors.emplace_back(r.Get(i, 0), r.Get(i, 1), r.Get(i, 2),
                                             r.components() == 4 ? r.Get(i, 3) : 1.f);
                    RequireFinite(Finite(mesh.colors.back()), owner, "color", i);
                },
                [&] { mesh.colors.emplace_back(1.f); });

        ModelSubmesh sub;
        sub.material = p.material;
        // -1 is valid and means the default material. The upper bound is the file's material list,
        // which FromGlb copies one for one.
        if (sub.material < -1 || sub.material >= static_cast<int>(m.materials.size()))
            Fail(fmt::format("mesh '{}': no material {}", src.name, p.material));
        std::vector<std::uint32_t> local;
        // A primitive without indices uses its vertices in stored order, three to a triangle;
        // numbering them 0, 1, 2 and so on lets both kinds share the checks below.
        if (p.indices >= 0) {
            const AccessorReader r(m, p.indices, "indices");
            if (r.components() != 1) Fail(fmt::format("mesh '{}': indices must be scalars", src.name));
            if (r.count() > kMaxIndices) Fail(fmt::format("mesh '{}': too many indices", src.name));
            local.reserve(r.count());
            for (std::size_t i = 0; i < r.count(); ++i) local.push_back(r.GetIndex(i));
        } else {
            for (std::size_t i = 0; i < count; ++i) local.push_back(static_cast<std::uint32_t>(i));
        }
        // Also keeps the loop below, which reads t + 1 and t + 2, inside the list.
        if (local.size() % 3 != 0) Fail(fmt::format("mesh '{}': index count is not a multiple of 3", src.name));
        sub.indices.reserve(local.size());
        for (std::size_t t = 0; t < local.size(); t += 3) {
            // Checked against this primitive's own count before the shift; afterwards, an index
            // that is too large could land on a vertex of another primitive. With first = 100, the
            // triangle 0, 1, 2 is stored as 100, 102, 101.
            for (std::size_t k = 0; k < 3; ++k)
                if (local[t + k] >= count) Fail(fmt::format("mesh '{}': index {} past the {} vertices", src.name, local[t + k], count));
            // Mirroring turns the winding over; swapping two corners turns it back.
            sub.indices.push_back(static_cast<std::uint32_t>(first + local[t]));
            sub.indices.push_back(static_cast<std::uint32_t>(first + local[t + 2]));
            sub.indices.push_back(static_cast<std::uint32_t>(first + local[t + 1]));
        }
        mesh.submeshes.push_back(std::move(sub));
    }
    // The bounds start from a real vertex instead of zero, or a mesh lying between x = 5 and x = 8
    // would get a minimum of 0. The positions are mirrored already, so the bounds are in engine
    // space. A mesh without vertices keeps zero bounds.
    if (!mesh.positions.empty()) {
        mesh.boundsMin = mesh.boundsMax = mesh.positions.front();
        for (const auto& v : mesh.positions) {
            mesh.boundsMin = glm::min(mesh.boundsMin, v);
            mesh.boundsMax = glm::max(mesh.boundsMax, v);
        }
    }
    return mesh;
}

ModelMaterial ImportMaterial(const tinygltf::Model& m, const tinygltf::Material& src) {
    ModelMaterial mat;
    mat.name = src.name;
    const auto& pbr = src.pbrMetallicRoughness;
    // Tested before the casts below, since casting a double beyond a float's range is undefined
    // behavior.
    if (!Finite(pbr.baseColorFactor) || !Finite(src.emissiveFactor) ||
        !FitsFloat(pbr.metallicFactor) || !FitsFloat(pbr.roughnessFactor) ||
        !FitsFloat(src.alphaCutoff))
        Fail(fmt::format("material '{}': a factor is not a finite number", src.name));
    // A list of another length is passed over and the default of ModelMaterial stays; the same
    // goes for the emission.
    if (pbr.baseColorFactor.size() == 4)
        mat.baseColor = glm::vec4(pbr.baseColorFactor[0], pbr.baseColorFactor[1], pbr.baseColorFactor[2], pbr.baseColorFactor[3]);
    mat.metallic = static_cast<float>(pbr.metallicFactor);
    mat.roughness = static_cast<float>(pbr.roughnessFactor);
    if (src.emissiveFactor.size() == 3)
        mat.emission = glm::vec3(src.emissiveFactor[0], src.emissiveFactor[1], src.emissiveFactor[2]);
    // An opaque material leaves `transparent` false and `alphaCutoff` at -1. A cutoff is taken
    // over only for MASK, because any value from 0 up switches alpha testing on later.
    mat.transparent = src.alphaMode == "BLEND";
    if (src.alphaMode == "MASK") mat.alphaCutoff = static_cast<float>(src.alphaCutoff);
    mat.doubleSided = src.doubleSided;
    // A material names a texture, and the texture names the image. If texture 2 has source 0, the
    // result is 0, which is also the index into ModelData::pictures.
    const int texture = pbr.baseColorTexture.index;
    if (texture >= 0) {
        if (static_cast<std::size_t>(texture) >= m.textures.size()) Fail(fmt::format("material '{}': no texture {}", src.name, texture));
        const int source = m.textures[static_cast<std::size_t>(texture)].source;
        // A source of -1 passes and is stored as it is, which equals having no texture.
        if (source < -1 || source >= static_cast<int>(m.images.size())) Fail(fmt::format("material '{}': no picture {}", src.name, source));
        mat.baseColorTexture = source;
    }
    return mat;
}

// No extras at all gives a null node, while extras that do not parse refuse the whole model.
JsonNode ParseExtras(const std::string& json, const std::string& nodeName) {
    if (json.empty()) return JsonNode();
    std::string error;
    auto node = JsonNode::Parse(json, &error);
    if (!node) Fail(fmt::format("node '{}': extras are not JSON: {}", nodeName, error));
    return std::move(*node);
}

// Works in passes that build on each other: copy and check each node, derive parents from the
// child lists, rule out cycles by walking up the parents, then collect the roots. A child may come
// before its parent in the file, so parents can't be set during the first pass.
void ImportNodes(const tinygltf::Model& m, ModelData& out) {
    const std::size_t n = m.nodes.size();
    out.nodes.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const tinygltf::Node& src = m.nodes[i];
        ModelNode& node = out.nodes[i];
        node.name = src.name;
        if (src.mesh < -1 || src.mesh >= static_cast<int>(m.meshes.size())) Fail(fmt::format("node '{}': no mesh {}", src.name, src.mesh));
        node.mesh = src.mesh;
        // The identity placement; whatever the file leaves out keeps these values. The quaternion
        // constructor takes w first.
        glm::vec3 t(0.f), s(1.f);
        glm::quat r(1.f, 0.f, 0.f, 0.f);
        if (!Finite(src.matrix) || !Finite(src.translation) || !Finite(src.rotation) ||
            !Finite(src.scale))
            Fail(fmt::format("node '{}': its placement is not made of finite numbers", src.name));
        // A matrix takes precedence over separate parts. It is stored column by column, so
        // elements 12 to 14 hold the translation.
        if (src.matrix.size() == 16) {
            glm::mat4 matrix;
            for (int c = 0; c < 4; ++c)
                for (int row = 0; row < 4; ++row) matrix[c][row] = static_cast<float>(src.matrix[static_cast<std::size_t>(c * 4 + row)]);
            glm::vec3 skew;
            glm::vec4 perspective;
            // Fails for a matrix that can't be split, such as one with a zero scale. Skew and
            // perspective are only received because the call demands them; ModelNode has no place
            // for them.
            if (!glm::decompose(matrix, s, r, t, skew, perspective)) Fail(fmt::format("node '{}': matrix is not a placement", src.name));
        } else {
            if (src.translation.size() == 3) t = glm::vec3(src.translation[0], src.translation[1], src.translation[2]);
            // glTF stores x, y, z, w, while the constructor wants w first, hence element 3 in
            // front.
            if (src.rotation.size() == 4)
                r = glm::normalize(glm::quat(static_cast<float>(src.rotation[3]), static_cast<float>(src.rotation[0]),
                                             static_cast<float>(src.rotation[1]), static_cast<float>(src.rotation[2])));
            if (src.scale.size() == 3) s = glm::vec3(src.scale[0], src.scale[1], src.scale[2]);
        }
        // Finite parts can still overflow a float or make a zero rotation.
        if (!Finite(t) || !Finite(r) || !Finite(s))
            Fail(fmt::format("node '{}': its placement is not made of finite numbers", src.name));
        node.position = Mirror(t);
        node.rotation = Mirror(r);
        // The scale is not mirrored: a factor along an axis acts the same in both directions of
        // that axis.
        node.scale = s;
        node.extras = ParseExtras(src.extras_json_string, src.name);
        if (node.extras.isObject()) CheckColliderNumbers(node.extras["collider"], src.name);
        for (const int child : src.children) {
            // Only the range is tested here; children with several parents and loops are found
            // once all lists are in place.
            if (child < 0 || static_cast<std::size_t>(child) >= n) Fail(fmt::format("node '{}': no child {}", src.name, child));
            node.children.push_back(child);
        }
    }
    // Each node has at most one parent, and the tree has no cycle.
    for (std::size_t i = 0; i < n; ++i) {
        for (const int child : out.nodes[i].children) {
            ModelNode& c = out.nodes[static_cast<std::size_t>(child)];
            // If nodes 0 and 4 both list child 7, its parent is already 0 when node 4 is handled,
            // and the model is refused. The second test catches a node that lists itself.
            if (c.parent != -1 || static_cast<std::size_t>(child) == i) Fail(fmt::format("node '{}' has two parents", c.name));
            c.parent = static_cast<int>(i);
        }
    }
    // Each node now has one parent at most, so a walk upwards is a single chain. Without a cycle
    // it takes fewer than n steps, so going past n proves a loop.
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t steps = 0;
        for (int p = out.nodes[i].parent; p != -1; p = out.nodes[static_cast<std::size_t>(p)].parent)
            if (++steps > n) Fail("the node tree has a cycle");
    }
    // Takes the default scene, else the first one. A file without scenes gives -1, and then every
    // node without a parent becomes a root.
    const int sceneIndex = m.defaultScene >= 0 ? m.defaultScene : (m.scenes.empty() ? -1 : 0);
    if (sceneIndex >= static_cast<int>(m.scenes.size())) Fail("no such default scene");
    if (sceneIndex >= 0) {
        // Nodes the scene does not reach stay in `nodes`, so that indices remain valid, but no
        // root leads to them.
        for (const int root : m.scenes[static_cast<std::size_t>(sceneIndex)].nodes) {
            if (root < 0 || static_cast<std::size_t>(root) >= n) Fail(fmt::format("scene: no node {}", root));
            if (out.nodes[static_cast<std::size_t>(root)].parent != -1) Fail("scene: a root node has a parent");
            out.roots.push_back(root);
        }
    } else {
        for (std::size_t i = 0; i < n; ++i)
            if (out.nodes[i].parent == -1) out.roots.push_back(static_cast<int>(i));
    }
}

}  // namespace

std::shared_ptr<ModelData> ModelData::FromGlb(std::span<const std::uint8_t> bytes, std::string* error) {
    // `error` is optional, so all failures go through here instead of writing to it directly.
    const auto report = [&](std::string message) -> std::shared_ptr<ModelData> {
        if (error) *error = std::move(message);
        return nullptr;
    };
    // A glTF binary opens with a 12-byte header. The upper limit is there because tinygltf takes
    // the length as an unsigned int, and the cast below would cut a larger one short.
    if (bytes.size() < 12 || bytes.size() > std::numeric_limits<unsigned int>::max()) return report("not a glTF binary");
    tinygltf::TinyGLTF loader;
    // Both settings have to be made before loading. The second one makes tinygltf keep the text of
    // the extras, which ParseExtras reads.
    loader.SetImageLoader(&KeepEncodedPicture, nullptr);
    loader.SetStoreOriginalJSONForExtrasAndExtensions(true);
    tinygltf::Model model;
    std::string err, warn;
    bool ok = false;
    try {
        ok = loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(), static_cast<unsigned int>(bytes.size()), "");
    } catch (const std::exception& e) {
        return report(std::string("damaged glTF: ") + e.what());
    }
    // Some failures may leave only a warning, which then serves as the message.
    if (!ok) return report("damaged glTF: " + (err.empty() ? warn : err));

    auto out = std::make_shared<ModelData>();
    try {
        for (const auto& mesh : model.meshes) out->meshes.push_back(ImportMesh(model, mesh));
        for (const auto& material : model.materials) out->materials.push_back(ImportMaterial(model, material));
        // One entry is added per image, even for an image without bytes; skipping one would shift
        // the indices that materials hold.
        for (const auto& image : model.images) {
            ModelPicture picture;
            picture.name = image.name;
            picture.mimeType = image.mimeType;
            picture.encoded = image.image;
            out->pictures.push_back(std::move(picture));
        }
        ImportNodes(model, *out);
    } catch (const ImportError& e) {
        return report(e.message);
    }
    return out;
}

// Walks the tree with its own stack, so a deep tree can't exhaust the call stack. Roots and
// children are pushed in reverse because the last one pushed is visited first: children 1, 2 go in
// as 2, 1 and come out as 1, 2. Nodes outside the scene are not found.
int ModelData::FindNode(std::string_view nodeName) const {
    std::vector<int> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const ModelNode& node = nodes[static_cast<std::size_t>(i)];
        if (node.name == nodeName) return i;
        for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) stack.push_back(*it);
    }
    return -1;
}

// Decodes anew on each call and keeps nothing, so a caller that wants to share the texture must
// hold on to it.
std::shared_ptr<Texture> ModelData::LoadPicture(int index, std::string* error) const {
    if (index < 0 || static_cast<std::size_t>(index) >= pictures.size()) {
        if (error) *error = fmt::format("no picture {}", index);
        return nullptr;
    }
    const ModelPicture& picture = pictures[static_cast<std::size_t>(index)];
    if (picture.encoded.empty()) {
        if (error) *error = "picture '" + picture.name + "' is not embedded";
        return nullptr;
    }
    auto texture = Texture::FromPng(picture.encoded, error);
    if (!texture) return nullptr;
    texture->SetName(picture.name);
    // A model's picture shrinks with the model as it moves off: its details blend rather than
    // flicker.
    texture->SetFilter(TextureFilter::Trilinear);
    return texture;
}

}  // namespace engine

/*
 * Keeps a mesh's vertex channels and submesh index lists on the CPU, and turns them into GPU
 * buffers when the mesh is bound. The methods that alter drawn data raise the version, and
 * BindMesh uploads again when the version or the GL context generation differs from what it last
 * recorded. CasterRanges builds on that upload: it takes the index size and version BindMesh left
 * behind, so it has to run after it. The primitives at the end build their corner lists and go
 * through SetGeometry like other geometry.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/caster_levels.h"
#include "engine/render/mesh_gpu.h"

namespace engine {

// Starts with one empty submesh, so triangles(0) is valid on a mesh nobody has filled yet.
Mesh::Mesh() : submeshes_(1) {}
Mesh::~Mesh() = default;

// The GPU copy is left out: the new mesh has its own version count and makes its own buffers when
// first bound. Sharing the GL names would have two destructors delete the same buffers.
Mesh::Mesh(const Mesh& other)
    : name_(other.name_),
      positions_(other.positions_),
      normals_(other.normals_),
      uvs_(other.uvs_),
      colors_(other.colors_),
      submeshes_(other.submeshes_),
      bounds_(other.bounds_) {}

Mesh::Gpu::~Gpu() {
    // GL names mean something only in the context that made them. Without a context there is
    // nothing to call, and after a new one was made the same numbers may belong to other objects,
    // which deleting here would destroy.
    if (!gl::HasContext() || generation != gl::ContextGeneration()) return;
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (ibo) glDeleteBuffers(1, &ibo);
    if (casterIbo) glDeleteBuffers(1, &casterIbo);
}

// Made on first request, even for a const mesh, and holds no GL objects until Upload fills it. A
// mesh that is never drawn therefore never touches GL.
Mesh::Gpu& Mesh::gpu() const {
    if (!gpu_) gpu_ = std::make_unique<Gpu>();
    return *gpu_;
}

void Mesh::SetVertices(std::vector<glm::vec3> positions) {
    positions_ = std::move(positions);
    RecalculateBounds();
    Changed();
}

// The length is not checked here. Upload gives vertices past the end of a short channel the
// default value, and ignores entries past the vertex count.
void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    normals_ = std::move(normals);
    Changed();
}

void Mesh::SetUv(std::vector<glm::vec2> uv) {
    uvs_ = std::move(uv);
    Changed();
}

void Mesh::SetColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    Changed();
}

bool Mesh::SetGeometry(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals, std::vector<glm::vec2> uv,
                       std::vector<Color> colors, std::vector<std::uint32_t> triangles) {
    // Positions go first because SetTriangles checks the indices against the vertex count already
    // stored. The other channels are assigned directly, since the calls around them mark the
    // change.
    SetVertices(std::move(positions));
    normals_ = std::move(normals);
    uvs_ = std::move(uv);
    colors_ = std::move(colors);
    submeshes_.resize(1);
    return SetTriangles(std::move(triangles));
}

void Mesh::SetSubMeshCount(int count) {
    // Zero and negative counts become 1, keeping the rule that submesh 0 exists. Shrinking drops
    // the last lists; growing adds empty ones.
    submeshes_.resize(static_cast<std::size_t>(std::max(1, count)));
    Changed();
}

// The checks come before the first write, so a refused list leaves the mesh and its version as
// they were. An empty list is accepted and empties the submesh. With 4 vertices the highest index
// taken is 3, and with none a non-empty list is refused, so vertices must be set before triangles.
bool Mesh::SetTriangles(std::vector<std::uint32_t> indices, int submesh) {
    if (submesh < 0) return false;
    if (indices.size() % 3 != 0) return false;
    const std::size_t n = positions_.size();
    for (std::uint32_t i : indices)
        if (i >= n) return false;
    // Naming a submesh past the end creates it, with empty ones between: submesh 3 on a new mesh
    // gives four, of which 1 and 2 have no triangles.
    if (submesh >= subMeshCount()) submeshes_.resize(static_cast<std::size_t>(submesh) + 1);
    submeshes_[submesh] = std::move(indices);
    Changed();
    return true;
}

std::size_t Mesh::triangleCount() const {
    std::size_t n = 0;
    for (const auto& s : submeshes_) n += s.size() / 3;
    return n;
}

// Does not raise the version: the bounds are not part of the uploaded data, so a change to them
// needs no new upload.
void Mesh::RecalculateBounds() {
    if (positions_.empty()) {
        bounds_ = {};
        return;
    }
    glm::vec3 lo = positions_[0], hi = positions_[0];
    for (const glm::vec3& p : positions_) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

// Works by vertex index, across submeshes: triangles sharing an index are smoothed together, while
// vertices that merely lie at the same place keep separate normals and so a hard edge.
void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> n(positions_.size(), glm::vec3(0.f));
    for (const auto& tris : submeshes_)
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            const glm::vec3 a = positions_[tris[i]], b = positions_[tris[i + 1]], c = positions_[tris[i + 2]];
            // Left-handed, clockwise front faces: (b - a) x (c - a) points out.
            const glm::vec3 face = glm::cross(b - a, c - a);
            // The cross product is left unnormalized on purpose. Its length is twice the
            // triangle's area, so a triangle of area 2 pulls four times as hard on a shared corner
            // as one of area 0.5.
            n[tris[i]] += face;
            n[tris[i + 1]] += face;
            n[tris[i + 2]] += face;
        }
    for (glm::vec3& v : n) {
        const float len = glm::length(v);
        // A vertex in no triangle, or whose faces cancel out, has a sum near zero; dividing by its
        // length would give NaN, so it points up, as Upload does for missing normals.
        v = len > 1e-20f ? v / len : glm::vec3(0, 1, 0);
    }
    normals_ = std::move(n);
    Changed();
}

void Mesh::Clear() {
    positions_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    submeshes_.assign(1, {});
    bounds_ = {};
    Changed();
}

namespace {

// The layout the attribute pointers in Upload describe by offsetof: 12 bytes of position, 8 of
// normal, 8 of uv and 4 of color. The fourth normal component keeps the uv on a 4-byte boundary.
struct PackedVertex {
    float position[3];
    std::int16_t normal[4];  // snorm, w unused
    float uv[2];
    std::uint8_t color[4];
};
static_assert(sizeof(PackedVertex) == 32);

// Clamping first keeps the rounded value inside the integer type. 1 becomes 32767, -1 becomes
// -32767 and 0.5 becomes 16384; GL_TRUE in the attribute pointer turns them back into -1..1.
std::int16_t Snorm(float v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f)); }
std::uint8_t Unorm(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

void Upload(const Mesh& mesh, Mesh::Gpu& g) {
    if (!g.vao || g.generation != gl::ContextGeneration()) {
        // The old names are forgotten, not deleted, as they belong to a context that is gone. The
        // reset also clears instanceBuffer and castersMade, so BindMesh sets the instance
        // attributes again and CasterRanges rebuilds its buffer.
        g = {};
        g.generation = gl::ContextGeneration();
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        const GLsizei stride = sizeof(PackedVertex);
        glEnableVertexAttribArray(kAttribPosition);
        glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, position)));
        glEnableVertexAttribArray(kAttribNormal);
        glVertexAttribPointer(kAttribNormal, 3, GL_SHORT, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
        glEnableVertexAttribArray(kAttribUv);
        glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
        glEnableVertexAttribArray(kAttribColor);
        glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, color)));
        // The element buffer binding is stored in the vertex array bound above, so binding the
        // vertex array later brings the indices with it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    } else {
        glBindVertexArray(g.vao);
    }
    const auto& pos = mesh.vertices();
    const auto& nrm = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& col = mesh.colors();
    std::vector<PackedVertex> packed(pos.size());
    for (std::size_t i = 0; i < pos.size(); ++i) {
        PackedVertex& v = packed[i];
        std::memcpy(v.position, &pos[i], sizeof v.position);
        const glm::vec3 n = i < nrm.size() ? nrm[i] : glm::vec3(0, 1, 0);
        v.normal[0] = Snorm(n.x), v.normal[1] = Snorm(n.y), v.normal[2] = Snorm(n.z), v.normal[3] = 0;
        const glm::vec2 t = i < uv.size() ? uv[i] : glm::vec2(0.f);
        v.uv[0] = t.x, v.uv[1] = t.y;
        const Color c = i < col.size() ? col[i] : Color(1.f);
        v.color[0] = Unorm(c.r), v.color[1] = Unorm(c.g), v.color[2] = Unorm(c.b), v.color[3] = Unorm(c.a);
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    // Refilling the same buffer name keeps the attribute pointers in the vertex array valid, so
    // they are set up just once per context.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(), GL_STATIC_DRAW);

    // Up to 65535 vertices the highest index is 65534, which fits 16 bits, so the narrowing below
    // loses nothing. One vertex more and the whole mesh uses 32-bit indices.
    const bool small = pos.size() <= 0xFFFF;
    g.indexType = small ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    const std::size_t indexSize = small ? 2 : 4;
    std::vector<std::uint8_t> indices;
    g.ranges.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tris = mesh.triangles(s);
        // The range starts at a byte offset, while its count is in indices. With 16-bit indices
        // and 36 of them in submesh 0, submesh 1 starts at byte 72.
        g.ranges.push_back({indices.size(), static_cast<GLsizei>(tris.size())});
        const std::size_t at = indices.size();
        indices.resize(at + tris.size() * indexSize);
        for (std::size_t i = 0; i < tris.size(); ++i) {
            if (small) {
                const auto v = static_cast<std::uint16_t>(tris[i]);
                std::memcpy(&indices[at + i * 2], &v, 2);
            } else {
                std::memcpy(&indices[at + i * 4], &tris[i], 4);
            }
        }
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size()), indices.data(), GL_STATIC_DRAW);
    g.version = mesh.version();
}

}  // namespace

// On true the mesh's vertex array stays bound for the draw that follows. On false nothing was
// bound, so whatever vertex array was bound before still is.
bool BindMesh(const Mesh& mesh, GLuint instanceBuffer) {
    if (mesh.vertexCount() == 0) return false;
    Mesh::Gpu& g = mesh.gpu();
    if (!g.vao || g.version != mesh.version() || g.generation != gl::ContextGeneration())
        Upload(mesh, g);
    else
        glBindVertexArray(g.vao);
    // The vertex array remembers which buffer its instance attributes read, so they are set again
    // only for a different buffer or after the vertex array was remade.
    if (g.instanceBuffer != instanceBuffer) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // Model matrix columns at 4-7, then the per-instance values from 8.
        for (GLuint c = 0; c < 4 + Shader::kMaxInstanced; ++c) {
            glEnableVertexAttribArray(kAttribModel + c);
            // Reads from the buffer bound to GL_ARRAY_BUFFER at this moment. Each attribute is one
            // vec4, 16 bytes after the last: c = 2 is attribute 6 at byte 32, the third matrix
            // column. This relies on InstanceData having the matrix first and the values right
            // behind it.
            glVertexAttribPointer(kAttribModel + c, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  reinterpret_cast<void*>(sizeof(glm::vec4) * c));
            // Divisor 1 moves on once per instance instead of once per vertex.
            glVertexAttribDivisor(kAttribModel + c, 1);
        }
        g.instanceBuffer = instanceBuffer;
    }
    return true;
}

const Mesh::Gpu& CasterRanges(const Mesh& mesh) {
    Mesh::Gpu& g = mesh.gpu();
    // Compares with the uploaded version, not the mesh's own, because the index type used below
    // was chosen by that upload.
    if (g.castersMade && g.casterVersion == g.version) return g;
    g.casters.assign(static_cast<std::size_t>(mesh.subMeshCount()), {});
    g.casterErrors.assign(g.casters.size(), {});
    const std::size_t indexSize = g.indexType == GL_UNSIGNED_SHORT ? 2 : 4;
    std::vector<std::uint8_t> bytes;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        for (const CasterLevel& level : CasterLevels(mesh.vertices(), mesh.triangles(s))) {
            const std::size_t at = bytes.size();
            // Pushed in step with casterErrors, so one submesh and level number finds both the
            // range and its error.
            g.casters[static_cast<std::size_t>(s)].push_back(
                {at, static_cast<GLsizei>(level.indices.size())});
            g.casterErrors[static_cast<std::size_t>(s)].push_back(level.error);
            bytes.resize(at + level.indices.size() * indexSize);
            for (std::size_t i = 0; i < level.indices.size(); ++i) {
                if (indexSize == 2) {
                    const auto v = static_cast<std::uint16_t>(level.indices[i]);
                    std::memcpy(&bytes[at + i * 2], &v, 2);
                } else {
                    std::memcpy(&bytes[at + i * 4], &level.indices[i], 4);
                }
            }
        }
    }
    if (!bytes.empty()) {
        if (!g.casterIbo) glGenBuffers(1, &g.casterIbo);
        // Not through the element binding: that belongs to the vertex array bound now.
        glBindBuffer(GL_COPY_WRITE_BUFFER, g.casterIbo);
        glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    }
    g.casterVersion = g.version;
    g.castersMade = true;
    return g;
}

// ---- primitives ----

namespace {
std::shared_ptr<Mesh> Make(std::string name, std::vector<glm::vec3> p, std::vector<glm::vec3> n, std::vector<glm::vec2> uv,
                           std::vector<std::uint32_t> tris) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(std::move(name));
    mesh->SetGeometry(std::move(p), std::move(n), std::move(uv), {}, std::move(tris));
    return mesh;
}

// Adds one quad with corners a b c d listed clockwise as seen from its front.
void AddQuad(std::vector<glm::vec3>& p, std::vector<glm::vec3>& n, std::vector<glm::vec2>& uv, std::vector<std::uint32_t>& t,
             glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
    // Indices count from the vertices already present: the second quad of a list has base 4 and
    // adds 4 5 6 and 4 6 7. Corners are not shared between quads, so each face keeps its flat
    // normal and its own uv.
    const auto base = static_cast<std::uint32_t>(p.size());
    p.insert(p.end(), {a, b, c, d});
    n.insert(n.end(), 4, normal);
    uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}
}  // namespace

std::shared_ptr<Mesh> Mesh::Cube(float size) {
    const float h = size * 0.5f;
    std::vector<glm::vec3> p, n;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> t;
    // Each face: corners from its bottom left, clockwise seen from outside.
    const glm::vec3 axes[6][3] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  // front (-Z): right +X, up +Y
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  // back
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   // right
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, // left
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   // top
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, // bottom
    };
    for (const auto& f : axes) {
        // Center, right and up scaled to half the size. For the front face of a unit cube the
        // first corner, c - r - u, is (-0.5, -0.5, -0.5). Six faces give 24 vertices and 36
        // indices.
        const glm::vec3 c = f[0] * h, r = f[1] * h, u = f[2] * h;
        AddQuad(p, n, uv, t, c - r - u, c - r + u, c + r + u, c + r - u, f[0]);
    }
    return Make("Cube", std::move(p), std::move(n), std::move(uv), std::move(t));
}

namespace {
std::shared_ptr<Mesh> OneQuad(std::string name, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
    std::vector<glm::vec3> p, n;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> t;
    AddQuad(p, n, uv, t, a, b, c, d, normal);
    return Make(std::move(name), std::move(p), std::move(n), std::move(uv), std::move(t));
}
}  // namespace

std::shared_ptr<Mesh> Mesh::Plane(float size) {
    const float h = size * 0.5f;
    return OneQuad("Plane", {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {0, 1, 0});
}

std::shared_ptr<Mesh> Mesh::Quad(float size) {
    const float h = size * 0.5f;
    return OneQuad("Quad", {-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}, {0, 0, -1});
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments) {
    // Fewer than 3 segments or 2 rings would enclose no volume. The default 24 segments give 12
    // rings, so 13 rows of 25 vertices.
    segments = std::max(3, segments);
    const int rings = std::max(2, segments / 2);
    std::vector<glm::vec3> p, n;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> t;
    for (int r = 0; r <= rings; ++r) {
        const float v = float(r) / rings;
        const float phi = v * 3.14159265f;
        // Runs one past the last segment: the first and last column share a position but have u 0
        // and 1, so a texture wraps without running backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float u = float(s) / segments;
            const float theta = u * 6.28318531f;
            // The poles are exact, so their rings collapse to one point and no sliver faces inwards.
            const float sp = r == 0 || r == rings ? 0.f : std::sin(phi);
            const float cp = r == 0 ? 1.f : r == rings ? -1.f : std::cos(phi);
            // Minus cp puts row 0 at the bottom pole, so v grows upwards. The unit direction
            // serves as the normal too, whatever the radius.
            const glm::vec3 d(sp * std::cos(theta), -cp, sp * std::sin(theta));
            p.push_back(d * radius);
            n.push_back(d);
            uv.push_back({u, v});
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // a is in the lower row and b right above it. Next to a pole one of the two triangles
            // has two corners at the same point and covers no area.
            const auto a = std::uint32_t(r * row + s), b = std::uint32_t((r + 1) * row + s);
            t.insert(t.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    return Make("Sphere", std::move(p), std::move(n), std::move(uv), std::move(t));
}

}  // namespace engine

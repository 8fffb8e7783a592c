#pragma once
// Mesh: triangles with positions, normals, texture coordinates and vertex
// colors, split into submeshes, one per material slot of the renderer that
// draws it. Uploaded to the GPU once when first drawn after a change, as one
// interleaved buffer (32 bytes a vertex) and 16- or 32-bit indices. Meshes are
// assets shared by renderers: std::shared_ptr. They know nothing of nodes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/math.h"

namespace engine {

class Mesh {
public:
    Mesh();
    ~Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<glm::vec3>& vertices() const { return positions_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uv() const { return uvs_; }
    const std::vector<Color>& colors() const { return colors_; }
    std::size_t vertexCount() const { return positions_.size(); }

    // Setting positions recomputes the bounds. Other channels may be empty
    // (normals default to up, uv to 0, colors to white) or match the count.
    void SetVertices(std::vector<glm::vec3> positions);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetUv(std::vector<glm::vec2> uv);
    void SetColors(std::vector<Color> colors);

    // Replaces every channel and the triangles of one submesh at once (one change, one upload).
    bool SetGeometry(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals, std::vector<glm::vec2> uv,
                     std::vector<Color> colors, std::vector<std::uint32_t> triangles);

    int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    void SetSubMeshCount(int count);
    // Triangles of one submesh as vertex indices, three a triangle. Indices
    // past the vertex count are refused (false): meshes come from bundles.
    bool SetTriangles(std::vector<std::uint32_t> indices, int submesh = 0);
    const std::vector<std::uint32_t>& triangles(int submesh = 0) const { return submeshes_.at(submesh); }
    std::size_t triangleCount() const;

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Smooth normals: area-weighted face normals summed per vertex.
    void RecalculateNormals();

    // Empties every channel and submesh.
    void Clear();

    // Grows with every change; the GPU copy is refreshed when it is behind.
    std::uint64_t version() const { return version_; }

    // Primitives: centred on the origin, outward normals, uv 0..1 per face.
    static std::shared_ptr<Mesh> Cube(float size = 1.f);
    // A square in the XZ plane facing +Y.
    static std::shared_ptr<Mesh> Plane(float size = 1.f);
    // A square in the XY plane facing -Z (towards a camera looking along +Z).
    static std::shared_ptr<Mesh> Quad(float size = 1.f);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24);

    struct Gpu;  // the uploaded copy, private to the renderer
    Gpu& gpu() const;

private:
    void Changed() { ++version_; }
    std::string name_;
    std::vector<glm::vec3> positions_, normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<Color> colors_;
    std::vector<std::vector<std::uint32_t>> submeshes_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
    mutable std::unique_ptr<Gpu> gpu_;
};

}  // namespace engine

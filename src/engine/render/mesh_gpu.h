#pragma once
// Private to the renderer: a mesh's buffers on the GPU. The vertex array
// binds the interleaved vertex buffer to attributes 0-3 and the renderer's
// shared instance buffer (InstanceData) to 4-10.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"

namespace engine {

inline constexpr GLuint kAttribPosition = 0, kAttribNormal = 1, kAttribUv = 2, kAttribColor = 3, kAttribModel = 4,
                        kAttribInstance = 8;

// One instance: its model matrix and the values of up to three properties its
// shader takes per instance (so parts that differ only in color draw together).
struct InstanceData {
    glm::mat4 model;
    glm::vec4 values[Shader::kMaxInstanced];
};

struct Mesh::Gpu {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLuint instanceBuffer = 0;  // the buffer attributes 4-7 read, set when the vao was made
    std::uint64_t version = 0;
    std::uint32_t generation = 0;
    GLenum indexType = GL_UNSIGNED_SHORT;
    struct Range {
        std::size_t offset = 0;  // bytes into the index buffer
        GLsizei count = 0;
    };
    std::vector<Range> ranges;
    // Coarser stand-ins for the shadow pass (see caster_levels.h), made when a submesh first casts
    // after a change: in a buffer of their own, of `indexType`, finest first for each submesh,
    // with how far each strays from the mesh, in the mesh's units.
    GLuint casterIbo = 0;
    std::uint64_t casterVersion = 0;
    bool castersMade = false;
    std::vector<std::vector<Range>> casters;
    std::vector<std::vector<float>> casterErrors;
    ~Gpu();
};

// Uploads the mesh if it changed and binds its vertex array, with instance
// attributes reading `instanceBuffer`. False when there is nothing to draw.
bool BindMesh(const Mesh& mesh, GLuint instanceBuffer);

// The stand-ins for the shadow pass of a mesh BindMesh has just bound, made if they are behind it.
const Mesh::Gpu& CasterRanges(const Mesh& mesh);

}  // namespace engine

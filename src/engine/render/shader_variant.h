#pragma once
// Private to the renderer: one compiled and linked program of a Shader, with
// its uniforms looked up once so a draw sets them by index.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/gl.h"

namespace engine {

struct ShaderUniform {
    std::string name;
    GLint location = -1;
    GLenum type = 0;
    int textureUnit = -1;  // samplers only
};

struct ShaderVariant {
    // Looks names up as they are written in the renderer, without making strings of them.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };

    GLuint program = 0;
    std::uint32_t generation = 0;
    std::vector<ShaderUniform> uniforms;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> index;  // uniform name -> position in `uniforms`
    // Reads one of its shader's instanced properties as a uniform as well.
    bool readsInstancedUniform = false;
    bool failed = false;

    GLint Location(std::string_view name) const {
        auto it = index.find(name);
        return it == index.end() ? -1 : uniforms[it->second].location;
    }
};

}  // namespace engine

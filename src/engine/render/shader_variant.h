#pragma once
// Private to the renderer: one compiled and linked program of a Shader, with
// its uniforms looked up once so a draw sets them by index.

#include <string>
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
    GLuint program = 0;
    std::uint32_t generation = 0;
    std::vector<ShaderUniform> uniforms;
    std::unordered_map<std::string, int> index;  // uniform name -> position in `uniforms`
    bool failed = false;

    GLint Location(const std::string& name) const {
        auto it = index.find(name);
        return it == index.end() ? -1 : uniforms[it->second].location;
    }
};

}  // namespace engine

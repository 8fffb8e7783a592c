#include "game/bare_gl_loop.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

#include "engine/core/transform.h"
#include "engine/render/color_space.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "engine/render/shader_variant.h"
#include "engine/render/texture.h"

namespace {
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 position;
uniform mat4 model;
uniform mat4 viewProjection;
void main() { gl_Position = viewProjection * model * vec4(position, 1.0); }
)";
const char* kFragment = R"(#version 300 es
precision mediump float;
out vec4 color;
void main() { color = vec4(0.9, 0.8, 0.7, 1.0); }
)";

// The lit program's per-vertex and per-instance inputs that the bare loop does not vary: the
// engine's vertex layout puts them at these places.
constexpr unsigned kNormal = 1, kUv = 2, kColor = 3, kModel = 4, kBaseColor = 8, kEmission = 9;
constexpr glm::vec4 kLitBase{0.79f, 0.6f, 0.45f, 1.f};  // the flat color, in linear light

unsigned Compile(GLenum kind, const char* source) {
    const unsigned shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) throw std::runtime_error("the bare loop's shader does not compile");
    return shader;
}
}  // namespace

BareGlLoop::BareGlLoop(const std::vector<Draw>& draws, int width, int height, Shading shading)
    : width_(width), height_(height) {
    if (shading == Shading::Lit) {
        litShader_ = engine::Shader::Find("Lit");
        if (!litShader_ || litShader_->isError())
            throw std::runtime_error("the lit shader is missing");
        lit_ = &litShader_->Variant(engine::kForwardPass, {}, "_RECEIVE_SHADOWS_OFF");
        if (!lit_->program) throw std::runtime_error("the lit shader does not compile");
    }
    program_ = glCreateProgram();
    const unsigned vs = Compile(GL_VERTEX_SHADER, kVertex),
                   fs = Compile(GL_FRAGMENT_SHADER, kFragment);
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    modelLocation_ = glGetUniformLocation(program_, "model");
    viewProjectionLocation_ = glGetUniformLocation(program_, "viewProjection");

    // Its own target of the screen's size, as the engine draws to one before the window.
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    for (const Draw& d : draws) {
        if (!d.mesh || d.mesh->vertexCount() == 0) continue;
        std::vector<std::uint32_t> indices;
        for (int s = 0; s < d.mesh->subMeshCount(); ++s) {
            const auto& t = d.mesh->triangles(s);
            indices.insert(indices.end(), t.begin(), t.end());
        }
        if (indices.empty()) continue;
        Uploaded u;
        u.model = d.model;
        u.indexCount = static_cast<int>(indices.size());
        glGenVertexArrays(1, &u.vao);
        glBindVertexArray(u.vao);
        glGenBuffers(1, &u.vertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, u.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(d.mesh->vertices().size() * sizeof(glm::vec3)),
                     d.mesh->vertices().data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
        if (lit_ && d.mesh->normals().size() == d.mesh->vertices().size()) {
            glGenBuffers(1, &u.normalBuffer);
            glBindBuffer(GL_ARRAY_BUFFER, u.normalBuffer);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(d.mesh->normals().size() * sizeof(glm::vec3)),
                         d.mesh->normals().data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(kNormal);
            glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
        }
        glGenBuffers(1, &u.indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, u.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        triangles_ += u.indexCount / 3;
        meshes_.push_back(u);
    }
}

BareGlLoop::~BareGlLoop() {
    for (const Uploaded& u : meshes_) {
        glDeleteVertexArrays(1, &u.vao);
        glDeleteBuffers(1, &u.vertexBuffer);
        if (u.normalBuffer) glDeleteBuffers(1, &u.normalBuffer);
        glDeleteBuffers(1, &u.indexBuffer);
    }
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteProgram(program_);
}

// The lit program with every value it reads set as a material of its defaults would set it,
// lit by the scene's key light.
void BareGlLoop::UseLitProgram() {
    glUseProgram(lit_->program);
    for (const engine::ShaderUniform& u : lit_->uniforms) {
        if (u.type == GL_SAMPLER_2D || u.type == GL_SAMPLER_2D_SHADOW) {
            glActiveTexture(GL_TEXTURE0 + u.textureUnit);
            glBindTexture(GL_TEXTURE_2D, engine::Texture::White()->glHandle());
            continue;
        }
        const engine::ShaderProperty* declared = litShader_->FindProperty(u.name);
        if (!declared) continue;
        glm::vec4 x = declared->defaultValue;
        if (declared->type == engine::ShaderPropertyType::Color) x = engine::SrgbToLinear(x);
        if (u.type == GL_FLOAT) glUniform1f(u.location, x.x);
        if (u.type == GL_FLOAT_VEC4) glUniform4f(u.location, x.x, x.y, x.z, x.w);
    }
    glActiveTexture(GL_TEXTURE0);
    glVertexAttrib2f(kUv, 0.f, 0.f);
    glVertexAttrib4f(kColor, 1.f, 1.f, 1.f, 1.f);
    glVertexAttrib4fv(kBaseColor, glm::value_ptr(kLitBase));
    glVertexAttrib4f(kEmission, 0.f, 0.f, 0.f, 1.f);
    glVertexAttrib3f(kNormal, 0.f, 1.f, 0.f);  // for a mesh without normals
}

void BareGlLoop::SetLitValues(const glm::vec3& eye) {
    const engine::Light* light = engine::Light::main();
    const glm::vec3 toLight =
        light ? -glm::normalize(light->transform().forward()) : glm::vec3(0, 1, 0);
    const glm::vec3 color =
        light ? glm::vec3(engine::SrgbToLinear(light->color)) * light->intensity : glm::vec3(1.f);
    const float ambient = engine::RenderSettings::ambientIntensity;
    const glm::vec3 sky =
        glm::vec3(engine::SrgbToLinear(engine::RenderSettings::ambientSky)) * ambient;
    const glm::vec3 ground =
        glm::vec3(engine::SrgbToLinear(engine::RenderSettings::ambientGround)) * ambient;
    glUniform3fv(lit_->Location("u_CameraPos"), 1, glm::value_ptr(eye));
    glUniform3fv(lit_->Location("u_LightDir"), 1, glm::value_ptr(toLight));
    glUniform3fv(lit_->Location("u_LightColor"), 1, glm::value_ptr(color));
    glUniform3fv(lit_->Location("u_AmbientSky"), 1, glm::value_ptr(sky));
    glUniform3fv(lit_->Location("u_AmbientGround"), 1, glm::value_ptr(ground));
}

void BareGlLoop::Frame(const glm::mat4& viewProjection, const glm::vec3& eye) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glClearColor(0.1f, 0.1f, 0.1f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (lit_) {
        UseLitProgram();
        SetLitValues(eye);
        glUniformMatrix4fv(lit_->Location("u_ViewProj"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        for (const Uploaded& u : meshes_) {
            glBindVertexArray(u.vao);
            for (int c = 0; c < 4; ++c) glVertexAttrib4fv(kModel + c, glm::value_ptr(u.model[c]));
            glDrawElements(GL_TRIANGLES, u.indexCount, GL_UNSIGNED_INT, nullptr);
        }
        // The inputs it set stand for every program after it: back to GL's own.
        for (unsigned a = kNormal; a <= kEmission; ++a) glVertexAttrib4f(a, 0.f, 0.f, 0.f, 1.f);
    } else {
        glUseProgram(program_);
        glUniformMatrix4fv(viewProjectionLocation_, 1, GL_FALSE, glm::value_ptr(viewProjection));
        for (const Uploaded& u : meshes_) {
            glUniformMatrix4fv(modelLocation_, 1, GL_FALSE, glm::value_ptr(u.model));
            glBindVertexArray(u.vao);
            glDrawElements(GL_TRIANGLES, u.indexCount, GL_UNSIGNED_INT, nullptr);
        }
    }
    glBindVertexArray(0);
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);  // waits for the picture
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(0);
}

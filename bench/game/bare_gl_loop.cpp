#include "game/bare_gl_loop.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

#include "engine/render/mesh.h"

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

BareGlLoop::BareGlLoop(const std::vector<Draw>& draws, int width, int height)
    : width_(width), height_(height) {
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
        glDeleteBuffers(1, &u.indexBuffer);
    }
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteProgram(program_);
}

void BareGlLoop::Frame(const glm::mat4& viewProjection) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glClearColor(0.1f, 0.1f, 0.1f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjectionLocation_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    for (const Uploaded& u : meshes_) {
        glUniformMatrix4fv(modelLocation_, 1, GL_FALSE, glm::value_ptr(u.model));
        glBindVertexArray(u.vao);
        glDrawElements(GL_TRIANGLES, u.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);  // waits for the picture
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(0);
}

#pragma once
// BareGlLoop: the least a GL program could do to show the same picture's
// geometry: every mesh the game draws, uploaded once, drawn once a frame with
// one flat shader and no state changes between draws. The frame of the game
// is measured against it, so what the engine and game add shows as a ratio.
// Made with Shading::Lit it draws the same meshes the same way, but with the
// game's own lit program (its colors pass, without shadow look-ups) in place of
// the flat one: what the game's shading alone costs on this GL, for reference.

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {
class Mesh;
class Shader;
struct ShaderVariant;
}

class BareGlLoop {
  public:
    enum class Shading { Flat, Lit };
    struct Draw {
        std::shared_ptr<engine::Mesh> mesh;
        glm::mat4 model{1.f};
    };
    // Needs the current GL context; uploads every mesh.
    BareGlLoop(const std::vector<Draw>& draws, int width, int height,
               Shading shading = Shading::Flat);
    ~BareGlLoop();
    BareGlLoop(const BareGlLoop&) = delete;
    BareGlLoop& operator=(const BareGlLoop&) = delete;

    // Draws every mesh once with this view-projection (seen from `eye`, which only the lit
    // program reads) and waits for the picture.
    void Frame(const glm::mat4& viewProjection, const glm::vec3& eye = glm::vec3(0.f));
    long triangles() const { return triangles_; }

  private:
    void UseLitProgram();
    void SetLitValues(const glm::vec3& eye);
    struct Uploaded {
        unsigned vao = 0, vertexBuffer = 0, normalBuffer = 0, indexBuffer = 0;
        int indexCount = 0;
        glm::mat4 model{1.f};
    };
    std::vector<Uploaded> meshes_;
    unsigned program_ = 0, framebuffer_ = 0, color_ = 0, depth_ = 0;
    int modelLocation_ = -1, viewProjectionLocation_ = -1;
    std::shared_ptr<engine::Shader> litShader_;
    const engine::ShaderVariant* lit_ = nullptr;  // its program, for Shading::Lit
    int width_, height_;
    long triangles_ = 0;
};

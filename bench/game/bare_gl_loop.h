#pragma once
// BareGlLoop: the least a GL program could do to show the same picture's
// geometry: every mesh the game draws, uploaded once, drawn once a frame with
// one flat shader and no state changes between draws. The frame of the game
// is measured against it, so what the engine and game add shows as a ratio.

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {
class Mesh;
}

class BareGlLoop {
  public:
    struct Draw {
        std::shared_ptr<engine::Mesh> mesh;
        glm::mat4 model{1.f};
    };
    // Needs the current GL context; uploads every mesh.
    BareGlLoop(const std::vector<Draw>& draws, int width, int height);
    ~BareGlLoop();
    BareGlLoop(const BareGlLoop&) = delete;
    BareGlLoop& operator=(const BareGlLoop&) = delete;

    // Draws every mesh once with this view-projection and waits for the picture.
    void Frame(const glm::mat4& viewProjection);
    long triangles() const { return triangles_; }

  private:
    struct Uploaded {
        unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0;
        int indexCount = 0;
        glm::mat4 model{1.f};
    };
    std::vector<Uploaded> meshes_;
    unsigned program_ = 0, framebuffer_ = 0, color_ = 0, depth_ = 0;
    int modelLocation_ = -1, viewProjectionLocation_ = -1;
    int width_, height_;
    long triangles_ = 0;
};

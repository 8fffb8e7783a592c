#pragma once
// LineRenderer: a polyline drawn as a flat strip that faces the camera, of
// constant world width. Points are in world space or the node's own space.
// The texture coordinate runs along the line in world units (Tile: the
// material's "_MainTex" tiling repeats it) or 0..1 over its length (Stretch).

#include <memory>
#include <vector>

#include "engine/render/drawable.h"

namespace engine {

class Material;
class Mesh;

enum class LineTextureMode { Stretch, Tile };

class LineRenderer : public Cloneable<LineRenderer, Drawable> {
public:
    LineRenderer();
    LineRenderer(const LineRenderer& other);
    ~LineRenderer() override;

    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.01f;
    float endWidth = 0.01f;
    Color startColor{1.f};
    Color endColor{1.f};
    LineTextureMode textureMode = LineTextureMode::Stretch;

    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(Color color) { startColor = endColor = color; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    void SetPositionCount(int count) { points_.resize(static_cast<std::size_t>(count < 0 ? 0 : count)); }
    void SetPosition(int index, glm::vec3 p);
    glm::vec3 GetPosition(int index) const { return points_.at(static_cast<std::size_t>(index)); }
    void SetPositions(std::vector<glm::vec3> points) { points_ = std::move(points); }
    const std::vector<glm::vec3>& positions() const { return points_; }

    // Shared by default with every line; set one to change the look.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);

    Bounds bounds() const override;
    void CollectDraws(const Camera& camera, DrawList& out) override;

private:
    std::vector<glm::vec3> points_;
    std::shared_ptr<Material> material_;
    std::shared_ptr<Mesh> strip_;  // rebuilt for each camera that sees the line
};

}  // namespace engine

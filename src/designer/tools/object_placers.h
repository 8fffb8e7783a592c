#pragma once
// Authoring placers: lay out copies of one source object around a shape
// while a scene is built - on a circle, on the outline of a regular polygon,
// or along a curved path - each copy a child of the placer, on the shape and
// facing outward. A placement first removes every child of the placer, so
// placing again replaces the earlier copies. Nothing in the running game
// calls them; an authoring host does, and draws the selected placer's shape
// in green through DrawOutline.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/object.h>

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Node;
}

namespace ObjectPlacers {
// Every child of `placer`, last first, at once.
void DestroyObjects(engine::Node& placer);
}  // namespace ObjectPlacers

class CircleObjectsPlacer : public engine::Cloneable<CircleObjectsPlacer> {
  public:
    static constexpr float TWO_PI = 6.2831855f;
    enum class PlacingMode { Spacing = 0, Count = 1 };

    engine::Ref<engine::Node> sourceObject;
    PlacingMode mode = PlacingMode::Spacing;
    float spacing = 0.f;
    int count = 0;
    float radius = 0.f;

    void PlaceObjects();
    // Angle in radians; both in scene coordinates.
    void GetPointAndNormal(float angle, glm::vec3& point, glm::vec3& normal) const;
    // The circle as 36 segments in the placer's space, drawn green on the placer.
    std::vector<glm::vec3> Outline() const;
    void DrawOutline(bool shown);
};

class PolygonObjectsPlacer : public engine::Cloneable<PolygonObjectsPlacer> {
  public:
    static constexpr float TWO_PI = 6.2831855f;
    // Note the order: the opposite of the circle placer's.
    enum class PlacingMode { Count = 0, Spacing = 1 };

    engine::Ref<engine::Node> sourceObject;
    PlacingMode mode = PlacingMode::Count;
    int count = 0;
    float spacing = 0.f;
    float offset = 0.f;
    int sides = 3;
    float radius = 0.f;

    void PlaceObjects();
    // `t` is the fraction of the outline, 0..1.
    void GetPointAndNormal(float t, glm::vec3& point, glm::vec3& normal) const;
    glm::vec3 Corner(int k) const;
    std::vector<glm::vec3> Outline() const;
    void DrawOutline(bool shown);
};

// A cubic Bezier path through anchor points (with two handles between each
// pair), sampled into a vertex path of even steps that gives the length and
// the point, normal and rotation at a distance. Distances beyond either end
// wrap around (the looping end-of-path rule).
class BezierPath : public engine::Cloneable<BezierPath> {
  public:
    // Samples per curve segment.
    static constexpr int kSamplesPerSegment = 64;

    // Anchor, handle, handle, anchor, handle, handle, anchor, ... in the path's local space.
    void SetPoints(std::vector<glm::vec3> points);
    const std::vector<glm::vec3>& points() const { return points_; }
    engine::Event<> OnModified;

    float length() const { return length_; }
    glm::vec3 GetPointAtDistance(float distance) const;
    // Sideways to the path in its plane, pointing out of the curve's turn.
    glm::vec3 GetNormalAtDistance(float distance) const;
    glm::quat GetRotationAtDistance(float distance) const;

  private:
    void Sample();
    float Wrap(float distance) const;
    // Index and fraction of the sample step holding `distance`.
    std::pair<int, float> Locate(float distance) const;
    glm::vec3 Tangent(int step) const;
    std::vector<glm::vec3> points_;
    std::vector<glm::vec3> samples_;
    std::vector<float> distances_;
    float length_ = 0.f;
};

class PathObjectsPlacer : public engine::Cloneable<PathObjectsPlacer> {
  public:
    engine::Ref<engine::Node> sourceObject;
    float spacing = 0.f;
    float startOffset = 0.f;
    engine::Ref<BezierPath> pathCreator;

    void PlaceObjects();
    void OnEnable() override;
    void OnDisable() override;
    // A path given after the placer was enabled is followed from the first frame.
    void Start() override;

  private:
    engine::Subscription subscription_{};
    engine::Ref<BezierPath> subscribed_;
};

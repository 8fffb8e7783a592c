#pragma once
// The small orbit cameras of the authoring scenes, on the same model as the
// game camera in a simpler form: gestures from TouchManager move destination
// values, the destinations are clamped to limits with a little give while
// fingers are down, and the shown values follow every frame.
// - PreviewCamera: the item preview studio's perspective view, with presets.
// - PreviewSideCamera: its side view, a narrow view whose far plane follows
//   the orbit distance, so only what lies in front of the turning centre is
//   drawn: a cut through the item.
// - ConstructorCamera: the layer constructor's camera, which turns the cake
//   slowly for ever and can be refocused on a new cake size.
// Each is a component on its rig with a static instance of its own; its
// gesture handlers and tweens end with it. Main thread only.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace engine {
class Camera;
class Node;
class Texture;
}  // namespace engine

struct DragGesture;
struct ZoomGesture;

// What the three share; not a component of its own.
class OrbitCameraBase : public engine::Component {
  public:
    enum class DragMode { None = 0, Rotate = 1, Zoom = 2 };

    engine::Ref<engine::Node> pivot;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Camera> previewCamera;
    engine::Ref<engine::Node> cakePivot;

    float minVerticalAngle = -5.f;
    float maxVerticalAngle = 84.f;
    float springVerticalAngle = 5.f;
    float minDistanceDelta = 0.4f;
    float maxDistanceDelta = 0.2f;
    float minSpringDistance = 0.06f;
    float maxSpringDistance = 0.1f;
    float minPanX = -0.1f, maxPanX = 0.1f;
    float minPanY = -0.15f, maxPanY = 0.15f;
    float springPanX = 0.01f, springPanY = 0.01f;
    float rotateFactor = 1.f;
    float zoomFactor = 0.5f;
    float panFactor = 0.2f;
    float minDistance = 0.f, maxDistance = 0.f;
    glm::vec3 initAngles{0.f}, initPan{0.f};
    glm::vec3 destPosition{0.f};
    glm::vec3 destAngles{0.f}, angles{0.f};
    float destDistance = 0.f, distance = 0.f;
    glm::vec3 destPan{0.f}, pan{0.f};
    float distanceFactor = 0.f;
    DragMode dragMode = DragMode::None;

    bool isInteractive() const { return interactive_; }
    void SetInteractive(bool value) { interactive_ = value; }
    // Whether the camera component draws (the preview studio switches its
    // two views by it; the constructor camera always draws).
    bool isRendering() const { return rendering_; }
    void SetRendering(bool value);

    void OnDrag(const DragGesture& gesture);
    void OnZoom(const ZoomGesture& gesture);
    // The vertical view that keeps, at this screen's aspect, the horizontal
    // view the reference angle gives at 9:16 (the reference itself on wider screens).
    void Adjust();

    void Awake() override { Register(true); }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  protected:
    enum class Kind { Preview, Side, Constructor };
    explicit OrbitCameraBase(Kind kind) : kind_(kind) {}
    OrbitCameraBase(const OrbitCameraBase&) = default;
    virtual void Register(bool on) = 0;
    float referenceFieldOfView() const { return kind_ == Kind::Side ? 6.f : 30.f; }

  private:
    Kind kind_;
    bool interactive_ = true;
    bool rendering_ = true;
};

class PreviewCamera : public engine::Cloneable<PreviewCamera, OrbitCameraBase> {
  public:
    struct TargetPreset {
        std::string name;
        glm::vec3 angles{0.f};
        float distance = 0.f;
        glm::vec3 pan{0.f};
        std::shared_ptr<engine::Texture> preview;
    };

    PreviewCamera() : Cloneable(Kind::Preview) {}
    static PreviewCamera* instance();

    std::vector<TargetPreset> targets;

    void GoTo(const TargetPreset& target);
    void SaveTarget(const std::string& name);

  private:
    void Register(bool on) override;
    engine::Tween angTween_, disTween_, panTween_;
};

class PreviewSideCamera : public engine::Cloneable<PreviewSideCamera, OrbitCameraBase> {
  public:
    PreviewSideCamera() : Cloneable(Kind::Side) {
        minDistanceDelta = 0.8f;
        maxDistanceDelta = 0.8f;
    }
    static PreviewSideCamera* instance();

  private:
    void Register(bool on) override;
};

class ConstructorCamera : public engine::Cloneable<ConstructorCamera, OrbitCameraBase> {
  public:
    static constexpr float kTurnDegreesPerSecond = 18.f;

    ConstructorCamera() : Cloneable(Kind::Constructor) {}
    static ConstructorCamera* instance();

    void Focus(float height, float dist);

  private:
    void Register(bool on) override;
};

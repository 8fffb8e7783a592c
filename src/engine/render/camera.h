#pragma once
// Camera: a view of the loaded scenes. It looks along its node's +Z with +Y
// up, in perspective (vertical field of view, degrees) or orthographically
// (orthographicSize is half the view's height). Each frame the Renderer draws
// every enabled camera by `depth`, lowest first, into its target texture or
// the screen, so a stack is a base camera that clears and cameras above it
// that clear depth or nothing. Screen points are pixels from the bottom left
// of the target; viewport points run 0..1 over the camera's rect. Render()
// draws it at once into its target; sizes and aspect follow that target.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/layers.h"

namespace engine {

class RenderTarget;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Cloneable<Camera> {
public:
    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    bool orthographic = false;
    float fieldOfView = 60.f;       // vertical, degrees
    float orthographicSize = 5.f;   // half height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};  // sRGB
    unsigned cullingMask = Layers::kEverything;
    float depth = 0.f;
    Rect rect{0, 0, 1, 1};  // viewport, 0..1 of the target

    const std::shared_ptr<RenderTarget>& targetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTarget> target) { target_ = std::move(target); }

    // Size of what the camera draws into (its target, else the screen), and its part of it.
    glm::ivec2 targetSize() const;
    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    float aspect() const;

    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 cameraToWorldMatrix() const;
    glm::mat4 projectionMatrix() const;

    // Conversions. Screen and viewport z is the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
    // A ray from the near plane through the point, direction normalised.
    Ray ViewportPointToRay(glm::vec2 viewport) const;
    Ray ScreenPointToRay(glm::vec2 screen) const;

    // Draws this camera now into its target texture (or the screen's picture).
    void Render();

    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera tagged "MainCamera", else null.
    static Camera* main();
    // Enabled cameras, lowest depth first.
    static std::vector<Camera*> allCameras();

private:
    std::shared_ptr<RenderTarget> target_;
    bool registered_ = false;
};

}  // namespace engine

/*
 * Turns a camera's settings and its node's placement into matrices, point conversions and picking
 * rays, and keeps the camera in the render registry while it is enabled. Conversions meet in
 * viewport space: world points reach it through the view and projection matrices, screen points
 * through pixelRect. The way back to the world works from the field of view or half height instead
 * of inverting the projection. Sizes are read from the target or the screen at each call, so
 * results follow a resize at once.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/node.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"

namespace engine {

// The copy shares the target texture with the original but starts unregistered, so its destructor
// leaves the registry alone unless it was enabled itself.
Camera::Camera(const Camera& other)
    : Cloneable(other),
      orthographic(other.orthographic),
      fieldOfView(other.fieldOfView),
      orthographicSize(other.orthographicSize),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      clearFlags(other.clearFlags),
      backgroundColor(other.backgroundColor),
      cullingMask(other.cullingMask),
      depth(other.depth),
      rect(other.rect),
      target_(other.target_) {}

Camera::~Camera() {
    // Covers a camera deleted while still enabled, whose pointer would otherwise stay in the
    // registry.
    if (registered_) RenderRegistry::Remove(RenderRegistry::Get().cameras, this);
}

void Camera::OnEnable() {
    RenderRegistry::Add(RenderRegistry::Get().cameras, this);
    registered_ = true;
}

void Camera::OnDisable() {
    RenderRegistry::Remove(RenderRegistry::Get().cameras, this);
    registered_ = false;
}

Camera* Camera::main() {
    // The list is sorted by depth, so of several tagged cameras the one with the lowest depth is
    // returned.
    for (Camera* c : allCameras())
        if (c->node().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : RenderRegistry::Get().cameras)
        if (c->isActiveAndEnabled()) out.push_back(c);
    // The sort is stable so that cameras of equal depth keep their registry order and do not swap
    // places between calls.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

glm::ivec2 Camera::targetSize() const { return target_ ? glm::ivec2(target_->width(), target_->height()) : Screen::size(); }

Rect Camera::pixelRect() const {
    const glm::vec2 size = targetSize();
    // The edges are clamped, not the size, so a rect hanging over the border loses the outside
    // part: x -0.25 with width 0.5 on a target 800 wide gives pixels 0 to 200.
    const float x0 = std::clamp(rect.x, 0.f, 1.f), y0 = std::clamp(rect.y, 0.f, 1.f);
    const float x1 = std::clamp(rect.xMax(), 0.f, 1.f), y1 = std::clamp(rect.yMax(), 0.f, 1.f);
    return {x0 * size.x, y0 * size.y, std::max(0.f, x1 - x0) * size.x, std::max(0.f, y1 - y0) * size.y};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.f;
}

glm::mat4 Camera::cameraToWorldMatrix() const {
    // Position and rotation only: a scaled camera node does not stretch the view.
    const Transform& t = transform();
    return glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
}

glm::mat4 Camera::worldToCameraMatrix() const { return glm::inverse(cameraToWorldMatrix()); }

glm::mat4 Camera::projectionMatrix() const {
    // Keeps the near plane in front of the camera and the far plane behind the near one, as the
    // projection divides by their difference: near 0.3 with far 0.1 makes far 0.3001.
    const float n = std::max(nearClipPlane, 1e-5f), f = std::max(farClipPlane, n + 1e-4f);
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    return glm::perspectiveLH_NO(fieldOfView * kDegToRad, aspect(), n, f);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.f);
    const glm::vec4 clip = projectionMatrix() * view;
    // In perspective clip.w is the depth in front of the camera, so a point level with the camera
    // would divide by zero. Points behind it keep their negative w and come out mirrored; the
    // negative z returned tells them apart.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // Maps -1..1 to 0..1. The z is the view distance, not the clip depth, which is what
    // ViewportToWorldPoint needs to undo this.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 s) const {
    const Rect r = pixelRect();
    // A rect without width or height has no inverse, so that coordinate becomes 0.
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.f, r.height > 0 ? (s.y - r.y) / r.height : 0.f, s.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 v) const {
    const glm::vec2 ndc(v.x * 2.f - 1.f, v.y * 2.f - 1.f);
    glm::vec3 view;
    if (orthographic) {
        view = {ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, v.z};
    } else {
        // Half the view's height at distance 1: a field of view of 60 gives about 0.577, so at z
        // 10 the top edge lies 5.77 above the axis.
        const float t = std::tan(fieldOfView * kDegToRad * 0.5f);
        view = {ndc.x * t * aspect() * v.z, ndc.y * t * v.z, v.z};
    }
    return glm::vec3(cameraToWorldMatrix() * glm::vec4(view, 1.f));
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(glm::vec2 v) const {
    const glm::vec3 onNear = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    if (orthographic) return {onNear, transform().forward()};
    // Perspective rays fan out from the camera's position, whereas the orthographic ones above all
    // run parallel to its forward axis.
    return {onNear, glm::normalize(onNear - transform().position())};
}

Ray Camera::ScreenPointToRay(glm::vec2 s) const {
    // The z passed here is a filler, since ViewportPointToRay sets the depth to the near plane
    // itself.
    const glm::vec3 v = ScreenToViewportPoint({s.x, s.y, 0.f});
    return ViewportPointToRay({v.x, v.y});
}

void Camera::Render() {
    Renderer* r = Renderer::current();
    if (!r) throw std::runtime_error("Camera::Render needs a renderer (and its display)");
    r->RenderCamera(*this);
}

}  // namespace engine

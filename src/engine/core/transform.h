#pragma once
// Transform: a node's placement relative to its parent. World values are
// current whenever they are read (cached, recomputed after any change above).
// Euler angles that were set read back as set; otherwise they read 0..360.

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/math.h"

namespace engine {

class Node;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(Node& node) : node_(&node) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    glm::vec3 localPosition() const { return position_; }
    void SetLocalPosition(glm::vec3 p);
    glm::quat localRotation() const { return rotation_; }
    void SetLocalRotation(glm::quat q);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 localScale() const { return scale_; }
    void SetLocalScale(glm::vec3 s);
    void SetLocalScale(float s) { SetLocalScale(glm::vec3(s)); }

    glm::vec3 position() const;
    void SetPosition(glm::vec3 p);
    glm::quat rotation() const;
    void SetRotation(glm::quat q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    // World scale, ignoring any skew.
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return glm::normalize(TransformDirection({0, 0, 1})); }
    glm::vec3 up() const { return glm::normalize(TransformDirection({0, 1, 0})); }
    glm::vec3 right() const { return glm::normalize(TransformDirection({1, 0, 0})); }
    void SetForward(glm::vec3 forward);
    void SetUp(glm::vec3 up);

    const glm::mat4& localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::mat4 localMatrix() const;

    glm::vec3 TransformPoint(glm::vec3 p) const;
    glm::vec3 InverseTransformPoint(glm::vec3 p) const;
    glm::vec3 TransformDirection(glm::vec3 d) const;  // rotation only
    glm::vec3 InverseTransformDirection(glm::vec3 d) const;
    glm::vec3 TransformVector(glm::vec3 v) const;  // rotation and scale
    glm::vec3 InverseTransformVector(glm::vec3 v) const;

    void Translate(glm::vec3 delta, Space space = Space::Self);
    void Rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
    void Rotate(glm::vec3 axis, float degrees, Space space = Space::Self);
    void RotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
    void LookAt(glm::vec3 target, glm::vec3 up = {0, 1, 0});

    // Grows on every change of this or any parent's placement; caches compare it.
    std::uint64_t version() const;
    // Grows whenever some transform anywhere leaves a clean state: while it stands still, every
    // world placement read since is still what it was.
    static std::uint64_t changes() { return changes_; }

    Node& node() const { return *node_; }
    void CopyLocalFrom(const Transform& other);
    // Called by the hierarchy when a parent changes.
    void Invalidate();

private:
    void Changed();
    Node* node_;
    glm::vec3 position_{0.f};
    glm::quat rotation_{1, 0, 0, 0};
    glm::vec3 scale_{1.f};
    glm::vec3 euler_{0.f};
    bool eulerValid_ = true;
    mutable glm::mat4 world_{1.f};
    mutable bool worldDirty_ = true;
    mutable std::uint64_t version_ = 1;
    static inline std::uint64_t changes_ = 0;
};

}  // namespace engine

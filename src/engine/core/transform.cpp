/*
 * Keeps a node's local position, rotation and scale, and works out its world placement from them
 * when asked. Setters write the local parts and call Changed, which marks this transform and its
 * descendants dirty; the next localToWorld brings the parents up to date, then its own cached
 * matrix. World setters convert their argument into the parent's space and go through the local
 * setters. World rotation and scale are multiplied up the parent chain on each read, not taken out
 * of the matrix.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/node.h"

namespace engine {

namespace {
// Every recomputed world matrix takes a new number, so versions only grow.
std::uint64_t NextVersion() {
    // One counter serves every transform and hands out 2 first, so a computed version differs from
    // the initial 1 and from any other transform's.
    static std::uint64_t version = 1;
    return ++version;
}

const Transform* ParentTransform(const Node& node) {
    const Node* parent = node.parent();
    return parent ? &parent->transform() : nullptr;
}
}  // namespace

// ---- local ----

void Transform::SetLocalPosition(glm::vec3 p) {
    position_ = p;
    Changed();
}

void Transform::SetLocalRotation(glm::quat q) {
    rotation_ = glm::normalize(q);
    // The stored angles no longer describe the rotation, so later reads have to convert from the
    // quaternion.
    eulerValid_ = false;
    Changed();
}

glm::vec3 Transform::localEulerAngles() const {
    return eulerValid_ ? euler_ : QuatToEuler(rotation_);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    rotation_ = EulerToQuat(degrees);
    euler_ = degrees;
    eulerValid_ = true;
    Changed();
}

void Transform::SetLocalScale(glm::vec3 s) {
    scale_ = s;
    Changed();
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::mat4_cast(rotation_);
    // Scaling the columns applies scale first, then rotation, then position: with scale (2,1,1),
    // no rotation and position (5,0,0), the point (1,0,0) lands on (7,0,0).
    m[0] *= scale_.x;
    m[1] *= scale_.y;
    m[2] *= scale_.z;
    m[3] = glm::vec4(position_, 1.f);
    return m;
}

// ---- world ----

const glm::mat4& Transform::localToWorld() const {
    if (worldDirty_) {
        const Transform* parent = ParentTransform(*node_);
        // The parent's call cleans any dirty ancestors before this flag is cleared; Changed relies
        // on that order to stop early.
        world_ = parent ? parent->localToWorld() * localMatrix() : localMatrix();
        worldDirty_ = false;
        version_ = NextVersion();
    }
    return world_;
}

glm::mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorld()[3]);
}

void Transform::SetPosition(glm::vec3 p) {
    const Transform* parent = ParentTransform(*node_);
    // Under an unturned, unscaled parent at (10,0,0), the world point (12,0,0) becomes local
    // (2,0,0).
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

glm::quat Transform::rotation() const {
    const Transform* parent = ParentTransform(*node_);
    return parent ? glm::normalize(parent->rotation() * rotation_) : rotation_;
}

void Transform::SetRotation(glm::quat q) {
    const Transform* parent = ParentTransform(*node_);
    SetLocalRotation(parent ? glm::inverse(parent->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const {
    // Angles that were set read back as set, as long as nothing above turns them.
    const Transform* parent = ParentTransform(*node_);
    // An exact comparison: the slightest parent turn makes the angles come from the world rotation
    // instead.
    if (eulerValid_ && (!parent || parent->rotation() == glm::quat(1, 0, 0, 0))) return euler_;
    return QuatToEuler(rotation());
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    const Transform* parent = ParentTransform(*node_);
    if (!parent || parent->rotation() == glm::quat(1, 0, 0, 0)) {
        SetLocalEulerAngles(degrees);
        return;
    }
    SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::lossyScale() const {
    const Transform* parent = ParentTransform(*node_);
    return parent ? parent->lossyScale() * scale_ : scale_;
}

void Transform::SetForward(glm::vec3 forward) {
    SetRotation(LookRotation(forward, glm::vec3(0, 1, 0)));
}

void Transform::SetUp(glm::vec3 up) {
    SetRotation(FromToRotation(this->up(), up) * rotation());
}

// ---- conversions ----

glm::vec3 Transform::TransformPoint(glm::vec3 p) const {
    return glm::vec3(localToWorld() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
    return glm::vec3(worldToLocal() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::TransformDirection(glm::vec3 d) const {
    return rotation() * d;
}
glm::vec3 Transform::InverseTransformDirection(glm::vec3 d) const {
    return glm::inverse(rotation()) * d;
}
glm::vec3 Transform::TransformVector(glm::vec3 v) const {
    return glm::mat3(localToWorld()) * v;
}
glm::vec3 Transform::InverseTransformVector(glm::vec3 v) const {
    return glm::inverse(glm::mat3(localToWorld())) * v;
}

// ---- moves ----

void Transform::Translate(glm::vec3 delta, Space space) {
    // A Self delta is turned but not scaled, so (0,0,1) moves one world unit even at scale 2.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space space) {
    const glm::quat q = EulerToQuat(eulerDegrees);
    // Multiplying on the right turns about the node's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(rotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(glm::vec3 axis, float degrees, Space space) {
    const glm::quat q = AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(rotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
    const glm::quat q = AngleAxis(degrees, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(glm::vec3 target, glm::vec3 up) {
    const glm::vec3 d = target - position();
    // A target at the node's own position gives no direction, so the rotation stays as it is.
    if (glm::dot(d, d) <= 0.f) return;
    SetRotation(LookRotation(d, up));
}

std::uint64_t Transform::version() const {
    // Takes in any pending change first; otherwise a dirty transform would still report its old
    // number.
    localToWorld();
    return version_;
}

void Transform::CopyLocalFrom(const Transform& other) {
    position_ = other.position_;
    rotation_ = other.rotation_;
    scale_ = other.scale_;
    euler_ = other.euler_;
    eulerValid_ = other.eulerValid_;
    Changed();
}

void Transform::Invalidate() {
    Changed();
}

void Transform::Changed() {
    // A dirty transform always has dirty descendants (a child is only cleaned
    // after its parent), so the walk stops where it finds one already dirty.
    if (worldDirty_) return;
    worldDirty_ = true;
    // Counts steps from clean to dirty: two setters with no world read between them add one.
    ++changes_;
    for (const auto& child : node_->children()) child->transform().Changed();
}

}  // namespace engine

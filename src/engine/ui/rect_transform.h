#pragma once
// RectTransform: the anchored rectangle of a UI node. It places its node's
// Transform: the local position is the pivot's place inside the parent's
// rectangle, worked out from the anchors, the anchored position and the size
// delta, so scale and z rotation stay on the Transform as for any node.
// Every value reads current at once (a size is right immediately after an
// offset is set); the rectangle is cached and re-derived when this or any
// ancestor changed. It is not a layout: groups and fitters write into it.
// Owned by its node like any component; one per UI node.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace engine {

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Bottom, Top };

class RectTransform : public Cloneable<RectTransform> {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other);

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 anchoredPosition() const;
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    // Edge offsets from the anchors: lower left and upper right corner.
    glm::vec2 offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
    glm::vec2 offsetMax() const {
        return anchoredPosition() + sizeDelta_ * (glm::vec2(1.f) - pivot_);
    }
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);
    // Stretches to the parent's rectangle with the given insets.
    void StretchToParent(glm::vec2 offsetMin = {0, 0}, glm::vec2 offsetMax = {0, 0});

    // The node's Transform, for convenience: position, 3D scale and z rotation.
    glm::vec3 localPosition() const;
    // Moves the pivot to `p` in the parent's space (keeps the anchors; z is kept as given).
    void SetLocalPosition(glm::vec3 p);
    glm::vec3 localScale() const;
    void SetLocalScale(glm::vec3 s);
    float localRotationZ() const;
    void SetLocalRotationZ(float degrees);

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    glm::vec2 size() const { return rect().size(); }
    float width() const { return rect().width; }
    float height() const { return rect().height; }
    // Sets the size along one axis, keeping the anchors (resizes about the pivot).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    void SetWidth(float w) { SetSizeWithCurrentAnchors(RectAxis::Horizontal, w); }
    void SetHeight(float h) { SetSizeWithCurrentAnchors(RectAxis::Vertical, h); }
    // Anchors to one parent edge and places the rectangle `inset` from it.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // Corners bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> localCorners() const;
    // In world space: for an overlay canvas, screen pixels from the bottom left.
    std::array<glm::vec3, 4> worldCorners() const;
    // Axis-aligned bounds of the world corners.
    Rect worldRect() const;
    // Screen pixels from the top left, as in a screenshot.
    Rect screenRectTopLeft(float screenHeight) const;

    // A screen point (pixels from bottom left) in this rectangle's local plane.
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;
    bool ContainsScreenPoint(glm::vec2 screen) const;

    // The rectangle of the parent node, when it has one.
    RectTransform* parentRect() const;

    // Raised when the size changes (at once for a setter on this rectangle; for
    // sizes derived from a parent, in the layout step at the latest).
    Event<RectTransform&> OnSizeChanged;
    // Compares the size with the last one announced and, when it differs,
    // raises OnSizeChanged and the OnRectResized hook of the node's components.
    // Returns whether it announced.
    bool NotifyIfResized();
    // NotifyIfResized for every rectangle in `root`'s active subtree, parents before children;
    // whether any announced. Each rectangle is worked out once on the way down, not once for
    // every rectangle below it.
    static bool NotifyResizesBelow(Node& root);
    // While one lives, a rectangle once worked out stands until an announcement's handlers have
    // run: a walk down a tree that only reads (a hit test) works each out once, instead of
    // climbing to the root from every rectangle. Nothing else may change rectangles meanwhile.
    class SteadyReads {
    public:
        SteadyReads();
        ~SteadyReads();
        SteadyReads(const SteadyReads&) = delete;
        SteadyReads& operator=(const SteadyReads&) = delete;

    private:
        bool outerActive_;
    };

    // Grows whenever the rectangle or its placement is re-derived.
    std::uint64_t revision() const {
        Ensure();
        return revision_;
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();
    void Ensure() const;
    void Recompute(const RectTransform* parent) const;
    // The point the anchored position counts from, in the parent's space.
    glm::vec2 AnchorReference(const RectTransform* parent) const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.f};
    glm::vec2 sizeDelta_{100.f};

    // Cache of the derived rectangle.
    mutable Rect rect_;
    mutable glm::vec2 anchorRef_{0.f};  // anchor reference point in the parent's space
    mutable glm::vec2 writtenLocal_{0.f};
    mutable bool hasWritten_ = false;
    mutable bool dirty_ = true;
    mutable std::uint64_t revision_ = 0;
    mutable std::uint64_t parentRevisionSeen_ = 0;
    mutable const Node* parentNodeSeen_ = nullptr;
    mutable Ref<RectTransform> parentRect_;
    // While steady reads last and no handler has run since this rectangle was worked out, it
    // stands as it was: their number at that time.
    mutable std::uint64_t ensuredInWalk_ = 0;
    glm::vec2 announcedSize_{-1.f};
};

}  // namespace engine

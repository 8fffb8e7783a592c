#pragma once
// Automatic layout. Elements report minimum, preferred and flexible sizes
// (labels, images, LayoutElement, and groups from their children);
// controllers set sizes and places (layout groups for their children,
// ContentSizeFitter for its own rectangle). A layout is laid out in the UI
// system's layout step, after LateUpdate, when something it reads changed:
// widths first (children before parents report, parents before children
// place), then heights, since a wrapped label's height depends on its width.
// Whatever changes a size, a place among siblings, a label's text, an element's
// sizes or a controller's settings queues the subtree it belongs to (see
// LayoutRebuilder); a pass that moved something runs once more, to be sure
// the layout holds still. LayoutRebuilder::ForceRebuild lays one
// subtree out at once, for code that reads sizes right after changing the
// contents. A value of -1 means "not given".

#include <tuple>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/text/text_layout.h"

namespace engine {

class RectTransform;

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return 0.f; }
    virtual float preferredWidth() const { return 0.f; }
    virtual float flexibleWidth() const { return -1.f; }
    virtual float minHeight() const { return 0.f; }
    virtual float preferredHeight() const { return 0.f; }
    virtual float flexibleHeight() const { return -1.f; }
    // The element with the highest priority on a node gives each value it sets.
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Fitters (controlling their own rectangle) run before groups on the same node.
    virtual bool controlsSelf() const { return false; }
    // Whether a setting the layout reads changed since the last ask. Settings are
    // plain fields, so the layout step asks every enabled controller each frame.
    virtual bool TakeSettingsChange() { return false; }
};

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

// Explicit sizes for one rectangle, and the way to take it out of its parent's layout.
class LayoutElement : public Cloneable<LayoutElement>,
                      public ILayoutElement,
                      public ILayoutIgnorer {
public:
    bool ignoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool v);
    float minWidth() const override { return minWidth_; }
    float preferredWidth() const override { return preferredWidth_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return layoutPriority_; }
    void SetMinWidth(float v) { Set(minWidth_, v); }
    void SetMinHeight(float v) { Set(minHeight_, v); }
    void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
    void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
    void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
    void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }
    void SetLayoutPriority(int v);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(float& field, float v);
    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    int layoutPriority_ = 1;
};

// Sizes its own rectangle to its minimum or preferred size.
class ContentSizeFitter : public Cloneable<ContentSizeFitter>, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    bool controlsSelf() const override { return true; }
    bool TakeSettingsChange() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::tuple<FitMode, FitMode> laidOut_{FitMode::Unconstrained, FitMode::Unconstrained};
};

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// Base of the groups: arranges the active children that take part in layout.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    void CalculateLayoutInputHorizontal() override;

    void OnEnable() override;
    void OnDisable() override;

    // Active child rectangles that do not ignore layout, in sibling order.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

protected:
    void CollectChildren();
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    RectTransform& rectTransform() const;

    std::vector<RectTransform*> rectChildren_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    // May be negative: children then overlap.
    float spacing = 0.f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

    bool TakeSettingsChange() override;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand,
                       float& min, float& preferred, float& flexible) const;
    using Settings = std::tuple<RectOffset, TextAnchor, float, bool, bool, bool, bool, bool>;
    Settings settings() const;
    Settings laidOut_{};
};

class HorizontalLayoutGroup
    : public Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 cellSize{100.f};
    // May be negative: cells then overlap.
    glm::vec2 spacing{0.f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    bool TakeSettingsChange() override;

private:
    void SetCellsAlongAxis(int axis);
    using Settings =
        std::tuple<RectOffset, TextAnchor, glm::vec2, glm::vec2, Corner, Axis, Constraint, int>;
    Settings settings() const;
    Settings laidOut_{};
};

// Reading an element's sizes the way a layout group does.
struct LayoutUtility {
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static bool IgnoresLayout(const RectTransform& rect);
};

// Lays subtrees out, at once or from the queue the layout step empties. A
// change queues its layout root: the node itself, or its highest ancestor
// reached through layout groups, since a group's sizes and places depend on its
// children's. Laying out the root's subtree covers every layout below it.
class LayoutRebuilder {
public:
    // Lays out `rect`'s subtree now (its size itself is kept unless a fitter on it changes it).
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // The whole pass over one subtree, as the layout step runs it on each queued root.
    static void Rebuild(Node& root);
    // True while a pass is running.
    static bool isRebuilding();

    // Queues the layout `node` takes part in (its size, sizes or settings changed).
    static void MarkLayoutForRebuild(Node& node);
    // Queues the layout of the group that places `node`, if a group does: it was
    // moved, re-anchored or re-pivoted, and the group puts it back in its place.
    static void MarkPlacementForRebuild(Node& node);
    // The tree changed around `node` (moved, reordered, or it or one of its
    // components queued for destruction): both its layout and its former parent's.
    static void OnTreeChanged(Node& node, Node* formerParent);
    // Queues the layouts whose controllers' settings changed since they were asked last.
    static void QueueChangedSettings();
    // Lays out the queued roots that are on an active root canvas, outermost
    // first, each subtree once; changes made meanwhile queue for the next run.
    // Returns how many subtrees it laid out.
    static int RebuildQueued();
    // True when nothing waits to be laid out.
    static bool queueEmpty();
};

}  // namespace engine

#pragma once
// Automatic layout. Elements report minimum, preferred and flexible sizes
// (labels, images, LayoutElement, and groups from their children);
// controllers set sizes and places (layout groups for their children,
// ContentSizeFitter for its own rectangle). The UI system lays every canvas
// out in its layout step, after LateUpdate: widths first (children before
// parents report, parents before children place), then heights, since a
// wrapped label's height depends on its width. LayoutRebuilder::ForceRebuild
// does the same at once for one subtree, for code that reads sizes right
// after changing the contents. A value of -1 means "not given".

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
    void SetIgnoreLayout(bool v) { ignoreLayout_ = v; }
    float minWidth() const override { return minWidth_; }
    float preferredWidth() const override { return preferredWidth_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return layoutPriority_; }
    void SetMinWidth(float v) { minWidth_ = v; }
    void SetMinHeight(float v) { minHeight_ = v; }
    void SetPreferredWidth(float v) { preferredWidth_ = v; }
    void SetPreferredHeight(float v) { preferredHeight_ = v; }
    void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
    void SetFlexibleHeight(float v) { flexibleHeight_ = v; }
    void SetLayoutPriority(int v) { layoutPriority_ = v; }

private:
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
};

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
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

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand,
                       float& min, float& preferred, float& flexible) const;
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

private:
    void SetCellsAlongAxis(int axis);
};

// Reading an element's sizes the way a layout group does.
struct LayoutUtility {
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static bool IgnoresLayout(const RectTransform& rect);
};

class LayoutRebuilder {
public:
    // Lays out `rect`'s subtree now (its size itself is kept unless a fitter on it changes it).
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // The whole pass over one subtree, as the layout step runs it on each canvas.
    static void Rebuild(Node& root);
    // True while a pass is running.
    static bool isRebuilding();
};

}  // namespace engine

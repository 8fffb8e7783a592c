#pragma once
// LevelListHeader: the area above the level list (the category tabs) that
// slides up out of the way while the player scrolls down the list and comes
// back when they scroll up or reach the top. It follows the finger during a
// drag, snaps open or shut when the drag ends, keeps the list's top edge
// glued to its own bottom edge, and takes its height from the safe area.
//
// A component of the lobby scene. The scene sets the references; on its first
// frame it follows the list's drags and enable state when the list's scroll
// view reports them (ScrollRectWithEvents).
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "engine/core/math.h"

namespace engine {
class RectTransform;
class ScrollRect;
struct PointerEventData;
}  // namespace engine
class ScrollRectWithEvents;

class LevelListHeader : public engine::Cloneable<LevelListHeader> {
  public:
    static constexpr float HIDE_OFFSET = 140.f;
    static constexpr float REFERENCE_HEIGHT = 223.f;
    static constexpr float MIN_HEIGHT = 73.f;
    static constexpr float CATEGORIES_HEIGHT = 128.f;
    static constexpr float kSnapSeconds = 0.2f;
    static constexpr float kDisabledShowSeconds = 0.1f;

    engine::Ref<engine::RectTransform> header;
    engine::Ref<engine::RectTransform> levelList;
    engine::Ref<engine::ScrollRect> scrollRect;
    float levelListExtraOffset = 0.f;

    // How far the header is slid up: 0 shown, headerHeight - HIDE_OFFSET hidden.
    float headerOffset() const { return headerOffset_; }
    float headerHeight() const { return headerHeight_; }
    float maxOffset() const { return headerHeight_ - HIDE_OFFSET; }
    float GetOffset() const { return headerOffset_; }
    void SetOffset(float offset);
    void AdjustLevelList();

    // `safeArea` in screen pixels, `screenHeight` the screen's height in pixels.
    void OnAreaChanged(engine::Rect safeArea, float screenHeight);
    void OnStartDrag();
    // `deltaY`: the finger's vertical movement, positive upwards.
    void OnScrollDrag(float deltaY);
    void OnStopDrag();
    void OnScrollRectEnableChanged(bool enabled);
    void OnScrollValueChanged(glm::vec2 position);
    void OnFilterSearchEnabled(bool enabled);
    void OnSceneFadeStart();

    void ShowHeader();
    void HideHeader();
    void SnapHeader();
    void SlideHeader(float delta);
    void TweenComplete() { tweenRunning_ = false; }

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void MoveTo(float target, float seconds);
    // The list's drag and enable events, when its scroll view reports them.
    ScrollRectWithEvents* ListEvents() const;
    void OnListDragged(engine::PointerEventData& e);
    float ListPosition() const;

    float headerOffset_ = 0.f;
    float headerHeight_ = REFERENCE_HEIGHT + CATEGORIES_HEIGHT;
    float dragAccumulated_ = 0.f;
    bool isDrag_ = false;
    // Set when a tween starts, cleared only when one completes: a killed tween leaves it set.
    bool tweenRunning_ = false;
    engine::Tween moveTween_;
};

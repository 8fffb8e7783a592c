/*
 * Slides the lobby header away and back as the level list is dragged, and moves the list's top
 * edge with it. Drag events change one shared offset, 0 for fully shown and maxOffset() for
 * hidden, and AdjustLevelList applies it to both rectangles. When the finger lifts, the header
 * snaps to one of the two ends. Listeners added in Start are removed when the scene fade starts or
 * the component is destroyed.
 */
#include "levels/level_list_header.h"

#include <algorithm>
#include <cmath>

#include "app/scenes/scenes_manager.h"
#include "app/ui/scroll_views.h"
#include "engine/core/ease.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace {
constexpr float kTopEpsilon = 0.001f;
}

void LevelListHeader::Start() {
    if (scrollRect) scrollRect->OnValueChanged.Add(this, &LevelListHeader::OnScrollValueChanged);
    if (auto* events = ListEvents()) {
        events->OnDragStart.Add(this, &LevelListHeader::OnStartDrag);
        events->OnDragged.Add(this, &LevelListHeader::OnListDragged);
        events->OnDragStop.Add(this, &LevelListHeader::OnStopDrag);
        events->OnEnableStateChaged.Add(this, &LevelListHeader::OnScrollRectEnableChanged);
    }
    ScenesManager::OnFadeInStart.Add(this, &LevelListHeader::OnSceneFadeStart);
    AdjustLevelList();
}

// Null when there is no scroll rect or it is a plain one without drag events, so callers check it.
ScrollRectWithEvents* LevelListHeader::ListEvents() const {
    return dynamic_cast<ScrollRectWithEvents*>(scrollRect.get());
}

void LevelListHeader::OnListDragged(engine::PointerEventData& e) {
    // The finger's movement in the list's own units, which the header's offset is measured in.
    float delta = e.delta.y;
    // Both ends of the movement are converted and subtracted, which cancels the list's own
    // position and leaves only the scale.
    if (levelList) delta = levelList->ScreenToLocal(e.position).y - levelList->ScreenToLocal(e.position - e.delta).y;
    OnScrollDrag(delta);
}

void LevelListHeader::OnDestroy() { OnSceneFadeStart(); }

void LevelListHeader::RemapRefs(const engine::RefRemap& remap) {
    header.Remap(remap);
    levelList.Remap(remap);
    scrollRect.Remap(remap);
}

// Also called from OnDestroy, so every step here must bear being run twice. The tween is killed
// because its callbacks use this object.
void LevelListHeader::OnSceneFadeStart() {
    ScenesManager::OnFadeInStart.Remove(this, &LevelListHeader::OnSceneFadeStart);
    moveTween_.Kill();
    if (scrollRect) scrollRect->OnValueChanged.Remove(this, &LevelListHeader::OnScrollValueChanged);
    if (auto* events = ListEvents()) {
        events->OnDragStart.Remove(this, &LevelListHeader::OnStartDrag);
        events->OnDragged.Remove(this, &LevelListHeader::OnListDragged);
        events->OnDragStop.Remove(this, &LevelListHeader::OnStopDrag);
        events->OnEnableStateChaged.Remove(this, &LevelListHeader::OnScrollRectEnableChanged);
    }
}

void LevelListHeader::SetOffset(float offset) {
    headerOffset_ = offset;
    AdjustLevelList();
}

// With a header height of 100 and no extra offset, the list's top edge is at -100 when the header
// is shown and at -40 once it has moved up by 60.
void LevelListHeader::AdjustLevelList() {
    if (header) header->SetAnchoredPosition({header->anchoredPosition().x, headerOffset_});
    if (levelList)
        levelList->SetOffsetMax(
            {levelList->offsetMax().x, headerOffset_ - headerHeight_ - levelListExtraOffset});
}

void LevelListHeader::OnAreaChanged(engine::Rect safeArea, float screenHeight) {
    // The strip above the safe area: a screen of 2000 with y = 60 and height 1840 leaves 100. The
    // header shrinks by that much, but by no more than MIN_HEIGHT.
    const float topInset = screenHeight - safeArea.y - safeArea.height;
    const float height = REFERENCE_HEIGHT - std::min(MIN_HEIGHT, topInset);
    if (header) header->SetHeight(height);
    headerHeight_ = height + CATEGORIES_HEIGHT;
    AdjustLevelList();
}

float LevelListHeader::ListPosition() const { return scrollRect ? scrollRect->verticalNormalizedPosition() : 1.f; }

void LevelListHeader::OnStartDrag() {
    isDrag_ = true;
    dragAccumulated_ = 0.f;
    // A snap still running would pull the header against the finger.
    moveTween_.Kill();
}

void LevelListHeader::OnScrollDrag(float deltaY) {
    const float position = ListPosition();
    // Movement at the very top is not counted, so a drag made wholly there leaves the sum at zero
    // and SnapHeader does nothing.
    if (position < 1.f) dragAccumulated_ += deltaY;
    // Pulled down past its top, the list stretches and the header stays.
    if (deltaY > 0.f && position > 1.f) return;
    SlideHeader(deltaY);
}

void LevelListHeader::OnStopDrag() {
    isDrag_ = false;
    SnapHeader();
}

void LevelListHeader::SlideHeader(float delta) {
    headerOffset_ = std::clamp(headerOffset_ + delta, 0.f, maxOffset());
    AdjustLevelList();
}

void LevelListHeader::SnapHeader() {
    // A disabled list already has its header sent back by OnScrollRectEnableChanged.
    if (scrollRect && !scrollRect->enabled()) return;
    if (dragAccumulated_ == 0.f) return;
    const float m = maxOffset();
    // Hiding takes more than half of the full offset, showing only more than a fifth. With m =
    // 200, a sum of +120 hides and +80 returns to shown; -50 shows and -30 goes back to hidden.
    const float r = m > 0.f ? std::abs(dragAccumulated_) / m : 0.f;
    float target = 0.f;
    if (ListPosition() >= 1.f)
        target = 0.f;
    else if (dragAccumulated_ > 0.f)
        target = r > 0.5f ? m : 0.f;
    else
        target = r > 0.2f ? 0.f : m;
    MoveTo(target, kSnapSeconds);
}

void LevelListHeader::ShowHeader() { MoveTo(0.f, kSnapSeconds); }
void LevelListHeader::HideHeader() { MoveTo(maxOffset(), kSnapSeconds); }

void LevelListHeader::OnScrollRectEnableChanged(bool enabled) {
    if (!enabled) MoveTo(0.f, kDisabledShowSeconds);
}

void LevelListHeader::OnScrollValueChanged(glm::vec2 position) {
    // Brings the header back when the list reaches its top without a finger, as after a fling. The
    // tween check keeps further scroll events from restarting the movement.
    if (!isDrag_ && std::abs(position.y - 1.f) < kTopEpsilon && !tweenRunning_) ShowHeader();
}

void LevelListHeader::OnFilterSearchEnabled(bool /*enabled*/) {
    levelListExtraOffset = 0.f;
    AdjustLevelList();
}

// Starts from the current offset, so a move that interrupts another does not jump. Each step goes
// through SetOffset, which keeps the list's edge with the header.
void LevelListHeader::MoveTo(float target, float seconds) {
    moveTween_.Kill();
    tweenRunning_ = true;
    moveTween_ = Tweens()
                     .To([this] { return headerOffset_; }, [this](float v) { SetOffset(v); }, target, seconds)
                     .Ease(engine::Ease::Linear)
                     .OnComplete([this] { TweenComplete(); });
}

#pragma once
// HideUI: hides the marked parts of the interface while the developer switch
// is on (for clean captures of the cake); HideableScrollbar shows a list's
// scroll bar only while the list is being scrolled, and a little after.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "app/ui/scroll_views.h"
#include "engine/ui/canvas.h"


class HideUI : public engine::Cloneable<HideUI> {
public:
    static bool hide() { return hide_; }
    static void SetHide(bool value);

    void Start() override;
    void OnDestroy() override;

private:
    void Apply();
    static engine::Event<>& onHideChange();
    static inline bool hide_ = false;
};

class HideableScrollbar : public engine::Cloneable<HideableScrollbar> {
public:
    static constexpr float kFade = 0.5f;
    static constexpr float kLinger = 5.f;
    engine::Ref<ScrollRectWithEvents> scrollRect;
    engine::Ref<ScrollbarWithEvents> scrollbar;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool isNeedScroll = true;

    void HideImmediately(bool value);
    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    void OnDragStart();
    void OnDragStop();
    void OnTouchStart();
    void OnEnableState(bool enabled);
    void StopFade();
    engine::Tween fadeTween_;
};

#include "levels/category_tabs_scroll.h"

#include "base/layout_adjusters.h"
#include "engine/core/node.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

void CategoryTabsScroll::RemapRefs(const engine::RefRemap& remap) {
    scrollRect.Remap(remap);
    contentSizeEvent.Remap(remap);
    leftEnd.Remap(remap);
    rightEnd.Remap(remap);
}

// The view sets the references after the component is added, so following starts on the first frame.
void CategoryTabsScroll::Start() {
    started_ = true;
    Subscribe();
}

void CategoryTabsScroll::OnEnable() {
    if (started_) Subscribe();
}

void CategoryTabsScroll::Subscribe() {
    if (subscribed_) return;
    subscribed_ = true;
    if (scrollRect) scrollRect->OnValueChanged.Add(this, &CategoryTabsScroll::OnScroll);
    if (contentSizeEvent) contentSizeEvent->onRectSizeChanged.Add(this, &CategoryTabsScroll::OnContentSize);
    if (scrollRect && scrollRect->content()) OnContentSize(*scrollRect->content());
}

void CategoryTabsScroll::OnDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (scrollRect) scrollRect->OnValueChanged.Remove(this, &CategoryTabsScroll::OnScroll);
    if (contentSizeEvent) contentSizeEvent->onRectSizeChanged.Remove(this, &CategoryTabsScroll::OnContentSize);
}

void CategoryTabsScroll::OnContentSize(engine::RectTransform&) {
    if (scrollRect) StartRoutine(UpdateEnds(scrollRect->horizontalNormalizedPosition(), true));
}

void CategoryTabsScroll::OnScroll(glm::vec2 position) { StartRoutine(UpdateEnds(position.x, false)); }

engine::Routine CategoryTabsScroll::UpdateEnds(float position, bool resized) {
    while (engine::LayoutRebuilder::isRebuilding()) co_await engine::NextFrame();
    // The tabs are laid out at the end of the frame: the sizes are read after that.
    if (resized) co_await engine::EndOfFrame();
    if (resized && scrollRect && scrollRect->content()) {
        engine::RectTransform* viewport = scrollRect->viewport();
        const float view = viewport ? viewport->width() : 0.f;
        const float width = scrollRect->content()->width();
        isScroll_ = width >= view;
        // A strip exactly as wide as its view has nothing to scroll: no marker.
        paddingDelta_ = width > view ? kEndPadding / (width - view) : 1.f;
        position = scrollRect->horizontalNormalizedPosition();
    }
    if (leftEnd) leftEnd->SetActive(isScroll_ && position > paddingDelta_);
    if (rightEnd) rightEnd->SetActive(isScroll_ && position < 1.f - paddingDelta_);
}

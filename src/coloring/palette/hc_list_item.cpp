#include "coloring/palette/hc_list_item.h"

#include <engine/core/ease.h>
#include <engine/core/node.h>
#include <engine/core/transform.h>
#include <engine/ui/layout.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/text.h>

#include <algorithm>
#include <string>

namespace {
constexpr float kPulseScale = 1.12f;
constexpr float kPulseSeconds = 0.12f;
}  // namespace

void HCListItem::Start() {
    RefreshLabels();
    ResizeTo(TargetWidth(), true);
}

void HCListItem::SetNumber(int value) {
    number_ = value;
    RefreshLabels();
}

void HCListItem::SetCount(int value) {
    count_ = std::max(0, value);
    RefreshLabels();
    ResizeTo(TargetWidth(), true);
}

void HCListItem::DecreaseCount(bool initial, int amount) {
    if (count_ <= 0 || amount <= 0) return;
    count_ = std::max(0, count_ - amount);
    RefreshLabels();
    if (count_ > 0) return;
    isSelected_ = false;
    ResizeTo(0.f, initial);
    if (!initial) OnZeroCount.Invoke(this);
}

void HCListItem::SetSelected(bool selected) {
    if (count_ <= 0) return;
    if (isSelected_ == selected) return;
    isSelected_ = selected;
    ResizeTo(TargetWidth(), false);
}

void HCListItem::Tap() {
    if (isLocked_ || count_ <= 0) return;
    OnSelect.Invoke(this);
}

void HCListItem::PlayTouchEffect() {
    if (!body) return;
    pulse_.Kill();
    engine::Transform& t = body->node().transform();
    t.SetLocalScale(1.f);
    pulse_ = Tweens()
                 .To([&t] { return t.localScale().x; }, [&t](float s) { t.SetLocalScale(s); }, kPulseScale,
                     kPulseSeconds)
                 .Ease(engine::Ease::OutQuad)
                 .Loops(2, engine::LoopType::Yoyo)
                 .Unscaled();
}

float HCListItem::TargetWidth() const {
    if (count_ <= 0) return 0.f;
    return isSelected_ ? kSelectedWidth : kWidth;
}

void HCListItem::RefreshLabels() {
    if (numberLabel) numberLabel->SetText(number_ > 0 ? std::to_string(number_) : std::string());
    if (countLabel) countLabel->SetText(count_ > 1 ? std::to_string(count_) : std::string());
}

void HCListItem::ResizeTo(float width, bool instant) {
    if (!layout) return;
    resize_.Kill();
    // An emptied entry folds away; its node stays so that numbers keep their places.
    if (width > 0.f) node().SetActive(true);
    if (instant) {
        layout->SetPreferredWidth(width);
        if (width <= 0.f) node().SetActive(false);
        return;
    }
    engine::LayoutElement* element = layout.get();
    engine::Node* self = &node();
    resize_ = Tweens()
                  .To([element] { return element->preferredWidth(); },
                      [element](float w) { element->SetPreferredWidth(w); }, width, kResizeSeconds)
                  .Ease(engine::Ease::OutCubic)
                  .Unscaled()
                  .OnComplete([self, width] {
                      if (width <= 0.f) self->SetActive(false);
                  });
}

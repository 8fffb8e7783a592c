#pragma once
// CategoryTabsScroll: the end markers of the scrolling strip of category
// tabs. When the tabs are wider than their strip, a marker shows at each end
// that has more tabs beyond it; a strip that fits shows none.
//
// A component beside the tabs' horizontal scroll view; the content's size
// events come from a RectSizeEvent on the content.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <glm/glm.hpp>

namespace engine {
class Node;
class RectTransform;
class ScrollRect;
}  // namespace engine
class RectSizeEvent;

class CategoryTabsScroll : public engine::Cloneable<CategoryTabsScroll> {
  public:
    // How far into the strip, in units, a marker waits before it shows.
    static constexpr float kEndPadding = 15.f;

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<RectSizeEvent> contentSizeEvent;
    engine::Ref<engine::Node> leftEnd, rightEnd;

    bool isScroll() const { return isScroll_; }
    float paddingDelta() const { return paddingDelta_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void Subscribe();
    void OnScroll(glm::vec2 position);
    void OnContentSize(engine::RectTransform& content);
    engine::Routine UpdateEnds(float position, bool resized);
    bool started_ = false;
    bool subscribed_ = false;
    bool isScroll_ = false;
    float paddingDelta_ = 0.f;
};

#pragma once
// AgeSelector: the age question's picker wheel - rows for the ages 1 to 99
// in a vertical list that settles on one number after every drag, and
// glides to 21 when it opens. It owns the list's vertical normalized
// position (1 = top, age 1); its view mirrors that into the scroll view and
// reports back the content's position and the scroll view's own moves
// while the finger drags. AgeSelectorItem is one row's label.
//
// A component of the age dialog's template; lives as long as the dialog.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "services/ads/age_wheel.h"

namespace engine {
class ScrollRect;
}

class AgeSelectorItem : public engine::Cloneable<AgeSelectorItem> {
  public:
    int value() const { return value_; }
    void SetValue(int v);
    const std::string& suffix() const { return suffix_; }
    void SetSuffix(const std::string& s);
    void Start() override { WriteLabel(); }

    std::string label;

  private:
    void WriteLabel() { label = std::to_string(value_) + suffix_; }
    int value_ = 0;
    std::string suffix_;
};

class AgeSelector : public engine::Cloneable<AgeSelector> {
  public:
    void Start() override;
    void Update() override;

    void AddItem(int age, const std::string& suffix);
    void SetAge(int age, bool immediate);
    void ScrollToPos(float pos, bool immediate);
    int selectedAge() const { return itemIndex + 1; }

    // The list's vertical normalized position, and the content's local height
    // position as the view reports it each frame.
    float position = 1.f;
    float contentY = 0.f;
    // The rows, in order; each on its own child node, which owns it.
    std::vector<AgeSelectorItem*> items;
    int itemIndex = -1;
    bool snapped = false;
    float prevY = 0.f;
    engine::Tween scrollTween;
    // The scroll view it drives and follows; none in a view-less test.
    engine::Ref<engine::ScrollRect> scroll;

  private:
    void Snap();
    engine::Routine GlideToInitialAge();
    AgeWheel wheel_;
};

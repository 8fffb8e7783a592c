#pragma once
// BalancedCaption: keeps a wrapped label's lines about equally long. A text
// that fits stays on one line; one that wraps is given the narrowest width
// at which it still takes as many lines at the same size, so no word is left
// alone on the last line. It sits on the label and works again whenever the
// text changes (a new language, a new step). The label's first width is the
// widest it may take. Given the `card` the label sits on, the card grows taller
// than it was made wherever the lines need it, so that two lines keep
// `cardMargin` above and below them as one line does.

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class RectTransform;
class Text;
}

class BalancedCaption : public engine::Cloneable<BalancedCaption> {
  public:
    engine::Ref<engine::RectTransform> card;
    float cardMargin = 0.f;

    void Awake() override;
    void LateUpdate() override;
    void RemapRefs(const engine::RefRemap& remap) override;

    // The width the text is balanced in: the label's width when it was added.
    float maxWidth() const { return maxWidth_; }

  private:
    void Balance(engine::Text& label);
    void FitCard(engine::Text& label);
    float maxWidth_ = 0.f;
    float cardHeight_ = 0.f;
    std::string balanced_;
    float balancedSize_ = 0.f;
};

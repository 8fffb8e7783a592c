#pragma once
// MatchedLabelSizes: labels that read as one set, such as a row of tabs,
// keep one size - the largest at which every one of them fits its box - so
// that a long word in one language shrinks the set together instead of
// leaving one tab in smaller print. Each label keeps its own best fit down
// to `smallest`; the shared size is found again whenever a text or a box
// changes (a language switch, a layout). A component anywhere near the
// labels; it holds them by handle and does nothing once they are gone.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

class MatchedLabelSizes : public engine::Cloneable<MatchedLabelSizes> {
  public:
    std::vector<engine::Ref<engine::Text>> labels;
    float largest = 36.f;
    float smallest = 24.f;

    // The size the set shares now.
    float sharedSize() const { return shared_; }
    void Match();

    void LateUpdate() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    std::string Signature() const;
    std::string signature_;
    float shared_ = 0.f;
};

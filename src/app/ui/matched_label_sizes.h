#pragma once
// MatchedLabelSizes: labels that read as one set, such as a row of tabs,
// keep one size - the largest at which every one of them fits its box - so
// that a long word in one language shrinks the set together instead of
// leaving one tab in smaller print. Each label keeps its own best fit down
// to `smallest`; the shared size is found again whenever a text or a box
// changes (a language switch, a layout).
//
// Given the `room` the boxes share (a row's viewport, less `roomInsets` for
// its padding and spacing), each label's parent box first widens from
// `minBoxWidth` to what its label needs at `largest`, as long as all of
// them fit the room together; short words then give up some of their
// boxes' least width, and only a row that cannot hold every word at full
// size narrows its boxes alike, so that the labels shrink as little as they
// can. No box narrows below its word at `smallest`: a row too short even for
// that grows past its room, for a scrolling strip to show. A component
// anywhere near the labels; it holds them by handle and does nothing once
// they are gone.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class MatchedLabelSizes : public engine::Cloneable<MatchedLabelSizes> {
  public:
    std::vector<engine::Ref<engine::Text>> labels;
    float largest = 36.f;
    float smallest = 24.f;
    engine::Ref<engine::RectTransform> room;
    float roomInsets = 0.f;
    float minBoxWidth = 0.f;
    // The first boxes keep `minBoxWidth` whatever their words: another control lines up with them.
    std::size_t fixedBoxes = 0;

    // The size the set shares now.
    float sharedSize() const { return shared_; }
    void Match();

    void LateUpdate() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    std::string Signature() const;
    void FitBoxes();
    std::string signature_;
    float shared_ = 0.f;
};

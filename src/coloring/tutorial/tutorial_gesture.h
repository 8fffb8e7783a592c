#pragma once
// TutorialGesture: the animated hand of one tutorial step, looping until the
// step removes it — a one-finger swipe along a direction, two fingers that
// pinch apart, two fingers that slide together, or a tap that pulses a ring.
// It animates its `hands` in their local space on real time, from its own clock, so a stopped
// game does not freeze it. The step's `group` fades in once; a hand that carries a canvas group
// of its own fades in and out with each stroke, while the caption stays.

#include <array>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class CanvasGroup;
class Node;
}  // namespace engine

class TutorialGesture : public engine::Cloneable<TutorialGesture> {
  public:
    enum class Kind { Swipe, Pinch, TwoFingerSlide, Tap };

    Kind kind = Kind::Swipe;
    // Swipe and slide: the way the fingers move, in canvas units (half the stroke).
    glm::vec2 direction{220.f, 0.f};
    std::vector<engine::Ref<engine::Node>> hands;
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Node> ring;
    // The step's caption card: it rides with the hand but is kept on screen
    // when the hand points at the edge (the first palette entry).
    engine::Ref<engine::Node> caption;
    // What the hand points at, on screen, in world units of the canvas: the caption moves
    // above it (or below, when there is no room above) rather than covering it.
    std::optional<engine::Rect> keepClear;

    void Start() override;
    void Update() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void Place(float t);
    void KeepCaptionOnScreen();
    void KeepCaptionOffTarget(const std::array<glm::vec3, 4>& screen);
    std::vector<glm::vec3> homes_;
    glm::vec3 captionHome_{0.f};
    float clock_ = 0.f;
};

#pragma once
// ReplayWindow: shown over a level that was completed before, while the
// finished cake turns behind it. It credits the level's designer, lets the
// player share a picture of the cake, and offers to color the level again
// (the controller restarts it as a replay). It cannot be dismissed.

#include "app/windows/center_window.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Node;
class VerticalLayoutGroup;
}  // namespace engine
class DesignedByButton;

class ReplayWindow : public engine::Cloneable<ReplayWindow, CenterWindow> {
  public:
    static constexpr const char* kName = "ReplayWindow";
    static constexpr float kNoDesignerPadding = 90.f;

    engine::Event<> OnRestart;
    engine::Ref<engine::VerticalLayoutGroup> bottomButtons;
    engine::Ref<engine::Node> designedByRow;
    engine::Ref<DesignedByButton> designedByButton;

    void OnShareButtonClick();
    void OnRestartButtonClick();
    void OnOutsideClick() override {}

    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override;
};

#pragma once
// HCUIManager: the holder of the coloring level's UI parts - the palette
// strip, the hint button, the skip panel with its countdown slider, the
// replay-mode panel, the back button and the select-an-entry message -
// reached through its static instance() while the scene lives. It holds
// references only; the scene's canvas owns the nodes and the parts keep
// their own behaviour.

#include <engine/core/component.h>
#include <engine/core/object.h>

class HCDecorsList;
class HCMessage;
class HCSidePanel;
class HCSilhoutteHintButton;
class HCSkipPanel;
namespace engine {
class Node;
class Slider;
}  // namespace engine

class HCUIManager : public engine::Cloneable<HCUIManager> {
  public:
    static HCUIManager* instance() { return instance_; }

    engine::Ref<HCDecorsList> decorsList;
    engine::Ref<HCSilhoutteHintButton> hintButton;
    engine::Ref<HCSidePanel> replayModePanel;
    engine::Ref<HCSkipPanel> skipPanel;
    engine::Ref<engine::Node> backButton;
    engine::Ref<HCMessage> selectItemMessage;
    engine::Ref<engine::Slider> timerSlider;

    // The select-an-entry message: shown when a hint is asked for with nothing to hint, and
    // faded out again when the selection changes.
    void ShowSelectItemMessage();
    void HideSelectItemMessage();

    void Awake() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

  private:
    static inline HCUIManager* instance_ = nullptr;
};

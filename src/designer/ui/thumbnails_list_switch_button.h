#pragma once
// ThumbnailsListSwitchButton: switches the level designer between its editing
// interface and the palette preview. Leaving for the preview closes the
// context menus and clears the selections; coming back keeps only what the
// touch controller is placing and takes the tiers' bases out of the
// preview's highlight. The scene sets both groups of objects; the button's
// node owns it. It starts in Design at the end of its first frame.

#include <engine/core/component.h>
#include <engine/core/object.h>
#include <engine/core/routine.h>

#include <vector>

namespace engine {
class Node;
}

class ThumbnailsListSwitchButton : public engine::Cloneable<ThumbnailsListSwitchButton> {
  public:
    enum class Mode { Thumbnials = 0, Design = 1 };

    std::vector<engine::Ref<engine::Node>> designModeComponents;
    std::vector<engine::Ref<engine::Node>> thumbnialsListComponents;

    Mode mode() const { return mode_; }
    // Bound to the button.
    void OnButtonClick();
    void SetDesignMode() { SetMode(Mode::Design); }
    void SetMode(Mode value);

    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    engine::Routine StartInDesign();
    // Thumbnials until the first switch, so that the first one to Design takes effect.
    Mode mode_ = Mode::Thumbnials;
    bool switched_ = false;
};

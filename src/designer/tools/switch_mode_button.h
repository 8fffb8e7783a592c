#pragma once
// SwitchModeButton: switches the random challenge between its reduced full
// editor and the random editor. Each has its own group of objects and its
// own edit mode; the button shows one group, hides the other and hands the
// active mode over. The scene sets both editors and both groups; the
// button's node owns it. It starts in Random at the end of its first frame.

#include <engine/core/component.h>
#include <engine/core/object.h>
#include <engine/core/routine.h>

#include <vector>

namespace engine {
class Node;
}
class SimpleCakeEditor;
class RandomEditor;

class SwitchModeButton : public engine::Cloneable<SwitchModeButton> {
  public:
    enum class Mode { Full = 0, Random = 1 };

    engine::Ref<SimpleCakeEditor> fullEditor;
    engine::Ref<RandomEditor> randomEditor;
    std::vector<engine::Ref<engine::Node>> fullComponents;
    std::vector<engine::Ref<engine::Node>> randomComponents;

    Mode mode() const { return mode_; }
    // Bound to the button.
    void OnButtonClick();
    void SetMode(Mode value);

    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    engine::Routine StartInRandom();
    // Full until the first switch, so that the first one to Random takes effect.
    Mode mode_ = Mode::Full;
    bool switched_ = false;
};

#pragma once
// BackgroundMenu: a developer window listing every background of the item
// catalogue by name; pressing one makes it the scene-wide background. The
// current background's row is blue, the others green. Its rows are the parts
// that come in one after another.

#include <engine/core/event.h>
#include <engine/core/object.h>

#include <string>

#include "designer/ui/parts_window.h"

namespace engine {
class Text;
class UiImage;
}  // namespace engine

class BackgroundItem : public engine::Cloneable<BackgroundItem> {
  public:
    // Plain blue and green: a developer tool, read at a glance rather than matched to the scheme.
    static constexpr glm::vec4 kCurrentColor{0.f, 0.f, 0.9f, 1.f};
    static constexpr glm::vec4 kOtherColor{0.f, 0.9f, 0.f, 1.f};
    static constexpr glm::vec4 kCurrentInk{1.f, 1.f, 1.f, 1.f};
    static constexpr glm::vec4 kOtherInk{0.08f, 0.16f, 0.08f, 1.f};

    engine::Event<BackgroundItem&> OnClick;
    engine::Ref<WindowPartAnimator> partAnimator;
    engine::Ref<engine::UiImage> buttonColor;
    engine::Ref<engine::Text> label;
    std::string backgroundName;

    // Bound to the row's button.
    void Click();
    void UpdateColor();

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    // Copies carry no handlers: each row binds its own button on its first frame.
    void BindButton();
};

class BackgroundMenu : public engine::Cloneable<BackgroundMenu, PartsWindow> {
  public:
    static constexpr const char* kName = "BackgroundMenu";

    engine::Ref<BackgroundItem> sourceBackgroundItem;

    void Awake() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void FillRows();
    void OnItemClick(BackgroundItem& item);
};

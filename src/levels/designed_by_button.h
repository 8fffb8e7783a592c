#pragma once
// DesignedByButton: the designer-credit row of a level on the end screens of
// the coloring game: an optional prefix, the designer's name, and a link
// button that opens the designer's page and reports the click. Whoever shows
// the row sets the name and the level.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"

namespace engine {
class Node;
class RectTransform;
class Text;
}  // namespace engine
class LevelProfile;

class DesignedByButton : public engine::Cloneable<DesignedByButton> {
  public:
    // Room the row keeps beside the name (icon, prefix, padding).
    static constexpr float kRowExtra = 312.f;
    static constexpr float kNamePadding = 10.f;

    engine::Ref<engine::Text> designerName;
    engine::Ref<engine::RectTransform> container;
    engine::Ref<engine::Text> prefixLabel;
    engine::Ref<engine::Node> prefixSpace;
    std::shared_ptr<LevelProfile> levelProfile;

    std::string Name() const;
    void SetName(const std::string& name);
    // Opens the level designer's link in the browser and reports the click.
    void OpenPage();
    void ResizeButton();

    void OnEnable() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    engine::Routine CheckElements();
};

// DesignedByButtonAnimator: unrolls the credit row when it is shown. A
// component on the row (a clipping rectangle around the credit), whose width
// grows from nothing to wider than any screen.
class DesignedByButtonAnimator : public engine::Cloneable<DesignedByButtonAnimator> {
  public:
    static constexpr float kDelay = 0.5f;
    static constexpr float kSeconds = 1.f;
    static constexpr float kOpenWidth = 2000.f;

    void OnEnable() override;

  private:
    engine::Tween tween_;
};

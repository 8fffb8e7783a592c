#pragma once
// ContextMenuIcons: the large translucent icons that name the action while a
// menu control is dragged ("Move", "Rotate", "Scale", "Shift"). Showing one
// fades it in to half transparency and fades out whichever other icon is
// visible; hiding fades it out and deactivates it. One per designer scene,
// reached through `instance`; it owns only its fades, the icons are its
// scene's objects.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/object.h>
#include <engine/core/tween.h>

#include <string_view>
#include <vector>

namespace engine {
class CanvasGroup;
}

class ContextMenuIcons : public engine::Cloneable<ContextMenuIcons> {
  public:
    static constexpr float kShownAlpha = 0.5f;
    static constexpr float kShowSeconds = 1.f;
    static constexpr float kHideSeconds = 0.5f;

    static ContextMenuIcons* instance() { return instance_; }
    static inline engine::Event<> OnShowIcon;
    static inline engine::Event<> OnHideIcon;

    // Each icon is addressed by its node's name.
    std::vector<engine::Ref<engine::CanvasGroup>> icons;
    std::vector<engine::Tween> iconTweens;

    static void ShowIcon(std::string_view name);
    static void HideIcon(std::string_view name);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void Show(std::string_view name);
    void Hide(std::string_view name);
    void FadeOut(std::size_t i);
    void Stop(std::size_t i);

    static inline ContextMenuIcons* instance_ = nullptr;
};

/*
 * Fades named icons in and out for static callers: ShowIcon and HideIcon forward to the registered
 * instance and then raise their event. Awake registers the instance, Start hides the icons and
 * sizes the tween list, and a new fade first kills the one its icon still runs. With no instance
 * both calls return early and the events stay silent.
 */
#include "designer/controls/context_menu_icons.h"

#include <engine/core/ease.h>
#include <engine/core/node.h>
#include <engine/ui/canvas.h>

void ContextMenuIcons::ShowIcon(std::string_view name) {
    if (!instance_) return;
    instance_->Show(name);
    OnShowIcon.Invoke();
}

void ContextMenuIcons::HideIcon(std::string_view name) {
    if (!instance_) return;
    instance_->Hide(name);
    OnHideIcon.Invoke();
}

void ContextMenuIcons::Awake() { instance_ = this; }

void ContextMenuIcons::Start() {
    iconTweens.assign(icons.size(), engine::Tween());
    for (auto& icon : icons) {
        if (!icon) continue;
        icon->alpha = 0.f;
        icon->node().SetActive(false);
    }
}

void ContextMenuIcons::OnDestroy() {
    // An instance that has registered since keeps its place when an older one is destroyed.
    if (instance_ == this) instance_ = nullptr;
}

void ContextMenuIcons::RemapRefs(const engine::RefRemap& remap) {
    for (auto& icon : icons) icon.Remap(remap);
}

void ContextMenuIcons::Stop(std::size_t i) {
    // Before Start the tween list is still empty, so it grows to the icon count here.
    if (i >= iconTweens.size()) iconTweens.resize(icons.size());
    iconTweens[i].Kill();
}

void ContextMenuIcons::FadeOut(std::size_t i) {
    engine::CanvasGroup& icon = *icons[i];
    Stop(i);
    engine::Ref<engine::CanvasGroup> ref(icon);
    iconTweens[i] = Tweens()
                        .To(icon.alpha, 0.f, kHideSeconds)
                        .Ease(engine::Ease::OutCubic)
                        .LinkTo(icon)
                        .OnComplete([ref] {
                            if (ref) ref->node().SetActive(false);
                        });
}

void ContextMenuIcons::Show(std::string_view name) {
    for (std::size_t i = 0; i < icons.size(); ++i) {
        if (!icons[i]) continue;
        engine::CanvasGroup& icon = *icons[i];
        if (icon.node().name() == name) {
            // Stops a fade-out in progress, which would otherwise end by deactivating the icon
            // being shown.
            Stop(i);
            icon.node().SetActive(true);
            iconTweens[i] = Tweens().To(icon.alpha, kShownAlpha, kShowSeconds).Ease(engine::Ease::OutCubic).LinkTo(icon);
        } else if (icon.alpha > 0.f) {
            FadeOut(i);
        }
    }
}

void ContextMenuIcons::Hide(std::string_view name) {
    for (std::size_t i = 0; i < icons.size(); ++i)
        if (icons[i] && icons[i]->node().name() == name) FadeOut(i);
}

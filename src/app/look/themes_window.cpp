/*
 * Runs the theme picker around the palette's change event: tapping an item only switches the
 * scheme, and the event then makes the started items redraw their borders and the window its
 * backdrop. The OK button reports to OnOk and closes. While `first` is set, the window ignores
 * clicks outside it, and hiding it also flies its box to minimizeTarget.
 */
#include "app/look/themes_window.h"

#include "app/look/level_dark_material.h"
#include "app/look/localized_widgets.h"
#include "app/look/ui_palette.h"
#include "app/sound/sound_manager.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_material.h"

void ThemesWindowItem::SetColorScheme() {
    UIPalette::SetColorScheme(colorSchemeName);
    SoundManager::PlaySoundFX(SoundFX::ToggleSwitch);
}

void ThemesWindowItem::Refresh() {
    // Compares by exact name, so colorSchemeName has to be spelled as the scheme itself is.
    if (auto* b = border.get())
        b->SetColor(UIPalette::colorScheme().name == colorSchemeName ? kSelectedBorder : engine::Color(0.f));
}

void ThemesWindowItem::Start() {
    Refresh();
    UIPalette::OnColorSchemeChanged().Add(this, &ThemesWindowItem::Refresh);
}

void ThemesWindowItem::OnDestroy() { UIPalette::OnColorSchemeChanged().Remove(this, &ThemesWindowItem::Refresh); }

void ThemesWindow::SetOkButtonLabelValue(const std::string& text) {
    auto* label = OkButtonLabel.get();
    if (!label) return;
    // The opener's text stays: the label's own string key would put "OK" back on its first frame.
    if (auto* localized = label->node().GetComponent<LocalizedText>()) localized->key.clear();
    label->SetText(text);
}

void ThemesWindow::Start() {
    UIPalette::OnColorSchemeChanged().Add(this, &ThemesWindow::ApplyScheme);
    // Subscribing only covers later changes; this call dresses the window for the scheme already
    // in use.
    ApplyScheme();
}

void ThemesWindow::OnDestroy() { UIPalette::OnColorSchemeChanged().Remove(this, &ThemesWindow::ApplyScheme); }

void ThemesWindow::RemapRefs(const engine::RefRemap& remap) {
    CenterWindow::RemapRefs(remap);
    backgroundImage.Remap(remap);
    OkButtonLabel.Remap(remap);
    minimizeTarget.Remap(remap);
}

void ThemesWindow::ApplyScheme() {
    auto* image = backgroundImage.get();
    if (!image) return;
    // The backdrop is a light picture in both schemes; the dark scheme draws it through the lobby's
    // dark material, shared by every themes window, so it reads as the dark card.
    if (UIPalette::colorScheme().name == "Dark") {
        image->SetMaterial(LevelDarkMaterial::Get());
    } else {
        // Takes the dark material off again when the player switches back while the window is
        // open.
        image->SetMaterial(nullptr);
    }
}

void ThemesWindow::OnOKButtonClick() {
    SoundManager::PlaySoundFX(SoundFX::ButtonTap);
    // Listeners run before Close is called, so they still find the window open.
    OnOk.Invoke();
    Close();
}

void ThemesWindow::OnOutsideClick() {
    if (first) return;
    CenterWindow::OnOutsideClick();
}

void ThemesWindow::HideWindow(bool immediate) {
    if (first) {
        // Set ahead of the base call, so the slower, deeper shrink is in place when the hide
        // begins.
        minAlpha = 0.25f;
        hideDuration = 0.75f;
        minScale = 0.1f;
    }
    CenterWindow::HideWindow(immediate);
    auto* target = minimizeTarget.get();
    auto* box = container.get() ? container->node().GetComponent<engine::RectTransform>() : nullptr;
    // The base hide has run in every case; only the flight is left out when the hide is immediate
    // or an end point is missing.
    if (!first || immediate || !target || !box) return;
    // Read once, as the box's destination in local coordinates: the target and the box need the
    // same parent space for the flight to end on the target.
    const glm::vec3 to = target->localPosition();
    // Each axis has its own easing, which bends the path: halfway through, x has covered 0.25 of
    // its distance and y 0.875. Delay and flight add up to 0.1 + 0.65 = 0.75 seconds, the
    // hideDuration set above.
    running_.push_back(Tweens()
                           .To([box] { return box->localPosition().x; },
                               [box](float x) {
                                   // The position is read afresh and only x replaced, so this
                                   // tween and the one for y can run together without undoing each
                                   // other's steps.
                                   auto p = box->localPosition();
                                   box->SetLocalPosition({x, p.y, p.z});
                               },
                               to.x, 0.65f)
                           .Delay(0.1f)
                           .Ease(engine::Ease::InQuad)
                           .Unscaled());
    running_.push_back(Tweens()
                           .To([box] { return box->localPosition().y; },
                               [box](float y) {
                                   auto p = box->localPosition();
                                   box->SetLocalPosition({p.x, y, p.z});
                               },
                               to.y, 0.65f)
                           .Delay(0.1f)
                           .Ease(engine::Ease::OutCubic)
                           .Unscaled());
}

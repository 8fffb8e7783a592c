/*
 * Copies one palette colour into the image's shadow, and drops its scheme listener on destroy so
 * that a later change can't call a component that is gone.
 */
#include "app/widgets/palette_shadow.h"

#include "app/look/ui_palette.h"
#include "engine/core/node.h"
#include "engine/ui/image.h"

void PaletteShadow::Refresh() {
    // A shadow taken off after it was set stays off.
    auto* image = GetComponent<engine::UiImage>();
    if (image && image->shadow.color.a > 0.f) image->shadow.color = UIPalette::GetColor(kColorKey);
}

void PaletteShadow::Start() {
    Refresh();
    UIPalette::OnColorSchemeChanged().Add(this, &PaletteShadow::Refresh);
}

void PaletteShadow::OnDestroy() {
    UIPalette::OnColorSchemeChanged().Remove(this, &PaletteShadow::Refresh);
}

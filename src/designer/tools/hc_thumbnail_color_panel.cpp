/*
 * Keeps the selected entry's icon, the panel's own icon, the sliders with their backs and the
 * stored colour text in step. Slider moves, paste and the check in FixedUpdate go through
 * UpdateThumbnailColors, which writes the text through the entry; selecting and resetting go
 * through Adopt, which takes the colour from the entry's icon and writes no text. SetSliders moves
 * the sliders silently, so neither path comes back as a slider event.
 */
#include "designer/tools/hc_thumbnail_color_panel.h"

#include <engine/core/engine.h>
#include <engine/core/log.h>
#include <engine/input/input.h>
#include <engine/ui/image.h>
#include <engine/ui/slider.h>

#include "designer/tools/hc_thumbnail_item.h"

void HCThumbnailColorPanel::Start() {
    backs_.Create({redSliderBack, greenSliderBack, blueSliderBack});
    backs_.Redraw(thumbnailColor);
}

void HCThumbnailColorPanel::OnDestroy() { backs_.Destroy(); }

void HCThumbnailColorPanel::SetSliders(engine::Color c) {
    if (redValueSlider) redValueSlider->SetValueWithoutNotify(c.r);
    if (greenValueSlider) greenValueSlider->SetValueWithoutNotify(c.g);
    if (blueValueSlider) blueValueSlider->SetValueWithoutNotify(c.b);
}

void HCThumbnailColorPanel::Adopt() {
    HCThumbnailItem* item = thumbnailItem.get();
    if (!item || !item->icon) return;
    if (icon) {
        icon->SetSprite(item->icon->sprite());
        icon->SetColor(item->icon->color());
    }
    thumbnailColor = item->icon->color();
    SetSliders(thumbnailColor);
    backs_.Redraw(thumbnailColor);
}

void HCThumbnailColorPanel::SetItem(HCThumbnailItem* item) {
    thumbnailItem.Reset(item);
    if (item)
        Adopt();
    else if (icon)
        icon->SetSprite(nullptr);
    // With no entry there is nothing to colour, so the sliders take no input.
    for (auto* s : {redValueSlider.get(), greenValueSlider.get(), blueValueSlider.get()})
        if (s) s->SetInteractable(item != nullptr);
}

void HCThumbnailColorPanel::OnChannelChange(int channel, float value) {
    // The other channels, alpha included, come from the panel's icon: at red 1, green 0.5, blue 0,
    // a green value of 0 gives 1, 0, 0.
    engine::Color c = icon ? icon->color() : thumbnailColor;
    c[channel] = value;
    UpdateThumbnailColors(c);
}

void HCThumbnailColorPanel::UpdateThumbnailColors(engine::Color c) {
    HCThumbnailItem* item = thumbnailItem.get();
    if (!item) return;
    if (item->icon) item->icon->SetColor(c);
    if (icon) icon->SetColor(c);
    thumbnailColor = c;
    item->SetThumbnailColorValue("#" + engine::ColorToHex(c));
    backs_.Redraw(c);
}

void HCThumbnailColorPanel::OnCopyColorClick() {
    engine::Engine::Get().input().SetClipboard("#" + engine::ColorToHex(thumbnailColor));
}

void HCThumbnailColorPanel::OnPasteColorClick() {
    HCThumbnailItem* item = thumbnailItem.get();
    engine::Color parsed;
    if (!item || !engine::ParseHtmlColor(engine::Engine::Get().input().GetClipboard(), parsed)) return;
    UpdateThumbnailColors(parsed);
    if (item->icon) SetSliders(item->icon->color());
    backs_.Redraw(thumbnailColor);
}

void HCThumbnailColorPanel::OnResetColorClick() {
    HCThumbnailItem* item = thumbnailItem.get();
    if (!item) return;
    // The text is cleared before the tint is recomputed, because the tint reads that text first.
    // Adopt then takes the result; UpdateThumbnailColors here would store a colour again in place
    // of the empty text.
    item->SetThumbnailColorValue("");
    item->UpdateIconColor();
    Adopt();
}

void HCThumbnailColorPanel::OnIconClick() { engine::Log::Info("Icon click"); }

// The entry's icon may be recoloured from outside (its tint recomputed): the panel follows it.
void HCThumbnailColorPanel::FixedUpdate() {
    HCThumbnailItem* item = thumbnailItem.get();
    if (!item || !icon || thumbnailColor == icon->color()) return;
    UpdateThumbnailColors(icon->color());
    SetSliders(icon->color());
}

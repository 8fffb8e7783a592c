/*
 * Keeps one copied swatch per colour name and moves the highlight between them by scaling the
 * chosen one. A pick travels from the swatch's OnSelect through OnItemSelect to the panel's
 * OnColorSelect.
 */
#include "designer/tools/colors_panel.h"

#include <engine/assets/resources.h>
#include <engine/core/engine.h>
#include <engine/core/node.h>
#include <engine/ui/image.h>
#include <engine/ui/sprite.h>

void ColorsPanelItem::RemapRefs(const engine::RefRemap& remap) { colorImage.Remap(remap); }

// Path and name are joined without a separator, so the folder path has to end with its own slash:
// "a/" and "red" load "a/red".
void ColorsPanelItem::Start() {
    if (!colorImage) return;
    if (auto texture = engine::Engine::Get().resources().LoadTexture(folderPath + color))
        colorImage->SetSprite(engine::Sprite::Create(texture, {}, color));
}

void ColorsPanelItem::SetSelected(bool value) {
    selected_ = value;
    if (colorImage) colorImage->node().transform().SetLocalScale(value ? selectedScale : 1.f);
}

// The template is hidden however the scene set it up: on creation, or by its first frame.
void ColorsPanel::Awake() {
    if (itemSource) itemSource->node().SetActive(false);
}

void ColorsPanel::Start() { Awake(); }

void ColorsPanel::Setup(const std::string& path, const std::vector<std::string>& colors) {
    Clear();
    for (const auto& c : colors) AddItem(path, c);
    // The first colour is only highlighted; OnColorSelect is not raised for it.
    if (!items.empty()) UpdateSelection(items.front()->color);
}

void ColorsPanel::AddItem(const std::string& path, const std::string& color) {
    if (!itemSource) return;
    engine::Node& copy = engine::Instantiate(itemSource->node(), itemSource->node().parent());
    copy.SetName("Item_(" + color + ")");
    auto* item = copy.GetComponent<ColorsPanelItem>();
    item->folderPath = path;
    item->color = color;
    item->OnSelect.Add(this, &ColorsPanel::OnItemSelect);
    items.emplace_back(item);
    // Shown last, once the path, the colour and the subscription are in place.
    copy.SetActive(true);
}

void ColorsPanel::Clear() {
    for (auto& item : items) {
        if (!item) continue;
        item->OnSelect.RemoveOwner(this);
        engine::Destroy(item->node());
    }
    items.clear();
}

void ColorsPanel::UpdateSelection(const std::string& current) {
    for (auto& item : items)
        if (item) item->SetSelected(item->color == current);
}

void ColorsPanel::OnItemSelect(ColorsPanelItem* item) {
    if (!item) return;
    // The name is copied first because a subscriber may call Setup or Clear, which destroys this
    // item; nothing reads the item after the event.
    const std::string picked = item->color;
    OnColorSelect.Invoke(picked);
    UpdateSelection(picked);
}

void ColorsPanel::SetActive(bool active) {
    if (container) container->SetActive(active);
}

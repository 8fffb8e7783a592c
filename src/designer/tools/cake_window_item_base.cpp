/*
 * Puts one saved cake's picture, name and date into a list row's widgets and passes the row's
 * clicks to its handlers. SetData keeps the shared list entry and redraws from it, while a toggle
 * click writes the mark back into that same entry, so the mark stays with the entry when the row
 * is reused for another. Each widget may be absent.
 */
#include "designer/tools/cake_window_item_base.h"

#include <engine/render/image.h>
#include <engine/render/texture.h>
#include <engine/ui/image.h>
#include <engine/ui/selectable.h>
#include <engine/ui/sprite.h>
#include <engine/ui/text.h>
#include <engine/ui/toggle.h>

#include "designer/tools/serialization_manager.h"

void ShowCakeEntry(const CakeEntry& entry, engine::UiImage* preview, engine::Text* name, engine::Text* date) {
    if (preview) {
        engine::Image picture;
        if (SerializationManager::instance().LoadPreview(entry, picture)) {
            auto texture = std::make_shared<engine::Texture>(picture.width, picture.height,
                                                             std::move(picture.pixels), false);
            preview->SetSprite(engine::Sprite::Create(texture));
        } else {
            // Without this, a reused row would keep the previous cake's picture.
            preview->SetSprite(nullptr);
        }
    }
    if (name) name->SetText(entry.name);
    if (date) date->SetText(entry.creationTime.ToString(CakeWindowItemBase::kDateFormat));
}

void CakeWindowItemBase::Awake() {
    // The lambdas call virtual methods, so a derived row's overrides run without wiring of their
    // own.
    if (selectButton) selectButton->OnClick.Add([this] { Select(); }, this);
    if (deleteButton) deleteButton->OnClick.Add([this] { Delete(); }, this);
    if (renameButton) renameButton->OnClick.Add([this] { Rename(); }, this);
    if (markToggle) markToggle->OnValueChanged.Add([this](bool on) { Mark(on); }, this);
}

void CakeWindowItemBase::SetData(std::shared_ptr<CakeListEntry> entry) {
    listEntry = std::move(entry);
    Refresh();
}

void CakeWindowItemBase::Refresh() {
    if (!listEntry || !listEntry->entry) return;
    ShowCakeEntry(*listEntry->entry, previewImage.get(), nameLabel.get(), dateLabel.get());
    // Set without notifying: showing a stored mark must not run Mark as if the user had clicked.
    if (markToggle) markToggle->SetIsOnWithoutNotify(listEntry->marked);
}

void CakeWindowItemBase::Clear() {
    if (nameLabel) nameLabel->SetText("");
    if (dateLabel) dateLabel->SetText("");
    if (previewImage) previewImage->SetSprite(nullptr);
    // The entry is still held here, so a notification would run Mark(false) and unmark it in the
    // list.
    if (markToggle) markToggle->SetIsOnWithoutNotify(false);
    listEntry.reset();
}

void CakeWindowItemBase::Mark(bool value) {
    if (listEntry) listEntry->marked = value;
}

void CakeWindowItemBase::RemapRefs(const engine::RefRemap& remap) {
    previewImage.Remap(remap);
    nameLabel.Remap(remap);
    dateLabel.Remap(remap);
    markToggle.Remap(remap);
    selectButton.Remap(remap);
    deleteButton.Remap(remap);
    renameButton.Remap(remap);
}

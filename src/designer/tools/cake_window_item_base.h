#pragma once
// CakeWindowItemBase: one row of a saved-cakes list: the cake's preview, its
// name and date, a mark toggle and the buttons the row kind offers. It shows
// the list entry it is given and forgets it when cleared; the list window
// owns the data and reuses rows while scrolling. The row's buttons are its
// own children, wired when the row is made, so copies of a template row work
// at once.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/object.h>

#include <memory>

#include "designer/tools/cake_entry.h"

namespace engine {
class UiImage;
class Text;
class Toggle;
class Button;
}  // namespace engine

// One entry of a shown list and whether the user marked it.
struct CakeListEntry {
    std::shared_ptr<CakeEntry> entry;
    bool marked = false;
};

class CakeWindowItemBase : public engine::Cloneable<CakeWindowItemBase> {
  public:
    static constexpr const char* kDateFormat = "HH:mm MM/dd/yyyy";

    engine::Ref<engine::UiImage> previewImage;
    engine::Ref<engine::Text> nameLabel;
    engine::Ref<engine::Text> dateLabel;
    engine::Ref<engine::Toggle> markToggle;
    engine::Ref<engine::Button> selectButton;
    engine::Ref<engine::Button> deleteButton;
    engine::Ref<engine::Button> renameButton;
    std::shared_ptr<CakeListEntry> listEntry;
    int itemIndex = -1;

    void SetData(std::shared_ptr<CakeListEntry> entry);
    // Shows the entry again (its picture is read from the store each time).
    void Refresh();
    void Clear();

    virtual void Select() {}
    virtual void Delete() {}
    virtual void Rename() {}
    virtual void Mark(bool value);

    void Awake() override;
    void RemapRefs(const engine::RefRemap& remap) override;
};

// Shows a saved cake's picture, name and date in the given widgets; no picture when it has none.
void ShowCakeEntry(const CakeEntry& entry, engine::UiImage* preview, engine::Text* name, engine::Text* date);

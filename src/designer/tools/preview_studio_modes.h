#pragma once
// The item preview studio's modes, one per tab. A mode fills the studio's
// two option strips - folders and items, or items and their variations, or
// powders and their colours - from the designer inventory and the catalogue,
// follows the author's picks and asks the studio to show the current
// variation. Modes live as long as the studio and keep their choices.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designer/edit_mode_type.h"

class CakePreview;
class InventoryItemInfo;

// One entry of a strip: what it shows and what it stands for.
struct StudioOption {
    std::string name;
    int id = 0;
};

// The two strips of the studio: each gets options and reports a pick.
class StudioStrips {
  public:
    virtual ~StudioStrips() = default;
    // `marked` is the option shown as current, -1 for none; an empty list hides the strip.
    virtual void SetMain(std::vector<StudioOption> options, int marked) = 0;
    virtual void SetSub(std::vector<StudioOption> options, int marked) = 0;
    std::function<void(int index)> onMainPick;
    std::function<void(int index)> onSubPick;
};

class PreviewStudioMode {
  public:
    PreviewStudioMode(CakePreview& studio, StudioStrips& strips, EditModeType type)
        : studio_(studio), strips_(strips), type_(type) {}
    virtual ~PreviewStudioMode() = default;
    EditModeType type() const { return type_; }

    virtual void Activate();
    virtual void Deactivate();
    void OnMainPick(int index);
    void OnSubPick(int index);

    // What the mode holds now.
    const std::string& currentFolder() const { return currentFolder_; }
    const InventoryItemInfo* currentItem() const { return currentItem_; }
    const InventoryItemInfo* currentVariation() const { return currentVariation_; }
    const std::string& currentPowderId() const { return currentPowderId_; }
    const std::string& currentColorId() const { return currentColorId_; }

    static std::unique_ptr<PreviewStudioMode> Make(CakePreview& studio, StudioStrips& strips, EditModeType type);

  private:
    bool UsesFolders() const;
    std::vector<std::string> Folders() const;
    const std::vector<std::shared_ptr<InventoryItemInfo>>* ItemsOf(const std::string& folder) const;
    const std::vector<std::shared_ptr<InventoryItemInfo>>* Items() const;
    void RefreshSub();
    void RefreshPowderColors();
    void Show();

    CakePreview& studio_;
    StudioStrips& strips_;
    EditModeType type_;
    std::string currentFolder_;
    const InventoryItemInfo* currentItem_ = nullptr;
    const InventoryItemInfo* currentVariation_ = nullptr;
    std::string currentPowderId_ = "None";
    std::string currentColorId_ = "None";
    bool constructed_ = false;
};

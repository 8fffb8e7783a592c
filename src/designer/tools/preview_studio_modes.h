#pragma once
// The item preview studio's modes, one per tab. While active a mode fills
// the designer's two option strips - folders and items, or items and their
// variations, or powders and their colours - from the designer inventory and
// the catalogue, follows the author's picks and asks the studio to show the
// current variation. Unlike the designer's modes they leave the touch
// controller, the history and the cake alone. The studio makes all nine on
// its first frame and owns them; they keep their choices across activations.
//
// Two layouts serve eight modes: FolderPreviewLayout (folders on the main
// strip, the folder's items unfolding their variations on the second) and
// ItemPreviewLayout (items on the main strip, the item's variations on the
// second). The powder mode has its own.

#include <memory>
#include <string>
#include <vector>

#include "designer/modes/cake_edit_mode.h"
#include "designer/strip/edit_mode_option.h"

class CakePreview;
class InventoryItemInfo;

using PreviewItemList = std::vector<std::shared_ptr<InventoryItemInfo>>;

class FolderPreviewLayout : public CakeEditMode {
  public:
    std::string currentFolder;
    std::vector<std::string> folders;
    const InventoryItemInfo* currentItem = nullptr;
    const InventoryItemInfo* currentVariation = nullptr;

    // Refills the second strip with the current folder's items; hidden when it has none.
    void UpdateSubPanel();

  protected:
    FolderPreviewLayout(CakePreview& studio, EditModeWidgets* widgets, std::vector<std::string> folderIds,
                        std::string folderPictures, std::string thumbnails);
    virtual const PreviewItemList* ItemsOf(const std::string& folder) const = 0;
    virtual void Show() = 0;
    // Fills the strips and marks the current folder; the mode's handlers are subscribed by the mode.
    void Enter(bool show);
    void Leave();
    void ChooseFolder(const EditModeOptionPtr& option);
    void ChooseItem(const EditModeOptionPtr& option, bool refillSubPanel);
    void ChooseVariation(const EditModeOptionPtr& option);
    CakePreview& studio;

  private:
    std::string folderPictures_;
    std::string thumbnails_;
};

class ItemPreviewLayout : public CakeEditMode {
  public:
    const InventoryItemInfo* currentItem = nullptr;
    const InventoryItemInfo* currentVariation = nullptr;

    // Refills the second strip with the current item's variations.
    void UpdateSubPanel();

  protected:
    ItemPreviewLayout(CakePreview& studio, EditModeWidgets* widgets, std::string thumbnails);
    virtual const PreviewItemList* Items() const = 0;
    virtual void Show() = 0;
    // The base lists its variations always; the others only for an item that heads a set.
    virtual bool AlwaysShowsVariations() const { return false; }
    virtual bool OffersNone() const { return false; }
    void Enter(bool show);
    void Leave();
    void ChooseItem(const EditModeOptionPtr& option);
    void ChooseVariation(const EditModeOptionPtr& option);
    CakePreview& studio;

  private:
    std::string thumbnails_;
};

class ToppingPreviewMode : public FolderPreviewLayout {
  public:
    ToppingPreviewMode(CakePreview& studio, EditModeWidgets* widgets);
    void Activate() override;
    void Deactivate() override;
    void OnFolderSelected(EditModeOptionPtr option) { ChooseFolder(option); }
    void OnToppingSelected(EditModeOptionPtr option) { ChooseItem(option, true); }
    void OnVariationSelected(EditModeOptionPtr option) { ChooseVariation(option); }
    void ShowTopping();

  protected:
    const PreviewItemList* ItemsOf(const std::string& folder) const override;
    void Show() override { ShowTopping(); }
};

class DecorPreviewMode : public FolderPreviewLayout {
  public:
    DecorPreviewMode(CakePreview& studio, EditModeWidgets* widgets);
    void Activate() override;
    void Deactivate() override;
    void OnFolderSelected(EditModeOptionPtr option) { ChooseFolder(option); }
    void OnDecorSelected(EditModeOptionPtr option) { ChooseItem(option, false); }
    void OnVariationSelected(EditModeOptionPtr option) { ChooseVariation(option); }
    void SetupUI() { UpdateSubPanel(); }
    void ShowDecor();

  protected:
    const PreviewItemList* ItemsOf(const std::string& folder) const override;
    void Show() override { ShowDecor(); }
};

class GarniturePreviewMode : public FolderPreviewLayout {
  public:
    GarniturePreviewMode(CakePreview& studio, EditModeWidgets* widgets);
    void Activate() override;
    void Deactivate() override;
    void OnFolderSelected(EditModeOptionPtr option) { ChooseFolder(option); }
    void OnGarnitureSelected(EditModeOptionPtr option) { ChooseItem(option, true); }
    void OnVariationSelected(EditModeOptionPtr option) { ChooseVariation(option); }
    void ShowGarniture();

  protected:
    const PreviewItemList* ItemsOf(const std::string& folder) const override;
    void Show() override { ShowGarniture(); }
};

class BackgroundPreviewMode : public FolderPreviewLayout {
  public:
    BackgroundPreviewMode(CakePreview& studio, EditModeWidgets* widgets);
    void Activate() override;
    void Deactivate() override;
    void OnFolderSelect(EditModeOptionPtr option) { ChooseFolder(option); }
    void OnBackgroundSelect(EditModeOptionPtr option) { ChooseItem(option, false); }
    void OnBackgroundVariationSelect(EditModeOptionPtr option) { ChooseVariation(option); }
    void ShowBackground();

  protected:
    const PreviewItemList* ItemsOf(const std::string& folder) const override;
    void Show() override { ShowBackground(); }
};

class BasePreviewMode : public ItemPreviewLayout {
  public:
    BasePreviewMode(CakePreview& studio, EditModeWidgets* widgets);
    void Activate() override;
    void Deactivate() override;
    void OnBaseSelected(EditModeOptionPtr option) { ChooseItem(option); }
    void OnVariationSelected(EditModeOptionPtr option) { ChooseVariation(option); }
    void ShowBase();

  protected:
    const PreviewItemList* Items() const override;
    void Show() override { ShowBase(); }
    bool AlwaysShowsVariations() const override { return true; }
};

class RibbonPreviewMode : public ItemPreviewLayout {
  public:
    RibbonPreviewMode(CakePreview& studio, EditModeWidgets* widgets);
    void Activate() override;
    void Deactivate() override;
    void OnRibbonSelected(EditModeOptionPtr option) { ChooseItem(option); }
    void OnVariationSelected(EditModeOptionPtr option) { ChooseVariation(option); }
    void ShowRibbon();

  protected:
    const PreviewItemList* Items() const override;
    void Show() override { ShowRibbon(); }
    bool OffersNone() const override { return true; }
};

class PlatePreviewMode : public ItemPreviewLayout {
  public:
    PlatePreviewMode(CakePreview& studio, EditModeWidgets* widgets);
    void Activate() override;
    void Deactivate() override;
    void OnPlateSelected(EditModeOptionPtr option) { ChooseItem(option); }
    void OnVariationSelected(EditModeOptionPtr option) { ChooseVariation(option); }
    void ShowPlate();

  protected:
    const PreviewItemList* Items() const override;
    void Show() override { ShowPlate(); }
};

class TablePreviewMode : public ItemPreviewLayout {
  public:
    TablePreviewMode(CakePreview& studio, EditModeWidgets* widgets);
    void Activate() override;
    void Deactivate() override;
    void OnTableSelected(EditModeOptionPtr option) { ChooseItem(option); }
    void OnVariationSelected(EditModeOptionPtr option) { ChooseVariation(option); }
    void ShowTable();

  protected:
    const PreviewItemList* Items() const override;
    void Show() override { ShowTable(); }
};

class PowderPreviewMode : public CakeEditMode {
  public:
    static constexpr const char* kPowderPictures = "CakeEditor/Powder";
    static constexpr const char* kColorPictures = "CakeEditor/Powder/";

    std::string currentPowderId = "None";
    std::string currentColorId = "None";

    PowderPreviewMode(CakePreview& studio, EditModeWidgets* widgets);
    void Activate() override;
    void Deactivate() override;
    void OnPowderSelected(EditModeOptionPtr option);
    void OnColorSelected(EditModeOptionPtr option);
    // Named as the plate's: shows the current powder in its current colour.
    void ShowPlate();

  private:
    void FillColors();
    CakePreview& studio;
};

#pragma once
// EditModeOption: what one item of an option strip stands for - a folder, an
// inventory item, a variation, the "none" choice or a special entry such as
// "Search". It names itself, tells whether it unfolds variations and makes
// their options, and loads its picture on request, delivering it (null when
// there is none) through OnPreviewLoaded. Items' pictures are thumbnail
// bundles from the content server; folders, shapes and special entries are
// shipped pictures. The strip item that shows an option owns it.

#include <bundles/asset_bundle_entity.h>
#include <engine/core/event.h>

#include <memory>
#include <string>
#include <vector>

class InventoryItemInfo;
namespace engine {
class Texture;
}

class EditModeOption;
using EditModeOptionPtr = std::shared_ptr<EditModeOption>;

class EditModeOption {
  public:
    virtual ~EditModeOption() = default;

    engine::Event<std::shared_ptr<engine::Texture>> OnPreviewLoaded;

    virtual const InventoryItemInfo* itemInfo() const = 0;
    virtual std::string optionName() const = 0;
    virtual bool hasSubOptions() const = 0;
    virtual int numOfSubOptions() const { return 0; }
    // The strip item showing this option is being destroyed.
    virtual void OnItemDestroy() = 0;
    virtual void LoadPreview() = 0;
    virtual std::vector<EditModeOptionPtr> GenerateSubOptions() = 0;
    // Its picture is a mark drawn on the paper rather than a shot of an item.
    virtual bool picturesAMark() const { return false; }
    // Its picture is a backdrop's whole view framed on the paper rather than an item.
    virtual bool picturesAView() const { return false; }

  protected:
    // Loads a shipped texture and delivers it, null when it is missing.
    void DeliverShipped(const std::string& path);
};

// An item of the designer inventory, pictured by its thumbnail bundle.
class InventoryEditModeOption : public EditModeOption {
  public:
    // `subOptions` is not used: the strip decides whether an item unfolds.
    InventoryEditModeOption(std::shared_ptr<const InventoryItemInfo> itemInfo, std::string type, bool subOptions = false);
    ~InventoryEditModeOption() override;

    const InventoryItemInfo* itemInfo() const override { return _itemInfo.get(); }
    std::string optionName() const override;
    bool hasSubOptions() const override;
    int numOfSubOptions() const override;
    void OnItemDestroy() override;
    void LoadPreview() override;
    std::vector<EditModeOptionPtr> GenerateSubOptions() override;
    bool picturesAView() const override { return _type == kBackdrops; }

    // The thumbnail kind of backdrops.
    static constexpr const char* kBackdrops = "Backgrounds";
    std::shared_ptr<const InventoryItemInfo> _itemInfo;
    std::string _type;
    Tortavia::Bundles::AssetBundleEntityPtr previewBundleEntity;

  private:
    void OnBundleLoaded(const Tortavia::Bundles::AssetBundleEntityPtr& entity);
    void Unsubscribe();
    std::string name_;
    engine::Subscription completeSubscription_{};
};

// An inventory item pictured by a shipped texture: path + "/" + name + "_th".
class LocalInventoryEditModeOption : public EditModeOption {
  public:
    LocalInventoryEditModeOption(std::shared_ptr<const InventoryItemInfo> itemInfo, std::string path, bool subOptions = false);
    const InventoryItemInfo* itemInfo() const override { return _itemInfo.get(); }
    std::string optionName() const override;
    bool hasSubOptions() const override;
    int numOfSubOptions() const override;
    void OnItemDestroy() override { _itemInfo.reset(); }
    void LoadPreview() override;
    std::vector<EditModeOptionPtr> GenerateSubOptions() override;

    std::shared_ptr<const InventoryItemInfo> _itemInfo;
    std::string _path;

  private:
    std::string name_;
};

// A named entry (folder, shape) pictured by path + "/" + name + suffix.
class SimpleEditModeOption : public EditModeOption {
  public:
    SimpleEditModeOption(std::string name, std::string path, std::string suffix = "")
        : _name(std::move(name)), _path(std::move(path)), _suffix(std::move(suffix)) {}
    const InventoryItemInfo* itemInfo() const override { return nullptr; }
    std::string optionName() const override { return _name; }
    bool hasSubOptions() const override { return false; }
    void OnItemDestroy() override {}
    void LoadPreview() override { DeliverShipped(_path + "/" + _name + _suffix); }
    std::vector<EditModeOptionPtr> GenerateSubOptions() override { return {}; }
    // The nameless folder takes every item away: its picture is the remove-all mark.
    bool picturesAMark() const override { return _name.empty(); }
    // A backdrops' folder shows its first backdrop.
    bool picturesAView() const override { return _path == kBackdropFolders; }

    static constexpr const char* kBackdropFolders = "CakeEditor/Backgrounds/Folders";
    std::string _name;
    std::string _path;
    std::string _suffix;
};

// A special entry such as "Search"; modes tell it from a folder by its kind.
class SpecialEditModeOption : public EditModeOption {
  public:
    SpecialEditModeOption(std::string name, std::string path) : _name(std::move(name)), _path(std::move(path)) {}
    const InventoryItemInfo* itemInfo() const override { return nullptr; }
    std::string optionName() const override { return _name; }
    bool hasSubOptions() const override { return false; }
    void OnItemDestroy() override {}
    void LoadPreview() override { DeliverShipped(_path + "/" + _name); }
    std::vector<EditModeOptionPtr> GenerateSubOptions() override { return {}; }

    std::string _name;
    std::string _path;
};

// "None": no item, the empty name.
class EmptyEditModeOption : public EditModeOption {
  public:
    static constexpr const char* kPicture = "CakeEditor/Topping/None";
    const InventoryItemInfo* itemInfo() const override { return nullptr; }
    std::string optionName() const override { return ""; }
    bool hasSubOptions() const override { return false; }
    void OnItemDestroy() override {}
    void LoadPreview() override { DeliverShipped(kPicture); }
    std::vector<EditModeOptionPtr> GenerateSubOptions() override { return {}; }
};

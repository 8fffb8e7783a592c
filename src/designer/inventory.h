#pragma once
// Inventory: the designer's view of the item catalogue (Datas). Built once
// from it for the running engine, and forgotten with that engine as the
// catalogue is: one entry per item, filed by kind, cake shape and
// folder, with the variations of an item (its set: the same item in other
// colours or finishes) folded under the first visible member, hidden items
// left out unless "INV_SHOW_HIDDEN" is set, and the search and colour tags
// that actually occur. It finds items by id, name, tag or typed text and
// knows each shape's default base. It is not the catalogue: it never changes
// after Init, and it holds no live objects. Static; main thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TagDef;
class BaseDef;
class ToppingDef;
class RibbonDef;
class PlateDef;
class DecorDef;
class GarnitureDef;
class BackgroundDef;
class TableDef;

class InventoryItemInfo;
using InventoryItemPtr = std::shared_ptr<InventoryItemInfo>;
using InventoryList = std::vector<InventoryItemPtr>;
// Catalogue tags are compared by identity.
using TagList = std::vector<const TagDef*>;

class InventoryItemInfo : public std::enable_shared_from_this<InventoryItemInfo> {
  public:
    int id = 0;
    std::string name;
    bool hidden = false;
    TagList searchTags;
    // Shared by every member of one set; the first element is the head.
    std::shared_ptr<InventoryList> setItems = std::make_shared<InventoryList>();

    InventoryItemInfo(int id, std::string name, bool hidden) : id(id), name(std::move(name)), hidden(hidden) {}
    explicit InventoryItemInfo(const BaseDef& def);
    explicit InventoryItemInfo(const ToppingDef& def);
    explicit InventoryItemInfo(const RibbonDef& def);
    explicit InventoryItemInfo(const PlateDef& def);
    explicit InventoryItemInfo(const DecorDef& def);
    explicit InventoryItemInfo(const GarnitureDef& def);
    explicit InventoryItemInfo(const BackgroundDef& def);
    explicit InventoryItemInfo(const TableDef& def);

    bool isFromSet() const { return !setItems->empty(); }
    int sizeOfSet() const { return static_cast<int>(setItems->size()); }

    // Called on the head.
    void AddToSet(const InventoryItemPtr& item);
    const InventoryItemInfo* FromSet(int itemId) const;
    const InventoryItemInfo* FromSet(std::string_view itemName) const;
    bool HasTag(const TagDef* tag) const;
    bool SetHasTag(const TagDef* tag) const;
};

namespace InventoryItemExtensions {
// The content-server path of an item's thumbnail bundle; `type` is the kind's folder name.
std::string MakeThumabnailUrl(const InventoryItemInfo& itemInfo, std::string_view type);
}  // namespace InventoryItemExtensions

class Inventory {
  public:
    using ByKey = std::map<std::string, InventoryList>;
    using ByShapeByFolder = std::map<std::string, ByKey>;

    static inline InventoryList baseItems, toppingItems, ribbonItems, decorItems, plateItems, garnitureItems, backgroundItems,
        tableItems;
    static inline ByKey baseItemsByShape, toppingItemsByShape, ribbonItemsByShape, garnitureItemsByShape;
    static inline ByShapeByFolder toppingItemsByShapeByFolder, garnitureItemsByShapeByFolder;
    static inline ByKey decorItemsItemsByFolder, backgroundItemsItemsByFolder;
    static inline TagList filledDecorSearchTags;
    static inline std::map<std::string, TagList> filledGarnitureSearchTagsByShape, filledBaseColorTagsByShape;
    static inline const std::map<std::string, std::string> shapeDefaultBases{
        {"Round", "gloss_brown"}, {"High", "glosshigh_brown"}, {"Short", "glossshort_brown"}, {"Square", "powdersquare_cocoa"}};
    static inline bool inited = false;

    static bool showHiddenItems() { return showHiddenItems_; }

    // Builds everything once; throws std::runtime_error naming a definition whose
    // shape or folder the catalogue does not list.
    static void Init();
    // Forgets everything, so that the next Init builds from the catalogue again.
    static void Reset();

    static const InventoryItemInfo* GetBaseForShape(const std::string& shape);
    static const InventoryItemInfo* GetBaseByShapeAndId(const std::string& shape, int id);
    static const InventoryItemInfo* GetRibbonByShapeAndId(const std::string& shape, int id);
    static const InventoryItemInfo* GetToppingByShapeAndId(const std::string& shape, int id);
    static const InventoryItemInfo* GetBackgroundByFolderAndId(const std::string& folder, int id);
    static const InventoryItemInfo* GetPlateById(int id);
    static const InventoryItemInfo* GetTableById(int id);
    static const InventoryItemInfo* GetDecorById(int id);
    static const InventoryItemInfo* GetGarnitureById(int id);

    static void GetFilteredDecorsList(const TagDef* searchTag, InventoryList& list);
    static void GetFilteredGarnitureList(const TagDef* searchTag, const std::string& shape, InventoryList& list);
    static void GetFilteredByColorBaseList(const TagDef* colorTag, const std::string& shape, InventoryList& list);
    static void GetFilteredByNameDecorsList(std::string_view name, InventoryList& list);
    static void GetFilteredByNameGarnituresList(std::string_view name, const std::string& shape, InventoryList& list);

  private:
    static inline bool showHiddenItems_ = false;
};

/*
 * Turns the definitions in Datas into shared catalogue items and answers lookups and filters from
 * them. Init builds once: it prepares the shape and folder keys, files each kind through BuildKind
 * and then collects the tags that have items. The same item object can stand in a flat list, a
 * shape list and a folder list, with the members of a set folded under one head. Datas must be
 * loaded before Init and its tag vectors left unchanged afterwards, because items point into them.
 * Reset empties the lists and lets Init build again.
 */
#include "designer/inventory.h"

#include <engine/core/engine.h>
#include <engine/storage/preferences.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "cake/datas.h"
#include "cake/item_defs.h"
#include "cake/template_data.h"

namespace {

// The catalogue's own tag objects named by `names`, in the item's order; unknown names are dropped.
TagList PickTags(const std::vector<TagDef>& catalogue, const std::vector<std::string>& names) {
    // Holds addresses of catalogue elements, and HasTag compares addresses. If the catalogue
    // vector were reallocated or copied, these pointers would dangle or stop matching.
    TagList tags;
    for (const auto& name : names)
        for (const auto& tag : catalogue)
            if (tag.name == name) {
                tags.push_back(&tag);
                break;
            }
    return tags;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    // The unsigned char matters: std::tolower is undefined for negative char values. Folding works
    // byte by byte, so letters stored as several bytes are not folded as letters.
    auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    auto it = std::search(text.begin(), text.end(), part.begin(), part.end(),
                          [&](char a, char b) { return lower(static_cast<unsigned char>(a)) == lower(static_cast<unsigned char>(b)); });
    return it != text.end();
}

// A head stands for its whole set: it is found by any member's id.
const InventoryItemInfo* FindById(const InventoryList& list, int id) {
    for (const auto& item : list)
        if (item->id == id || (item->isFromSet() && item->FromSet(id))) return item.get();
    return nullptr;
}

// Unlike FindById, this returns the set member that bears the name, not the head it is listed
// under.
const InventoryItemInfo* FindByName(const InventoryList& list, std::string_view name) {
    for (const auto& item : list)
        if (const InventoryItemInfo* found = item->FromSet(name)) return found;
    return nullptr;
}

template <class Map>
const InventoryList* ListOf(const Map& map, const std::string& key) {
    // Uses find rather than operator[], so asking for an unknown key does not add an empty list to
    // the map.
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// Files one kind's definitions: sets fold under their first visible member,
// which alone is listed, under the keys `file` gives it.
template <class Def, class FileFn>
void BuildKind(const std::vector<std::shared_ptr<const Def>>& defs, InventoryList& flat, FileFn&& file) {
    flat.clear();
    // Maps a set's name to its head. For definitions A and B in set s and C without a set, flat
    // becomes {A, C}, and A's set holds A and B.
    std::map<std::string, InventoryItemPtr> heads;
    for (const auto& def : defs) {
        auto item = std::make_shared<InventoryItemInfo>(*def);
        // Skipped before the set is looked at, so when a set's first definition is hidden, the
        // next visible one becomes its head.
        if (item->hidden && !Inventory::showHiddenItems()) continue;
        if (!def->set.empty()) {
            if (auto it = heads.find(def->set); it != heads.end()) {
                // A later member is neither listed nor filed: its own shape and folder are not
                // used, and it is reached through the head.
                it->second->AddToSet(item);
                continue;
            }
            // The head joins its own set so that loops over the members include it. It then owns
            // itself through the set, a cycle that Reset has to break.
            item->AddToSet(item);
            heads[def->set] = item;
        }
        flat.push_back(item);
        file(*def, item);
    }
}

template <class Def>
InventoryList& Slot(Inventory::ByKey& map, const std::string& key, const Def& def, const char* what) {
    auto it = map.find(key);
    // A shape or folder that the catalogue does not know stops the build with an exception naming
    // the item, instead of quietly making a list under a key that nothing else uses.
    if (it == map.end()) throw std::runtime_error("Inventory: " + std::string(what) + " '" + key + "' of item " + def.name + " is not in the catalogue");
    return it->second;
}

Inventory::ByKey KeysOfShapes() {
    Inventory::ByKey map;
    // The bare operator[] creates an empty list for the shape. Slot accepts only keys made this
    // way, and a shape without items still has a list.
    for (const auto& shape : Datas::shapes) map[shape->name];
    return map;
}

Inventory::ByKey KeysOfFolders(const std::vector<FolderData>& folders) {
    Inventory::ByKey map;
    for (const auto& folder : folders) map[folder.id];
    return map;
}

Inventory::ByShapeByFolder KeysOfShapesAndFolders(const std::vector<FolderData>& folders) {
    Inventory::ByShapeByFolder map;
    for (const auto& shape : Datas::shapes) map[shape->name] = KeysOfFolders(folders);
    return map;
}

TagList FilledTags(const std::vector<TagDef>& catalogue, const InventoryList& list) {
    // The result keeps the catalogue's order and leaves out tags that no item or set member in the
    // list carries.
    TagList filled;
    for (const auto& tag : catalogue)
        if (std::any_of(list.begin(), list.end(), [&](const auto& item) { return item->HasTag(&tag) || item->SetHasTag(&tag); }))
            filled.push_back(&tag);
    return filled;
}

}  // namespace

// Bases take their tags from the colour catalogue, while decorations and garnishes use the search
// catalogue. As tags are matched by address, a tag from one catalogue does not match items tagged
// from the other.
InventoryItemInfo::InventoryItemInfo(const BaseDef& def) : InventoryItemInfo(def.id, def.name, def.hidden) {
    searchTags = PickTags(Datas::colorTags, def.colorTags);
}
InventoryItemInfo::InventoryItemInfo(const ToppingDef& def) : InventoryItemInfo(def.id, def.name, def.hidden) {}
InventoryItemInfo::InventoryItemInfo(const RibbonDef& def) : InventoryItemInfo(def.id, def.name, def.hidden) {}
InventoryItemInfo::InventoryItemInfo(const PlateDef& def) : InventoryItemInfo(def.id, def.name, def.hidden) {}
InventoryItemInfo::InventoryItemInfo(const DecorDef& def) : InventoryItemInfo(def.id, def.name, def.hidden) {
    searchTags = PickTags(Datas::searchTags, def.searchTags);
}
InventoryItemInfo::InventoryItemInfo(const GarnitureDef& def) : InventoryItemInfo(def.id, def.name, def.hidden) {
    searchTags = PickTags(Datas::searchTags, def.searchTags);
}
InventoryItemInfo::InventoryItemInfo(const BackgroundDef& def) : InventoryItemInfo(def.id, def.name, def.hidden) {}
InventoryItemInfo::InventoryItemInfo(const TableDef& def) : InventoryItemInfo(def.id, def.name, def.hidden) {}

// Afterwards the item points at the same member list as the head, so members added later are
// visible from every member. An item already in the set is not added twice.
void InventoryItemInfo::AddToSet(const InventoryItemPtr& item) {
    if (std::find(setItems->begin(), setItems->end(), item) != setItems->end()) return;
    setItems->push_back(item);
    item->setItems = setItems;
}

const InventoryItemInfo* InventoryItemInfo::FromSet(int itemId) const {
    // Its own id is tested first because BuildKind puts no item into the set of one that stands
    // alone. The returned pointer does not own the item.
    if (id == itemId) return this;
    for (const auto& member : *setItems)
        if (member->id == itemId) return member.get();
    return nullptr;
}

const InventoryItemInfo* InventoryItemInfo::FromSet(std::string_view itemName) const {
    if (name == itemName) return this;
    for (const auto& member : *setItems)
        if (member->name == itemName) return member.get();
    return nullptr;
}

bool InventoryItemInfo::HasTag(const TagDef* tag) const {
    return std::find(searchTags.begin(), searchTags.end(), tag) != searchTags.end();
}

bool InventoryItemInfo::SetHasTag(const TagDef* tag) const {
    return std::any_of(setItems->begin(), setItems->end(), [&](const auto& member) { return member->HasTag(tag); });
}

// The name appears twice, as folder and as file: item "rose" with type "Decor" gives
// "Thumbnails/Decor/rose_th/android/rose_th.bundle".
std::string InventoryItemExtensions::MakeThumabnailUrl(const InventoryItemInfo& itemInfo, std::string_view type) {
    const std::string th = itemInfo.name + "_th";
    return "Thumbnails/" + std::string(type) + "/" + th + "/android/" + th + ".bundle";
}

// The sets are emptied while the lists still hold their heads, since after clearing the lists
// there would be no way left to reach them. Pointers handed out by the lookups must not be used
// after this. The default bases per shape are not touched.
void Inventory::Reset() {
    inited = false;
    for (auto* list : {&baseItems, &toppingItems, &ribbonItems, &decorItems, &plateItems, &garnitureItems, &backgroundItems, &tableItems}) {
        // A head is a member of its own set: emptying the set lets it go.
        for (auto& item : *list) item->setItems->clear();
        list->clear();
    }
    for (auto* map : {&baseItemsByShape, &toppingItemsByShape, &ribbonItemsByShape, &garnitureItemsByShape, &decorItemsItemsByFolder,
                      &backgroundItemsItemsByFolder})
        map->clear();
    toppingItemsByShapeByFolder.clear();
    garnitureItemsByShapeByFolder.clear();
    filledDecorSearchTags.clear();
    filledGarnitureSearchTagsByShape.clear();
    filledBaseColorTagsByShape.clear();
}

void Inventory::Init() {
    if (inited) return;
    inited = true;
    // A set's head holds its own set: the lists are emptied before the process lets them go.
    static const struct ResetAtExit {
        ~ResetAtExit() { Inventory::Reset(); }
    } resetAtExit;
    // Its value is not read; its address serves as a key for the registration below.
    static const char kBuilt = 0;
    engine::Engine::Get().ForgetAtShutDown(&kBuilt, &Reset);
    // Must be read before the first BuildKind call, which decides there whether hidden definitions
    // are dropped. A missing setting counts as 0. A later change of the setting takes effect after
    // Reset and a new Init.
    showHiddenItems_ = engine::Engine::Get().prefs().GetInt("INV_SHOW_HIDDEN", 0) != 0;

    // The keys must exist before the definitions are filed, or Slot would throw on the first item.
    // The same order is kept for the kinds below.
    baseItemsByShape = KeysOfShapes();
    BuildKind(Datas::baseDefs, baseItems, [](const BaseDef& d, const InventoryItemPtr& item) {
        Slot(baseItemsByShape, d.shape, d, "shape").push_back(item);
    });
    toppingItemsByShape = KeysOfShapes();
    toppingItemsByShapeByFolder = KeysOfShapesAndFolders(Datas::toppingFolders);
    BuildKind(Datas::toppingDefs, toppingItems, [](const ToppingDef& d, const InventoryItemPtr& item) {
        Slot(toppingItemsByShape, d.shape, d, "shape").push_back(item);
        // The operator[] adds no stray shape here: the line above has already thrown if the shape
        // is unknown, and both maps get their shapes from Datas::shapes.
        Slot(toppingItemsByShapeByFolder[d.shape], d.folder, d, "folder").push_back(item);
    });
    ribbonItemsByShape = KeysOfShapes();
    BuildKind(Datas::ribbonDefs, ribbonItems, [](const RibbonDef& d, const InventoryItemPtr& item) {
        Slot(ribbonItemsByShape, d.shape, d, "shape").push_back(item);
    });
    decorItemsItemsByFolder = KeysOfFolders(Datas::decorFolders);
    BuildKind(Datas::decorDefs, decorItems, [](const DecorDef& d, const InventoryItemPtr& item) {
        Slot(decorItemsItemsByFolder, d.folder, d, "folder").push_back(item);
    });
    // Plates, like tables, have neither shape nor folder lists, so the filing step is empty and
    // the flat list is all there is.
    BuildKind(Datas::plateDefs, plateItems, [](const PlateDef&, const InventoryItemPtr&) {});
    garnitureItemsByShape = KeysOfShapes();
    garnitureItemsByShapeByFolder = KeysOfShapesAndFolders(Datas::garnitureFolders);
    BuildKind(Datas::garnitureDefs, garnitureItems, [](const GarnitureDef& d, const InventoryItemPtr& item) {
        Slot(garnitureItemsByShape, d.shape, d, "shape").push_back(item);
        Slot(garnitureItemsByShapeByFolder[d.shape], d.folder, d, "folder").push_back(item);
        for (const auto& other : d.compatibleShapes) {
            // Without this test a garnish that names its own shape as compatible would be listed
            // twice. With shape "round" and compatible shapes "round" and "square", it is filed
            // once under each.
            if (other == d.shape) continue;
            Slot(garnitureItemsByShape, other, d, "shape").push_back(item);
            Slot(garnitureItemsByShapeByFolder[other], d.folder, d, "folder").push_back(item);
        }
    });
    backgroundItemsItemsByFolder = KeysOfFolders(Datas::backgroundFolders);
    BuildKind(Datas::backgroundDefs, backgroundItems, [](const BackgroundDef& d, const InventoryItemPtr& item) {
        Slot(backgroundItemsItemsByFolder, d.folder, d, "folder").push_back(item);
    });
    BuildKind(Datas::tableDefs, tableItems, [](const TableDef&, const InventoryItemPtr&) {});

    // Has to follow the builds, since it looks at the finished lists and their sets.
    filledDecorSearchTags = FilledTags(Datas::searchTags, decorItems);
    for (const auto& [shape, list] : garnitureItemsByShape) filledGarnitureSearchTagsByShape[shape] = FilledTags(Datas::searchTags, list);
    for (const auto& [shape, list] : baseItemsByShape) filledBaseColorTagsByShape[shape] = FilledTags(Datas::colorTags, list);
}

// Prefers the base named as the shape's default, which may be a set member that is not listed
// itself. Without a default, or when its name is not found, the first listed base is used; an
// unknown shape or an empty list gives null.
const InventoryItemInfo* Inventory::GetBaseForShape(const std::string& shape) {
    const InventoryList* list = ListOf(baseItemsByShape, shape);
    if (!list) return nullptr;
    if (auto it = shapeDefaultBases.find(shape); it != shapeDefaultBases.end())
        if (const InventoryItemInfo* found = FindByName(*list, it->second)) return found;
    return list->empty() ? nullptr : list->front().get();
}

// For the id of a set member the result is the head, so its id can differ from the one asked for.
// Callers that need the member itself have to call FromSet on the result.
const InventoryItemInfo* Inventory::GetBaseByShapeAndId(const std::string& shape, int id) {
    const InventoryList* list = ListOf(baseItemsByShape, shape);
    return list ? FindById(*list, id) : nullptr;
}
const InventoryItemInfo* Inventory::GetRibbonByShapeAndId(const std::string& shape, int id) {
    const InventoryList* list = ListOf(ribbonItemsByShape, shape);
    return list ? FindById(*list, id) : nullptr;
}
const InventoryItemInfo* Inventory::GetToppingByShapeAndId(const std::string& shape, int id) {
    const InventoryList* list = ListOf(toppingItemsByShape, shape);
    return list ? FindById(*list, id) : nullptr;
}
const InventoryItemInfo* Inventory::GetBackgroundByFolderAndId(const std::string& folder, int id) {
    const InventoryList* list = ListOf(backgroundItemsItemsByFolder, folder);
    return list ? FindById(*list, id) : nullptr;
}
const InventoryItemInfo* Inventory::GetPlateById(int id) { return FindById(plateItems, id); }
const InventoryItemInfo* Inventory::GetTableById(int id) { return FindById(tableItems, id); }
const InventoryItemInfo* Inventory::GetDecorById(int id) { return FindById(decorItems, id); }
// Searches the flat list, so the garnish is found whatever shapes it fits.
const InventoryItemInfo* Inventory::GetGarnitureById(int id) { return FindById(garnitureItems, id); }

// Replaces the content of list. A set appears once, as its head, however many members carry the
// tag, and a null tag gives an empty list.
void Inventory::GetFilteredDecorsList(const TagDef* searchTag, InventoryList& list) {
    list.clear();
    if (!searchTag) return;
    for (const auto& item : decorItems)
        if (item->HasTag(searchTag) || item->SetHasTag(searchTag)) list.push_back(item);
}

void Inventory::GetFilteredGarnitureList(const TagDef* searchTag, const std::string& shape, InventoryList& list) {
    list.clear();
    const InventoryList* source = ListOf(garnitureItemsByShape, shape);
    if (!searchTag || !source) return;
    for (const auto& item : *source)
        if (item->HasTag(searchTag) || item->SetHasTag(searchTag)) list.push_back(item);
}

// A head without the colour stands aside for each of its members that has it.
void Inventory::GetFilteredByColorBaseList(const TagDef* colorTag, const std::string& shape, InventoryList& list) {
    list.clear();
    const InventoryList* source = ListOf(baseItemsByShape, shape);
    if (!colorTag || !source) return;
    for (const auto& item : *source) {
        // When the head has the colour it stands for the set, and other members of that colour are
        // not added. With a red head and a blue member, filtering by blue lists the member itself,
        // and filtering by red lists the head.
        if (item->HasTag(colorTag)) {
            list.push_back(item);
            continue;
        }
        for (const auto& member : *item->setItems)
            if (member->HasTag(colorTag)) list.push_back(member);
    }
}

namespace {
void FilterByName(const InventoryList& source, std::string_view name, InventoryList& list) {
    list.clear();
    // Shorter texts give an empty result rather than most of the catalogue. The length counts
    // bytes, so two letters of two bytes each already pass.
    if (name.size() < 3) return;
    for (const auto& item : source) {
        bool match = ContainsIgnoringCase(item->name, name);
        // A match on any member's name lists the head once, so the found item's own name need not
        // contain the text.
        for (const auto& member : *item->setItems) match = match || ContainsIgnoringCase(member->name, name);
        if (match) list.push_back(item);
    }
}
}  // namespace

void Inventory::GetFilteredByNameDecorsList(std::string_view name, InventoryList& list) { FilterByName(decorItems, name, list); }

void Inventory::GetFilteredByNameGarnituresList(std::string_view name, const std::string& shape, InventoryList& list) {
    const InventoryList* source = ListOf(garnitureItemsByShape, shape);
    if (!source) {
        // Clears the list here because FilterByName is not reached; otherwise the results of an
        // earlier search would remain.
        list.clear();
        return;
    }
    FilterByName(*source, name, list);
}

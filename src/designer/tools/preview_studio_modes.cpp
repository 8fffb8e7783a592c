#include "designer/tools/preview_studio_modes.h"

#include <algorithm>

#include "base/folder_data.h"
#include "cake/color_variation_data.h"
#include "cake/datas.h"
#include "cake/decor_info.h"
#include "cake/garniture_info.h"
#include "cake/item_defs.h"
#include "cake/powder_data.h"
#include "designer/inventory.h"
#include "designer/tools/cake_preview.h"

namespace {
using ItemList = std::vector<std::shared_ptr<InventoryItemInfo>>;

const ItemList* Find(const std::map<std::string, ItemList>& map, const std::string& key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

std::vector<StudioOption> Options(const ItemList& items) {
    std::vector<StudioOption> out;
    for (const auto& i : items) out.push_back({i->name, i->id});
    return out;
}

template <class T>
int IndexOf(const std::vector<T>& list, const std::function<bool(const T&)>& is) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (is(list[i])) return static_cast<int>(i);
    return -1;
}
}  // namespace

std::unique_ptr<PreviewStudioMode> PreviewStudioMode::Make(CakePreview& studio, StudioStrips& strips,
                                                           EditModeType type) {
    auto mode = std::make_unique<PreviewStudioMode>(studio, strips, type);
    // The plate and table modes start on the first entry of their lists.
    const ItemList* list = mode->Items();
    if ((type == EditModeType::Plate || type == EditModeType::Table) && list && !list->empty())
        mode->currentItem_ = mode->currentVariation_ = list->front().get();
    return mode;
}

bool PreviewStudioMode::UsesFolders() const {
    return type_ == EditModeType::Topping || type_ == EditModeType::Decor || type_ == EditModeType::Garniture ||
           type_ == EditModeType::Background;
}

std::vector<std::string> PreviewStudioMode::Folders() const {
    const std::vector<FolderData>* folders = type_ == EditModeType::Topping     ? &Datas::toppingFolders
                                             : type_ == EditModeType::Decor     ? &Datas::decorFolders
                                             : type_ == EditModeType::Garniture ? &Datas::garnitureFolders
                                                                                : &Datas::backgroundFolders;
    std::vector<std::string> out;
    for (const auto& f : *folders) out.push_back(f.id);
    return out;
}

const ItemList* PreviewStudioMode::ItemsOf(const std::string& folder) const {
    const std::string& shape = CakePreview::layerShape;
    switch (type_) {
        case EditModeType::Topping: {
            const auto shapeIt = Inventory::toppingItemsByShapeByFolder.find(shape);
            if (shapeIt == Inventory::toppingItemsByShapeByFolder.end()) return nullptr;
            return Find(shapeIt->second, folder);
        }
        case EditModeType::Garniture: {
            const auto shapeIt = Inventory::garnitureItemsByShapeByFolder.find(shape);
            if (shapeIt == Inventory::garnitureItemsByShapeByFolder.end()) return nullptr;
            return Find(shapeIt->second, folder);
        }
        case EditModeType::Decor: return Find(Inventory::decorItemsItemsByFolder, folder);
        case EditModeType::Background: return Find(Inventory::backgroundItemsItemsByFolder, folder);
        default: return nullptr;
    }
}

const ItemList* PreviewStudioMode::Items() const {
    switch (type_) {
        case EditModeType::Base: return Find(Inventory::baseItemsByShape, CakePreview::layerShape);
        case EditModeType::Ribbon: return Find(Inventory::ribbonItemsByShape, CakePreview::layerShape);
        case EditModeType::Plate: return &Inventory::plateItems;
        case EditModeType::Table: return &Inventory::tableItems;
        default: return UsesFolders() ? ItemsOf(currentFolder_) : nullptr;
    }
}

void PreviewStudioMode::Activate() {
    strips_.onMainPick = [this](int i) { OnMainPick(i); };
    strips_.onSubPick = [this](int i) { OnSubPick(i); };
    if (type_ == EditModeType::Powder) {
        std::vector<StudioOption> powders;
        for (const auto& p : Datas::powders) powders.push_back({p->id, 0});
        strips_.SetMain(powders, IndexOf<StudioOption>(powders, [&](const auto& o) { return o.name == currentPowderId_; }));
        RefreshPowderColors();
        return;
    }
    if (UsesFolders()) {
        if (type_ == EditModeType::Topping || type_ == EditModeType::Garniture) currentItem_ = currentVariation_ = nullptr;
        if (type_ == EditModeType::Background && !Datas::backgroundDefs.empty()) {
            currentFolder_ = Datas::backgroundDefs.front()->folder;
            const ItemList* items = ItemsOf(currentFolder_);
            currentItem_ = currentVariation_ = items && !items->empty() ? items->front().get() : nullptr;
        }
        std::vector<StudioOption> folders;
        for (const auto& f : Folders()) folders.push_back({f, 0});
        strips_.SetMain(folders, IndexOf<StudioOption>(folders, [&](const auto& o) { return o.name == currentFolder_; }));
        RefreshSub();
        if (type_ == EditModeType::Topping || type_ == EditModeType::Background) Show();
        return;
    }
    if (type_ == EditModeType::Base) currentItem_ = currentVariation_ = Inventory::GetBaseForShape(CakePreview::layerShape);
    if (type_ == EditModeType::Ribbon) currentItem_ = currentVariation_ = nullptr;
    std::vector<StudioOption> items = Items() ? Options(*Items()) : std::vector<StudioOption>{};
    if (type_ == EditModeType::Ribbon) items.insert(items.begin(), StudioOption{"None", 0});
    const int marked = currentItem_ ? IndexOf<StudioOption>(items, [&](const auto& o) { return o.id == currentItem_->id; })
                                    : (type_ == EditModeType::Ribbon ? 0 : -1);
    strips_.SetMain(items, marked);
    RefreshSub();
    if (type_ == EditModeType::Base || type_ == EditModeType::Ribbon) Show();
}

void PreviewStudioMode::Deactivate() {
    strips_.onMainPick = nullptr;
    strips_.onSubPick = nullptr;
    strips_.SetMain({}, -1);
    strips_.SetSub({}, -1);
}

void PreviewStudioMode::RefreshSub() {
    const InventoryItemInfo* head = currentItem_;
    if (UsesFolders()) {
        const ItemList* items = currentFolder_.empty() ? nullptr : ItemsOf(currentFolder_);
        if (!items || items->empty()) {
            strips_.SetSub({}, -1);
            return;
        }
        auto options = Options(*items);
        strips_.SetSub(options, head ? IndexOf<StudioOption>(options, [&](const auto& o) { return o.id == head->id; }) : -1);
        return;
    }
    // Variations show only for an item that heads a set (the base shows its set always).
    if (!head || (type_ != EditModeType::Base && head->sizeOfSet() <= 1)) {
        strips_.SetSub({}, -1);
        return;
    }
    auto options = Options(*head->setItems);
    strips_.SetSub(options, currentVariation_ ? IndexOf<StudioOption>(options, [&](const auto& o) {
        return o.id == currentVariation_->id;
    })
                                              : -1);
}

void PreviewStudioMode::RefreshPowderColors() {
    const auto powder = currentPowderId_ == "None" ? nullptr : Datas::GetPowderById(currentPowderId_);
    if (!powder) {
        strips_.SetSub({}, -1);
        return;
    }
    std::vector<StudioOption> colors;
    for (const auto& id : powder->GetColorsIds()) colors.push_back({id, 0});
    const int marked = IndexOf<StudioOption>(colors, [&](const auto& o) { return o.name == currentColorId_; });
    strips_.SetSub(colors.size() > 1 ? colors : std::vector<StudioOption>{}, marked);
}

void PreviewStudioMode::OnMainPick(int index) {
    if (type_ == EditModeType::Powder) {
        if (index < 0 || index >= static_cast<int>(Datas::powders.size())) return;
        const auto& powder = Datas::powders[index];
        if (powder->id == currentPowderId_) return;
        currentPowderId_ = powder->id;
        currentColorId_ = powder->colors.empty() || !powder->colors.front() ? "None" : powder->colors.front()->id;
        studio_.ShowPowder(currentPowderId_, currentColorId_);
        RefreshPowderColors();
        return;
    }
    if (UsesFolders()) {
        const auto folders = Folders();
        if (index < 0 || index >= static_cast<int>(folders.size()) || folders[index] == currentFolder_) return;
        currentFolder_ = folders[index];
        const ItemList* items = ItemsOf(currentFolder_);
        currentItem_ = currentVariation_ = items && !items->empty() ? items->front().get() : nullptr;
        RefreshSub();
        Show();
        return;
    }
    const ItemList* items = Items();
    const InventoryItemInfo* picked = nullptr;
    if (type_ == EditModeType::Ribbon) {
        if (index > 0 && items && index - 1 < static_cast<int>(items->size())) picked = (*items)[index - 1].get();
    } else if (items && index >= 0 && index < static_cast<int>(items->size())) {
        picked = (*items)[index].get();
    }
    if (picked == currentItem_ && (picked || type_ != EditModeType::Ribbon || index == 0)) return;
    currentItem_ = currentVariation_ = picked;
    Show();
    RefreshSub();
}

void PreviewStudioMode::OnSubPick(int index) {
    if (type_ == EditModeType::Powder) {
        const auto powder = Datas::GetPowderById(currentPowderId_);
        const auto ids = powder ? powder->GetColorsIds() : std::vector<std::string>{};
        if (index < 0 || index >= static_cast<int>(ids.size()) || ids[index] == currentColorId_) return;
        currentColorId_ = ids[index];
        studio_.ShowPowder(currentPowderId_, currentColorId_);
        return;
    }
    const ItemList* list = UsesFolders() ? ItemsOf(currentFolder_) : (currentItem_ ? currentItem_->setItems.get() : nullptr);
    if (!list || index < 0 || index >= static_cast<int>(list->size())) return;
    const InventoryItemInfo* picked = (*list)[index].get();
    if (UsesFolders()) {
        if (picked == currentItem_) return;
        currentItem_ = currentVariation_ = picked;
    } else {
        if (picked == currentVariation_) return;
        currentVariation_ = picked;
    }
    Show();
}

void PreviewStudioMode::Show() {
    const int id = currentVariation_ ? currentVariation_->id : 0;
    switch (type_) {
        case EditModeType::Base: studio_.ShowBase(id); break;
        case EditModeType::Topping: studio_.ShowTopping(id); break;
        case EditModeType::Ribbon: studio_.ShowRibbon(id); break;
        case EditModeType::Plate: studio_.ShowPlate(id); break;
        case EditModeType::Table: studio_.ShowTable(id); break;
        case EditModeType::Background: studio_.ShowBackground(id); break;
        case EditModeType::Decor:
            if (id) studio_.ShowDecor(std::make_shared<DecorInfo>(id, glm::vec3(0.f), glm::vec3(0.f), 0, 0));
            break;
        case EditModeType::Garniture:
            if (id) studio_.ShowGarniture(std::make_shared<GarnitureInfo>(id, 0.f, 0.f, 0, 0));
            break;
        default: break;
    }
}

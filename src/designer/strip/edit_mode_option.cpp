/*
 * Loads the pictures of strip options and builds the variations of items that belong to a set.
 * Both ways of loading report through OnPreviewLoaded: a shipped texture is delivered inside the
 * LoadPreview call itself, a thumbnail bundle later from OnBundleLoaded, so a listener has to
 * subscribe before it asks. The bundle being fetched and the subscription to its completion are
 * kept as a pair, and OnItemDestroy drops both.
 */
#include "designer/strip/edit_mode_option.h"

#include <bundles/asset_bundle_manager.h>
#include <engine/assets/bundle.h>
#include <engine/assets/resources.h>
#include <engine/core/engine.h>

#include "cake/datas.h"
#include "designer/inventory.h"

using namespace Tortavia::Bundles;

void EditModeOption::DeliverShipped(const std::string& path) {
    OnPreviewLoaded.Invoke(engine::Engine::Get().resources().LoadTexture(path));
}

namespace {
// A null item gives an empty list. For any other item setItems must be set, as it is dereferenced
// unchecked; EditModePanelItem::Start asks hasSubOptions() before it gets here.
template <class Option, class Extra>
std::vector<EditModeOptionPtr> MemberOptions(const InventoryItemInfo* item, const Extra& extra) {
    std::vector<EditModeOptionPtr> out;
    if (!item) return out;
    out.reserve(item->setItems->size());
    for (const auto& member : *item->setItems) out.push_back(std::make_shared<Option>(member, extra));
    return out;
}
}  // namespace

// name_ is read from the member, not from the moved-out parameter; this works because _itemInfo is
// declared before name_. The copy keeps optionName() working after OnItemDestroy has dropped the
// item.
InventoryEditModeOption::InventoryEditModeOption(std::shared_ptr<const InventoryItemInfo> itemInfo, std::string type, bool)
    : _itemInfo(std::move(itemInfo)), _type(std::move(type)), name_(_itemInfo ? _itemInfo->name : "") {}

InventoryEditModeOption::~InventoryEditModeOption() { Unsubscribe(); }

std::string InventoryEditModeOption::optionName() const { return name_; }
bool InventoryEditModeOption::hasSubOptions() const { return _itemInfo && _itemInfo->isFromSet(); }
int InventoryEditModeOption::numOfSubOptions() const { return _itemInfo ? _itemInfo->sizeOfSet() : 0; }

void InventoryEditModeOption::OnItemDestroy() {
    // A late completion of the download must change nothing.
    Unsubscribe();
    previewBundleEntity.reset();
    _itemInfo.reset();
}

// Has to run before previewBundleEntity is reset, because the handler is removed through that
// entity.
void InventoryEditModeOption::Unsubscribe() {
    if (previewBundleEntity && completeSubscription_) previewBundleEntity->OnLoadingComplete.Remove(completeSubscription_);
    completeSubscription_ = {};
}

void InventoryEditModeOption::LoadPreview() {
    if (!_itemInfo) return;
    const std::string url = InventoryItemExtensions::MakeThumabnailUrl(*_itemInfo, _type);
    // Thumbnails are keyed by name plus "_th", so "rose" is looked up as "rose_th"; a name without
    // a record asks for version 0.
    const auto it = Datas::thumbnailBundles.find(name_ + "_th");
    const std::uint32_t version = it == Datas::thumbnailBundles.end() ? 0u : it->second.androidChecksum;
    Unsubscribe();
    previewBundleEntity = AssetBundleManager::GetBundle(url, version);
    if (!previewBundleEntity) return;
    // No failure handler: a thumbnail that never arrives keeps its item loading.
    auto subscriptions = BundleEntityExtensions::Download(
        previewBundleEntity, [this](const Tortavia::Bundles::AssetBundleEntityPtr& entity) { OnBundleLoaded(entity); }, nullptr);
    completeSubscription_ = subscriptions.complete;
}

void InventoryEditModeOption::OnBundleLoaded(const Tortavia::Bundles::AssetBundleEntityPtr& entity) {
    Unsubscribe();
    previewBundleEntity.reset();
    std::shared_ptr<engine::Texture> texture;
    // Without a bundle the texture stays null and is still delivered, which lets the item end its
    // loading state.
    if (entity && entity->assetBundle()) texture = entity->assetBundle()->LoadTexture(name_ + "_th");
    OnPreviewLoaded.Invoke(texture);
}

std::vector<EditModeOptionPtr> InventoryEditModeOption::GenerateSubOptions() {
    return MemberOptions<InventoryEditModeOption>(_itemInfo.get(), _type);
}

LocalInventoryEditModeOption::LocalInventoryEditModeOption(std::shared_ptr<const InventoryItemInfo> itemInfo, std::string path, bool)
    : _itemInfo(std::move(itemInfo)), _path(std::move(path)), name_(_itemInfo ? _itemInfo->name : "") {}

std::string LocalInventoryEditModeOption::optionName() const { return name_; }
bool LocalInventoryEditModeOption::hasSubOptions() const { return _itemInfo && _itemInfo->isFromSet(); }
int LocalInventoryEditModeOption::numOfSubOptions() const { return _itemInfo ? _itemInfo->sizeOfSet() : 0; }
void LocalInventoryEditModeOption::LoadPreview() { DeliverShipped(_path + "/" + name_ + "_th"); }

std::vector<EditModeOptionPtr> LocalInventoryEditModeOption::GenerateSubOptions() {
    return MemberOptions<LocalInventoryEditModeOption>(_itemInfo.get(), _path);
}

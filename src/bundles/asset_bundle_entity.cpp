/*
 * Carries out the state changes of one bundle and raises the event that belongs to them. A load
 * passes through WaitLoading and StartLoad to CompleteLoad or FailLoad, with PostLoad after
 * either; Queue may come before. Progress and cancel are closures over the running request, so
 * each step that ends a load replaces them. Completion and failure set all fields before their
 * event, so handlers see the final state. Events pass shared_from_this(), so a shared_ptr must own
 * the entity.
 */
#include "bundles/asset_bundle_entity.h"

#include "engine/assets/bundle.h"

namespace Tortavia::Bundles {
namespace {

float ZeroProgress() {
    return 0.f;
}
float OneProgress() {
    return 1.f;
}

}  // namespace

const char* BundleStateName(BundleState state) {
    switch (state) {
        case BundleState::NotLoaded:
            return "NotLoaded";
        case BundleState::WaitForLoad:
            return "WaitForLoad";
        case BundleState::Loading:
            return "Loading";
        case BundleState::Complete:
            return "Complete";
        case BundleState::Unloaded:
            return "Unloaded";
        case BundleState::FailToLoad:
            return "FailToLoad";
        case BundleState::FailToProcess:
            return "FailToProcess";
        case BundleState::InQueue:
            return "InQueue";
    }
    // Each enumerator returns above, so this serves only a value cast from outside the enum.
    return "Unknown";
}

AssetBundleEntity::AssetBundleEntity(Key, std::string url, std::uint32_t version)
    : loadingProgress_(ZeroProgress), url_(std::move(url)), version_(version) {}

void AssetBundleEntity::Cancel() {
    // Only the flag changes, not state_: a load that has no request yet finds canceled_ set and
    // gives up, while a running one is aborted through cancelFunction_.
    canceled_ = true;
    if (cancelFunction_) cancelFunction_();
    OnLoadingCanceled.Invoke(shared_from_this());
}

void AssetBundleEntity::WaitLoading() {
    state_ = BundleState::WaitForLoad;
}

void AssetBundleEntity::Queue() {
    state_ = BundleState::InQueue;
}

void AssetBundleEntity::StartLoad(AssetBundleLoadingProgress loadingProgress,
                                  CancelFunction cancelFunction) {
    loadingProgress_ = std::move(loadingProgress);
    cancelFunction_ = std::move(cancelFunction);
    state_ = BundleState::Loading;
}

void AssetBundleEntity::CompleteLoad(std::shared_ptr<engine::Bundle> bundle, std::int64_t bytes) {
    assetBundle_ = std::move(bundle);
    loadingProgress_ = OneProgress;
    cancelFunction_ = nullptr;
    state_ = BundleState::Complete;
    downloadedBytes_ = bytes;
    OnLoadingComplete.Invoke(shared_from_this());
}

void AssetBundleEntity::FailLoad(bool processingError) {
    assetBundle_.reset();
    loadingProgress_ = ZeroProgress;
    cancelFunction_ = nullptr;
    state_ = processingError ? BundleState::FailToProcess : BundleState::FailToLoad;
    OnLoadingFailed.Invoke(shared_from_this());
}

void AssetBundleEntity::PostLoad() {
    OnPostLoading.Invoke(shared_from_this());
}

void AssetBundleEntity::Unload(bool withAssets) {
    // Raises no event, and works without an opened bundle too, as after a failure.
    state_ = BundleState::Unloaded;
    loadingProgress_ = ZeroProgress;
    cancelFunction_ = nullptr;
    // Closing the archive leaves what a user took alive with that user; the
    // with-assets form empties those models and pictures too.
    if (assetBundle_) assetBundle_->Unload(withAssets);
    assetBundle_.reset();
    downloadedBytes_ = 0;
}

void AssetBundleEntity::Abandon() {
    // A request still running is aborted: nobody waits for what it brings.
    if (cancelFunction_) cancelFunction_();
    // state_ is left alone, so an abandoned entity may still read as Loading.
    loadingProgress_ = ZeroProgress;
    cancelFunction_ = nullptr;
}

void AssetBundleEntity::ClearEvents() {
    // OnPostLoading keeps its handlers, so an automatic unload that is already subscribed stays in
    // place.
    OnLoadingComplete.Clear();
    OnLoadingFailed.Clear();
    OnLoadingCanceled.Clear();
}

}  // namespace Tortavia::Bundles

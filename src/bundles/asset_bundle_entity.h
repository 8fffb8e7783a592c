#pragma once
// AssetBundleEntity: one downloadable bundle (an item's models, its
// thumbnail, a level preview) while the game knows about it - its path on
// the content server, its catalogue checksum, where it stands in its life,
// the opened bundle once it has arrived, and the events by which its users
// hear that it arrived, failed or was canceled.
//
// Users never make one: they ask AssetBundleManager::GetBundle for the
// entity of a path and call BundleEntityExtensions::Download on it. The
// manager drives every state change. Entities are shared: the registry holds
// one while it is registered, every user holds it too, and one that has left
// the registry stays readable in its last state. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/event.h"

namespace engine {
class Bundle;
}

// How a part loader tells the screens above it why a part did not arrive.
enum class BundleErrorKind {
    LoadError = 0,     // the download failed
    ProcessError = 1,  // data arrived but could not be opened
    ContentError = 2,  // the bundle opened but lacks the asset the item names
};
using BundleErrorEvent = engine::Event<BundleErrorKind>;

namespace Tortavia::Bundles {

enum class BundleState {
    NotLoaded = 0,
    WaitForLoad = 1,
    Loading = 2,
    Complete = 3,
    Unloaded = 4,
    FailToLoad = 5,
    FailToProcess = 6,
    InQueue = 7,
};
const char* BundleStateName(BundleState state);

class AssetBundleEntity;
using AssetBundleEntityPtr = std::shared_ptr<AssetBundleEntity>;
using AssetBundleLoadingEvent = std::function<void(const AssetBundleEntityPtr& bundleEntity)>;
using AssetBundleLoadingProgress = std::function<float()>;
using CancelFunction = std::function<void()>;
// The entity events; member handlers are removed by (object, method).
using BundleLoadingEvent = engine::Event<const AssetBundleEntityPtr&>;

class AssetBundleEntity : public std::enable_shared_from_this<AssetBundleEntity> {
    struct Key {};  // only the manager makes entities

  public:
    AssetBundleEntity(Key, std::string url, std::uint32_t version);

    // Raised once when the bundle has been received and opened.
    BundleLoadingEvent OnLoadingComplete;
    // Raised once when the request failed or the data could not be opened.
    BundleLoadingEvent OnLoadingFailed;

    const std::string& url() const { return url_; }
    std::uint32_t version() const { return version_; }
    BundleState state() const { return state_; }
    // Set only while Complete.
    const std::shared_ptr<engine::Bundle>& assetBundle() const { return assetBundle_; }
    // What the finished request transferred: 0 from the on-device cache, and
    // before completion and after unloading.
    std::int64_t downloadedBytes() const { return downloadedBytes_; }
    // 0 before loading and after a failure or unload, the download's share while Loading, 1 once
    // Complete.
    float progress() const { return loadingProgress_ ? loadingProgress_() : 0.f; }

    // Aborts a running request (which then fails) or takes a waiting entity
    // out of the queue; raises the cancel notification at once.
    void Cancel();

  private:
    friend class AssetBundleManager;

    void WaitLoading();
    void Queue();
    void StartLoad(AssetBundleLoadingProgress loadingProgress, CancelFunction cancelFunction);
    void CompleteLoad(std::shared_ptr<engine::Bundle> bundle, std::int64_t bytes);
    void FailLoad(bool processingError);
    void PostLoad();
    void Unload(bool withAssets);
    // The load's routine ended without finishing it: its request is aborted
    // and neither progress nor cancel reaches it any more.
    void Abandon();
    void ClearEvents();

    BundleLoadingEvent OnLoadingCanceled;
    // Carries the manager's automatic unload; raised after completion or failure.
    BundleLoadingEvent OnPostLoading;

    AssetBundleLoadingProgress loadingProgress_;
    CancelFunction cancelFunction_;
    std::string url_;
    std::uint32_t version_ = 0;
    BundleState state_ = BundleState::NotLoaded;
    std::shared_ptr<engine::Bundle> assetBundle_;
    std::int64_t downloadedBytes_ = 0;
    bool unloadPending_ = false;
    bool removeFromCache_ = false;
    bool canceled_ = false;

    // The manager's own handlers on this entity, so it can take them off again.
    engine::Subscription keepAssetsUnload_;
    engine::Subscription withAssetsUnload_;
    engine::Subscription queueCancel_;
};

}  // namespace Tortavia::Bundles

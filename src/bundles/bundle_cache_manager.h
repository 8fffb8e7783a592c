#pragma once
// BundleCacheManager: keeps the on-device bundle cache within its budget.
// It records every bundle that finishes loading - when it was last used and
// what its first download cost - and, whenever the coloring level starts
// preloading the next level, adds up the recorded sizes and drops the least
// recently used bundles once the budget is reached. It also follows a full
// cache clear from the settings screen.
//
// A component on a scene object of the first scene (Install puts it there);
// the first one made is kept across scene loads and a later copy removes itself. Usage is recorded
// only while one is registered. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "bundles/asset_bundle_entity.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"

namespace Tortavia::RealmDB {

class BundleCacheManager : public engine::Cloneable<BundleCacheManager> {
  public:
    static constexpr std::int64_t sizeLimit = 838'860'800;  // bytes, 800 MiB
    static constexpr float checkDelay = 15.f;               // s of real time before a budget check
    static constexpr int maxRemovalsPerCheck = 20;

    static BundleCacheManager* instance();
    // Puts the game's one manager on an object of its own that lives from the first scene on;
    // nothing when one is there already.
    static void Install();
    // Runs the registered manager's budget check; ends at once without one.
    static engine::Routine CheckCacheSize();
    // Raised by the coloring level right after it asked for the next level's
    // bundles and thumbnails; the budget check follows on it.
    static engine::Event<>& OnPreloadingNextCake();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnBundleLoadComplete(const Bundles::AssetBundleEntityPtr& bundleEntity);
    void OnCacheCleared(const std::vector<std::string>& paths, bool canceled);
    void OnPreloading();
    engine::Routine CheckCacheSizeRoutine();

    bool duplicate_ = false;
};

}  // namespace Tortavia::RealmDB

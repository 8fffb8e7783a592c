/*
 * Prepares both pools once at Start, then on each fade start walks the episodes around the current
 * one and requests one preview bundle per level. Without game data the fade is ignored, while the
 * pools are filled regardless.
 */
#include "levels/level_list_preloader.h"

#include <algorithm>

#include "app/scenes/scenes_manager.h"
#include "base/object_pool.h"
#include "bundles/asset_bundle_manager.h"
#include "levels/episode_item.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "levels/level_info.h"
#include "levels/level_profile.h"
#include "levels/lobby_level_item.h"

using namespace Tortavia::Bundles;

void LevelListPreloader::Start() {
    if (episodePrefab) ObjectPool::Prepare(*episodePrefab, episodesPoolCount);
    if (levelPrefab) ObjectPool::Prepare(*levelPrefab, levelsPoolCount);
    ScenesManager::OnFadeInStart.Add(this, &LevelListPreloader::OnFadeInStart);
}

void LevelListPreloader::OnDestroy() { ScenesManager::OnFadeInStart.Remove(this, &LevelListPreloader::OnFadeInStart); }

void LevelListPreloader::RemapRefs(const engine::RefRemap& remap) {
    episodePrefab.Remap(remap);
    levelPrefab.Remap(remap);
}

// Both ends are inclusive and clamped to the list: current 1 of 10 gives 0 to 3, current 9 gives 7
// to 9. A count of 0 gives a last index of -1, so the caller's loop does not run.
std::pair<int, int> LevelListPreloader::PreloadRange(int current, int count) {
    return {std::max(0, current - kEpisodesAround), std::min(count - 1, current + kEpisodesAround)};
}

void LevelListPreloader::OnFadeInStart() {
    if (!gameData) return;
    const auto& episodes = gameData->episodes();
    const auto [first, last] = PreloadRange(gameData->CurrentEpisodeIndex(), static_cast<int>(episodes.size()));
    for (int i = first; i <= last; ++i) PreloadEpisodePreviews(*episodes[static_cast<std::size_t>(i)]);
}

void LevelListPreloader::PreloadEpisodePreviews(EpisodeProfile& episodeProfile) {
    for (int i = 0; i < episodeProfile.Length(); ++i) PreloadLeveLPreview(episodeProfile[i]);
}

void LevelListPreloader::PreloadLeveLPreview(const LevelProfile& levelProfile) {
    const auto& info = levelProfile.info();
    // The address and checksum must come from the same variant, so they are chosen together.
    const auto entity = levelProfile.IsCompleted()
                            ? AssetBundleManager::GetBundle(levelProfile.GetPreviewUrl(), info.androidPreviewChecksum)
                            : AssetBundleManager::GetBundle(levelProfile.GetBwPreviewUrl(), info.androidPreviewBwChecksum);
    // The download only fills the cache; the handler just takes itself off again.
    auto subscription = std::make_shared<BundleEntityExtensions::Subscriptions>();
    *subscription = BundleEntityExtensions::Download(
        entity,
        [subscription](const AssetBundleEntityPtr& loaded) { loaded->OnLoadingComplete.Remove(subscription->complete); },
        nullptr, AssetBundleManager::UnloadOptions::AutoUnload, AssetBundleManager::LoadPriority::Normal, this);
}

/*
 * Checks which episodes around the current one get their level previews requested, and what a
 * preloader does over its life: it stocks the object pool, answers the fade-in event and goes
 * quiet once destroyed. The fixture runs an engine without video or audio in a temporary folder,
 * and a test recognises a request by a bundle state other than NotLoaded. The catalogue has to be
 * in place before GameData loads, and the current level has to be set before preloading, because
 * the range is centred on it.
 */
#include "levels/level_list_preloader.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/scenes/scenes_manager.h"
#include "base/object_pool.h"
#include "bundles/asset_bundle_manager.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "levels/episode_item.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "levels/lobby_level_item.h"
#include "support/catalogue_fixture.h"

using namespace Tortavia::Bundles;

namespace {

TEST(LevelListPreloaderRange, CoversUpToTwoEpisodesOnEachSide) {
    // Both ends are inclusive and cut to the list: for current 9 of 10, the range 7 to 11 becomes
    // 7 to 9, and a single episode gives 0 to 0.
    const struct {
        int current, count, first, last;
    } cases[] = {{0, 10, 0, 2}, {9, 10, 7, 9}, {5, 10, 3, 7}, {0, 1, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(LevelListPreloader::PreloadRange(c.current, c.count), std::pair(c.first, c.last)) << c.current;
}

class LevelListPreloaderTest : public ::testing::Test, public levels_testing::CatalogueWorld {
  protected:
    LevelListPreloaderTest() {
        // An empty content folder: every download is asked for and fails, which is all this needs.
        ::setenv("FROSTORY_CONTENT_URL", ("file://" + (dir.path() / "content").string()).c_str(), 1);
        engine::EngineOptions options;
        options.video = false;
        options.audio = false;
        options.fixedStep = 1.f / 64.f;
        options.dataDir = (dir.path() / "data").string();
        options.cacheDir = (dir.path() / "cache").string();
        engine_ = std::make_unique<engine::Engine>(options);
        AssetBundleManager::Init();
    }
    // The variable belongs to the whole process, so it is removed before later tests can pick it
    // up.
    ~LevelListPreloaderTest() override { ::unsetenv("FROSTORY_CONTENT_URL"); }
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(LevelListPreloaderTest, FetchesThePreviewEachLevelWillShow) {
    UseCatalogue(levels_testing::OldEpisodes(6, 2));
    auto data = GameData::Load(*prefs, Info::episodes()).data;
    data->SetCurrentLevel(0, 0);
    (*data->episodes()[1])[0].SetCompletedWithoutNotify(true);
    auto& node = engine::CreateNode("Preloader");
    auto& preloader = node.AddComponent<LevelListPreloader>();
    preloader.gameData = data;
    preloader.OnFadeInStart();

    // Looking a bundle up must not start its download, or the false expectations below could not
    // hold.
    auto asked = [](const std::string& url) {
        return AssetBundleManager::GetBundle(url, 0)->state() != BundleState::NotLoaded;
    };
    const auto& completed = (*data->episodes()[1])[0];
    EXPECT_TRUE(asked(completed.GetPreviewUrl()));
    EXPECT_FALSE(asked(completed.GetBwPreviewUrl()));
    const auto& open = (*data->episodes()[2])[1];
    EXPECT_TRUE(asked(open.GetBwPreviewUrl()));
    EXPECT_FALSE(asked(open.GetPreviewUrl()));
    // With the current episode at 0 the range ends at 2, so episode 3 is the first one left out.
    EXPECT_FALSE(asked((*data->episodes()[3])[0].GetBwPreviewUrl()));
}

TEST_F(LevelListPreloaderTest, FillsThePoolsAndPreloadsAtEachSceneChangeWhileItLives) {
    UseCatalogue(levels_testing::OldEpisodes(2, 2));
    auto data = GameData::Load(*prefs, Info::episodes()).data;
    data->SetCurrentLevel(0, 0);
    auto& card = engine::CreateNode("Card").AddComponent<EpisodeItem>();
    auto& thumbnail = engine::CreateNode("Thumbnail").AddComponent<LobbyLevelItem>();
    // Templates, as in a scene: kept inactive.
    card.node().SetActive(false);
    thumbnail.node().SetActive(false);
    auto& preloader = engine::CreateNode("Preloader").AddComponent<LevelListPreloader>();
    preloader.episodePrefab = card;
    preloader.levelPrefab = thumbnail;
    preloader.gameData = data;
    engine_->RunFrame();
    auto& idle = ObjectPool::instance().objectsRegister;
    // The pool is keyed by the template's node id. Indexing a missing key yields an empty entry,
    // so an unfilled pool shows as size 0.
    EXPECT_EQ(idle[card.node().id()].size(), 3u);
    EXPECT_EQ(idle[thumbnail.node().id()].size(), 30u);

    const auto url = (*data->episodes()[1])[1].GetBwPreviewUrl();
    auto asked = [&] { return AssetBundleManager::GetBundle(url, 0)->state() != BundleState::NotLoaded; };
    // The frame above filled the pools without asking for previews; without this check the later
    // expectations would prove nothing about the event.
    ASSERT_FALSE(asked());
    engine::DestroyImmediate(preloader.node());
    ScenesManager::OnFadeInStart.Invoke();
    EXPECT_FALSE(asked()) << "a destroyed preloader stops listening";

    auto& again = engine::CreateNode("Preloader").AddComponent<LevelListPreloader>();
    again.gameData = data;
    // The new preloader gets a frame to start before the event is raised. It has no templates, so
    // preloading has to work without them.
    engine_->RunFrame();
    ScenesManager::OnFadeInStart.Invoke();
    EXPECT_TRUE(asked());
}

}  // namespace

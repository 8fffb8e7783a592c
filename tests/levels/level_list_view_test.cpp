#include "levels/level_list_view.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "levels/level_list.h"
#include "levels/announce_episode_item.h"
#include "base/object_pool.h"
#include "levels/episode_item.h"
#include "levels/level_list_layout.h"
#include "levels/level_list_preloader.h"
#include "levels/lobby_level_item.h"
#include "levels/unreleased_episode_item.h"
#include "support/catalogue_fixture.h"

namespace {

using namespace engine;

// The lobby drawn for real on an offscreen context, in both schemes. Setting
// FROSTORY_SHOT_DIR keeps the pictures for a look.
class LobbyPicture : public ::testing::TestWithParam<const char*>, public levels_testing::CatalogueWorld {};

bool Near(const std::uint8_t* pixel, Color color, int tolerance = 6) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(pixel[i] - static_cast<int>(color[i] * 255.f + 0.5f)) > tolerance) return false;
    return true;
}

TEST_P(LobbyPicture, ShowsCreamOrPlumGroundAndCards) {
    const std::string scheme = GetParam();
    EngineOptions options;
    options.visible = false;
    options.audio = false;
    options.fixedStep = 1.f / 60.f;
    options.width = 540;
    options.height = 960;
    options.dataDir = (dir.path() / "data").string();
    std::unique_ptr<Engine> engine;
    try {
        engine = std::make_unique<Engine>(options);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no OpenGL ES 3 context here: " << e.what();
    }
    Info::Reset();
    Info::SetResourceReader(nullptr);
    RegisterLevelListScene();
    LobbyLevelItem::schemeName = [scheme] { return scheme; };
    ASSERT_TRUE(SceneManager::IsRegistered("LevelList"));
    engine->scenes().LoadScene("LevelList");
    for (int i = 0; i < 90; ++i) engine->RunFrame();
    ASSERT_NE(LevelList::instance(), nullptr);
    // The list opens at the current episode; at its top the next release is announced.
    ASSERT_NE(LevelList::instance()->announceItem(), nullptr);
    LevelList::instance()->windowScrollRect->SetVerticalNormalizedPosition(1.f);
    for (int i = 0; i < 5; ++i) engine->RunFrame();

    const Image shot = engine->renderer().ReadScreen();
    ASSERT_FALSE(shot.empty());
    if (const char* keep = std::getenv("FROSTORY_SHOT_DIR"))
        SavePng(shot, std::string(keep) + "/lobby_" + scheme + ".png");
    const auto look = LobbyLook::For(scheme);
    // The ground shows at the left edge between the cards' margins; a card fills the middle.
    EXPECT_TRUE(Near(shot.At(3, shot.height / 2), look.ground));
    EXPECT_TRUE(Near(shot.At(40, shot.height - 200), look.accent));  // the announcement card
    EXPECT_TRUE(Near(shot.At(20, shot.height / 2), look.card));        // an episode card, left of its levels
    LobbyLevelItem::schemeName = [] { return std::string("Light"); };
}

INSTANTIATE_TEST_SUITE_P(Schemes, LobbyPicture, ::testing::Values("Light", "Dark"));

// Below the episodes: the coming episode folded to its title, then the last card; the list makes
// room for both and grows when the coming episode unfolds.
class LobbyEnd : public ::testing::Test, public levels_testing::CatalogueWorld {
  protected:
    // The lobby scene on the shipped catalogue, 1.5 s after it opened; false without a context.
    bool OpenLobby() {
        EngineOptions options;
        options.visible = false;
        options.audio = false;
        options.fixedStep = 1.f / 60.f;
        options.width = 540;
        options.height = 960;
        options.dataDir = (dir.path() / "data").string();
        try {
            engine = std::make_unique<Engine>(options);
        } catch (const std::exception& e) {
            skipped = e.what();
            return false;
        }
        Info::Reset();
        Info::SetResourceReader(nullptr);
        RegisterLevelListScene();
        engine->scenes().LoadScene("LevelList");
        for (int i = 0; i < 90; ++i) engine->RunFrame();
        return true;
    }
    std::unique_ptr<Engine> engine;
    std::string skipped;
};

TEST_F(LobbyEnd, TheComingEpisodeAndTheLastCardCloseTheListAndUnfoldingMakesRoom) {
    if (!OpenLobby()) GTEST_SKIP() << "no OpenGL ES 3 context here: " << skipped;
    LevelList* list = LevelList::instance();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->lastItem(), nullptr);
    UnreleasedEpisodeItem* coming = list->unreleasedItem();
    ASSERT_NE(coming, nullptr) << "the shipped catalogue announces an episode";
    ASSERT_NE(coming->info(), nullptr);
    EXPECT_TRUE(coming->collapsed());
    EXPECT_EQ(list->lastItem()->episodeInfo.get(), coming->info());
    const float last = list->lastItem()->GetComponent<RectTransform>()->height();
    EXPECT_FLOAT_EQ(list->listLayout->bottomOffset, last + 34.f + coming->collapsedHeight + 34.f);

    const float before = list->windowScrollRect->content()->height();
    coming->Switch();
    for (int i = 0; i < 40; ++i) engine->RunFrame();
    EXPECT_FALSE(coming->collapsed());
    EXPECT_NEAR(list->windowScrollRect->content()->height() - before,
                coming->expandedHeight() - coming->collapsedHeight, 0.5f);
    // The two cards stand on the content's bottom, one above the other.
    const Rect lastRect = list->lastItem()->GetComponent<RectTransform>()->worldRect();
    const Rect comingRect = coming->GetComponent<RectTransform>()->worldRect();
    EXPECT_NEAR(comingRect.y, lastRect.y + lastRect.height + 34.f * (lastRect.height / last), 1.f);
}

// The lobby keeps cards and thumbnails in stock for its list, made from its own templates.
TEST_F(LobbyEnd, ThePageStocksThePoolWithItsCardsAndThumbnails) {
    if (!OpenLobby()) GTEST_SKIP() << "no OpenGL ES 3 context here: " << skipped;
    LevelList* list = LevelList::instance();
    ASSERT_NE(list, nullptr);
    auto* preloader = list->node().GetComponent<LevelListPreloader>();
    ASSERT_NE(preloader, nullptr);
    EXPECT_EQ(preloader->episodePrefab.get(), list->listLayout->itemPrefab.get());
    ASSERT_NE(preloader->levelPrefab, nullptr);
    const auto& stock = ObjectPool::instance().objectsRegister;
    const auto thumbnails = stock.find(preloader->levelPrefab->node().id());
    ASSERT_NE(thumbnails, stock.end());
    // Thirty were made; the cards on screen hold the rest of their levels.
    EXPECT_FALSE(thumbnails->second.empty());
    EXPECT_NE(preloader->gameData, nullptr);
}

}  // namespace

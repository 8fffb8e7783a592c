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
#include "levels/lobby_level_item.h"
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

}  // namespace

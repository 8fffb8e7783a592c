// The coming episode's card with its columns of outline previews, the level info window and the
// zoom of a level's picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "bundles/asset_bundle_manager.h"
#include "engine/core/node.h"
#include "engine/storage/paths.h"
#include "engine/support/bundle_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"
#include "app/look/level_dark_material.h"
#include "app/look/palette_widgets.h"
#include "app/look/ui_palette.h"
#include "app/ui/scroll_views.h"
#include "levels/cake_info_window.h"
#include "levels/episode_extension.h"
#include "levels/episode_info.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "levels/level_info.h"
#include "levels/level_profile.h"
#include "levels/level_select_window.h"
#include "levels/unreleased_episode_item.h"
#include "support/catalogue_fixture.h"

namespace {

using namespace engine;

// Serves bundles from a temporary folder through a file URL, so the real download path runs
// without a network. The catalogue holds one episode, "soon", with five levels, and the tests'
// counts and captions rest on it.
class LobbyCards : public engine::test::UiTest {
  protected:
    // Order matters: the content address and data folder are set before the bundle manager starts,
    // and the catalogue is in place before GameData is loaded from its episodes.
    LobbyCards() {
        std::filesystem::create_directories(world.dir.path() / "content");
        ::setenv("FROSTORY_CONTENT_URL", ("file://" + (world.dir.path() / "content").string()).c_str(), 1);
        engine::SetDataDir(world.dir.path() / "data");
        Tortavia::Bundles::AssetBundleManager::Init();
        world.UseCatalogue({{"soon", "1/1/2020 10:00:00 AM", false, 5}});
        data = GameData::Load(*world.prefs, Info::episodes()).data;
        canvas = &MakeCanvas().node();
    }
    // The environment variable and the data folder belong to the whole process, so both are
    // undone; otherwise later tests would go on using this test's temporary folder.
    ~LobbyCards() override {
        ::unsetenv("FROSTORY_CONTENT_URL");
        engine::SetDataDir({});
    }
    // Writes a bundle with a single small picture at the place its URL leads to under the content
    // folder. The asset name comes back as the sprite's name, which is how tests tell which
    // picture arrived.
    void PutBundle(const std::string& url, const std::string& asset) {
        const auto file = world.dir.path() / "content" / url;
        // The URL may contain folders, and an output stream does not create them.
        std::filesystem::create_directories(file.parent_path());
        const auto bytes = engine::testing::MakeBundle({{asset + ".png", engine::testing::TinyPng(200, 40, 90)}});
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The card with a column and a level template, as the lobby's view makes them.
    UnreleasedEpisodeItem& MakeCard() {
        RectTransform& card = Box(*canvas, "Card", {1125.f, 600.f});
        // The card stays off while its parts are built and linked, so nothing runs on it with half
        // of its pointers set.
        card.node().SetActive(false);
        auto& item = card.node().AddComponent<UnreleasedEpisodeItem>();
        item.episodeRect = &card;
        RectTransform& strip = Box(card.node(), "Strip", {1125.f, 500.f});
        auto& scroll = strip.node().AddComponent<CustomScrollRect>();
        RectTransform& levels = Box(strip.node(), "Levels", {1125.f, 500.f});
        auto& row = levels.node().AddComponent<HorizontalLayoutGroup>();
        // These numbers return in the layout test: the two 50s and the gaps of 20 widen the
        // content, and 42 is added to the expanded height.
        row.padding = RectOffset{50.f, 50.f, 0.f, 42.f};
        row.spacing = 20.f;
        item.episodeContent = &row;
        item.scrollRect = &scroll;
        item.contentRect = &levels;
        item.episodeTitle = &Box(card.node(), "Title", {600.f, 100.f}).node().AddComponent<Text>();

        // The column and the level are templates: the card refers to the column and the column to
        // the level. They stand on the canvas outside the card and are switched off once wired, so
        // they do not show beside the copies made from them.
        RectTransform& column = Box(*canvas, "Column", {390.f, 600.f});
        auto& columnItem = column.node().AddComponent<UnreleasedEpisodeColumn>();
        columnItem.rectTransform = &column;
        columnItem.canvasGroup = &column.node().AddComponent<CanvasGroup>();
        auto& stack = column.node().AddComponent<VerticalLayoutGroup>();
        stack.spacing = 20.f;
        columnItem.layout = &stack;
        RectTransform& level = Box(*canvas, "Level", {390.f, 490.f});
        auto& levelItem = level.node().AddComponent<UnreleasedLevelItem>();
        levelItem.borders = &level;
        levelItem.canvasGroup = &level.node().AddComponent<CanvasGroup>();
        levelItem.preview = &Panel(level.node(), "Preview", {10.f, 10.f});
        columnItem.levelPref = &levelItem;
        level.node().SetActive(false);
        column.node().SetActive(false);
        item.columnPref = &columnItem;
        return item;
    }

    // Declared before the game data so that it is destroyed after it, as the data was loaded from
    // this world's preferences.
    levels_testing::CatalogueWorld world;
    std::shared_ptr<GameData> data;
    Node* canvas = nullptr;
};

// Five levels fill three columns as two, two and one. The expected sizes are worked out from the
// column width of 390 given to Init, so a change to the border, the picture's ratio or the spacing
// shows up here.
TEST_F(LobbyCards, AnUnreleasedEpisodeOfFiveLevelsMakesThreeEvenColumnsThatFold) {
    auto& card = MakeCard();
    const auto episode = Info::episodes()[0];
    card.Init(episode, nullptr, 390.f);
    Frame();
    ASSERT_EQ(card.columns().size(), 3u);
    ASSERT_EQ(card.items().size(), 5u);
    EXPECT_EQ(card.columns()[2]->node().childCount(), 1u) << "the last column holds one level";
    // The border takes 6 off the width, the rest is scaled by the picture's ratio of 512 to 408,
    // and the 6 is added back for the height: 384 becomes about 481.9, and the item about 487.9.
    const float item = (390.f - 6.f) * 512.f / 408.f + 6.f;
    EXPECT_FLOAT_EQ(card.items()[0]->Height(), item);
    // Two items and the gap between them, about 995.8. The third column is given this height too,
    // though it holds one level.
    const float tallest = 2.f * item + 20.f;
    for (const auto& column : card.columns()) EXPECT_FLOAT_EQ(column->rectTransform->height(), tallest);
    // The short column is stretched by its spacing instead of its item: about 995.8 + 20 - 487.9 =
    // 527.9, against 20 in the template.
    EXPECT_FLOAT_EQ(card.columns()[2]->layout->spacing, tallest + 20.f - item);
    EXPECT_FLOAT_EQ(card.expandedHeight(), tallest + 42.f);
    // Three columns, two gaps and both side paddings: 1170 + 40 + 100 = 1310.
    EXPECT_FLOAT_EQ(card.contentRect->width(), 3.f * 390.f + 2.f * 20.f + 100.f);
    EXPECT_EQ(card.episodeTitle->text(), "SOON");
    EXPECT_FLOAT_EQ(card.items()[0]->canvasGroup->alpha, UnreleasedLevelItem::kDimmed);

    // Folding has two speeds. The columns turn transparent and stop taking touches in the same
    // call, while the card's height needs frames to reach its collapsed value.
    card.Switch();
    EXPECT_TRUE(card.collapsed());
    EXPECT_FLOAT_EQ(card.columns()[0]->canvasGroup->alpha, 0.f);
    EXPECT_FALSE(card.columns()[0]->canvasGroup->blocksRaycasts) << "the touches go at once";
    Frames(32);
    EXPECT_FLOAT_EQ(card.episodeRect->height(), card.collapsedHeight);
    // Passing true skips the animation: the full height is checked with no frame run in between.
    card.Expand(true);
    EXPECT_FLOAT_EQ(card.episodeRect->height(), card.expandedHeight());
}

// Separates asking for a picture from having it. The count and isPreviewsLoaded follow the
// requests, while isPreviewLoaded on an item and AreAllPreviewsLoaded follow the pictures that
// have arrived.
TEST_F(LobbyCards, TheUnreleasedPicturesArriveOneRequestAtATime) {
    auto& card = MakeCard();
    const auto episode = Info::episodes()[0];
    for (const auto& level : episode->levels)
        PutBundle(InfoExtensions::MakeLevelBwPreviewUrl(*episode, *level), "preview_bw");
    card.Init(episode, nullptr, 390.f);
    EXPECT_TRUE(card.LoadOnePreview());
    // No frame has run since the request, so this 1 counts a picture asked for, not one received.
    EXPECT_EQ(card.countLoadedPreviews(), 1);
    // Stops as soon as the picture is in. The cap of 200 frames makes a lost download fail the
    // next check instead of hanging the test.
    for (int i = 0; i < 200 && !card.items()[0]->isPreviewLoaded(); ++i) Frame();
    EXPECT_TRUE(card.items()[0]->isPreviewLoaded());
    EXPECT_FALSE(card.items()[1]->isPreviewLoaded()) << "not asked for yet";
    card.LoadPreviewsImmediate();
    // True directly after the call, before a frame has run, because the remaining four have now
    // been requested. Their arrival is awaited separately below.
    EXPECT_TRUE(card.isPreviewsLoaded());
    EXPECT_FALSE(card.LoadOnePreview()) << "every picture has been asked for";
    for (int i = 0; i < 300 && !card.AreAllPreviewsLoaded(); ++i) Frame();
    EXPECT_TRUE(card.AreAllPreviewsLoaded());
    EXPECT_EQ(card.items()[4]->preview->sprite()->name(), "preview_bw");
}

class CakeInfoWindowTest : public LobbyCards {
  protected:
    // Builds the window switched off, fills in its level and its parts, then switches it on and
    // runs a frame, so it starts with everything in place. Each call adds another window to the
    // canvas and leaves earlier ones open.
    CakeInfoWindow& Open(std::shared_ptr<LevelProfile> level) {
        RectTransform& root = Box(*canvas, "CakeInfoWindow", {900.f, 1400.f});
        root.node().SetActive(false);
        auto& window = root.node().AddComponent<CakeInfoWindow>();
        window.levelProfile = std::move(level);
        window.imageContainer = &Box(root.node(), "Images", {500.f, 800.f});
        window.coloredPreviewImage = &Panel(window.imageContainer->node(), "Colored", {500.f, 800.f});
        window.bwPreviewImage = &Panel(window.imageContainer->node(), "Bw", {500.f, 800.f});
        // As the window's template has it: the outline picture takes the dark material in Dark.
        window.bwPreviewImage->node().AddComponent<UIPaletteImageMaterial>().DarkMaterial =
            LevelDarkMaterial::Get();
        window.infoCaption = &Box(root.node(), "Caption", {800.f, 200.f}).node().AddComponent<Text>();
        window.toggleGroup = &Box(root.node(), "Toggles", {800.f, 100.f}).node();
        root.node().SetActive(true);
        Frame();
        return window;
    }
};

// Level indexes start at 0 but the caption counts cakes from 1, so level(1) reads "Cake: 2".
TEST_F(CakeInfoWindowTest, ShowsBothPreviewsAndTheCaptionWithTheAuthorOnlyWhenThereIsOne) {
    auto level = (*data->episodes()[0]).level(1);
    PutBundle(level->GetPreviewUrl(), "preview");
    PutBundle(level->GetBwPreviewUrl(), "preview_bw");
    auto& window = Open(level);
    EXPECT_EQ(window.infoCaption->text(), "Episode: soon\nCake: 2");
    // The container was built 500 by 800. The window keeps the height and sets the width by the
    // picture's ratio: 800 * 408 / 512 = 637.5.
    EXPECT_FLOAT_EQ(window.imageContainer->width(), 800.f * 408.f / 512.f);
    for (int i = 0; i < 300 && window.downloading(); ++i) Frame();
    ASSERT_NE(window.coloredPreviewImage->sprite(), nullptr);
    EXPECT_EQ(window.coloredPreviewImage->sprite()->name(), "preview");
    ASSERT_NE(window.bwPreviewImage->sprite(), nullptr);
    EXPECT_EQ(window.bwPreviewImage->sprite()->name(), "preview_bw");
    EXPECT_TRUE(window.coloredPreviewImage->node().activeSelf());
    EXPECT_FALSE(window.bwPreviewImage->node().activeSelf());
    window.ShowBwPreview();
    EXPECT_FALSE(window.coloredPreviewImage->node().activeSelf());
    EXPECT_TRUE(window.bwPreviewImage->node().activeSelf());

    // The author is written into the catalogue after the window opened, and the caption is then
    // built again from the level. With no author the whole line is left out, as the first caption
    // shows.
    Info::episodes()[0]->levels[1]->author = "Mia";
    EXPECT_EQ(CakeInfoWindow::Caption(*level), "Episode: soon\nCake: 2\nAuthor: Mia");
}

// The two downloads are independent: with the outline bundle alone on disk, the failed color
// picture must not keep the outline one from arriving.
TEST_F(CakeInfoWindowTest, AMissingPreviewStaysEmptyAndThePlayTestLevelFetchesNothing) {
    auto level = (*data->episodes()[0]).level(0);
    PutBundle(level->GetBwPreviewUrl(), "preview_bw");
    auto& window = Open(level);
    for (int i = 0; i < 300 && window.downloading(); ++i) Frame();
    EXPECT_EQ(window.coloredPreviewImage->sprite(), nullptr) << "its download failed";
    EXPECT_NE(window.bwPreviewImage->sprite(), nullptr);
    errors.clear();  // the failed download is logged

    // Checked right after opening, since the play-test level must not start a download at all. Its
    // toggles and picture area are hidden as well.
    auto& test = Open(data->testLevel());
    EXPECT_FALSE(test.downloading());
    EXPECT_FALSE(test.toggleGroup->activeSelf());
    EXPECT_FALSE(test.imageContainer->node().activeSelf());
}

// The outline picture is a light sheet: under Dark it is drawn through the lobby's dark material,
// also when the scheme changes while the window is open; the colored picture never is.
TEST_F(CakeInfoWindowTest, TheOutlinePictureFollowsTheColorScheme) {
    // Puts both pictures in place before a window asks for them, so a failed download cannot
    // disturb a test that is about materials.
    auto served = [this](int index) {
        auto level = (*data->episodes()[0]).level(index);
        PutBundle(level->GetPreviewUrl(), "preview");
        PutBundle(level->GetBwPreviewUrl(), "preview_bw");
        return level;
    };
    // The scheme is shared by the whole program, so the test sets its starting value itself and
    // returns to Light at the end.
    UIPalette::SetColorScheme("Light");
    auto& window = Open(served(1));
    window.ShowBwPreview();
    Frame();
    EXPECT_EQ(window.bwPreviewImage->material(), nullptr);
    UIPalette::SetColorScheme("Dark");
    // No frame is run after the scheme changes, so the material has to be swapped within the
    // SetColorScheme call.
    EXPECT_EQ(window.bwPreviewImage->material(), LevelDarkMaterial::Get());
    EXPECT_EQ(window.coloredPreviewImage->material(), nullptr);
    UIPalette::SetColorScheme("Light");
    EXPECT_EQ(window.bwPreviewImage->material(), nullptr);

    UIPalette::SetColorScheme("Dark");
    auto& opened = Open(served(2));
    opened.ShowBwPreview();
    Frame();
    EXPECT_EQ(opened.bwPreviewImage->material(), LevelDarkMaterial::Get()) << "opened under Dark";
    // Waits for both windows, as the first one may still be fetching while the second is tested.
    for (int i = 0; i < 300 && (window.downloading() || opened.downloading()); ++i) Frame();
    UIPalette::SetColorScheme("Light");
}

// The factor is the larger of the two that bring a side to 90 percent of the frame's. For 408 by
// 512 in 900 by 1200 the height gives about 2.11 and the width about 1.99, so 2.11 is used. The
// other side may then run past the frame: 500 by 250 grows to 2160 wide. An empty picture gives 1,
// which avoids a division by zero.
TEST(LevelSelectZoom, CoversNinetyPercentOfTheFrameOnThePicturesNarrowerSide) {
    const struct {
        glm::vec2 picture, frame;
        float factor;
    } cases[] = {
        {{408.f, 512.f}, {900.f, 1200.f}, 0.9f * 1200.f / 512.f},  // wider in proportion: the height decides
        {{500.f, 250.f}, {900.f, 1200.f}, 0.9f * 1200.f / 250.f},
        {{300.f, 600.f}, {900.f, 1200.f}, 0.9f * 900.f / 300.f},   // taller: the width decides
        {{0.f, 0.f}, {900.f, 1200.f}, 1.f},                        // nothing to zoom
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(LevelSelectWindow::ZoomFactor(c.picture, c.frame), c.factor)
            << c.picture.x << "x" << c.picture.y;
}

}  // namespace

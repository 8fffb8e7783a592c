/*
 * Tests a level's thumbnail in the lobby: how its picture is cropped and framed, which picture it
 * chooses, and what a tap on it does. The fixture builds one item by hand over a temporary
 * catalogue whose bundles are served from disk, and each test alters a level's state before
 * binding it with SetData. A saved picture is there at once, while one from a bundle needs frames
 * to arrive, so those tests run frames until it is in. The choice depends on the level's progress
 * and on the scheme name, which comes from a replaceable static hook.
 */
#include "levels/lobby_level_item.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/look/palette_widgets.h"
#include "app/look/ui_palette.h"
#include "app/windows/windows_manager.h"
#include "bundles/asset_bundle_manager.h"
#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/layer_info.h"
#include "coloring/hc_silhouette_editor.h"
#include "engine/render/texture.h"
#include "engine/storage/paths.h"
#include "engine/support/bundle_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_fixture.h"
#include "levels/episode_profile.h"
#include "levels/filter_panel_state.h"
#include "levels/game_data.h"
#include "levels/level_list_view.h"
#include "levels/level_profile.h"
#include "levels/loading_window.h"
#include "levels/lobby_scenes.h"
#include "support/cake_fixture.h"
#include "support/catalogue_fixture.h"

namespace {

using namespace engine;

// The last two arguments are a ratio, and the crop is the largest centred part of the image that
// has it. From 1000 by 512 it keeps the full height and 408 of the width, starting at x = 296;
// from 408 by 1000 it keeps the full width and 512 of the height, starting at y = 244.
TEST(LevelThumbnailCrop, KeepsTheCentreOfTheLevelsRatio) {
    const Rect wide = LobbyLevelItem::CropToRatio(1000, 512, 408, 512);
    EXPECT_FLOAT_EQ(wide.width, 408.f);
    EXPECT_FLOAT_EQ(wide.x, (1000.f - 408.f) / 2.f);
    EXPECT_FLOAT_EQ(wide.height, 512.f);
    const Rect tall = LobbyLevelItem::CropToRatio(408, 1000, 408, 512);
    EXPECT_FLOAT_EQ(tall.height, 512.f);
    EXPECT_FLOAT_EQ(tall.y, (1000.f - 512.f) / 2.f);
    EXPECT_FLOAT_EQ(tall.x, 0.f);
}

class LevelThumbnail : public engine::test::UiTest {
  protected:
    // The content address and data folder come before the bundle manager starts, and the catalogue
    // before the game data read from it. The catalogue is asked for two episodes of four levels,
    // and the tests reach as far as episode 1, level 3.
    LevelThumbnail() {
        std::filesystem::create_directories(world.dir.path() / "content");
        ::setenv("FROSTORY_CONTENT_URL",
                 ("file://" + (world.dir.path() / "content").string()).c_str(), 1);
        engine::SetDataDir(world.dir.path() / "data");
        Tortavia::Bundles::AssetBundleManager::Init();
        world.UseCatalogue(levels_testing::OldEpisodes(2, 4));
        data = GameData::Load(*world.prefs, Info::episodes()).data;

        Canvas& canvas = MakeCanvas();
        RectTransform& frame = Box(canvas.node(), "Level", {390.f, 500.f});
        item = &frame.node().AddComponent<LobbyLevelItem>();
        item->borders = &frame;
        item->borderImage = &frame.node().AddComponent<UiImage>();
        auto& frameColor = frame.node().AddComponent<UIPaletteImage>();
        frameColor.colorKey = "CardBorder";
        // The tint starts inactive, while the outline-preview test expects the frame in the
        // CardBorder color once a level is shown.
        frameColor.isActive = false;
        item->preview = &Panel(frame.node(), "Preview", {10.f, 10.f});
        item->placeholder = &Panel(frame.node(), "Placeholder", {10.f, 10.f});
        item->progressImage = &Panel(frame.node(), "Progress", {50.f, 50.f});
        item->progress = &item->progressImage->node();
        item->check = &Box(frame.node(), "Check", {50.f, 50.f}).node();
        // Records the scene a tap asks for instead of loading it, so the item and its canvas stay
        // alive for the checks.
        LobbyScenes::loader = [this](const std::string& scene) { loaded.push_back(scene); };
    }
    // The loader holds this fixture's address, and the environment variable and data folder are
    // process-wide, so each is reset before the next test.
    ~LevelThumbnail() override {
        LobbyScenes::loader = nullptr;
        ::unsetenv("FROSTORY_CONTENT_URL");
        engine::SetDataDir({});
    }
    void PutBundle(const std::string& url, const std::string& asset) {
        // The vector is spelled out because a bare braced list could also be taken for a string,
        // which would make the choice of overload unclear.
        PutBundle(url, std::vector<std::string>{asset});
    }
    // Puts several pictures into one bundle. Their pixels are identical, so tests tell them apart
    // by the sprite's name alone.
    void PutBundle(const std::string& url, const std::vector<std::string>& assets) {
        const auto file = world.dir.path() / "content" / url;
        std::filesystem::create_directories(file.parent_path());
        std::vector<std::pair<std::string, engine::testing::Bytes>> entries;
        for (const auto& asset : assets)
            entries.emplace_back(asset + ".png", engine::testing::TinyPng(200, 40, 90));
        const auto bytes = engine::testing::MakeBundle(entries);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // Three pieces of six parts colored: the plate, background and table are untouched.
    static CakeInfo HalfCake() {
        auto cake = levels_testing::SmallCake(1, 0);
        // Marks three pieces as colored out of the cake's six parts, which is where the progress
        // test's fill of 0.5 comes from.
        cake->layerInfos[0]->isPiecesColorized.assign(3, true);
        return *cake;
    }
    // Returns quietly when the frames run out, so callers check afterwards that the picture is
    // there.
    void RunUntilPicture(int frames = 200) {
        for (int i = 0; i < frames && !item->isPreviewLoaded(); ++i) Frame();
    }

    // Members are destroyed in reverse order, so the game data goes before the world whose
    // preferences it was loaded from.
    levels_testing::CatalogueWorld world;
    std::shared_ptr<GameData> data;
    LobbyLevelItem* item = nullptr;
    std::vector<std::string> loaded;
};

// A width of 390 less the 6 of border leaves a picture 384 wide. The scale is 408 / 384 = 1.0625,
// so its height is 512 / 1.0625, about 481.9, and the item's height adds the 6 again.
TEST_F(LevelThumbnail, FramesThePictureAndShowsProgressOnlyWhilePartlyColored) {
    auto& level = (*data->episodes()[0])[0];
    level.SetCakeWithoutNotify(HalfCake());
    item->SetData(level.shared(), 390.f);
    EXPECT_EQ(item->preview->rectTransform().sizeDelta(),
              glm::vec2(384.f, 512.f / (408.f / 384.f)));
    EXPECT_FLOAT_EQ(item->Height(), 512.f / (408.f / 384.f) + 6.f);
    EXPECT_TRUE(item->progress->activeSelf());
    EXPECT_FLOAT_EQ(item->progressImage->fillAmount(), 0.5f);
    EXPECT_FALSE(item->check->activeSelf());

    // The level changes while it is not bound, then is bound again. Its cake is still half
    // colored, so this shows that completion outranks progress: the check replaces the ring.
    item->ClearData();
    level.SetCompletedWithoutNotify(true);
    item->SetData(level.shared(), 390.f);
    EXPECT_FALSE(item->progress->activeSelf());
    EXPECT_TRUE(item->check->activeSelf());
}

TEST_F(LevelThumbnail, AnOpenLevelShowsTheImageSavedForTheSchemeElseItsOutlinePreview) {
    auto& level = (*data->episodes()[0])[1];
    // Says that the level has a partly colored picture saved. The flag stays set in the second
    // half of the test, where no file exists for the scheme and the item must fall back.
    level.SetPartialPreviewWithoutNotify(true);
    const std::filesystem::path folder = level.PartialPreviewPath();
    std::filesystem::create_directories(folder);
    // Twice as wide as it is high, so the crop has something to cut: at a height of 10 the level's
    // ratio leaves 10 * 408 / 512, about 7.97, of the 20.
    Texture wide(20, 10, std::vector<std::uint8_t>(20 * 10 * 4, 255));
    const auto png = wide.EncodePng();
    std::ofstream(folder / "preview_pt_dark.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    PutBundle(level.GetBwPreviewUrl(), "preview_bw");

    LobbyLevelItem::schemeName = [] { return std::string("Dark"); };
    item->SetData(level.shared(), 390.f);
    // No frame has run since SetData, so a picture saved on disk must be shown at once, with the
    // placeholder already gone.
    ASSERT_TRUE(item->isPreviewLoaded());
    EXPECT_EQ(item->preview->sprite()->name(), "preview_pt");
    EXPECT_FLOAT_EQ(item->preview->sprite()->rect().width, 10.f * 408.f / 512.f);
    EXPECT_FALSE(item->placeholder->node().activeSelf());

    // Saved for Dark only: under Light the outline preview comes from its bundle.
    item->ClearData();
    LobbyLevelItem::schemeName = [] { return std::string("Light"); };
    item->SetData(level.shared(), 390.f);
    // The bundle's picture, by contrast, cannot be there yet, and the placeholder has to cover the
    // wait and then the fade.
    EXPECT_FALSE(item->isPreviewLoaded());
    EXPECT_TRUE(item->placeholder->node().activeSelf());
    RunUntilPicture();
    ASSERT_TRUE(item->isPreviewLoaded());
    EXPECT_EQ(item->preview->sprite()->name(), "preview_bw");
    Frames(40);  // fetched, so it fades in
    EXPECT_FALSE(item->placeholder->node().activeSelf());
    EXPECT_EQ(item->borderImage->color(), UIPalette::GetColor("CardBorder")) << "framed in the scheme's border";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Both the completed and the partial flags are set, and the finished color picture must win.
TEST_F(LevelThumbnail, ACompletedLevelShowsItsColorPreview) {
    auto& level = (*data->episodes()[1])[2];
    level.SetCompletedWithoutNotify(true);
    level.SetPartialPreviewWithoutNotify(true);
    PutBundle(level.GetPreviewUrl(), "preview");
    item->SetData(level.shared(), 390.f);
    RunUntilPicture();
    ASSERT_TRUE(item->isPreviewLoaded());
    EXPECT_EQ(item->preview->sprite()->name(), "preview");
    EXPECT_EQ(item->preview->material(), nullptr) << "the light scheme shows it as baked";

    // The same picture on the dark lobby is seen at dusk, not as a cream card.
    item->ClearData();
    // The bundle holds no dark picture here, so under Dark the item shows the same sprite and
    // changes the material it is drawn with.
    LobbyLevelItem::schemeName = [] { return std::string("Dark"); };
    item->SetData(level.shared(), 390.f);
    RunUntilPicture();
    EXPECT_EQ(item->preview->sprite()->name(), "preview");
    EXPECT_EQ(item->preview->material(), LevelDarkMaterial::Dusk());
}

TEST_F(LevelThumbnail, AFinishedCakeShowsTheDarkSchemesOwnPictureWhereItsBundleHasOne) {
    auto& level = (*data->episodes()[1])[2];
    level.SetCompletedWithoutNotify(true);
    // The type is written out because two literals in bare braces could also be read as a string
    // built from a pair of iterators.
    PutBundle(level.GetPreviewUrl(), std::vector<std::string>{"preview", "preview_dark"});
    // Takes the name from the live palette, where other tests return a fixed one, so changing the
    // scheme moves the item's choice of picture and the palette's colors together.
    LobbyLevelItem::schemeName = [] { return UIPalette::colorScheme().name; };
    UIPalette::SetColorScheme("Dark");
    item->SetData(level.shared(), 390.f);
    RunUntilPicture();
    ASSERT_TRUE(item->isPreviewLoaded());
    EXPECT_EQ(item->preview->sprite()->name(), "preview_dark");
    EXPECT_EQ(item->preview->material(), nullptr) << "shot in the dark scene, shown as it was shot";

    // The player changes the scheme with the lobby open: each picture follows it.
    UIPalette::SetColorScheme("Light");
    // SetData is not called again: the bound item has to notice the change itself, and the frames
    // give it time to swap the picture.
    Frames(30);
    EXPECT_EQ(item->preview->sprite()->name(), "preview");
    EXPECT_EQ(item->preview->material(), nullptr);
    UIPalette::SetColorScheme("Dark");
    Frames(30);
    EXPECT_EQ(item->preview->sprite()->name(), "preview_dark");
    EXPECT_EQ(item->preview->material(), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The hook and the palette are both static, so each is put back to Light for the tests that
    // follow.
    LobbyLevelItem::schemeName = [] { return std::string("Light"); };
    UIPalette::SetColorScheme("Light");
}

TEST_F(LevelThumbnail, ATapOpensTheLevelUnlessTheListWasMovingFast) {
    // The accepted tap opens the loading window by name, so its templates have to be registered
    // first.
    RegisterLoadingWindowTemplates();
    auto& node = CreateNode("List");
    auto& list = node.AddComponent<ScrollRect>();
    item->listScroll = &list;
    auto episode = data->episodes()[1];
    episode->SetIsNew(true);
    item->SetData(episode->level(3), 390.f);

    PointerEventData e;
    // A press on a fast-moving list is meant to stop it, not to open a level. Afterwards the list
    // stands still, yet the click that belongs to that press must be ignored.
    list.SetVelocity({0.f, 400.f});
    item->OnPointerDown(e);
    item->OnPointerClick(e);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(list.velocity(), glm::vec2(0.f));

    // A filter and a replay mode are left on deliberately, so the checks can show that opening a
    // level returns the filter to All and ends the replay.
    FilterPanelState::currentCategory = EpisodeCategory::Favorite;
    HCSilhouetteEditor::SetReplayMode();  // left by a replay before the player came back
    // The same press and click, now on a list at rest, which is the one difference from the
    // ignored tap.
    item->OnPointerDown(e);
    item->OnPointerClick(e);
    // The catalogue is not in yet: the loading window covers the wait.
    EXPECT_TRUE(WindowsManager::IsWindowOpened(LoadingWindow::kOldName));
    // Brings in the catalogue the tap was waiting for. The two frames after it let the wait finish
    // and the level's scene be requested.
    Datas::InitSync();
    Frames(2);
    EXPECT_EQ(data->CurrentEpisodeIndex(), 1);
    EXPECT_EQ(data->CurrentLevelIndex(), 3);
    EXPECT_FALSE(episode->IsNew());
    EXPECT_EQ(FilterPanelState::currentCategory, EpisodeCategory::All);
    // The whole record is compared, so exactly one scene was requested: the ignored tap added
    // nothing and the accepted one did not load twice.
    EXPECT_EQ(loaded, std::vector<std::string>{"HCSilhouetteLevel"});
    EXPECT_FALSE(HCSilhouetteEditor::IsReplayMode());
    FilterPanelState::currentCategory = EpisodeCategory::All;
}

}  // namespace

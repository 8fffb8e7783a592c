// The coloring level's level picker, the studio's way to jump to any shipped
// level: the picked level opens from scratch, and an episode the list does not
// hold is reported rather than opened.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/profile.h"
#include "app/scenes/scenes_manager.h"
#include "app/windows/windows_manager.h"
#include "coloring/hc_silhouette_editor.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "levels/cake_info_window.h"
#include "levels/episode_info.h"
#include "levels/game_data.h"
#include "levels/info.h"
#include "levels/level_info.h"
#include "levels/level_profile.h"
#include "levels/level_select_window.h"
#include "scene_game.h"

namespace {
bool Has(const nlohmann::ordered_json& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Taps the level's info button, then one of the studio's tools in the window it opens.
void TapStudioTool(SceneGame& game, const std::string& tool) {
    ASSERT_TRUE(game.Line("click CakeInfoButton").ok);
    ASSERT_TRUE(game.Line("until window CakeInfoWindow").ok);
    ASSERT_TRUE(game.Line("wait 0.5").ok);
    ASSERT_TRUE(game.Line("click " + tool).ok);
}
}  // namespace

TEST(LevelPickerPlay, ThePickedLevelOpensFromScratchAndAnUnknownEpisodeIsReported) {
    SceneGame game("frostory-picker");
    game.Open({"HCSilhouetteLevel", true});
    auto* editor = dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse());
    ASSERT_NE(editor, nullptr);

    // The studio's tools sit in the level's info window.
    ASSERT_TRUE(game.Line("wait 2").ok);
    TapStudioTool(game, "OpenCakeButton");
    ASSERT_TRUE(game.Line("until window HCLevelList").ok);
    ASSERT_TRUE(game.Line("wait 0.5").ok);
    const auto windows = game.Line("state").fields["windows"];
    EXPECT_FALSE(Has(windows, "CakeInfoWindow"));
    EXPECT_NE(game.Line("ui").ToLine().find("Open Cake"), std::string::npos);

    // An episode that is not in the player's list names itself and opens nothing.
    auto stray = std::make_shared<EpisodeInfo>();
    stray->path = "nowhere";
    stray->title.SetValue("en", "Nowhere");
    editor->OnLevelSelect(stray, Info::episodes().front()->levels.front());
    ASSERT_TRUE(game.Line("step 5").ok);
    const auto asked = game.Line("ui");
    EXPECT_NE(
        asked.ToLine().find("Episode Nowhere not found in current level list. It might be hidden."),
        std::string::npos);
    EXPECT_EQ(Profile::gameData()->currentLevel()->Id(), "1");

    // A real pick: the second level, which the player had finished, opens again as new.
    const auto& episode = Info::episodes().front();
    const auto second = Profile::gameData()->GetLevel(0, 1);
    second->SetIsCompleted(true);
    editor->OnLevelSelect(episode, episode->levels[1]);
    EXPECT_FALSE(second->IsCompleted());
    EXPECT_EQ(Profile::gameData()->currentLevel(), second);
    DevDriver& dev = game.driver();
    // The new editor may take the old one's address, so the old one is watched until it is gone.
    const engine::Ref<HCSilhouetteEditor> before(editor);
    ASSERT_TRUE(dev.RunUntil([&] { return !before && CakeEditorBase::instanse(); },
                             DevDriver::kUntilFrames));
    EXPECT_EQ(dev.target().sceneName(), "HCSilhouetteLevel");
    EXPECT_EQ(game.Line("state").fields["errors"], nlohmann::ordered_json::array());
}

// The level's info button opens the window about the level being played; a tap on its picture
// zooms the picture up, and that window's own button closes it. Then the hand-over of the cake
// to the designer for a play-test.
TEST(LevelPickerPlay, TheInfoWindowShowsTheLevelAndEditHandsItsCakeToTheDesigner) {
    SceneGame game("frostory-devbuttons");
    game.Open({"HCSilhouetteLevel", true});
    auto* editor = dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse());
    ASSERT_NE(editor, nullptr);
    const auto level = Profile::gameData()->currentLevel();
    DevDriver& dev = game.driver();

    // Once the scene has faded in and takes taps.
    ASSERT_TRUE(game.Line("wait 2").ok);
    ASSERT_TRUE(game.Line("click CakeInfoButton").ok);
    const auto shown = game.Line("until window CakeInfoWindow");
    ASSERT_TRUE(shown.ok) << shown.ToLine();
    EXPECT_NE(game.Line("ui").ToLine().find("Cake: " + level->Id()), std::string::npos);
    auto* info =
        dynamic_cast<CakeInfoWindow*>(WindowsManager::GetOpenedWindow(CakeInfoWindow::kName));
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(dev.RunUntil([&] { return !info->downloading(); }, DevDriver::kUntilFrames));
    ASSERT_NE(info->coloredPreviewImage->sprite(), nullptr);

    ASSERT_TRUE(game.Line("click imageContainer").ok);
    ASSERT_TRUE(game.Line("wait 0.5").ok);
    EXPECT_TRUE(Has(game.Line("state").fields["windows"], "LevelSelectWindow"));
    auto* zoom =
        dynamic_cast<LevelSelectWindow*>(WindowsManager::GetOpenedWindow(LevelSelectWindow::kName));
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->previewImage->sprite(), info->coloredPreviewImage->sprite());
    EXPECT_GT(zoom->previewImage->rectTransform().size().y,
              info->coloredPreviewImage->rectTransform().size().y * 1.1f);
    ASSERT_TRUE(game.Line("click LevelSelectWindow/CloseButton").ok);
    ASSERT_TRUE(game.Line("wait 1").ok);
    const auto windows = game.Line("state").fields["windows"];
    EXPECT_FALSE(Has(windows, "LevelSelectWindow"));
    EXPECT_TRUE(Has(windows, "CakeInfoWindow"));
    ASSERT_TRUE(game.Line("key Escape").ok);
    ASSERT_TRUE(game.Line("wait 1").ok);

    TapStudioTool(game, "EditButton");
    EXPECT_TRUE(Profile::isPlaytest);
    ASSERT_NE(Profile::playtestCake, nullptr);
    ASSERT_TRUE(dev.RunUntil([&] { return dev.target().sceneName() == "LevelDesign"; },
                             DevDriver::kUntilFrames));
    EXPECT_EQ(game.Line("state").fields["errors"], nlohmann::ordered_json::array());
}

// Removing the uncolored parts of a shipped level hands what is colored to the designer, even when
// an earlier play-test left the scene it came from behind.
TEST(LevelPickerPlay, RemovingUncoloredPartsOfAShippedLevelOpensTheDesigner) {
    SceneGame game("frostory-removeuncolored");
    game.Open({"HCSilhouetteLevel", true});
    auto* editor = dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(game.Line("solve 1").ok);
    Profile::isPlaytest = false;
    Profile::playtestFrom = "RandomLevel";

    ASSERT_TRUE(game.Line("wait 1").ok);
    TapStudioTool(game, "RemoveButton");
    ASSERT_TRUE(game.Line("until window ConfirmDialog").ok);
    ASSERT_TRUE(game.Line("wait 1").ok);
    EXPECT_NE(game.Line("ui").ToLine().find("Do you want to delete uncolored elements? Cake in "
                                            "game resources will not be changed."),
              std::string::npos);
    ASSERT_TRUE(game.Line("click YesButton").ok);
    EXPECT_TRUE(Profile::isPlaytest);
    ASSERT_NE(Profile::playtestCake, nullptr);
    DevDriver& dev = game.driver();
    ASSERT_TRUE(dev.RunUntil([&] { return dev.target().sceneName() == "LevelDesign"; },
                             DevDriver::kUntilFrames));
    EXPECT_EQ(game.Line("state").fields["errors"], nlohmann::ordered_json::array());
}

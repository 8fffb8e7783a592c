/*
 * Drives the developer panels for the episode sort, the list variant and the partial-episode logs
 * through real controls on a test canvas. Each test builds the controls, assigns them to the
 * panel's fields, and then runs a frame, in which the panel fills itself from the catalogue
 * fixture. Later presses and value changes are checked on three sides: the labels and controls,
 * the player's stored settings, and the notices gathered by the fixture's handler.
 */
#include <gtest/gtest.h>

#include "app/ui/custom_toggle.h"
#include "cake/cake_info.h"
#include "cake/layer_info.h"
#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_fixture.h"
#include "levels/dev/catalogue_settings_panels.h"
#include "levels/dev/developer_notice.h"
#include "levels/dev/partial_episodes_logs_window.h"
#include "levels/episode_profile.h"
#include "support/catalogue_fixture.h"

namespace {

using namespace engine;

class DeveloperPanels : public engine::test::UiTest {
  protected:
    void SetUp() override {
        // The handler captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed; a later notice would otherwise write into a dead vector.
        DeveloperNotice::SetHandler([this](const std::string& m) { notices.push_back(m); });
    }
    void TearDown() override { DeveloperNotice::SetHandler(nullptr); }
    template <class T>
    T& Control(Node& parent, const char* name) {
        return Box(parent, name, {300, 80}).node().AddComponent<T>();
    }
    // Built with the fixture, before the test body, so the settings a test changes are in place
    // when its panel first reads them.
    std::unique_ptr<levels_testing::CatalogueWorld> catalogue = std::make_unique<levels_testing::CatalogueWorld>();
    std::vector<std::string> notices;
};

// Covers three states in turn: no override, an override with refused and accepted input, and the
// override taken back.
TEST_F(DeveloperPanels, EpisodeSortTakesOnlyCountsOfZeroOrMore) {
    catalogue->player->episodeSort = 4;
    Canvas& canvas = MakeCanvas();
    auto& panel = canvas.node().AddComponent<EpisodeSortSettingsPanel>();
    panel.sortLabel = &Control<Text>(canvas.node(), "label");
    panel.overrideToggle = &Control<CustomToggle>(canvas.node(), "toggle");
    panel.customSortInput = &Control<InputField>(canvas.node(), "input");
    panel.applyButton = &Control<Button>(canvas.node(), "apply");
    int toggleEvents = 0;
    // Listening starts before the first frame, so a change event raised while the panel sets the
    // toggle to its starting value would be counted.
    panel.overrideToggle->OnValueChanged.Add([&](bool) { ++toggleEvents; });
    Frame();
    EXPECT_FALSE(panel.overrideToggle->value());
    EXPECT_EQ(toggleEvents, 0);
    EXPECT_FALSE(panel.applyButton->interactable());
    // Without an override the label shows the player's ordinary count.
    EXPECT_EQ(panel.sortLabel->text(), "4");

    panel.overrideToggle->SetValue(true);
    EXPECT_TRUE(panel.customSortInput->interactable());
    EXPECT_EQ(panel.sortLabel->text(), "2");  // the custom count's default
    ASSERT_EQ(notices.size(), 1u);

    // The refused texts are a negative number, letters, digits with a trailing letter, and
    // nothing. None may store a value or raise a notice, so the count stays at one and the custom
    // sort at 2.
    for (const char* refused : {"-1", "abc", "3x", ""}) {
        panel.customSortInput->SetText(refused);
        panel.applyButton->Press();
    }
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(catalogue->player->customEpisodeSort, 2);

    // An accepted count changes the label and raises the second notice.
    panel.customSortInput->SetText("7");
    panel.applyButton->Press();
    EXPECT_EQ(panel.sortLabel->text(), "7");
    EXPECT_EQ(notices.size(), 2u);

    // Switching the override off brings back the ordinary count of 4, not the 7 applied last.
    panel.overrideToggle->SetValue(false);
    EXPECT_EQ(panel.sortLabel->text(), "4");
    EXPECT_EQ(notices.back(), "To apply changes to Level list sort restart the game");
}

TEST_F(DeveloperPanels, VariantChoiceOffersDefaultAndTheShippedVariants) {
    // "Spring" appears twice on purpose, to show which of two equal names the dropdown selects.
    catalogue->resources["HCLevels/listVariants"] =
        R"({"lists":[{"name":"Spring","episodes":[]},{"name":"Winter","episodes":[]},{"name":"Spring","episodes":[]}]})";
    catalogue->player->variantOverridden = true;
    catalogue->player->customVariant = "Spring";
    Canvas& canvas = MakeCanvas();
    auto& panel = canvas.node().AddComponent<LevelListVariantSettingsPanel>();
    panel.variantLabel = &Control<Text>(canvas.node(), "label");
    panel.customVariantDropdown = &Control<Dropdown>(canvas.node(), "dropdown");
    panel.overrideToggle = &Control<CustomToggle>(canvas.node(), "toggle");
    panel.applyButton = &Control<Button>(canvas.node(), "apply");
    Frame();
    auto& dropdown = *panel.customVariantDropdown;
    // Default takes index 0, followed by the three variants in file order without removing
    // duplicates: Spring 1, Winter 2, Spring 3.
    ASSERT_EQ(dropdown.options.size(), 4u);
    EXPECT_EQ(dropdown.options[0]->text, "Default");
    EXPECT_EQ(dropdown.value(), 3);  // the last option of that name
    EXPECT_EQ(panel.variantLabel->text(), "Spring");
    EXPECT_TRUE(dropdown.interactable());

    // Choosing an option and applying it are separate steps. The two notices counted at the end
    // belong to the apply press and to the override being switched off.
    dropdown.SetValue(2);
    panel.applyButton->Press();
    EXPECT_EQ(catalogue->player->customVariant, "Winter");
    EXPECT_EQ(panel.variantLabel->text(), "Winter");
    panel.overrideToggle->SetValue(false);
    // The fixture's player has no ordinary variant, which the label shows as Default.
    EXPECT_EQ(panel.variantLabel->text(), "Default");
    EXPECT_FALSE(dropdown.interactable());
    EXPECT_EQ(notices.size(), 2u);
}

TEST_F(DeveloperPanels, PartialEpisodesAreListedMostRecentFirst) {
    catalogue->UseCatalogue(levels_testing::OldEpisodes(3));
    auto data = GameData::Load(*catalogue->prefs, Info::episodes()).data;
    CakeInfo cake;
    cake.layerInfos.push_back(std::make_shared<LayerInfo>());
    cake.layerInfos[0]->isPiecesColorized[0] = true;
    // Coloring one level in each episode makes all three partly played, in the order ep0, ep1,
    // ep2.
    for (const char* path : {"ep0", "ep1", "ep2"}) (*data->FindEpisodeByPath(path))[1].SetCake(cake);
    (*data->FindEpisodeByPath("ep1"))[4].SetIsCompleted(true);

    Canvas& canvas = MakeCanvas();
    auto& window = canvas.node().AddComponent<PartialEpisodesLogsWindow>();
    // The data is assigned before the first frame, since the rows are read straight after it.
    window.gameData = data;
    Node& episodes = Box(canvas.node(), "episodes", {500, 500}).node();
    Node& logs = Box(canvas.node(), "logs", {500, 500}).node();
    // The row and its labels serve as the template for the list's entries, so the labels have to
    // be connected before the frame runs.
    Node& episodeRow = Box(episodes, "row", {500, 50}).node();
    auto& episodeItem = episodeRow.AddComponent<PartialEpisodeListItem>();
    episodeItem.pathLabel = &Control<Text>(episodeRow, "path");
    episodeItem.startedLabel = &Control<Text>(episodeRow, "started");
    episodeItem.completedLabel = &Control<Text>(episodeRow, "completed");
    Node& logRow = Box(logs, "row", {500, 50}).node();
    auto& logItem = logRow.AddComponent<PartialEpisodeLogItem>();
    logItem.pathLabel = &Control<Text>(logRow, "path");
    logItem.operationLabel = &Control<Text>(logRow, "operation");
    logItem.countLabel = &Control<Text>(logRow, "count");
    window.episodesListObj = &episodes;
    window.logsListObj = &logs;
    window.episodesListItemPrefab = &episodeRow;
    window.logsListItemPrefab = &logRow;
    window.episodesListButton = &Control<Button>(canvas.node(), "episodesTab");
    window.logsListButton = &Control<Button>(canvas.node(), "logsTab");
    Frame();

    std::vector<std::string> rows;
    // The template row is a child of the same list, so inactive children are skipped.
    for (const auto& child : episodes.children())
        if (child->activeSelf())
            if (auto* item = child->GetComponent<PartialEpisodeListItem>())
                rows.push_back(item->pathLabel->text() + " " + item->startedLabel->text() + " " +
                               item->completedLabel->text());
    // Completing a level moved ep1 to the top, and the numbers count down to the oldest. S and C
    // are the started and completed levels: ep1 has one of each, the others only a started one.
    EXPECT_EQ(rows, (std::vector<std::string>{"3. ep1 S:1 C:1", "2. ep2 S:1 C:0", "1. ep0 S:1 C:0"}));

    std::vector<std::string> entries;
    for (const auto& child : logs.children())
        if (child->activeSelf())
            if (auto* item = child->GetComponent<PartialEpisodeLogItem>())
                entries.push_back(item->pathLabel->text() + " " + item->operationLabel->text() + " " +
                                  item->countLabel->text());
    // Newest first. The last figure is the number of partial episodes after the step: the three
    // additions raise it to 3, and the update of ep1 leaves it there.
    EXPECT_EQ(entries, (std::vector<std::string>{"ep1 Update 3", "ep2 Add 3", "ep1 Add 2", "ep0 Add 1"}));

    EXPECT_TRUE(episodes.activeSelf());
    EXPECT_FALSE(logs.activeSelf());
    // The episode list is shown at first. Pressing the other tab swaps the two lists and disables
    // the pressed button, which marks it as the current tab.
    window.logsListButton->Press();
    EXPECT_TRUE(logs.activeSelf());
    EXPECT_FALSE(episodes.activeSelf());
    EXPECT_FALSE(window.logsListButton->interactable());
}

}  // namespace

// The level designer's controller with its real UI: the opening state of the
// tabs and the history buttons, mode switching, the tier list following the
// cake, paste refusing what is not a cake, copy-reset-paste as one undoable
// step, and the autosave (interval, focus loss, no save without an edit, a
// failed save kept for later).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../cake/live/live_fixture.h"
#include "../engine/support/temp_dir.h"
#include "app/dialogs/message_dialog.h"
#include "app/profile.h"
#include "app/ui/animated_buttons.h"
#include "app/windows/windows_manager.h"
#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/template_data.h"
#include "designer/cake_editor.h"
#include "designer/cake_paste.h"
#include "designer/editor_ui_manager.h"
#include "designer/history/history_extensions.h"
#include "designer/modes/edit_mode_widgets.h"
#include "designer/tools/designer_tools_setup.h"
#include "designer/tools/hc_level_list.h"
#include "designer/tools/serialization_manager.h"
#include "designer/ui/designer_windows.h"
#include "designer/ui/layer_selection_panel.h"
#include "designer/ui/mode_selection_panel.h"
#include "designer/ui/search_tags_list.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/storage/paths.h"
#include "engine/storage/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "levels/episode_info.h"
#include "levels/level_info.h"

namespace {

// Records what the controller asks of a mode.
class RecordingMode : public CakeEditMode {
  public:
    // The log is held by reference and must outlive the mode. The suffix tells the calls apart:
    // "+" for activate, "-" for deactivate, "~" for a changed cake.
    RecordingMode(CakeEditorBase& editor, std::string name, std::vector<std::string>& log)
        : CakeEditMode(editor, nullptr), name_(std::move(name)), log_(log) {}
    void Activate() override { log_.push_back(name_ + "+"); }
    void Deactivate() override { log_.push_back(name_ + "-"); }
    void OnCakeChanged() override { log_.push_back(name_ + "~"); }

  private:
    std::string name_;
    // One log is shared by all the modes of a test, so it also keeps the order of calls between
    // different modes.
    std::vector<std::string>& log_;
};

std::shared_ptr<CakeInfo> CakeOfTiers(int tiers) {
    auto cake = std::make_shared<CakeInfo>();
    // Drops any tiers a new CakeInfo starts with, so the count is exactly the one asked for; 0
    // gives a cake with no tiers.
    cake->layerInfos.clear();
    for (int i = 0; i < tiers; ++i) {
        auto layer = std::make_shared<LayerInfo>();
        layer->height = 0.1f;
        // Each tier is a quarter wider in scale than the one before: three tiers get 1, 1.25 and
        // 1.5.
        layer->scale = 1.f + 0.25f * static_cast<float>(i);
        cake->layerInfos.push_back(layer);
    }
    return cake;
}

class LevelDesignerTest : public caketest::LiveCakeTest {
  protected:
    void SetUp() override {
        LiveCakeTest::SetUp();
        // The data folder is switched to the test's own temporary one before the save manager is
        // reset and before an editor exists, so nothing is set up against another folder.
        engine::SetDataDir(dir.path());
        SerializationManager::ResetForTests();
        CakeAutoSaveSettings::ResetForTests();
        auto two = std::make_shared<TemplateData>();
        two->id = "two";
        // Two tiers, against the single tier of the model made in Open, so a count of 2 shows that
        // the template really was loaded.
        two->layers.resize(2);
        Datas::templates = {two};
        // A static flag that the play-test case sets to true; it is put back here so the order of
        // the tests does not matter.
        Profile::isPlaytest = false;
    }
    void TearDown() override {
        Datas::templates.clear();
        // The empty cake is static too and would otherwise carry over into the next test, which
        // sets up its own template.
        CakeEditor::emptyCake.reset();
        LiveCakeTest::TearDown();
        // Comes last, so the base fixture still shuts down with the temporary folder in place.
        engine::SetDataDir({});
    }

    // Builds the scene in the order the controller needs: model and UI manager are linked, the UI
    // is built, and the recording modes are in place before the first frame runs. The opening
    // activation therefore already reaches the log. Call it once per test, before using the
    // pointers below.
    CakeEditor& Open() {
        cake = &MakeCake({{0.1f, 1.f}});
        engine::Node& controller = engine::CreateNode("CakeEditor");
        ui = &controller.AddComponent<EditorUIManager>();
        editor = &controller.AddComponent<CakeEditor>();
        editor->cakeModel = *cake;
        editor->uiManager = *ui;
        engine::Node& canvas = engine::CreateNode("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvasNode = &canvas;
        BuildDesignerUi(canvas, *editor, *ui);
        // Only three of the seven tabs get a mode object. The others stay without one, which lets
        // a test switch to a tab that has no mode behind it.
        for (EditModeType type : {EditModeType::Layers, EditModeType::Decor, EditModeType::Base}) {
            auto mode = std::make_shared<RecordingMode>(*editor, EditModeTypeName(type), modeLog);
            if (type == EditModeType::Layers) editor->layersEditMode = mode;
            if (type == EditModeType::Decor) editor->decorEditMode = mode;
            if (type == EditModeType::Base) editor->baseEditMode = mode;
        }
        // Gives the components time to start, load the template and show the tabs; the tests read
        // the opening state straight after this call.
        Frames(3);
        return *editor;
    }

    std::vector<int> RowIndices() const {
        std::vector<int> out;
        for (const auto& row : ui->layerSelectionPanel->items)
            if (row && !row->node().isDestroying()) out.push_back(row->layerIndex);
        return out;
    }
    // Returns the tier index of the first row whose selection mark is shown, or -1 when no row is
    // marked.
    int MarkedRow() const {
        for (const auto& row : ui->layerSelectionPanel->items)
            if (row && row->selection->activeSelf()) return row->layerIndex;
        return -1;
    }
    // Returns the text of the first message dialog among the opened windows, or an empty string
    // when there is none. Callers close earlier dialogs first, or they could read an old message.
    std::string TopMessage() const {
        for (Window* w : WindowsManager::GetOpenedWindows())
            if (auto* m = dynamic_cast<MessageDialog*>(w)) return m->Message();
        return {};
    }
    void SetClipboard(const std::string& text) { engine::Engine::Get().input().SetClipboard(text); }
    // Without an autosave entry the result is an empty path, for which exists() is false, so a
    // test can pass it on unchecked.
    std::filesystem::path AutoSaveCake() const {
        auto entry = SerializationManager::instance().GetAutoSave();
        return entry ? SerializationManager::saveFolder() / entry->guid / "cake.json" : std::filesystem::path();
    }
    // Moves the wall clock forward without waiting, then runs one frame so the editor can notice
    // that the time has passed.
    void PassMinutes(int minutes) {
        engine::Time().ShiftWallClock(std::chrono::minutes(minutes));
        Frames(1);
    }

    // Lives as long as the fixture object, so the folder is still there throughout TearDown.
    engine::testing::TempDir dir;
    // These pointers do not own anything: the scene holds the objects, and all of them are null
    // until Open has run.
    CakeModel* cake = nullptr;
    EditorUIManager* ui = nullptr;
    CakeEditor* editor = nullptr;
    engine::Node* canvasNode = nullptr;
    std::vector<std::string> modeLog;
};

TEST_F(LevelDesignerTest, OpensOnTheTemplateWithTheSevenTabsAndBothHistoryIconsDimmed) {
    Open();
    EXPECT_EQ(cake->LayersCount(), 2) << "a copy of the first template";
    // The editor opens with the upper of the two tiers selected, whereas LoadCake selects tier 0,
    // as the tier row test shows.
    EXPECT_EQ(cake->LayerIndex(), 1);
    EXPECT_EQ(editor->currentModeType, EditModeType::Layers);
    std::vector<std::string> tabs;
    for (const auto& tab : ui->modeSelectionPanel->items) tabs.push_back(tab->label->text());
    EXPECT_EQ(tabs, (std::vector<std::string>{"Layers", "Base", "Decor", "Garniture", "Plate", "Background", "Table"}));
    EXPECT_FLOAT_EQ(ui->undoIcon->alpha, 0.2f);
    EXPECT_FLOAT_EQ(ui->redoIcon->alpha, 0.2f);
    EXPECT_FALSE(ui->undoFlashButton->active());
    // As the author sees them: the inactive button's own fading does not dim the icons further.
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(ui->undoIcon->node()), 0.2f);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(ui->redoIcon->node()), 0.2f);
    EXPECT_FALSE(editor->isCakeModified);
    EXPECT_TRUE(ui->modeSelectionPanel->node().activeSelf()) << "shown once the cake is built";

    // Serves throughout these tests as the simplest edit: it records one step in the history,
    // which is enough to mark the cake as modified.
    HistoryExtensions::RegisterPlateChange(*editor->history, 0, 5);
    EXPECT_FLOAT_EQ(ui->undoIcon->alpha, 1.f);
    EXPECT_FLOAT_EQ(ui->redoIcon->alpha, 0.2f);
    EXPECT_TRUE(ui->undoFlashButton->active());
    EXPECT_TRUE(editor->isCakeModified);
    // Undoing the only step moves it to the redo side, so the two icons swap their alphas: undo
    // falls to 0.2 and redo rises to 1.
    ui->undoFlashButton->Click();
    EXPECT_FLOAT_EQ(ui->undoIcon->alpha, 0.2f);
    EXPECT_FLOAT_EQ(ui->redoIcon->alpha, 1.f);
    EXPECT_TRUE(ui->redoFlashButton->active());
}

TEST_F(LevelDesignerTest, EveryTabStaysInViewAndTheTabsNamesShareOneSize) {
    Open();
    // In canvas units of the reference screen, as the game draws the designer.
    canvasNode->AddComponent<engine::CanvasScaler>().matchByAspect = true;
    ModeSelectionPanel& strip = *ui->modeSelectionPanel;
    // A phone, a tall phone (the narrowest canvas) and a tablet.
    for (glm::vec2 screen : {glm::vec2{540.f, 960.f}, glm::vec2{540.f, 1200.f}, glm::vec2{768.f, 1024.f}}) {
        engine::UiSystem::Current()->SetScreenSize(screen);
        // The new screen size has to pass through scaling and layout before the rectangles below
        // can be read.
        Frames(2);
        const engine::Rect room = strip.node().GetComponent<engine::RectTransform>()->worldRect();
        // Zero means that no size has been read yet. It starts over for each screen, so the shared
        // size may differ between screens but not between tabs of one screen.
        float shared = 0.f;
        // Begins at the strip's left edge, so the first tab is checked for staying inside. After
        // that it holds the previous tab's right edge, so the same check finds overlaps. Half a
        // unit is allowed for rounding.
        float lastRight = room.x;
        for (const auto& tab : strip.items) {
            const engine::Rect box = tab->node().GetComponent<engine::RectTransform>()->worldRect();
            EXPECT_GE(box.x, lastRight - 0.5f) << tab->label->text() << " at " << screen.x << "x" << screen.y;
            EXPECT_LE(box.xMax(), room.xMax() + 0.5f) << tab->label->text() << " at " << screen.x << "x" << screen.y;
            lastRight = box.xMax();
            // Compares the width the text really takes up with the label's own rectangle, since a
            // label can overflow even when its tab is placed correctly.
            EXPECT_LE(tab->label->layout().extents.x, tab->label->rectTransform().rect().width + 0.5f)
                << tab->label->text() << " fits its tab";
            const float size = tab->label->layout().fontSize;
            if (shared == 0.f) shared = size;
            EXPECT_FLOAT_EQ(size, shared) << tab->label->text() << " at " << screen.x << "x" << screen.y;
        }
    }
}

TEST_F(LevelDesignerTest, ModesReachTheTagListAndTheTabBadgesThroughTheirWidgets) {
    Open();
    const EditModeWidgets& w = ui->modeWidgets;
    // The widgets must be the very objects of this UI, which is why addresses are compared.
    EXPECT_EQ(w.editModePanel, ui->editModePanel);
    EXPECT_EQ(w.searchInputField, ui->searchInputField);
    TagDef red{"red", "Red"}, blue{"blue", "Blue"};
    w.fillTagsList({&red, &blue});
    // The second fill must replace the first: appending would leave three items, not one.
    w.fillTagsList({&blue});
    Frames(1);
    ASSERT_EQ(ui->searchTagsList->tagItems.size(), 1u) << "a refill replaces the tags";
    // Shown on purpose first; otherwise the check after hideTagsList would also pass for a list
    // that had never been visible.
    ui->searchTagsList->node().SetActive(true);
    w.hideTagsList();
    EXPECT_FALSE(ui->searchTagsList->node().activeSelf());

    ModeSelectionPanelItem* base = ui->modeSelectionPanel->GetItem(EditModeType::Base);
    EXPECT_FALSE(base->EnableIndicator());
    w.setModeIndicator(EditModeType::Base, "", true);
    EXPECT_TRUE(base->EnableIndicator());
    w.setModeIndicator(EditModeType::Base, "", false);
    EXPECT_FALSE(base->EnableIndicator());
    w.setModeIndicator(EditModeType::Topping, "", true);  // no such tab: nothing happens
}

TEST_F(LevelDesignerTest, TabsSwitchModesOnceAndTheCurrentTabDoesNothing) {
    Open();
    EXPECT_EQ(modeLog, (std::vector<std::string>{"Layers+"}));
    // Presses the tab's real button, so the link from the strip to the controller is tested along
    // with the switch itself.
    auto press = [&](EditModeType tab) {
        ui->modeSelectionPanel->GetItem(tab)->GetComponent<engine::Button>()->Press();
    };
    press(EditModeType::Layers);
    EXPECT_EQ(modeLog.size(), 1u) << "the current tab changes nothing";
    press(EditModeType::Decor);
    press(EditModeType::Plate);  // no mode object: none active
    press(EditModeType::Base);
    // Going to Plate logs only "Decor-", because nothing is there to activate. Leaving it logs
    // nothing, so "Base+" follows directly.
    EXPECT_EQ(modeLog, (std::vector<std::string>{"Layers+", "Layers-", "Decor+", "Decor-", "Base+"}));
    EXPECT_EQ(editor->currentModeType, EditModeType::Base);
    EXPECT_EQ(ui->modeSelectionPanel->GetItem(EditModeType::Powder), nullptr);

    // Cleared so that only the calls caused by undo and redo remain. Recording the step adds no
    // entry: two entries are expected for three calls.
    modeLog.clear();
    HistoryExtensions::RegisterPlateChange(*editor->history, 0, 5);
    editor->OnUndoButtonClick();
    editor->OnRedoButtonClick();
    EXPECT_EQ(modeLog, (std::vector<std::string>{"Base~", "Base~"})) << "the mode follows undo and redo";
}

// The rows follow every change of the tier count, not only loads.
TEST_F(LevelDesignerTest, TierRowsFollowTheCakeThroughLoadsResetsAndUndo) {
    Open();
    EXPECT_EQ(RowIndices(), (std::vector<int>{0, 1})) << "rows exist from the opening";
    EXPECT_EQ(MarkedRow(), 1);
    EXPECT_TRUE(ui->layerSelectorObj->activeSelf());

    ASSERT_TRUE(editor->LoadCake(CakeOfTiers(1)));
    Frames(1);
    EXPECT_FALSE(ui->layerSelectorObj->activeSelf()) << "one tier: no list";

    ASSERT_TRUE(editor->LoadCake(CakeOfTiers(3)));
    Frames(1);
    EXPECT_EQ(RowIndices(), (std::vector<int>{0, 1, 2}));
    // Loading selects tier 0, whatever was selected before.
    EXPECT_EQ(MarkedRow(), 0);
    EXPECT_TRUE(ui->layerSelectorObj->activeSelf());

    // Goes through the row's button, so the press has to change the model's selected tier and the
    // mark has to follow it.
    ui->layerSelectionPanel->items[2]->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(cake->LayerIndex(), 2);
    EXPECT_EQ(MarkedRow(), 2);

    // Adds the tier directly to the model, past the editor, to show that the rows follow the cake
    // itself and not just the editor's commands.
    cake->AddLayer(std::make_shared<LayerInfo>());
    Frames(1);
    EXPECT_EQ(RowIndices(), (std::vector<int>{0, 1, 2, 3}));

    editor->ResetCake();
    Frames(1);
    EXPECT_EQ(RowIndices(), (std::vector<int>{0, 1}));
    editor->OnUndoButtonClick();
    Frames(2);
    // Compares with the tier count of the live model, so the rows must agree with whatever cake
    // the undo brought back.
    EXPECT_EQ(RowIndices().size(), static_cast<size_t>(cake->LayersCount()));
    for (const auto& row : ui->layerSelectionPanel->items) {
        row->GetComponent<engine::Button>()->Press();  // every row names a tier that exists
        EXPECT_EQ(cake->LayerIndex(), row->layerIndex);
    }
}

TEST_F(LevelDesignerTest, PasteRefusesWhatIsNotACakeAndKeepsTheOpenCakeAndItsHistory) {
    Open();
    // Leaves a known step on top of the history. If a refused paste recorded anything, lastAction
    // would no longer be "PlateHistoryItem".
    HistoryExtensions::RegisterPlateChange(*editor->history, 0, 5);
    const std::string before = cake->cakeInfo->GetJSON();
    struct Case {
        std::string clipboard;
        std::string message;
    };
    // Far more decorations than a cake can be coloured with, and a text too long to parse at all.
    std::string manyDecorations = "{\"layers\":[{\"sc\":1}],\"decors\":[";
    for (int i = 0; i < CakePaste::kMaxParts; ++i)
        manyDecorations += "{\"id\":1,\"inid\":" + std::to_string(i) + "},";
    manyDecorations += "]}";
    // Spaces after the closing brace are legal JSON, so only the length can be the reason for
    // refusal: the text is 21 characters longer than kMaxTextBytes.
    const std::string tooLong =
        "{\"layers\":[{\"sc\":1}]}" + std::string(CakePaste::kMaxTextBytes, ' ');
    // The two range cases are well-formed JSON whose numbers do not fit: 99999999999 is beyond a
    // 32-bit integer's 2147483647, and 1e39 is beyond a float's maximum of about 3.4e38. Their
    // messages must name the path of the field, down to the array index. A cake with an empty tier
    // list is refused just like "{}".
    for (const Case& c :
         {Case{"", "Clipboard is empty"}, Case{"{}", "Cannot process text from clipboard"},
          Case{"[1, 2", "Cannot process text from clipboard"},
          Case{"{\"layers\":[]}", "Cannot process text from clipboard"},
          Case{"{\"layers\":[{\"sc\":1}],\"plateId\":99999999999}",
               "Cannot process text from clipboard\nplateId = 99999999999 is out of range"},
          Case{"{\"layers\":[{\"sc\":1,\"garnitures\":[{\"id\":2,\"a\":1e39}]}]}",
               "Cannot process text from clipboard\nlayers[0].garnitures[0].a = 1e39 is out of "
               "range"},
          Case{manyDecorations, kMessageForArtistsText}, Case{tooLong, kMessageForArtistsText}}) {
        SetClipboard(c.clipboard);
        editor->OnPasteButtonClick();
        Frames(1);
        // Two of the texts are huge, so a failure prints only their first 80 characters.
        const std::string shown = c.clipboard.substr(0, 80);
        EXPECT_EQ(TopMessage(), c.message) << shown;
        EXPECT_EQ(cake->cakeInfo->GetJSON(), before) << shown;
        EXPECT_EQ(cake->LayersCount(), 2) << shown;
        EXPECT_EQ(editor->history->lastAction(), "PlateHistoryItem") << shown;
        // Closes the dialog so that TopMessage reads the next case's own message.
        WindowsManager::HideAllWindows(true);
        Frames(1);
    }
}

TEST_F(LevelDesignerTest, CopyResetPasteRebuildsTheCakeAndOneUndoRevertsThePaste) {
    Open();
    ASSERT_TRUE(editor->LoadCake(CakeOfTiers(3)));
    const std::string copied = cake->cakeInfo->GetJSON();
    editor->OnCopyButtonClick();
    EXPECT_EQ(engine::Engine::Get().input().GetClipboard(), copied);
    editor->ResetCake();
    EXPECT_FALSE(editor->isCakeModified) << "a reset counts as a fresh start";
    // Taken after the reset, because this is the state that the single undo at the end must bring
    // back.
    const std::string reset = cake->cakeInfo->GetJSON();
    editor->OnPasteButtonClick();
    Frames(1);
    // Comparing the JSON covers the whole round trip: written by copy, parsed by paste and written
    // again without a difference.
    EXPECT_EQ(cake->cakeInfo->GetJSON(), copied);
    EXPECT_EQ(cake->LayersCount(), 3);
    EXPECT_TRUE(editor->isCakeModified);
    editor->OnUndoButtonClick();
    Frames(1);
    EXPECT_EQ(cake->cakeInfo->GetJSON(), reset);
    EXPECT_EQ(cake->LayersCount(), 2);
}

TEST_F(LevelDesignerTest, AutosaveWritesOnlyAnEditedCakeAtTheIntervalAndOnFocusLoss) {
    // Set before Open so the editor finds a one-minute interval when it starts.
    engine::Engine::Get().prefs().SetInt(CakeAutoSaveSettings::SAVE_INTERVAL_KEY, 1);
    Open();
    PassMinutes(2);
    EXPECT_FALSE(SerializationManager::instance().GetAutoSave()) << "nothing changed, nothing saved";

    HistoryExtensions::RegisterPlateChange(*editor->history, 0, 5);
    // Two minutes have already passed since the opening, yet the new edit is not saved at once:
    // time that ran out on an unchanged cake does not count towards it.
    Frames(2);
    EXPECT_FALSE(SerializationManager::instance().GetAutoSave()) << "not before the interval";
    PassMinutes(1);
    ASSERT_TRUE(std::filesystem::exists(AutoSaveCake()));
    EXPECT_TRUE(std::filesystem::exists(SerializationManager::saveFolder() / "manifest.json"));
    EXPECT_FALSE(editor->isCakeModified);

    // Removes only the cake file. The autosave entry remains, so AutoSaveCake still gives a path,
    // and a file found there later must have been newly written.
    std::filesystem::remove(AutoSaveCake());
    engine::Engine::Get().DeliverFocus(true);
    Frames(1);
    EXPECT_FALSE(std::filesystem::exists(AutoSaveCake())) << "regaining focus saves nothing";
    // Saving cleared the modified mark, so a new edit is needed before losing focus has anything
    // to save.
    HistoryExtensions::RegisterPlateChange(*editor->history, 5, 6);
    engine::Engine::Get().DeliverFocus(false);
    Frames(1);
    EXPECT_TRUE(std::filesystem::exists(AutoSaveCake())) << "losing focus saves the edit";
}

TEST_F(LevelDesignerTest, AFailedAutosaveKeepsTheCakeMarkedForTheNextAttempt) {
    engine::Engine::Get().prefs().SetInt(CakeAutoSaveSettings::SAVE_INTERVAL_KEY, 1);
    Open();
    // A file where the save folder should be: nothing can be written under it.
    std::ofstream(SerializationManager::saveFolder()) << "not a folder";
    HistoryExtensions::RegisterPlateChange(*editor->history, 0, 5);
    PassMinutes(1);
    // The mark may be cleared only by a save that succeeded; otherwise the edit would never be
    // tried again.
    EXPECT_TRUE(editor->isCakeModified);

    std::filesystem::remove(SerializationManager::saveFolder());
    // No new edit is made here: the mark left by the failed attempt is enough for the next
    // interval to save.
    PassMinutes(1);
    EXPECT_FALSE(editor->isCakeModified);
    EXPECT_TRUE(std::filesystem::exists(AutoSaveCake()));
}

TEST_F(LevelDesignerTest, APlayTestHandsOverACopyAndLeavesForTheColoringScene) {
    Open();
    // Three tiers differ from the two-tier template, so the equal JSON below cannot come from the
    // opening cake.
    ASSERT_TRUE(editor->LoadCake(CakeOfTiers(3)));
    editor->OnPlaytestButtonClick();
    EXPECT_TRUE(Profile::isPlaytest);
    EXPECT_EQ(Profile::playtestFrom, "LevelDesign");
    ASSERT_TRUE(Profile::playtestCake);
    EXPECT_NE(Profile::playtestCake, cake->cakeInfo) << "a copy, not the edited cake";
    EXPECT_EQ(Profile::playtestCake->GetJSON(), cake->cakeInfo->GetJSON());
}

TEST_F(LevelDesignerTest, AShippedLevelOpensAsAnUndoableStepAndAMissingOneKeepsTheCake) {
    Open();
    const std::string before = cake->cakeInfo->GetJSON();
    // The cake is modified before the level is opened, so the cleared mark afterwards is the work
    // of opening it.
    HistoryExtensions::RegisterPlateChange(*editor->history, 0, 5);
    ASSERT_TRUE(editor->OpenLevelCake("sweetstart", "1"));
    EXPECT_FALSE(editor->isCakeModified) << "a shipped cake counts as saved";
    EXPECT_NE(cake->cakeInfo->GetJSON(), before);
    // One undo takes back just the opening; the plate step recorded before it stays in the
    // history.
    editor->OnUndoButtonClick();
    EXPECT_EQ(cake->cakeInfo->GetJSON(), before);

    const std::string now = cake->cakeInfo->GetJSON();
    const std::string lastStep = editor->history->lastAction();
    // Neither an unknown level nor an episode name that steps up through parent folders may open.
    // Both return false and leave the cake and the last history step as they were.
    EXPECT_FALSE(editor->OpenLevelCake("sweetstart", "no-such-level"));
    EXPECT_FALSE(editor->OpenLevelCake("../..", "resources"));
    EXPECT_EQ(cake->cakeInfo->GetJSON(), now);
    EXPECT_EQ(editor->history->lastAction(), lastStep);
}

TEST_F(LevelDesignerTest, TheAuthorToolsNameTheLevelAndItsAuthor) {
    Open();
    editor->ShowLevelAuthor("sweetstart", "3", "ann");
    Frames(1);
    EXPECT_EQ(TopMessage(), "Author of <color=magenta>sweetstart 3</color> is <color=red>ann</color>");
    // TopMessage returns the first dialog it finds, so the first answer must be gone before the
    // second is asked for.
    WindowsManager::HideAllWindows(true);
    Frames(1);
    // An empty author is not printed as a blank name but gets a sentence of its own.
    editor->ShowLevelAuthor("sweetstart", "3", "");
    Frames(1);
    EXPECT_EQ(TopMessage(), "Cake <color=magenta>sweetstart 3</color> has no author");
}

// The level browser as each tool opens it: its title and colour, whether a
// pick closes it, and what a pick does.
TEST_F(LevelDesignerTest, EachLevelListToolTitlesTheBrowserAndActsOnAPick) {
    // Registered before the editor opens, so the browser's template is there when the handlers ask
    // for it.
    RegisterLevelListTemplate();
    Open();
    struct Case {
        // Unknown stands for no key held. The load handler appears three times, and only the key
        // held with it decides which tool opens.
        engine::Key held;
        void (CakeEditor::*handler)();
        const char* title;
        const char* color;
        bool autoClose;
    };
    const Case cases[] = {
        {engine::Key::Unknown, &CakeEditor::OnLoadLevelFromLevelListButtonClick, "Open Cake", "red", true},
        {engine::Key::LeftShift, &CakeEditor::OnLoadLevelFromLevelListButtonClick, "Get Cake Author", "cyan", false},
        {engine::Key::LeftCtrl, &CakeEditor::OnLoadLevelFromLevelListButtonClick, "Set Cake Author", "red", false},
        {engine::Key::Unknown, &CakeEditor::OnSaveCakeToLevelListButtonClick, "Save Cake", "magenta", true},
        {engine::Key::Unknown, &CakeEditor::OnSavePreviewToLevelListButtonClick, "Save Preview", "green", true},
        {engine::Key::Unknown, &CakeEditor::OnDeleteCakeFromLevelListButtonClick, "Delete Cake", "red", true},
    };
    auto& input = engine::Engine::Get().input();
    auto press = [&](engine::Key key, bool down) {
        if (key == engine::Key::Unknown) return;
        engine::InputEvent e;
        e.kind = down ? engine::InputEvent::Kind::KeyDown : engine::InputEvent::Kind::KeyUp;
        e.key = key;
        input.Inject(e);
        // The key event needs a frame to reach the input state that the handler reads.
        Frames(1);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The key is down only while the handler runs. It is released before the title is read, so
        // the tool must have been settled at the moment of the click.
        press(c.held, true);
        std::invoke(c.handler, editor);
        press(c.held, false);
        Frames(1);
        HCLevelList* browser = nullptr;
        for (Window* w : WindowsManager::GetOpenedWindows())
            if (auto* list = dynamic_cast<HCLevelList*>(w)) browser = list;
        // Stops the test here when no browser opened, before the pointer is used.
        ASSERT_TRUE(browser);
        EXPECT_EQ(browser->title->text(), c.title);
        engine::Color color;
        // The expected name goes through the HTML colour parser so that two colour values are
        // compared, not a name with a value.
        ASSERT_TRUE(engine::ParseHtmlColor(c.color, color));
        EXPECT_EQ(browser->title->color(), color);
        EXPECT_EQ(browser->autoClose(), c.autoClose);
        // Nothing was picked, so even a browser that closes on a pick is still open and would be
        // found again by the next case.
        WindowsManager::HideAllWindows(true);
        Frames(1);
    }

    // Looking up an author leaves the browser open beside the answer.
    auto episode = std::make_shared<EpisodeInfo>();
    // Path and id name the shipped level that the last step loads, while the author "ann" exists
    // only in this object.
    episode->path = "sweetstart";
    auto level = std::make_shared<LevelInfo>();
    level->id = "1";
    level->author = "ann";
    press(engine::Key::LeftShift, true);
    editor->OnLoadLevelFromLevelListButtonClick();
    press(engine::Key::LeftShift, false);
    Frames(1);
    HCLevelList* browser = nullptr;
    for (Window* w : WindowsManager::GetOpenedWindows())
        if (auto* list = dynamic_cast<HCLevelList*>(w)) browser = list;
    ASSERT_TRUE(browser);
    // Raises the event that a pick in the list would raise, so no rows have to be laid out and
    // pressed.
    browser->OnLevelSelect.Invoke(episode, level);
    Frames(1);
    EXPECT_EQ(TopMessage(), "Author of <color=magenta>sweetstart 1</color> is <color=red>ann</color>");
    WindowsManager::HideAllWindows(true);
    Frames(1);

    // Saving to a level changes nothing; opening one loads its cake.
    const std::string before = cake->cakeInfo->GetJSON();
    editor->OnSaveCakeToLevelListButtonClick();
    Frames(1);
    for (Window* w : WindowsManager::GetOpenedWindows())
        if (auto* list = dynamic_cast<HCLevelList*>(w)) list->OnLevelSelect.Invoke(episode, level);
    EXPECT_EQ(cake->cakeInfo->GetJSON(), before);
    WindowsManager::HideAllWindows(true);
    Frames(1);
    editor->OnLoadLevelFromLevelListButtonClick();
    Frames(1);
    // The same pick now goes to the open tool, which was started with no key held, and so it must
    // replace the cake that the save tool left untouched.
    for (Window* w : WindowsManager::GetOpenedWindows())
        if (auto* list = dynamic_cast<HCLevelList*>(w)) list->OnLevelSelect.Invoke(episode, level);
    EXPECT_NE(cake->cakeInfo->GetJSON(), before);
}

}  // namespace

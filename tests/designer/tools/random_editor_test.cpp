// The random challenge scene, driven by taps: seeds that reproduce their
// challenge and typed seeds that do not parse, items picked from the grid and
// its colour variants, whole-cake loads that keep the cake when there is
// nothing to load, and the return from a play-test to the same items.

#include "designer/tools/random_editor.h"

#include <engine/input/input.h>
#include <engine/render/image.h>
#include <engine/ui/text.h>
#include <engine/ui/canvas.h>
#include <engine/ui/input_field.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/scroll_rect.h>
#include <engine/ui/selectable.h>

#include "../../app/support/shell_fixture.h"
#include "app/dialogs/confirm_dialog.h"
#include "app/dialogs/message_dialog.h"
#include "app/windows/windows_manager.h"
#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/layer_info.h"
#include "cake/live/cake_model.h"
#include "designer/inventory.h"
#include "designer/touch/cake_touch_controller.h"
#include "designer/tools/cake_load_panel.h"
#include "designer/tools/challenge_info.h"
#include "designer/tools/random_items_list.h"
#include "designer/tools/serialization_manager.h"
#include "designer/editor_ui_manager.h"
#include "designer/modes/cake_edit_mode.h"
#include "designer/strip/edit_mode_panel.h"
#include "designer/tools/last_used_decors_list.h"
#include "designer/tools/simple_cake_editor.h"
#include "designer/ui/mode_selection_panel.h"

namespace {

// Runs the random challenge scene as a player would, finding its buttons by node path and tapping
// them. Open loads the scene and waits for an editor that has its challenge, and the tests then
// compare the editor's cake, items grid, history and dialogs before and after each tap. The seed,
// the theme index and the saved cakes live in statics that outlast a scene: tests set the seed or
// theme before Open, and the fixture puts them back afterwards. Where a test moves to a second
// scene, the earlier editor is passed to Open so that the two are not confused.
class RandomEditorTest : public shell_test::ShellTest {
  protected:
    // Saved cakes are cleared on both sides of a test, so the counts below start from an empty
    // store and nothing is left for the next test.
    RandomEditorTest() { SerializationManager::Reset(); }
    ~RandomEditorTest() override {
        // -1 stands for no stored seed and no theme. Left set, either would decide the challenge
        // of the next test that opens the scene.
        RandomEditor::storedSeed = -1;
        RandomEditor::themeIndex = -1;
        SerializationManager::Reset();
    }
    RandomEditor& Open(RandomEditor* previous = nullptr) {
        // The old editor is known gone by its reference reading null: a new one may well be
        // made at the very address the old one had.
        engine::Ref<RandomEditor> old;
        // The reference is bound before the load starts, so previous must still be alive when Open
        // is called.
        if (previous) old = *previous;
        ScenesManager::LoadScene(RandomEditor::kSceneName);
        EXPECT_TRUE(RunUntil([&old, previous] {
            auto* editor = dynamic_cast<RandomEditor*>(CakeEditorBase::instanse());
            // Three conditions: the current editor is a RandomEditor, the old one is gone if there
            // was one, and the new one has its challenge. Without the last, a test could read
            // challengeInfo while it is still null.
            return editor && (!previous || !old) && editor->challengeInfo;
        }));
        Seconds(0.5f);
        return *dynamic_cast<RandomEditor*>(CakeEditorBase::instanse());
    }
    void TapButton(engine::Selectable* button) {
        // A failed assertion leaves only this helper, and the calling test carries on.
        ASSERT_NE(button, nullptr);
        Frame();
        Tap(button->node().GetComponent<engine::RectTransform>()->worldRect().center());
    }
    void TapNamed(const char* path) {
        const std::string full = path;
        // "RandomUI/ToolBar/UndoButton" splits into the root "RandomUI" and the rest
        // "ToolBar/UndoButton". The path needs at least one slash: without it, the second substr
        // would start past the end and throw.
        const std::string rootName = full.substr(0, full.find('/'));
        const std::string rest = full.substr(rootName.size() + 1);
        engine::Node* node = nullptr;
        // A root with the right name but without the rest of the path does not end the search, so
        // several roots may share a name.
        for (engine::Node* root : engine::Scenes().activeScene()->roots())
            if (root->name() == rootName && (node = root->Find(rest))) break;
        ASSERT_NE(node, nullptr) << path;
        TapButton(node->GetComponent<engine::Selectable>());
    }
    std::string TopMessage() const {
        // The first message dialog among the opened windows is read, and an empty text means there
        // is none. Tests close the windows between checks so that an old message is not read
        // twice.
        for (Window* w : WindowsManager::GetOpenedWindows())
            if (auto* m = dynamic_cast<MessageDialog*>(w)) return m->Message();
        return {};
    }
    static std::vector<std::string> Items(const ChallengeInfo& c) {
        std::vector<std::string> out;
        // An item without a definition gives an empty name, so positions stay aligned when two
        // challenges are compared.
        for (const auto& item : c.items)
            out.push_back(item.decorDef    ? item.decorDef->name
                          : item.toppingDef ? item.toppingDef->name
                          : item.ribbonDef  ? item.ribbonDef->name
                          : item.plateDef   ? item.plateDef->name
                                            : "");
        return out;
    }
    // A seed whose challenge offers a topping and a decoration of a colour set, so no case is left to chance.
    static int SeedWithToppingAndColourSet() {
        // The data is loaded here because tests call this before any scene is open, and building a
        // challenge needs the catalogue.
        Datas::InitSync();
        Inventory::Init();
        for (int seed = 0; seed < 500; ++seed) {
            const ChallengeInfo c(seed);
            bool topping = false, set = false;
            for (const auto& item : c.items) {
                topping |= item.toppingDef != nullptr;
                set |= item.decorDef && !item.decorDef->set.empty();
            }
            // Both kinds have to occur in the same challenge; the first such seed from 0 to 499 is
            // taken. With none found the result is -1, the value of no stored seed.
            if (topping && set) return seed;
        }
        return -1;
    }
    RandomItem* FirstCell(RandomEditor& editor, ChallengeItemInfo::Kind kind, bool inASet) {
        for (auto& cell : editor.itemsList->items) {
            if (cell->kind() != kind) continue;
            // Only decorations can count as being in a set. For the other kinds this is false, so
            // they are found with inASet false and never with true.
            const bool set = kind == ChallengeItemInfo::Kind::Decor && !cell->info.decorDef->set.empty();
            if (set == inASet) return cell.get();
        }
        return nullptr;
    }
};

TEST_F(RandomEditorTest, ATypedSeedGivesTheSameChallengeAndATextThatIsNoNumberKeepsTheStoredSeed) {
    RandomEditor& first = Open();
    const std::vector<std::string> items = Items(*first.challengeInfo);
    const int seed = first.challengeInfo->seed;
    // The undo button shows its state through the icon's opacity: 0.2 with nothing to undo, 1 once
    // there is a step.
    EXPECT_FLOAT_EQ(first.uiManager->undoIcon->alpha, 0.2f) << "nothing to undo";
    EXPECT_FALSE(first.uiManager->redoButton->interactable());

    TapNamed("RandomUI/ToolBar/SeedButton");
    ASSERT_TRUE(first.seedPanel->activeSelf());
    EXPECT_EQ(first.seedInputField->text(), std::to_string(seed));
    // The text begins with digits on purpose: a parser that stopped at the first letter would
    // accept it as 12.
    first.seedInputField->SetText("12ab");
    TapNamed("RandomUI/SeedPanel/Card/ApplySeedButton");
    Seconds(0.5f);
    EXPECT_EQ(RandomEditor::storedSeed, -1) << "a text that is no number leaves the stored seed";
    EXPECT_EQ(CakeEditorBase::instanse(), &first) << "and the scene stays";
    EXPECT_EQ(TopMessage(), "The seed must be a whole number");
    WindowsManager::HideAllWindows(true);

    // The panel is still open after the refusal, so the number can be typed without pressing
    // SeedButton again.
    first.seedInputField->SetText(std::to_string(seed));
    TapNamed("RandomUI/SeedPanel/Card/ApplySeedButton");
    // The first editor is passed along because its scene is still up when the wait begins, and
    // without it the wait could end on the old editor.
    RandomEditor& second = Open(&first);
    EXPECT_EQ(second.challengeInfo->seed, seed);
    EXPECT_EQ(Items(*second.challengeInfo), items);

    // Held here, the old challenge outlives its scene, so the new one cannot take its address.
    const auto secondChallenge = second.challengeInfo;
    TapNamed("RandomUI/ToolBar/ReloadButton");
    RandomEditor& third = Open(&second);
    EXPECT_EQ(RandomEditor::storedSeed, -1);
    // The objects are compared, not their items, since two independent draws might happen to
    // agree.
    EXPECT_NE(third.challengeInfo, secondChallenge);
}

TEST_F(RandomEditorTest, PickingAToppingResetsItsAngleAndColoursAndUndoBringsTheOldOneBack) {
    // Stored before Open, because the challenge is built while the scene loads.
    RandomEditor::storedSeed = SeedWithToppingAndColourSet();
    RandomEditor& editor = Open();
    RandomItem* cell = FirstCell(editor, ChallengeItemInfo::Kind::Topping, false);
    ASSERT_NE(cell, nullptr);
    LayerInfo& tier = *editor.cakeModel->cakeInfo->layerInfos[static_cast<std::size_t>(editor.cakeModel->LayerIndex())];
    const int before = tier.toppingId;
    // The angle and a colour are written straight into the tier, so that the pick below has
    // something to reset.
    tier.toppingAngle = 30.f;
    tier.toppingColors.push_back({});
    TapNamed("RandomUI/RandomControls/ItemsButton");
    Seconds(0.3f);
    ASSERT_TRUE(editor.itemsList->shown());
    // Toppings come after the decorations: the grid is scrolled down to them.
    cell->node().GetComponentInParent<engine::ScrollRect>()->SetVerticalNormalizedPosition(0.f);
    Frames(2);
    TapButton(cell->button.get());
    // The tier is checked right after the tap, since the cake changes at once; only the closing of
    // the grid needs time.
    EXPECT_EQ(tier.toppingId, cell->info.toppingDef->id);
    EXPECT_FLOAT_EQ(tier.toppingAngle, 0.f);
    EXPECT_TRUE(tier.toppingColors.empty());
    Seconds(0.3f);
    EXPECT_FALSE(editor.itemsList->shown()) << "a pick closes the grid";
    EXPECT_FLOAT_EQ(editor.uiManager->undoIcon->alpha, 1.f);

    TapNamed("RandomUI/ToolBar/UndoButton");
    // The tier is looked up again through the model and not through the earlier reference, so the
    // check holds even if undo puts another cake object in place.
    EXPECT_EQ(editor.cakeModel->cakeInfo->layerInfos[static_cast<std::size_t>(editor.cakeModel->LayerIndex())]->toppingId,
              before);
    EXPECT_TRUE(editor.uiManager->redoButton->interactable());
}

TEST_F(RandomEditorTest, AColourVariantReskinsItsCellAndIsWhatGetsPlaced) {
    RandomEditor::storedSeed = SeedWithToppingAndColourSet();
    RandomEditor& editor = Open();
    // One decoration without a set and one with a set, as only the second may show the button that
    // opens the colour variants.
    RandomItem* plain = FirstCell(editor, ChallengeItemInfo::Kind::Decor, false);
    RandomItem* cell = FirstCell(editor, ChallengeItemInfo::Kind::Decor, true);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->colorsButton->activeSelf());
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->colorsButton->activeSelf());
    TapNamed("RandomUI/RandomControls/ItemsButton");
    Seconds(0.3f);
    TapButton(cell->colorsButtonButton.get());
    Seconds(0.3f);
    RandomColorsList& colors = *editor.itemsList->colorsList;
    // The expected members are gathered from the whole catalogue by set name, independently of the
    // list under test.
    std::vector<std::string> members;
    for (const auto& def : Datas::decorDefs)
        if (def->set == cell->info.decorDef->set) members.push_back(def->name);
    ASSERT_EQ(colors.items.size(), members.size()) << "every member of the set, the item's own included";
    RandomColorItem* other = nullptr;
    // The loop does not stop at a match, so it ends on the last variant that differs from the
    // cell's own definition.
    for (auto& variant : colors.items)
        if (variant->decorDef != cell->info.decorDef) other = variant.get();
    ASSERT_NE(other, nullptr);
    // The definition is copied before the tap because the variant cell belongs to the colours
    // list, which may change once a choice is made.
    const auto chosen = other->decorDef;
    TapButton(other->button.get());
    EXPECT_EQ(cell->set->decorDef, chosen);
    EXPECT_EQ(editor.pickedDecor, chosen) << "the variant, not the item's first definition";
    auto* touch = editor.cakeModel->node().GetComponent<CakeTouchController>();
    ASSERT_NE(touch, nullptr);
    // The pick reaches the cake through the touch controller: it must be in placement mode and
    // hold the variant's id, or the next touch would place something else.
    EXPECT_EQ(touch->mode(), CakeTouchController::Mode::DecorPlacement);
    EXPECT_EQ(touch->decorId(), chosen->id) << "the next touch places the variant";
    EXPECT_FALSE(editor.itemsList->shown());

    // Shown again while it still fades out, the grid stays open.
    Frames(3);
    editor.itemsList->Show();
    // Long enough for the fade that was under way to have run out. If Show had not cancelled it,
    // the content would be switched off by now.
    Seconds(0.5f);
    EXPECT_TRUE(editor.itemsList->content->node().activeSelf());
    EXPECT_FLOAT_EQ(editor.itemsList->content->alpha, 1.f);
}

TEST_F(RandomEditorTest, WholeCakeLoadsKeepTheCakeWhenThereIsNothingToLoadAndUndoRebuildsTheTierList) {
    RandomEditor& editor = Open();
    // Keeping the shared pointer lets the checks below ask for the very same cake object, which is
    // stricter than an equal copy.
    auto original = editor.cakeModel->cakeInfo;

    // The store was emptied by the fixture, so an entry of this name has nothing to read.
    CakeEntry missing("gone");
    EXPECT_FALSE(editor.LoadEntry(missing));
    EXPECT_EQ(editor.cakeModel->cakeInfo, original);
    EXPECT_EQ(TopMessage(), "The cake \"gone\" cannot be read");
    WindowsManager::HideAllWindows(true);

    // Three different failures: no text at all, text that is not JSON, and valid JSON that
    // describes a cake without tiers. The last parses well and is still refused, because an editor
    // needs a tier to work on.
    const std::pair<const char*, const char*> pastes[] = {
        {"", "Clipboard is empty"}, {"not a cake", "Cannot process text from clipboard"},
        {"{\"layers\":[]}", "Cannot process text from clipboard"}};
    for (auto [text, message] : pastes) {
        engine::Engine::Get().input().SetClipboard(text);
        TapNamed("RandomUI/ToolBar/PasteButton");
        EXPECT_EQ(TopMessage(), message) << text;
        EXPECT_EQ(editor.cakeModel->cakeInfo, original) << text;
        WindowsManager::HideAllWindows(true);
    }

    auto two = original->Clone();
    // The drawn cake may have several tiers, so it is cut to its first one before a second is
    // added. That gives exactly two, whatever the seed. The second is a clone, so the tiers do not
    // share one object.
    two->layerInfos.resize(1);
    two->layerInfos.push_back(two->layerInfos[0]->Clone());
    auto one = original->Clone();
    one->layerInfos.resize(1);
    ASSERT_TRUE(editor.LoadCake(two));
    Frame();
    EXPECT_TRUE(editor.uiManager->layerSelectorObj->activeSelf());
    // The history now runs original, two tiers, one tier, so a single undo has to lead back to the
    // cake with two.
    ASSERT_TRUE(editor.LoadCake(one));
    Frame();
    EXPECT_FALSE(editor.uiManager->layerSelectorObj->activeSelf()) << "one tier: no tier list";
    TapNamed("RandomUI/ToolBar/UndoButton");
    Frame();
    // Cake and list are checked separately: the model could go back to two tiers while the buttons
    // still showed the state for one.
    EXPECT_EQ(editor.cakeModel->LayersCount(), 2);
    EXPECT_TRUE(editor.uiManager->layerSelectorObj->activeSelf());
    EXPECT_EQ(editor.uiManager->layerButtons.size(), 2u) << "the list follows the cake back";
}

TEST_F(RandomEditorTest, BackFromAPlayTestTheCakeAndTheSameItemsReturn) {
    // A theme is chosen but no seed, so the items are a fresh draw. Getting the same ones back at
    // the end means they were carried over.
    RandomEditor::themeIndex = 0;
    RandomEditor& editor = Open();
    const std::vector<std::string> items = Items(*editor.challengeInfo);
    // The plate is changed directly on the cake, so the returned cake can be told from one that is
    // newly built.
    editor.cakeModel->cakeInfo->plateId = Datas::plateDefs.back()->id;
    TapNamed("RandomUI/CameraButtons/SetCameraButton");
    EXPECT_TRUE(editor.overrideCamera);
    // Copied by value, because this editor is gone by the time the angles are compared.
    const glm::vec3 angles = editor.cameraAngles;
    TapNamed("RandomUI/CameraButtons/PlaytestButton");
    // The cake and the way back travel in Profile, which outlives the scene. The camera set above
    // goes along with the cake.
    ASSERT_TRUE(Profile::isPlaytest);
    EXPECT_EQ(Profile::playtestFrom, "RandomLevel");
    ASSERT_TRUE(Profile::playtestCake);
    EXPECT_TRUE(Profile::playtestCake->overrideCamera);

    // The coloring scene hands the cake back by opening this scene again.
    RandomEditor& back = Open(&editor);
    // Opening the scene uses the hand-over up: all three fields are cleared, so a later opening is
    // not taken for another return.
    EXPECT_FALSE(Profile::isPlaytest);
    EXPECT_EQ(Profile::playtestCake, nullptr);
    EXPECT_EQ(Profile::playtestFrom, "");
    EXPECT_EQ(back.cakeModel->cakeInfo->plateId, Datas::plateDefs.back()->id);
    EXPECT_TRUE(back.overrideCamera);
    EXPECT_EQ(back.cameraAngles, angles);
    EXPECT_EQ(Items(*back.challengeInfo), items) << "the theme's items, not a new draw";
}

}  // namespace

namespace {

// Saves two cakes straight to the store, then uses the panel to delete one and load the other.
// Every action closes the panel, so it is opened afresh for the second part, and its rows are then
// rebuilt from the store.
TEST_F(RandomEditorTest, TheSavedCakesPanelListsOldestFirstLoadsAndDeletesAfterAsking) {
    auto& store = SerializationManager::instance();
    RandomEditor& editor = Open();
    auto older = editor.cakeModel->cakeInfo->Clone();
    // The older cake gets a plate of its own to be recognised by when it is loaded at the end.
    older->plateId = Datas::plateDefs.front()->id;
    ASSERT_TRUE(store.SaveCake(*older, engine::Image{}, "older"));
    // Saved second and named to sort first: a panel ordered by name would put "newer" above
    // "older" and fail the order check.
    ASSERT_TRUE(store.SaveCake(*editor.cakeModel->cakeInfo, engine::Image{}, "newer"));

    TapNamed("RandomUI/RandomControls/SavedCakesButton");
    Frame();
    CakeLoadPanel& panel = *editor.uiManager->loadPanel;
    ASSERT_TRUE(panel.node().activeSelf());
    ASSERT_EQ(panel.items.size(), 2u);
    EXPECT_EQ(panel.items[0]->nameLabel->text(), "older") << "the panel lists the oldest first";
    EXPECT_EQ(panel.items[1]->nameLabel->text(), "newer");

    TapButton(panel.items[1]->deleteButton.get());
    Seconds(0.3f);
    // The dialog is looked up by name and then cast, so either a missing window or one of another
    // type gives null.
    auto* confirm = dynamic_cast<ConfirmDialog*>(WindowsManager::GetOpenedWindow(ConfirmDialog::kName));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->Message(), "Removing \"newer\". Are you sure?");
    // The answer is given directly, without a tap. The store is checked only afterwards, since the
    // entry goes away on the yes and not on the delete button.
    confirm->SelectYes();
    Seconds(0.3f);
    EXPECT_FALSE(panel.node().activeSelf());
    ASSERT_EQ(store.GetSavedEntries().size(), 1u);
    EXPECT_EQ(store.GetSavedEntries()[0]->name, "older");

    TapNamed("RandomUI/RandomControls/SavedCakesButton");
    Frame();
    // One row where there were two, so the list was filled again on opening. The panel itself is
    // the same object as before, only hidden in between, which is why the earlier reference still
    // serves.
    ASSERT_EQ(panel.items.size(), 1u);
    TapButton(panel.items[0]->selectButton.get());
    Frame();
    EXPECT_FALSE(panel.node().activeSelf());
    EXPECT_EQ(editor.cakeModel->cakeInfo->plateId, older->plateId) << "the chosen cake is loaded";
    EXPECT_TRUE(editor.history->undoAvailable()) << "as one step to undo";
}

}  // namespace

namespace {

// Two editors work on one cake here. The test goes from the challenge to the reduced editor and
// back, checking at each switch which controls are visible and how the touch controller reads a
// touch, then undoes from the challenge a step made in the reduced editor.
TEST_F(RandomEditorTest, TheViewSwitchOpensOnTheChallengeAndHandsTheCakeToTheReducedEditorAndBack) {
    RandomEditor& editor = Open();
    ASSERT_TRUE(editor.simpleEditor);
    SimpleCakeEditor& simple = *editor.simpleEditor;
    EditorUIManager& designer = *simple.uiManager;
    // The tabs' parent is the node that gets switched, so showing or hiding it takes everything
    // below it along.
    engine::Node& strips = *designer.modeSelectionPanel->node().parent();
    engine::Node& own = *editor.uiManager->node().Find("RandomControls");
    auto* touch = editor.cakeModel->node().GetComponent<CakeTouchController>();
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(CakeEditorBase::instanse(), &editor) << "the reduced editor never takes the scene over";
    // The very same history object, not a copy. This is what lets the challenge's undo button take
    // back a change made through the strips.
    EXPECT_EQ(simple.history, editor.history);
    EXPECT_FALSE(strips.activeSelf()) << "the scene opens on the challenge";
    EXPECT_TRUE(own.activeSelf());
    EXPECT_EQ(touch->mode(), CakeTouchController::Mode::DecorPlacement);

    TapNamed("RandomUI/CameraButtons/SwitchModeButton");
    Seconds(0.3f);
    EXPECT_TRUE(strips.activeSelf());
    EXPECT_FALSE(own.activeSelf());
    std::vector<EditModeType> tabs;
    // Gaps in the panel are skipped. The comparison below is of whole vectors, so the order of the
    // tabs counts as well as which ones are there.
    for (auto& tab : designer.modeSelectionPanel->items)
        if (tab) tabs.push_back(tab->editMode);
    EXPECT_EQ(tabs, SimpleCakeEditor::modeTypes);
    EXPECT_EQ(simple.currentEditMode, simple.baseEditMode.get()) << "the reduced editor starts on its bases";
    EXPECT_EQ(touch->mode(), CakeTouchController::Mode::BaseEdit);

    // A plate from the strip is one step in the history the two editors share.
    TapButton(designer.modeSelectionPanel->GetItem(EditModeType::Plate)->node().GetComponent<engine::Selectable>());
    Seconds(0.5f);
    EXPECT_EQ(simple.currentEditMode, simple.plateEditMode.get());
    EditModePanelItem* other = nullptr;
    for (auto& item : designer.editModePanel->items)
        if (item && item->option && item->option->itemInfo() &&
            item->option->itemInfo()->id != editor.cakeModel->cakeInfo->plateId)
            other = item.get();
    ASSERT_NE(other, nullptr);
    const int plate = other->option->itemInfo()->id;
    TapButton(other->node().GetComponent<engine::Selectable>());
    Seconds(0.3f);
    EXPECT_EQ(editor.cakeModel->cakeInfo->plateId, plate);
    EXPECT_TRUE(editor.uiManager->undoButton->interactable());

    TapNamed("RandomUI/CameraButtons/SwitchModeButton");
    Seconds(0.3f);
    EXPECT_FALSE(strips.activeSelf());
    EXPECT_TRUE(own.activeSelf());
    EXPECT_EQ(touch->mode(), CakeTouchController::Mode::DecorPlacement) << "the challenge places decorations again";
    TapNamed("RandomUI/ToolBar/UndoButton");
    // One undo is enough to remove the plate, so switching the view back did not add a step of its
    // own.
    EXPECT_NE(editor.cakeModel->cakeInfo->plateId, plate);
}

TEST_F(RandomEditorTest, TheRecentRowKeepsTheLastThreeDecorationsOldestFirstAndPicksThemAgain) {
    RandomEditor::storedSeed = SeedWithToppingAndColourSet();
    RandomEditor& editor = Open();
    // Four decorations for a row that holds three, so that the last pick has to push the first one
    // out.
    std::vector<RandomItem*> decors;
    for (auto& cell : editor.itemsList->items)
        if (cell->kind() == ChallengeItemInfo::Kind::Decor && decors.size() < 4) decors.push_back(cell.get());
    ASSERT_EQ(decors.size(), 4u);
    LastUsedDecorsList& row = *editor.lastUsedList;
    auto pick = [&](RandomItem* cell) {
        // A pick closes the grid, so it is opened again for each one. It is scrolled to the top
        // because the decorations come first.
        TapNamed("RandomUI/RandomControls/ItemsButton");
        Seconds(0.3f);
        ASSERT_TRUE(editor.itemsList->shown());
        cell->node().GetComponentInParent<engine::ScrollRect>()->SetVerticalNormalizedPosition(1.f);
        Frames(2);
        TapButton(cell->button.get());
        Seconds(0.3f);
    };
    auto rowDefs = [&] {
        std::vector<std::shared_ptr<const DecorDef>> out;
        // The definitions are compared as shared pointers, so equal rows mean the very same
        // catalogue entries in the same order.
        for (auto& item : row.items) out.push_back(item->set->decorDef);
        return out;
    };
    auto marked = [&] {
        // Gives the index of the marked entry, or -1 when none is marked.
        int at = -1;
        for (std::size_t i = 0; i < row.items.size(); ++i)
            if (row.items[i]->selection->activeSelf()) at = static_cast<int>(i);
        return at;
    };
    // The picks go 0, 1, 2, 3, and the row ends as 1, 2, 3: the oldest has left and the newest
    // stands last.
    for (RandomItem* cell : decors) pick(cell);
    ASSERT_EQ(rowDefs(), (std::vector<std::shared_ptr<const DecorDef>>{decors[1]->set->decorDef, decors[2]->set->decorDef,
                                                                      decors[3]->set->decorDef}));
    EXPECT_EQ(marked(), -1) << "a new entry is not marked";

    // This one already stands at index 1. A row that moved repeated picks to the end would read 1,
    // 3, 2, and index 1 would hold another decoration.
    pick(decors[2]);
    EXPECT_EQ(rowDefs()[1], decors[2]->set->decorDef) << "picked again, it keeps its place";
    EXPECT_EQ(marked(), 1);

    // The row is tapped with the grid closed, so it works without it. The entry gives the same
    // picked decoration as its cell and takes the mark over from index 1.
    TapButton(row.items[0]->button.get());
    EXPECT_EQ(editor.pickedDecor, decors[1]->set->decorDef) << "a row entry is placed as a grid pick is";
    EXPECT_EQ(marked(), 0);
    RandomItem* topping = FirstCell(editor, ChallengeItemInfo::Kind::Topping, false);
    ASSERT_NE(topping, nullptr);
    TapNamed("RandomUI/RandomControls/ItemsButton");
    Seconds(0.3f);
    topping->node().GetComponentInParent<engine::ScrollRect>()->SetVerticalNormalizedPosition(0.f);
    Frames(2);
    TapButton(topping->button.get());
    EXPECT_EQ(marked(), -1) << "any other pick clears the marks";
    // A topping is not recorded in the row: it only takes the mark away and pushes no decoration
    // out.
    EXPECT_EQ(row.items.size(), 3u);
}

}  // namespace

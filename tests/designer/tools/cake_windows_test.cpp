// The saved-cake windows: saving through the new-cake row, the list newest
// first, single and bulk deletes that leave no stale rows, and a failed save
// that tells the user and reports nothing.

#include <engine/ui/canvas.h>
#include <engine/ui/input_field.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>
#include <engine/ui/toggle.h>

#include <cmath>
#include <filesystem>
#include <engine/ui/scroll_rect.h>

#include "../../app/support/shell_fixture.h"
#include "app/dialogs/confirm_dialog.h"
#include "app/dialogs/message_dialog.h"
#include "app/windows/windows_manager.h"
#include "cake/cake_info.h"
#include "cake/layer_info.h"
#include "designer/tools/load_cake_window.h"
#include "designer/tools/save_cake_window.h"
#include "designer/tools/serialization_manager.h"

namespace {

using WM = WindowsManager;
using Layer = WindowsManager::WindowLayer;

// The tests work the save and load windows by taps and then check both the rows on screen and the
// entries in the store. The store is a shared instance, so it is reset before and after each test.
// OpenSave gives the window the fixture's cake and preview and counts its save events, SaveByTaps
// goes through the name dialog, and Answer closes a confirmation. Waits between taps let windows
// open or close before the next lookup.
class CakeWindowsTest : public shell_test::ShellTest {
  protected:
    CakeWindowsTest() {
        engine::Scenes().LoadScene(ScenesManager::kTransitScene);
        SerializationManager::Reset();
        cake = std::make_shared<CakeInfo>();
        cake->layerInfos.push_back(std::make_shared<LayerInfo>());
        preview.width = preview.height = 16;
        // Four bytes for each of the 16 by 16 pixels, 1024 in all, to agree with the width and
        // height set above.
        preview.pixels.assign(16 * 16 * 4, 200);
    }
    ~CakeWindowsTest() override { SerializationManager::Reset(); }

    void TapNode(engine::Node& n) {
        // A frame runs first, so that the rectangle read for the tap reflects the latest changes
        // to the window.
        Frame();
        Tap(n.GetComponent<engine::RectTransform>()->worldRect().center());
    }
    void TapOn(Window& w, const char* path) {
        Frame();
        engine::Node* n = w.node().Find(path);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_NE(n, nullptr) << path;
        TapNode(*n);
    }
    SaveCakeWindow& OpenSave() {
        auto* window = WM::ShowWindow<SaveCakeWindow>(Layer::Window, false);
        EXPECT_NE(window, nullptr);
        // The pointer is shared, so a later change to the fixture's cake reaches a window that is
        // already open. The overwrite test relies on this.
        window->cakeInfo = cake;
        window->cakePreview = preview;
        window->OnCakeSave.Add([this] { ++saves; });
        Seconds(0.3f);
        return *window;
    }
    // Saves through the new-cake row and the name dialog.
    void SaveByTaps(SaveCakeWindow& window, const std::string& name) {
        TapNode(window.emptyItem->node());
        Seconds(0.3f);
        auto* input = dynamic_cast<InputDialog*>(WM::GetOpenedWindow(InputDialog::kName));
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->title->text(), "Save");
        input->inputField->SetText(name);
        TapOn(*input, "container/OkButton");
        Seconds(0.3f);
    }
    std::vector<std::string> ShownNames(CakeListWindowBase& window) {
        std::vector<std::pair<int, std::string>> rows;
        // Rows are reused, so some may hold no entry and their order in the list need not be the
        // order on screen. Empty ones are skipped and the rest are sorted by their index.
        for (auto& row : window.items)
            if (row && row->listEntry) rows.emplace_back(row->itemIndex, row->nameLabel->text());
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> names;
        for (auto& [index, name] : rows) names.push_back(name);
        return names;
    }
    void Answer(bool yes) {
        // A confirmation must already be open; the cast gives null when it is not, and the helper
        // stops there.
        auto* confirm = dynamic_cast<ConfirmDialog*>(WM::GetOpenedWindow(ConfirmDialog::kName));
        ASSERT_NE(confirm, nullptr);
        TapOn(*confirm, yes ? "container/YesButton" : "container/NoButton");
        Seconds(0.3f);
    }

    std::shared_ptr<CakeInfo> cake;
    engine::Image preview;
    int saves = 0;
};

TEST_F(CakeWindowsTest, SavesAreListedNewestFirstAndOverwriteAsksFirst) {
    SaveCakeWindow& first = OpenSave();
    EXPECT_FLOAT_EQ(first.markAllGroup->alpha, 0.5f) << "nothing to mark";
    EXPECT_FALSE(first.markNoneGroup->interactable);
    EXPECT_FALSE(first.removeMarkedGroup->interactable);
    SaveByTaps(first, "older");
    EXPECT_EQ(saves, 1);
    // A successful save closes the window, so the next save has to open a new one and the old
    // reference must not be used again.
    EXPECT_FALSE(WM::IsWindowOpened(SaveCakeWindow::kName));
    SaveByTaps(OpenSave(), "newer");
    ASSERT_EQ(saves, 2);

    SaveCakeWindow& third = OpenSave();
    EXPECT_EQ(ShownNames(third), (std::vector<std::string>{"newer", "older"}));
    engine::Node* olderRow = nullptr;
    for (auto& row : third.items)
        if (row->nameLabel->text() == "older") olderRow = &row->node();
    ASSERT_NE(olderRow, nullptr);
    TapNode(*olderRow);
    Seconds(0.3f);
    auto* confirm = dynamic_cast<ConfirmDialog*>(WM::GetOpenedWindow(ConfirmDialog::kName));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->Message(), "Are you sure that want overwrite \"older\"?");
    // The plate is changed while the question is still open. Reading 42 back later proves that the
    // cake is written on the answer, with its contents at that moment.
    cake->plateId = 42;
    Answer(true);
    EXPECT_EQ(saves, 3);
    const auto entries = SerializationManager::instance().GetSavedEntries();
    // The store lists entries oldest first, the reverse of the window, so index 0 is still "older"
    // after the overwrite.
    EXPECT_EQ(entries[0]->name, "older") << "an overwrite keeps its place";
    EXPECT_EQ(SerializationManager::instance().LoadCake(*entries[0])->plateId, 42);
}

TEST_F(CakeWindowsTest, DeletingRowsLeavesNoStaleRowAndMarksFollowTheList) {
    auto& store = SerializationManager::instance();
    // Saved in the order a, b, c, the cakes are shown as c, b, a.
    for (const char* name : {"a", "b", "c"}) ASSERT_TRUE(store.SaveCake(*cake, preview, name));
    auto* window = WM::ShowWindow<LoadCakeWindow>(Layer::Window, false);
    ASSERT_NE(window, nullptr);
    Seconds(0.3f);
    EXPECT_FALSE(window->autoSaveItem->node().activeSelf()) << "no autosave: no autosave row";
    EXPECT_FLOAT_EQ(window->topOffset, 0.f);
    ASSERT_EQ(ShownNames(*window), (std::vector<std::string>{"c", "b", "a"}));

    // Delete the top row: the others move up with their entries.
    for (auto& row : window->items)
        if (row->nameLabel->text() == "c") TapNode(row->deleteButton->node());
    Seconds(0.3f);
    auto* confirm = dynamic_cast<ConfirmDialog*>(WM::GetOpenedWindow(ConfirmDialog::kName));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->Message(), "Removing \"c\". Are you sure?");
    Answer(true);
    EXPECT_EQ(ShownNames(*window), (std::vector<std::string>{"b", "a"}));
    for (auto& row : window->items) {
        if (!row || !row->listEntry) continue;
        // After the top row is deleted each remaining index moves down by one, so a row with an
        // outdated index or entry would fail here.
        EXPECT_EQ(window->dataList[static_cast<std::size_t>(row->itemIndex)], row->listEntry);
    }

    // Mark one by one: mark-all turns off once every entry is marked.
    for (auto& row : window->items) {
        // The check comes before each tap, with 0 and then 1 of the 2 entries marked, so mark-all
        // must still be available both times.
        EXPECT_TRUE(window->markAllGroup->interactable);
        TapNode(row->markToggle->node());
    }
    EXPECT_EQ(window->markedCount, 2);
    EXPECT_FALSE(window->markAllGroup->interactable);
    EXPECT_TRUE(window->removeMarkedGroup->interactable);
    TapOn(*window, "container/BulkButtons/RemoveMarkedButton");
    Seconds(0.3f);
    confirm = dynamic_cast<ConfirmDialog*>(WM::GetOpenedWindow(ConfirmDialog::kName));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->Message(), "Removing 2 items. Are you sure?");
    Answer(true);
    Frames(2);
    EXPECT_TRUE(store.GetSavedEntries().empty());
    EXPECT_TRUE(ShownNames(*window).empty()) << "with no entries left no row stays";
    EXPECT_TRUE(window->items.empty());
    EXPECT_EQ(window->markedCount, 0);
    EXPECT_FALSE(window->removeMarkedGroup->interactable);
}

TEST_F(CakeWindowsTest, OnlyTheRowsInViewExistAndScrollingReusesThem) {
    auto& store = SerializationManager::instance();
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(store.SaveCake(*cake, preview, "cake " + std::to_string(i)));
    auto* window = WM::ShowWindow<LoadCakeWindow>(Layer::Window, false);
    ASSERT_NE(window, nullptr);
    Seconds(0.3f);
    const float pitch = window->itemHeight + window->itemSpacing;
    // One row is added to the rounded-up count because a scrolled view can cut a row at both ends.
    // A view 500 high with a pitch of 120 would need ceil(4.17) + 1 = 6 rows.
    const auto rowsInView = static_cast<std::size_t>(std::ceil(window->scrollRect->viewRect().height() / pitch)) + 1;
    EXPECT_EQ(window->items.size(), rowsInView);
    EXPECT_EQ(ShownNames(*window).front(), "cake 11") << "newest first";

    // Position 0 is the lower end of the list, where the oldest cake stands.
    window->scrollRect->SetVerticalNormalizedPosition(0.f);
    Frames(2);
    EXPECT_LE(window->items.size(), rowsInView) << "rows are reused, not added";
    EXPECT_EQ(ShownNames(*window).back(), "cake 0");
    for (auto& row : window->items) {
        ASSERT_TRUE(row && row->listEntry);
        // A reused row has to take on the name of its new entry, so the label is compared with the
        // data at the row's current index.
        EXPECT_EQ(row->nameLabel->text(), window->dataList[static_cast<std::size_t>(row->itemIndex)]->entry->name);
    }
}

TEST_F(CakeWindowsTest, AFailedSaveSaysSoAndRaisesNothing) {
    // The store is created first, so it starts up normally and only the later save meets the
    // obstacle.
    SerializationManager::instance();
    // A folder stands where the manifest file belongs. The folder inside it keeps it from being
    // empty, so a file cannot simply be renamed over it.
    std::filesystem::create_directories(SerializationManager::saveFolder() / "manifest.json" / "blocker");
    SaveCakeWindow& window = OpenSave();
    SaveByTaps(window, "lost");
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(WM::IsWindowOpened(SaveCakeWindow::kName)) << "the window stays for another try";
    auto* message = dynamic_cast<MessageDialog*>(WM::GetOpenedWindow(MessageDialog::kName));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Message(), "The cake could not be saved");
    // The failed cake must not stay in the store's list in memory either.
    EXPECT_TRUE(SerializationManager::instance().GetSavedEntries().empty());
}

TEST_F(CakeWindowsTest, RenamingARowStoresTheTextAsTypedAndShowsIt) {
    auto& store = SerializationManager::instance();
    ASSERT_TRUE(store.SaveCake(*cake, preview, "old"));
    auto* window = WM::ShowWindow<LoadCakeWindow>(Layer::Window, false);
    ASSERT_NE(window, nullptr);
    Seconds(0.3f);
    ASSERT_EQ(window->items.size(), 1u);
    TapNode(window->items[0]->renameButton->node());
    Seconds(0.3f);
    auto* input = dynamic_cast<InputDialog*>(WM::GetOpenedWindow(InputDialog::kName));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->title->text(), "Rename Cake");
    EXPECT_EQ(input->message->text(), "Input new name for cake \"<b>old</b>\"");
    // The spaces at both ends show that the name is not trimmed, and the quotes have to survive
    // being written and read back.
    input->inputField->SetText("  new \"one\"  ");
    TapOn(*input, "container/OkButton");
    Seconds(0.3f);
    EXPECT_EQ(window->items[0]->nameLabel->text(), "  new \"one\"  ");
    // Dropping the instance makes the next one load from disk, so the check below covers the
    // stored name and not just the one in memory.
    SerializationManager::Reset();
    EXPECT_EQ(SerializationManager::instance().GetSavedEntries()[0]->name, "  new \"one\"  ");
}

TEST_F(CakeWindowsTest, TheAutosaveRowLoadsOrKeepsTheSlotAsANamedCake) {
    auto& store = SerializationManager::instance();
    ASSERT_TRUE(store.SaveCake(*cake, preview, "named"));
    // The plate is changed after the named save, so the value 9 marks the cake in the autosave
    // slot.
    cake->plateId = 9;
    ASSERT_TRUE(store.SaveCakeAsAuto(*cake, preview));
    auto* window = WM::ShowWindow<LoadCakeWindow>(Layer::Window, false);
    ASSERT_NE(window, nullptr);
    std::string selected;
    window->OnCakeSelect.Add([&](const CakeEntry& e) { selected = e.name; });
    Seconds(0.3f);
    ASSERT_TRUE(window->autoSaveItem->node().activeSelf());
    EXPECT_EQ(window->autoSaveItem->nameLabel->text(), "AUTOSAVE");
    // The autosave has a row of its own and is not among the listed cakes.
    EXPECT_EQ(ShownNames(*window), (std::vector<std::string>{"named"}));

    // On the autosave row this button does not delete: it opens the save window with the slot's
    // cake already loaded.
    TapNode(window->autoSaveItem->deleteButton->node());
    Seconds(0.3f);
    auto* save = dynamic_cast<SaveCakeWindow*>(WM::GetOpenedWindow(SaveCakeWindow::kName));
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->cakeInfo);
    EXPECT_EQ(save->cakeInfo->plateId, 9);
    SaveByTaps(*save, "kept");
    Frames(2);
    // The list window stayed open underneath and has to pick up the new cake without being shown
    // again.
    EXPECT_EQ(ShownNames(*window), (std::vector<std::string>{"kept", "named"}));
    EXPECT_TRUE(store.GetAutoSave()) << "the slot itself stays";

    // Tapping the row itself reports the autosave entry as selected and closes the window.
    TapNode(window->autoSaveItem->node());
    Seconds(0.3f);
    EXPECT_EQ(selected, "AUTOSAVE");
    EXPECT_FALSE(WM::IsWindowOpened(LoadCakeWindow::kName));
}

}  // namespace

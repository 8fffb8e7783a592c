// The preview studio's modes through its real strips: the powder mode's
// colour strip, what the plate mode keeps across tabs, and the ribbon
// mode's empty choice; a download that a tab started shows nothing once
// another tab is open.

#include <engine/core/node.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <engine/ui/rect_transform.h>
#include <engine/ui/selectable.h>

#include "../../app/support/shell_fixture.h"
#include "app/scenes/scenes_manager.h"
#include "cake/datas.h"
#include "cake/powder_data.h"
#include "designer/editor_ui_manager.h"
#include "designer/inventory.h"
#include "designer/strip/edit_mode_panel.h"
#include "designer/tools/cake_preview.h"
#include "designer/tools/designer_tools_setup.h"
#include "designer/tools/preview_studio_modes.h"
#include "designer/ui/mode_selection_panel.h"

namespace {

// Drives the preview studio through its tabs and strips and checks what each mode remembers and
// what the cake shows. Open loads the scene and hands back the live CakePreview; TapTab and
// TapNode then send taps at the centre of a node and let time pass for the result. Main and Sub
// are the two strips under the tabs, read with Names and searched with ItemOf. A mode's current
// item and the id the studio shows are separate state, and several checks depend on that
// difference.
class PreviewModesTest : public shell_test::ShellTest {
  protected:
    CakePreview& Open() {
        ScenesManager::LoadScene(kPreviewStudioScene);
        // The scene loads over several frames, and until then the current editor may be absent or
        // of another type, so the wait is for a CakePreview. The reference returned belongs to
        // that scene.
        EXPECT_TRUE(RunUntil([] { return dynamic_cast<CakePreview*>(CakeEditorBase::instanse()) != nullptr; }));
        Seconds(0.5f);
        return *dynamic_cast<CakePreview*>(CakeEditorBase::instanse());
    }
    void TapNode(engine::Node& node) {
        // A frame runs before the rectangle is read, so the tap aims at where the node stands
        // after pending changes to the strip.
        Frame();
        Tap(node.GetComponent<engine::RectTransform>()->worldRect().center());
        Seconds(0.4f);
    }
    void TapTab(CakePreview& studio, EditModeType type) {
        TapNode(studio.uiManager->modeSelectionPanel->GetItem(type)->node());
    }
    static EditModePanel& Main(CakePreview& studio) { return *studio.uiManager->editModePanel; }
    static EditModePanel& Sub(CakePreview& studio) { return *studio.uiManager->editSubModePanel; }
    static std::vector<std::string> Names(EditModePanel& strip) {
        std::vector<std::string> out;
        // Empty slots and items without an option are skipped, so the names compare directly with
        // a list of ids.
        for (auto& item : strip.items)
            if (item && item->option) out.push_back(item->option->optionName());
        return out;
    }
    // Gives the first match in strip order, or null when nothing matches.
    static EditModePanelItem* ItemOf(EditModePanel& strip, const std::function<bool(EditModePanelItem&)>& is) {
        for (auto& item : strip.items)
            if (item && item->option && is(*item)) return item.get();
        return nullptr;
    }
};

TEST_F(PreviewModesTest, APowderOfSeveralColoursOffersThemAndOneOfASingleColourOffersNone) {
    CakePreview& studio = Open();
    TapTab(studio, EditModeType::Powder);
    ASSERT_EQ(studio.currentEditMode, studio.powderEditMode.get());
    std::vector<std::string> ids;
    std::shared_ptr<const PowderData> many, single;
    // Takes the first powder with several colours and the first with exactly one, passing over the
    // "None" entry. The former is required below; the latter is optional, so its check runs only
    // if the catalogue has one.
    for (const auto& p : Datas::powders) {
        ids.push_back(p->id);
        if (p->id == "None") continue;
        if (p->colors.size() > 1 && !many) many = p;
        if (p->colors.size() == 1 && !single) single = p;
    }
    EXPECT_EQ(Names(Main(studio)), ids) << "every powder, in catalogue order";
    EXPECT_FALSE(Sub(studio).node().activeSelf()) << "no powder yet: no colours";
    ASSERT_TRUE(many);

    TapNode(ItemOf(Main(studio), [&](auto& i) { return i.option->optionName() == many->id; })->node());
    // A cast to a reference throws when the type is wrong, so the test ends here and does not go
    // on with a null mode.
    auto& mode = dynamic_cast<PowderPreviewMode&>(*studio.powderEditMode);
    EXPECT_EQ(mode.currentPowderId, many->id);
    EXPECT_EQ(mode.currentColorId, many->colors.front()->id) << "a new powder starts on its first colour";
    EXPECT_TRUE(studio.cakePowder.get()) << "and shows the still of that colour";
    EXPECT_TRUE(Sub(studio).node().activeSelf());
    EXPECT_EQ(Names(Sub(studio)), many->GetColorsIds());
    // The strip was just shown to equal GetColorsIds(), so its last item stands for the last id.
    TapNode(Sub(studio).items.back()->node());
    EXPECT_EQ(mode.currentColorId, many->GetColorsIds().back());
    ASSERT_TRUE(studio.cakePowder.get()) << "the still of the colour chosen";
    const auto chosen = many->GetColorData(mode.currentColorId);
    ASSERT_TRUE(chosen && !chosen->colors.empty());
    // The still is named after the first entry inside the chosen colour, not after the colour's
    // own id: powder P whose chosen colour starts with c1 gives "P_c1_Static".
    EXPECT_EQ(studio.cakePowder->name(), many->id + "_" + chosen->colors.front()->id + "_Static");

    if (single) {
        TapNode(ItemOf(Main(studio), [&](auto& i) { return i.option->optionName() == single->id; })->node());
        EXPECT_FALSE(Sub(studio).node().activeSelf()) << "one colour needs no colour strip";
    }
}

TEST_F(PreviewModesTest, AChosenPlateIsKeptAcrossTabsAndTheRibbonOpensOnItsEmptyChoice) {
    CakePreview& studio = Open();
    TapTab(studio, EditModeType::Plate);
    auto& mode = dynamic_cast<PlatePreviewMode&>(*studio.plateEditMode);
    ASSERT_FALSE(Inventory::plateItems.empty());
    EXPECT_EQ(mode.currentItem, Inventory::plateItems.front().get()) << "the plate mode starts on the first plate";
    EXPECT_EQ(studio.CurrentId(CakePreview::Kind::Plate), 0) << "and shows nothing until a plate is chosen";

    // The shipped plates head no set: a chosen plate offers no variations.
    EditModePanelItem* other = ItemOf(Main(studio), [&](auto& i) {
        // Leaves out the empty choice, which has no item info, and the plate the mode already
        // holds, since tapping that one would prove no change.
        return i.option->itemInfo() && i.option->itemInfo() != mode.currentItem;
    });
    ASSERT_NE(other, nullptr);
    const InventoryItemInfo* chosen = other->option->itemInfo();
    TapNode(other->node());
    EXPECT_EQ(mode.currentItem, chosen);
    EXPECT_EQ(mode.currentVariation, chosen);
    EXPECT_EQ(Sub(studio).node().activeSelf(), chosen->isFromSet());

    TapTab(studio, EditModeType::Ribbon);
    auto& ribbon = dynamic_cast<RibbonPreviewMode&>(*studio.ribbonEditMode);
    EXPECT_EQ(ribbon.currentItem, nullptr) << "the ribbon mode opens on its empty choice";
    EditModePanelItem* none = ItemOf(Main(studio), [](auto& i) { return i.option->itemInfo() == nullptr; });
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->IsSelcted()) << "and marks it";
    EXPECT_FALSE(Sub(studio).node().activeSelf());

    TapTab(studio, EditModeType::Plate);
    EXPECT_EQ(mode.currentItem, chosen) << "back on the tab, the plate chosen before is kept";
    EXPECT_EQ(studio.CurrentId(CakePreview::Kind::Plate), 0) << "but not shown until another is chosen";
}

TEST_F(PreviewModesTest, ADownloadStartedOnOneTabShowsNothingOnTheNext) {
    // The plates come from the content this build made, beside the test programs' folder.
    const auto content = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "content/Bundles";
    ::setenv("FROSTORY_CONTENT_URL", ("file://" + content.string()).c_str(), 1);
    CakePreview& studio = Open();
    TapTab(studio, EditModeType::Plate);
    ASSERT_FALSE(Datas::plateDefs.empty());
    // The mode starts on the first plate, so the last one is asked for.
    const int plate = Datas::plateDefs.back()->id;
    studio.ShowPlate(plate);  // not loaded before, so it arrives in a later frame
    // Still zero right after the request: the plate is pending, which the rest of the test needs.
    ASSERT_EQ(studio.CurrentId(CakePreview::Kind::Plate), 0);
    // Called directly and not by a tap, because TapTab lets 0.4 seconds pass and the plate could
    // arrive before the tab changed.
    studio.SetEditMode(EditModeType::Garniture);  // the tab changes before it arrives
    Seconds(2.f);
    EXPECT_EQ(studio.CurrentId(CakePreview::Kind::Plate), 0) << "the plate download was dropped with its tab";
    EXPECT_EQ(studio.Shown(CakePreview::Kind::Plate), nullptr);

    TapTab(studio, EditModeType::Plate);
    // The counterpart of the check above: with the same plate and the same two seconds but no
    // change of tab, the plate does appear. So the zero before came from the change and not from a
    // wait that was too short.
    studio.ShowPlate(plate);
    Seconds(2.f);
    EXPECT_EQ(studio.CurrentId(CakePreview::Kind::Plate), plate) << "asked for again, it shows";
}

}  // namespace

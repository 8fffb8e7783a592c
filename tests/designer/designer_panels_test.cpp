// The designer's small panels and windows: the mode strip's scrolling and
// rebuilding, the tier list's rows, the search tags, the size warning, the
// parts window's timing, the recently used row, and the author, tier, template and background
// pickers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../cake/live/live_fixture.h"
#include "app/look/ui_palette.h"
#include "app/windows/window_part_animator.h"
#include "app/windows/windows_manager.h"
#include "cake/datas.h"
#include "cake/live/background_holder.h"
#include "designer/cake_editor_base.h"
#include "designer/tools/random_item.h"
#include "designer/tools/random_items_list.h"
#include "designer/touch/cake_touch_controller.h"
#include "designer/ui/author_selection_window.h"
#include "designer/ui/background_menu.h"
#include "designer/ui/cake_layer_selection_window.h"
#include "designer/ui/cake_size_checker.h"
#include "designer/ui/designer_windows.h"
#include "designer/ui/layer_selection_panel.h"
#include "designer/ui/mode_selection_panel.h"
#include "designer/ui/parts_window.h"
#include "designer/ui/search_tags_list.h"
#include "designer/ui/template_selection_panel.h"
#include "designer/ui/thumbnails_list_switch_button.h"
#include "engine/core/node.h"
#include "engine/support/listening.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace {

// An editor base with nothing added. The tests put it in the scene just to carry a cakeModel, for
// the tier picker and the preview switch.
struct PlainController : engine::Cloneable<PlainController, CakeEditorBase> {};

// Builds by hand the small node trees a scene would supply. The helpers return references; the
// nodes belong to their parents and the components to their nodes, so a test keeps references and
// frees nothing.
class DesignerPanelsTest : public caketest::LiveCakeTest {
  protected:
    // Makes a new root on every call, so the strips and windows of one test don't share a parent
    // or a layout.
    engine::Node& Canvas() {
        engine::Node& canvas = engine::CreateNode("Canvas");
        canvas.AddComponent<engine::RectTransform>().SetSizeDelta({1125.f, 2000.f});
        canvas.AddComponent<engine::Canvas>();
        return canvas;
    }
    // The RectTransform is added and sized here, so callers can fetch it from the returned node
    // without a null check, as Strip does for its content.
    engine::Node& UiNode(engine::Node& parent, const std::string& name, glm::vec2 size = {100.f, 100.f}) {
        engine::Node& n = parent.AddChild(name);
        n.AddComponent<engine::RectTransform>().SetSizeDelta(size);
        return n;
    }
    // A strip `width` wide with a tab template, as the scene sets one up.
    ModeSelectionPanel& Strip(float width) {
        engine::Node& strip = UiNode(Canvas(), "Strip", {width, 200.f});
        engine::Node& content = UiNode(strip, "Content");
        engine::Node& tab = UiNode(content, "ItemSource");
        tab.AddComponent<ModeSelectionPanelItem>().label = UiNode(tab, "Label").AddComponent<engine::Text>();
        tab.AddComponent<engine::Button>();
        auto& scroll = strip.AddComponent<engine::ScrollRect>();
        scroll.SetContent(content.GetComponent<engine::RectTransform>());
        // The panel is filled while the unique_ptr still owns it and attached last, so whatever
        // runs on attaching finds the template and the scroll view in place.
        auto made = std::make_unique<ModeSelectionPanel>();
        made->itemSource = tab;
        made->scrollRect = scroll;
        // Taken before the move: the pointer changes hands but the object stays where it is, so
        // the reference remains good afterwards.
        ModeSelectionPanel& panel = *made;
        strip.AddComponent(std::move(made));
        return panel;
    }
    // Lists what a user would see. Hidden nodes, such as the item templates, are left out, and so
    // are nodes already marked for destruction that still stand among the children.
    std::vector<std::string> ChildNames(const engine::Node& parent) {
        std::vector<std::string> out;
        for (const auto& c : parent.children())
            if (c->activeSelf() && !c->isDestroying()) out.push_back(c->name());
        return out;
    }
};

// The widths close in on the length of the row: 1388 still holds seven tabs and 1380 does not, so
// a change of tab width or spacing that moves the total out of that gap fails here.
TEST_F(DesignerPanelsTest, SevenTabsScrollOnlyWhenTheStripIsNarrowerThanTheirRow) {
    struct Case {
        float width;
        bool scrolls;
    };
    const std::vector<EditModeType> seven = {EditModeType::Layers, EditModeType::Base,       EditModeType::Decor,
                                             EditModeType::Garniture, EditModeType::Plate, EditModeType::Background,
                                             EditModeType::Table};
    for (Case c : {Case{1400.f, false}, Case{1388.f, false}, Case{1380.f, true}}) {
        ModeSelectionPanel& panel = Strip(c.width);
        // No frame passes before the checks, so Setup itself has to decide about scrolling and
        // create the tabs; leaving either to a later layout pass would break this.
        panel.Setup(seven);
        EXPECT_EQ(panel.scrollRect->horizontal, c.scrolls) << c.width;
        EXPECT_EQ(panel.items.size(), 7u);
    }
}

// Rebuilding must replace the tabs and the lookup behind GetItem together. A leftover Decor entry
// there would point to a tab that is on its way out.
TEST_F(DesignerPanelsTest, ASecondSetupLeavesOnlyItsOwnTabs) {
    ModeSelectionPanel& panel = Strip(1125.f);
    panel.Setup({EditModeType::Layers, EditModeType::Decor});
    panel.Setup({EditModeType::Plate});
    // Gives the tabs of the first Setup time to leave the tree before the children are listed.
    Frames(2);
    // The tabs are created beside their template, so the template's parent is the node to look
    // through.
    engine::Node& content = *panel.itemSource->parent();
    EXPECT_EQ(ChildNames(content), (std::vector<std::string>{"Item (Plate)"}));
    EXPECT_EQ(panel.GetItem(EditModeType::Decor), nullptr);
    ASSERT_NE(panel.GetItem(EditModeType::Plate), nullptr);
    EXPECT_EQ(panel.GetItem(EditModeType::Plate)->label->text(), "Plate");
    EXPECT_FALSE(panel.itemSource->activeSelf()) << "the template stays hidden";

    std::vector<EditModeType> picked;
    // Picks are collected in a list rather than a single variable, so a press that reported twice
    // would show up as two entries.
    panel.OnModeSelect.Add([&](EditModeType m) { picked.push_back(m); });
    panel.GetItem(EditModeType::Plate)->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(picked, (std::vector<EditModeType>{EditModeType::Plate}));
}

// Setup takes the number of rows and the index of the first one. (3, 0) makes rows 0 to 2 and (2,
// 3) adds 3 and 4, without clearing what is there; a caller that wants a fresh list calls Clear
// first.
TEST_F(DesignerPanelsTest, TierRowsAppendAcrossSetupsAndTheMarkerFollowsTheIndex) {
    engine::Node& list = UiNode(Canvas(), "List");
    engine::Node& content = UiNode(list, "Content");
    engine::Node& row = UiNode(content, "ItemSource");
    auto& source = row.AddComponent<LayerSelectionPanelItem>();
    source.selection = UiNode(row, "Selection");
    row.AddComponent<engine::Button>();
    auto made = std::make_unique<LayerSelectionPanel>();
    // The template, the content and the row height are set before the panel is attached, since
    // Setup needs them to place rows and size the content.
    made->itemSource = row;
    made->content = *content.GetComponent<engine::RectTransform>();
    made->itemHeight = 90.f;
    LayerSelectionPanel& panel = *made;
    list.AddComponent(std::move(made));

    panel.Setup(3, 0);
    panel.Setup(2, 3);
    std::vector<int> indices;
    for (const auto& r : panel.items) indices.push_back(r->layerIndex);
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(panel.items[4]->node().name(), "Item4");
    // The height covers the rows of both calls, 5 x 90 = 450. Counting just the last call would
    // give 180 and cut off the earlier rows.
    EXPECT_FLOAT_EQ(content.GetComponent<engine::RectTransform>()->sizeDelta().y, 5 * 90.f);

    panel.UpdateSelection(3);
    EXPECT_TRUE(panel.items[3]->selection->activeSelf());
    EXPECT_FALSE(panel.items[2]->selection->activeSelf());
    // No row has index 9. The marker of row 3 must still go out, so an index out of range works as
    // "no selection" and is not ignored.
    panel.UpdateSelection(9);
    for (const auto& r : panel.items) EXPECT_FALSE(r->selection->activeSelf());

    int picked = -1;
    panel.OnLayerSelect.Add([&](int i) { picked = i; });
    // Lets the new rows run a frame before one is pressed.
    Frames(1);
    panel.items[1]->GetComponent<engine::Button>()->Press();
    // The handler receives the row's layerIndex, which here equals its place in the list because
    // the first Setup began at 0.
    EXPECT_EQ(picked, 1);
    panel.Clear();
    EXPECT_TRUE(panel.items.empty());
}

// The tag list is wired to a real input field, so the test follows the whole path: press a tag,
// its title lands in the field, the field announces the change, and the list hides itself.
TEST_F(DesignerPanelsTest, PressingATagFillsTheSearchFieldAndClosesTheList) {
    engine::Node& canvas = Canvas();
    engine::Node& fieldNode = UiNode(canvas, "Field");
    auto& field = fieldNode.AddComponent<engine::InputField>();
    // The field gets a text component of its own, on a child node, as it would have in a scene.
    field.SetTextComponent(&UiNode(fieldNode, "Text").AddComponent<engine::Text>());
    std::vector<std::string> searched;
    field.OnValueChanged.Add([&](const std::string& t) { searched.push_back(t); });
    engine::Node& listNode = UiNode(canvas, "Tags");
    engine::Node& tag = UiNode(listNode, "TagSource");
    UiNode(tag, "Label").AddComponent<engine::Text>();
    tag.AddComponent<engine::Button>();
    auto made = std::make_unique<SearchTagsList>();
    made->tagSource = tag;
    // The list node is also the parent of the tags and of their template. Hiding it on a press
    // therefore hides the tags with it, without destroying them.
    made->tagItemsParent = listNode;
    made->searchInputField = field;
    SearchTagsList& tags = *made;
    listNode.AddComponent(std::move(made));

    tags.Clear();  // nothing to clear yet
    // Each tag has an id and a title. They differ in case here, so the checks below can tell that
    // the title \"Green\" is shown and searched for, not the id \"green\".
    tags.Fill(std::vector<TagDef>{{"red", "Red"}, {"green", "Green"}});
    ASSERT_EQ(tags.tagItems.size(), 2u);
    EXPECT_EQ(tags.tagItems[1]->GetComponentInChildren<engine::Text>()->text(), "Green");
    tags.tagItems[1]->GetComponentInChildren<engine::Button>()->OnClick.Invoke();
    EXPECT_EQ(field.text(), "Green");
    EXPECT_EQ(searched, (std::vector<std::string>{"Green"})) << "the mode hears the change";
    EXPECT_FALSE(listNode.activeSelf());
    // Switch turns the hidden list visible again; the two tags made by Fill are still there for
    // Clear to remove.
    tags.Switch();
    EXPECT_TRUE(listNode.activeSelf());
    tags.Clear();
    Frames(1);
    // TagSource is a child of this node as well, so an empty result also shows that the template
    // is not left visible.
    EXPECT_EQ(ChildNames(listNode), std::vector<std::string>{});
}

// The steps run in order on one checker, because each result depends on the reference left by the
// step before. From 300 the next warning is due at 320: 310 and 319 stay quiet, 320 warns and
// becomes the new reference.
TEST_F(DesignerPanelsTest, TheSizeWarningComesAtThreeHundredAndEveryTwentyMore) {
    RegisterDesignerWindowTemplates();
    auto& checker = engine::CreateNode("Checker").AddComponent<CakeSizeChecker>();
    Frames(1);
    struct Step {
        int count;
        bool warns;
        int reference;
    };
    // Falling counts matter too. Going from 340 down to 300 lowers the reference to 320 without a
    // warning, so a return to 340 warns again. Dropping below 300 sets it to 0, and the next 300
    // warns as if for the first time.
    const Step steps[] = {{299, false, 0},  {300, true, 300},  {310, false, 300}, {319, false, 300},
                          {320, true, 320}, {340, true, 340},  {300, false, 320}, {340, true, 340},
                          {250, false, 0},  {300, true, 300}};
    for (const Step& s : steps) {
        // Every step closes its windows at the end, so this is 0 unless one was left open, and an
        // old window can't be taken for a new warning.
        const int before = WindowsManager::IsWindowOpened(CakeSizeChecker::kWindowName) ? 1 : 0;
        checker.OnCountChanged(s.count);
        const bool shown = WindowsManager::IsWindowOpened(CakeSizeChecker::kWindowName);
        EXPECT_EQ(shown && !before, s.warns) << s.count;
        EXPECT_EQ(checker.lastWarnedCount, s.reference) << s.count;
        // A warning left open would hold back the next one, as the last part of this test shows,
        // so the table works only if each step cleans up.
        WindowsManager::HideAllWindows(true);
        Frames(1);
    }
    // A warning due while another window is open is skipped; the next comes 20 parts later.
    WindowsManager::ShowMessage("busy", WindowsManager::WindowLayer::Dialog, true);
    // The table ended with the reference at 300, so 320 is due. The reference moves to 320
    // although nothing was shown, which puts the next warning at 340.
    checker.OnCountChanged(320);
    EXPECT_FALSE(WindowsManager::IsWindowOpened(CakeSizeChecker::kWindowName));
    EXPECT_EQ(checker.lastWarnedCount, 320);
}

// A part that reports its show after a fixed time, as a button animator does.
class TimedPart : public engine::Cloneable<TimedPart, WindowPartAnimator> {
  public:
    // Shared by the parts of a window, so the delays appear in the order in which Show was called.
    // Null means nothing is recorded.
    std::vector<float>* delays = nullptr;
    // An immediate show never raises OnShowComplete. A window shown that way must finish by itself
    // and not wait for its parts.
    void Show(bool immediate, float delay) override {
        isShown_ = true;
        if (delays) delays->push_back(delay);
        // The part reports 0.1 s after its delay has run out, so the last of four, delayed by 0.15
        // s, reports at 0.25 s.
        if (!immediate) Tweens().Call(delay + 0.1f, [this] { OnShowComplete.Invoke(*this); });
    }
};

// Covers the three ways a show can end: when the last part reports, at once when there are no
// parts, and at once when the show is immediate.
TEST_F(DesignerPanelsTest, APartsWindowStaggersItsPartsAndIsShownWhenTheLastHasShown) {
    std::vector<float> delays;
    // Builds a window with the given number of parts, each window under its own canvas. They share
    // one list of delays, so the list is compared after the first window and before the others add
    // to it.
    auto window = [&](int parts) -> PartsWindow& {
        engine::Node& root = UiNode(Canvas(), "Parts");
        auto made = std::make_unique<PartsWindow>();
        made->background = UiNode(root, "Background").AddComponent<engine::CanvasGroup>();
        made->container = UiNode(root, "Container").AddComponent<engine::CanvasGroup>();
        for (int i = 0; i < parts; ++i) {
            auto& part = UiNode(made->container->node(), "Part").AddComponent<TimedPart>();
            part.delays = &delays;
            // The window refers to the part by pointer; the part itself belongs to its node under
            // the container.
            made->partAnimators.emplace_back(&part);
        }
        PartsWindow& w = *made;
        root.AddComponent(std::move(made));
        return w;
    };
    PartsWindow& four = window(4);
    four.Show(false);
    // Vectors of floats are compared exactly, so the delays must come out as these very values and
    // not merely close to them.
    EXPECT_EQ(delays, (std::vector<float>{0.f, 0.05f, 0.1f, 0.15f}));
    EXPECT_FALSE(four.showComplete());
    // At 0.2 s three parts have reported, at 0.1, 0.15 and 0.2, and the fourth is still missing.
    // The next 0.1 s passes its 0.25.
    Seconds(0.2f);
    EXPECT_FALSE(four.showComplete());
    Seconds(0.1f);
    EXPECT_TRUE(four.showComplete());

    PartsWindow& none = window(0);
    // With no parts no report would ever arrive, so a window that just waited for one would never
    // count as shown.
    none.Show(false);
    EXPECT_TRUE(none.showComplete()) << "nothing to wait for";

    PartsWindow& quick = window(2);
    quick.Show(true);
    EXPECT_TRUE(quick.showComplete());
    int hidden = 0;
    quick.OnHideComplete.Add([&](Window&) { ++hidden; });
    // No time passes before the check, so OnHideComplete has to be raised inside Hide, and just
    // once.
    quick.Hide(true);
    EXPECT_EQ(hidden, 1) << "an immediate hide finishes within the call";
}

// Both windows follow the same pattern: they fill their rows after opening, a press reports one
// value to the listener, and the window starts closing by itself.
TEST_F(DesignerPanelsTest, PickersListTheCatalogueAndReportOnePickBeforeClosing) {
    RegisterDesignerWindowTemplates();
    // Bea is entered before Ann, yet Ann is expected in the first row, so the order of entry does
    // not decide the order of the rows.
    Datas::cakeAuthors = {{"b", std::make_shared<AuthorInfo>(AuthorInfo{"bea", "Bea B."})},
                          {"a", std::make_shared<AuthorInfo>(AuthorInfo{"ann", "Ann A."})}};
    auto* authors = WindowsManager::ShowWindow<AuthorSelectionWindow>(WindowsManager::WindowLayer::Window, true);
    ASSERT_NE(authors, nullptr);
    std::vector<std::string> picked;
    authors->OnAuthorSelect.Add([&](std::shared_ptr<const AuthorInfo> a) { picked.push_back(a->name); });
    // The rows are looked up a frame after opening, and the active ones are kept so that a hidden
    // template is not counted.
    Frames(1);
    std::vector<AuthorSelectionItem*> rows;
    for (auto* row : authors->node().GetComponentsInChildren<AuthorSelectionItem>())
        if (row->node().activeSelf()) rows.push_back(row);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->label->text(), "ann") << "the name, not the display name";
    rows[1]->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(picked, (std::vector<std::string>{"bea"}));
    // Checked right after the press: closing begins in the same call, so the caller need not hide
    // the window from its handler.
    EXPECT_TRUE(authors->closing());

    CakeModel& cake = MakeCake({{0.1f, 1.f}, {0.1f, 1.25f}, {0.1f, 1.5f}});
    cake.LoadLayers(true);
    auto& controller = engine::CreateNode("Controller").AddComponent<PlainController>();
    // The window gets no cake through ShowWindow. The controller and its cake therefore have to be
    // in the scene before the window opens.
    controller.cakeModel = cake;
    auto* tiers = WindowsManager::ShowWindow<CakeLayerSelectionWindow>(WindowsManager::WindowLayer::Window, true);
    ASSERT_NE(tiers, nullptr);
    std::vector<int> tierPicks;
    tiers->OnLayerSelect.Add([&](int i) { tierPicks.push_back(i); });
    Frames(1);
    std::vector<std::string> labels;
    CakeLayerSelectionItem* last = nullptr;
    for (auto* row : tiers->node().GetComponentsInChildren<CakeLayerSelectionItem>())
        if (row->node().activeSelf()) {
            labels.push_back(row->label->text());
            last = row;
        }
    EXPECT_EQ(labels, (std::vector<std::string>{"Layer0", "Layer1", "Layer2"}));
    last->GetComponent<engine::Button>()->Press();
    // The pick is the tier's index counted from 0, the same number as in the label, so the third
    // row reports 2.
    EXPECT_EQ(tierPicks, (std::vector<int>{2}));
    EXPECT_TRUE(tiers->closing());
}

// Nobody calls a setup method here. The panel makes its buttons during the first frames from
// Datas::templates, so the templates have to be in the list before the panel runs.
TEST_F(DesignerPanelsTest, TemplateButtonsAreNamedInOrderAndEveryPressConfirms) {
    for (const char* id : {"one", "two", "three"}) {
        auto t = std::make_shared<TemplateData>();
        t->id = id;
        Datas::templates.push_back(t);
    }
    engine::Node& panelNode = UiNode(Canvas(), "Templates");
    engine::Node& source = UiNode(panelNode, "ItemSource");
    source.AddComponent<TemplateSelectionPanelItem>().selection = UiNode(source, "Selection");
    source.AddComponent<engine::Button>();
    auto made = std::make_unique<TemplateSelectionPanel>();
    made->itemSource = source;
    TemplateSelectionPanel& panel = *made;
    panelNode.AddComponent(std::move(made));
    int confirmed = 0;
    panel.OnConfirmSelection.Add([&] { ++confirmed; });
    Frames(2);
    EXPECT_EQ(ChildNames(panelNode), (std::vector<std::string>{"item_0", "item_1", "item_2"}));
    // The same button is pressed twice on purpose: pressing the template that is already chosen
    // must confirm again, so two presses give two confirmations.
    panel.items[1]->GetComponent<engine::Button>()->Press();
    panel.items[1]->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(confirmed, 2);
    EXPECT_EQ(panel.selectedTemplate->id, "two");
    EXPECT_FALSE(panel.items[1]->selected()) << "a press does not mark the button";
    EXPECT_FALSE(panel.items[1]->selection->activeSelf());
    // The list is static and outlives the test, so the three entries are taken out again.
    Datas::templates.clear();
}

// The menu and the current background are tied by name. A press on another row sets the name,
// raises the change event once and swaps the colours of the two rows without rebuilding the menu.
TEST_F(DesignerPanelsTest, TheBackgroundMenuColoursTheCurrentRowAndSwitchesTheBackground) {
    RegisterDesignerWindowTemplates();
    for (const char* name : {"roll", "meadow"}) {
        auto def = std::make_shared<BackgroundDef>();
        def->name = name;
        Datas::backgroundDefs.push_back(def);
    }
    // The definitions were added by hand, so the catalogue is marked as loaded by hand too, before
    // the menu opens.
    Datas::state = Datas::State::Loaded;
    // Done before the listener is added, so that this first choice is not counted among the
    // changes.
    BackgroundHolder::SetBackgroundName("roll");
    int changes = 0;
    // The event is static and the handler refers to a local variable. The listener is declared
    // after \"changes\", so it is destroyed first.
    const engine::testing::Listening listening1(BackgroundHolder::OnBackgroundChanged, [&] { ++changes; });
    // The other pickers are opened with true. This one is shown over time, which gives the
    // showComplete check at the end its meaning.
    auto* menu = WindowsManager::ShowWindow<BackgroundMenu>(WindowsManager::WindowLayer::Window, false);
    ASSERT_NE(menu, nullptr);
    Frames(2);
    std::vector<BackgroundItem*> rows;
    for (auto* row : menu->node().GetComponentsInChildren<BackgroundItem>())
        if (row->node().activeSelf()) rows.push_back(row);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]->node().name(), "BackgroundItem (meadow)");
    // Full blue for the current row and full green for the others, not tints of them.
    const engine::Color blue(0.f, 0.f, 0.9f, 1.f), green(0.f, 0.9f, 0.f, 1.f);
    EXPECT_EQ(rows[0]->buttonColor->color(), blue);
    EXPECT_EQ(rows[1]->buttonColor->color(), green);
    rows[0]->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(changes, 0) << "the current background stays";
    rows[1]->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(BackgroundHolder::backgroundName(), "meadow");
    EXPECT_EQ(rows[0]->buttonColor->color(), green);
    EXPECT_EQ(rows[1]->buttonColor->color(), blue);
    // The ink is the row's own as well: in either scheme it stays the one that reads on the row.
    const int scheme = UIPalette::colorSchemeIndex();
    // After the press rows[0] is no longer the current row, so it wears the ink of the others, and
    // rows[1] wears the current one. A change of scheme repaints ordinary text, and these labels
    // must come through it unchanged.
    for (int other : {UIPalette::kDark, UIPalette::kLight}) {
        UIPalette::SetColorScheme(other);
        Frames(1);
        EXPECT_EQ(rows[0]->label->color(), BackgroundItem::kOtherInk)
            << UIPalette::colorScheme().name;
        EXPECT_EQ(rows[1]->label->color(), BackgroundItem::kCurrentInk)
            << UIPalette::colorScheme().name;
    }
    // The scheme is shared by the whole process, so the one found at the start is put back.
    UIPalette::SetColorScheme(scheme);
    Seconds(1.f);
    EXPECT_TRUE(menu->showComplete()) << "shown once its last row has come in";
}

// The switch owns no content; it turns two lists of nodes on and off in opposition. One press goes
// to the previews, the next comes back.
TEST_F(DesignerPanelsTest, ThePreviewSwitchStartsInDesignAndLeavingItDropsTheSelection) {
    CakeModel& cake = MakeCake({{0.1f, 1.f}, {0.1f, 1.25f}});
    cake.LoadLayers(true);
    auto& touch = cake.node().AddComponent<CakeTouchController>();
    // Neither the cake nor its touch controller is handed to the switch, which gets just the two
    // lists, so it must reach the selection through the scene.
    touch.cake = cake;
    auto& controller = engine::CreateNode("Controller").AddComponent<PlainController>();
    controller.cakeModel = cake;
    engine::Node& design = engine::CreateNode("Design");
    engine::Node& preview = engine::CreateNode("Preview");
    auto& button = engine::CreateNode("Switch").AddComponent<ThumbnailsListSwitchButton>();
    button.designModeComponents = {design};
    button.thumbnialsListComponents = {preview};
    // The starting mode is applied in these frames. Both nodes begin active, so the preview is
    // hidden only because the switch has turned it off.
    Frames(2);
    EXPECT_EQ(button.mode(), ThumbnailsListSwitchButton::Mode::Design) << "without a press";
    EXPECT_TRUE(design.activeSelf());
    EXPECT_FALSE(preview.activeSelf());

    touch.AddLayerToSelection(*cake.GetLayer(1));
    ASSERT_EQ(touch.selectedLayers.size(), 1u);
    button.OnButtonClick();
    EXPECT_EQ(button.mode(), ThumbnailsListSwitchButton::Mode::Thumbnials);
    EXPECT_FALSE(design.activeSelf());
    EXPECT_TRUE(preview.activeSelf());
    // Tiers can't be worked on in the previews, so the press that leaves the design also empties
    // the selection.
    EXPECT_TRUE(touch.selectedLayers.empty());
    button.OnButtonClick();
    EXPECT_EQ(button.mode(), ThumbnailsListSwitchButton::Mode::Design);
    EXPECT_TRUE(design.activeSelf());
    button.SetDesignMode();  // already there: nothing changes
    EXPECT_TRUE(design.activeSelf());
}

}  // namespace

// The option strip and the edit modes over a small hand-made catalogue: what
// each mode lists, what it hands to the touch controller, what it records,
// and how the strip unfolds variations and keeps them in view.

#include <engine/ui/canvas.h>
#include <engine/ui/image.h>
#include <engine/ui/input_field.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/scroll_rect.h>
#include <engine/ui/selectable.h>

#include <cmath>

#include "app/shell_view.h"
#include "cake/datas.h"
#include "cake/item_defs.h"
#include "cake/template_data.h"
#include "designer/inventory.h"
#include "cake/decor_group_info.h"
#include "cake/garniture_group_info.h"
#include "cake/garniture_info.h"
#include <engine/ui/sprite.h>
#include "designer/modes/decor_edit_mode.h"
#include "designer/modes/edit_mode_widgets.h"
#include "designer/modes/garniture_edit_mode.h"
#include "designer/modes/layers_edit_mode.h"
#include "designer/modes/particles_edit_mode.h"
#include "cake/particle_data.h"
#include "cake/color_variation_data.h"
#include "designer/modes/surroundings_modes.h"
#include "designer/modes/tier_finish_modes.h"
#include "designer/strip/edit_mode_panel.h"
#include "designer/strip/option_strip_view.h"
#include "touch_fixture.h"

namespace touchtest {
namespace {

using Mode = CakeTouchController::Mode;

// Sets nothing but the id, which is what the strips show and look up.
FolderData Folder(std::string id) {
    FolderData f;
    f.id = std::move(id);
    return f;
}

// The set ties variations together: decorations naming the same set share one item on the strip,
// headed by the first, and an empty set means the decoration stands alone.
std::shared_ptr<const DecorDef> Decor(int id, std::string name, std::string folder, std::string set) {
    return std::make_shared<DecorDef>(id, name, name, std::move(folder), std::move(set), false, false, ThumbnailSize::Medium,
                                      std::vector<std::string>{}, false);
}

// Holds the pieces a mode needs: a catalogue, two strips with their widgets, a one-tier cake, an
// editor and a touch controller. A mode reads the catalogue through Inventory, fills the strips,
// and writes what is picked to the touch controller or the cake, which is where the tests look.
class EditModesTest : public caketest::LiveCakeTest {
  protected:
    void SetUp() override {
        LiveCakeTest::SetUp();
        for (auto name : {"Round", "Square"}) Datas::shapes.push_back(std::make_shared<ShapeData>(ShapeData{name, 0.2f, 0.1f}));
        // The folder with the empty name holds no items. On the strip it becomes the option that
        // takes the decorations off.
        Datas::decorFolders = {Folder("Fruit"), Folder("Nuts"), Folder("")};
        Datas::toppingFolders = {Folder("Cream")};
        Datas::backgroundFolders = {Folder("Rooms")};
        // One base for each shape, so a change of the tier's shape must change the list.
        Datas::baseDefs = {std::make_shared<BaseDef>(1, "gloss_brown", "b", "Round", "", ThumbnailSize::Medium, false, std::vector<std::string>{}),
                           std::make_shared<BaseDef>(2, "powdersquare_cocoa", "b", "Square", "", ThumbnailSize::Medium, false,
                                                     std::vector<std::string>{})};
        Datas::decorDefs = {Decor(10, "strawberry", "Fruit", "berry"), Decor(11, "raspberry", "Fruit", "berry"),
                            Decor(12, "cherry", "Fruit", ""), Decor(20, "walnut", "Nuts", "")};
        Datas::toppingDefs = {std::make_shared<ToppingDef>(30, "cream_ring", "t", "Round", "Cream", "", 0.1f, false, ThumbnailSize::Medium, false)};
        // Three ribbons form one set for Round, and a single one fits Square. This gives the
        // ribbon mode both a set to unfold and a shape to switch to.
        Datas::ribbonDefs = {std::make_shared<RibbonDef>(40, "satin_a", "r", "Round", "satin", Tortavia::Range2{}, ThumbnailSize::Medium, false),
                             std::make_shared<RibbonDef>(41, "satin_b", "r", "Round", "satin", Tortavia::Range2{}, ThumbnailSize::Medium, false),
                             std::make_shared<RibbonDef>(42, "satin_c", "r", "Round", "satin", Tortavia::Range2{}, ThumbnailSize::Medium, false),
                             std::make_shared<RibbonDef>(43, "lace", "r", "Square", "", Tortavia::Range2{}, ThumbnailSize::Medium, false)};
        Datas::plateDefs = {std::make_shared<PlateDef>(50, "platedouble_1", "p", "", ThumbnailSize::Medium, false)};
        Datas::tableDefs = {std::make_shared<TableDef>(60, "oak", "", "tb", ThumbnailSize::Medium, false)};
        // The two backgrounds differ in the flag that is true for the kitchen: it stands on a
        // table and the roll does not, which decides whether the table mode lists anything.
        Datas::backgroundDefs = {std::make_shared<BackgroundDef>(70, "roll", "bg", "Rooms", "", false, ThumbnailSize::Medium, false),
                                 std::make_shared<BackgroundDef>(71, "kitchen", "bg", "Rooms", "", true, ThumbnailSize::Medium, false)};
        Datas::garnitureFolders = {Folder("Rims")};
        auto rim = [](int id, std::string name, std::string shape) {
            return std::make_shared<GarnitureDef>(id, name, name, "", std::move(shape), "Rims", Tortavia::Range2{}, false, ThumbnailSize::Medium, false,
                                                  std::vector<std::string>{}, std::vector<std::string>{});
        };
        Datas::garnitureDefs = {rim(80, "pearls", "Round"), rim(81, "shells", "Round"), rim(82, "cubes", "Square")};
        Datas::particleFolders = {"Sweet"};
        Datas::particles.clear();
        auto sprinkles = std::make_shared<ParticleData>();
        sprinkles->id = "sprinkles";
        sprinkles->folder = "Sweet";
        // An effect is shown through the decoration named by its colour. \"cherry\" is in the
        // catalogue above, and the other name matches nothing, so that effect has to be dropped.
        for (auto colorId : {"cherry", "nothing_of_that_name"}) {
            auto particle = std::make_shared<ParticleData>(*sprinkles);
            auto color = std::make_shared<ColorVariationData>();
            color->id = colorId;
            particle->id = std::string("sprinkles_") + colorId;
            particle->colors = {color};
            Datas::particles.push_back(particle);
        }
        Datas::state = Datas::State::Loaded;
        // The inventory is built from the catalogue, so it comes after the last definition. A test
        // that adds definitions later has to reset it and build it again.
        Inventory::Init();

        engine::Node& root = engine::Scenes().persistentScene().root();
        auto& canvas = ShellView::Stretch(&root, "UI");
        canvas.node().AddComponent<engine::Canvas>();
        main = &OptionStripView::Build(canvas.node(), "Main", 0.f);
        sub = &OptionStripView::Build(canvas.node(), "Sub", 522.f);
        // The modes get the strips, the field and the buttons through this one struct, and a test
        // keeps it alive for as long as its modes.
        widgets.editModePanel = *main;
        widgets.editSubModePanel = *sub;
        widgets.editSubModeRect = sub->node().GetComponent<engine::RectTransform>();
        auto& field = ShellView::Rect(&canvas.node(), "Search");
        widgets.searchInputField = field.node().AddComponent<engine::InputField>();
        widgets.searchInputCanvasGroup = field.node().AddComponent<engine::CanvasGroup>();
        widgets.addLayerButton = ShellView::Rect(&canvas.node(), "Add").node().AddComponent<engine::Button>();
        widgets.removeLayerButton = ShellView::Rect(&canvas.node(), "Remove").node().AddComponent<engine::Button>();
        widgets.layersButtons = widgets.addLayerButton->node();

        // The layers are not loaded yet. The base and the background are written into the info
        // first, and LoadLayers below builds from them once the controllers are in place.
        cake = &MakeCake({{0.2f, 1.f}}, false);
        cake->cakeInfo->layerInfos[0]->baseId = 1;
        cake->cakeInfo->backgroundId = "roll";
        editor = &engine::CreateNode("Editor").AddComponent<TestEditor>();
        editor->cakeModel = *cake;
        touch = &cake->node().AddComponent<CakeTouchController>();
        touch->cake = *cake;
        cake->LoadLayers(true);
        Frames(2);
    }

    // The strip item showing the option named so; null when none.
    EditModePanelItem* Item(EditModePanel& strip, const std::string& name) { return strip.GetItem(name); }
    // Chooses an option as a tap would and gives the mode a frame to react. The assertion leaves
    // just this helper, so after a missing option the test itself carries on with its later
    // checks.
    void Pick(EditModePanel& strip, const std::string& name) {
        EditModePanelItem* item = Item(strip, name);
        ASSERT_TRUE(item) << name;
        item->Select();
        Frames(1);
    }
    // Reads the strip in the order seen on screen. The item list need not be in that order, since
    // options can be inserted at either end, so the nodes are sorted by their place among their
    // siblings.
    std::vector<std::string> Names(const EditModePanel& strip) {
        std::vector<engine::Node*> nodes;
        for (const auto& i : strip.items)
            if (i) nodes.push_back(&i->node());
        std::sort(nodes.begin(), nodes.end(), [](auto* a, auto* b) { return a->siblingIndex() < b->siblingIndex(); });
        std::vector<std::string> names;
        for (auto* n : nodes) names.push_back(n->GetComponent<EditModePanelItem>()->option->optionName());
        return names;
    }

    EditModePanel* main = nullptr;
    EditModePanel* sub = nullptr;
    EditModeWidgets widgets;
    CakeModel* cake = nullptr;
    TestEditor* editor = nullptr;
    CakeTouchController* touch = nullptr;
};

// Folders, then "Search" last; a folder's item is remembered; choosing an item hands its id over.
TEST_F(EditModesTest, TheDecorationModeRemembersTheItemOfEachFolder) {
    // The mode is constructed first and fills the strips on Activate, so nothing is listed before
    // that call.
    DecorEditMode mode(*editor, &widgets);
    mode.Activate();
    Frames(1);
    EXPECT_EQ(Names(*main), (std::vector<std::string>{"Fruit", "Nuts", "", "Search"}));
    Pick(*main, "Fruit");
    EXPECT_EQ(touch->mode(), Mode::DecorPlacement);
    EXPECT_EQ(touch->decorId(), 10) << "a folder starts on its first item";
    Frames(2);
    // Raspberry is missing because it belongs to the same set as strawberry and is reached by
    // unfolding that item.
    EXPECT_EQ(Names(*sub), (std::vector<std::string>{"strawberry", "cherry"}));
    // Cherry is picked because it is not the folder's first item; getting it back later can't be
    // mistaken for the default.
    Pick(*sub, "cherry");
    EXPECT_EQ(touch->decorId(), 12);
    Pick(*main, "Nuts");
    EXPECT_EQ(touch->decorId(), 20);
    Pick(*main, "Fruit");
    EXPECT_EQ(touch->decorId(), 12) << "the folder's last choice comes back";

    // Deactivated and activated again, one subscription per handler: one choice notifies once.
    mode.Deactivate();
    mode.Activate();
    Frames(2);
    // Measured after the second activation. If Deactivate left a handler behind, the pick below
    // would raise the counter by two.
    const int before = editor->editing;
    Pick(*main, "Nuts");
    EXPECT_EQ(editor->editing, before + 1);
    mode.Deactivate();
    // A mode that is left must also stop the touch controller, or touches would go on placing
    // decorations.
    EXPECT_EQ(touch->mode(), Mode::None);
}

// The folder with the empty name takes every decoration off; one undo brings them back, and no
// group goes on naming the removed ones.
TEST_F(EditModesTest, TheEmptyFolderRemovesEveryDecorationAsOneStep) {
    // The instance ids run from 1 to 3, and the group below takes the first two, so one decoration
    // is outside any group.
    for (int i = 1; i <= 3; ++i) {
        auto d = std::make_shared<DecorInfo>(0, glm::vec3(0.f), glm::vec3(0.f), 0, i);
        cake->cakeInfo->decorInfos.push_back(d);
    }
    auto group = std::make_shared<DecorGroupInfo>(4);
    group->Add(*cake->cakeInfo->decorInfos[0]);
    group->Add(*cake->cakeInfo->decorInfos[1]);
    cake->cakeInfo->decorGroups.push_back(group);
    DecorEditMode mode(*editor, &widgets);
    mode.Activate();
    Frames(1);
    // A folder is opened first, so the touch controller is placing decorations when they are
    // removed, and its return to None is a real change.
    Pick(*main, "Fruit");
    Pick(*main, "");
    EXPECT_TRUE(cake->cakeInfo->decorInfos.empty());
    EXPECT_TRUE(cake->cakeInfo->decorGroups.empty());
    EXPECT_EQ(touch->mode(), Mode::None);
    // Fatal on purpose: Undo makes sense only if the removal was recorded as one step covering the
    // whole cake.
    ASSERT_EQ(editor->history->lastAction(), "FullCakeHistoryItem");
    editor->history->Undo(*cake);
    EXPECT_EQ(cake->cakeInfo->decorInfos.size(), 3u);
}

// Search by name needs three letters and finds an item by a variation's name as well; by tags,
// the tag whose title holds the text earliest wins, ties going to title order.
TEST_F(EditModesTest, TheSearchFiltersByNameAndChoosesTagsByPosition) {
    DecorEditMode mode(*editor, &widgets);
    // Set before Activate, so the mode starts with the kind of search the test needs.
    mode.searchKind = CakeEditMode::SearchKind::ByName;
    mode.Activate();
    Frames(1);
    Pick(*main, "Search");
    // Two letters are below the limit, so the strip stays hidden even though \"ra\" occurs in both
    // strawberry and raspberry.
    widgets.searchInputField->SetText("ra");
    EXPECT_FALSE(sub->node().activeSelf());
    // Capitals are used to show that case doesn't matter. \"ras\" is found in raspberry and not in
    // strawberry, so the head can come up only through its member.
    widgets.searchInputField->SetText("RAS");
    Frames(1);
    EXPECT_TRUE(sub->node().activeSelf());
    EXPECT_EQ(Names(*sub), std::vector<std::string>{"strawberry"}) << "the set's head, found by its member raspberry";
    EXPECT_EQ(widgets.editSubModeRect->anchoredPosition().y, CakeEditMode::kSubStripSearchY);
    Pick(*main, "Nuts");
    // The strip sits at another height while searching and has to return when a folder is chosen.
    EXPECT_EQ(widgets.editSubModeRect->anchoredPosition().y, CakeEditMode::kSubStripY);

    // Opens the inherited ChooseTag to the test. It is called without an object, so no mode is
    // created here.
    struct Probe : CakeEditMode {
        using CakeEditMode::ChooseTag;
    };
    const std::vector<TagDef> tags{TagDef("green", "Green"), TagDef("red", "Red"), TagDef("b", "Reef"), TagDef("a", "Rebus")};
    // \"re\" begins at 1 in Green and at 0 in Red, so Red wins although Green comes first in the
    // list.
    EXPECT_EQ(Probe::ChooseTag("re", {tags[0], tags[1]})->title, "Red");
    // Red, Reef and Rebus all begin with the text. By title Rebus comes before Red and Red before
    // Reef, so Rebus wins the tie.
    EXPECT_EQ(Probe::ChooseTag("re", tags)->title, "Rebus");
    // An empty text would be found at the start of any title, so it is treated as no search and
    // gives null.
    EXPECT_EQ(Probe::ChooseTag("", tags), nullptr);
}

// Adding a tier makes it 1.25 times the last one; the number scale grows from three tiers on;
// the buttons keep the cake between one and six tiers; each change is one undo step.
TEST_F(EditModesTest, TheTiersModeAddsAndRemovesTiers) {
    // The buttons' handlers are called directly. They have to keep the limits themselves, and the
    // interactable flags just show them to the user.
    LayersEditMode mode(*editor, &widgets);
    mode.Activate();
    Frames(1);
    EXPECT_EQ(touch->mode(), Mode::LayerShapeEdit);
    EXPECT_EQ(touch->activeShape, "Round");
    // With one tier there is nothing that may be removed, so this button is off from the moment
    // the mode starts.
    EXPECT_FALSE(widgets.removeLayerButton->interactable());
    EXPECT_TRUE(widgets.addLayerButton->interactable());
    const auto& tiers = cake->cakeInfo->layerInfos;
    // Values for two to six tiers, each 1.2 times the one before, so the index is the tier count
    // less two.
    const std::vector<float> numberScales{1.f, 1.2f, 1.44f, 1.728f, 2.0736f};
    for (int count = 2; count <= 6; ++count) {
        mode.OnAddLayerClick();
        Frames(1);
        ASSERT_EQ(cake->LayersCount(), count);
        // With three tiers the last one has scale 1.25 x 1.25 = 1.5625 and height 0.2 x 1.5625 =
        // 0.3125, since both grow by the same factor.
        EXPECT_NEAR(tiers.back()->scale, std::pow(1.25f, count - 1), 1e-4f);
        EXPECT_NEAR(tiers.back()->height, 0.2f * std::pow(1.25f, count - 1), 1e-4f);
        EXPECT_NEAR(cake->cakeInfo->numberScale, numberScales[count - 2], 1e-4f);
    }
    EXPECT_FALSE(widgets.addLayerButton->interactable());
    EXPECT_TRUE(widgets.removeLayerButton->interactable());
    // Called although the button is off: at six tiers the handler must do nothing.
    mode.OnAddLayerClick();
    EXPECT_EQ(cake->LayersCount(), 6);
    // A garnish of the last tier leaves its group with the tier.
    auto rim = std::make_shared<GarnitureInfo>(80, 0.f, 0.f, 5, 1);
    // The garnish is both on the tier and in a group, so removing the tier must clear it from two
    // places.
    tiers.back()->garnitureInfos.push_back(rim);
    auto group = std::make_shared<GarnitureGroupInfo>(2);
    group->Add(*rim);
    cake->cakeInfo->garnitureGroups.push_back(group);
    mode.OnRemoveLayerClick();
    EXPECT_TRUE(cake->cakeInfo->garnitureGroups.empty());
    // One removal has brought six tiers down to five, and three more leave two, where the number
    // scale is back at 1.
    for (int i = 0; i < 3; ++i) mode.OnRemoveLayerClick();
    Frames(1);
    EXPECT_EQ(cake->LayersCount(), 2);
    EXPECT_FLOAT_EQ(cake->cakeInfo->numberScale, 1.f);
    // One undo returns one tier, so the removals are separate steps and not one joint change.
    editor->history->Undo(*cake);
    Frames(1);
    EXPECT_EQ(cake->cakeInfo->layerInfos.size(), 3u);
    Pick(*main, "Square");
    EXPECT_EQ(touch->activeShape, "Square");
}

// The plate's empty option takes the plate away as one step; the table mode lists tables only
// under a background that stands on one, also after undo brings such a background back.
TEST_F(EditModesTest, PlateTableAndBackgroundChoicesAreSteps) {
    // Written straight into the info and not through the mode, so the history holds no step for it
    // and Undo has just the removal to take back.
    cake->cakeInfo->plateId = 50;
    PlateEditMode plate(*editor, &widgets);
    plate.Activate();
    Frames(1);
    EXPECT_EQ(Names(*main).front(), "") << "none comes first";
    Pick(*main, "");
    EXPECT_EQ(cake->cakeInfo->plateId, 0);
    EXPECT_EQ(editor->history->lastAction(), "PlateHistoryItem");
    editor->history->Undo(*cake);
    EXPECT_EQ(cake->cakeInfo->plateId, 50);
    // The modes share the strips and the touch controller, so one is deactivated before the next
    // is activated.
    plate.Deactivate();

    TableEditMode table(*editor, &widgets);
    table.Activate();
    Frames(1);
    EXPECT_TRUE(main->items.empty()) << "the roll stands on no table";
    EXPECT_FALSE(main->background->enabled()) << "an empty strip draws no blank card";
    table.Deactivate();

    BackgroundEditMode background(*editor, &widgets);
    background.Activate();
    Frames(1);
    // The sub strip is used without choosing a folder first: on activation the mode has already
    // opened the one holding the current background.
    Pick(*sub, "kitchen");
    EXPECT_EQ(cake->cakeInfo->backgroundId, "kitchen");
    // Choosing the current background again must not add a step. If it did, the single Undo below
    // would end on the kitchen again and the table list would not empty.
    Pick(*sub, "kitchen");
    EXPECT_EQ(editor->history->lastAction(), "BackgroundHistoryItem");
    background.Deactivate();

    table.Activate();
    Frames(1);
    EXPECT_EQ(Names(*main), std::vector<std::string>{"oak"});
    EXPECT_TRUE(main->background->enabled());
    editor->history->Undo(*cake);  // back to the roll
    // Undo is called on the history directly, so the test tells the mode about the change itself.
    table.OnCakeChanged();
    EXPECT_TRUE(main->items.empty());
    // The way back is checked too: the mode must fill a list it has emptied, not just clear one.
    editor->history->Redo(*cake);
    table.OnCakeChanged();
    Frames(1);
    EXPECT_EQ(Names(*main), std::vector<std::string>{"oak"}) << "the cleared tables come back";
}

// The ribbon mode offers "none" first, and still after the tier's shape changed; a ribbon of a
// set of three shows three variations.
TEST_F(EditModesTest, TheRibbonModeKeepsItsNoneOption) {
    // Options follow the current tier's shape. For Round there is one set of three, shown by its
    // head, and the Square ribbon is left out.
    RibbonEditMode mode(*editor, &widgets);
    mode.Activate();
    Frames(1);
    EXPECT_EQ(Names(*main), (std::vector<std::string>{"", "satin_a"}));
    Pick(*main, "satin_a");
    // Choosing the head hands over its own id, 40, before any variation is picked on the sub
    // strip.
    EXPECT_EQ(touch->ribbonId, 40);
    Frames(1);
    EXPECT_EQ(Names(*sub), (std::vector<std::string>{"satin_a", "satin_b", "satin_c"}));
    EXPECT_TRUE(sub->node().activeSelf());
    // The shape is changed in the data alone, so the strip stays as it was until OnCakeChanged
    // compares the shapes.
    cake->cakeInfo->layerInfos[0]->shape = "Square";
    mode.OnCakeChanged();
    Frames(1);
    EXPECT_EQ(Names(*main), (std::vector<std::string>{"", "lace"}));
    EXPECT_EQ(touch->activeShape, "Square");
    Pick(*main, "");
    // Id 0 stands for no ribbon.
    EXPECT_EQ(touch->ribbonId, 0);
}

// An item heading four variations widens to 4 x 250 + 3 x 10 + 20 over 0.3 s when chosen;
// choosing a variation folds it to 250 with that variation's picture.
TEST_F(EditModesTest, AnItemUnfoldsAndFoldsItsVariations) {
    // Brings the set to four members. The inventory was built in SetUp, so it has to be reset and
    // built again before the strip can see them.
    Datas::decorDefs.push_back(Decor(13, "blackberry", "Fruit", "berry"));
    Datas::decorDefs.push_back(Decor(14, "blueberry", "Fruit", "berry"));
    Inventory::Reset();
    Inventory::Init();
    std::vector<std::string> chosen;
    // A null option is recorded as \"?\", so an unexpected one shows up in the comparison and does
    // not crash the test.
    main->OnSuboptionSelect.Add([&](EditModeOptionPtr o) { chosen.push_back(o ? o->optionName() : "?"); });
    main->Setup(Inventory::decorItemsItemsByFolder["Fruit"], "Decors", true);
    Frames(2);
    EditModePanelItem& berry = *Item(*main, "strawberry");
    ASSERT_TRUE(berry.HasSubItems());
    // 188 is the width of an item that is not chosen; a chosen one measures 250 when folded. The
    // widths below follow from these two.
    EXPECT_FLOAT_EQ(berry.Width(), 188.f);
    berry.Select();
    // Halfway through the 0.3 s the width has to lie between the ends, which shows that it is
    // animated and does not jump.
    Seconds(0.15f);
    EXPECT_GT(berry.Width(), 250.f);
    EXPECT_LT(berry.Width(), 1050.f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(berry.Width(), 1050.f);
    EXPECT_TRUE(berry.isExpanded);
    EXPECT_FLOAT_EQ(berry.subitemsLayout->spacing.x, 10.f);

    // An empty sprite is enough, as it is compared by identity. It is put on the variation before
    // the choice, so the item must take over that very picture.
    auto sprite = engine::Sprite::Create(nullptr);
    EditModePanelItem& third = *berry.subitemsPanel->items[2];
    third.image->SetSprite(sprite);
    third.Select();
    Seconds(0.4f);
    // Folded, yet still chosen, hence 250 and not 188.
    EXPECT_FLOAT_EQ(berry.Width(), 250.f);
    EXPECT_EQ(berry.image->sprite(), sprite);
    EXPECT_EQ(berry.GetSelectedSubItem(), &third);
    // Unfolding the item reports nothing through this event, so the variation is the single entry.
    EXPECT_EQ(chosen, std::vector<std::string>{third.option->optionName()});

    // Choosing a neighbour takes the choice away, and the item shrinks from 250 to 188.
    Item(*main, "cherry")->Select();
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(berry.Width(), 188.f);
    EXPECT_FALSE(berry.IsSelcted());
}

// Pictures load one after another, 0.05 s apart.
TEST_F(EditModesTest, PicturesLoadOneAfterAnother) {
    // The list needs ten entries and the inventory may have fewer, so the items repeat. The strip
    // keeps one item per entry, also for repeats.
    InventoryList many;
    for (int i = 0; i < 10; ++i) many.push_back(Inventory::decorItems[i % Inventory::decorItems.size()]);
    main->Setup(many, "Decors", false);
    Frames(2);
    // Counts the pictures loaded so far; empty handles are skipped before they are followed.
    auto loaded = [&] {
        int n = 0;
        for (const auto& i : main->items) n += i && i->previewLoaded ? 1 : 0;
        return n;
    };
    EXPECT_EQ(loaded(), 1) << "the first at once";
    // Item 9 waits nine steps, 9 x 0.05 = 0.45 s, because the first one waits for nothing.
    EXPECT_EQ(main->items[9]->loadDelay, 9 * EditModePanel::kLoadStep);
    // Two frames have already passed above, so counting starts at 2. The limit of 120 ends the
    // loop if the picture never loads.
    int frames = 2;
    while (!main->items[9]->previewLoaded && frames < 120) {
        Frames(1);
        ++frames;
    }
    // Frames are counted at 60 a second, so the last picture is due around frame 27, give or take
    // two.
    EXPECT_NEAR(frames / 60.f, 0.45f, 2.f / 60.f);
}

// Null marks every option without an item; a scroll view no wider than its content never moves.
TEST_F(EditModesTest, SelectionByNoItemAndAStripThatCannotScroll) {
    // Set up from names, so these options carry no inventory item, and neither do the empty one
    // and the search.
    main->Setup(std::vector<std::string>{"Fruit"}, "CakeEditor/Decor");
    main->InsertEmptyOption(0);
    main->InsertSpecialOption("Search", "CakeEditor/Decor", true);
    Frames(1);
    // The cast picks the overload for items, since a bare nullptr does not say which one is meant.
    // Null equals \"no item\", which is true of all three options, so each is marked.
    main->UpdateSelection(static_cast<const InventoryItemInfo*>(nullptr));
    for (const auto& i : main->items) EXPECT_TRUE(i->IsSelcted()) << i->option->optionName();

    engine::ScrollRect& scroll = *main->scrollRect;
    // Makes the content exactly as wide as the view. The distance to scroll is then 0, and a
    // position worked out as a share of it would be 0 / 0, which is not a number.
    scroll.content()->SetSizeDelta({scroll.viewport()->width(), scroll.content()->sizeDelta().y});
    main->FocusScrollOnItem(main->items[0].get());
    // Gives the movement time to run, so a bad value would have reached the scroll view by now.
    Seconds(0.2f);
    EXPECT_FALSE(std::isnan(scroll.horizontalNormalizedPosition()));
}

// A set's options are its members, head first; a single item and the special kinds have none.
TEST_F(EditModesTest, OptionsNameThemselvesAndTheirVariations) {
    // The first item of the folder is the head of the berry set, whose members are strawberry and
    // raspberry.
    const auto& head = Inventory::decorItemsItemsByFolder["Fruit"].front();
    InventoryEditModeOption set(head, "Decors");
    EXPECT_TRUE(set.hasSubOptions());
    // The head counts as one of its own variations, so a set of two gives 2.
    EXPECT_EQ(set.numOfSubOptions(), 2);
    std::vector<std::string> names;
    for (const auto& o : set.GenerateSubOptions()) names.push_back(o->optionName());
    EXPECT_EQ(names, (std::vector<std::string>{"strawberry", "raspberry"}));
    InventoryEditModeOption single(Inventory::decorItemsItemsByFolder["Nuts"].front(), "Decors");
    // Walnut has no set, so it must report no variations and also return an empty list, not a list
    // holding itself.
    EXPECT_FALSE(single.hasSubOptions());
    EXPECT_TRUE(single.GenerateSubOptions().empty());
    EXPECT_EQ(EmptyEditModeOption().optionName(), "");
    // The item's name fills both the folder and the bundle name in the path, and the second
    // argument names the group of thumbnails.
    EXPECT_EQ(InventoryItemExtensions::MakeThumabnailUrl(*Inventory::GetBaseForShape("Round"), "Bases"),
              "Thumbnails/Bases/gloss_brown_th/android/gloss_brown_th.bundle");
}

// The tier modes follow the current tier's shape: another tier's shape replaces their lists
// and what they hand over; the garnish mode brings back what it remembered for that shape.
TEST_F(EditModesTest, ShapeBoundModesFollowTheCurrentTier) {
    // A second tier of another shape, so that moving between the tiers changes what the modes may
    // offer.
    auto square = std::make_shared<LayerInfo>(2);
    square->shape = "Square";
    square->height = 0.2f;
    cake->AddLayer(square);
    // Starts on the Round tier, so the later step to tier 1 is a real change.
    cake->SetLayerIndex(0);
    Frames(1);

    GarnitureEditMode garnishes(*editor, &widgets);
    garnishes.Activate();
    Frames(1);
    Pick(*main, "Rims");
    Frames(1);
    // Shells is not the first garnish for Round. Coming back to 81 later is therefore memory; the
    // default would be 80.
    Pick(*sub, "shells");
    EXPECT_EQ(touch->garnitureId(), 81);
    EXPECT_EQ(touch->mode(), Mode::GarniturePlacement);
    // The mode is not told by hand this time: changing the current tier must reach it through the
    // cake.
    cake->SetLayerIndex(1);
    Frames(1);
    EXPECT_EQ(Names(*sub), std::vector<std::string>{"cubes"});
    // Nothing was chosen for Square yet, so its first garnish is handed over along with the new
    // shape.
    EXPECT_EQ(touch->garnitureId(), 82);
    EXPECT_EQ(touch->activeShape, "Square");
    cake->SetLayerIndex(0);
    Frames(1);
    EXPECT_EQ(touch->garnitureId(), 81) << "the Round choice is remembered";
    // Left while the Round tier is current, so the base mode below starts from Round as well.
    garnishes.Deactivate();

    BaseEditMode bases(*editor, &widgets);
    bases.Activate();
    Frames(1);
    // The bases stand directly on the main strip, without folders, and the search follows them.
    EXPECT_EQ(Names(*main), (std::vector<std::string>{"gloss_brown", "Search"}));
    EXPECT_EQ(touch->mode(), Mode::BaseEdit);
    EXPECT_EQ(touch->baseId, 1);
    cake->SetLayerIndex(1);
    Frames(1);
    EXPECT_EQ(Names(*main), (std::vector<std::string>{"powdersquare_cocoa", "Search"}));
    // The id changes together with the list. If 1 stayed, the touch controller would put a Round
    // base on a Square tier.
    EXPECT_EQ(touch->baseId, 2);
    EXPECT_EQ(touch->activeShape, "Square");
    // A search left on comes back on.
    Pick(*main, "Search");
    // The mode object lives on between the two calls, which is how it can remember that the search
    // was on.
    bases.Deactivate();
    bases.Activate();
    Frames(1);
    EXPECT_TRUE(bases.itWasSearch);
    EXPECT_TRUE(Item(*main, "Search")->IsSelcted());
    bases.Deactivate();
}

// "None" comes first and is chosen until a folder is; a folder starts on its first topping.
TEST_F(EditModesTest, TheToppingModeOffersNoneFirst) {
    ToppingEditMode mode(*editor, &widgets);
    mode.Activate();
    Frames(1);
    EXPECT_EQ(Names(*main), (std::vector<std::string>{"", "Cream"}));
    // The tier has no topping, so the empty option is marked without a press.
    EXPECT_TRUE(Item(*main, "")->IsSelcted());
    EXPECT_EQ(touch->mode(), Mode::ToppingEdit);
    Pick(*main, "Cream");
    // Opening the folder already hands over its first topping, 30, with no pick on the sub strip.
    EXPECT_EQ(touch->toppingId, 30);
    Pick(*main, "");
    // Going back to the empty option sets 0, so that the last topping isn't applied any more.
    EXPECT_EQ(touch->toppingId, 0);
    mode.Deactivate();
}

// The particle mode lists its folder's effects by their first colour's decoration, leaving out
// one whose decoration is missing; its touch mode has no working step.
TEST_F(EditModesTest, TheParticleModeListsEffectsByTheirDecoration) {
    ParticlesEditMode mode(*editor, &widgets);
    // The folder is chosen in the constructor, so it can be read before Activate.
    EXPECT_EQ(mode.currentFolder, "Sweet");
    mode.Activate();
    Frames(1);
    // The effect appears under its decoration's name, \"cherry\", not under its own id. The other
    // effect of the folder has no decoration and is left out.
    EXPECT_EQ(Names(*sub), std::vector<std::string>{"cherry"});
    EXPECT_EQ(touch->mode(), Mode::ParticleEdit);
    Pick(*sub, "cherry");
    // Fatal, because the next line follows the pointer.
    ASSERT_TRUE(mode.currentParticle);
    // The pick leads back from the decoration on the strip to the effect it stands for.
    EXPECT_EQ(mode.currentParticle->id, "sprinkles_cherry");
    mode.Deactivate();
    EXPECT_EQ(touch->mode(), Mode::None);
}

// Items pictured by shipped textures: the same options and variations as from the server.
TEST_F(EditModesTest, ShippedPicturesServeItemsToo) {
    // This path takes pictures from the program's own textures. Grouping into sets must work as it
    // does for pictures that are loaded.
    main->SetupLocal(Inventory::decorItemsItemsByFolder["Fruit"], "CakeEditor/Decor", true);
    Frames(2);
    EXPECT_EQ(Names(*main), (std::vector<std::string>{"strawberry", "cherry"}));
    EditModePanelItem& berry = *Item(*main, "strawberry");
    EXPECT_TRUE(berry.HasSubItems());
    // A texture that isn't there still counts as loaded, or the item would show its loading sign
    // for good.
    EXPECT_TRUE(berry.previewLoaded);
    EXPECT_FALSE(berry.indicator->activeSelf()) << "a missing shipped picture leaves the template's picture";
}

// The plain tier pick: a swipe to the left cancels it, one to the right still picks the tier under the release.
TEST_F(TouchTest, TheTierPickIgnoresASwipeToTheLeft) {
    // Two tiers, with the lower one made current, so a pick of the upper one can be seen in the
    // index.
    Open({"Round", "Round"});
    touch->SetMode(Mode::LayerSelection);
    cake->SetLayerIndex(0);
    const glm::vec2 upper = TierFront(1);
    // Measured against the screen height, so the swipe has the same weight at any resolution.
    const float swipe = 0.06f * engine::Screen::height();
    // Both drags end on the same point of the upper tier and differ just in where they start, so
    // the direction alone explains the two results.
    Drag(upper + glm::vec2(swipe, 0.f), upper, 6);
    EXPECT_EQ(cake->LayerIndex(), 0) << "cancelled";
    Drag(upper - glm::vec2(swipe, 0.f), upper, 6);
    EXPECT_EQ(cake->LayerIndex(), 1);
}

}  // namespace
}  // namespace touchtest

// The palette preview: entries built by the coloring palette's rules, the
// order panel's moves through the cake description, and the icon colour
// panel writing the tint text where the level will read it.

#include <gtest/gtest.h>

#include <functional>

#include <engine/ui/image.h>
#include <engine/ui/slider.h>

#include "designer/tools/hc_thumbnail_color_panel.h"
#include "designer/tools/hc_thumbnail_order_override_panel.h"
#include "designer/tools/hc_thumbnails_list.h"
#include "tools_fixture.h"

namespace {

using Kind = HCThumbnailItem::Kind;
// The two overrides differ in their second number as well as in colour, so a list holding both has
// two distinct members whose order can be swapped.
const ColorOverrideData kRed(0, 0, std::string("#FF0000"));
const ColorOverrideData kBlue(0, 1, std::string("#0000FF"));

class PalettePreviewTest : public toolstest::ToolsTest {
  protected:
    // Builds the whole preview by hand: one inactive template entry per kind under content, the
    // order and colour panels, and the sliders. The templates share their parent with the rows
    // made from them, which is why child counts include eight extra nodes.
    PalettePreviewTest() {
        engine::Node& root = engine::CreateNode("Preview");
        list = &root.AddComponent<HCThumbnailsList>();
        list->content = &root.AddChild("content");
        for (Kind kind : {Kind::Decor, Kind::Garniture, Kind::Ribbon, Kind::Topping, Kind::Base, Kind::Plate,
                          Kind::Table, Kind::Background}) {
            engine::Node& n = list->content->AddChild("entry");
            HCThumbnailItem& e = HCThumbnailItem::AddTo(kind, n);
            e.icon = &n.AddChild("icon").AddComponent<engine::UiImage>();
            e.selection = &n.AddChild("selection");
            n.SetActive(false);
            list->SourceFor(kind) = n;
        }
        order = &root.AddChild("order").AddComponent<HCThumbnailOrderOverridePanel>();
        color = &root.AddChild("color").AddComponent<HCThumbnailColorPanel>();
        for (auto* s : {&color->redValueSlider, &color->greenValueSlider, &color->blueValueSlider})
            *s = &root.AddChild("slider").AddComponent<engine::Slider>();
        color->icon = &root.AddChild("panelIcon").AddComponent<engine::UiImage>();
        // These listeners pass a slider's change to the panel, so a test that sets a slider value
        // goes through the panel's own handlers.
        color->redValueSlider->OnValueChanged.Add([this](float v) { color->OnRedValueChange(v); });
        color->greenValueSlider->OnValueChanged.Add([this](float v) { color->OnGreenValueChange(v); });
        color->blueValueSlider->OnValueChanged.Add([this](float v) { color->OnBlueValueChange(v); });
        list->orderPanel = *order;
        list->colorPanel = *color;
        list->clearButton = &root.AddChild("clear");
        // Drops what was logged during the set-up, so tests that count log lines start from
        // nothing.
        log.clear();
    }

    void Refresh() {
        list->OnRefresButtonClick();
        Frame();
    }
    // Writes the list as text, a short mark for the kind followed by the number of members: "D2 G1
    // " is a decoration entry of two, then a garnish entry of one. The marks are looked up by the
    // numeric value of Kind, so they must keep the order of that enum.
    std::string Kinds() const {
        static const char* names[] = {"D", "G", "R", "T", "B", "P", "Tb", "Bg"};
        std::string s;
        for (auto& e : list->items()) s += std::string(names[static_cast<int>(e->kind())]) + std::to_string(e->count()) + " ";
        return s;
    }
    // Priorities of the garnishes, tier by tier in list order.
    std::vector<int> Priorities() const {
        std::vector<int> out;
        for (auto& t : cake->cakeInfo->layerInfos)
            for (auto& g : t->garnitureInfos) out.push_back(g->orderPriority);
        return out;
    }
    // Selects by position in the current list. Moves and refreshes change positions, so an index
    // used before one may mean another entry after it.
    void Select(int index) { list->OnItemSelect(list->GetItemAt(index)); }

    HCThumbnailsList* list = nullptr;
    HCThumbnailOrderOverridePanel* order = nullptr;
    HCThumbnailColorPanel* color = nullptr;
};

TEST_F(PalettePreviewTest, EntriesFollowThePaletteRulesAndATappedToppingOpensOnlyTheColourPanel) {
    auto& decors = cake->cakeInfo->decorInfos;
    // Instances 1 and 3 carry red and blue in opposite order and form D2; instance 2 has blue only
    // and stands alone although its id is also 1; id 2 gives the third entry.
    decors = {Decor(1, 1, {kRed, kBlue}), Decor(1, 2, {kBlue}), Decor(1, 3, {kBlue, kRed}), Decor(2, 4)};
    auto top = Tier(5, 7);
    top->hiddenBaseParts = {0};
    Tier(5, 0, 0, true);
    auto bottom = Tier(5, 7);
    Tier(6);
    // Garnish 3 occurs on both tiers, with priority 0 above and 2 below. It becomes one entry, G2,
    // represented by the lower tier's garnish, which the check on entry 3 confirms.
    top->garnitureInfos = {Garniture(3, 0, 1, 0), Garniture(4, 0, 2, 1)};
    bottom->garnitureInfos = {Garniture(3, 2, 1, 2)};

    Refresh();
    // Same overrides in another order share an entry; a later garnish of higher priority
    // represents its group; the hidden piece and the non-colorizable tier count nothing.
    const std::string expected = "D2 D1 D1 G2 G1 T2 B1 B1 Bg1 ";
    EXPECT_EQ(Kinds(), expected);
    EXPECT_EQ(static_cast<HCGarnitureThumbnailItem*>(list->GetItemAt(3))->info, bottom->garnitureInfos[0]);
    // The number shown on an entry starts at 1, while list positions start at 0.
    for (int i = 0; i < list->Count(); ++i) EXPECT_EQ(list->GetItemAt(i)->number(), i + 1);
    Refresh();
    EXPECT_EQ(Kinds(), expected) << "a second refresh builds the same entries";
    EXPECT_EQ(list->content->childCount(), static_cast<std::size_t>(list->Count()) + 8) << "the old rows are gone, the templates stay";

    // Entry 5 is the topping: three decoration entries and two garnish entries come before it.
    Select(5);
    EXPECT_TRUE(color->node().activeSelf());
    EXPECT_EQ(color->thumbnailItem.get(), list->GetItemAt(5));
    EXPECT_FALSE(order->node().activeSelf());
    EXPECT_FALSE(list->clearButton->activeSelf());
    // Going on to a decoration opens the order panel and moves the selection mark, so the former
    // entry must lose its own.
    Select(0);
    EXPECT_TRUE(order->node().activeSelf());
    EXPECT_TRUE(list->GetItemAt(0)->selection->activeSelf());
    EXPECT_FALSE(list->GetItemAt(5)->selection->activeSelf());
}

// A, B, C: three garnish groups of priority 0 on one tier, in that order.
TEST_F(PalettePreviewTest, GarnishMovesRewritePrioritiesSoThePaletteGivesTheNewOrder) {
    struct Case {
        const char* name;
        int entry;
        // A pointer to the panel's method, so that one loop can run all four moves.
        void (HCThumbnailOrderOverridePanel::*move)();
        std::vector<int> priorities;  // A, B, C
        std::vector<int> order;       // item ids of the preview's garnish entries
    };
    // Higher priorities come first and equal ones keep the order of the description. After "step
    // right on A" the values -1, 0, -2 read B, A, C; after "step left on B" the values 0, 1, 0 put
    // B first and leave A before C.
    const std::vector<Case> cases{
        {"step right on A", 0, &HCThumbnailOrderOverridePanel::OnStepRightClick, {-1, 0, -2}, {11, 10, 12}},
        {"full left on C", 2, &HCThumbnailOrderOverridePanel::OnFullLeftClick, {0, -1, 1}, {12, 10, 11}},
        {"step left on B", 1, &HCThumbnailOrderOverridePanel::OnStepLeftClick, {0, 1, 0}, {11, 10, 12}},
        {"full right on A", 0, &HCThumbnailOrderOverridePanel::OnFullRightClick, {-1, 1, 0}, {11, 12, 10}},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh tier, since the move before has rewritten priorities, and
        // refreshes before selecting so that the entry index refers to the new list.
        cake->cakeInfo->layerInfos.clear();
        auto tier = Tier(5);
        tier->garnitureInfos = {Garniture(10, 0, 1), Garniture(11, 0, 2), Garniture(12, 0, 3)};
        Refresh();
        Select(c.entry);
        std::invoke(c.move, order);
        EXPECT_EQ(Priorities(), c.priorities) << c.name;
        std::vector<int> shown;
        // Read before any refresh: the move itself must already have reordered the rows. The
        // second reading, after a refresh, proves that the stored priorities alone lead to the
        // same order.
        for (int i = 0; i < 3; ++i) shown.push_back(static_cast<HCGarnitureThumbnailItem*>(list->GetItemAt(i))->info->id);
        EXPECT_EQ(shown, c.order) << c.name;
        Refresh();
        std::vector<int> rebuilt;
        for (int i = 0; i < 3; ++i) rebuilt.push_back(static_cast<HCGarnitureThumbnailItem*>(list->GetItemAt(i))->info->id);
        EXPECT_EQ(rebuilt, c.order) << c.name << ": the palette built afresh agrees";
    }
}

TEST_F(PalettePreviewTest, DecorationMovesReorderTheDescriptionAndARepeatedIdIsReported) {
    auto& decors = cake->cakeInfo->decorInfos;
    decors = {Decor(1, 1), Decor(2, 2), Decor(1, 3), Decor(3, 4)};
    Tier(5);
    Refresh();
    Select(0);
    // Decorations are ordered by their place in decorInfos, not by a priority. The entry for id 1
    // holds instances 1 and 3, and both end up behind 2 and 4.
    order->OnFullRightClick();
    std::vector<int> ids;
    for (auto& d : decors) ids.push_back(d->instanceId);
    EXPECT_EQ(ids, (std::vector<int>{2, 4, 1, 3})) << "the whole group goes behind the others, in its order";
    // The panel keeps its entry through the move, so its new position can be looked up: last of
    // three.
    EXPECT_EQ(list->IndexOf(order->thumbnailItem.get()), 2);

    Select(2);
    order->OnFullLeftClick();
    ids.clear();
    for (auto& d : decors) ids.push_back(d->instanceId);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 4, 3})) << "only the group's first decoration goes to the front";
    EXPECT_TRUE(Messages().empty());

    // The last decoration is instance 3; giving it the number 1 makes two decorations share an
    // instance id. The next move must report this, even though the entry moved is the one for id
    // 2, which does not contain either of them.
    decors[3]->instanceId = 1;
    Refresh();
    Select(1);
    order->OnStepRightClick();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Cake broken!!!"}));
}

TEST_F(PalettePreviewTest, BasePrioritiesMoveThroughTheWholeGroupAndARunawayAdjustmentStops) {
    auto first = Tier(5, 0, 0);
    auto twin = Tier(5, 0, 0);
    auto plain = Tier(5, 0, 0, true);
    // At -300 this base lies far below the others, too far for an adjustment that gives up after
    // 101 units.
    auto low = Tier(6, 0, -300);
    Refresh();
    ASSERT_EQ(Kinds(), "B2 B1 Bg1 ");
    Select(0);
    order->OnStepRightClick();
    // 101 units down, then the adjustment gives up and says so.
    EXPECT_EQ(first->baseOrderPriority, -101);
    // Both tiers of the entry are lowered together, so the group does not split, and the message
    // is logged once for the whole move.
    EXPECT_EQ(twin->baseOrderPriority, -101);
    EXPECT_EQ(plain->baseOrderPriority, 0) << "a non-colorizable tier is never changed";
    EXPECT_EQ(std::count(log.begin(), log.end(), "inf loop"), 1);
    EXPECT_EQ(list->IndexOf(order->thumbnailItem.get()), 1);

    // The rows have changed places, so position 0 is now base 6. Moving it fully left lifts it
    // from -300 to -100, one above the group's -101.
    Select(0);
    order->OnFullLeftClick();
    EXPECT_EQ(low->baseOrderPriority, -100);
    EXPECT_EQ(first->baseOrderPriority, -101);
}

TEST_F(PalettePreviewTest, TheColourPanelWritesTheTintTextIntoEveryMemberOfTheEntry) {
    Tier(5);
    // a and b share an id and so form one entry; other has its own entry and shows that a tint
    // stays within the selected one.
    auto a = Decor(1, 1), b = Decor(1, 2), other = Decor(2, 3);
    LiveDecor(a, glm::vec4(1.f));
    LiveDecor(b, glm::vec4(1.f));
    LiveDecor(other, glm::vec4(1.f));
    Refresh();
    Select(0);
    HCThumbnailItem* entry = list->GetItemAt(0);
    // The sliders run from 0 to 1 per channel; green 0, blue 0 and red 1 become the text #FF0000.
    color->greenValueSlider->SetValue(0.f);
    color->blueValueSlider->SetValue(0.f);
    color->redValueSlider->SetValue(1.f);
    EXPECT_EQ(a->thumbnailColor, "#FF0000");
    EXPECT_EQ(b->thumbnailColor, "#FF0000");
    EXPECT_EQ(other->thumbnailColor, "");

    // The last two digits are the alpha: hexadecimal 80 is 128, so the icons get 128 / 255, about
    // 0.5, while the stored text keeps the three colour channels only.
    eng().input().SetClipboard("#00FF0080");
    color->OnPasteColorClick();
    EXPECT_EQ(a->thumbnailColor, "#00FF00") << "the stored text has no alpha";
    EXPECT_NEAR(entry->icon->color().a, 128.f / 255.f, 1e-6f);
    EXPECT_NEAR(color->icon->color().a, 128.f / 255.f, 1e-6f);
    // Text that cannot be read as a colour must leave the last good tint in place.
    eng().input().SetClipboard("not a colour");
    color->OnPasteColorClick();
    EXPECT_EQ(a->thumbnailColor, "#00FF00");

    // Reset: no text; the tint comes from the overrides, white when none is set.
    a->colors = b->colors = {kBlue};
    color->OnResetColorClick();
    EXPECT_EQ(a->thumbnailColor, "");
    // The alpha is 1 again, so the half-transparent tint pasted earlier does not survive the
    // reset.
    EXPECT_EQ(entry->icon->color(), glm::vec4(0.f, 0.f, 1.f, 1.f));
    color->OnCopyColorClick();
    // Copying takes the tint on show, here the blue from the overrides, and not the stored text.
    EXPECT_EQ(eng().input().GetClipboard(), "#0000FF");
    EXPECT_FLOAT_EQ(color->blueValueSlider->value(), 1.f);
}

TEST(IconTint, TheEntrysOwnTextWinsUnlessWhiteThenTheLastColouredOverride) {
    // A colour that occurs in none of the texts or overrides, so a result equal to it can only
    // mean that the icon was left as it was.
    const glm::vec4 current(0.2f, 0.3f, 0.4f, 1.f);
    const std::vector<ColorOverrideData> overrides{kRed, ColorOverrideData(1, 0, std::string("#FFFFFF")), kBlue};
    // With overrides that are all white the result is full white, not the current colour.
    const std::vector<ColorOverrideData> whites{ColorOverrideData(0, 0, std::string("#FFFFFF"))};
    EXPECT_EQ(HCThumbnailItem::IconTint("#00FF00", &overrides, current), glm::vec4(0, 1, 0, 1));
    // White text and unreadable text both keep the current colour. Neither falls through to the
    // overrides, whose last coloured entry would give blue.
    EXPECT_EQ(HCThumbnailItem::IconTint("#FFFFFF", &overrides, current), current);
    EXPECT_EQ(HCThumbnailItem::IconTint("nonsense", &overrides, current), current);
    EXPECT_EQ(HCThumbnailItem::IconTint("", &overrides, current), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(HCThumbnailItem::IconTint("", &whites, current), glm::vec4(1.f));
    // A null list is a valid argument and means that there are no overrides to look at.
    EXPECT_EQ(HCThumbnailItem::IconTint("", nullptr, current), current);
}

}  // namespace

// The palette strip: order and numbering of entries, selection, counting
// down, and what happens when an entry empties.

#include <engine/core/engine.h>
#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/scroll_rect.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bare_entries.h"
#include "cake/cake_info.h"
#include "cake/decor_info.h"
#include "cake/garniture_info.h"
#include "cake/layer_info.h"
#include "coloring/palette/hc_decors_list.h"

namespace {

using Kind = HCListItem::Kind;

// Small cake descriptions are turned into strip entries, and the tests then select, tap and empty
// those entries and compare indexes, counts and raised events. Each test starts from a fresh
// fixture and calls Setup before it touches entries, except the scrolling one, which needs none.
// Emptying runs through the strip's decrease calls, whose flag separates a silent restore from
// play that raises events and may move the selection.
std::shared_ptr<LayerInfo> Tier(int baseId, int toppingId, int ribbonId) {
    auto t = std::make_shared<LayerInfo>();
    t->baseId = baseId;
    t->toppingId = toppingId;
    t->ribbonId = ribbonId;
    return t;
}

class PaletteStripTest : public ::testing::Test {
  protected:
    PaletteStripTest() {
        engine::EngineOptions options;
        options.video = false;
        options.audio = false;
        options.fixedStep = 1.f / 60.f;
        engine_ = std::make_unique<engine::Engine>(options);
        engine::Node& n = engine::Scenes().persistentScene().root().AddChild("Strip");
        strip = &n.AddComponent<HCDecorsList>();
        strip->makeEntry = MakeBareEntry;
        // The callback reads autoNext each time it is called, so a test can switch the preference
        // after the strip is built.
        strip->autoSelectNext = [this] { return autoNext; };
    }

    // Two equal decorations and one other, a garnish, two tiers of one base (one with a
    // topping and both with the same ribbon), a plate and the background.
    CakeInfo SampleCake() {
        // The tests address this cake's entries by index: 0 and 1 decorations, 2 garnish, 3
        // ribbon, 4 topping, 5 base, 6 plate, 7 background. Adding or removing a part here shifts
        // the numbers they expect.
        CakeInfo cake;
        // The second tier's topping id of 0 adds no piece, so the topping entry counts 1 while the
        // shared base and ribbon count 2 each.
        cake.layerInfos = {Tier(1, 1, 2), Tier(1, 0, 2)};
        auto g = std::make_shared<GarnitureInfo>();
        g->id = 5;
        cake.layerInfos[1]->garnitureInfos.push_back(g);
        cake.decorInfos = {std::make_shared<DecorInfo>(1, glm::vec3(0), glm::vec3(0), 0, 1),
                           std::make_shared<DecorInfo>(2, glm::vec3(0), glm::vec3(0), 0, 2),
                           std::make_shared<DecorInfo>(1, glm::vec3(0), glm::vec3(0), 0, 3)};
        cake.plateId = 1;
        cake.tableId = 0;
        return cake;
    }

    std::vector<Kind> Kinds() const {
        std::vector<Kind> out;
        for (auto& e : strip->items()) out.push_back(e->kind());
        return out;
    }
    std::vector<int> Counts() const {
        std::vector<int> out;
        for (auto& e : strip->items()) out.push_back(e->count());
        return out;
    }

    std::unique_ptr<engine::Engine> engine_;
    // Points at a component on a node of the engine's scene, so it is usable only while engine_
    // lives.
    HCDecorsList* strip = nullptr;
    bool autoNext = true;
};

TEST_F(PaletteStripTest, EntriesRunInKindOrderNumberedFromOneWithObjectCounts) {
    strip->Setup(SampleCake());
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Decor, Kind::Decor, Kind::Garniture, Kind::Ribbon, Kind::Topping,
                                          Kind::Base, Kind::Plate, Kind::Background}));
    EXPECT_EQ(Counts(), (std::vector<int>{2, 1, 1, 2, 1, 2, 1, 1}));
    for (std::size_t i = 0; i < strip->items().size(); ++i) EXPECT_EQ(strip->items()[i]->number(), int(i) + 1);
    // The sum of the counts above: 2 + 1 + 1 + 2 + 1 + 2 + 1 + 1 = 11.
    EXPECT_EQ(strip->RemainingPieces(), 11);
}

TEST_F(PaletteStripTest, OnlyDecorationsWithoutOtherElementsAndNoNumbersWhenOff) {
    strip->addOtherCakeElements = false;
    strip->showColorNumbers = false;
    strip->Setup(SampleCake());
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Decor, Kind::Decor}));
    // An entry without a number reports 0, which cannot clash with real numbers because those
    // start at 1.
    EXPECT_EQ(strip->items()[0]->number(), 0);
}

TEST_F(PaletteStripTest, SelectingRaisesTheKindsEventAndReselectingClears) {
    CakeInfo cake = SampleCake();
    strip->Setup(cake);
    std::vector<std::string> seen;
    strip->OnBaseSelect.Add([&](std::shared_ptr<const BaseDef>, std::shared_ptr<LayerInfo> l, bool automatic) {
        seen.push_back("base" + std::to_string(l->baseId) + (automatic ? "a" : "m"));
    });
    strip->OnClearSelection.Add([&] { seen.push_back("clear"); });
    strip->SelectItem(5);
    EXPECT_EQ(strip->SelectedIndex(), 5);
    // Tapping the selected entry raises the clear event and no second base event, yet the strip's
    // own index stays at 5.
    strip->items()[5]->Tap();
    EXPECT_EQ(seen, (std::vector<std::string>{"base1m", "clear"}));
    EXPECT_EQ(strip->SelectedIndex(), 5);
    // Indexes outside the eight entries are ignored and do not drop the current selection.
    strip->SelectItem(99);
    strip->SelectItem(-1);
    EXPECT_EQ(strip->SelectedIndex(), 5);
}

// An emptied entry hands the selection on, walking forward and wrapping round.
TEST_F(PaletteStripTest, EmptiedEntrySelectsTheNextWithPiecesWrappingRound) {
    struct Case {
        const char* name;
        std::vector<int> emptyFirst;  // emptied silently (restore) beforehand
        int selected;
        bool autoNext;
        int expected;
    };
    // In "skips empties" the walk leaves 1, passes 2 and 3 and stops at 4; in "wraps past empties"
    // it leaves 7, starts again at 0, passes 0 and 1 and stops at 2. An expected -1 means nothing
    // is selected afterwards.
    const std::vector<Case> cases = {
        {"next in line", {}, 1, true, 2},
        {"skips empties", {2, 3}, 1, true, 4},
        {"wraps to the front", {}, 7, true, 0},
        {"wraps past empties", {0, 1}, 7, true, 2},
        {"preference off", {}, 1, false, -1},
        {"last one left", {0, 1, 2, 3, 4, 5, 6}, 7, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one strip, so the entries emptied by the previous row have to be rebuilt
        // with full counts.
        strip->Clear();
        strip->Setup(SampleCake());
        autoNext = c.autoNext;
        for (int i : c.emptyFirst)
            while (strip->items()[i]->count() > 0) strip->DecreaseCountInternal(i, true);
        // Listening starts after the silent emptying, so the single event expected below belongs
        // to the selected entry.
        int zeroes = 0;
        strip->OnZeroCount.Add([&] { ++zeroes; });
        strip->SelectItem(c.selected);
        while (strip->items()[c.selected]->count() > 0) strip->DecreaseCountInternal(c.selected, false);
        EXPECT_EQ(zeroes, 1);
        EXPECT_EQ(strip->SelectedIndex(), c.expected);
        // The listener holds a reference to this pass's zeroes, so it must go before that variable
        // ends and the next row raises events.
        strip->OnZeroCount.Clear();
    }
}

TEST_F(PaletteStripTest, CountsStopAtZeroAndRestoringRaisesNothing) {
    strip->Setup(SampleCake());
    int zeroes = 0;
    strip->OnZeroCount.Add([&] { ++zeroes; });
    strip->DecreasePlateCount(1, true);
    // The plate's only piece went in the silent call above, so this one finds 0, leaves it there
    // and raises nothing.
    strip->DecreasePlateCount(1, false);
    strip->DecreasePlateCount(7, false);  // no such plate entry
    EXPECT_EQ(strip->items()[6]->count(), 0);
    EXPECT_EQ(zeroes, 0);
    strip->DecreaseToZeroAll(false);
    EXPECT_TRUE(strip->IsEmpty());
    EXPECT_EQ(Counts(), std::vector<int>(8, 0));
    // Seven events for eight entries, since the plate was already empty. The emptied entries stay
    // in the strip, as the eight zeros above show.
    EXPECT_EQ(zeroes, 7);
    EXPECT_EQ(strip->GetFirstItem(), nullptr);
}

TEST_F(PaletteStripTest, TierLookupsGoByTheTiersDescription) {
    CakeInfo cake = SampleCake();
    strip->Setup(cake);
    // The second tier has no entry of its own: both tiers use base 1, so either leads to entry 5.
    EXPECT_EQ(strip->IndexOfBase(*cake.layerInfos[1]), 5);
    EXPECT_EQ(strip->IndexOfRibbon(*cake.layerInfos[1]), 3);
    EXPECT_EQ(strip->IndexOfTopping(*cake.layerInfos[0]), 4);
    // A matching base does not help here; no entry has topping 9, so the lookup gives -1.
    EXPECT_EQ(strip->IndexOfTopping(*Tier(1, 9, 0)), -1);
    // The third decoration has the same id as the first, so it is found in their shared entry 0.
    EXPECT_EQ(strip->IndexOfDecor(*cake.decorInfos[2]), 0);
    EXPECT_EQ(strip->IndexOfBackground(), 7);
    EXPECT_EQ(strip->IndexOfTable(1), -1);
}

}  // namespace

namespace {

// A scroll position that is no number puts the entries back at the start of the strip.
TEST_F(PaletteStripTest, AScrollPositionThatIsNoNumberPutsTheEntriesBackAtTheStart) {
    engine::Node& view = engine::Scenes().persistentScene().root().AddChild("View");
    auto& viewRect = view.AddComponent<engine::RectTransform>();
    viewRect.SetSizeDelta({600.f, 200.f});
    auto& content = view.AddChild("Content").AddComponent<engine::RectTransform>();
    content.SetSizeDelta({1500.f, 200.f});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetViewport(&viewRect);
    scroll.vertical = false;
    strip->scrollRect = scroll;
    for (int i = 0; i < 3; ++i) engine_->RunFrame();

    // What the scroll view reports when its content moves.
    content.SetAnchoredPosition({-300.f, 0.f});
    // The content is 900 wider than the view, so an offset of -300 is a third of the way along,
    // hence 0.33.
    scroll.OnValueChanged.Invoke({0.33f, 0.f});
    EXPECT_EQ(content.anchoredPosition(), glm::vec2(-300.f, 0.f)) << "a number is left alone";
    // NaN fails every ordered comparison, so a plain range check would not catch it.
    scroll.OnValueChanged.Invoke({std::nanf(""), 0.f});
    EXPECT_EQ(content.anchoredPosition(), glm::vec2(0.f, 0.f));
}

}  // namespace

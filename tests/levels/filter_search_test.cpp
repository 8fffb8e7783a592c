// The lobby's title search: suggestions while typing, and the list told only on submit, on a
// chosen suggestion, on a tab change and when search closes.
#include <gtest/gtest.h>

#include "base/layout_adjusters.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"
#include "app/ui/hideable_panel.h"
#include "engine/ui/input_field.h"
#include "levels/filter_panel.h"
#include "levels/level_list_search_panel.h"
#include "levels/filter_panel_state.h"
#include "levels/game_data.h"
#include "levels/search_suggestion.h"
#include "support/catalogue_fixture.h"

namespace {

using namespace engine;
using namespace levels_testing;

struct Report {
    EpisodeCategory category;
    std::string filter;
    // Lets a test compare the whole list of reports at once, so a missing, extra or reordered
    // report fails as well as a wrong one.
    bool operator==(const Report&) const = default;
};

// Wires a FilterPanel by hand with tabs, input field, suggestion lines and touch mask, and records
// each filter change it reports. Tests drive the panel through the field, the tabs and the mask
// button, then compare reports with what is expected.
class FilterSearch : public engine::test::UiTest {
  protected:
    FilterSearch() {
        world.UseCatalogue({{"a", "1/1/2020 10:00:00 AM", false, 2, "Berry Garden"},
                            {"b", "1/1/2020 10:00:00 AM", false, 2, "Blueberry Hill"},
                            {"c", "1/1/2020 10:00:00 AM", false, 2, "Strawberry Fields"},
                            {"d", "1/1/2020 10:00:00 AM", false, 2, "Berry Bliss"},
                            {"e", "1/1/2020 10:00:00 AM", false, 2, "Cranberry Cove"},
                            {"f", "1/1/2020 10:00:00 AM", false, 2, "Elderberry Way"},
                            {"g", "1/1/2020 10:00:00 AM", false, 2, "Winter"}});
        Canvas& canvas = MakeCanvas();
        Node& page = canvas.node();
        panel = &page.AddComponent<FilterPanel>();
        // Loaded after UseCatalogue, since the suggestions are drawn from the episodes of this
        // data.
        panel->gameData = GameData::Load(*world.prefs, Info::episodes()).data;
        for (auto category : {EpisodeCategory::All, EpisodeCategory::Uncompleted, EpisodeCategory::Completed,
                              EpisodeCategory::Favorite}) {
            auto& tab = Box(page, "Tab", {246.f, 88.f}).node().AddComponent<CategoryTab>();
            tab.category = category;
            panel->categoryTabs.emplace_back(&tab);
        }
        RectTransform& field = Box(page, "Field", {600.f, 88.f}, {0.f, 800.f});
        auto& input = field.node().AddComponent<InputFieldWithEvents>();
        input.SetTextComponent(&Box(field.node(), "Text", {600.f, 88.f}).node().AddComponent<Text>());
        panel->inputField = &input;
        panel->inputFieldObj = &field.node();

        RectTransform& lines = Box(page, "Suggestions", {600.f, 600.f}, {0.f, 400.f});
        lines.node().AddComponent<VerticalLayoutGroup>();
        panel->suggestionsParent = &lines.node();
        RectTransform& line = Box(page, "Suggestion", {600.f, 100.f});
        auto& suggestion = line.node().AddComponent<SearchSuggestion>();
        suggestion.back = &line.node().AddComponent<UiImage>();
        suggestion.label = &Box(line.node(), "Label", {600.f, 100.f}).node().AddComponent<Text>();
        // The line serves as a template, so it stays inactive itself.
        line.node().SetActive(false);
        panel->suggestionPrefab = &suggestion;

        RectTransform& mask = Box(page, "Mask", {1125.f, 1000.f}, {0.f, -400.f});
        mask.node().AddComponent<UiImage>();
        // The mask carries both a button, which stands for a tap outside the field, and the
        // CanvasGroup whose blocksRaycasts tells whether the mask is up.
        maskButton = &mask.node().AddComponent<Button>();
        panel->filterTouchMask = &mask.node().AddComponent<CanvasGroup>();

        panel->onFilterChange.Add([this](EpisodeCategory c, const std::string& f) { reports.push_back({c, f}); });
        // One frame for the components to start before a test uses the panel.
        Frame();
    }
    // Tests choose tabs, and the category is static state that the next test would inherit.
    ~FilterSearch() override { FilterPanelState::currentCategory = EpisodeCategory::All; }

    // Gives the suggestions now on show, in order. Empty slots and inactive lines are skipped, so
    // a line that was hidden and kept counts as gone.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& line : panel->suggestions())
            if (line && line->node().activeSelf()) out.push_back(line->suggestedString);
        return out;
    }
    bool MaskOn() const { return panel->filterTouchMask->blocksRaycasts; }
    void Type(const std::string& text) { panel->inputField->SetText(text); }

    CatalogueWorld world;
    FilterPanel* panel = nullptr;
    Button* maskButton = nullptr;
    std::vector<Report> reports;
};

TEST_F(FilterSearch, TypingSuggestsTheBestFiveAndOnlyASubmitChangesTheList) {
    panel->EnableSearch(true);
    EXPECT_TRUE(MaskOn());
    Frames(3);  // the field takes the focus two frames on
    EXPECT_TRUE(panel->inputField->isFocused());
    Type("berry");
    Type("Berry");  // many edits in one frame make one generation
    EXPECT_TRUE(Lines().empty()) << "generated at the end of the frame";
    Frame();
    // Six titles contain the word and five fit: "strawberry fields" is left out. The two titles
    // that begin with it come in alphabetical order, bliss before garden.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"berry bliss", "berry garden", "blueberry hill", "cranberry cove",
                                                 "elderberry way"}));
    EXPECT_EQ(panel->suggestions()[2]->label->text(), "BLUE<COLOR=AAA>BERRY</COLOR> HILL");
    EXPECT_TRUE(reports.empty()) << "typing never changes the list";

    // The submitted text is trimmed and its inner blanks are squeezed to one, then it is reported
    // and written back to the field, all within this call.
    panel->inputField->OnSubmit.Invoke("  berry    bliss ");
    EXPECT_EQ(reports, (std::vector<Report>{{EpisodeCategory::All, "berry bliss"}}));
    EXPECT_EQ(panel->inputField->text(), "berry bliss");
    // Writing the cleaned text back must not bring suggestions up again, although "berry bliss"
    // would match. After a frame the lines and the mask are gone while search itself stays on.
    Frame();
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(MaskOn());
    EXPECT_TRUE(panel->searchEnabled());

    // A blank text suggests nothing; submitted, it reports an empty text and keeps the mask.
    panel->EnableSearch(false);
    Frame();
    // Drops whatever closing the search may have reported, so the check below sees the submit
    // alone.
    reports.clear();
    panel->EnableSearch(true);
    Type("   ");
    Frame();
    EXPECT_TRUE(Lines().empty());
    panel->CallSubmit();
    EXPECT_EQ(reports, (std::vector<Report>{{EpisodeCategory::All, ""}}));
    EXPECT_TRUE(MaskOn());
}

TEST_F(FilterSearch, ATabChangeClosesSearchAndReportsOnceAtTheEndOfTheFrame) {
    panel->EnableSearch(true);
    Type("winter");
    Frame();
    ASSERT_EQ(Lines().size(), 1u);
    panel->OnTabSelected(EpisodeCategory::Favorite);
    EXPECT_FALSE(panel->searchEnabled());
    EXPECT_EQ(panel->inputField->text(), "");
    // Closing the search and changing the tab both affect the filter. Holding the report back lets
    // them arrive as one, with the new category and the emptied text, instead of one report for
    // each.
    EXPECT_TRUE(reports.empty());
    Frames(2);
    EXPECT_EQ(reports, (std::vector<Report>{{EpisodeCategory::Favorite, ""}}));
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(MaskOn());
    // With search on only the chosen tab is left, once the switch has run.
    panel->EnableSearch(true);
    // The switch to a single tab takes time, so it gets thirty frames to finish before the tabs
    // are checked.
    Frames(30);
    for (const auto& tab : panel->categoryTabs)
        EXPECT_EQ(tab->node().activeSelf(), tab->category == EpisodeCategory::Favorite);
}

TEST_F(FilterSearch, AChosenSuggestionIsReportedUpperCasedAtOnceAndAnOutsideTapPutsLinesAway) {
    panel->EnableSearch(true);
    Type("win");
    Frame();
    ASSERT_EQ(Lines(), std::vector<std::string>{"winter"});
    PointerEventData click;
    // The line holds "winter", yet the click reports "WINTER" and puts that in the field, without
    // waiting for a frame.
    panel->suggestions()[0]->OnPointerClick(click);
    EXPECT_EQ(reports, (std::vector<Report>{{EpisodeCategory::All, "WINTER"}}));
    EXPECT_EQ(panel->inputField->text(), "WINTER");
    EXPECT_FALSE(MaskOn());
    EXPECT_TRUE(panel->searchEnabled());
    // The field now holds text that matches a title, so this frame would show a line again if the
    // click's own change to the field counted as typing.
    Frame();
    EXPECT_TRUE(Lines().empty());

    Type("cove");
    panel->inputField->OnSelected.Invoke(true);  // the field takes the focus again: the mask returns
    Frame();
    // Only "cranberry cove" contains the text.
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(MaskOn());
    // An outside tap puts away the lines and the mask but leaves the typed text, and it is no
    // submit: the single report is still the one from the click.
    maskButton->OnClick.Invoke();
    Frame();
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(MaskOn());
    EXPECT_EQ(panel->inputField->text(), "cove");
    EXPECT_EQ(reports.size(), 1u) << "nothing more was reported";
}

// The plain search toggle: its panel comes and goes, and closing it empties the field.
TEST_F(FilterSearch, ThePlainSearchToggleShowsItsFieldAndEmptiesItOnClose) {
    RectTransform& box = Box(panel->node(), "PlainSearch", {600.f, 100.f});
    box.node().AddComponent<CanvasGroup>();
    auto& hideable = box.node().AddComponent<HideableCanvasGroup>();
    // Starts the panel hidden, so the first press of the switch has to open it. The frame below
    // lets that initial state take effect.
    hideable.initHidden = true;
    auto& field = Box(box.node(), "Field", {600.f, 100.f}).node().AddComponent<InputField>();
    auto& toggle = box.node().AddComponent<LevelListSearchPanel>();
    toggle.hideablePanel = &hideable;
    toggle.inputField = &field;
    Frame();
    toggle.OnSwitchButtonClick();
    EXPECT_TRUE(toggle.showSearch());
    EXPECT_TRUE(hideable.shown());
    field.SetText("winter");
    // The same call opens and closes, depending on the present state. Closing also clears the
    // field, so an old search text is not there at the next opening.
    toggle.OnSwitchButtonClick();
    EXPECT_FALSE(toggle.showSearch());
    EXPECT_FALSE(hideable.shown());
    EXPECT_EQ(field.text(), "");
}

}  // namespace

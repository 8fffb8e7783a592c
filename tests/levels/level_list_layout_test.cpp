/*
 * Checks the episode list from its placement arithmetic up to live cards. The layout gives each
 * episode a start and an end along the scroll, creates cards only for those in view, and moves the
 * later places when a card collapses. Cards in turn hold thumbnails, an inner strip, a heart, a
 * badge and a new mark, which tests attach by hand where they need them. Many results arrive over
 * time, so tests step frames of 1/64 s before reading them.
 */
#include "levels/level_list_layout.h"
#include "levels/lobby_episode_layout.h"
#include "levels/lobby_level_item.h"
#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_fixture.h"

#include "app/look/strings.h"
#include "app/look/ui_palette.h"
#include "coloring/win/episode_complete_mark.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "levels/episode_item.h"
#include "levels/episode_profile.h"
#include "levels/episode_info.h"
#include "levels/game_data.h"
#include "support/catalogue_fixture.h"
#include "support/lobby_fixture.h"

namespace {

using namespace engine;
using levels_testing::LevelListLayoutTest;

TEST(EpisodePlacesMath, ColumnTargetsEndTheColumnAtTheViewportsRightEdge) {
    // Levels stand two to a column, so nine need as many columns as ten: 410 * 5 + 80 = 2130.
    EXPECT_FLOAT_EQ(EpisodePlaces::StripWidth(10), 410.f * 5 + 80.f);
    EXPECT_FLOAT_EQ(EpisodePlaces::StripWidth(9), 410.f * 5 + 80.f);
    // The fifth column's edge sits at 410 * 4 + 450 = 2090.
    EXPECT_EQ(EpisodePlaces::ColumnTarget(8, 2090.f, 2130.f), 0.f);
    // Index 9 shares the fifth column with index 8. Its edge at 2090 meets the right edge of a
    // 1000 wide viewport after 1090 of the 1130 units that can scroll, about 0.965.
    EXPECT_FLOAT_EQ(EpisodePlaces::ColumnTarget(9, 1000.f, 2130.f), (2090.f - 1000.f) / (2130.f - 1000.f));
    EXPECT_EQ(EpisodePlaces::ColumnTarget(0, 1000.f, 900.f), 0.f);  // everything fits
}

TEST_F(LevelListLayoutTest, OnlyTheCardsInViewExist) {
    Build(20);
    ASSERT_TRUE(layout->initialized());
    const auto& places = layout->places().places();
    EXPECT_FLOAT_EQ(places[0].start, 25.f);
    // The second card follows the first one's height of 1202.82 and a gap of 34, so it starts near
    // 1261.82.
    EXPECT_NEAR(places[1].start, 25.f + 1202.82f + 34.f, 0.01f);
    EXPECT_EQ(ShownIndexes(), (std::vector<int>{0, 1}));

    layout->SetNormalizedPosition(0.5f);
    Frame();
    const auto middle = ShownIndexes();
    ASSERT_FALSE(middle.empty());
    EXPECT_LE(middle.size(), 3u);
    // A normalized position covers only the distance that can scroll, the total height less one
    // viewport. The first card shown must straddle this offset, or a visible card would be missing
    // above it.
    const float offset = 0.5f * (layout->places().height() - kViewport);
    EXPECT_LE(places[static_cast<std::size_t>(middle.front())].start, offset);
    EXPECT_GE(places[static_cast<std::size_t>(middle.front())].end, offset);
    EXPECT_TRUE(errors.empty());
}

TEST_F(LevelListLayoutTest, CardsReuseTheirThumbnailsAndWaitForTheirPictures) {
    Build(3, 4);
    auto* card = CardAt(0);
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->items().size(), 4u);
    EXPECT_FALSE(layout->IsPreviewsLoaded());  // no content server here
    // Held only to compare identity: the second thumbnail must be the same object after the card
    // is refilled.
    const auto kept = card->items()[1].get();
    card->ClearData();
    // The info is copied before it is cut to two levels, so the catalogue's own episode keeps its
    // four for the SetData further down.
    auto shorter = std::make_shared<EpisodeInfo>(*data->episodes()[0]->Info());
    shorter->levels.resize(2);
    auto two = std::make_shared<EpisodeProfile>(shorter, 0, nullptr, nullptr);
    two->DefineHeight();
    card->SetData(two, 390.f);
    ASSERT_EQ(card->items().size(), 2u);
    EXPECT_EQ(card->items()[1].get(), kept);
    EXPECT_EQ(card->items()[1]->profile()->Index(), 1);
    card->SetData(data->episodes()[1], 390.f);
    EXPECT_EQ(card->items().size(), 4u);
    // A tap on a thumbnail is gated by the list's speed too.
    ASSERT_NE(CardAt(1), nullptr);
    // Each thumbnail knows two scrolls: the vertical list around the cards and the strip inside
    // its own card.
    EXPECT_EQ(CardAt(1)->items()[0]->listScroll.get(), scroll);
    EXPECT_EQ(CardAt(1)->items()[0]->parentScroll.get(), CardAt(1)->scrollRect.get());
}

TEST_F(LevelListLayoutTest, AStripPositionReturnsWithItsCard) {
    Build(6);
    CardAt(0)->SetInnerScroll(0.7f);
    CardAt(1)->SetInnerScroll(0.f);
    // Going to the end takes card 0 out of view, so the 0.7 has to outlive the card that showed
    // it. The 0 given to card 1 shows that each episode gets back its own value.
    layout->SetNormalizedPosition(1.f);
    Frame();
    EXPECT_EQ(CardAt(0), nullptr);
    layout->SetNormalizedPosition(0.f);
    Frame();
    ASSERT_NE(CardAt(0), nullptr);
    EXPECT_NEAR(CardAt(0)->innerScroll(), 0.7f, 1e-4f);
    EXPECT_EQ(CardAt(1)->innerScroll(), 0.f);
}

TEST_F(LevelListLayoutTest, CollapsingACardPullsTheNextOnesUpOverHalfASecond) {
    Build(3);
    const float before = layout->places().places()[2].start;
    const float height = layout->places().height();
    auto* second = CardAt(1);
    ASSERT_NE(second, nullptr);
    second->SwitchCollapsed();
    EXPECT_TRUE(data->episodes()[1]->IsCollapsed());
    // After 8 frames, an eighth of a second, the third card must be partly up: below the full
    // shrink of 1202.82 - 146 = 1056.82, but no longer at its old start.
    Frames(8);
    const float midway = layout->places().places()[2].start;
    EXPECT_LT(midway, before);
    EXPECT_GT(midway, before - (1202.82f - 146.f));
    // Brings the total to 40 frames, 0.625 s, past the end of the half second.
    Frames(32);
    const float shrink = data->episodes()[1]->Height() - 146.f;
    // The next card's start, the total height and the scroll content all lose the same amount; if
    // one lagged, the list would end in a gap or cut off its last card.
    EXPECT_NEAR(layout->places().places()[2].start, before - shrink, 0.05f);
    EXPECT_NEAR(layout->places().height(), height - shrink, 0.05f);
    EXPECT_NEAR(scroll->content()->height(), height - shrink, 0.05f);
    EXPECT_NEAR(second->episodeRect->height(), 146.f, 0.01f);
}

TEST_F(LevelListLayoutTest, TheTopOffsetMovesEveryPlace) {
    Build(3);
    const float first = layout->places().places()[0].start;
    const float last = layout->places().places()[2].start;
    const float content = scroll->content()->height();
    // The offset replaces the usual 25 above the first card and is not added to it, so everything
    // moves by 200 - 25 = 175.
    layout->SetTopOffset(200.f);
    EXPECT_FLOAT_EQ(layout->places().places()[0].start, first + 175.f);
    EXPECT_FLOAT_EQ(layout->places().places()[2].start, last + 175.f);
    EXPECT_FLOAT_EQ(scroll->content()->height(), content + 175.f);
}

TEST_F(LevelListLayoutTest, AListThatFitsDoesNotScrollUnlessAskedTo) {
    Build(1, 2);
    ASSERT_EQ(layout->places().count(), 1);
    EXPECT_FLOAT_EQ(layout->places().places()[0].start, 25.f);
    EXPECT_FLOAT_EQ(layout->places().places()[0].end, 25.f + data->episodes()[0]->Height());
    // One card of two levels is shorter than the viewport, so the layout turns the scroll off;
    // SetKeepScroll turns it back on at once, without a frame in between.
    EXPECT_FALSE(scroll->enabled());
    layout->SetKeepScroll(true);
    EXPECT_TRUE(scroll->enabled());
}

TEST_F(LevelListLayoutTest, ClearingReturnsEveryCardAndRebuildsWithNewData) {
    Build(4);
    int cleared = 0;
    layout->OnClear.Add([&] { ++cleared; });
    layout->ClearData();
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(layout->screenEpisodes().empty());
    EXPECT_FALSE(layout->initialized());
    // Passing an episode and a level makes the rebuilt list open at that card, with its strip
    // moved to that level.
    layout->SetData(data->episodes(), data->episodes()[3], data->episodes()[3]->level(9));
    Frame();
    EXPECT_TRUE(layout->initialized());
    ASSERT_NE(CardAt(3), nullptr);
    EXPECT_GT(CardAt(3)->innerScroll(), 0.f);  // its last column brought into view

    // A profile made here is not one of the list's own, even though it is built from the first
    // episode's info, so it cannot be found as a target.
    layout->SetData(data->episodes(), std::make_shared<EpisodeProfile>(Info::episodes()[0]), nullptr);
    EXPECT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("not present in dataList"), std::string::npos);
    errors.clear();  // expected; nothing else may have been logged
}

}  // namespace

namespace {

class LobbyEpisodeLayoutTest : public engine::test::UiTest {};

TEST_F(LobbyEpisodeLayoutTest, ThumbnailsFillColumnsThatEndAtTheSameDepth) {
    Canvas& canvas = MakeCanvas();
    RectTransform& content = Box(canvas.node(), "Levels", {10.f, 10.f});
    auto& layout = content.node().AddComponent<LobbyEpisodeLayout>();
    // Taken two at a time the columns are 1020, 820 and 300 deep, counting a gap of 20 inside each
    // pair. The deepest one sets the height.
    const float heights[] = {500.f, 500.f, 400.f, 400.f, 300.f};
    std::vector<RectTransform*> thumbs;
    for (float h : heights) thumbs.push_back(&Box(content.node(), "Level", {390.f, h}));
    RectTransform& hidden = Box(content.node(), "Hidden", {390.f, 999.f});
    // An inactive child takes no place: counted in, it would join the third column and make it 300
    // + 20 + 999 = 1319 deep, more than the 1020 expected.
    hidden.node().SetActive(false);
    layout.ArrangeElememnts();

    // Three widths, two gaps of 20 and a margin of 50 on either side make 1310.
    EXPECT_FLOAT_EQ(content.sizeDelta().x, 390.f * 3 + 40.f + 100.f);
    EXPECT_FLOAT_EQ(content.sizeDelta().y, 1020.f + 162.f + 42.f);
    EXPECT_EQ(thumbs[0]->anchoredPosition(), glm::vec2(50.f + 195.f, -162.f - 250.f));
    // This thumbnail's lower edge lies at -932 - 250 = -1182. The one beside it, centered at -982
    // and 400 high, ends at the same depth.
    EXPECT_EQ(thumbs[1]->anchoredPosition(), glm::vec2(245.f, -162.f - 500.f - 20.f - 250.f));
    // The shorter second column spreads its 200 spare units over its one gap.
    EXPECT_EQ(thumbs[3]->anchoredPosition(), glm::vec2(245.f + 410.f, -162.f - 400.f - 20.f - 200.f - 200.f));
    // The third column holds one thumbnail, at its top.
    EXPECT_EQ(thumbs[4]->anchoredPosition(), glm::vec2(245.f + 820.f, -162.f - 150.f));
    // The positions above are centers measured from the content's top left corner, which holds
    // only with this pivot and anchor.
    EXPECT_EQ(thumbs[4]->pivot(), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(thumbs[4]->anchorMin(), glm::vec2(0.f, 1.f));
}

}  // namespace

namespace {

TEST_F(LevelListLayoutTest, TheHeartSwitchesTheFavoriteAndItsPaletteColorFollowingTheScheme) {
    Build(3, 2);
    auto* card = CardAt(1);
    ASSERT_NE(card, nullptr);
    card->favoriteHeartIcon = &Panel(card->node(), "Heart", {50.f, 50.f});
    // The heart was attached after the card had been filled, so it needs one call to take its
    // first color.
    card->UpdateFavorite();
    EXPECT_EQ(card->favoriteHeartIcon->color(), UIPalette::GetColor("LevelList_HeartNonFavorite"));
    card->SwitchFavorite();
    EXPECT_EQ(card->favoriteHeartIcon->color(), UIPalette::GetColor("LevelList_HeartFavorite"));
    // No call is made on the card here: it has to hear of the new scheme itself and look its color
    // up again by name.
    UIPalette::SetColorScheme(UIPalette::colorSchemeIndex() == 0 ? 1 : 0);
    EXPECT_EQ(card->favoriteHeartIcon->color(), UIPalette::GetColor("LevelList_HeartFavorite"));
    // Favorites are saved as text holding the episode's list index, and the text is empty again
    // once the last one is removed.
    EXPECT_EQ(world.prefs->GetString("GameData.Favorites"), std::to_string(card->profile()->ListIndex()));
    card->SwitchFavorite();
    EXPECT_EQ(card->favoriteHeartIcon->color(), UIPalette::GetColor("LevelList_HeartNonFavorite"));
    EXPECT_EQ(world.prefs->GetString("GameData.Favorites"), "");
}

// The badge lands big and empty, fills after 0.85 s over 0.5 s, then settles to its size.
TEST_F(LevelListLayoutTest, ACompletingCardsBadgeFillsThenSettles) {
    Build(3, 2);
    auto* card = CardAt(1);
    ASSERT_NE(card, nullptr);
    auto& badge = Box(card->node(), "Badge", {96.f, 96.f});
    auto& mark = badge.node().AddComponent<EpisodeCompleteMark>();
    mark.markImage = &Panel(badge.node(), "Fill", {96.f, 96.f});
    card->completeMark = &badge.node();
    // The second argument chooses between the two ways to complete: false plays the animation,
    // true at the end of the test shows the full badge without a single frame.
    card->SetComplete(true, false);
    EXPECT_EQ(mark.Value(), 0.f);
    EXPECT_FLOAT_EQ(badge.node().transform().localScale().x, 1.5f);
    // The product is cut to 51 frames, just under 0.8 s, so the fill has not begun.
    Frames(int(0.8f * 64));
    EXPECT_EQ(mark.Value(), 0.f);
    // 19 more frames make 70, about 1.09 s, which is roughly halfway through a fill that runs from
    // 0.85 to 1.35 s.
    Frames(int(0.3f * 64));
    EXPECT_GT(mark.Value(), 0.f);
    EXPECT_LT(mark.Value(), 1.f);
    // At 89 frames, about 1.39 s, the fill is over; the 38 frames after that leave time for the
    // scale to come down from 1.5 to 1.
    Frames(int(0.3f * 64));
    EXPECT_FLOAT_EQ(mark.Value(), 1.f);
    Frames(int(0.6f * 64));
    EXPECT_FLOAT_EQ(badge.node().transform().localScale().x, 1.f);
    card->SetComplete(true, true);
    EXPECT_FLOAT_EQ(mark.Value(), 1.f);
}

// A card shown in one language follows a change of language, and stops listening once destroyed.
TEST_F(LevelListLayoutTest, ACardsTitleFollowsTheLanguage) {
    auto episodes = levels_testing::OldEpisodes(2, 3);
    episodes[0].title = "Sweet start";
    episodes[0].otherTitles = R"("ru":"Сладкое начало")";
    world.UseCatalogue(episodes);
    MakePage();
    layout->SetData(data->episodes());
    Frames(2);
    auto* card = CardAt(0);
    ASSERT_NE(card, nullptr);
    auto& title = card->node().AddChild("Title").AddComponent<Text>();
    card->episodeTitle = &title;
    Localizing::SetCurrentLanguage("en");
    // The label is attached after the card got its data, so the first text has to be asked for.
    // The later switches make no such call and rely on the card listening.
    card->OnLanguageChanged();
    EXPECT_EQ(title.text(), "SWEET START");
    Localizing::SetCurrentLanguage("ru");
    // The title is shown in capitals, and the capitals must work for Cyrillic letters too.
    EXPECT_EQ(title.text(), "СЛАДКОЕ НАЧАЛО");
    Localizing::SetCurrentLanguage("en");
    EXPECT_EQ(title.text(), "SWEET START");
}

}  // namespace

namespace {

TEST_F(LevelListLayoutTest, TheNewMarkComesOnAfterTheCardIsLaidOut) {
    Build(3, 2);
    auto* card = CardAt(0);
    ASSERT_NE(card, nullptr);
    card->isNewMark = &Panel(card->node(), "IsNew", {50.f, 50.f}).node();
    auto episode = data->episodes()[0];
    episode->SetIsNewWithoutNotify(true);
    // The card is emptied and filled again so that it reads the flag just set, which was changed
    // without telling anyone.
    card->ClearData();
    card->SetData(episode, 390.f);
    EXPECT_FALSE(card->isNewMark->activeSelf());
    Frames(2);
    EXPECT_TRUE(card->isNewMark->activeSelf());
    // A card taken back before its layout shows no mark for the episode it held.
    card->ClearData();
    card->SetData(episode, 390.f);
    // Comes before any frame has run, while the mark is still waiting for the layout; the two
    // frames below would otherwise switch it on, as they did above.
    card->ClearNewMark();
    Frames(2);
    EXPECT_FALSE(card->isNewMark->activeSelf());
}

}  // namespace

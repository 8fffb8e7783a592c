/*
 * Builds a complete episode list page in code, so that layout tests need no scene or asset files.
 * The catalogue world supplies the episodes, the game data is loaded from them, and the layout
 * receives a scroll view and a card template to fill it with. Build does all of this and runs two
 * frames; MakePage stops before the data is handed over, for tests that set it themselves. Both
 * replace the pointers kept in the fixture.
 */
#pragma once
// A lobby page on a headless engine: the list's scroll view over a 1125 x 1600
// viewport, an episode card template with its strip and a thumbnail
// template, and the layout fed from a generated catalogue.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_fixture.h"
#include "levels/episode_item.h"
#include "levels/game_data.h"
#include "levels/level_list_layout.h"
#include "levels/lobby_episode_layout.h"
#include "levels/lobby_level_item.h"
#include "catalogue_fixture.h"

namespace levels_testing {

using namespace engine;

class LevelListLayoutTest : public engine::test::UiTest {
  protected:
    static constexpr float kViewport = 1600.f;

    void Build(int episodeCount, int levels = 10) {
        // The catalogue has to be in place first, because MakePage loads the game data from
        // whatever Info lists at that moment.
        world.UseCatalogue(levels_testing::OldEpisodes(episodeCount, levels));
        MakePage();
        layout->SetData(data->episodes());
        Frames(2);
    }
    // The page without data: the store is loaded from the current catalogue.
    void MakePage() {
        data = GameData::Load(*world.prefs, Info::episodes()).data;
        Canvas& canvas = MakeCanvas();
        page = &canvas.node();
        RectTransform& view = Box(canvas.node(), "List", {1125.f, kViewport});
        scroll = &view.node().AddComponent<ScrollRect>();
        // The list moves vertically only, and without inertia it does not drift on after a test
        // has positioned it.
        scroll->horizontal = false;
        scroll->inertia = false;
        RectTransform& content = Box(view.node(), "Content", {0.f, 100.f});
        // Anchored to both sides of the viewport's top edge, with the pivot at the top, so the
        // width follows the viewport and added height extends downwards.
        content.SetAnchorMin({0.f, 1.f});
        content.SetAnchorMax({1.f, 1.f});
        content.SetPivot({0.5f, 1.f});
        scroll->SetViewport(&view);
        scroll->SetContent(&content);

        // The card template: a top-left pivot rectangle with a horizontal strip.
        RectTransform& card = Box(canvas.node(), "Episode", {1125.f, 500.f});
        card.SetAnchorMin({0.f, 1.f});
        card.SetAnchorMax({0.f, 1.f});
        card.SetPivot({0.f, 1.f});
        auto& item = card.node().AddComponent<EpisodeItem>();
        item.episodeRect = &card;
        RectTransform& strip = Box(card.node(), "Strip", {1125.f, 400.f});
        auto& stripScroll = strip.node().AddComponent<ScrollRect>();
        stripScroll.vertical = false;
        stripScroll.inertia = false;
        // 2130 wide in a strip of 1125, which leaves 1005 to scroll sideways.
        RectTransform& stripContent = Box(strip.node(), "Levels", {2130.f, 400.f});
        stripContent.SetPivot({0.f, 0.5f});
        stripScroll.SetViewport(&strip);
        stripScroll.SetContent(&stripContent);
        item.scrollRect = &stripScroll;
        item.episodeLayout = &stripContent.node().AddComponent<LobbyEpisodeLayout>();
        RectTransform& level = Box(canvas.node(), "LevelTemplate", {390.f, 400.f});
        auto& thumbnail = level.node().AddComponent<LobbyLevelItem>();
        thumbnail.borders = &level;
        thumbnail.preview = &Panel(level.node(), "Preview", {10.f, 10.f});
        thumbnail.placeholder = &Panel(level.node(), "Placeholder", {10.f, 10.f});
        // This template and the card are switched off so that they do not appear on the page
        // themselves.
        level.node().SetActive(false);
        item.levelPrefab = &thumbnail;
        card.node().SetActive(false);

        layout = &canvas.node().AddComponent<LevelListLayout>();
        layout->scrollRect = scroll;
        layout->itemPrefab = &item;
    }
    std::vector<int> ShownIndexes() const {
        std::vector<int> out;
        // Sorted so that a test can compare against a plain ascending list, whatever order the
        // layout keeps its cards in.
        for (auto* item : layout->screenEpisodes()) out.push_back(item->itemIndex);
        std::sort(out.begin(), out.end());
        return out;
    }
    // Gives null when the episode has no card among those the layout currently holds on screen.
    EpisodeItem* CardAt(int index) const {
        for (auto* item : layout->screenEpisodes())
            if (item->itemIndex == index) return item;
        return nullptr;
    }

    // Declared before data and so destroyed after it: the game data was loaded from this world's
    // preferences.
    levels_testing::CatalogueWorld world;
    std::shared_ptr<GameData> data;
    ScrollRect* scroll = nullptr;
    LevelListLayout* layout = nullptr;
    Node* page = nullptr;
};


}  // namespace levels_testing

// The level browser: block sizes, which blocks exist while scrolling, the
// search over episode paths and what a pick reports.

#include <gtest/gtest.h>

#include <engine/assets/resources.h>
#include <engine/storage/json_node.h>
#include <engine/text/unicode.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/scroll_rect.h>

#include "designer/tools/hc_level_list.h"
#include "levels/episode_info.h"
#include "levels/level_info.h"
#include "tools_fixture.h"

namespace {

using Place = HCLevelList::EpisodePlace;

// The figures fit 180 units for a block without levels plus 350 for each row of four begun: four
// levels give 180 + 350 = 530, and the fifth opens a second row, 180 + 700 = 880.
TEST(LevelListLayout, BlocksGrowByRowsOfFourAndTheViewFindsItsEpisodes) {
    EXPECT_FLOAT_EQ(HCLevelList::BlockHeight(4), 530.f);
    EXPECT_FLOAT_EQ(HCLevelList::BlockHeight(5), 880.f);
    EXPECT_FLOAT_EQ(HCLevelList::BlockHeight(0), 180.f);

    // Four blocks of unequal height with gaps of 30 between them. The average counts one gap per
    // block, (2210 + 30) / 4 = 560, and differs from every real height here, so a range worked out
    // from the average alone would be wrong.
    const std::vector<Place> places{{0.f, 530.f}, {560.f, 1440.f}, {1470.f, 1650.f}, {1680.f, 2210.f}};
    const float average = 2240.f / 4.f;
    struct Case {
        float pos, view;
        std::pair<int, int> range;
    };
    // Each range is inclusive at both ends. Position 545 lies in the gap after block 0, so only
    // block 1 counts; a view of 1460 to 1960 starts in a gap and takes blocks 2 and 3; views
    // reaching past 2210 stop at index 3.
    for (const Case& c : {Case{0.f, 600.f, {0, 1}}, Case{545.f, 100.f, {1, 1}}, Case{1500.f, 100.f, {2, 2}},
                          Case{1460.f, 500.f, {2, 3}}, Case{2200.f, 500.f, {3, 3}}, Case{100.f, 3000.f, {0, 3}}}) {
        EXPECT_EQ(HCLevelList::VisibleRange(places, average, c.pos, c.view), c.range) << c.pos;
    }
    EXPECT_EQ((Place{1.f, 2.f}).ToString(), "start=1; end=2");
}

class LevelListTest : public toolstest::ToolsTest {
  protected:
    HCLevelList& Open() {
        auto* w = dynamic_cast<HCLevelList*>(
            WindowsManager::ShowWindow(HCLevelList::kName, WindowsManager::WindowLayer::Window, false));
        EXPECT_NE(w, nullptr);
        Frames(3);
        return *w;
    }
    // Finds the lowest and highest episode index by scanning all blocks, so it does not rely on
    // the order of episodeItems. With no blocks it returns a low end above the high end, -1.
    static std::pair<int, int> Shown(const HCLevelList& w) {
        int lo = 1 << 30, hi = -1;
        for (auto& b : w.episodeItems) {
            lo = std::min(lo, b->index);
            hi = std::max(hi, b->index);
        }
        return {lo, hi};
    }
    // Every block shows the episode of its place, with a cell per level.
    void ExpectBlocksMatch(const HCLevelList& w) {
        for (auto& block : w.episodeItems) {
            ASSERT_TRUE(block);
            ASSERT_GE(block->index, 0);
            // The block must hold the very episode of the list, so a reused block that kept its
            // former episode fails here even if its index was updated.
            EXPECT_EQ(block->episode, w.episodes[block->index]);
            EXPECT_EQ(block->levels.size(), w.episodes[block->index]->levels.size());
            for (std::size_t j = 0; j < block->levels.size(); ++j)
                EXPECT_EQ(block->levels[j]->level, block->episode->levels[j]);
        }
    }
};

TEST_F(LevelListTest, OnlyBlocksInViewExistAndScrollingReusesThem) {
    HCLevelList& w = Open();
    const auto catalogue = eng().resources().LoadJson("HCLevels/levels");
    ASSERT_TRUE(catalogue);
    const auto& shipped = (*catalogue)["episodes"].items();
    ASSERT_GE(shipped.size(), 3u);
    ASSERT_EQ(w.episodes.size(), shipped.size());
    // The window lists the catalogue backwards, hence front against back.
    EXPECT_EQ(w.episodes.front()->path, shipped.back()["path"].AsString()) << "the last episode comes first";
    ASSERT_FALSE(w.episodeItems.empty());
    EXPECT_LT(w.episodeItems.size(), w.episodes.size());
    ExpectBlocksMatch(w);

    // The address of the first cell serves as the mark: filling the block again with new cells
    // would change it.
    HCEpisode* top = w.episodeItems.front().get();
    auto* firstCell = top->levels.front().get();
    w.scrollRect->SetVerticalNormalizedPosition(0.995f);
    Frame();
    EXPECT_EQ(top->levels.front().get(), firstCell) << "a block that stays in view is not refilled";

    // Position 0 is the bottom of the list and 1 the top, so the two jumps must bring the last
    // index and then index 0 into view.
    w.scrollRect->SetVerticalNormalizedPosition(0.f);
    Frames(2);
    ExpectBlocksMatch(w);
    EXPECT_EQ(Shown(w).second, static_cast<int>(w.episodes.size()) - 1);
    w.scrollRect->SetVerticalNormalizedPosition(1.f);
    Frames(2);
    ExpectBlocksMatch(w);
    EXPECT_EQ(Shown(w).first, 0);
    // After the trip to both ends there are still fewer blocks than episodes, so blocks do not
    // pile up with scrolling.
    EXPECT_LT(w.episodeItems.size(), w.episodes.size());
}

TEST_F(LevelListTest, TheSearchIgnoresCaseAndAPickIsReported) {
    HCLevelList& w = Open();
    // The second episode is used, so a list merely cut to its first entry would not pass. Its path
    // must not be contained in another path, as exactly one result is required.
    const std::string path = w.episodes[1]->path;
    w.OnSearchInputEnd(engine::ToUpper(path));
    Frames(2);
    ASSERT_EQ(w.episodes.size(), 1u);
    EXPECT_EQ(w.episodes[0]->path, path);
    w.OnSearchInputEnd(w.episodes[0]->levels[0]->id + "zzz");
    Frames(2);
    EXPECT_TRUE(w.episodes.empty()) << "level ids are not searched";
    w.OnSearchInputEnd("");
    Frames(2);
    // A search narrows episodes only; allEpisodes keeps the full list, from which the rows come
    // back.
    EXPECT_EQ(w.episodes.size(), w.allEpisodes.size());

    std::vector<std::string> picked;
    w.OnLevelSelect.Add([&](std::shared_ptr<EpisodeInfo> e, std::shared_ptr<LevelInfo> l) {
        picked.push_back(e->path + " " + l->id);
    });
    w.SetAutoClose(false);
    Seconds(0.3f);
    HCLevel* cell = w.episodeItems.front()->levels[1].get();
    cell->OnClick();
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], w.episodes[0]->path + " " + w.episodes[0]->levels[1]->id);
    // The same 0.4 seconds are enough for the window to be gone in the auto-close case below, so
    // finding it open here means that no closing was started.
    Seconds(0.4f);
    EXPECT_TRUE(WindowsManager::IsWindowOpened(HCLevelList::kName));
    w.SetAutoClose(true);
    cell->OnClick();
    Seconds(0.4f);
    EXPECT_FALSE(WindowsManager::IsWindowOpened(HCLevelList::kName));
}

}  // namespace

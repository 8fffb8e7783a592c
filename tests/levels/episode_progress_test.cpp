/*
 * Checks the progress kept for levels and episodes and the queries made over lists of episodes.
 * Small helpers build an episode from generated JSON, so a test states only the number of levels,
 * the picture ratio or the title. Most tests set state through the WithoutNotify setters and then
 * read a result; those about announcements use the notifying setters and count calls. The queries
 * work on plain lists whose episodes carry the index given when they were made.
 */
#include <gtest/gtest.h>

#include <memory>

#include "cake/cake_info.h"
#include "cake/layer_info.h"
#include "engine/storage/json_node.h"
#include "levels/cake_profile.h"
#include "levels/episode_extension.h"
#include "levels/episode_info.h"
#include "levels/episode_profile.h"
#include "levels/level_list_params.h"
#include "levels/level_profile.h"

namespace {

// The title and ratio are pasted into the JSON unescaped, so they must contain no quote or
// backslash. Level ids count from 1, as in the catalogue.
std::shared_ptr<EpisodeInfo> MakeInfo(int levels, const char* ratio = "408 512", const char* title = "Strawberry Dream") {
    std::string json = std::string(R"({"id":"e","path":"Berry","title":{"en":")") + title + R"("},"levels":[)";
    for (int i = 0; i < levels; ++i) json += std::string(i ? "," : "") + R"({"id":")" + std::to_string(i + 1) +
                                             R"(","ratio":")" + ratio + R"("})";
    return std::make_shared<EpisodeInfo>(*engine::JsonNode::Parse(json + "]}"));
}

// The counter is written through the pointer on each change, so it must outlive the episode's use.
// With null nothing is counted.
std::shared_ptr<EpisodeProfile> MakeEpisode(int levels, int* changes = nullptr) {
    return std::make_shared<EpisodeProfile>(MakeInfo(levels), 0, nullptr, [changes](LevelProfile&) {
        if (changes) ++*changes;
    });
}

// One colored piece is the least that makes a level count as started.
CakeInfo StartedCake() {
    CakeInfo cake;
    cake.layerInfos.push_back(std::make_shared<LayerInfo>());
    cake.layerInfos[0]->isPiecesColorized[0] = true;
    return cake;
}

TEST(LevelProgress, AnnouncesRealChangesAndCompletingDropsTheCake) {
    int changes = 0;
    auto episode = MakeEpisode(2, &changes);
    auto& level = (*episode)[0];
    // The level is not completed to begin with, so setting the same value again announces nothing.
    level.SetIsCompleted(false);
    EXPECT_EQ(changes, 0);

    const CakeInfo cake = StartedCake();
    level.SetCake(cake);
    level.SetCake(cake);  // an equal cake is announced again
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(level.IsStarted());

    // Completing also removes the cake, yet only one announcement is made for the two changes.
    level.SetIsCompleted(true);
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(level.cake());
    EXPECT_EQ(level.GetProgress(), 1.f);
    // The flag is already false, so the count stays at 3.
    level.SetHasPartialPreview(false);
    EXPECT_EQ(changes, 3);
}

// A level without a cake is written with the member name and no value after it, and with a capital
// False. The project's own parser has to accept both.
TEST(LevelProgress, WritesABareCakeMemberWhenThereIsNoCakeAndReadsItBack) {
    auto episode = MakeEpisode(2);
    (*episode)[1].SetCakeWithoutNotify(StartedCake());
    const std::string json = episode->GetProgressJSON();
    EXPECT_EQ(json.rfind(R"({"path":"Berry","levels":[{"id":"1","isCompleted":False,"hasPartialPreview":False,"cake":},)", 0),
              0u)
        << json;
    EXPECT_NE(json.find(R"({"id":"2","isCompleted":False,"hasPartialPreview":False,"cake":{"layers":[{"pieces":[{"c":1)"),
              std::string::npos);

    // The first level starts with a cake here, so the test shows that a bare cake member clears an
    // existing one instead of leaving it alone.
    auto reread = MakeEpisode(2);
    (*reread)[0].SetCakeWithoutNotify(StartedCake());
    reread->UpdateProgressFromJSON(*engine::JsonNode::Parse(json));
    EXPECT_FALSE((*reread)[0].cake());
    ASSERT_TRUE((*reread)[1].cake());
    EXPECT_TRUE((*reread)[1].IsStarted());
    EXPECT_EQ(reread->GetProgressJSON(), json);
}

TEST(LevelProgress, IgnoresStoredLevelsTheEpisodeNoLongerHas) {
    auto episode = MakeEpisode(1);
    // The stored levels carry no ids and are matched by position. Three are stored, the episode
    // has one, so only the first counts.
    episode->UpdateProgressFromJSON(*engine::JsonNode::Parse(
        R"({"levels":[{"isCompleted":true},{"isCompleted":true},{"isCompleted":true}]})"));
    EXPECT_EQ(episode->GetCompletedLevelsCount(), 1);

    const auto legacy = EpisodeProfile::CreateFromJSON(
        *engine::JsonNode::Parse(R"({"path":"Berry","levels":[{"id":"1"},{"id":"2"},{"id":"3"}]})"), MakeInfo(2), 0);
    // The length comes from the catalogue's two levels, not from the three in the record.
    EXPECT_EQ(legacy->Length(), 2);
}

TEST(EpisodeProgress, NeedsSavingOnlyWhilePartlyPlayed) {
    struct Case {
        const char* name;
        int completed;
        bool started;
        bool episodeCompleted;
        bool expected;
    };
    // Both ends need no record: nothing played, and everything completed even before the episode's
    // own flag is set. That flag alone is enough too, as the last case shows with 3 of 10 levels
    // completed.
    const Case cases[] = {
        {"untouched", 0, false, false, false},
        {"one level started", 0, true, false, true},
        {"one of ten completed", 1, false, false, true},
        {"all completed, flag not yet set", 10, false, false, false},
        {"completed episode", 3, true, true, false},
    };
    for (const auto& c : cases) {
        auto episode = MakeEpisode(10);
        for (int i = 0; i < c.completed; ++i) (*episode)[i].SetCompletedWithoutNotify(true);
        // The started cake goes on the last level, so it never meets the completed ones, which are
        // filled from the front.
        if (c.started) (*episode)[9].SetCakeWithoutNotify(StartedCake());
        episode->SetCompletedWithoutNotify(c.episodeCompleted);
        EXPECT_EQ(episode->IsNeedToSave(), c.expected) << c.name;
    }
}

// A completed level is worth 0.07 and finishing the episode another 0.4. With 6 of 10 levels done,
// 0.42 has been given and 0.28 + 0.4 = 0.68 remains.
TEST(EpisodeProgress, ScoresOfCompletionAndItsUndoing) {
    auto episode = MakeEpisode(10);
    for (int i = 0; i < 6; ++i) (*episode)[i].SetCompletedWithoutNotify(true);
    EXPECT_FLOAT_EQ(episode->GetExpectedGivenScore(), 6 * 0.07f);
    EXPECT_FLOAT_EQ(episode->GetRemainingScore(), 4 * 0.07f + 0.4f);
    float granted = 0.f;
    // Completing from here grants just what was still missing, so the total is 1.1 and nothing
    // remains.
    episode->SetCompletionFromCurrentState(granted);
    EXPECT_FLOAT_EQ(granted, 4 * 0.07f + 0.4f);
    EXPECT_FLOAT_EQ(episode->GetExpectedGivenScore(), 10 * 0.07f + 0.4f);
    EXPECT_FLOAT_EQ(episode->GetRemainingScore(), 0.f);

    float awarded = 0.f;
    // Undoing reports only the levels' share, 0.7, without the 0.4 for the whole episode.
    episode->ClearPartialProgress(awarded);
    EXPECT_FLOAT_EQ(awarded, 10 * 0.07f);
    EXPECT_EQ(episode->GetCompletedLevelsCount(), 0);
}

TEST(EpisodeProgress, FlagsAnnounceOnlyChanges) {
    auto episode = MakeEpisode(1);
    int collapses = 0;
    // The event is shared by all episodes and the handler refers to a local counter, so it has to
    // be removed before the test ends.
    auto sub = EpisodeProfile::OnEpisodeCollapseChange().Add([&](EpisodeProfile&) { ++collapses; });
    episode->SetIsCollapsed(false);  // Default -> Expanded is a change
    episode->SetIsCollapsed(false);
    episode->SetIsCollapsed(true);
    EXPECT_EQ(collapses, 2);
    EpisodeProfile::OnEpisodeCollapseChange().Remove(sub);

    episode->ApplyState(true, false, true, false);
    EXPECT_TRUE(episode->IsCollapsed());  // not collapsing leaves the state as it is
    EXPECT_TRUE((*episode)[0].IsCompleted());
}

TEST(EpisodeProgress, CardHeightIsTheTallestColumnPlusPadding) {
    auto five = std::make_shared<EpisodeProfile>(MakeInfo(5, "400 400"), 0, nullptr, nullptr);
    five->DefineHeight();
    // In both cases the tallest column holds two pictures, each 390 wide. Square ones give 780,
    // plus 20 between them and 162 + 42 of padding: 1004.
    EXPECT_FLOAT_EQ(five->Height(), 390.f * 2 + 20.f + 162.f + 42.f);

    auto tall = std::make_shared<EpisodeProfile>(MakeInfo(10), 0, nullptr, nullptr);
    tall->DefineHeight();
    // A 408 by 512 picture scaled to a width of 390 is about 489.4 high, and two of them make
    // 978.8.
    EXPECT_NEAR(tall->Height(), 2 * 390.f / 408.f * 512.f + 20.f + 204.f, 0.01f);  // 1202.8
    EXPECT_FLOAT_EQ(LevelListParams::ContentWidth(3), 390.f * 3 + 100.f + 40.f);
}

// The only pointer to the episode ends with the inner block, so the calls after it work only
// because the pointer to the level shares ownership of its episode.
TEST(EpisodeProgress, LevelsKeepTheirEpisodeAlive) {
    std::shared_ptr<LevelProfile> level;
    {
        auto episode = MakeEpisode(3);
        level = episode->level(2);
    }
    EXPECT_EQ(level->episode().Path(), "Berry");
    // The path is lower-cased and the number counts from 1, so index 2 of Berry becomes berry_3.
    EXPECT_EQ(level->GetPreviewUrl(), "LevelPreviews/berry/berry_3/android/berry_3.bundle");
    EXPECT_EQ(level->GetBwPreviewUrl(), "LevelPreviews/berry/berry_3/android/berry_3_bw.bundle");
    EXPECT_TRUE(LevelExtensions::IsLast(*level));
    // After the last level the next one is the first of the same episode.
    EXPECT_EQ(LevelExtensions::NextLevel(*level)->Index(), 0);
}

TEST(CatalogueQueries, SearchIgnoresCaseAndCategoriesFilter) {
    auto episode = std::make_shared<EpisodeProfile>(MakeInfo(1, "1 1", "Strawberry Dream"), 0, nullptr, nullptr);
    EXPECT_TRUE(EpisodeExtension::MatchFilter(*episode, "BER"));
    // The exact match wants the whole title, still ignoring case, where the plain one accepts a
    // part of it.
    EXPECT_FALSE(EpisodeExtension::MatchFilterExact(*episode, "BER"));
    EXPECT_TRUE(EpisodeExtension::MatchFilterExact(*episode, "strawberry DREAM"));
    // Cyrillic letters show that case is folded for Unicode text; folding ASCII alone would not
    // find this title.
    auto cyrillic = std::make_shared<EpisodeProfile>(MakeInfo(1, "1 1", "Ягодный Сон"), 1, nullptr, nullptr);
    EXPECT_TRUE(EpisodeExtension::MatchFilter(*cyrillic, "ЯГОД"));

    cyrillic->SetFavoriteWithoutNotify(true);
    const EpisodeExtension::Episodes list{episode, cyrillic};
    // An empty search text keeps every episode of the category, here the single favorite. The None
    // category yields nothing even so.
    EXPECT_EQ(EpisodeExtension::Filtered(list, EpisodeCategory::Favorite, "").size(), 1u);
    EXPECT_EQ(EpisodeExtension::Filtered(list, EpisodeCategory::All, "dream").size(), 1u);
    EXPECT_TRUE(EpisodeExtension::Filtered(list, EpisodeCategory::None, "").empty());
}

// The comparison is strict: 5 of 10 fails and 6 of 10 passes. A single level shows that the half
// is not rounded up, since 1 of 1 still passes.
TEST(CatalogueQueries, HalfOfTheLevelsIsNotMoreThanHalf) {
    const struct {
        int levels, completed;
        bool expected;
    } cases[] = {{10, 5, false}, {10, 6, true}, {1, 1, true}, {1, 0, false}};
    for (const auto& c : cases) {
        auto episode = MakeEpisode(c.levels);
        for (int i = 0; i < c.completed; ++i) (*episode)[i].SetCompletedWithoutNotify(true);
        EXPECT_EQ(EpisodeExtension::IsMoreThenHalfLevelsCompleted(*episode), c.expected) << c.completed << "/" << c.levels;
    }
}

TEST(CatalogueQueries, FindsNewEpisodesFromEitherEnd) {
    EpisodeExtension::Episodes list;
    for (int i = 0; i < 4; ++i) list.push_back(std::make_shared<EpisodeProfile>(MakeInfo(1), i, nullptr, nullptr));
    list[1]->SetIsNewWithoutNotify(true);
    list[3]->SetIsNewWithoutNotify(true);
    // The last-new search runs backwards. A start outside the list, -1 or 99, means the end, so it
    // finds index 3; from 2 it goes down to 1.
    EXPECT_EQ(EpisodeExtension::GetLastNewUnseenEpisode(list, -1), list[3]);
    EXPECT_EQ(EpisodeExtension::GetLastNewUnseenEpisode(list, 99), list[3]);
    EXPECT_EQ(EpisodeExtension::GetLastNewUnseenEpisode(list, 2), list[1]);
    // The first-new search runs forwards and a negative start means the beginning. It does not
    // wrap: a start of 4 is past the end and finds nothing, although two new episodes exist.
    EXPECT_EQ(EpisodeExtension::GetFirstNewUnseenEpisode(list, -5), list[1]);
    EXPECT_EQ(EpisodeExtension::GetFirstNewUnseenEpisode(list, 2), list[3]);
    EXPECT_EQ(EpisodeExtension::GetFirstNewUnseenEpisode(list, 4), nullptr);
}

TEST(CatalogueQueries, NextLevelInsideTheCategoryWrapsAroundTheList) {
    EpisodeExtension::Episodes list;
    for (int i = 0; i < 3; ++i) list.push_back(std::make_shared<EpisodeProfile>(MakeInfo(3), i, nullptr, nullptr));
    // Gives the found level as an (episode index, level index) pair. The result is dereferenced
    // unchecked, so it must not be null in these cases.
    auto next = [&](int e, int l, EpisodeCategory c) {
        auto found = EpisodeExtension::GetNextLevelFiltered(list, list[e]->level(l), c);
        return std::pair(found->episode().Index(), found->Index());
    };
    // No favorites: the current level itself.
    EXPECT_EQ(next(1, 1, EpisodeCategory::Favorite), std::pair(1, 1));
    // The current episode takes part even when it is not a favorite.
    list[2]->SetFavoriteWithoutNotify(true);
    EXPECT_EQ(next(1, 1, EpisodeCategory::Favorite), std::pair(1, 2));
    (*list[1])[2].SetCompletedWithoutNotify(true);
    // With level 2 completed, the search wraps to the start of the current episode before it looks
    // at another one.
    EXPECT_EQ(next(1, 1, EpisodeCategory::Favorite), std::pair(1, 0));
    (*list[1])[0].SetCompletedWithoutNotify(true);
    EXPECT_EQ(next(1, 1, EpisodeCategory::Favorite), std::pair(1, 1));  // the current one is still open
    (*list[1])[1].SetCompletedWithoutNotify(true);
    // Only now, with the current episode fully completed, does it move on to the favorite, episode
    // 2, and take its first open level.
    EXPECT_EQ(next(1, 1, EpisodeCategory::Favorite), std::pair(2, 0));
    // Everything completed, at the very end: the first level of the first listed episode.
    for (auto& e : list)
        for (int i = 0; i < 3; ++i) (*e)[i].SetCompletedWithoutNotify(true);
    EXPECT_EQ(next(2, 2, EpisodeCategory::All), std::pair(0, 0));
    // With everything completed, the position alone decides: the level after (2, 1) is simply (2,
    // 2).
    EXPECT_EQ(next(2, 1, EpisodeCategory::All), std::pair(2, 2));
}

}  // namespace

#include "levels/info.h"

#include <gtest/gtest.h>

#include <set>

#include "app/look/strings.h"
#include "app/look_fixture.h"
#include "engine/storage/json_node.h"
#include "engine/text/unicode.h"
#include "support/catalogue_fixture.h"

namespace {

using namespace levels_testing;

class Catalogue : public CatalogueTest {};
// The records' texts follow the look's language, which is the running engine's.
using CatalogueRecords = LookTest;

// The date of the first run splits dated episodes into new ones, which come first, and older ones.
// Both groups run from newest to oldest, while the head and the undated episodes keep the order of
// the file.
TEST_F(Catalogue, ListsReleasesAfterTheFirstRunNewestFirstThenHeadThenOlderThenUndated) {
    UseCatalogue({
        {"head0", "1/1/2020 10:00:00 AM"},
        {"head1", "6/15/2027 10:00:00 AM"},  // head of the file: listed even though it is due next year
        {"hid", "1/1/2020 10:00:00 AM", true},
        {"old3", "3/1/2020 10:00:00 AM"},
        {"old4", "4/1/2020 10:00:00 AM"},
        {"new5", "2/1/2026 10:00:00 AM"},
        {"new6", "3/1/2026 10:00:00 AM"},
        {"new7", "4/1/2026 10:00:00 AM"},
        {"undated8", ""},
        {"soon9", "7/1/2026 10:00:00 AM"},
        {"undated10", ""},
    });
    EXPECT_EQ(Paths(Info::episodes()), (std::vector<std::string>{"new7", "new6", "new5", "head0", "head1", "old4",
                                                                  "old3", "undated8", "undated10"}));
    EXPECT_EQ(Paths(Info::unreleased()), std::vector<std::string>{"soon9"});
    // The hidden episode still uses up its position.
    EXPECT_EQ(Info::episodes()[5]->listIndex, 4);
    // The list index is the position in the file, not in the sorted list: old3 is the fourth
    // entry, index 3, although it is shown after old4.
    EXPECT_EQ(Info::episodes()[6]->listIndex, 3);

    player->hiddenShown = true;
    // The lists are rebuilt for the changed setting. Ten is the nine listed before plus the hidden
    // one; soon9 is still held back.
    Info::Init();
    EXPECT_EQ(Info::episodes().size(), 10u);
}

// The new episode d stays in front, then come the variant's episodes in the variant's own order,
// then the rest. Being named by the variant is enough to list "far", which is due only in 2030.
TEST_F(Catalogue, AnActiveVariantOrdersItsEpisodesAndTheHeadRuleStops) {
    resources["HCLevels/listVariants"] =
        R"({"lists":[{"name":"Other","episodes":["x"]},{"name":"Short","episodes":["c","far","a"]}]})";
    UseCatalogue({{"a", "1/1/2020 10:00:00 AM"},
                  {"b", "1/2/2020 10:00:00 AM"},
                  {"c", "1/3/2020 10:00:00 AM"},
                  {"far", "1/1/2030 10:00:00 AM"},
                  {"d", "5/1/2026 10:00:00 AM"}});
    player->variant = "Short";
    EXPECT_EQ(Paths(Info::episodes()), (std::vector<std::string>{"d", "c", "far", "a", "b"}));
    EXPECT_TRUE(Info::unreleased().empty());

    // A name no variant bears (also the case-shifted one) means none applies.
    player->variantOverridden = true;
    // The overriding name now takes the place of "Short". With no variant matching, the file's
    // head comes back in file order and "far" returns to the unreleased ones.
    player->customVariant = "short";
    Info::Init();
    EXPECT_EQ(Paths(Info::episodes()), (std::vector<std::string>{"d", "a", "b", "c"}));
    EXPECT_EQ(Paths(Info::unreleased()), std::vector<std::string>{"far"});
}

TEST_F(Catalogue, ReleasesAreDueAtTheirExactMomentAndSortByTheFullDate) {
    // With a head count of zero no episode is listed merely for standing early in the file, which
    // would hide the date rule tested here.
    player->episodeSort = 0;
    UseCatalogue({{"late", "6/20/2026 06:00:00 PM"}, {"early", "6/20/2026 08:00:00 AM"}, {"now", "6/15/2026 12:30:00 PM"}});
    // At the very moment of "now" the episode is still held back, but it is due.
    EXPECT_EQ(Paths(Info::unreleased()), (std::vector<std::string>{"now", "early", "late"}));
    EXPECT_TRUE(Info::HasNewRelease());
    // The next release to announce skips "now", which is already due, and takes "early", five days
    // ahead.
    EXPECT_EQ(Info::GetUnreleasedEpisodeOrNull()->path, "early");

    // One second later the date is truly past: the episode moves to the listed ones, and no new
    // release is waiting any more.
    now = now.AddSeconds(1);
    Info::Init();
    EXPECT_FALSE(Info::HasNewRelease());
    EXPECT_EQ(Paths(Info::episodes()), std::vector<std::string>{"now"});
}

// Records the calls instead of showing anything, so a test can check both the clean-up by prefix
// and the planned notifications.
class RecordingNotifier : public ChapterNotifier {
  public:
    std::vector<std::string> removedPrefixes;
    std::vector<ChapterNotification> sent;
    void RemoveNotificationsByPrefix(std::string_view prefix) override { removedPrefixes.emplace_back(prefix); }
    void Send(const ChapterNotification& n) override { sent.push_back(n); }
};

TEST_F(Catalogue, SchedulesTheNextReleasesForTheDayAfterAtTheCurrentTimeOfDay) {
    auto notifier = std::make_shared<RecordingNotifier>();
    Info::SetNotifier(notifier);
    // Two different templates tell the title and the text apart in the results.
    Info::SetTextLookup([](std::string_view key) {
        return key == "Notification_Title" ? std::string("New: {0}") : std::string("Open {0} now");
    });
    player->episodeSort = 0;
    resources["HCLevels/levels"] = R"({"episodes":[
        {"id":"s","path":"sweet","title":{"en":"Sweet Tooth"},"emoji":"🍓 {0} 🍓","date":"7/1/2026 09:00:00 PM","levels":[]},
        {"id":"p","path":"plain","title":{"en":"Plain"},"date":"8/1/2026 09:00:00 AM","levels":[]}]})";
    Info::Init();
    ASSERT_EQ(notifier->sent.size(), 2u);
    // Earlier notifications are withdrawn by their common prefix, once per Init, so planning again
    // does not pile up duplicates.
    EXPECT_EQ(notifier->removedPrefixes, std::vector<std::string>{"new_chapter_"});
    const auto& first = notifier->sent[0];
    EXPECT_EQ(first.id, "new_chapter_sweet");
    // The upper-cased title goes into the emoji pattern first, and that result into the title
    // template. The text below uses the title as written.
    EXPECT_EQ(first.title, "New: 🍓 SWEET TOOTH 🍓");
    EXPECT_EQ(first.text, "Open Sweet Tooth now");
    EXPECT_EQ(first.data, R"({"episode":"sweet"})");
    EXPECT_EQ(first.largeIcon, "large_heart2");
    EXPECT_EQ(first.smallIcon, "small_candles2");
    // The release is on July 1 at 9 in the evening, but the notification comes on July 2 at 12:30,
    // the fixture clock's time of day.
    EXPECT_EQ(first.fireTime, Date(2026, 7, 2, 12, 30));
    EXPECT_EQ(notifier->sent[1].title, "New: PLAIN");

    notifier->sent.clear();
    Info::SetAllNotificationsImmediately();
    // The list was cleared just before, so these two are new sends; the second now fires at the
    // current moment instead of in August.
    ASSERT_EQ(notifier->sent.size(), 2u);
    EXPECT_EQ(notifier->sent[1].fireTime, now);

    notifier->sent.clear();
    // An empty catalogue must plan nothing, even though the previous one had two releases ahead.
    resources["HCLevels/levels"] = R"({"episodes":[]})";
    Info::Init();
    EXPECT_TRUE(notifier->sent.empty());
}

TEST_F(CatalogueRecords, WriteTheLevelsFileLayoutAndReadItBack) {
    // The input is deliberately uneven: TRUE in capitals, and one checksum as a string and one as
    // a number. The output has a single form for each, so reading it again must reproduce the same
    // text.
    const auto node = engine::JsonNode::Parse(R"({"id":"e1","path":"berry","title":{"en":"Berry","ru":"Ягода"},
        "date":"3/5/2026 02:07:09 PM","hidden":TRUE,"levels":[
        {"id":"1","ratio":"408 512","andSum":"4294967295","andBwSum":7,"author":"Ann \"Q\"",
         "designedBy":{"name":"Bo","link":"https://x.test/a?b=1"}},
        {"id":"2","ratio":"400 400"}]})");
    ASSERT_TRUE(node);
    const EpisodeInfo episode(*node);
    EXPECT_TRUE(episode.hidden);
    // The title is shown in the player's language, English where it has none.
    Strings::Load(*engine::JsonNode::Parse(R"({"languages":["en","ru","de"],"strings":[]})"));
    Localizing::SetCurrentLanguage("ru");
    EXPECT_EQ(episode.title.ToString(), "Ягода");
    Localizing::SetCurrentLanguage("de");
    EXPECT_EQ(episode.title.ToString(), "Berry");
    // This is the largest unsigned 32-bit value, which a signed 32-bit field could not hold.
    EXPECT_EQ(episode.levels[0]->androidPreviewChecksum, 4294967295u);
    EXPECT_EQ(episode.levels[0]->author, "Ann \"Q\"");
    const std::string expected =
        "{\"id\":\"e1\",\n\"path\":\"berry\",\n\"title\":{\"en\":\"Berry\",\"ru\":\"Ягода\"},\n\"hidden\":True,\n"
        "\"date\":\"3/5/2026 02:07:09 PM\",\n\"levels\":[\n"
        "{\"id\":\"1\",\"ratio\": \"408 512\",\"andSum\": 4294967295,\"andBwSum\": 7,\"author\":\"Ann \\\"Q\\\"\","
        "\"designedBy\": {\"name\":\"Bo\",\"link\":\"https://x.test/a?b=1\"}},\n"
        "{\"id\":\"2\",\"ratio\": \"400 400\"}\n]}\n";
    EXPECT_EQ(episode.GetJSON(), expected);

    const auto again = engine::JsonNode::Parse(episode.GetJSON());
    ASSERT_TRUE(again);
    const EpisodeInfo reread(*again);
    EXPECT_EQ(reread.GetJSON(), expected);
    // The second level had no checksums. They read as zero and are left out when written.
    EXPECT_EQ(reread.levels[1]->iosPreviewChecksum, 0u);
    EXPECT_EQ(reread.date, episode.date);
}

// Optional members are left out entirely: no hidden flag and no date appear. An untouched level
// writes the ratio 1 to 1.
TEST_F(CatalogueRecords, AnEpisodeWithOneLevelAndNoDateWritesNoCommaAfterIt) {
    EpisodeInfo episode;
    episode.id = "e";
    episode.path = "p";
    episode.levels.push_back(std::make_shared<LevelInfo>());
    episode.levels[0]->id = "1";
    EXPECT_EQ(episode.GetJSON(), "{\"id\":\"e\",\n\"path\":\"p\",\n\"title\":{},\n\"levels\":[\n"
                                 "{\"id\":\"1\",\"ratio\": \"1 1\"}\n]}\n");
}

TEST_F(CatalogueRecords, AMalformedRatioOrDateIsLoggedAndLaidOutSafely) {
    // The three ratios fail in different ways: a zero side, no ratio at all, and a number with a
    // letter in it. In each case both sides become 1, even where one of them was readable.
    const auto node = engine::JsonNode::Parse(
        R"({"path":"p","date":"not a date","levels":[{"id":"1","ratio":"0 512"},{"id":"2"},{"id":"3","ratio":"4x 5"}]})");
    const EpisodeInfo episode(*node);
    EXPECT_FALSE(episode.isDated());
    for (const auto& level : episode.levels) {
        EXPECT_EQ(level->previewWidth, 1);
        EXPECT_EQ(level->previewHeight, 1);
    }
}

}  // namespace

namespace {

// The catalogue the game ships, read from the resources as the game reads it.
TEST(ShippedCatalogue, HoldsPlayableEpisodesWithLevelsNumberedInOrder) {
    // Drops lists and a player record that earlier tests in the same process may have installed.
    Info::Reset();
    PlayerRecord::Set(nullptr);
    // The clock is fixed so that the counts below do not depend on the day the tests run.
    Info::SetNow([] { return levels_testing::Date(2026, 12, 28); });
    ASSERT_FALSE(Info::episodes().empty());
    std::set<std::string> paths;
    for (const auto& episode : Info::episodes()) {
        SCOPED_TRACE(episode->path);
        EXPECT_EQ(episode->path, engine::ToLower(episode->path));
        EXPECT_FALSE(episode->title.GetValue("en").empty());
        ASSERT_FALSE(episode->levels.empty());
        for (std::size_t i = 0; i < episode->levels.size(); ++i) {
            const auto& level = *episode->levels[i];
            EXPECT_EQ(level.id, std::to_string(i + 1));
            // A side of 1 is the fallback for an unreadable ratio, so anything larger shows that
            // the shipped ratio was understood.
            EXPECT_GT(level.previewWidth, 1);
            EXPECT_GT(level.previewHeight, 1);
        }
        paths.insert(episode->path);
    }
    for (const auto& variant : Info::listVariants()) {
        // The settings panel shows "Default" where no variant applies, so a shipped variant of
        // that name could not be told from it.
        EXPECT_NE(variant.name, "Default");
        for (const auto& path : variant.episodes) EXPECT_TRUE(paths.count(path)) << variant.name << ": " << path;
    }
    // Six episodes, all out: upcoming and hidden ones are the tests' fixtures.
    EXPECT_EQ(Info::episodes().size(), 6u);
    EXPECT_EQ(Info::GetUnreleasedEpisodeOrNull(), nullptr);
    // The clock and the lists are static state, so they are put back for the tests that follow.
    Info::SetNow(nullptr);
    Info::Reset();
}

}  // namespace

#include <fmt/format.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/desktop/desktop_analytics.h"
#include "platform/desktop/desktop_social.h"
#include "platform/desktop/event_log_file.h"
#include "platform_fixture.h"

using namespace platform;
using Json = nlohmann::ordered_json;

class AnalyticsTest : public PlatformTest {};

TEST_F(AnalyticsTest, EventsAreJsonLinesWithTypedParametersInOrder) {
    // With this mask a file created with the usual mode 0666 would end up as 0644, so the 0600
    // expected below has to be set on purpose and cannot come from the environment.
    const mode_t umask = ::umask(022);
    DesktopAnalytics analytics(queue, clock, dataDir);
    analytics.LogEvent("before_collection");
    analytics.SetCollectionEnabled(true);
    // Covers a string, integers and a fraction. 9,000,000,000 does not fit into 32 bits, so a
    // narrowed integer would show up in the text.
    analytics.LogEvent("level_start", {{"Level", std::string("spring-3")},
                                       {"Count", std::int64_t{7}},
                                       {"Micros", std::int64_t{9'000'000'000}},
                                       {"Ratio", 0.25}});
    analytics.LogEvent("clear_cache");

    const auto lines = ReadLines(analytics.file().path());
    ASSERT_EQ(lines.size(), 2u) << "nothing is collected before collection is on";
    const auto first = Json::parse(lines[0]);
    EXPECT_EQ(first["time"], "2026-03-01T12:00:00.000Z");
    EXPECT_EQ(first["event"], "level_start");
    // Json is the ordered variant, so dump() keeps the order found in the file. The default type
    // would sort Count before Level and hide a wrong order.
    EXPECT_EQ(first["params"].dump(),
              R"({"Level":"spring-3","Count":7,"Micros":9000000000,"Ratio":0.25})");
    const auto second = Json::parse(lines[1]);
    EXPECT_FALSE(second.contains("params")) << "an event without parameters has none";
    struct stat st {};
    ASSERT_EQ(::stat(analytics.file().path().c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the player's events are theirs alone";
    ::umask(umask);
}

TEST_F(AnalyticsTest, AvailabilityIsAnsweredLaterAndUnavailableMeansSilent) {
    DesktopAnalytics analytics(queue, clock, dataDir);
    analytics.SetAvailability(ServiceAvailability::UnavailableMissing);
    std::optional<ServiceAvailability> answer;
    analytics.CheckAvailability([&](std::optional<ServiceAvailability> a) { answer = a; });
    EXPECT_FALSE(answer);
    Frame(analytics);
    EXPECT_EQ(answer, ServiceAvailability::UnavailableMissing);
    EXPECT_STREQ(ToString(*answer), "UnavailableMissing");
    // Collection is switched on so that unavailability is the one reason left for silence. Not
    // even an empty file may be created.
    analytics.SetCollectionEnabled(true);
    analytics.LogEvent("x");
    EXPECT_FALSE(std::filesystem::exists(analytics.file().path()));
}

TEST_F(AnalyticsTest, FilesRotateAndStayBounded) {
    const std::string path = dataDir + "/log/events.jsonl";
    // At most 100 bytes a file and two old files. With its newline a line takes 8 bytes for 0 to 9
    // and 9 bytes for 10 to 39, so the loop writes 80 + 270 = 350 bytes. Three files hold 300, so
    // the oldest lines have to be dropped.
    EventLogFile file(path, 100, 2);
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(file.Append(fmt::format("{{\"n\":{}}}", i)));
    EXPECT_FALSE(std::filesystem::exists(path + ".3")) << "only two old files are kept";
    std::uintmax_t total = 0;
    for (const auto& p : {path, path + ".1", path + ".2"}) {
        ASSERT_TRUE(std::filesystem::exists(p)) << p;
        EXPECT_LE(std::filesystem::file_size(p), 100u) << p;
        total += std::filesystem::file_size(p);
    }
    EXPECT_LE(total, 300u);
    // Newest in the current file, and nothing between the files is lost or doubled.
    const auto current = ReadLines(path);
    EXPECT_EQ(current.back(), "{\"n\":39}");
    const auto older = ReadLines(path + ".1");
    EXPECT_EQ(Json::parse(older.back())["n"].get<int>() + 1,
              Json::parse(current.front())["n"].get<int>());
}

// Events logged while the folder cannot be written wait, and go in order, none twice, with the
// first append that works.
TEST_F(AnalyticsTest, LinesThatCannotBeWrittenGoWithTheNextAppendThatWorks) {
    const std::filesystem::path folder = dataDir + "/analytics";
    std::filesystem::create_directories(dataDir);
    std::ofstream(folder) << "in the way";  // a file where the folder should be
    EventLogFile file((folder / "events.jsonl").string(), 100, 2);
    // False says the line is not in the file yet, but it is kept in memory for a later append.
    EXPECT_FALSE(file.Append("{\"n\":0}"));
    EXPECT_FALSE(file.Append("{\"n\":1}"));

    // Frees the name without creating the folder, so the next append has to make it. The four
    // lines take 32 bytes, well under the limit, and so stay in one file.
    std::filesystem::remove(folder);
    EXPECT_TRUE(file.Append("{\"n\":2}"));
    EXPECT_TRUE(file.Append("{\"n\":3}"));
    EXPECT_EQ(ReadLines(file.path()), (std::vector<std::string>{"{\"n\":0}", "{\"n\":1}", "{\"n\":2}", "{\"n\":3}"}));
}

TEST_F(AnalyticsTest, SocialEventsCarryTheirValueAndNeverTheToken) {
    DesktopSocial social(queue, clock, dataDir);
    // Dropped and not queued, which is why the file later holds two lines and not three.
    social.LogAppEvent("ignored", std::nullopt);  // before the client started
    bool ready = false;
    social.Initialize("1234567890", "0123456789abcdef0123456789abcdef", [&] { ready = true; });
    EXPECT_FALSE(social.isInitialized());
    Frame(social);
    EXPECT_TRUE(ready);
    social.ActivateApp();
    social.LogAppEvent("AdImpression", 0.004f, {{"fb_ad_type", std::string("Banner")}});

    const auto lines = ReadLines(social.file().path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Json::parse(lines[0])["event"], "app_activated");
    const auto impression = Json::parse(lines[1]);
    // The value was passed as a float, so it is not exactly 0.004 as a double and needs a
    // tolerance.
    EXPECT_NEAR(impression["value"].get<double>(), 0.004, 1e-6);
    EXPECT_EQ(impression["params"]["fb_ad_type"], "Banner");

    const std::string everything = ReadAll(social.file().path());
    // Searches for half of the token, so a shortened copy of it would be found as well.
    EXPECT_EQ(everything.find("0123456789abcdef"), std::string::npos);

    // Uses a folder of its own, apart from the log checked above.
    DesktopSocial failing(queue, clock, dataDir + "/other");
    failing.FailInitialize(true);
    bool answered = false;
    failing.Initialize("1234567890", "token", [&] { answered = true; });
    Frame(failing);
    EXPECT_TRUE(answered) << "a failed start still completes";
    EXPECT_FALSE(failing.isInitialized());

    // With no deferred link to report, the callback still comes, with an empty address.
    std::optional<AppLinkResult> link;
    social.FetchDeferredAppLink([&](const AppLinkResult& r) { link = r; });
    Frame(social);
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->url.empty());
}

/*
 * Takes remote configuration from start-up to activation and checks which value wins for each key.
 * Cycle chains the four asynchronous calls, each started from the callback of the one before, and
 * runs frames until they are done. Server values lie over the defaults, and the active set and the
 * fetch time are kept in the data folder for the next instance. The server is a local file or a
 * scripted HttpGet, so no network is needed.
 */
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "platform/desktop/desktop_remote_config.h"
#include "platform_fixture.h"

using namespace platform;
using namespace std::chrono_literals;

class RemoteConfigTest : public PlatformTest {
  protected:
    // The whole start-up cycle: initialise, defaults, fetch with a two-hour cache, activate.
    TaskResult Cycle(DesktopRemoteConfig& config) {
        std::vector<std::string> steps;
        // No test here expects Canceled, so a fetch that never answers cannot be taken for
        // Completed or Faulted.
        TaskResult fetch = TaskResult::Canceled;
        config.EnsureInitialized([&](TaskResult) {
            steps.push_back("init");
            config.SetDefaults(defaults, [&](TaskResult) {
                steps.push_back("defaults");
                config.Fetch(2h, [&](TaskResult r) {
                    fetch = r;
                    steps.push_back("fetch");
                    // Activation follows whatever the fetch returned, so all four steps are
                    // recorded after a failed fetch too.
                    config.Activate([&](TaskResult, bool) { steps.push_back("active"); });
                });
            });
        });
        EXPECT_TRUE(steps.empty());
        // The callbacks refer to locals, so the chain has to end before the function returns. Each
        // step starts only when the one before has answered, so the answers are spread over
        // several frames, and six cover all four.
        Frames(6, config);
        EXPECT_EQ(steps, (std::vector<std::string>{"init", "defaults", "fetch", "active"}));
        return fetch;
    }
    void Serve(const std::string& body) { std::ofstream(root / "server.json") << body; }
    std::string FileUrl() const { return "file://" + (root / "server.json").string(); }

    RemoteDefaults defaults = {{"episode_sort", std::int64_t{2}},
                               {"interstitial_noob_period", 8.0},
                               {"level_list_variant", std::string("WithoutInsta")},
                               {"mediation_enabled", true}};
};

TEST_F(RemoteConfigTest, WithoutAnAddressTheDefaultsStand) {
    DesktopRemoteConfig config(queue, clock, dataDir, "", {});
    EXPECT_EQ(Cycle(config), TaskResult::Completed);
    const auto values = config.AllValues();
    // Without an address the fetch completes but brings nothing, so the four values are exactly
    // the four defaults.
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values.at("episode_sort").AsLong(), 2);
    EXPECT_EQ(values.at("interstitial_noob_period").AsDouble(), 8.0);
    EXPECT_EQ(values.at("level_list_variant").AsString(), "WithoutInsta");
    EXPECT_EQ(values.at("mediation_enabled").AsBool(), true);
    EXPECT_EQ(values.at("episode_sort").source(), RemoteValue::Source::Default);
}

TEST_F(RemoteConfigTest, ServerValuesOverDefaultsCachedForTwoHours) {
    // "episode_sort" overrides a default, while "ad_sdk" and "ads_low_floor" have none and can
    // come only from the server.
    Serve(R"({"episode_sort": 5, "ad_sdk": "yodo1", "ads_low_floor": false, "nested": {"a": 1}})");
    {
        DesktopRemoteConfig config(queue, clock, dataDir, FileUrl(), {});
        EXPECT_EQ(Cycle(config), TaskResult::Completed);
        const auto values = config.AllValues();
        EXPECT_EQ(values.at("episode_sort").AsLong(), 5);
        EXPECT_EQ(values.at("episode_sort").source(), RemoteValue::Source::Remote);
        EXPECT_EQ(values.at("ad_sdk").AsString(), "yodo1");
        EXPECT_EQ(values.at("ads_low_floor").AsBool(), false);
        EXPECT_EQ(values.at("level_list_variant").AsString(), "WithoutInsta");
        EXPECT_FALSE(values.count("nested")) << "only scalar values are configuration";
    }
    // A later launch within the cache expiry asks nobody; the active values hold from the start.
    Serve(R"({"episode_sort": 9})");
    // One hour after the fetch the two-hour cache still holds, so the new 9 on the server must not
    // be seen.
    clock.ShiftWallClock(1h);
    {
        DesktopRemoteConfig config(queue, clock, dataDir, FileUrl(), {});
        // Read before Cycle, when neither defaults nor a fetch exist in this object, so the 5
        // comes from the stored active set.
        EXPECT_EQ(config.AllValues().at("episode_sort").AsLong(), 5);
        Cycle(config);
        EXPECT_EQ(config.AllValues().at("episode_sort").AsLong(), 5);
    }
    // Together with the earlier hour this makes 2h 1s since the fetch, one second past the cache
    // time.
    clock.ShiftWallClock(1h + 1s);
    DesktopRemoteConfig config(queue, clock, dataDir, FileUrl(), {});
    Cycle(config);
    EXPECT_EQ(config.AllValues().at("episode_sort").AsLong(), 9);
    // A new fetch replaces the whole remote set. The second body has no "ad_sdk", so the key
    // disappears and is not carried over from the first.
    EXPECT_FALSE(config.AllValues().count("ad_sdk"));
}

TEST_F(RemoteConfigTest, HttpGoesThroughTheEnginesClientAndFailuresKeepTheDefaults) {
    std::vector<std::string> asked;
    bool ok = false;
    std::string body;
    // The flag and the body are captured by reference, so changing them turns the same function
    // from a failing server into a malformed one and then a working one. It answers inside the
    // call, yet Cycle still expects no callback before the first frame.
    HttpGet get = [&](const std::string& url, auto done) {
        asked.push_back(url);
        done(ok, body, ok ? "" : "connection refused");
    };
    std::vector<std::string> warnings;
    // The log outlives the test: the listener goes with it.
    struct Listener {
        engine::Subscription sub;
        ~Listener() { engine::Log::OnMessage().Remove(sub); }
    } listener{engine::Log::OnMessage().Add([&](const engine::LogEntry& e) {
        if (e.level == engine::LogLevel::Warning) warnings.push_back(e.message);
    })};
    {
        DesktopRemoteConfig config(queue, clock, dataDir, "https://config.example/frostory", get);
        EXPECT_EQ(Cycle(config), TaskResult::Faulted);
        EXPECT_EQ(asked, (std::vector<std::string>{"https://config.example/frostory"}));
        // The failed fetch leaves the defaults in force.
        EXPECT_EQ(config.AllValues().at("episode_sort").AsLong(), 2);
    }
    // A body that is not an object is refused, and the log tells its length, not its content.
    ok = true;
    body = "secret-token-xoxb";
    {
        DesktopRemoteConfig config(queue, clock, dataDir, "https://config.example/frostory", get);
        EXPECT_EQ(Cycle(config), TaskResult::Faulted);
    }
    for (const auto& w : warnings) EXPECT_EQ(w.find("xoxb"), std::string::npos) << w;
    // The clock has not moved since the two failures. A failed fetch therefore must not start the
    // two-hour cache, or this cycle would end without asking.
    body = R"({"episode_sort": 3})";
    DesktopRemoteConfig config(queue, clock, dataDir, "https://config.example/frostory", get);
    EXPECT_EQ(Cycle(config), TaskResult::Completed);
    EXPECT_EQ(config.AllValues().at("episode_sort").AsLong(), 3);

    // The folder now holds a fetch made at this same clock time, but for another address. Faulted
    // shows that it is not reused for this one.
    DesktopRemoteConfig odd(queue, clock, dataDir, "ftp://config.example/x", get);
    EXPECT_EQ(Cycle(odd), TaskResult::Faulted);
    // The three requests are the refused connection, the malformed body and the good one.
    EXPECT_EQ(asked.size(), 3u) << "an unsupported address is never asked";
}

TEST_F(RemoteConfigTest, ValuesReadInTheTypeAsked) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> asLong;
        std::optional<double> asDouble;
        std::optional<bool> asBool;
    };
    // An empty optional means the text cannot be read in that type, which is different from zero
    // or false. "5.0" is whole and reads as 5, "8.5" is not, and "1e300" is far beyond 64 bits.
    // "0" also reads as false, while "42" is no bool. "12abc" fails throughout because the whole
    // text has to be used up.
    const std::vector<Case> cases = {
        {"42", 42, 42.0, std::nullopt},
        {"5.0", 5, 5.0, std::nullopt},
        {"8.5", std::nullopt, 8.5, std::nullopt},
        {"TRUE", std::nullopt, std::nullopt, true},
        {"0", 0, 0.0, false},
        {"1e300", std::nullopt, 1e300, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const RemoteValue v(c.text, RemoteValue::Source::Remote);
        EXPECT_EQ(v.AsLong(), c.asLong) << c.text;
        EXPECT_EQ(v.AsDouble(), c.asDouble) << c.text;
        EXPECT_EQ(v.AsBool(), c.asBool) << c.text;
    }
}

/*
 * Runs bundle requests against a local HTTP server, a file tree and a fresh cache in a temporary
 * directory. The tests drive the client themselves by polling it, either through Wait or beside an
 * engine's frames, and a request finishes only as that polling goes on, unless the cache can
 * answer at once. The server's request counter shows whether a bundle was fetched again or came
 * from the cache.
 */
#include "engine/assets/bundle_request.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/assets/bundle.h"
#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/storage/atomic_file.h"
#include "engine/support/bundle_fixture.h"
#include "engine/support/temp_dir.h"
#include "engine/support/test_server.h"

namespace engine {
namespace {

using namespace engine::testing;

class BundleRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Filled before the server starts, since the handler below reads these bytes at the time
        // of each request.
        bundleBytes = MakeBundle({{"round_base.glb", CakeGlb()}, {"round_base_th.png", TinyPng(5, 6, 7)}});
        server.server().Get("/Bundles/Prefabs/Bases/round_base/android/round_base.bundle",
                            [this](const httplib::Request&, httplib::Response& res) {
                                ++served;
                                res.set_content(std::string(bundleBytes.begin(), bundleBytes.end()), "application/octet-stream");
                            });
        // Answers with a normal success status but a body that is no bundle, so the transfer and
        // the reading of its content can be told apart.
        server.server().Get("/Bundles/Prefabs/Bases/junk/android/junk.bundle",
                            [](const httplib::Request&, httplib::Response& res) { res.set_content("<html>oops</html>", "text/html"); });
        // Ends in a slash, so tests append paths without a leading one.
        base = server.Start() + "/Bundles/";
    }

    // Takes and returns a copy of the handle. Copies share one request, so the caller's own handle
    // shows the outcome too, as the abort test relies on.
    BundleRequest Wait(BundleRequest r) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // After 20 seconds the request is returned unfinished, so a stuck transfer shows up as a
        // failed expectation and not as a hanging run.
        while (!r.isDone() && std::chrono::steady_clock::now() < deadline) {
            http.Poll();
            http.WaitForActivity(20);
        }
        return r;
    }

    // The order of these members matters: cache is built from dir, so dir must come first, and it
    // is then destroyed last, after the cache that lives in it.
    TempDir dir;
    Bytes bundleBytes;
    TestServer server;
    std::string base;
    int served = 0;
    HttpClient http;
    BundleCache cache{dir / "cache"};
    const CacheVersion version = CacheVersion::FromChecksum(123);
};

TEST_F(BundleRequestTest, DownloadsOnceThenServesFromTheCache) {
    const std::string url = base + "Prefabs/Bases/round_base/android/round_base.bundle";
    int calls = 0;
    // A first request for this version has to go to the server. The callback must run exactly
    // once, which calls checks after the wait.
    BundleRequest first = Wait(BundleRequest::Versioned(http, cache, url, version, [&](const BundleRequest&) { ++calls; }));
    ASSERT_TRUE(first.isDone());
    EXPECT_EQ(first.result(), HttpResult::Success) << first.error();
    ASSERT_TRUE(first.bundle());
    EXPECT_EQ(first.bundle()->name(), "round_base.bundle");
    EXPECT_EQ(first.downloadedBytes(), static_cast<std::int64_t>(bundleBytes.size()));
    EXPECT_FALSE(first.fromCache());
    EXPECT_EQ(first.progress(), 1.f);
    EXPECT_EQ(calls, 1);
    // The cache goes by the name without its extension, while the bundle's own name keeps it:
    // round_base against round_base.bundle.
    EXPECT_TRUE(cache.IsCached("round_base", version));

    bool calledAtOnce = false;
    // With a cached version the callback runs inside Versioned itself, before it returns. No Poll
    // comes between this call and the checks, so they would fail if the answer were put off.
    BundleRequest second = BundleRequest::Versioned(http, cache, url, version, [&](const BundleRequest&) { calledAtOnce = true; });
    EXPECT_TRUE(calledAtOnce);
    EXPECT_TRUE(second.isDone());
    EXPECT_TRUE(second.fromCache());
    EXPECT_EQ(second.downloadedBytes(), 0);
    ASSERT_TRUE(second.bundle());
    // The texture is found without its extension, packed as round_base_th.png. This shows that the
    // cached copy can be read and is not merely listed.
    EXPECT_TRUE(second.bundle()->LoadTexture("round_base_th"));
    EXPECT_EQ(served, 1);

    // Another version is another download.
    Wait(BundleRequest::Versioned(http, cache, url, CacheVersion::FromChecksum(124)));
    EXPECT_EQ(served, 2);
}

// The result tells how the transfer went and bundle() whether the content could be used, so a
// caller has to check both. Neither kind of failure may leave a cache entry, or later requests
// would be answered with it.
TEST_F(BundleRequestTest, FailuresAreNeverCached) {
    BundleRequest junk = Wait(BundleRequest::Versioned(http, cache, base + "Prefabs/Bases/junk/android/junk.bundle", version));
    EXPECT_EQ(junk.result(), HttpResult::Success);  // it arrived...
    EXPECT_FALSE(junk.bundle());                      // ...but is no bundle
    EXPECT_FALSE(junk.error().empty());
    EXPECT_FALSE(cache.IsCached("junk", version));

    BundleRequest missing = Wait(BundleRequest::Versioned(http, cache, base + "Prefabs/Bases/none/android/none.bundle", version));
    // No route matches this path, so the server answers 404, which counts as a protocol error and
    // not as a connection error.
    EXPECT_EQ(missing.result(), HttpResult::ProtocolError);
    EXPECT_FALSE(missing.bundle());
    EXPECT_EQ(missing.progress(), 0.f);
    EXPECT_FALSE(cache.IsCached("none", version));
}

// Without a version there is nothing to look up in a cache, so the same address fetched twice
// reaches the server twice.
TEST_F(BundleRequestTest, UnversionedRequestsSkipTheCache) {
    const std::string url = base + "Prefabs/Bases/round_base/android/round_base.bundle";
    BundleRequest r = Wait(BundleRequest::Unversioned(http, url));
    ASSERT_TRUE(r.bundle());
    EXPECT_FALSE(cache.IsCached("round_base", version));
    Wait(BundleRequest::Unversioned(http, url));
    EXPECT_EQ(served, 2);
}

TEST_F(BundleRequestTest, AFileTreeServesLikeAServer) {
    const auto tree = dir / "content/Bundles/Prefabs/Bases/round_base/android";
    std::filesystem::create_directories(tree);
    ASSERT_TRUE(WriteFileAtomically(tree / "round_base.bundle", bundleBytes));
    // The same path below Bundles as on the server, with only the start of the address changed.
    // The file's bytes count as downloaded, and the bundle is cached just like one from HTTP.
    const std::string url = "file://" + (dir / "content/Bundles").string() + "/Prefabs/Bases/round_base/android/round_base.bundle";
    BundleRequest r = Wait(BundleRequest::Versioned(http, cache, url, version));
    ASSERT_TRUE(r.bundle()) << r.error();
    EXPECT_EQ(r.downloadedBytes(), static_cast<std::int64_t>(bundleBytes.size()));
    EXPECT_TRUE(cache.IsCached("round_base", version));
}

// The address and version are taken by value because the coroutine keeps them across its wait,
// when the caller's temporary string is gone. The client, cache and journal are references and
// must outlive the routine.
Routine LoadInRoutine(HttpClient& http, BundleCache& cache, std::string url, CacheVersion version,
                      std::vector<std::string>& journal) {
    journal.push_back("sent");
    BundleRequest request = BundleRequest::Versioned(http, cache, std::move(url), version);
    // Suspends until the request is done. If it is done already, the line after it runs without a
    // pause, which the second half of the test below checks.
    co_await request;
    journal.push_back(request.bundle() ? "bundle " + request.bundle()->name() : "failed " + request.error());
}

TEST_F(BundleRequestTest, ARoutineWaitsForTheRequest) {
    EngineOptions options;
    options.video = false;
    options.audio = false;
    options.fixedStep = 1.f / 60.f;
    Engine engine(options);
    std::vector<std::string> journal;
    engine.routines().Start(LoadInRoutine(http, cache, base + "Prefabs/Bases/round_base/android/round_base.bundle", version, journal),
                            nullptr);
    EXPECT_EQ(journal, std::vector<std::string>{"sent"});  // ran at once up to its wait
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Two entries mean the routine has finished. Poll moves the transfer on and RunFrame lets the
    // engine resume the routine; the deadline ends the loop if either never happens.
    while (journal.size() < 2 && std::chrono::steady_clock::now() < deadline) {
        http.Poll();  // what the frame does first
        engine.RunFrame();
        http.WaitForActivity(20);
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"sent", "bundle round_base.bundle"}));

    // Served from the cache, the wait does not even last a frame.
    journal.clear();
    // No Poll or RunFrame follows, so both entries must have been written before Start returned.
    engine.routines().Start(LoadInRoutine(http, cache, base + "Prefabs/Bases/round_base/android/round_base.bundle", version, journal),
                            nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"sent", "bundle round_base.bundle"}));
}

TEST_F(BundleRequestTest, AbortEndsInAFailure) {
    server.server().Get("/Bundles/slow/slow.bundle", [](const httplib::Request&, httplib::Response& res) {
        // Promises 1000 bytes but writes none: it holds the response for 200 milliseconds and then
        // returns false, which makes the server give up the connection.
        res.set_content_provider(1000, "application/octet-stream", [](size_t, size_t, httplib::DataSink&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the server, not the test, dawdles
            return false;
        });
    });
    BundleRequest r = BundleRequest::Versioned(http, cache, base + "slow/slow.bundle", version);
    // One Poll lets the client take up the request before it is aborted.
    http.Poll();
    r.Abort();
    Wait(r);
    // An abort is reported like a lost connection, unlike the 404 above, which is a protocol
    // error. The result is read from r although Wait was given a copy.
    EXPECT_EQ(r.result(), HttpResult::ConnectionError);
    EXPECT_FALSE(r.bundle());
}

}  // namespace
}  // namespace engine

/*
 * Runs the HTTP client against real local servers and checks results, bodies, errors, files and
 * time limits. The fixture gives its server one route per behaviour, such as a reply cut short,
 * one that stalls and one that never ends. Tests start requests and then poll the client until
 * they are done, which is also when callbacks run. The fixture's client reads a made-up clock, so
 * its limits are reached by adding seconds, while the polling loops are bounded by real time.
 * Server handlers run on other threads and share a gate, a flag and a counter with the fixture,
 * which lets them go before it stops the server.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/storage/atomic_file.h"
#include "engine/support/temp_dir.h"
#include "engine/support/test_server.h"

namespace engine {
namespace {

using engine::testing::TempDir;
using engine::testing::TestServer;

// Polls until `done` holds; the real-time bound only guards against a hang.
template <class Pred>
bool PollUntil(HttpClient& client, Pred done, double seconds = 20.0) {
    // Uses the real clock and not the fixture's made-up one, which stands still unless a test
    // moves it and so could never end this loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the first poll and again after each one, so a condition that
    // already holds costs no poll.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        client.Poll();
        client.WaitForActivity(20);
    }
    return true;
}

// True means only that the request is over, well or badly; callers check result() themselves.
bool Finish(HttpClient& client, const HttpRequest& r) {
    return PollUntil(client, [&] { return r.isDone(); });
}

// A server thread that can be held until the test lets it go.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    void Wait() {
        std::unique_lock lock(m);
        // The condition covers a gate opened before the wait began and wake-ups without cause. The
        // 20 seconds let the server thread go even if nobody opens the gate.
        cv.wait_for(lock, std::chrono::seconds(20), [&] { return open; });
    }
    void Open() {
        {
            // Setting the flag under the lock means a waiter cannot test it, miss the change and
            // then sleep through the notification. Once open, the gate stays open.
            std::lock_guard lock(m);
            open = true;
        }
        cv.notify_all();
    }
};

class HttpClientTest : public ::testing::Test {
protected:
    // Routes are added before the server starts. Some handlers hold `this`, so the fixture must
    // outlive them, which TearDown() sees to by stopping the server.
    void SetUp() override {
        auto& s = server.server();
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(3 * 1024 * 1024, 'b'), "application/octet-stream");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("gone", "text/plain");
        });
        s.Get("/redirect-to-disk", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        s.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            // The reply promises 1000 bytes and sends 10, so the client gets a good status line
            // and a body that breaks off.
            res.set_content_provider(1000, "application/octet-stream", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("0123456789", 10);
                return false;  // closes the connection 990 bytes short
            });
        });
        s.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100, "application/octet-stream", [this](size_t offset, size_t, httplib::DataSink& sink) {
                // The provider is called again with offset 5 after the first piece. That call
                // blocks at the gate, so the client sees 5 of the promised 100 bytes and then
                // silence.
                if (offset == 0) {
                    sink.write("first", 5);
                    return true;
                }
                stallGate.Wait();
                return false;
            });
        });
        // A byte every few milliseconds, for ever: never silent, never done.
        s.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            // Chunked, because a reply without an end has no length to announce. The flag is
            // looked at before each byte, so the loop ends soon after TearDown() sets it.
            res.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
                if (trickleStop) return false;
                sink.write("t", 1);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                return true;
            });
        });
        s.Get("/auth", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Authorization"), "text/plain");
        });
        // Sends back the content type and the raw body, so the test sees the encoding as it
        // travelled and not as a server would decode it.
        s.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        s.Post("/upload", [](const httplib::Request& req, httplib::Response& res) {
            const auto file = req.get_file_value("file");
            res.set_content(req.get_file_value("channels").content + "|" + file.filename + "|" + file.content_type +
                                "|" + file.content,
                            "text/plain");
        });
        s.Get("/together", [this](const httplib::Request&, httplib::Response& res) {
            // Waiting gives up the lock, so the other handlers can come in and count themselves.
            // With 40 expected, the first 39 sleep until the last one raises the count.
            std::unique_lock lock(togetherMutex);
            ++arrived;
            togetherCv.notify_all();
            // Requests that came one after another would keep the count at 1; the wait then runs
            // out and the reply is "alone".
            const bool all = togetherCv.wait_for(lock, std::chrono::seconds(20), [&] { return arrived >= kTogether; });
            res.set_content(all ? "together" : "alone", "text/plain");
        });
        base = server.Start();
    }
    // Lets go of handlers that still wait or trickle before stopping the server: the trickle would
    // otherwise never end, and a stalled one would hold its thread for up to 20 seconds.
    void TearDown() override {
        trickleStop = true;
        stallGate.Open();
        server.Stop();
    }

    static constexpr int kTogether = 40;
    TestServer server;
    std::string base;
    Gate stallGate;
    // Atomic because the test's thread sets it while server threads read it without a lock.
    std::atomic<bool> trickleStop{false};
    std::mutex togetherMutex;
    std::condition_variable togetherCv;
    // Guarded by togetherMutex. It is never reset, but each test gets a fresh fixture and so
    // starts from 0.
    int arrived = 0;
    // The client's clock, in seconds. It is declared before the client because the client's clock
    // function reads it, and members are built in order and destroyed in reverse.
    double fakeNow = 0.0;
    HttpClient client{[this] { return fakeNow; }};
};

TEST_F(HttpClientTest, GetsIntoMemoryAndCallsBackInPoll) {
    int calls = 0;
    HttpRequest seen;
    HttpRequest r = client.Get(base + "/hello", [&](const HttpRequest& done) {
        ++calls;
        // Keeps a copy, to show that the reply can still be read after the callback has returned.
        seen = done;
    });
    EXPECT_FALSE(r.isDone());
    EXPECT_EQ(calls, 0);  // never inside the call that started it
    ASSERT_TRUE(Finish(client, r));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.text(), "hello");
    EXPECT_EQ(r.result(), HttpResult::Success);
    EXPECT_EQ(r.status(), 200);
    EXPECT_EQ(r.downloadedBytes(), 5);
    EXPECT_EQ(r.progress(), 1.f);
    EXPECT_EQ(client.activeCount(), 0u);
}

TEST_F(HttpClientTest, ReportsProgressOfALargeBodyAndItsExactSize) {
    HttpRequest r = client.Get(base + "/big");
    float last = 0.f;
    bool between = false;
    // The condition doubles as a probe: it samples the progress before each poll and checks that
    // it never falls.
    ASSERT_TRUE(PollUntil(client, [&] {
        const float p = r.progress();
        EXPECT_GE(p, last);
        last = p;
        between |= p > 0.f && p < 1.f;
        return r.isDone();
    }));
    EXPECT_EQ(r.result(), HttpResult::Success);
    EXPECT_EQ(r.downloadedBytes(), 3 * 1024 * 1024);
    EXPECT_EQ(r.body().size(), 3u * 1024 * 1024);
    // A quick transfer may be over between two samples and show no value in the middle, so having
    // reached 1 is accepted too.
    EXPECT_TRUE(between || last == 1.f);
}

TEST_F(HttpClientTest, EachKindOfFailureIsReportedAsItself) {
    engine::testing::RawServer garbage("garbage that is no HTTP\r\n\r\n");
    // Nothing listens on this port, so the connection itself is turned down.
    const std::string refused = "http://127.0.0.1:" + std::to_string(engine::testing::ClosedPort()) + "/x";
    struct Case {
        std::string url;
        HttpResult expected;
        long status;
    };
    // The status is whatever the server managed to say before the failure. The cut reply has its
    // 200 and still fails, while a refused connection, a garbled reply and an unknown scheme have
    // none and show 0.
    const Case cases[] = {
        {base + "/missing", HttpResult::ProtocolError, 404},
        {refused, HttpResult::ConnectionError, 0},
        {base + "/cut", HttpResult::ConnectionError, 200},
        {garbage.url() + "/x", HttpResult::ProtocolError, 0},
        {base + "/redirect-to-disk", HttpResult::ProtocolError, 302},  // refused: web to disk
        {"gopher://127.0.0.1/x", HttpResult::ProtocolError, 0},
    };
    std::vector<HttpRequest> requests;
    // All are started before any is waited for, so the failures happen side by side and must not
    // change one another's result.
    for (const Case& c : cases) requests.push_back(client.Get(c.url));
    // Polling for one request moves the others too, so later ones may be done before their turn
    // comes.
    for (std::size_t i = 0; i < requests.size(); ++i) {
        ASSERT_TRUE(Finish(client, requests[i])) << cases[i].url;
        EXPECT_EQ(requests[i].result(), cases[i].expected) << cases[i].url << ": " << requests[i].error();
        EXPECT_EQ(requests[i].status(), cases[i].status) << cases[i].url;
        EXPECT_FALSE(requests[i].error().empty()) << cases[i].url;
        // A failed request goes back to 0 even if part of its body came, such as the 10 of 1000
        // bytes from the cut reply.
        EXPECT_EQ(requests[i].progress(), 0.f);
    }
    EXPECT_EQ(requests[0].error(), "HTTP 404");
}

TEST_F(HttpClientTest, AStalledTransferFailsAfterTheLimitOfSilence) {
    client.SetStallSeconds(10.f);
    HttpRequest r = client.Get(base + "/stall");
    // The first bytes must be in before the clock moves, so that the silence starts at a known
    // moment.
    ASSERT_TRUE(PollUntil(client, [&] { return r.downloadedBytes() >= 5; }));
    // Nine seconds of silence are within the limit of 10; the two added next make 11 and go past
    // it.
    fakeNow += 9.0;
    client.Poll();
    EXPECT_FALSE(r.isDone());
    fakeNow += 2.0;
    client.Poll();
    ASSERT_TRUE(r.isDone());
    EXPECT_EQ(r.result(), HttpResult::ConnectionError);
    EXPECT_NE(r.error().find("no data for 10"), std::string::npos) << r.error();

    // A request's own limit wins over the client's.
    HttpRequestOptions brief;
    // One second here against the client's 10, so the 1.5 seconds added below can only end the
    // request through its own limit.
    brief.stallSeconds = 1.f;
    HttpRequest quick = client.Get(base + "/stall", {}, brief);
    // Its first bytes count as activity: the silence is measured from them.
    ASSERT_TRUE(PollUntil(client, [&] { return quick.downloadedBytes() >= 5; }));
    fakeNow += 1.5;
    client.Poll();
    EXPECT_TRUE(quick.isDone());
}

// A server that keeps sending a byte now and then is never silent; the
// request still ends when its time is up, as a connection error its callers
// already handle, and calls back once.
TEST_F(HttpClientTest, ATricklingTransferFailsWhenItsTimeIsUp) {
    // This limit covers the whole request, however lively it is, where the stall limit covers only
    // the gaps between data.
    client.SetTimeoutSeconds(10.f);
    int calls = 0;
    HttpRequest r = client.Get(base + "/trickle", [&](const HttpRequest&) { ++calls; });
    // Moves the clock, then waits for a byte sent after the move, so the silence never grows long.
    // It also returns true when the request has ended, which is why isDone() is checked separately
    // afterwards.
    const auto bytesAfter = [&](double seconds) {
        const std::int64_t before = r.downloadedBytes();
        fakeNow += seconds;
        return PollUntil(client, [&] { return r.isDone() || r.downloadedBytes() > before; });
    };
    ASSERT_TRUE(bytesAfter(0.0));
    // The steps add up to 6 + 3.5 = 9.5 seconds, just inside the limit of 10. The next second
    // makes 10.5.
    ASSERT_TRUE(bytesAfter(6.0));
    ASSERT_TRUE(bytesAfter(3.5));
    EXPECT_FALSE(r.isDone()) << "9.5 seconds in, the data still coming";
    fakeNow += 1.0;
    client.Poll();
    ASSERT_TRUE(r.isDone());
    EXPECT_EQ(r.result(), HttpResult::ConnectionError);
    EXPECT_NE(r.error().find("not done within 10 seconds"), std::string::npos) << r.error();
    // Ending at the limit must go through the callback exactly once and also take the request off
    // the active list.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client.activeCount(), 0u);

    // A request's own limit wins over the client's.
    HttpRequestOptions brief;
    brief.timeoutSeconds = 2.f;
    HttpRequest quick = client.Get(base + "/trickle", {}, brief);
    ASSERT_TRUE(PollUntil(client, [&] { return quick.downloadedBytes() > 0; }));
    fakeNow += 2.5;
    client.Poll();
    EXPECT_TRUE(quick.isDone());
    EXPECT_NE(quick.error().find("within 2 seconds"), std::string::npos) << quick.error();
}

TEST_F(HttpClientTest, AbortEndsTheRequestAsAConnectionError) {
    bool called = false;
    HttpRequest r = client.Get(base + "/stall", [&](const HttpRequest& done) {
        called = true;
        EXPECT_EQ(done.error(), "aborted");
    });
    client.Poll();
    // Abort only asks for the end: the request finishes and calls back in the next Poll(), so no
    // callback runs inside the caller's own code.
    r.Abort();
    EXPECT_FALSE(r.isDone());
    client.Poll();
    EXPECT_TRUE(r.isDone());
    EXPECT_TRUE(called);
    EXPECT_EQ(r.result(), HttpResult::ConnectionError);
    r.Abort();  // harmless once done
}

// A request still running when its client goes is never answered; what its callback holds is
// freed then, even the request itself, as a bundle download's callback holds it.
TEST_F(HttpClientTest, AClientThatGoesMidRequestFreesWhatItsCallbacksHold) {
    std::weak_ptr<HttpRequest> watched;
    bool called = false;
    {
        HttpClient shortLived;
        // The callback holds the request and the request belongs to a client that holds the
        // callback. Such a ring is not freed by reference counts alone, so the client has to let
        // the callback go.
        auto held = std::make_shared<HttpRequest>();
        // Watches the object without keeping it alive.
        watched = held;
        *held = shortLived.Get(base + "/stall", [held, &called](const HttpRequest&) { called = true; });
        ASSERT_TRUE(PollUntil(shortLived, [&] { return held->downloadedBytes() >= 5; }));
        // Drops the test's own share; from here on only the stored callback keeps the request.
        held.reset();
        EXPECT_FALSE(watched.expired()) << "the running request keeps its callback";
        EXPECT_FALSE(called);
    }
    // The client is gone with the block above, and the callback and what it held must have gone
    // with it.
    EXPECT_TRUE(watched.expired());
}

TEST_F(HttpClientTest, PostsFormsMultipartAndHeaders) {
    // The values hold characters that mean something in a form: unescaped, "&" and "=" would split
    // the first value into another pair. They have to arrive as %26 and %3D, the space as %20 and
    // "#" as %23.
    HttpRequest form = client.PostForm(base + "/form", {{"p", "a b&c=d"}, {"channel", "#errors"}});
    HttpRequestOptions withToken;
    withToken.headers = {{"Authorization", "Bearer xoxb-secret"}};
    HttpRequest auth = client.Get(base + "/auth", {}, withToken);
    TempDir dir;
    // Only the last part of this path, shot.png, is sent as the file's name; the folder stays out
    // of the request.
    const auto picture = dir / "shot.png";
    ASSERT_TRUE(WriteFileAtomically(picture, std::string_view("PNGDATA")));
    HttpRequest fromPath = client.PostMultipart(
        base + "/upload", {HttpPart::Field("channels", "C123"), HttpPart::FileFromPath("file", picture, "image/png")});
    // A part made from memory has no path to take a name from, so the name is given.
    HttpRequest fromBytes = client.PostMultipart(
        base + "/upload", {HttpPart::Field("channels", "C9"), HttpPart::FileFromBytes("file", "log.txt", {'h', 'i'}, "text/plain")});
    for (const auto* r : {&form, &auth, &fromPath, &fromBytes}) ASSERT_TRUE(Finish(client, *r));
    EXPECT_EQ(form.text(), "application/x-www-form-urlencoded|p=a%20b%26c%3Dd&channel=%23errors");
    EXPECT_EQ(auth.text(), "Bearer xoxb-secret");
    EXPECT_EQ(fromPath.text(), "C123|shot.png|image/png|PNGDATA");
    EXPECT_EQ(fromBytes.text(), "C9|log.txt|text/plain|hi");
}

TEST_F(HttpClientTest, ManyRequestsRunAtTheSameTime) {
    // Each reply waits until all have reached the server, so a client that
    // ran them in turn would get "alone".
    std::vector<HttpRequest> requests;
    int callbacks = 0;
    for (int i = 0; i < kTogether; ++i)
        requests.push_back(client.Get(base + "/together", [&](const HttpRequest&) { ++callbacks; }));
    // All 40 count as active before the first poll.
    EXPECT_EQ(client.activeCount(), static_cast<std::size_t>(kTogether));
    // Longer than the 20 seconds a handler waits, so a client that works in turn gets to show its
    // "alone" reply instead of just running out of time here.
    ASSERT_TRUE(PollUntil(client, [&] { return callbacks == kTogether; }, 30.0));
    for (const auto& r : requests) EXPECT_EQ(r.text(), "together");
}

TEST_F(HttpClientTest, DownloadsToAFileAtomically) {
    TempDir dir;
    const auto target = dir / "x.bundle";
    // An older file is put in place first, to show what a failed download leaves behind.
    ASSERT_TRUE(WriteFileAtomically(target, std::string_view("old copy")));
    HttpRequestOptions toFile;
    toFile.downloadTo = target;
    HttpRequest failed = client.Get(base + "/cut", {}, toFile);
    ASSERT_TRUE(Finish(client, failed));
    EXPECT_EQ(failed.result(), HttpResult::ConnectionError);
    EXPECT_EQ(ReadFileText(target), "old copy");  // a broken download never replaces it

    HttpRequest ok = client.Get(base + "/big", {}, toFile);
    ASSERT_TRUE(Finish(client, ok));
    EXPECT_EQ(ok.result(), HttpResult::Success);
    // With a target file the content goes to disk and is not kept in memory as well.
    EXPECT_TRUE(ok.body().empty());
    EXPECT_EQ(std::filesystem::file_size(target), 3u * 1024 * 1024);
    // Counts what is in the folder after one failed and one good download: only the target itself
    // may be there.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1u);  // no temporary left

    // The folder does not exist and is not made by the client. The server's reply is fine, so the
    // failure is reported as one of handling the data, not of the connection.
    toFile.downloadTo = dir / "no/folder/x";
    HttpRequest nowhere = client.Get(base + "/hello", {}, toFile);
    ASSERT_TRUE(Finish(client, nowhere));
    EXPECT_EQ(nowhere.result(), HttpResult::DataProcessingError);
}

TEST_F(HttpClientTest, FileAddressesGoThroughTheSameClient) {
    TempDir dir;
    ASSERT_TRUE(WriteFileAtomically(dir / "tree.bin", std::string_view("local content")));
    HttpRequest r = client.Get("file://" + (dir / "tree.bin").string());
    HttpRequest missing = client.Get("file://" + (dir / "nope.bin").string());
    ASSERT_TRUE(Finish(client, r));
    ASSERT_TRUE(Finish(client, missing));
    EXPECT_EQ(r.result(), HttpResult::Success);
    EXPECT_EQ(r.text(), "local content");
    EXPECT_EQ(r.downloadedBytes(), 13);
    // A missing file counts as a protocol error, the same kind a web server's 404 gives.
    EXPECT_EQ(missing.result(), HttpResult::ProtocolError);
}

TEST_F(HttpClientTest, AThrowingCallbackDoesNotStopTheOthers) {
    int good = 0;
    // The exception must stay inside the client: let out of Poll(), it would pass through
    // PollUntil() and end this test. The request whose callback threw still counts as done.
    HttpRequest a = client.Get(base + "/hello", [](const HttpRequest&) { throw std::runtime_error("handler fault"); });
    HttpRequest b = client.Get(base + "/hello", [&](const HttpRequest&) { ++good; });
    ASSERT_TRUE(PollUntil(client, [&] { return a.isDone() && b.isDone(); }));
    EXPECT_EQ(good, 1);
}

// Writes a throw-away self-signed certificate and key.
void MakeSelfSigned(const std::filesystem::path& cert, const std::filesystem::path& key) {
    EVP_PKEY* pkey = EVP_RSA_gen(2048);
    X509* x = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    X509_gmtime_adj(X509_getm_notBefore(x), 0);
    // Valid from now for 3600 seconds, so the dates give no reason to refuse it.
    X509_gmtime_adj(X509_getm_notAfter(x), 3600);
    X509_set_pubkey(x, pkey);
    // This name belongs to the certificate: it is filled in place and not freed separately.
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, and the signature below uses the certificate's own
    // key, which is what makes it self-signed.
    X509_set_issuer_name(x, name);
    X509_sign(x, pkey, EVP_sha256());
    FILE* f = std::fopen(cert.c_str(), "wb");
    PEM_write_X509(f, x);
    std::fclose(f);
    f = std::fopen(key.c_str(), "wb");
    // No cipher and no passphrase, so the server can load the key without asking for one.
    PEM_write_PrivateKey(f, pkey, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    // The certificate holds its own reference to the key, so both are released here.
    X509_free(x);
    EVP_PKEY_free(pkey);
}

TEST(HttpClientTls, RefusesACertificateNobodyVouchesFor) {
    TempDir dir;
    MakeSelfSigned(dir / "cert.pem", dir / "key.pem");
    auto ssl = std::make_unique<httplib::SSLServer>((dir / "cert.pem").c_str(), (dir / "key.pem").c_str());
    // Without this check a server that failed to load its certificate would also make the request
    // fail, and the test would pass for the wrong reason.
    ASSERT_TRUE(ssl->is_valid());
    ssl->Get("/secret", [](const httplib::Request&, httplib::Response& res) { res.set_content("should not arrive", "text/plain"); });
    // The route has to be added before this line, as the move leaves `ssl` empty.
    TestServer server(std::move(ssl));
    const std::string base = server.Start("https");
    HttpClient client;
    HttpRequest r = client.Get(base + "/secret");
    ASSERT_TRUE(Finish(client, r));
    EXPECT_EQ(r.result(), HttpResult::ConnectionError);
    // The message has to name the certificate, which tells this refusal from any other connection
    // error.
    EXPECT_NE(r.error().find("certificate"), std::string::npos) << r.error();
    // The connection is given up before the reply, so nothing of the page may reach the caller.
    EXPECT_TRUE(r.body().empty());
}

}  // namespace
}  // namespace engine

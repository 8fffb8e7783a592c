/*
 * Request handlers and the test thread share the file table, the hit counts, the log and the
 * release state under one mutex. A handler counts its request, copies the file entry, lets go of
 * the lock and then plays the entry's fault, so a test can change files or release requests while
 * others are in progress. The fixture starts the server before it builds the engine, and on the
 * way out releases blocked requests before it takes the engine down.
 */
#pragma once
// A content server for the delivery tests on 127.0.0.1: it serves bundles
// under "/Bundles/<path>" and plays the faults a real one shows - a missing
// file, a page of garbage, a body cut off, a transfer that stalls - and a
// hold that keeps a request open until the test lets it go. Also the engine
// the manager runs in, on a fixed step, with its cache in a fresh folder.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/support/bundle_fixture.h"
#include "engine/support/temp_dir.h"
#include "engine/support/test_server.h"

namespace deliverytest {

using engine::testing::Bytes;

// NotFound and Garbage are complete answers with the wrong content. CutOff and Stall announce the
// full length and then break off in the body. Hold delivers the right body, only late.
enum class Fault { None, NotFound, Garbage, CutOff, Stall, Hold };

class ContentServer {
  public:
    ContentServer() {
        // The captured part after "/Bundles/" is the key under which Put stores a file, so keys
        // carry no leading slash.
        server_.server().Get(R"(/Bundles/(.*))",
                             [this](const httplib::Request& req, httplib::Response& res) {
                                 Serve(req.matches[1], res);
                             });
    }
    ~ContentServer() {
        // Wakes handlers that are still blocked; otherwise they could sit out their 20 second
        // limit while the server is being stopped.
        Release();
        server_.Stop();
    }

    // The base address, ".../Bundles".
    std::string Start() { return server_.Start() + "/Bundles"; }

    // Replaces both the bytes and the fault of a path. A request already being served keeps the
    // copy it took.
    void Put(const std::string& path, Bytes bytes, Fault fault = Fault::None) {
        std::lock_guard lock(m_);
        files_[path] = File{std::move(bytes), fault};
    }
    void SetFault(const std::string& path, Fault fault) {
        std::lock_guard lock(m_);
        // For a path that was never Put this creates an entry with an empty body, and the path no
        // longer takes the 404 branch for unknown files.
        files_[path].fault = fault;
    }
    // Counts requests and not successes: a 404 counts too, and a path nobody asked for gives 0.
    int hits(const std::string& path) {
        std::lock_guard lock(m_);
        return hits_[path];
    }
    std::vector<std::string> log() {
        std::lock_guard lock(m_);
        return log_;
    }
    // Lets one held request go on.
    void ReleaseOne() {
        {
            std::lock_guard lock(m_);
            // Permits add up, so one given before the request arrives lets that later request
            // through at once.
            ++permits_;
        }
        // Stalled requests wait on the same condition variable but ignore permits. Waking a single
        // waiter could pick one of those and leave the held request asleep.
        cv_.notify_all();
    }
    // Lets every held and stalled request go on.
    void Release() {
        {
            std::lock_guard lock(m_);
            // The flag is not set back, so Hold and Stall requests that come later no longer
            // block.
            released_ = true;
        }
        cv_.notify_all();
    }

  private:
    struct File {
        Bytes bytes;
        Fault fault = Fault::None;
    };

    void Serve(const std::string& path, httplib::Response& res) {
        File file;
        {
            std::lock_guard lock(m_);
            // Counted before the lookup, so that a request for an unknown path shows up in the
            // hits and the log as well.
            ++hits_[path];
            log_.push_back(path);
            const auto it = files_.find(path);
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            // The copy lets the answer be sent without the lock, however long it takes.
            file = it->second;
        }
        const std::string body(file.bytes.begin(), file.bytes.end());
        switch (file.fault) {
            case Fault::None:
                res.set_content(body, "application/octet-stream");
                return;
            case Fault::NotFound:
                res.status = 404;
                res.set_content("not here", "text/plain");
                return;
            case Fault::Garbage:
                res.set_content("<html>maintenance</html>", "text/html");
                return;
            case Fault::CutOff:
                // The full length is announced, half is written, and returning false aborts the
                // transfer. A body of 1000 bytes breaks off after 500.
                res.set_content_provider(body.size(), "application/octet-stream",
                                         [body](size_t, size_t, httplib::DataSink& sink) {
                                             sink.write(body.data(), body.size() / 2);
                                             return false;
                                         });
                return;
            case Fault::Stall:
                res.set_content_provider(
                    body.size(), "application/octet-stream",
                    [this, body](size_t offset, size_t, httplib::DataSink& sink) {
                        // The first call sends 16 bytes and asks to be called again. The next call
                        // starts at offset 16, blocks, and then gives up, so a release ends a
                        // stalled transfer as a failure and does not complete it.
                        if (offset == 0) {
                            sink.write(body.data(), 16);
                            return true;
                        }
                        Wait();
                        return false;
                    });
                return;
            case Fault::Hold: {
                std::unique_lock lock(m_);
                // The limit keeps a test that forgets to release from hanging; the body is served
                // after the time-out as well.
                cv_.wait_for(lock, std::chrono::seconds(20),
                             [&] { return released_ || permits_ > 0; });
                // Each held request uses up one permit. With two requests held and one permit
                // given, the first takes it and the second finds none and goes on waiting.
                if (permits_ > 0) --permits_;
            }
                res.set_content(body, "application/octet-stream");
                return;
        }
    }
    // Looks at the released flag only, so ReleaseOne does not end a stall.
    void Wait() {
        std::unique_lock lock(m_);
        cv_.wait_for(lock, std::chrono::seconds(20), [&] { return released_; });
    }

    engine::testing::TestServer server_;
    std::mutex m_;
    std::condition_variable cv_;
    bool released_ = false;
    int permits_ = 0;
    std::map<std::string, File> files_;
    std::map<std::string, int> hits_;
    std::vector<std::string> log_;
};

// Names the Android build only: "rose" gives "Prefabs/Bases/rose/android/rose.bundle".
inline std::string ItemPath(const std::string& bundle) {
    return "Prefabs/Bases/" + bundle + "/android/" + bundle + ".bundle";
}

// A bundle holding one model named `asset`.
inline Bytes ItemBundle(const std::string& asset) {
    return engine::testing::MakeBundle({{asset + ".glb", engine::testing::CakeGlb()}});
}

// Members are destroyed in reverse order, so the temporary folder declared first outlives both the
// server and the engine that keeps its cache there.
class DeliveryTest : public ::testing::Test {
  protected:
    // A power of two is exact in binary floating point, so adding up steps brings no rounding
    // error, and one second is exactly 64 frames.
    static constexpr float kStep = 1.f / 64.f;

    DeliveryTest() {
        // The server must be running first, because its address goes into the environment before
        // the engine is built.
        base = content.Start();
        ::setenv("FROSTORY_CONTENT_URL", base.c_str(), 1);
        engine::EngineOptions options;
        options.video = false;
        options.audio = false;
        options.fixedStep = kStep;
        options.dataDir = (dir / "data").string();
        options.cacheDir = (dir / "cache").string();
        engine_ = std::make_unique<engine::Engine>(options);
        // Subscribed after the engine exists, so messages logged during its construction are not
        // recorded.
        logSub_ = engine::Log::OnMessage().Add([this](const engine::LogEntry& e) {
            warnings.push_back(e.message);
            if (e.level >= engine::LogLevel::Error) errors.push_back(e.message);
        });
    }
    ~DeliveryTest() override {
        // Blocked requests are let go before the engine goes down. The log handler captures this
        // fixture and so has to be removed before the fixture is gone.
        content.Release();
        engine::Log::OnMessage().Remove(logSub_);
        engine_.reset();
    }

    engine::Engine& engine() { return *engine_; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->RunFrame();
    }
    // Rounds to the nearest frame: 0.1 seconds is 6.4 steps and runs 6 frames.
    void Seconds(float s) { Frames(static_cast<int>(s / kStep + 0.5f)); }
    // Runs frames until `done` holds; between frames it waits briefly for
    // network activity, so a transfer in flight is not raced by empty frames.
    template <class F>
    bool FramesUntil(F done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            // Tested before the frame, so a condition that already holds runs no frame at all.
            if (done()) return true;
            engine_->http().WaitForActivity(5);
            engine_->RunFrame();
        }
        // The last frame may have been the one that met the condition, so it is tested once more.
        return done();
    }
    // Matches any part of a message, at any level, from all that has been logged since the fixture
    // was set up.
    bool Logged(const std::string& text) const {
        for (const auto& w : warnings)
            if (w.find(text) != std::string::npos) return true;
        return false;
    }

    engine::testing::TempDir dir;
    ContentServer content;
    std::string base;
    std::vector<std::string> warnings;  // every entry logged, of any level
    std::vector<std::string> errors;

  private:
    std::unique_ptr<engine::Engine> engine_;
    engine::Subscription logSub_;
};

}  // namespace deliverytest

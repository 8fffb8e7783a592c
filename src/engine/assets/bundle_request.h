#pragma once
// BundleRequest: fetches one bundle by its full address. The versioned form
// serves the bundle from the BundleCache when that version is there (and
// then transfers nothing), and otherwise downloads it, opens it and keeps it
// in the cache; the unversioned form, for checking what the server holds,
// always downloads and never touches the cache. Both end with an HttpResult;
// a download that succeeded but does not open ends as Success with no bundle.
//
// A handle, shared and cheap to copy. Its client and cache must outlive the
// request; the callback runs on the main thread, from HttpClient::Poll() -
// or at once, before the call returns, on a cache hit.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/bundle_cache.h"
#include "engine/net/http_client.h"

namespace engine {

class Bundle;

class BundleRequest {
public:
    using Callback = std::function<void(const BundleRequest&)>;

    BundleRequest() = default;
    static BundleRequest Versioned(HttpClient& http, BundleCache& cache, std::string url, CacheVersion version,
                                   Callback onDone = {});
    static BundleRequest Unversioned(HttpClient& http, std::string url, Callback onDone = {});

    explicit operator bool() const { return state_ != nullptr; }
    bool isDone() const;
    HttpResult result() const;
    const std::string& error() const;
    float progress() const;
    // Bytes transferred: the file's size after a download, 0 from the cache.
    std::int64_t downloadedBytes() const;
    // The opened bundle, when the request succeeded and the data opened.
    std::shared_ptr<Bundle> bundle() const;
    const std::string& url() const;
    bool fromCache() const;

    void Abort() const;

    // co_await from a routine: resumes in the first routines step after the request ended.
    bool await_ready() const { return isDone(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const {}

private:
    struct State;
    static void Finish(const std::shared_ptr<State>& state, const HttpRequest& r,
                       const std::function<std::shared_ptr<Bundle>(std::vector<std::uint8_t>, std::string*)>& open,
                       const Callback& onDone);
    std::shared_ptr<State> state_;
};

}  // namespace engine

/*
 * Keeps each fetch in one State shared by all copies of the handle. A cache hit fills that State
 * on the spot. Otherwise a download is started, and its callback passes the response to Finish,
 * which turns the bytes into a bundle through the function the starting method supplied. The two
 * kinds of download differ in that function: one goes through BundleCache::Store, the other
 * straight to Bundle::FromBytes.
 */
#include "engine/assets/bundle_request.h"

#include <fmt/format.h>

#include "engine/assets/bundle.h"

namespace engine {

// The download's callback holds this too, so the State outlives a caller that drops its handle
// early. `result` stays InProgress and `bundle` null until the request settles.
struct BundleRequest::State {
    std::string url;
    HttpRequest http;
    bool done = false;
    bool fromCache = false;
    HttpResult result = HttpResult::InProgress;
    std::string error;
    std::int64_t downloadedBytes = 0;
    std::shared_ptr<Bundle> bundle;
};

namespace {

// The file name an address ends in, without query or fragment.
std::string FileNameOf(std::string_view url) {
    // The query has to go first because it may hold a slash itself: "a/x.bundle?p=b/c" gives
    // "x.bundle", while cutting at the last slash first would give "c".
    if (const auto cut = url.find_first_of("?#"); cut != std::string_view::npos) url = url.substr(0, cut);
    if (const auto slash = url.rfind('/'); slash != std::string_view::npos) url = url.substr(slash + 1);
    return std::string(url);
}

}  // namespace

namespace {

using OpenFunction = std::function<std::shared_ptr<Bundle>(std::vector<std::uint8_t> bytes, std::string* error)>;

}  // namespace

// Settles the request from its finished download; `open` turns the bytes into the bundle.
void BundleRequest::Finish(const std::shared_ptr<State>& state, const HttpRequest& r, const OpenFunction& open,
                           const Callback& onDone) {
    state->done = true;
    state->result = r.result();
    state->downloadedBytes = r.downloadedBytes();
    if (r.result() != HttpResult::Success) {
        state->error = r.error();
    } else {
        std::string error;
        state->bundle = open(r.body(), &error);
        // `result` remains Success here; the null bundle and this text are what tell the caller
        // that the data did not open. When a bundle did come back, the opener's message is
        // dropped.
        if (!state->bundle) state->error = error;
    }
    if (onDone) {
        // The callback gets a handle on the same State, so it may copy it and keep it after the
        // call.
        BundleRequest self;
        self.state_ = state;
        onDone(self);
    }
}

BundleRequest BundleRequest::Versioned(HttpClient& http, BundleCache& cache, std::string url, CacheVersion version,
                                       Callback onDone) {
    BundleRequest request;
    request.state_ = std::make_shared<State>();
    auto state = request.state_;
    state->url = std::move(url);

    // A refused name does not end the request: the cache is skipped, the download still runs, and
    // `open` below reports the error once the bytes are there.
    const auto name = BundleCache::CanonicalName(state->url);
    if (name && cache.IsCached(*name, version)) {
        std::string error;
        if (auto bundle = cache.Open(*name, version, &error)) {
            state->bundle = std::move(bundle);
            state->fromCache = true;
            state->done = true;
            state->result = HttpResult::Success;
            // This runs before the caller has its return value, so a callback must use the request
            // it is passed, not the variable being assigned.
            if (onDone) onDone(request);
            return request;
        }
        // A cached copy that no longer opens was dropped by Open: download afresh.
    }
    const std::string fileName = FileNameOf(state->url);
    // Runs after this method has returned, hence the copies of the names; the cache is held by
    // reference.
    OpenFunction open = [&cache, name, version, fileName](std::vector<std::uint8_t> bytes, std::string* error) {
        if (!name) {
            *error = "the address names no bundle";
            return std::shared_ptr<Bundle>();
        }
        return cache.Store(*name, version, std::move(bytes), fileName, error);
    };
    state->http = http.Get(state->url, [state, open, onDone](const HttpRequest& r) { Finish(state, r, open, onDone); });
    return request;
}

BundleRequest BundleRequest::Unversioned(HttpClient& http, std::string url, Callback onDone) {
    BundleRequest request;
    request.state_ = std::make_shared<State>();
    auto state = request.state_;
    state->url = std::move(url);
    const std::string fileName = FileNameOf(state->url);
    OpenFunction open = [fileName](std::vector<std::uint8_t> bytes, std::string* error) {
        return Bundle::FromBytes(std::move(bytes), fileName, error);
    };
    state->http = http.Get(state->url, [state, open, onDone](const HttpRequest& r) { Finish(state, r, open, onDone); });
    return request;
}

bool BundleRequest::isDone() const { return state_ && state_->done; }
HttpResult BundleRequest::result() const { return state_ ? state_->result : HttpResult::ConnectionError; }
const std::string& BundleRequest::error() const {
    // The accessor returns a reference, so a handle without State needs a string that outlives the
    // call.
    static const std::string empty;
    return state_ ? state_->error : empty;
}
float BundleRequest::progress() const {
    if (!state_) return 0.f;
    // A settled request without a bundle reports 0, even if every byte was transferred.
    if (state_->done) return state_->bundle ? 1.f : 0.f;
    return state_->http.progress();
}
std::int64_t BundleRequest::downloadedBytes() const { return state_ ? state_->downloadedBytes : 0; }
std::shared_ptr<Bundle> BundleRequest::bundle() const { return state_ ? state_->bundle : nullptr; }
const std::string& BundleRequest::url() const {
    static const std::string empty;
    return state_ ? state_->url : empty;
}
bool BundleRequest::fromCache() const { return state_ && state_->fromCache; }
void BundleRequest::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    // The wait captures the State rather than `this`, so the awaited handle may go away meanwhile.
    // A handle without State counts as ended; otherwise awaiting it would never resume.
    auto s = state_;
    Until{[s] { return !s || s->done; }}.await_suspend(h);
}

void BundleRequest::Abort() const {
    // Only passes the wish on: `done` and `result` keep their values until Finish runs.
    if (state_) state_->http.Abort();
}

}  // namespace engine

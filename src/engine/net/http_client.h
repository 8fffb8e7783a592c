#pragma once
// HttpClient: the game's requests (bundles, news, error reports) over HTTP,
// HTTPS and file:// addresses, all through one client so that the content
// tree plays the same from a web server or from the disk. It never blocks:
// the engine calls Poll() at the start of every frame, which moves every
// transfer along and runs the finished requests' callbacks, on the main
// thread. Certificates are always verified. A request that receives nothing
// for stallSeconds fails, and so does one still running timeoutSeconds after
// it began (a server that trickles a byte now and then), since its callers
// keep no time-out of their own.
//
// A request is GET, a url-encoded form POST or a multipart POST, with extra
// headers (Authorization), and lands in memory or atomically in a file.
//
// Owned by the Engine; main thread only. HttpRequest is a cheap shared
// handle: it stays readable after the request has finished.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

enum class HttpResult {
    InProgress,
    Success,
    ConnectionError,      // no connection, refused, certificate, cut off, stalled, aborted
    ProtocolError,        // an HTTP error status, a reply that is no HTTP, a missing file:// file
    DataProcessingError,  // the received data could not be stored
};

const char* HttpResultName(HttpResult result);

// One part of a multipart form: a text field, or a file given by bytes or by path.
struct HttpPart {
    static HttpPart Field(std::string name, std::string value);
    static HttpPart FileFromPath(std::string name, std::filesystem::path path, std::string contentType = {});
    static HttpPart FileFromBytes(std::string name, std::string fileName, std::vector<std::uint8_t> bytes,
                                  std::string contentType = {});

    std::string name;
    std::string value;                  // a text field
    std::string fileName;               // set for a file part
    std::string contentType;            // of a file part; empty: application/octet-stream
    std::vector<std::uint8_t> bytes;    // the file's content...
    std::filesystem::path path;         // ...or where to read it from
};

struct HttpRequestOptions {
    std::vector<std::pair<std::string, std::string>> headers;
    // Empty: the body is kept in memory. Otherwise it is written to a
    // temporary file beside this path and renamed onto it on success.
    std::filesystem::path downloadTo;
    // Seconds without a received byte before the request fails; 0: the client's default.
    float stallSeconds = 0.f;
    // Seconds from the start by which the whole request must have ended; 0: the client's default.
    float timeoutSeconds = 0.f;
};

class HttpRequest {
public:
    HttpRequest() = default;
    explicit operator bool() const { return state_ != nullptr; }

    bool isDone() const;
    HttpResult result() const;
    // The HTTP status (0 for file:// and before a reply).
    long status() const;
    const std::string& error() const;
    // 0..1; stays 0 while the size is unknown, 1 once it succeeded.
    float progress() const;
    // Body bytes received so far.
    std::int64_t downloadedBytes() const;
    const std::vector<std::uint8_t>& body() const;
    std::string text() const;
    const std::string& url() const;

    // Stops the transfer; it ends as a ConnectionError in the next Poll().
    void Abort() const;

    // co_await from a routine: resumes in the first routines step after the request ended.
    bool await_ready() const { return isDone(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const {}

    struct State;  // the client's own

private:
    friend class HttpClient;
    explicit HttpRequest(std::shared_ptr<State> s) : state_(std::move(s)) {}
    std::shared_ptr<State> state_;
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpRequest&)>;
    static constexpr float kDefaultStallSeconds = 30.f;
    // Ample for the largest bundle on a slow phone connection.
    static constexpr float kDefaultTimeoutSeconds = 120.f;

    // `now` gives seconds for the stall limit (the engine passes its real
    // time, tests a clock they drive); empty: a steady clock.
    explicit HttpClient(std::function<double()> now = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpRequest Get(std::string url, Callback onDone = {}, HttpRequestOptions options = {});
    HttpRequest PostForm(std::string url, std::vector<std::pair<std::string, std::string>> fields,
                         Callback onDone = {}, HttpRequestOptions options = {});
    HttpRequest PostMultipart(std::string url, std::vector<HttpPart> parts, Callback onDone = {},
                              HttpRequestOptions options = {});

    // Moves every transfer along and runs the callbacks of those that ended.
    void Poll();
    // Blocks up to `milliseconds` until a transfer has something to do, for
    // tools and tests with nothing else to do; the game never calls it.
    void WaitForActivity(int milliseconds);

    std::size_t activeCount() const;
    float stallSeconds() const { return stallSeconds_; }
    void SetStallSeconds(float seconds) { stallSeconds_ = seconds; }
    float timeoutSeconds() const { return timeoutSeconds_; }
    void SetTimeoutSeconds(float seconds) { timeoutSeconds_ = seconds; }

private:
    struct Impl;
    HttpRequest Start(std::shared_ptr<HttpRequest::State> state);
    std::unique_ptr<Impl> impl_;
    std::function<double()> now_;
    float stallSeconds_ = kDefaultStallSeconds;
    float timeoutSeconds_ = kDefaultTimeoutSeconds;
};

}  // namespace engine

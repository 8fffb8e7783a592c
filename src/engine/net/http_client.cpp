/*
 * Runs HTTP and file transfers side by side on one curl multi handle, without threads of its own:
 * they advance when the owner calls Poll. The request calls fill a shared State and pass it to
 * Start, which sets up curl and puts the State in the active list. curl's callbacks write received
 * data into that State, while HttpRequest is a light handle that reads it. Poll drives curl,
 * decides how each request ended, stores downloads, marks requests done and then runs their
 * callbacks. Failures while starting take the same way, so a callback runs from Poll and not from
 * inside the call that made the request.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

// Shared by the caller's HttpRequest handles and the active list. curl holds raw pointers to it
// and into its members, so it must stay at one address and outlive the transfer; the entry in
// active sees to that.
struct HttpRequest::State {
    std::string url;
    HttpRequestOptions options;
    HttpClient::Callback onDone;

    // What to send.
    bool post = false;
    // curl reads this in place without copying, so it must not change or go away while the
    // transfer runs.
    std::string formBody;
    std::vector<HttpPart> parts;

    // Transfer.
    CURL* easy = nullptr;
    // Must live as long as the easy handle that uses it; HttpClient::Impl::Release frees both in
    // the right order.
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // Open only for a download to disk; while null, received data goes to body.
    std::FILE* file = nullptr;
    // Not empty only while there may be a partial file to remove. It is cleared once the file has
    // been renamed into place, so that the destructor leaves the finished download alone.
    std::filesystem::path tempPath;
    // Tells a full or failing disk apart from curl's other write errors, so that Poll can give a
    // clearer message.
    bool writeFailed = false;
    std::int64_t received = 0;      // all bytes, headers included, for the stall limit
    // Starts unlike received, so the first Poll counts as activity and the stall limit runs from
    // there.
    std::int64_t lastReceived = -1;
    double lastActivity = 0.0;
    double startedAt = 0.0;
    // Only a wish: Abort sets it and Poll acts on it.
    bool aborted = false;

    // Outcome.
    bool done = false;
    // Leaves InProgress as soon as an ending is known, which is what makes Poll retire the
    // request. done follows only after the download has been stored, and storing can still turn
    // Success into DataProcessingError.
    HttpResult result = HttpResult::InProgress;
    long status = 0;
    std::string error;
    std::int64_t bodyBytes = 0;
    // Stays at -1 while the length is unknown; progress() then reports 0.
    std::int64_t expectedBytes = -1;
    std::vector<std::uint8_t> body;

    // Clears up after a download that Poll did not finish, as when the client goes first. The file
    // is closed before its partial copy is removed.
    ~State() {
        if (file) std::fclose(file);
        if (!tempPath.empty()) {
            std::error_code ec;
            std::filesystem::remove(tempPath, ec);
        }
    }
};

const char* HttpResultName(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress: return "InProgress";
        case HttpResult::Success: return "Success";
        case HttpResult::ConnectionError: return "ConnectionError";
        case HttpResult::ProtocolError: return "ProtocolError";
        case HttpResult::DataProcessingError: return "DataProcessingError";
    }
    return "?";
}

namespace {

// body() returns a reference, so an empty handle needs a vector that outlives the call; EmptyText
// does the same for strings.
const std::vector<std::uint8_t>& EmptyBytes() {
    static const std::vector<std::uint8_t> empty;
    return empty;
}

const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

// curl calls this during Poll for each piece of the body. Returning fewer bytes than were offered
// ends the transfer with CURLE_WRITE_ERROR, which Classify turns into DataProcessingError.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* s = static_cast<HttpRequest::State*>(user);
    const size_t n = size * count;
    s->received += static_cast<std::int64_t>(n);
    s->bodyBytes += static_cast<std::int64_t>(n);
    if (s->file) {
        if (std::fwrite(data, 1, n, s->file) != n) {
            s->writeFailed = true;
            return 0;  // makes curl stop with a write error
        }
    } else {
        s->body.insert(s->body.end(), reinterpret_cast<std::uint8_t*>(data), reinterpret_cast<std::uint8_t*>(data) + n);
    }
    return n;
}

// Headers are counted but not kept. A server that has sent headers and no body yet thus counts as
// active for the stall limit.
size_t OnHeader(char*, size_t size, size_t count, void* user) {
    auto* s = static_cast<HttpRequest::State*>(user);
    s->received += static_cast<std::int64_t>(size * count);
    return size * count;
}

// Sorts curl's codes by who is at fault: local storing or decoding, the address or the server's
// answer, or, for the rest, the connection. Failed name lookups, refused connections and TLS
// errors land in the default. A 404 is CURLE_OK here; Poll checks the status separately.
HttpResult Classify(CURLcode code) {
    switch (code) {
        case CURLE_OK: return HttpResult::Success;
        case CURLE_WRITE_ERROR:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_FILESIZE_EXCEEDED:
        case CURLE_OUT_OF_MEMORY:
            return HttpResult::DataProcessingError;
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
        case CURLE_HTTP_RETURNED_ERROR:
        case CURLE_FILE_COULDNT_READ_FILE:
        case CURLE_REMOTE_FILE_NOT_FOUND:
        case CURLE_TOO_MANY_REDIRECTS:
        case CURLE_RANGE_ERROR:
        case CURLE_HTTP2:
            return HttpResult::ProtocolError;
        default:
            return HttpResult::ConnectionError;
    }
}

// curl allocates the escaped text, so curl_free must release it. If escaping fails, the result is
// empty.
std::string UrlEncode(CURL* easy, const std::string& text) {
    char* escaped = curl_easy_escape(easy, text.data(), static_cast<int>(text.size()));
    std::string out = escaped ? escaped : "";
    curl_free(escaped);
    return out;
}

bool IsHttp(const std::string& url) {
    return url.compare(0, 7, "http://") == 0 || url.compare(0, 8, "https://") == 0;
}

}  // namespace

HttpPart HttpPart::Field(std::string name, std::string value) {
    HttpPart p;
    p.name = std::move(name);
    p.value = std::move(value);
    return p;
}

// Only the path is kept here. The file is opened later, so it must still be there when the request
// is sent.
HttpPart HttpPart::FileFromPath(std::string name, std::filesystem::path path, std::string contentType) {
    HttpPart p;
    p.name = std::move(name);
    p.path = std::move(path);
    p.contentType = std::move(contentType);
    return p;
}

HttpPart HttpPart::FileFromBytes(std::string name, std::string fileName, std::vector<std::uint8_t> bytes,
                                 std::string contentType) {
    HttpPart p;
    p.name = std::move(name);
    p.fileName = std::move(fileName);
    p.bytes = std::move(bytes);
    p.contentType = std::move(contentType);
    return p;
}

// An empty handle is not done, yet reports ConnectionError, status 0 and empty data, so the
// getters need no check first.
bool HttpRequest::isDone() const { return state_ && state_->done; }
HttpResult HttpRequest::result() const { return state_ ? state_->result : HttpResult::ConnectionError; }
long HttpRequest::status() const { return state_ ? state_->status : 0; }
const std::string& HttpRequest::error() const { return state_ ? state_->error : EmptyText(); }
const std::string& HttpRequest::url() const { return state_ ? state_->url : EmptyText(); }
std::int64_t HttpRequest::downloadedBytes() const { return state_ ? state_->bodyBytes : 0; }
const std::vector<std::uint8_t>& HttpRequest::body() const { return state_ ? state_->body : EmptyBytes(); }
std::string HttpRequest::text() const { return state_ ? std::string(state_->body.begin(), state_->body.end()) : std::string(); }

// Goes by body bytes alone: 50 of 200 gives 0.25. It is 0 while the length is unknown and after a
// failure. The clamp matters because the announced length can be that of compressed data, while
// bodyBytes counts what was delivered.
float HttpRequest::progress() const {
    if (!state_) return 0.f;
    if (state_->done) return state_->result == HttpResult::Success ? 1.f : 0.f;
    if (state_->expectedBytes <= 0) return 0.f;
    const double p = static_cast<double>(state_->bodyBytes) / static_cast<double>(state_->expectedBytes);
    return static_cast<float>(p < 0.0 ? 0.0 : (p > 1.0 ? 1.0 : p));
}

// The condition holds its own reference to the state, so the request can be awaited even if this
// handle is a temporary. An empty handle counts as finished at once.
void HttpRequest::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    auto s = state_;
    Until{[s] { return !s || s->done; }}.await_suspend(h);
}

// Takes effect in the next Poll, and the callback still runs, with ConnectionError and the text
// "aborted". If curl reports its own ending in that same Poll, that result wins, since endings are
// collected first.
void HttpRequest::Abort() const {
    if (state_ && !state_->done) state_->aborted = true;
}

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<HttpRequest::State>> active;
    bool polling = false;

    Impl() {
        // curl's global setup must come before other curl calls and is needed once per process, so
        // the first client does it for all later ones.
        static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        (void)initialised;
        multi = curl_multi_init();
    }
    ~Impl() {
        // Requests still running are never answered: their callbacks go now, so what those hold
        // (often the request itself) is freed with the client rather than kept alive by a cycle.
        std::vector<Callback> unanswered;
        for (auto& s : active) {
            Release(*s);
            unanswered.push_back(std::move(s->onDone));
            // A moved-from std::function may still hold something, so it is emptied explicitly.
            s->onDone = nullptr;
        }
        curl_multi_cleanup(multi);
        // Dropping the callbacks can destroy whatever they captured, so it waits until curl is
        // shut down.
        unanswered.clear();
    }

    // Can be called on a half-built or already released request, since each pointer is tested and
    // then cleared. The easy handle goes first because it still refers to the headers and the mime
    // parts.
    void Release(HttpRequest::State& s) {
        if (s.easy) {
            curl_multi_remove_handle(multi, s.easy);
            curl_easy_cleanup(s.easy);
            s.easy = nullptr;
        }
        if (s.headers) curl_slist_free_all(s.headers);
        s.headers = nullptr;
        if (s.mime) curl_mime_free(s.mime);
        s.mime = nullptr;
    }
};

// The clock must count in seconds; only differences are used, so its zero point does not matter.
// The default is the steady clock, which a change of the system time cannot move. Passing another
// one lets stalls and time-outs be tried without waiting.
HttpClient::HttpClient(std::function<double()> now) : impl_(std::make_unique<Impl>()), now_(std::move(now)) {
    if (!now_) {
        now_ = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    }
}

HttpClient::~HttpClient() = default;

std::size_t HttpClient::activeCount() const { return impl_->active.size(); }

HttpRequest HttpClient::Get(std::string url, Callback onDone, HttpRequestOptions options) {
    auto s = std::make_shared<HttpRequest::State>();
    s->url = std::move(url);
    s->onDone = std::move(onDone);
    s->options = std::move(options);
    return Start(std::move(s));
}

HttpRequest HttpClient::PostForm(std::string url, std::vector<std::pair<std::string, std::string>> fields,
                                 Callback onDone, HttpRequestOptions options) {
    auto s = std::make_shared<HttpRequest::State>();
    s->url = std::move(url);
    s->onDone = std::move(onDone);
    s->options = std::move(options);
    s->post = true;
    CURL* encoder = curl_easy_init();
    for (const auto& [name, value] : fields) {
        // Names and values are escaped first, so these separators stay unambiguous: a = "1 2" and
        // b = "x&y" give a=1%202&b=x%26y.
        if (!s->formBody.empty()) s->formBody += '&';
        s->formBody += UrlEncode(encoder, name) + "=" + UrlEncode(encoder, value);
    }
    curl_easy_cleanup(encoder);
    s->options.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    return Start(std::move(s));
}

HttpRequest HttpClient::PostMultipart(std::string url, std::vector<HttpPart> parts, Callback onDone,
                                      HttpRequestOptions options) {
    auto s = std::make_shared<HttpRequest::State>();
    s->url = std::move(url);
    s->onDone = std::move(onDone);
    s->options = std::move(options);
    s->post = true;
    s->parts = std::move(parts);
    return Start(std::move(s));
}

// Prepares the transfer and hands it to curl; Poll then moves it along. Whatever was allocated
// when a step fails is already in the State, so the early returns need no cleanup: Poll releases
// it with the rest.
HttpRequest HttpClient::Start(std::shared_ptr<HttpRequest::State> s) {
    const auto failNow = [&](HttpResult result, std::string error) {
        // Reported through Poll like any other ending, so callers see one path.
        s->result = result;
        s->error = std::move(error);
        impl_->active.push_back(s);
        return HttpRequest(s);
    };

    s->easy = curl_easy_init();
    if (!s->easy) return failNow(HttpResult::ConnectionError, "cannot start a transfer");
    CURL* e = s->easy;
    curl_easy_setopt(e, CURLOPT_URL, s->url.c_str());
    // Lets Poll get from curl's easy handle back to this State.
    curl_easy_setopt(e, CURLOPT_PRIVATE, s.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, s->errorBuffer);
    // Keeps curl from using signals for its time-outs, which would affect the whole process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Only the schemes the game uses, and no redirect from the web onto the disk.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    // A sixth redirect ends the transfer as a ProtocolError.
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, s.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, s.get());
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Frostory");

    // curl copies each line, so the temporary string may go, but it uses the list itself in place.
    for (const auto& [name, value] : s->options.headers)
        s->headers = curl_slist_append(s->headers, (name + ": " + value).c_str());
    if (s->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, s->headers);

    // Form posts and multipart posts without parts come here; the latter send an empty body. The
    // size is given explicitly, so curl does not have to measure the text.
    if (s->post && s->parts.empty()) {
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s->formBody.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, s->formBody.c_str());
    } else if (s->post) {
        s->mime = curl_mime_init(e);
        for (const HttpPart& p : s->parts) {
            curl_mimepart* part = curl_mime_addpart(s->mime);
            curl_mime_name(part, p.name.c_str());
            // With neither a file name nor a path the part is a plain field and carries value.
            if (p.fileName.empty() && p.path.empty()) {
                curl_mime_data(part, p.value.data(), p.value.size());
                continue;
            }
            if (!p.path.empty()) {
                if (curl_mime_filedata(part, p.path.c_str()) != CURLE_OK)
                    return failNow(HttpResult::DataProcessingError, "cannot read " + p.path.string());
            } else {
                curl_mime_data(part, reinterpret_cast<const char*>(p.bytes.data()), p.bytes.size());
            }
            // Must come after curl_mime_filedata, which sets a name of its own from the path. An
            // explicit fileName wins over the last component of the path.
            const std::string fileName = p.fileName.empty() ? p.path.filename().string() : p.fileName;
            curl_mime_filename(part, fileName.c_str());
            curl_mime_type(part, p.contentType.empty() ? "application/octet-stream" : p.contentType.c_str());
        }
        curl_easy_setopt(e, CURLOPT_MIMEPOST, s->mime);
    }

    if (!s->options.downloadTo.empty()) {
        // Shared by all clients of the process; with the process id it keeps partial names apart
        // even when two requests want the same target.
        static std::atomic<unsigned> counter{0};
        const auto& target = s->options.downloadTo;
        // The partial file lies beside the target so that the later rename stays within one file
        // system and replaces the target in one step. For pack.zip in process 4242 the first name
        // is .pack.zip.part-4242-0.
        s->tempPath = target.parent_path() /
                      fmt::format(".{}.part-{}-{}", target.filename().string(), ::getpid(), counter++);
        // O_EXCL refuses a name that already exists rather than writing into another download's
        // file.
        const int fd = ::open(s->tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) s->file = ::fdopen(fd, "wb");
        if (!s->file) {
            if (fd >= 0) ::close(fd);
            const std::string reason = std::strerror(errno);
            // Forgotten so that the destructor does not remove a file this request may not have
            // created.
            s->tempPath.clear();
            return failNow(HttpResult::DataProcessingError, "cannot write beside " + target.string() + ": " + reason);
        }
    }

    s->lastActivity = s->startedAt = now_();
    if (curl_multi_add_handle(impl_->multi, e) != CURLM_OK)
        return failNow(HttpResult::ConnectionError, "cannot start a transfer");
    impl_->active.push_back(s);
    return HttpRequest(s);
}

// Sleeps until a transfer has something to do or the time is up, but moves nothing itself; Poll
// must follow. With no requests it returns at once, as curl would otherwise sleep the full time.
void HttpClient::WaitForActivity(int milliseconds) {
    if (impl_->active.empty()) return;
    int ready = 0;
    curl_multi_poll(impl_->multi, nullptr, 0, milliseconds, &ready);
}

// One round: let curl work, collect its endings, apply aborts and limits, retire what has ended,
// and call back. The order matters, as each step acts only on requests the earlier ones left
// InProgress.
void HttpClient::Poll() {
    if (impl_->polling) return;  // a callback that polls again must not re-enter
    impl_->polling = true;
    int running = 0;
    curl_multi_perform(impl_->multi, &running);

    // Collect endings from curl.
    CURLMsg* message = nullptr;
    int left = 0;
    while ((message = curl_multi_info_read(impl_->multi, &left))) {
        if (message->msg != CURLMSG_DONE) continue;
        HttpRequest::State* s = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&s));
        if (!s || s->result != HttpResult::InProgress) continue;
        const CURLcode code = message->data.result;
        curl_easy_getinfo(s->easy, CURLINFO_RESPONSE_CODE, &s->status);
        s->result = Classify(code);
        if (code != CURLE_OK) {
            // The buffer holds the more precise message when curl filled it; otherwise the general
            // text for the code serves.
            s->error = s->errorBuffer[0] ? s->errorBuffer : curl_easy_strerror(code);
            if (s->writeFailed) s->error = "cannot store the received data";
        } else if (IsHttp(s->url) && (s->status < 200 || s->status >= 300)) {
            s->result = HttpResult::ProtocolError;
            s->error = fmt::format("HTTP {}", s->status);
        }
    }

    // Aborts, stalls, time-outs and sizes of those still running.
    const double now = now_();
    for (auto& s : impl_->active) {
        if (s->result != HttpResult::InProgress) continue;
        if (s->aborted) {
            s->result = HttpResult::ConnectionError;
            s->error = "aborted";
            continue;
        }
        // Bytes since the last Poll restart the stall clock. The comparison is made once per Poll,
        // so the time is that of the Poll, not of the arrival.
        if (s->received != s->lastReceived) {
            s->lastReceived = s->received;
            s->lastActivity = now;
        }
        // The request's own limit counts if positive, otherwise the client's. With a limit of 10
        // and the last activity at 5.0, the request still runs at 15.0 and fails at 15.1.
        const float limit = s->options.stallSeconds > 0.f ? s->options.stallSeconds : stallSeconds_;
        if (now - s->lastActivity > static_cast<double>(limit)) {
            s->result = HttpResult::ConnectionError;
            s->error = fmt::format("no data for {} seconds", limit);
            continue;
        }
        // Counts from Start whether or not data arrives, so a slow but steady transfer can end
        // here too.
        const float timeout = s->options.timeoutSeconds > 0.f ? s->options.timeoutSeconds : timeoutSeconds_;
        if (now - s->startedAt > static_cast<double>(timeout)) {
            s->result = HttpResult::ConnectionError;
            s->error = fmt::format("not done within {} seconds", timeout);
            continue;
        }
        // curl reports -1 until it knows the length.
        curl_off_t length = -1;
        if (s->easy && curl_easy_getinfo(s->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
            s->expectedBytes = length;
    }

    // Finish the ended ones, then call back, so a callback sees a settled client.
    std::vector<std::shared_ptr<HttpRequest::State>> finished;
    for (auto it = impl_->active.begin(); it != impl_->active.end();) {
        if ((*it)->result == HttpResult::InProgress) {
            ++it;
            continue;
        }
        HttpRequest::State& s = **it;
        // curl must let go of the transfer before the file is closed, as OnBody writes into that
        // file.
        impl_->Release(s);
        if (s.file) {
            // The data is forced to disk before the rename, so a crash cannot leave the final name
            // on a half-written file. The file is closed in the next step even if this fails.
            const bool flushed = std::fflush(s.file) == 0 && ::fsync(::fileno(s.file)) == 0;
            const bool closed = std::fclose(s.file) == 0;
            s.file = nullptr;
            if (s.result == HttpResult::Success) {
                std::error_code ec;
                if (flushed && closed) std::filesystem::rename(s.tempPath, s.options.downloadTo, ec);
                if (!flushed || !closed || ec) {
                    s.result = HttpResult::DataProcessingError;
                    s.error = "cannot store " + s.options.downloadTo.string();
                } else {
                    s.tempPath.clear();
                }
            }
            // Reached with a name only if the download failed or could not be stored. The partial
            // file goes now, since a caller may keep its handle, and with it the State, for long.
            if (!s.tempPath.empty()) {
                std::error_code ec;
                std::filesystem::remove(s.tempPath, ec);
                s.tempPath.clear();
            }
        }
        s.done = true;
        // Takes a reference before the erase drops the list's own, so s stays valid.
        finished.push_back(*it);
        it = impl_->active.erase(it);
    }
    impl_->polling = false;
    // Walks a local list of requests that have already left active, so a handler can start new
    // requests without disturbing the loop.
    for (auto& s : finished) {
        if (!s->onDone) continue;
        // Moved out so that the handler and what it captured are freed after this call. A handler
        // that holds its own request would otherwise keep the State alive in a cycle.
        auto callback = std::move(s->onDone);
        // One failing handler must not cost the others their answers.
        try {
            callback(HttpRequest(s));
        } catch (const std::exception& e) {
            Log::Exception(e, "HttpClient callback");
        } catch (...) {
            Log::UnknownException("HttpClient callback");
        }
    }
}

}  // namespace engine

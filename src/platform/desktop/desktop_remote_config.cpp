/*
 * Provides configuration values in two stages: Fetch fills fetched_ from a file or an HTTP
 * address, and the game sees those values only after Activate copies them into active_. AllValues
 * lays active_ over the defaults given by SetDefaults. Both tables are kept on disk with the
 * address and time of the fetch, so a restart keeps the active values and can skip a fetch that is
 * still fresh. All values are held as text, and results reach the caller through posted tasks.
 */
#include "platform/desktop/desktop_remote_config.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "platform/desktop/files.h"
#include "platform/main_thread_queue.h"

namespace platform {

namespace {

constexpr std::string_view kFileScheme = "file://";

bool StartsWith(std::string_view s, std::string_view prefix) {
    // substr stops at the end of the text, so one shorter than the prefix simply compares unequal.
    return s.substr(0, prefix.size()) == prefix;
}

// Gives a default the same kind of text that Received makes of a JSON value, for example true as
// "true" and the integer 5 as "5".
std::string DefaultText(const RemoteDefault& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, bool>)
                return v ? "true" : "false";
            else
                return fmt::format("{}", v);
        },
        value);
}

nlohmann::json TableToJson(const std::map<std::string, std::string>& table) {
    // Starts as an object so that an empty table is written as {} and not as null.
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, text] : table) json[key] = text;
    return json;
}

// Anything but an object gives an empty table, which covers the null that Load passes for a
// missing field. Entries that are not strings are skipped.
std::map<std::string, std::string> TableFromJson(const nlohmann::json& json) {
    std::map<std::string, std::string> table;
    if (!json.is_object()) return table;
    for (const auto& [key, value] : json.items())
        if (value.is_string()) table[key] = value.get<std::string>();
    return table;
}

}  // namespace

DesktopRemoteConfig::DesktopRemoteConfig(MainThreadQueue& queue, const engine::Clock& clock,
                                         std::string dataDir, std::string address, HttpGet httpGet)
    : queue_(queue),
      clock_(clock),
      path_(std::move(dataDir) + "/remote_config.json"),
      address_(std::move(address)),
      httpGet_(std::move(httpGet)) {
    Load();
}

void DesktopRemoteConfig::Load() {
    const auto json = ReadJsonRecord(path_, "DesktopRemoteConfig");
    if (!json) return;
    // Values from another address are still loaded and can be activated; the stored address only
    // stops Fetch from treating them as fresh.
    fetchedFrom_ = JsonField(*json, "address", std::string());
    fetchedAt_ = JsonField(*json, "fetchedAt", std::int64_t{0});
    fetched_ = TableFromJson(JsonField(*json, "fetched", nlohmann::json()));
    active_ = TableFromJson(JsonField(*json, "active", nlohmann::json()));
}

void DesktopRemoteConfig::Save() const {
    const nlohmann::json json = {{"address", fetchedFrom_},
                                 {"fetchedAt", fetchedAt_},
                                 {"fetched", TableToJson(fetched_)},
                                 {"active", TableToJson(active_)}};
    WriteTextFileAtomically(path_, json.dump(1, '\t'));
}

void DesktopRemoteConfig::Finish(std::function<void(TaskResult)> done, TaskResult result) {
    queue_.Post(life(), [done = std::move(done), result] {
        if (done) done(result);
    });
}

void DesktopRemoteConfig::EnsureInitialized(std::function<void(TaskResult)> done) {
    Finish(std::move(done), TaskResult::Completed);
}

void DesktopRemoteConfig::SetDefaults(const RemoteDefaults& defaults,
                                      std::function<void(TaskResult)> done) {
    // The new set replaces the old one entirely; keys missing from it lose their default.
    defaults_.clear();
    for (const auto& [key, value] : defaults) defaults_[key] = DefaultText(value);
    Finish(std::move(done), TaskResult::Completed);
}

void DesktopRemoteConfig::Fetch(std::chrono::seconds cacheExpiration,
                                std::function<void(TaskResult)> done) {
    // Only an HTTP request can still be running here. The first caller goes on waiting for it, and
    // the second is told Canceled.
    if (fetching_) {
        Finish(std::move(done), TaskResult::Canceled);
        return;
    }
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(clock_.Now().time_since_epoch()).count();
    // Fresh means the same address and an age below the limit, in seconds: fetched at 1000 with a
    // limit of 3600, 4599 is served from the cache and 4600 fetches again. A clock set back behind
    // fetchedAt_ also fetches, and a limit of 0 never uses the cache.
    if (fetchedAt_ > 0 && fetchedFrom_ == address_ && now >= fetchedAt_ &&
        now - fetchedAt_ < cacheExpiration.count()) {
        Finish(std::move(done), TaskResult::Completed);
        return;
    }
    if (address_.empty()) {
        // No server: the fetch ends with nothing, and the defaults stand.
        Received("{}", std::move(done));
        return;
    }
    if (StartsWith(address_, kFileScheme)) {
        const auto body = ReadTextFile(address_.substr(kFileScheme.size()));
        if (!body) {
            engine::Log::Warning("DesktopRemoteConfig: cannot read {}", address_);
            Finish(std::move(done), TaskResult::Faulted);
            return;
        }
        Received(*body, std::move(done));
        return;
    }
    if (!StartsWith(address_, "http://") && !StartsWith(address_, "https://")) {
        engine::Log::Warning("DesktopRemoteConfig: unsupported address {}", address_);
        Finish(std::move(done), TaskResult::Faulted);
        return;
    }
    if (!httpGet_) {
        engine::Log::Warning("DesktopRemoteConfig: no HTTP client to fetch {}", address_);
        Finish(std::move(done), TaskResult::Faulted);
        return;
    }
    // Set before the call, since a client that answers at once clears it inside httpGet_; setting
    // it afterwards would leave it true and cancel every later fetch.
    fetching_ = true;
    // The client may answer after this provider is gone; then nobody is told.
    httpGet_(address_, [this, life = std::weak_ptr<void>(life()), done = std::move(done)](
                           bool ok, const std::string& body, const std::string& error) mutable {
        // Must come first: past this point the callback uses members of this object.
        if (life.expired()) return;
        // Cleared for success and failure alike, so a failed request does not block the next.
        fetching_ = false;
        if (!ok) {
            engine::Log::Warning("DesktopRemoteConfig: fetch failed: {}", error);
            Finish(std::move(done), TaskResult::Faulted);
            return;
        }
        Received(body, std::move(done));
    });
}

void DesktopRemoteConfig::Received(const std::string& body, std::function<void(TaskResult)> done) {
    // This check and the next return before any member changes, so a rejected answer leaves the
    // last good values and their fetch time in place.
    if (body.size() > kMaxBodyBytes) {
        engine::Log::Warning("DesktopRemoteConfig: answer of {} bytes is too large", body.size());
        Finish(std::move(done), TaskResult::Faulted);
        return;
    }
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // fails the same check as an array would.
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object()) {
        // Its length only: the body is the server's and is not ours to echo.
        engine::Log::Warning("DesktopRemoteConfig: answer of {} bytes is not a JSON object",
                             body.size());
        Finish(std::move(done), TaskResult::Faulted);
        return;
    }
    // Strings are kept, booleans become "true" or "false", and numbers use their JSON text, such
    // as "1.5". Null, arrays and nested objects are left out.
    Table values;
    for (const auto& [key, value] : json.items()) {
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (value.is_boolean())
            values[key] = value.get<bool>() ? "true" : "false";
        else if (value.is_number())
            values[key] = value.dump();
    }
    fetched_ = std::move(values);
    // Stored together with the values and the time, because the cache check in Fetch relies on all
    // three describing the same answer.
    fetchedFrom_ = address_;
    fetchedAt_ =
        std::chrono::duration_cast<std::chrono::seconds>(clock_.Now().time_since_epoch()).count();
    Save();
    Finish(std::move(done), TaskResult::Completed);
}

void DesktopRemoteConfig::Activate(std::function<void(TaskResult, bool activated)> done) {
    // Compared before the copy, which would make the tables equal. Activating the same values
    // again reports false and writes nothing.
    const bool changed = active_ != fetched_;
    active_ = fetched_;
    if (changed) Save();
    queue_.Post(life(), [done = std::move(done), changed] {
        if (done) done(TaskResult::Completed, changed);
    });
}

RemoteValues DesktopRemoteConfig::AllValues() const {
    // Defaults go in first and active values overwrite them, so a key present in both ends up with
    // the fetched text and source Remote.
    RemoteValues values;
    for (const auto& [key, text] : defaults_)
        values[key] = RemoteValue(text, RemoteValue::Source::Default);
    for (const auto& [key, text] : active_)
        values[key] = RemoteValue(text, RemoteValue::Source::Remote);
    return values;
}

}  // namespace platform

#pragma once
// Remote configuration: built-in defaults, a fetch of the server's values
// that a recent enough earlier fetch answers from its cache, and activation,
// which makes the fetched values the ones read. Each step reports how it
// ended on the main thread during a platform update. The table of all
// values holds the registered defaults for keys the server did not send.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "platform/service.h"

namespace platform {

enum class TaskResult { Completed, Canceled, Faulted };

using RemoteDefault = std::variant<std::string, std::int64_t, double, bool>;
using RemoteDefaults = std::map<std::string, RemoteDefault>;

// One value as text, read in the type the caller asks for; a value that does not
// read as that type gives nullopt.
class RemoteValue {
  public:
    enum class Source { Default, Remote };

    RemoteValue() = default;
    RemoteValue(std::string text, Source source) : text_(std::move(text)), source_(source) {}

    const std::string& AsString() const { return text_; }
    std::optional<std::int64_t> AsLong() const;
    std::optional<double> AsDouble() const;
    // "true"/"false" in any case, "1"/"0", as the service reads booleans.
    std::optional<bool> AsBool() const;
    Source source() const { return source_; }

  private:
    std::string text_;
    Source source_ = Source::Default;
};

using RemoteValues = std::map<std::string, RemoteValue>;

class RemoteConfig : public Service {
  public:
    virtual void EnsureInitialized(std::function<void(TaskResult)> done) = 0;
    virtual void SetDefaults(const RemoteDefaults& defaults,
                             std::function<void(TaskResult)> done) = 0;
    virtual void Fetch(std::chrono::seconds cacheExpiration,
                       std::function<void(TaskResult)> done) = 0;
    // `activated` is false when the fetched values were already the active ones.
    virtual void Activate(std::function<void(TaskResult, bool activated)> done) = 0;
    virtual RemoteValues AllValues() const = 0;
};

}  // namespace platform

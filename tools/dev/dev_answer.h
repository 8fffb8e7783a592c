#pragma once
// DevAnswer: the one JSON line that answers a script line: "ok", then the
// line's own results, then "error" when it failed.

#include <nlohmann/json.hpp>
#include <string>

struct DevAnswer {
    using Json = nlohmann::ordered_json;

    bool ok = true;
    Json fields = Json::object();
    std::string error;

    static DevAnswer Ok(Json fields = Json::object()) { return {true, std::move(fields), {}}; }
    static DevAnswer Fail(std::string error, Json fields = Json::object()) {
        return {false, std::move(fields), std::move(error)};
    }

    // Compact, one line; text that is not UTF-8 is replaced rather than lost.
    std::string ToLine() const;
};

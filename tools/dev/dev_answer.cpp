/*
 * Writes an answer as JSON, skipping fields named ok or error so they cannot overwrite its own.
 */
#include "dev/dev_answer.h"

std::string DevAnswer::ToLine() const {
    Json line = Json::object();
    line["ok"] = ok;
    if (fields.is_object())
        for (const auto& [key, value] : fields.items())
            if (key != "ok" && key != "error") line[key] = value;
    if (!ok) line["error"] = error;
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

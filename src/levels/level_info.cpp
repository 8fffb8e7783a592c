/*
 * Reads a level's record from a JSON node and writes it back as JSON text assembled by hand. Text
 * values go through Quoted for escaping, and optional members are written only when they hold
 * something.
 */
#include "levels/level_info.h"

#include <charconv>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/storage/json_node.h"

namespace {
std::string Quoted(std::string_view text) { return "\"" + engine::JsonEscape(text) + "\""; }

// "W H": two decimal integers separated by one blank.
bool ParseRatio(std::string_view text, std::int32_t& width, std::int32_t& height) {
    const auto blank = text.find(' ');
    if (blank == std::string_view::npos) return false;
    const auto first = text.substr(0, blank), second = text.substr(blank + 1);
    auto parse = [](std::string_view part, std::int32_t& out) {
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        return ec == std::errc() && end == part.data() + part.size();
    };
    std::int32_t w = 0, h = 0;
    if (!parse(first, w) || !parse(second, h) || w <= 0 || h <= 0) return false;
    width = w;
    height = h;
    return true;
}
}  // namespace

DesignedByInfo::DesignedByInfo(const engine::JsonNode& node)
    : name(node["name"].AsString()), link(node["link"].AsString()) {}

std::string DesignedByInfo::ToJSON() const {
    return "{\"name\":" + Quoted(name) + ",\"link\":" + Quoted(link) + "}";
}

LevelInfo::LevelInfo(const engine::JsonNode& node) {
    id = node["id"].AsString();
    const std::string ratio = node["ratio"].AsString();
    if (!ParseRatio(ratio, previewWidth, previewHeight))
        engine::Log::Error("LevelInfo: level {} has no usable ratio \"{}\"; laid out square", id, ratio);
    androidPreviewChecksum = node["andSum"].AsUInt();
    iosPreviewChecksum = node["iosSum"].AsUInt();
    androidPreviewBwChecksum = node["andBwSum"].AsUInt();
    iosPreviewBwChecksum = node["iosBwSum"].AsUInt();
    const auto& credit = node["designedBy"];
    // Anything but an object leaves designedBy unset, and GetJSON then omits the member.
    if (credit.isObject()) designedBy = DesignedByInfo(credit);
    author = node["author"].AsString();
}

std::string LevelInfo::GetJSON() const {
    std::string out = "{\"id\":" + Quoted(id) + ",";
    // Always written, from the parsed numbers: an unusable ratio text is not preserved.
    out += fmt::format("\"ratio\": \"{} {}\"", previewWidth, previewHeight);
    auto checksum = [&](const char* key, std::uint32_t value) {
        // Each optional member brings its own leading comma, which works because id and ratio
        // always come before it.
        if (value != 0) out += fmt::format(",\"{}\": {}", key, value);
    };
    checksum("andSum", androidPreviewChecksum);
    checksum("iosSum", iosPreviewChecksum);
    checksum("andBwSum", androidPreviewBwChecksum);
    checksum("iosBwSum", iosPreviewBwChecksum);
    if (!author.empty()) out += ",\"author\":" + Quoted(author);
    if (designedBy) out += ",\"designedBy\": " + designedBy->ToJSON();
    return out + "}";
}

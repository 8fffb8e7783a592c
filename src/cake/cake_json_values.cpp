/*
 * Converts single values and simple lists between memory and the cake's JSON text. Writers append
 * to a string the caller owns, and each member ends in a comma and a line break, so calls can be
 * chained in any number. Readers go from a node's text through ParseInt or ParseFloat, which turn
 * failure into 0. Because that hides numbers that do not fit, a separate walk over the parsed tree
 * can report the first such number with its path.
 */
#include "cake/cake_json_values.h"

#include <engine/core/log.h>
#include <engine/storage/json_node.h>
#include <engine/text/number_text.h>
#include <fmt/format.h>

#include <cmath>

#include "base/json_utils.h"
#include "cake/color_override_data.h"

namespace {

// What the cake JSON stores of a vector: non-finite components and negative zero as 0, like its
// scalars.
glm::vec3 Finite(glm::vec3 v) {
    // The comparison with 0 is also true for negative zero, so the assignment replaces it with
    // plain zero.
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(v[i]) || v[i] == 0.f) v[i] = 0.f;
    return v;
}

}  // namespace

std::string CakeJsonValues::Float(float value) {
    if (!std::isfinite(value) || value == 0.f) return "0";
    return engine::FloatToString(value);
}

std::string CakeJsonValues::Int(int value) {
    return fmt::format("{}", value);
}

// Escapes only; the caller adds the surrounding quotes.
std::string CakeJsonValues::Text(std::string_view text) {
    return engine::JsonEscape(text);
}

std::string CakeJsonValues::Vector(glm::vec3 v) {
    return JSONUtils::GetJSON(Finite(v));
}

int CakeJsonValues::ParseInt(std::string_view text) {
    return engine::ParseInt(text).value_or(0);
}

float CakeJsonValues::ParseFloat(std::string_view text) {
    const float value = engine::ParseFloat(text).value_or(0.f);
    // A float text can parse and still not be finite, so the result is tested again after the
    // parse.
    return std::isfinite(value) ? value : 0.f;
}

namespace {

// Mirrors the readers' limits. "42" passes as an int and "2.5" as a finite float, while
// 99999999999 fails: it exceeds int and has no point or exponent that would mark it as a float.
// "1e50" fails because it is beyond the float range.
bool ReadsAsWritten(std::string_view text) {
    if (engine::ParseInt(text)) return true;
    if (text.find_first_of(".eE") == std::string_view::npos) return false;  // an integer beyond int
    const auto value = engine::ParseFloat(text);
    return value && std::isfinite(*value);
}

// Walks depth first and stops at the first hit. The path grows on the way down: "decors", then
// "decors[2]", then "decors[2].id". Texts in quotes are not numbers and are passed over, though
// the readers would parse them.
std::optional<std::string> FindOutOfRangeAt(const engine::JsonNode& node, const std::string& path) {
    if (node.isNumber()) {
        if (ReadsAsWritten(node.text())) return std::nullopt;
        return fmt::format("{} = {}", path.empty() ? "the cake" : path,
                           engine::LogText(node.text(), 40));
    }
    if (node.isObject()) {
        for (const auto& [key, member] : node.members())
            if (auto found = FindOutOfRangeAt(member, path.empty() ? key : path + "." + key))
                return found;
    } else if (node.isArray()) {
        for (std::size_t i = 0; i < node.items().size(); ++i)
            if (auto found = FindOutOfRangeAt(node.items()[i], fmt::format("{}[{}]", path, i)))
                return found;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CakeJsonValues::FindOutOfRange(const engine::JsonNode& root) {
    return FindOutOfRangeAt(root, {});
}

int CakeJsonValues::ReadInt(const engine::JsonNode& node) {
    return ParseInt(node.text());
}

float CakeJsonValues::ReadFloat(const engine::JsonNode& node) {
    return ParseFloat(node.text());
}

// The fallback stands in for absence only: a text like "abc" is present, so it reads 0 and not the
// fallback.
float CakeJsonValues::ReadFloat(const engine::JsonNode& node, float fallback) {
    return node.text().empty() ? fallback : ParseFloat(node.text());
}

// "1" is true, while "2" and "true" are both false, the latter because it parses to 0.
bool CakeJsonValues::ReadFlag(const engine::JsonNode& node) {
    return ParseInt(node.text()) == 1;
}

std::string CakeJsonValues::ReadText(const engine::JsonNode& node, std::string fallback) {
    return node.text().empty() ? fallback : node.text();
}

glm::vec3 CakeJsonValues::ReadVector(const engine::JsonNode& node) {
    return Finite(JSONUtils::GetVector3(node));
}

// Key and value go in unescaped, so a text value must arrive already quoted and escaped.
void CakeJsonValues::AppendMember(std::string& sb, std::string_view indent, std::string_view key,
                                  std::string_view value) {
    sb += indent;
    sb += '"';
    sb += key;
    sb += "\":";
    sb += value;
    sb += ",\n";
}

void CakeJsonValues::AppendColorList(std::string& sb, std::string_view indent,
                                     const std::vector<ColorOverrideData>& list,
                                     std::string_view name) {
    // An empty list writes nothing at all, and a missing member reads back as an empty list.
    if (list.empty()) return;
    sb += indent;
    sb += '"';
    sb += name;
    sb += "\":[\n";
    for (std::size_t i = 0; i < list.size(); ++i) {
        sb += indent;
        sb += list[i].GetJSON();
        // Commas separate the entries, with none after the last; the list as a whole still ends in
        // one.
        if (i + 1 < list.size()) sb += ',';
        sb += '\n';
    }
    sb += indent;
    sb += "],\n";
}

// Unlike the color list this stays on one line, as in [1, 2, 3].
void CakeJsonValues::AppendIntArray(std::string& sb, std::string_view indent,
                                    const std::vector<int>& values, std::string_view name) {
    if (values.empty()) return;
    sb += indent;
    sb += '"';
    sb += name;
    sb += "\":[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) sb += ", ";
        sb += Int(values[i]);
    }
    sb += "],\n";
}

std::vector<ColorOverrideData> CakeJsonValues::ReadColorList(const engine::JsonNode& node,
                                                             std::string_view name) {
    std::vector<ColorOverrideData> list;
    const auto& array = node[name];
    list.reserve(array.items().size());
    for (const auto& item : array.items()) list.emplace_back(item);
    return list;
}

std::vector<int> CakeJsonValues::ReadIntArray(const engine::JsonNode& node, std::string_view name) {
    std::vector<int> values;
    const auto& array = node[name];
    values.reserve(array.items().size());
    // An item that is no integer becomes 0 instead of being skipped, so the length and positions
    // of the array are kept.
    for (const auto& item : array.items()) values.push_back(ReadInt(item));
    return values;
}

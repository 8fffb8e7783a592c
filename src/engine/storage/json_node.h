#pragma once
// JsonNode: the tolerant reader for the game's stored and shipped records,
// which are often not valid JSON (trailing commas, members without values,
// booleans in any case, numbers written as text). Scalars keep their text;
// reading converts on demand: a missing member or a bad number reads as the
// default. Members keep their order. Nesting is limited (kMaxDepth), so
// hostile input is an error, never a crash.
//
// ToJson(): a compact ordered serializer (true/false, no spaces), for the
// records the game writes through a serializer rather than by hand; its
// output is strict JSON.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class JsonNode {
public:
    enum class Type { Null, Object, Array, String, Number, Bool };
    static constexpr int kMaxDepth = 512;

    JsonNode() = default;
    // Parses `text`. On failure returns nullopt and, when given, sets `error` to a readable reason.
    static std::optional<JsonNode> Parse(std::string_view text, std::string* error = nullptr);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isObject() const { return type_ == Type::Object; }
    bool isArray() const { return type_ == Type::Array; }
    bool isString() const { return type_ == Type::String; }
    bool isNumber() const { return type_ == Type::Number; }
    bool isBool() const { return type_ == Type::Bool; }

    // Object members in order; a missing one reads as a null node.
    const JsonNode& operator[](std::string_view key) const;
    bool Has(std::string_view key) const;
    const std::vector<std::pair<std::string, JsonNode>>& members() const { return members_; }
    // Array items.
    const JsonNode& operator[](std::size_t index) const;
    const std::vector<JsonNode>& items() const { return items_; }
    std::size_t size() const { return type_ == Type::Object ? members_.size() : items_.size(); }

    // Scalar text as written (strings unescaped); empty for null and containers.
    const std::string& text() const { return text_; }
    std::string AsString(std::string fallback = {}) const;
    int AsInt(int fallback = 0) const;
    std::int64_t AsLong(std::int64_t fallback = 0) const;
    std::uint32_t AsUInt(std::uint32_t fallback = 0) const;
    float AsFloat(float fallback = 0.f) const;
    double AsDouble(double fallback = 0.0) const;
    bool AsBool(bool fallback = false) const;  // "true"/"false" in any case, or a number

    // Building (for writers and tests).
    static JsonNode MakeObject();
    static JsonNode MakeArray();
    static JsonNode MakeString(std::string s);
    static JsonNode MakeNumber(std::string text);
    static JsonNode MakeBool(bool b);
    JsonNode& Set(std::string key, JsonNode value);
    JsonNode& Push(JsonNode value);

    // Compact, ordered.
    std::string ToJson() const;

private:
    Type type_ = Type::Null;
    std::string text_;
    std::vector<std::pair<std::string, JsonNode>> members_;
    std::vector<JsonNode> items_;
    friend class JsonParser;
};

// Escapes `s` for use inside a JSON string literal (quotes not included).
std::string JsonEscape(std::string_view s);

}  // namespace engine

/*
 * Turns one catalogue object into a BundleDef, passing each of its four numbers through one strict
 * decimal reader.
 */
#include "cake/bundle_def.h"

#include <charconv>
#include <stdexcept>

#include "engine/storage/json_node.h"

namespace {

std::uint32_t Decimal(const engine::JsonNode& json, const char* key) {
    const std::string& text = json[key].text();
    if (text.empty()) return 0;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check catches trailing characters: "12a" stops at the a and throws, as do "-1" and
    // 4294967296, one past the 32-bit maximum.
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("BundleDef: " + std::string(key) + " is no 32-bit decimal: \"" +
                                    text + "\"");
    return value;
}

}  // namespace

BundleDef::BundleDef(const engine::JsonNode& json)
    : name(json["name"].AsString()),
      androidChecksum(Decimal(json, "androidChecksum")),
      iosChecksum(Decimal(json, "iosChecksum")),
      androidSize(Decimal(json, "androidSize")),
      iosSize(Decimal(json, "iosSize")) {}

/*
 * Turns a color override into text and reads it from JSON, and compares and hashes it. Colors
 * arrive as float channels and are stored as text by ColorToHexString, so Equals and GetHashCode
 * work on that text: with the same indices, two colors that round to the same digits make equal
 * overrides.
 */
#include "cake/color_override_data.h"

#include <engine/storage/json_node.h>
#include <fmt/format.h>

#include <algorithm>
#include <functional>

#include "cake/cake_json_values.h"

ColorOverrideData::ColorOverrideData(int rendererIndex, int materialIndex, engine::Color color)
    : rendererIndex(rendererIndex),
      materialIndex(materialIndex),
      colorHexString(ColorToHexString(color)) {}

ColorOverrideData::ColorOverrideData(const engine::JsonNode& node) {
    const auto& r = node["r"];
    const auto& m = node["m"];
    rendererIndex = node.Has("r") ? CakeJsonValues::ReadInt(r) : -1;
    materialIndex = node.Has("m") ? CakeJsonValues::ReadInt(m) : -1;
    if (node.Has("c")) colorHexString = node["c"].text();
}

std::string ColorOverrideData::GetJSON() const {
    // Doubled braces are fmt's way to print one literal brace; the single pairs take the
    // arguments.
    return fmt::format("{{\"r\":{},\"m\":{},\"c\":\"{}\"}}", rendererIndex, materialIndex,
                       CakeJsonValues::Text(colorHexString.value_or(std::string())));
}

std::string ColorOverrideData::ToString() const {
    return fmt::format("ri={}, mi={}, c={}", rendererIndex, materialIndex,
                       colorHexString.value_or(std::string()));
}

bool ColorOverrideData::Equals(const ColorOverrideData& other) const {
    return rendererIndex == other.rendererIndex && materialIndex == other.materialIndex &&
           colorHexString == other.colorHexString;
}

std::size_t ColorOverrideData::GetHashCode() const {
    std::size_t h = std::hash<int>()(rendererIndex);
    h = h * 31 + std::hash<int>()(materialIndex);
    // A missing text adds a fixed number in place of a string hash, since Equals tells it from an
    // empty text.
    h = h * 31 + (colorHexString ? std::hash<std::string>()(*colorHexString) : 0x9e3779b9u);
    return h;
}

std::string ColorOverrideData::ColorToHexString(engine::Color color) {
    // NaN falls to 0 with the comparisons written this way round.
    auto channel = [](float c) {
        // Limiting before the multiplication keeps huge or infinite channels within int range. Red
        // 1, green 0.2 and blue 0 become 255, 51 and 0, hence "#FF3300".
        const float v = c > 0.f ? (c < 1.f ? c : 1.f) : 0.f;
        return std::clamp(engine::RoundToInt(v * 255.f), 0, 255);
    };
    return fmt::format("#{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b));
}

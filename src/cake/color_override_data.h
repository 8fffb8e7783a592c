#pragma once
// ColorOverrideData: one color override of a part — the material slot
// `materialIndex` of the part's renderer `rendererIndex` takes the color
// `colorHexString` ("#" and six upper-case hex digits; alpha is not kept).
// A plain value held in the color lists of the cake description. An entry
// read without "c" has no text at all and sets no color; that is distinct
// from an empty text.

#include <engine/core/math.h>

#include <cstddef>
#include <optional>
#include <string>

namespace engine {
class JsonNode;
}

class ColorOverrideData {
  public:
    int rendererIndex = 0;
    int materialIndex = 0;
    std::optional<std::string> colorHexString;

    ColorOverrideData() = default;
    ColorOverrideData(int rendererIndex, int materialIndex,
                      std::optional<std::string> colorHexString)
        : rendererIndex(rendererIndex),
          materialIndex(materialIndex),
          colorHexString(std::move(colorHexString)) {}
    // Builds the color text from `color`: each channel times 255, nearest integer, within 0..255.
    ColorOverrideData(int rendererIndex, int materialIndex, engine::Color color);
    // "r" and "m" read -1 when missing; "c" stays without text when missing.
    explicit ColorOverrideData(const engine::JsonNode& node);

    // {"r":0,"m":1,"c":"#FFAA00"} on one line.
    std::string GetJSON() const;
    // "ri=0, mi=1, c=#FFAA00"
    std::string ToString() const;

    // Both indices and the color text equal; case matters, and a missing text equals only a missing
    // text.
    bool Equals(const ColorOverrideData& other) const;
    bool operator==(const ColorOverrideData& other) const { return Equals(other); }
    std::size_t GetHashCode() const;

    static std::string ColorToHexString(engine::Color color);
};

template <>
struct std::hash<ColorOverrideData> {
    std::size_t operator()(const ColorOverrideData& c) const { return c.GetHashCode(); }
};

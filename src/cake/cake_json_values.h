#pragma once
// CakeJsonValues: the scalar forms of the hand-written cake JSON, shared by
// every writer and reader of the cake description. Writers format floats in
// the invariant general form with at most seven significant digits and write
// flags as 1; readers take every scalar as text and turn what does not parse
// into 0, so that no content makes reading fail. Not a JSON parser: the text
// is parsed by engine::JsonNode first.

#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class JsonNode;
}

class ColorOverrideData;

class CakeJsonValues {
  public:
    // Invariant general format, seven significant digits ("0.5", "0.3333333", "1.234568E+08",
    // "1E-05"). Negative zero is written "0" and a value that is not finite as "0": nothing
    // that cannot be read back is ever written.
    static std::string Float(float value);
    static std::string Int(int value);
    // A text, escaped so that any content reads back; ordinary names come out unchanged.
    static std::string Text(std::string_view text);
    // {"x":..,"y":..,"z":..} on one line.
    static std::string Vector(glm::vec3 v);

    // Integer parsing of a scalar's text: optional blanks and sign, decimal digits only.
    // Anything else (including "2.5" and out-of-range values) reads 0.
    static int ParseInt(std::string_view text);
    // Float parsing with "." as decimal point, exponent forms accepted; unparsable or
    // non-finite text reads 0.
    static float ParseFloat(std::string_view text);

    // The first number under `root` that the readers above would take as 0 although it is
    // written as a number (an integer beyond the int range, a float beyond the float range), as
    // its path and text ("decors[2].id = 99999999999"); none when every number reads as written.
    static std::optional<std::string> FindOutOfRange(const engine::JsonNode& root);

    static int ReadInt(const engine::JsonNode& node);
    static float ReadFloat(const engine::JsonNode& node);
    // `fallback` when the member is missing or its text is empty.
    static float ReadFloat(const engine::JsonNode& node, float fallback);
    // Flags are true only for the integer 1.
    static bool ReadFlag(const engine::JsonNode& node);
    // The member's text; `fallback` when missing or empty.
    static std::string ReadText(const engine::JsonNode& node, std::string fallback = {});
    // Missing or not an object: the zero vector; a missing member reads 0.
    static glm::vec3 ReadVector(const engine::JsonNode& node);

    // Writers of the member forms, each at the given indentation.
    static void AppendMember(std::string& sb, std::string_view indent, std::string_view key,
                             std::string_view value);
    static void AppendColorList(std::string& sb, std::string_view indent,
                                const std::vector<ColorOverrideData>& list, std::string_view name);
    static void AppendIntArray(std::string& sb, std::string_view indent,
                               const std::vector<int>& values, std::string_view name);

    static std::vector<ColorOverrideData> ReadColorList(const engine::JsonNode& node,
                                                        std::string_view name);
    static std::vector<int> ReadIntArray(const engine::JsonNode& node, std::string_view name);
};

#pragma once
// MyUtils: rounding, plural forms and hex colors shared by the whole game.
// Rounding is the engine's: single precision, exact halves to the even
// neighbour, so the records written with it read the same on every device.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>

#include "engine/core/math.h"

class MyUtils {
  public:
    // RoundTo(2.675f, 2) = 2.68f, RoundTo(0.125f, 2) = 0.12f, RoundTo(2.5f, 0) = 2.
    static float RoundTo(float val, int digits);
    static glm::vec3 RoundTo(glm::vec3 val, int digits);
    static glm::quat RoundTo(glm::quat val, int digits);

    // The plural form of a counted noun, by the Russian rule: 1 "one", 2-4 "two", else "five".
    static const std::string& GetUnits(int num, const std::string& one, const std::string& two,
                                       const std::string& five);

    // Six upper-case hexadecimal digits RRGGBB, each channel floor(channel * 255); no alpha.
    static std::string ColorToHex(engine::Color color);
    static std::string ColorToHex(glm::u8vec4 color);
    // RRGGBB, or RRGGBBAA when exactly eight characters; no leading '#'.
    // Throws std::invalid_argument on a text too short or with non-hex digits.
    static engine::Color HexToColor(std::string_view hex);
    static glm::u8vec4 HexToColor32(std::string_view hex);
};

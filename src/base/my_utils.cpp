/*
 * Rounds numbers, picks plural forms and converts colors to and from hex text. The vector and
 * quaternion overloads apply the scalar RoundTo to each component, and both hex parsers read each
 * channel through HexByte, which makes their length and digit checks. The functions keep no state,
 * so they can be called in any order.
 */
#include "base/my_utils.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Reads the two digits starting at `at`: "1A" gives 1 * 16 + 10 = 26.
std::uint8_t HexByte(std::string_view hex, std::size_t at) {
    if (hex.size() < at + 2)
        throw std::invalid_argument(fmt::format("color \"{}\" is too short", hex));
    const int high = engine::HexDigit(hex[at]), low = engine::HexDigit(hex[at + 1]);
    if (high < 0 || low < 0)
        throw std::invalid_argument(fmt::format("color \"{}\" is not hexadecimal", hex));
    return static_cast<std::uint8_t>(high * 16 + low);
}

// Channels outside 0..1 (HDR tints) would write three digits and break the format.
int ChannelByte(float channel) {
    return std::clamp(static_cast<int>(std::floor(channel * 255.f)), 0, 255);
}

}  // namespace

float MyUtils::RoundTo(float val, int digits) {
    return engine::RoundTo(val, digits);
}

glm::vec3 MyUtils::RoundTo(glm::vec3 val, int digits) {
    return {RoundTo(val.x, digits), RoundTo(val.y, digits), RoundTo(val.z, digits)};
}

glm::quat MyUtils::RoundTo(glm::quat val, int digits) {
    return glm::quat(RoundTo(val.w, digits), RoundTo(val.x, digits), RoundTo(val.y, digits),
                     RoundTo(val.z, digits));
}

const std::string& MyUtils::GetUnits(int num, const std::string& one, const std::string& two,
                                     const std::string& five) {
    // Taking the remainder before abs avoids the overflow of abs(INT_MIN). 12 gives five, 22 gives
    // two, 21 gives one and 0 gives five.
    const int lastTwo = std::abs(num % 100);
    const int last = std::abs(num % 10);
    if (lastTwo >= 11 && lastTwo <= 19) return five;
    if (last >= 2 && last <= 4) return two;
    if (last == 1) return one;
    return five;
}

std::string MyUtils::ColorToHex(engine::Color color) {
    return fmt::format("{:02X}{:02X}{:02X}", ChannelByte(color.r), ChannelByte(color.g),
                       ChannelByte(color.b));
}

std::string MyUtils::ColorToHex(glm::u8vec4 color) {
    return fmt::format("{:02X}{:02X}{:02X}", color.r, color.g, color.b);
}

engine::Color MyUtils::HexToColor(std::string_view hex) {
    const float a = hex.size() == 8 ? HexByte(hex, 6) / 255.f : 1.f;
    return {HexByte(hex, 0) / 255.f, HexByte(hex, 2) / 255.f, HexByte(hex, 4) / 255.f, a};
}

glm::u8vec4 MyUtils::HexToColor32(std::string_view hex) {
    // Alpha is 255 even for eight digits; the last two are not read.
    return {HexByte(hex, 0), HexByte(hex, 2), HexByte(hex, 4), 255};
}

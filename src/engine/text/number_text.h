#pragma once
// Number text that never depends on the machine's locale: what the game
// writes into records and shows in labels. Floats print at seven significant
// digits, without trailing zeros, "." as the decimal point and an exponent
// form ("1.234568E+08", "1E-05") for very large and very small magnitudes;
// doubles print the shortest text that reads back to the same value, in the
// same shape. Parsing accepts surrounding blanks, a sign and exponent forms,
// and gives nullopt for anything else (the callers decide the default).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string FloatToString(float value);
std::string DoubleToString(double value);
// Exactly `decimals` digits after the point ("F2").
std::string FixedToString(double value, int decimals);
// At least `digits` digits, zero-padded, with a leading "-" when negative ("D2").
std::string PaddedToString(std::int64_t value, int digits);

std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<std::uint32_t> ParseUInt32(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace engine

/*
 * Pins the exact text that numbers and format patterns produce, and which texts are read back.
 * Floats print at most seven significant digits, while doubles print the shortest text that parses
 * to the same value, so only doubles are held to an exact round trip. The parsers return an empty
 * optional for malformed text and for integers out of range, but a float too large becomes
 * infinity. Format follows the same number texts and throws on a broken pattern.
 */
#include "engine/text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/text/format.h"

namespace engine {
namespace {

TEST(NumberText, FloatsPrintAtSevenSignificantDigits) {
    // Plain notation covers 0.0001 up to seven whole digits: 1234567 stays as it is, 12345678 has
    // eight and becomes 1.234568E+07, and 0.00001 becomes 1E-05. The exponent has at least two
    // digits.
    const std::pair<float, const char*> cases[] = {
        {0.5f, "0.5"},          {1.f / 3.f, "0.3333333"}, {123456789.f, "1.234568E+08"}, {0.00001f, "1E-05"},
        {0.0001f, "0.0001"},    {2.f, "2"},               {-2.5f, "-2.5"},               {1234567.f, "1234567"},
        {12345678.f, "1.234568E+07"}, {100.f, "100"},     {0.1f, "0.1"},                 {1.05f, "1.05"},
        {3.4028235e38f, "3.402823E+38"}, {1e-45f, "1.401298E-45"}, {0.f, "0"},
        {std::numeric_limits<float>::infinity(), "Infinity"}, {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FloatToString(value), text) << text;
    EXPECT_EQ(FloatToString(std::nanf("")), "NaN");
}

TEST(NumberText, DoublesPrintTheShortestRoundTrip) {
    // Doubles stay plain up to 15 whole digits; 1e15 has 16 and switches to an exponent.
    const std::pair<double, const char*> cases[] = {
        {0.1, "0.1"}, {46000.5, "46000.5"}, {1.0 / 3.0, "0.3333333333333333"}, {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"}, {1e-7, "1E-07"}, {-0.25, "-0.25"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(DoubleToString(value), text);
        EXPECT_EQ(ParseDouble(text), value) << text;
    }
}

TEST(NumberText, FloatTextReadsBackToTheSameFloatOrClose) {
    // Seven digits do not round-trip every float; they must land within one step.
    for (const float f : {0.1f, 1.f / 3.f, 123456789.f, 1e-5f, 6.5f, 1.00005f, -42.125f}) {
        const auto back = ParseFloat(FloatToString(f));
        ASSERT_TRUE(back.has_value());
        EXPECT_NEAR(*back, f, std::fabs(f) * 1e-6f);
    }
}

TEST(NumberText, ParsingIsStrictAboutWholeText) {
    EXPECT_EQ(ParseInt(" 42 "), 42);
    EXPECT_EQ(ParseInt("+7"), 7);
    EXPECT_EQ(ParseInt("-2147483648"), std::numeric_limits<int>::min());
    // One past the largest int is refused, not wrapped or clamped.
    EXPECT_FALSE(ParseInt("2147483648"));
    EXPECT_FALSE(ParseInt("2.5"));
    EXPECT_FALSE(ParseInt("12abc"));
    EXPECT_FALSE(ParseInt(""));
    EXPECT_FALSE(ParseInt("--1"));
    EXPECT_EQ(ParseUInt32("4294967295"), 4294967295u);
    // An unsigned parse refuses the minus sign itself, even though the value zero would fit.
    EXPECT_FALSE(ParseUInt32("-0"));
    EXPECT_FALSE(ParseUInt32("4294967296"));
    EXPECT_EQ(ParseFloat("1.5e3"), 1500.f);
    EXPECT_EQ(ParseFloat(".5"), 0.5f);
    EXPECT_EQ(ParseFloat("-Infinity"), -std::numeric_limits<float>::infinity());
    // Floats out of range still parse: too large gives infinity, too small gives zero.
    EXPECT_EQ(ParseFloat("1e999"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ParseFloat("1e-999"), 0.f);
    // Underflow without an exponent must also give zero, so the exponent's sign alone cannot tell
    // underflow from overflow.
    EXPECT_EQ(ParseFloat("0.000000000000000000000000000000000000000000000000001"), 0.f);
    EXPECT_FALSE(ParseFloat("1,5"));
    EXPECT_FALSE(ParseFloat("0x10"));
    // Infinity is accepted only when spelled out in full, as above.
    EXPECT_FALSE(ParseFloat("inf"));
    EXPECT_FALSE(ParseFloat("e5"));
}

TEST(NumberText, FixedAndPadded) {
    EXPECT_EQ(FixedToString(1.5 / 1048576.0 * 1048576.0, 2), "1.50");
    // Rounding leaves negative zero, whose sign must not be printed.
    EXPECT_EQ(FixedToString(-0.001, 2), "0.00");
    EXPECT_EQ(FixedToString(2.5, 0), "2");  // half to even
    EXPECT_EQ(PaddedToString(7, 2), "07");
    EXPECT_EQ(PaddedToString(2026, 4), "2026");
    // The width counts digits only; the minus sign comes on top of it.
    EXPECT_EQ(PaddedToString(-5, 3), "-005");
    // The smallest 64-bit value has no positive counterpart, so negating it before printing would
    // overflow.
    EXPECT_EQ(PaddedToString(std::numeric_limits<std::int64_t>::min(), 1), "-9223372036854775808");
}

TEST(Format, NumberedPlaceholdersInAnyOrder) {
    EXPECT_EQ(Format("{0} of {1}", 3, 10), "3 of 10");
    EXPECT_EQ(Format("{1} / {0} / {1}", "a", "b"), "b / a / b");
    EXPECT_EQ(Format("{0}", 2.0f), "2");
    EXPECT_EQ(Format("{0}x{1}", 540.f, 960.5f), "540x960.5");
    EXPECT_EQ(Format("{0}", 0.1), "0.1");
    EXPECT_EQ(Format("{0}", true), "True");
    EXPECT_EQ(Format("{{\"l\":{0},\"i\":{1}}}", 0, 12), "{\"l\":0,\"i\":12}");
    // The float nearest 1.005 is slightly below it, so two decimals give 1.00, not 1.01.
    EXPECT_EQ(Format("{0:F2} MB", 1.005f), "1.00 MB");
    EXPECT_EQ(Format("_{0:D4}-{1:D2}", 2026, 3), "_2026-03");
    // X2 pads to two upper-case digits, and x gives lower case without padding.
    EXPECT_EQ(Format("{0:X2}{1:x}", 10, 255u), "0Aff");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
    // Nested: a formatted text used as an argument, or as the pattern.
    EXPECT_EQ(Format(Format("{0} {{0}}", "New:"), "Cake"), "New: Cake");
    const std::string name = "Ёлка";
    EXPECT_EQ(Format("[{0}]", name), "[Ёлка]");
}

TEST(Format, BrokenPlaceholdersThrow) {
    // One argument is passed, so index 1 is already out of range; the others are malformed or
    // carry an unsupported specifier or precision.
    for (const char* bad : {"{1}", "{0", "{x}", "}", "{-1}", "{0:Q}", "{0:F200}"}) {
        EXPECT_THROW(Format(bad, 1), std::invalid_argument) << bad;
    }
}

}  // namespace
}  // namespace engine

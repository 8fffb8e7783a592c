/*
 * Checks conversions between Unicode encodings, case-insensitive search, collation, GUIDs and
 * seeded random numbers. Narrow strings hold UTF-8, so their offsets count bytes, whereas the wide
 * forms count UTF-16 units or code points. The random tests assert format, range and
 * repeatability, not particular values.
 */
#include "engine/text/unicode.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/text/guid.h"
#include "engine/text/random.h"

namespace engine {
namespace {

TEST(Unicode, Utf16RoundTripAndInvalidBytes) {
    const std::string text = "Торт \xF0\x9F\x8E\x82 cake";
    const std::u16string wide = Utf8ToUtf16(text);
    EXPECT_EQ(wide.size(), 12u);  // the emoji is two UTF-16 units
    EXPECT_EQ(wide[0], u'Т');
    EXPECT_EQ(Utf16ToUtf8(wide), text);
    // The stray byte becomes U+FFFD, which is EF BF BD in UTF-8. The literals are split because b
    // is a hex digit and would otherwise join the escape.
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16("a\xFF" "b")), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(Utf8ToUtf32(text).size(), 11u);
    EXPECT_EQ(Utf32ToUtf8(Utf8ToUtf32(text)), text);
}

TEST(Unicode, CaseMappingCoversCyrillicAndGreek) {
    // One ß becomes two letters, so upper-casing cannot map character by character in place.
    EXPECT_EQ(ToUpper("ёлочка and straße"), "ЁЛОЧКА AND STRASSE");
    EXPECT_EQ(ToLower("ЁЛКА ΣΟΦΙΑ"), "ёлка σοφια");
    EXPECT_EQ(ToUpper("<color=aaa>"), "<COLOR=AAA>");
}

TEST(Unicode, FindIgnoringCaseGivesTheByteOffset) {
    const std::string title = "Новогодний ТОРТ";
    // Ten two-byte letters and a space come first, so the offset is 21, not 11.
    EXPECT_EQ(FindIgnoreCase(title, "торт"), title.find("ТОРТ"));
    EXPECT_EQ(FindIgnoreCase("Cherry Pie", "PIE"), 7u);
    EXPECT_EQ(FindIgnoreCase("abc", ""), 0u);
    EXPECT_EQ(FindIgnoreCase("abc", "abcd"), std::string::npos);
    EXPECT_EQ(FindIgnoreCase("Ёж", "ж"), 2u);
    EXPECT_TRUE(ContainsIgnoreCase("Шоколадный", "ШОКО"));
    EXPECT_FALSE(ContainsIgnoreCase("Шоколадный", "ваниль"));
    EXPECT_TRUE(EqualsIgnoreCase("Ёлка", "ёЛКА"));
    // Case folding keeps ё and е apart, although collation below places them side by side.
    EXPECT_FALSE(EqualsIgnoreCase("Ёлка", "Елка"));
}

TEST(Unicode, CollationOrdersLettersNotBytes) {
    EXPECT_LT(CollationCompare("apple", "Banana"), 0);  // bytes would put "B" first
    EXPECT_LT(CollationCompare("Banana", "cherry"), 0);
    EXPECT_LT(CollationCompare("елка", "ёлка"), 0);  // the same letter, the plain one first
    EXPECT_LT(CollationCompare("ёлка", "жук"), 0);  // bytes would put "ё" after "я"
    EXPECT_EQ(CollationCompare("same", "same"), 0);
    EXPECT_GT(CollationCompare("b", "a"), 0);
}

TEST(Guid, IsRandomVersionFour) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string g = NewGuid();
        ASSERT_TRUE(IsGuid(g)) << g;
        // Position 14 holds the version digit, and position 19 the variant, which must be 8, 9, a
        // or b.
        EXPECT_EQ(g[14], '4');
        EXPECT_NE(std::string("89ab").find(g[19]), std::string::npos) << g;
        EXPECT_TRUE(seen.insert(g).second);
    }
    EXPECT_FALSE(IsGuid("not-a-guid"));
    // The length and dashes are right here; only the last character is not a hex digit.
    EXPECT_FALSE(IsGuid("3f2c0000-0000-4000-8000-00000000000g"));
}

TEST(Random, SameSeedSameSequenceAlsoForNegativeSeeds) {
    // The smallest int is written as a subtraction because 2147483648 does not fit an int. It also
    // has no positive counterpart, so a seed cannot simply be negated.
    for (const int seed : {0, 1, -1, -2147483647 - 1, 2147483647, 123456}) {
        Random a(seed), b(seed);
        for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Next(0, 999999), b.Next(0, 999999)) << seed;
    }
    Random plus(1), minus(-1);
    int same = 0;
    // Seeds that differ only in sign must give different sequences. Unrelated draws below 1000
    // rarely agree, so five matches in 50 would point to a shared sequence.
    for (int i = 0; i < 50; ++i) same += plus.Next(1000) == minus.Next(1000);
    EXPECT_LT(same, 5);
}

TEST(Random, StaysInRangeAndReachesBothEnds) {
    Random r(-42);
    bool low = false, high = false;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is exclusive: seven values, -3 to 3, can come up.
        const int v = r.Next(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        low |= v == -3;
        high |= v == 3;
        const double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        const float f = r.Range(2.f, 5.f);
        ASSERT_GE(f, 2.f);
        ASSERT_LE(f, 5.f);
    }
    EXPECT_TRUE(low && high);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(r.Next(5, 5), 5);
    EXPECT_EQ(r.Next(7, 2), 7);
    // This span is 2^32 - 1, too wide for an int, so computing it must not overflow.
    const int wide = r.Next(-2147483647 - 1, 2147483647);
    EXPECT_LT(wide, 2147483647);
}

}  // namespace
}  // namespace engine

/*
 * Checks a CRC-32 calculator and a text scrambler that writes lowercase letters only. The checksum
 * is compared with the standard check value and then with itself, fed by bytes, texts, numbers,
 * streams and a file. The scrambler is tested by round trips over random texts and keys, then with
 * short, missing or altered messages. The random generators have fixed seeds, so a failure comes
 * back on the next run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/crc32.h"
#include "base/simple_encrypt.h"

using Util::Crc32;
using Util::SimpleEncrypt;

namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) {
    // Converting to an unsigned byte keeps the bit pattern, so characters above 127 become 128 to
    // 255 and not negative values.
    return {s.begin(), s.end()};
}

std::u16string RandomText(std::mt19937& rng, std::size_t length) {
    std::u16string s;
    // Units run from 0 to 0xFFFE and are drawn one by one, so lone surrogates occur. The scrambler
    // must carry any units, not just valid text.
    for (std::size_t i = 0; i < length; ++i) s += static_cast<char16_t>(rng() % 0xFFFF);
    return s;
}

}  // namespace

TEST(Crc32, StandardCheckValues) {
    EXPECT_EQ(Crc32::Calc(Bytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(Crc32::Calc(std::vector<std::uint8_t>{}), 0u);
    EXPECT_EQ(Crc32::CalcStringAsASCII(std::string_view("123456789")), 0xCBF43926u);
    // The count limits the input to the first nine bytes; a count past the end throws instead of
    // reading on.
    EXPECT_EQ(Crc32::Calc(Bytes("123456789xyz"), 9), 0xCBF43926u);
    EXPECT_THROW(Crc32::Calc(Bytes("12"), 3), std::out_of_range);
    // Outside ASCII each UTF-16 unit counts as '?'.
    EXPECT_EQ(Crc32::CalcStringAsASCII(std::u16string(u"a\u00e9\u4e2d")),
              Crc32::Calc(Bytes("a??")));
}

TEST(Crc32, FeedsValuesByTheirBytes) {
    // Texts are UTF-16 units, low byte first.
    const std::vector<std::uint8_t> units = {'A', 0, 0x34, 0x12};
    EXPECT_EQ(Crc32::Calc(std::u16string(u"A\u1234")), Crc32::Calc(units));
    // The narrow text is UTF-8 and is decoded before it is fed: E1 88 B4 is U+1234, so the bytes
    // counted are again 41 00 34 12.
    EXPECT_EQ(Crc32::Calc(std::string_view("A\xE1\x88\xB4")), Crc32::Calc(units));
    // Numbers least significant byte first; floats by their bit pattern.
    const std::vector<std::uint8_t> word = {0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(Crc32::End(Crc32::Continue(Crc32::Start(), 0x12345678u)), Crc32::Calc(word));
    const std::vector<std::uint8_t> one = {0x00, 0x00, 0x80, 0x3F};  // 1.0f
    EXPECT_EQ(Crc32::End(Crc32::Continue(Crc32::Start(), 1.0f)), Crc32::Calc(one));
    // Feeding in pieces is feeding the whole.
    const auto all = Bytes("the quick brown fox");
    // Start and Continue return a running value, not a checksum. End must be applied once, after
    // the last piece, before comparing with Calc.
    std::uint32_t crc = Crc32::Start(std::span(all).first(7));
    crc = Crc32::Continue(crc, std::span(all).subspan(7));
    EXPECT_EQ(Crc32::End(crc), Crc32::Calc(all));
}

TEST(Crc32, StreamsAndFiles) {
    std::string content(5000, '\0');
    std::mt19937 rng(1);
    for (char& c : content) c = static_cast<char>(rng());
    const std::uint32_t expected = Crc32::Calc(Bytes(content));
    // The buffer size must not change the result. 1 and 7 need many reads, 7 leaves a last piece
    // of 2 bytes (5000 = 714 * 7 + 2), and 8192 is larger than the content.
    for (std::size_t buffer : {1u, 7u, 1024u, 8192u}) {
        std::istringstream stream(content);
        EXPECT_EQ(Crc32::End(Crc32::Continue(Crc32::Start(), stream, buffer)), expected) << buffer;
    }

    const auto path = std::filesystem::path(testing::TempDir()) / "crc_file.bin";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read. Binary mode keeps line breaks inside the random bytes unchanged.
    std::ofstream(path, std::ios::binary) << content;
    // CalcCrcForFile returns the running value, so End is still needed here.
    EXPECT_EQ(Crc32::End(Crc32::CalcCrcForFile(path)), expected);
    std::filesystem::remove(path);
    EXPECT_THROW(Crc32::CalcCrcForFile(path), std::runtime_error);
}

TEST(SimpleEncrypt, RoundTripsAnyTextAndKey) {
    std::mt19937 rng(11);
    for (int i = 0; i < 300; ++i) {
        const std::u16string text = RandomText(rng, rng() % 40);
        const int key = static_cast<int>(rng() % 20000);
        std::string scrambled;
        SimpleEncrypt::SimpleEncryptURL(scrambled, text, key, true);
        for (char c : scrambled) ASSERT_TRUE(c >= 'a' && c <= 'z') << scrambled;
        // Verification adds two units, except to an empty text, and each unit takes four letters.
        // Three units give n = 5, so 20 letters, or 21 with the optional leading one.
        const std::size_t n = text.empty() ? 0 : text.size() + 2;
        ASSERT_TRUE(scrambled.size() == 4 * n || scrambled.size() == 4 * n + 1);
        bool verified = false;
        EXPECT_EQ(SimpleEncrypt::SimpleDecryptURL_UseVerification(scrambled, key, verified), text);
        EXPECT_TRUE(verified);

        // Without the two extra units the plain decoder has to be used; the verifying one would
        // take the last units of the text for its check.
        SimpleEncrypt::SimpleEncryptURL(scrambled, text, key, false);
        EXPECT_EQ(SimpleEncrypt::SimpleDecryptURL(scrambled, key), text);
    }
}

TEST(SimpleEncrypt, KeyedMessagesCarryTheirKeys) {
    for (const char* text : {"", "a", "q=news&v=1.4.2&lang=ru", "Привет, 世界 🎂"}) {
        std::string sb = text;
        SimpleEncrypt::SimpleEncryptURL(sb, 3, 25, 0);
        // The keys travel as the last three letters, with a = 0: 3, 25 and 0 become d, z and a.
        // That is why the decoder is given no key.
        EXPECT_TRUE(sb.ends_with("dza")) << sb;
        EXPECT_EQ(
            SimpleEncrypt::SimpleDecryptURL_UseVerification(std::optional<std::string_view>(sb)),
            text);
    }
}

TEST(SimpleEncrypt, DamagedMessagesAreRefused) {
    using Result = std::optional<std::string>;
    EXPECT_EQ(SimpleEncrypt::SimpleDecryptURL_UseVerification(std::nullopt), Result());
    // Two letters cannot hold the three key letters, so the answer is empty and not an exception.
    EXPECT_EQ(
        SimpleEncrypt::SimpleDecryptURL_UseVerification(std::optional<std::string_view>("ab")),
        Result());
    EXPECT_TRUE(SimpleEncrypt::SimpleDecryptURL(std::nullopt, 5).empty());
    // A body that is not whole groups of four letters.
    EXPECT_THROW(SimpleEncrypt::SimpleDecryptURL(std::string_view("abcdef"), 5),
                 std::invalid_argument);

    // Starts as true, so the check below passes only if the call itself sets it to false.
    bool verified = true;
    std::string two;
    // Two units are just what the check takes, so no text is left to return, and one unit, further
    // down, is too few even for that.
    SimpleEncrypt::SimpleEncryptURL(two, u"xy", 9, false);
    EXPECT_EQ(SimpleEncrypt::SimpleDecryptURL_UseVerification(two, 9, verified), u"");
    EXPECT_FALSE(verified);
    std::string one;
    SimpleEncrypt::SimpleEncryptURL(one, u"x", 9, false);
    EXPECT_EQ(SimpleEncrypt::SimpleDecryptURL_UseVerification(one, 9, verified), u"");
    EXPECT_FALSE(verified);

    // One changed letter in the body: refused, or at least not the original.
    std::mt19937 rng(5);
    int refused = 0;
    for (int i = 0; i < 200; ++i) {
        std::string sb = "episode=" + std::to_string(i) + "&news=1";
        const std::string original = sb;
        SimpleEncrypt::SimpleEncryptURL(sb, int(rng() % 26), int(rng() % 26), int(rng() % 26));
        // Not the optional leading letter, which only marks the length.
        const std::size_t lead = (sb.size() - 3) % 2;
        // Leaves out the three key letters at the end as well. For i = 0 the text has 16
        // characters, 18 units with the check, so 72 letters; with a leading letter the index runs
        // from 1 to 72.
        const std::size_t at = lead + rng() % (sb.size() - 3 - lead);
        // Stepping z round to a keeps the letter inside the alphabet, so the message is refused
        // for its content and not for a foreign character.
        sb[at] = sb[at] == 'z' ? 'a' : static_cast<char>(sb[at] + 1);
        const Result back =
            SimpleEncrypt::SimpleDecryptURL_UseVerification(std::optional<std::string_view>(sb));
        if (!back) ++refused;
        EXPECT_NE(back, Result(original));
    }
    EXPECT_GT(refused, 0);  // damage at either end fails verification
}

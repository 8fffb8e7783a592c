/*
 * Folds input into a 32-bit register one byte at a time through a 256-entry table. Texts, integers
 * and floats are first split into bytes in a fixed order, and streams are read in chunks. The
 * register is passed in and returned, so data fed in pieces gives the same result as data fed at
 * once.
 */
#include "base/crc32.h"

#include <array>
#include <bit>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "engine/text/unicode.h"

namespace Util {
namespace {

constexpr std::uint32_t kPolynomial = 0xEDB88320u;

std::uint32_t Step(std::uint32_t crc, std::uint8_t x) {
    return Crc32::table()[(crc ^ x) & 0xFFu] ^ (crc >> 8);
}

}  // namespace

const std::uint32_t* Crc32::table() {
    static const std::array<std::uint32_t, 256> entries = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            // One round per bit: entry 128 shifts down to 1 in seven rounds, and the eighth drops
            // that 1 and leaves the polynomial itself, EDB88320.
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? kPolynomial ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return entries.data();
}

Crc32::FloatAndIntUnion Crc32::FloatAndIntUnion::FromFloat(float f) {
    return {std::bit_cast<std::int32_t>(f), f};
}

std::uint32_t Crc32::Continue(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) crc = Step(crc, b);
    return crc;
}

std::uint32_t Crc32::Continue(std::uint32_t crc, std::span<const std::uint8_t> bytes,
                              std::size_t count) {
    if (count > bytes.size()) throw std::out_of_range("Crc32: count is past the end of the bytes");
    return Continue(crc, bytes.first(count));
}

std::uint32_t Crc32::Continue(std::uint32_t crc, std::u16string_view text) {
    // "A" feeds 41 then 00 hex, so its CRC differs from that of the single byte 41.
    for (char16_t unit : text) {
        crc = Step(crc, static_cast<std::uint8_t>(unit & 0xFF));
        crc = Step(crc, static_cast<std::uint8_t>(unit >> 8));
    }
    return crc;
}

std::uint32_t Crc32::Continue(std::uint32_t crc, std::uint32_t n) {
    for (int i = 0; i < 4; ++i) crc = Step(crc, static_cast<std::uint8_t>(n >> (8 * i)));
    return crc;
}

std::uint32_t Crc32::Continue(std::uint32_t crc, float f) {
    // The cast selects the integer overload; a signed value would be ambiguous between it and the
    // float one. 1.0f feeds 00 00 80 3F.
    return Continue(crc, static_cast<std::uint32_t>(FloatAndIntUnion::FromFloat(f).Int32Bits));
}

std::uint32_t Crc32::Continue(std::uint32_t crc, std::istream& stream, std::size_t bufferSize) {
    // An empty buffer would end the loop at once and return the register unchanged, as if the
    // stream were empty.
    if (bufferSize == 0) throw std::invalid_argument("Crc32: buffer size must be positive");
    std::vector<char> buffer(bufferSize);
    while (stream) {
        stream.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // A short last read sets the fail bit, yet its bytes count, so they are fed before the
        // loop tests the stream again.
        const auto got = static_cast<std::size_t>(stream.gcount());
        if (got == 0) break;
        crc = Continue(crc, std::span(reinterpret_cast<const std::uint8_t*>(buffer.data()), got));
    }
    if (stream.bad()) throw std::runtime_error("Crc32: the stream could not be read");
    return crc;
}

std::uint32_t Crc32::Calc(std::span<const std::uint8_t> bytes) {
    return End(Continue(Start(), bytes));
}

std::uint32_t Crc32::Calc(std::span<const std::uint8_t> bytes, std::size_t count) {
    return End(Continue(Start(), bytes, count));
}

std::uint32_t Crc32::Calc(std::u16string_view text) {
    return End(Continue(Start(), text));
}

std::uint32_t Crc32::Calc(std::string_view utf8) {
    return Calc(engine::Utf8ToUtf16(utf8));
}

std::uint32_t Crc32::CalcStringAsASCII(std::u16string_view text) {
    std::vector<std::uint8_t> ascii;
    ascii.reserve(text.size());
    // A character outside the basic plane is two units and becomes two question marks.
    for (char16_t unit : text) ascii.push_back(unit < 0x80 ? static_cast<std::uint8_t>(unit) : '?');
    return Calc(ascii);
}

std::uint32_t Crc32::CalcStringAsASCII(std::string_view utf8) {
    return CalcStringAsASCII(engine::Utf8ToUtf16(utf8));
}

std::uint32_t Crc32::CalcCrcForFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("Crc32: cannot open " + path.string());
    return Continue(Start(), file, kFileBufferSize);
}

}  // namespace Util

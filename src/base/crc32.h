#pragma once
// Crc32: the standard CRC-32 (reflected polynomial EDB88320) over bytes, texts,
// numbers, streams and files. A running register starts at Start(), is fed by
// Continue() and finished by End() (the bitwise complement); Calc() does all
// three. Texts are fed as UTF-16 code units, low byte first; a UTF-8 string is
// converted first.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <span>
#include <string_view>

namespace Util {

class Crc32 {
  public:
    // One 32-bit value seen as an integer or as a float, for feeding floats by their bits.
    struct FloatAndIntUnion {
        std::int32_t Int32Bits = 0;
        float FloatValue = 0.f;
        static FloatAndIntUnion FromFloat(float f);
    };

    static constexpr std::uint32_t Start() { return 0xFFFFFFFFu; }
    static std::uint32_t Start(std::span<const std::uint8_t> bytes) {
        return Continue(Start(), bytes);
    }
    static std::uint32_t Start(std::u16string_view text) { return Continue(Start(), text); }

    static std::uint32_t Continue(std::uint32_t crc, std::span<const std::uint8_t> bytes);
    static std::uint32_t Continue(std::uint32_t crc, std::span<const std::uint8_t> bytes,
                                  std::size_t count);
    static std::uint32_t Continue(std::uint32_t crc, std::u16string_view text);
    static std::uint32_t Continue(std::uint32_t crc, std::uint32_t n);
    static std::uint32_t Continue(std::uint32_t crc, float f);
    // Reads `stream` to its end.
    static std::uint32_t Continue(std::uint32_t crc, std::istream& stream, std::size_t bufferSize);

    static constexpr std::uint32_t End(std::uint32_t crc) { return ~crc; }

    static std::uint32_t Calc(std::span<const std::uint8_t> bytes);
    static std::uint32_t Calc(std::span<const std::uint8_t> bytes, std::size_t count);
    static std::uint32_t Calc(std::u16string_view text);
    static std::uint32_t Calc(std::string_view utf8);
    // Each UTF-16 unit outside ASCII counts as '?'.
    static std::uint32_t CalcStringAsASCII(std::u16string_view text);
    static std::uint32_t CalcStringAsASCII(std::string_view utf8);
    // The register after the whole file, not complemented: End() of it is the
    // file's CRC-32. Throws when the file cannot be read.
    static std::uint32_t CalcCrcForFile(const std::filesystem::path& path);

    static constexpr std::size_t kFileBufferSize = 1024;
    static const std::uint32_t* table();
};

}  // namespace Util

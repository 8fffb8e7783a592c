/*
 * Makes and recognises version 4 GUID text. NewGuid fills sixteen bytes with random bits, stamps
 * the version and variant over them, then prints the bytes as hex in groups. IsGuid checks the
 * shape only, so it does not insist on version 4.
 */
#include "engine/text/guid.h"

#include <fmt/format.h>
#include <sys/random.h>

#include <array>
#include <cstdint>
#include <random>
#include <string_view>

namespace engine {

std::string NewGuid() {
    std::array<std::uint8_t, 16> b{};
    std::size_t filled = 0;
    // getrandom may return fewer bytes than asked, so each pass continues after the bytes already
    // received.
    while (filled < b.size()) {
        const ssize_t n = getrandom(b.data() + filled, b.size() - filled, 0);
        if (n <= 0) break;
        filled += static_cast<std::size_t>(n);
    }
    if (filled < b.size()) {
        // getrandom cannot fail for 16 bytes on a running system; keep a
        // usable fallback rather than a fixed name.
        std::random_device device;
        for (auto& byte : b) byte = static_cast<std::uint8_t>(device());
    }
    // Only the high four bits are replaced, so 0xA7 becomes 0x47 and the third group starts with
    // 4.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return fmt::format("{:02x}{:02x}{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}{:02x}{:02x}{:02x}{:02x}",
                       b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
}

bool IsGuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

}  // namespace engine

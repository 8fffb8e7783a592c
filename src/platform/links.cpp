/*
 * Two checks on a link: one goes by its prefix alone, the other also looks at the disk.
 */
#include "platform/links.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

namespace platform {

bool IsOpenableUrl(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const std::string_view scheme : {"http://", "https://", "mailto:"})
        if (lower.starts_with(scheme) && url.size() > scheme.size()) return true;
    return false;
}

bool IsShippedPageUrl(const std::string& url) {
    constexpr std::string_view kScheme = "file://";
    if (!url.starts_with(kScheme)) return false;
    const std::filesystem::path path(url.substr(kScheme.size()));
    std::error_code ec;
    return path.is_absolute() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace platform

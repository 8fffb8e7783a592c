#include "platform/links.h"

#include <algorithm>
#include <cctype>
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

}  // namespace platform

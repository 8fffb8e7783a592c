#include "engine/render/multisample.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine {

namespace {
// What the software rasterisers of the drivers we run on call themselves, lower case.
constexpr std::array<std::string_view, 6> kSoftware{"llvmpipe",    "softpipe", "lavapipe",
                                                    "swiftshader", "software", "swrast"};
}  // namespace

int ScreenSamplesFor(std::string_view renderer, int maxSamples) {
    std::string name(renderer);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name.empty()) return 1;  // nothing said: the safe choice
    for (std::string_view soft : kSoftware)
        if (name.find(soft) != std::string::npos) return 1;
    return std::clamp(maxSamples, 1, kScreenSamples);
}

}  // namespace engine

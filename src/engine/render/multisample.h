#pragma once
// How many samples a pixel the picture on the screen gets. A hardware GPU smooths every
// edge almost for free with four; a software rasteriser would pay for each sample in full,
// so it keeps one, and the pictures made on one (headless runs, stored pictures' tests)
// stay as they are.

#include <string_view>

namespace engine {

inline constexpr int kScreenSamples = 4;

// The samples for a context whose GL_RENDERER reads `renderer` and that offers at most
// `maxSamples` (GL_MAX_SAMPLES): 1 on a software rasteriser or where none are offered.
int ScreenSamplesFor(std::string_view renderer, int maxSamples);

}  // namespace engine

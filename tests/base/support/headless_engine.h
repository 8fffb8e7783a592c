#pragma once
// An engine without window, GL or sound, stepped on a fixed clock: what the
// base library's tests that need scenes, tweens or the clock run on.

#include <memory>

#include "engine/core/engine.h"

namespace base_testing {

inline std::unique_ptr<engine::Engine> HeadlessEngine(float fixedStep = 1.f / 60.f) {
    engine::EngineOptions options;
    options.video = false;
    options.audio = false;
    options.fixedStep = fixedStep;
    return std::make_unique<engine::Engine>(options);
}

}  // namespace base_testing

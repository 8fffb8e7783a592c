/*
 * Reaches the running engine's preferences and its shutdown callbacks, asking first whether an
 * engine exists before touching it.
 */
#include "app/look/look_prefs.h"

#include <utility>

#include "engine/core/engine.h"

namespace look_prefs {
engine::Preferences* Store() { return engine::Engine::Exists() ? &engine::Engine::Get().prefs() : nullptr; }

void ForgetWithTheEngine(const void* key, std::function<void()> forget) {
    if (engine::Engine::Exists()) engine::Engine::Get().ForgetAtShutDown(key, std::move(forget));
}
}  // namespace look_prefs

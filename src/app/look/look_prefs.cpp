#include "app/look/look_prefs.h"

#include "engine/core/engine.h"

namespace look_prefs {
engine::Preferences* Store() { return engine::Engine::Exists() ? &engine::Engine::Get().prefs() : nullptr; }
}  // namespace look_prefs

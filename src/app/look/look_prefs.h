#pragma once
// The preferences store as the look's static holders reach it: the engine's,
// or none when no engine runs (a holder then keeps its state for the process
// only). What a holder reads from an engine's files or stores in them is that
// engine's: it is forgotten when the engine shuts down, so that a later engine
// of the process reads its own, as a new process would.

#include <functional>

namespace engine {
class Preferences;
}

namespace look_prefs {
engine::Preferences* Store();
// Runs `forget` at the running engine's shutdown, once however often it is asked with the same
// key; nothing when no engine runs.
void ForgetWithTheEngine(const void* key, std::function<void()> forget);
}  // namespace look_prefs

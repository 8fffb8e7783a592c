#pragma once
// The preferences store as the look's static holders reach it: the engine's,
// or none when no engine runs (a holder then keeps its state for the process
// only).

namespace engine {
class Preferences;
}

namespace look_prefs {
engine::Preferences* Store();
}

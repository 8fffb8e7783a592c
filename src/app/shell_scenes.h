#pragma once
// The shell's own scenes: "Boot", which holds the App and opens the game,
// and "Empty", the transit scene of every change of scene.

namespace engine {
class Scene;
}

inline constexpr const char* kBootScene = "Boot";

// Registers the shell's scenes and templates; later calls change nothing.
void RegisterShellScenes();

#pragma once
// LobbyScenes: how the lobby changes scene ("HCSilhouetteLevel" from a
// thumbnail, "LevelList" again after a release). The scene manager installs
// its loader at start-up; until it has, a request is logged as an error.
#include <functional>
#include <string>

struct LobbyScenes {
    static constexpr const char* kLevelList = "LevelList";
    static constexpr const char* kColoring = "HCSilhouetteLevel";
    static inline std::function<void(const std::string& scene)> loader;
    static void Load(const std::string& scene);
};

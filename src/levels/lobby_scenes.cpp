/*
 * Passes a scene name to the installed loader; without one the request is logged and dropped, not
 * queued.
 */
#include "levels/lobby_scenes.h"

#include "engine/core/log.h"

void LobbyScenes::Load(const std::string& scene) {
    if (!loader) {
        engine::Log::Error("LobbyScenes: no scene manager to open {}", scene);
        return;
    }
    loader(scene);
}

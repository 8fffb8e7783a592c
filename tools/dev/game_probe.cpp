/*
 * Answers the driver's questions about the screen from the UI system, the windows manager and the
 * renderer, converting UI nodes to the probe's form on each call.
 */
#include "dev/game_probe.h"

#include "app/windows/window.h"
#include "app/windows/windows_manager.h"
#include "engine/core/engine.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"

std::vector<DevUiNode> GameProbe::VisibleNodes() const {
    std::vector<DevUiNode> out;
    const float screenHeight = engine_.ui().screenSize().y;
    for (const auto& v : engine_.ui().VisibleNodes()) {
        DevUiNode n;
        n.path = v.path;
        const auto slash = v.path.rfind('/');
        // A path without a slash is its own name.
        n.name = slash == std::string::npos ? v.path : v.path.substr(slash + 1);
        n.text = v.text;
        // The UI reports rectangles from the top left; the probe speaks the engine's bottom left.
        n.rect = v.screenRect;
        // The origin moves to the bottom edge: on a 960 high screen, y 20 and height 50 become
        // 890, which DevDriver::RectFromEngine turns back into 20.
        n.rect.y = screenHeight - v.screenRect.y - v.screenRect.height;
        n.interactable = v.interactable;
        out.push_back(std::move(n));
    }
    return out;
}

std::vector<std::string> GameProbe::OpenWindows() const {
    std::vector<std::string> names;
    for (Window* w : WindowsManager::GetOpenedWindows()) names.push_back(w->type);
    return names;
}

bool GameProbe::Screenshot(const std::string& path, std::string* error) {
    // Checked before the renderer is asked for pixels.
    if (!engine_.hasVideo()) {
        if (error) *error = "the game runs without video";
        return false;
    }
    return engine::SavePng(engine_.renderer().ReadScreen(), path, error);
}

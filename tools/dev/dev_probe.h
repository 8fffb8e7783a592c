#pragma once
// DevProbe: what the developer driver needs to see of the running game's
// screen: the visible UI nodes, the open windows and a screenshot. It is
// connected to the UI system and the renderer where the game is assembled;
// without one, the lines that need it fail and say so. Rectangles are
// pixels from the BOTTOM left, as the engine has them.

#include <string>
#include <vector>

#include "engine/core/math.h"

struct DevUiNode {
    std::string path;  // "Windows/SettingsWindow/container/Close"
    std::string name;  // the last part of the path
    std::string text;  // a label's text, empty for others
    engine::Rect rect;
    bool interactable = false;
};

class DevProbe {
  public:
    virtual ~DevProbe() = default;
    // Visible nodes, back to front (the last one is drawn on top).
    virtual std::vector<DevUiNode> VisibleNodes() const = 0;
    // Names of the open windows, bottom to top.
    virtual std::vector<std::string> OpenWindows() const = 0;
    // Writes the current frame as PNG; false and `error` set when it cannot.
    virtual bool Screenshot(const std::string& path, std::string* error) = 0;
};

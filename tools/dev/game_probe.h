#pragma once
// GameProbe: the developer driver's view of the real game — the UI system's
// visible nodes, the window system's open windows and the renderer's frame.

#include "dev/dev_probe.h"

namespace engine {
class Engine;
}

class GameProbe : public DevProbe {
  public:
    explicit GameProbe(engine::Engine& engine) : engine_(engine) {}
    std::vector<DevUiNode> VisibleNodes() const override;
    std::vector<std::string> OpenWindows() const override;
    bool Screenshot(const std::string& path, std::string* error) override;

  private:
    engine::Engine& engine_;
};

#pragma once
// EngineTarget: the developer driver's way into the running engine: frames,
// input through the engine's own queue, scenes, clipboard, focus, the wall
// clock, and the errors the log has seen. Owned by DevGame, which owns
// the engine too.

#include <mutex>
#include <string>
#include <vector>

#include "dev/dev_target.h"
#include "engine/core/event.h"

namespace engine {
class Engine;
}

class EngineTarget : public DevTarget {
  public:
    explicit EngineTarget(engine::Engine& engine);
    ~EngineTarget() override;

    void Step() override;
    bool quitRequested() const override;
    glm::ivec2 screenSize() const override;
    void SetDrawing(bool on) override;
    bool drawing() const override;
    void Inject(const engine::InputEvent& event) override;
    bool Key(const std::string& name, bool down) override;
    std::string sceneName() const override;
    bool SceneExists(const std::string& name) const override;
    void LoadScene(const std::string& name) override;
    std::string clipboard() const override;
    void SetClipboard(const std::string& text) override;
    void SetFocus(bool focused) override;
    void ShiftWallClock(double seconds) override;
    std::vector<std::string> errors() const override;

  private:
    engine::Engine& engine_;
    engine::Subscription logSubscription_;
    mutable std::mutex errorsMutex_;  // the log may be written from other threads
    std::vector<std::string> errors_;
};

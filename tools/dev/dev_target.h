#pragma once
// DevTarget: what the developer driver drives. The engine target runs the
// real game; tests give a fake. Every call is on the main thread, between
// frames. Positions here are the engine's: pixels from the BOTTOM left.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/input/input.h"

class DevTarget {
  public:
    virtual ~DevTarget() = default;

    // Runs one frame of the fixed-step clock.
    virtual void Step() = 0;
    virtual bool quitRequested() const = 0;
    virtual glm::ivec2 screenSize() const = 0;
    // With drawing off, frames run every step but draw nothing: for long runs whose frames no
    // one looks at, since rasterising in software costs far more than the rest of a frame.
    virtual void SetDrawing(bool on) = 0;
    virtual bool drawing() const = 0;

    // Queues input for the next frame.
    virtual void Inject(const engine::InputEvent& event) = 0;
    // Queues a key press or release by its name ("escape", "left ctrl"); false for an unknown name.
    virtual bool Key(const std::string& name, bool down) = 0;

    virtual std::string sceneName() const = 0;
    virtual bool SceneExists(const std::string& name) const = 0;
    // Loads `name` in place of the current scene (the --scene option).
    virtual void LoadScene(const std::string& name) = 0;

    virtual std::string clipboard() const = 0;
    virtual void SetClipboard(const std::string& text) = 0;
    // Delivers focus gained or lost, as the window would.
    virtual void SetFocus(bool focused) = 0;
    // Moves the wall clock forward (game time is left alone).
    virtual void ShiftWallClock(double seconds) = 0;
    // Error and exception entries of the log so far, in order.
    virtual std::vector<std::string> errors() const = 0;
};

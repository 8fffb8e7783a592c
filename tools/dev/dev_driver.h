#pragma once
// DevDriver: runs a developer script against the game. Each line runs on
// the fixed-step clock (1/60 s a frame) and is answered by one JSON line.
// Script positions are pixels from the TOP left, as in a screenshot; the
// driver turns them into the engine's bottom-left pixels. Every input line
// is delivered in a frame of its own, so the line after it sees its effect.
//
// The driver owns neither the target nor the probe. Game lines registered
// in DevCommands get the driver, and build on its input and frame calls (Tap, Step,
// RunUntil, probe()) as the built-in lines do.

#include <functional>
#include <glm/glm.hpp>
#include <iosfwd>
#include <string>

#include "dev/dev_answer.h"
#include "dev/dev_line.h"
#include "dev/dev_probe.h"
#include "dev/dev_target.h"

class DevDriver {
  public:
    static constexpr float kStepSeconds = 1.f / 60.f;
    // "until" gives up after 60 s of game.
    static constexpr int kUntilFrames = 60 * 60;

    explicit DevDriver(DevTarget& target, DevProbe* probe = nullptr);

    // Answers one line.
    DevAnswer Run(const DevLine& line);
    // Answers every line of `script` on `answers`, one JSON line each, as they run; failures
    // are also told on `log`. True when every line succeeded.
    bool RunScript(std::istream& script, std::ostream& answers, std::ostream& log);

    DevTarget& target() { return target_; }
    // Null when no probe is connected.
    DevProbe* probe() { return probe_; }

    // Frames.
    void Step(int frames = 1);
    // Steps until `done` holds, at most `maxFrames` frames; false when it never did.
    bool RunUntil(const std::function<bool()>& done, int maxFrames, int* framesRun = nullptr);

    // Coordinates: script (top left) <-> engine (bottom left).
    glm::vec2 ToEngine(glm::vec2 topLeft) const;
    glm::vec2 FromEngine(glm::vec2 bottomLeft) const;
    // [x, y, width, height] from the top left.
    engine::Rect RectFromEngine(const engine::Rect& bottomLeft) const;

    // Input, in script coordinates. Each runs the frames it needs.
    void Tap(glm::vec2 at);
    void Drag(glm::vec2 from, glm::vec2 to, float seconds);
    void Touch(int finger, engine::InputEvent::Kind kind, glm::vec2 at);
    // Wheel steps at `at`, which the game takes for a pinch there (positive steps come nearer).
    void Wheel(glm::vec2 at, float steps);
    // Where the last touch was; the middle of the screen before any.
    glm::vec2 pointer() const;

    // The visible node named `nameOrPath`: an exact path first, else the topmost interactable
    // node of that name (or path ending), else the topmost such node of any kind.
    std::optional<DevUiNode> FindNode(const std::string& nameOrPath) const;

  private:
    DevTarget& target_;
    DevProbe* probe_;
    glm::vec2 pointer_{0.f};
    bool pointerSet_ = false;
};

// Parses a number argument; throws std::invalid_argument naming what was expected.
float DevNumber(const std::string& word, const char* what);
int DevInteger(const std::string& word, const char* what);

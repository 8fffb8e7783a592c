/*
 * Input given to FakeTarget waits in a queue until the next Step, which moves it to the delivered
 * list stamped with its frame. Scene, clipboard, focus and clock calls act at once on public
 * fields, which a test sets beforehand or reads afterwards. FakeProbe answers from lists the test
 * fills and logs screenshot paths without drawing anything.
 */
#pragma once
// A game stand-in for the driver: it records what it is given, frame by
// frame, and shows what the test puts on its screen.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dev/dev_probe.h"
#include "dev/dev_target.h"

struct FakeTarget : DevTarget {
    struct Delivered {
        int frame;
        engine::InputEvent event;
    };

    // Events are stamped before the counter rises: input queued before the first Step carries
    // frame 0, while onFrame then receives 1. The hook runs last, after the queue is emptied, so
    // whatever it injects waits for the following Step.
    void Step() override {
        for (auto& e : queued) delivered.push_back({frames, e});
        queued.clear();
        if (drawingOn) ++drawnFrames;
        ++frames;
        if (onFrame) onFrame(frames);
    }
    bool quitRequested() const override { return quit; }
    glm::ivec2 screenSize() const override { return size; }
    void SetDrawing(bool on) override { drawingOn = on; }
    bool drawing() const override { return drawingOn; }
    void Inject(const engine::InputEvent& e) override { queued.push_back(e); }
    bool Key(const std::string& name, bool down) override {
        // Any other name returns false and leaves both keys and the queue untouched.
        if (name != "escape" && name != "left ctrl" && name != "a") return false;
        keys.push_back(name + (down ? " down" : " up"));
        engine::InputEvent e;
        e.kind = down ? engine::InputEvent::Kind::KeyDown : engine::InputEvent::Kind::KeyUp;
        // The event carries only its kind; which key it was can be read from keys alone.
        queued.push_back(e);
        return true;
    }
    std::string sceneName() const override { return scene; }
    bool SceneExists(const std::string& name) const override {
        return name == "LevelList" || name == "Boot";
    }
    void LoadScene(const std::string& name) override { scene = name; }
    std::string clipboard() const override { return clip; }
    void SetClipboard(const std::string& text) override { clip = text; }
    void SetFocus(bool f) override { focus.push_back(f); }
    void ShiftWallClock(double seconds) override { shifted += seconds; }
    std::vector<std::string> errors() const override { return errorLog; }

    std::vector<engine::InputEvent> OfKind(engine::InputEvent::Kind kind) const {
        std::vector<engine::InputEvent> out;
        for (const auto& d : delivered)
            if (d.event.kind == kind) out.push_back(d.event);
        return out;
    }

    glm::ivec2 size{540, 960};
    int frames = 0;
    bool drawingOn = true;
    int drawnFrames = 0;
    bool quit = false;
    std::string scene = "Boot";
    std::string clip;
    std::vector<bool> focus;
    double shifted = 0.0;
    std::vector<std::string> errorLog;
    std::vector<std::string> keys;
    std::vector<engine::InputEvent> queued;
    std::vector<Delivered> delivered;
    std::function<void(int frame)> onFrame;
};

struct FakeProbe : DevProbe {
    std::vector<DevUiNode> VisibleNodes() const override { return nodes; }
    std::vector<std::string> OpenWindows() const override { return windows; }
    bool Screenshot(const std::string& path, std::string* error) override {
        // A failing shot needs a non-null error, and its path is not logged.
        if (failScreenshot) {
            *error = "no GL context";
            return false;
        }
        shots.push_back(path);
        return true;
    }

    std::vector<DevUiNode> nodes;
    std::vector<std::string> windows;
    std::vector<std::string> shots;
    bool failScreenshot = false;
};

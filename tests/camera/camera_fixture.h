#pragma once
// The orbit camera's rig on a logic-only engine at a fixed step of 1/64 s,
// and real input through the engine's queue: the left button is finger 0,
// Left Alt mirrors a second finger, and TouchDown adds more fingers.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "camera/game_camera.h"
#include "camera/game_camera_rotator.h"
#include "camera/touch/touch_manager.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace cameratest {

class CameraTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.f / 64.f;

    CameraTest() {
        engine::EngineOptions options;
        options.video = false;
        options.audio = false;
        options.fixedStep = kStep;
        engine_ = std::make_unique<engine::Engine>(options);
        engine::Screen::SetSize({540, 960});
    }
    ~CameraTest() override { engine_.reset(); }

    // Rig > pivot (pitch) > camera at (0, 0, -distance); a separate turntable.
    GameCamera& MakeRig(bool withRotator, float pitch = 25.f, float distance = 1.f) {
        engine::Node& root = engine::Scenes().persistentScene().root();
        rig = &root.AddChild("Rig");
        engine::Node& pivot = rig->AddChild("Pivot");
        pivot.transform().SetLocalEulerAngles({pitch, 0.f, 0.f});
        engine::Node& cam = pivot.AddChild("Camera");
        cam.transform().SetLocalPosition({0.f, 0.f, -distance});
        auto& camera = cam.AddComponent<engine::Camera>();
        turntable = &root.AddChild("CakePivot");
        if (withRotator) rig->AddComponent<GameCameraRotator>();
        auto& game = rig->AddComponent<GameCamera>();
        game.pivot = pivot;
        game.camera = camera;
        game.cakePivot = *turntable;
        Frames(1);
        return game;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->RunFrame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kStep + 0.5f)); }

    void Send(engine::InputEvent::Kind kind, int id, glm::vec2 at) {
        engine::InputEvent e;
        e.kind = kind;
        e.id = id;
        e.position = at;
        engine_->input().Inject(e);
    }
    void Key(engine::InputEvent::Kind kind, engine::Key key) {
        engine::InputEvent e;
        e.kind = kind;
        e.key = key;
        engine_->input().Inject(e);
    }
    void MouseDown(glm::vec2 at) { Send(engine::InputEvent::Kind::MouseDown, 0, at), Frames(1); }
    void MouseMove(glm::vec2 at) { Send(engine::InputEvent::Kind::MouseMove, 0, at), Frames(1); }
    void MouseUp(glm::vec2 at) { Send(engine::InputEvent::Kind::MouseUp, 0, at), Frames(1); }
    // Drags from `from` to `to` in `frames` even steps, holding the button.
    void Drag(glm::vec2 from, glm::vec2 to, int frames) {
        MouseDown(from);
        for (int i = 1; i <= frames; ++i)
            MouseMove(from + (to - from) * (static_cast<float>(i) / frames));
    }

    // The yaw turned the short way round.
    static float Turned(float from, float to) {
        return std::fmod(to - from + 540.f, 360.f) - 180.f;
    }
    float TurnOverOneFrame(const GameCamera& cam) {
        const float before = cam.angles.y;
        Frames(1);
        return Turned(before, cam.angles.y);
    }
    // The yaw turned over `seconds`, summed frame by frame.
    float TurnOver(const GameCamera& cam, float seconds) {
        float sum = 0.f;
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i)
            sum += TurnOverOneFrame(cam);
        return sum;
    }

    engine::Engine& engine() { return *engine_; }
    engine::Node* rig = nullptr;
    engine::Node* turntable = nullptr;

  private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace cameratest

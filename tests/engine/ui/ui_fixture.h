#pragma once
// A logic engine on a fixed step with a UI system over a 1125 x 2000 screen
// (so one canvas unit is one pixel), and functions that build small UI trees
// and press, move and release pointers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::test {

inline constexpr float kStep = 1.f / 64.f;

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        EngineOptions options;
        options.video = false;
        options.audio = false;
        options.fixedStep = kStep;
        engine_ = std::make_unique<Engine>(options);
        ui_ = &engine_->ui();
        ui_->SetScreenSize({1125.f, 2000.f});
        logSub_ = Log::OnMessage().Add([this](const LogEntry& e) {
            if (e.level >= LogLevel::Error) errors.push_back(e.message);
        });
    }
    // Nothing the UI did may log an error (GL misuse included).
    void TearDown() override { EXPECT_EQ(errors, std::vector<std::string>{}); }
    ~UiTest() override {
        Log::OnMessage().Remove(logSub_);
        ui_ = nullptr;
        engine_.reset();
    }

    // One frame as the engine runs it, with the UI's layout step after the late updates.
    void Frame() {
        engine_->RunFrame();
        ui_->Layout();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    Canvas& MakeCanvas(const char* name = "Canvas", int order = 0) {
        Node& n = CreateNode(name);
        auto& c = n.AddComponent<Canvas>();
        c.SetSortingOrder(order);
        ui_->Layout();
        return c;
    }
    // A child rectangle at the parent's centre, of the given size.
    static RectTransform& Box(Node& parent, const char* name, glm::vec2 size,
                              glm::vec2 position = {0, 0}) {
        Node& n = parent.AddChild(name);
        auto& rt = n.AddComponent<RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return rt;
    }
    static UiImage& Panel(Node& parent, const char* name, glm::vec2 size,
                          glm::vec2 position = {0, 0}) {
        RectTransform& rt = Box(parent, name, size, position);
        return rt.node().AddComponent<UiImage>();
    }

    // Pointers: positions are screen pixels from the bottom left.
    void Down(glm::vec2 p, int id = 0, MouseButton b = MouseButton::Left) {
        ui_->ProcessPointers({{id, b, p, PointerSample::Phase::Down}},
                             engine_->clock().unscaledTime());
    }
    void Move(glm::vec2 p, int id = 0, MouseButton b = MouseButton::Left) {
        ui_->ProcessPointers({{id, b, p, PointerSample::Phase::Move}},
                             engine_->clock().unscaledTime());
    }
    void Up(glm::vec2 p, int id = 0, MouseButton b = MouseButton::Left) {
        ui_->ProcessPointers({{id, b, p, PointerSample::Phase::Up}},
                             engine_->clock().unscaledTime());
    }
    // A drag from `a` to `b` in `steps` moves, one a frame, then a release.
    void Drag(glm::vec2 a, glm::vec2 b, int steps, bool release = true, int id = 0,
              MouseButton button = MouseButton::Left) {
        Down(a, id, button);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            Move(a + (b - a) * (static_cast<float>(i) / steps), id, button);
            Frame();
        }
        if (release) Up(b, id, button);
    }

    UiSystem& ui() { return *ui_; }
    std::vector<std::string> errors;

private:
    std::unique_ptr<Engine> engine_;
    UiSystem* ui_ = nullptr;  // the engine's
    Subscription logSub_;
};

}  // namespace engine::test

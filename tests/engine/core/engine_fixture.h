#pragma once
// A logic-only engine on a fixed step, and small helpers shared by the core tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/tween.h"

namespace coretest {

inline constexpr float kStep = 1.f / 64.f;  // exact in binary, so sums of steps are exact too

class EngineTest : public ::testing::Test {
  protected:
    EngineTest() {
        engine::EngineOptions options;
        options.video = false;
        options.audio = false;
        options.fixedStep = kStep;
        engine_ = std::make_unique<engine::Engine>(options);
        engine_->clock().SetFixedDeltaTime(kStep);  // one fixed step a frame
        logSub_ = engine::Log::OnMessage().Add([this](const engine::LogEntry& e) {
            if (e.level >= engine::LogLevel::Error) errors.push_back(e.message);
        });
    }
    ~EngineTest() override {
        engine::Log::OnMessage().Remove(logSub_);
        engine_.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->RunFrame();
    }
    engine::Engine& engine() { return *engine_; }

    std::vector<std::string> errors;   // messages logged at Error or above
    std::vector<std::string> journal;  // for Probes; outlives the engine's teardown hooks

  private:
    std::unique_ptr<engine::Engine> engine_;
    engine::Subscription logSub_;
};

// Writes "<tag>.<Hook>" into a shared journal for every hook it hears.
class Probe : public engine::Cloneable<Probe> {
  public:
    Probe(std::vector<std::string>* journal, std::string tag, int order = 0)
        : journal_(journal), tag_(std::move(tag)), order_(order) {}

    int field = 0;
    int fieldAtStart = -1;

    int ExecutionOrder() const override { return order_; }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override {
        fieldAtStart = field;
        Note("Start");
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const std::string& what) {
        if (journal_) journal_->push_back(tag_ + "." + what);
    }

  private:
    std::vector<std::string>* journal_;
    std::string tag_;
    int order_;
};

// Counts its own destruction, so a test can see a coroutine frame or callback die.
struct Sentinel {
    int* destroyed;
    explicit Sentinel(int* d) : destroyed(d) {}
    Sentinel(const Sentinel&) = delete;
    ~Sentinel() { ++*destroyed; }
};

}  // namespace coretest

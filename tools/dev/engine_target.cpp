/*
 * Carries out the driver's calls on the running engine, mostly by passing them straight on. The
 * one thing it keeps itself is the list of error messages, filled by a log subscription that lasts
 * from constructor to destructor and guarded by a mutex.
 */
#include "dev/engine_target.h"

#include <chrono>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

EngineTarget::EngineTarget(engine::Engine& engine) : engine_(engine) {
    logSubscription_ = engine::Log::OnMessage().Add([this](const engine::LogEntry& entry) {
        if (entry.level < engine::LogLevel::Error) return;
        std::lock_guard lock(errorsMutex_);
        errors_.push_back(entry.message);
    });
}

EngineTarget::~EngineTarget() {
    // The callback holds this object's address, so it must be gone before the members are
    // destroyed.
    engine::Log::OnMessage().Remove(logSubscription_);
}

void EngineTarget::Step() {
    engine_.RunFrame();
}

bool EngineTarget::quitRequested() const {
    return engine_.quitRequested();
}

glm::ivec2 EngineTarget::screenSize() const {
    // The driver flips y with this height, so every tap's position depends on it.
    return {engine_.options().width, engine_.options().height};
}

void EngineTarget::SetDrawing(bool on) {
    engine_.SetDrawing(on);
}

bool EngineTarget::drawing() const {
    return engine_.drawing();
}

void EngineTarget::Inject(const engine::InputEvent& event) {
    engine_.input().Inject(event);
}

bool EngineTarget::Key(const std::string& name, bool down) {
    const engine::Key key = engine::KeyFromName(name);
    // An unknown name queues nothing, so the caller can report it without side effects.
    if (key == engine::Key::Unknown) return false;
    engine::InputEvent e;
    e.kind = down ? engine::InputEvent::Kind::KeyDown : engine::InputEvent::Kind::KeyUp;
    e.key = key;
    engine_.input().Inject(e);
    return true;
}

std::string EngineTarget::sceneName() const {
    const engine::Scene* scene = engine_.scenes().activeScene();
    // No active scene gives an empty name.
    return scene ? scene->name() : std::string();
}

bool EngineTarget::SceneExists(const std::string& name) const {
    return engine::SceneManager::IsRegistered(name);
}

void EngineTarget::LoadScene(const std::string& name) {
    engine_.scenes().LoadScene(name);
}

std::string EngineTarget::clipboard() const {
    return engine_.input().GetClipboard();
}

void EngineTarget::SetClipboard(const std::string& text) {
    engine_.input().SetClipboard(text);
}

void EngineTarget::SetFocus(bool focused) {
    engine_.DeliverFocus(focused);
}

void EngineTarget::ShiftWallClock(double seconds) {
    // Rounds to whole seconds: 1.4 moves the clock by 1, 0.4 not at all.
    engine_.clock().ShiftWallClock(std::chrono::seconds(std::llround(seconds)));
}

std::vector<std::string> EngineTarget::errors() const {
    // The copy is made under the lock, so the caller can read it while logging goes on.
    std::lock_guard lock(errorsMutex_);
    return errors_;
}

#include "engine/core/engine.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"

// Stand-ins for the systems whose folders are not in the build yet, so that
// the engine can own them through unique_ptr; each stays null. Including a
// system's own header here collides with its stand-in, which then goes.
namespace engine {
class Display {};
class Renderer {};
class UiSystem {};
class Preferences {};
class HttpClient {};
class Resources {};
}  // namespace engine

namespace engine {

namespace {
Engine* current = nullptr;
// Fixed steps one frame may run; beyond this the backlog is dropped rather
// than letting a slow frame cause a slower one.
constexpr int kMaxFixedStepsPerFrame = 64;

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

template <class T>
T& Require(const std::unique_ptr<T>& system, const char* what) {
    if (!system) throw std::logic_error(fmt::format("the engine has no {} in this build or with these options", what));
    return *system;
}

// Runs one step of the frame; whatever it throws is logged and the frame goes on.
template <class F>
void Step(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e, what);
    } catch (...) {
        Log::UnknownException(what);
    }
}
}  // namespace

Engine::Engine(const EngineOptions& options) : options_(options) {
    if (current) throw std::logic_error("an engine already exists; make one at a time");
    current = this;
    if (options_.fixedStep > 0.f) clock_.UseFixedStep(options_.fixedStep);
    tweens_ = std::make_unique<TweenSystem>();
    routines_ = std::make_unique<RoutineScheduler>();
    world_ = std::make_unique<World>();
    physics_ = std::make_unique<PhysicsWorld>();
    input_ = std::make_unique<Input>();
    audio_ = std::make_unique<Audio>(options_.audio);
    scenes_ = std::make_unique<SceneManager>();
    // Display (window and GL context, when options_.video), Input, Renderer, PhysicsWorld,
    // UiSystem, Audio, Preferences, HttpClient and Resources are made here once they exist.
    lastFrameStart_ = SteadySeconds();
}

Engine::~Engine() {
    // Components hear OnDisable/OnDestroy while every system still lives.
    Step("unloading scenes", [&] { scenes_->Clear(); });
    Step("destruction", [&] { world_->ProcessDestroy(); });
    scenes_.reset();
    world_->ReleaseBuried();
    routines_.reset();
    tweens_.reset();
    world_.reset();
    current = nullptr;
}

Engine& Engine::Get() {
    if (!current) throw std::logic_error("no engine exists");
    return *current;
}

bool Engine::Exists() { return current != nullptr; }

void Engine::RunFrame() {
    const double now = SteadySeconds();
    clock_.BeginFrame(now - lastFrameStart_);
    lastFrameStart_ = now;

    Step("input", [&] { input_->BeginFrame(clock_.unscaledDeltaTime()); });
    // http: poll finished requests
    Step("scene loading", [&] { scenes_->ProcessPending(); });
    Step("Start", [&] { world_->RunStarts(); });

    if (clock_.timeScale() > 0.f && clock_.fixedDeltaTime() > 0.f) {
        fixedAccumulator_ += clock_.deltaTime();
        for (int steps = 0; fixedAccumulator_ >= clock_.fixedDeltaTime(); ++steps) {
            if (steps == kMaxFixedStepsPerFrame) {
                fixedAccumulator_ = 0.f;
                break;
            }
            Step("FixedUpdate", [&] { world_->RunFixedUpdate(); });
            Step("physics", [&] { physics_->Step(clock_.fixedDeltaTime()); });
            fixedAccumulator_ -= clock_.fixedDeltaTime();
        }
    }

    Step("Update", [&] { world_->RunUpdate(); });
    Step("tweens", [&] { tweens_->Step(clock_.deltaTime(), clock_.unscaledDeltaTime()); });
    Step("routines", [&] { routines_->Step(); });
    Step("LateUpdate", [&] { world_->RunLateUpdate(); });
    // ui: layout
    // render
    Step("end-of-frame routines", [&] { routines_->StepEndOfFrame(); });
    Step("destruction", [&] { world_->ProcessDestroy(); });
    Step("audio", [&] { audio_->Update(clock_.unscaledDeltaTime()); });
    Step("input end", [&] { input_->EndFrame(); });
    // prefs: commit this frame's writes
    // display: present
}

void Engine::Run() {
    while (!quit_) {
        const double start = SteadySeconds();
        RunFrame();
        if (quit_ || clock_.isFixedStep() || targetFrameRate_ <= 0) continue;
        const double remaining = 1.0 / targetFrameRate_ - (SteadySeconds() - start);
        if (remaining > 0) std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
    }
    DeliverQuit();
}

void Engine::Quit() { quit_ = true; }

void Engine::DeliverFocus(bool focused) {
    Step("OnFocusChanged", [&] { OnFocusChanged.Invoke(focused); });
    if (audio_) audio_->SetPaused(!focused);
    world_->Broadcast([focused](Component& c) { c.OnFocus(focused); });
    world_->Broadcast([focused](Component& c) { c.OnPause(!focused); });
}

void Engine::DeliverQuit() {
    if (quitDelivered_) return;
    quitDelivered_ = true;
    Step("OnQuitting", [&] { OnQuitting.Invoke(); });
    world_->Broadcast([](Component& c) { c.OnQuit(); });
}

Display& Engine::display() { return Require(display_, "display"); }
Input& Engine::input() { return Require(input_, "input"); }
Renderer& Engine::renderer() { return Require(renderer_, "renderer"); }
PhysicsWorld& Engine::physics() { return Require(physics_, "physics world"); }
UiSystem& Engine::ui() { return Require(ui_, "UI system"); }
Audio& Engine::audio() { return Require(audio_, "audio"); }
Preferences& Engine::prefs() { return Require(prefs_, "preferences"); }
HttpClient& Engine::http() { return Require(http_, "HTTP client"); }
Resources& Engine::resources() { return Require(resources_, "resources"); }
SceneManager& Engine::scenes() { return *scenes_; }
TweenSystem& Engine::tweens() { return *tweens_; }
RoutineScheduler& Engine::routines() { return *routines_; }
World& Engine::world() { return *world_; }

Clock& Time() { return Engine::Get().clock(); }
SceneManager& Scenes() { return Engine::Get().scenes(); }
TweenSystem& TweenRunner() { return Engine::Get().tweens(); }

}  // namespace engine

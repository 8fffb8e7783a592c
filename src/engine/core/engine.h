#pragma once
// Engine: owns the systems and runs the frame. One frame is, in order:
//   input and finished requests -> pending scene loads -> Start of new
//   components (by ExecutionOrder) -> fixed steps (FixedUpdate, physics) ->
//   Update -> tweens -> routines -> LateUpdate -> UI layout -> render ->
//   end-of-frame routines -> deferred destruction -> commit of preferences.
// An exception in a hook, routine or handler is logged and the frame goes on.
// Focus loss and quit reach components while the scene and GL context live.
//
// Tests make an Engine without video for logic, or with the offscreen video
// driver for rendering, and drive it with RunFrame() on a fixed step.

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

#include "engine/core/clock.h"
#include "engine/core/event.h"

namespace engine {

class Display;
class Input;
class Renderer;
class PhysicsWorld;
class UiSystem;
class Audio;
class Preferences;
class HttpClient;
class Resources;
class SceneManager;
class TweenSystem;
class RoutineScheduler;
class World;

struct EngineOptions {
    std::string title = "Frostory";
    int width = 540;
    int height = 960;
    bool video = true;     // false: no window, no GL (logic tests)
    bool visible = true;   // false: hidden window (headless runs)
    bool audio = true;     // a machine without a sound device still runs, silent
    float fixedStep = 0.f; // > 0: every frame lasts exactly this long (tests, scripts)
    std::string dataDir;   // empty: $XDG_DATA_HOME/frostory
    std::string cacheDir;  // empty: $XDG_CACHE_HOME/frostory
    std::string resourceDir;  // empty: the shipped resources
    // The developer's way in: the studio's buttons and keys that players never see.
    bool developer = false;
};

class Engine {
public:
    // Throws std::runtime_error with one clear line when video was asked for and
    // no window or OpenGL ES 3 context can be had.
    explicit Engine(const EngineOptions& options);
    ~Engine();
    Engine(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    void RunFrame();
    // Runs frames until Quit() or the window closes; delivers OnQuit first.
    void Run();
    void Quit();
    bool quitRequested() const { return quit_; }

    // Frame rate cap: frames per second, or -1 for none.
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int targetFrameRate() const { return targetFrameRate_; }

    // With drawing off, frames run every step, the renderer's preparation of its draws too, but
    // rasterise nothing: for runs whose frames no one looks at (headless runs, tests). What reads
    // pixels still gets them: the screen's picture is drawn when it is read, and cameras told to
    // render into a texture still do. On by default.
    void SetDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }

    const EngineOptions& options() const { return options_; }
    bool hasVideo() const { return display_ != nullptr; }

    Clock& clock() { return clock_; }
    Display& display();
    Input& input();
    Renderer& renderer();
    PhysicsWorld& physics();
    UiSystem& ui();
    Audio& audio();
    Preferences& prefs();
    HttpClient& http();
    Resources& resources();
    SceneManager& scenes();
    TweenSystem& tweens();
    RoutineScheduler& routines();
    World& world();

    // Raised with the new focus state (window focus, minimise) before components hear it.
    Event<bool> OnFocusChanged;
    // Raised once, before shutdown, while scene and GL context still live.
    Event<> OnQuitting;
    // Raised once at the end of shutdown, when every component is gone but the clock, the
    // preferences and the other systems still live: what was made for this engine ends with it.
    Event<> OnShutDown;
    // Runs `forget` at this engine's shutdown, once however often it is asked with the same key:
    // for state kept outside the engine but made for it (a registry, a setting read from its
    // files), which a later engine in the process must not find.
    void ForgetAtShutDown(const void* key, std::function<void()> forget);

    // Asks for the release of what nothing uses any more: cached entries of pictures, sounds and
    // models whose last user is gone, the glyphs and shaped texts drawn so far (drawn again on
    // demand) and the free memory the allocator keeps. It runs at the end of this frame, after
    // the frame's destruction, so a scene unloaded now no longer holds anything.
    void UnloadUnusedAssets() { unloadUnusedPending_ = true; }
    // Hands the free memory the allocator keeps back to the system, now, and nothing else: for a
    // moment when much was made and dropped while the caches are still in use (a level that
    // has just settled). Costs a few milliseconds.
    static void ReturnFreeMemory();

    // Delivers focus or quit to every component as the window would.
    void DeliverFocus(bool focused);
    void DeliverQuit();

private:
    void ReleaseUnused();

    EngineOptions options_;
    Clock clock_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<World> world_;
    std::unordered_set<const void*> forgetKeys_;
    std::unique_ptr<SceneManager> scenes_;
    int targetFrameRate_ = 60;
    bool quit_ = false;
    bool drawing_ = true;
    bool quitDelivered_ = false;
    bool unloadUnusedPending_ = false;
    double lastFrameStart_ = 0.0;
    float fixedAccumulator_ = 0.f;
};

}  // namespace engine

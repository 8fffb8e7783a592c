#include "engine/core/engine.h"

#include <stdlib.h>

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/assets/deployment_settings.h"
#include "engine/assets/model_instantiator.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/test_folders.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/net/http_client.h"
#include "engine/physics/physics_world.h"
#include "engine/render/display.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/storage/paths.h"
#include "engine/storage/pending_files.h"
#include "engine/storage/preferences.h"
#include "engine/storage/storage_health.h"
#include "engine/text/text_layout.h"
#include "engine/ui/ui_system.h"

// Stand-ins for the systems whose folders are not in the build yet, so that
// the engine can own them through unique_ptr; each stays null. Including a
// system's own header here collides with its stand-in, which then goes.
namespace engine {
}  // namespace engine

namespace engine {

namespace {
Engine* current = nullptr;
// Fixed steps one frame may run; beyond this the backlog is dropped rather
// than letting a slow frame cause a slower one.
constexpr int kMaxFixedStepsPerFrame = 64;

// Under the test runner every process gets folders of its own, so tests never
// share preferences or a cache with another process and never touch the player's.
const std::filesystem::path& TestFolders() {
    // Made on first use, removed when the process ends.
    struct Folder {
        std::filesystem::path path;
        Folder() {
            std::string pattern = (std::filesystem::temp_directory_path() / "frostory-test-XXXXXX").string();
            if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a test folder");
            path = pattern;
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

std::filesystem::path TestFolder(const char* kind) { return TestFolders() / kind; }

bool UnderTest() {
    const char* v = std::getenv("FROSTORY_TEST");
    return v && *v && std::string_view(v) != "0";
}

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

template <class T>
T& Require(const std::unique_ptr<T>& system, const char* what) {
    if (!system)
        throw std::logic_error(
            fmt::format("the engine has no {} in this build or with these options", what));
    return *system;
}

// The core systems live as long as the engine; only code run by its own
// shutdown can find one gone, and it gets an error rather than a crash.
template <class T>
T& Live(const std::unique_ptr<T>& system, const char* what) {
    if (!system) throw std::logic_error(fmt::format("the engine's {} is already shut down", what));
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
// The deployment's limit on one request's whole time, "requestTimeoutSeconds";
// the client's default when it is unset or no positive number.
void ApplyRequestTimeout(HttpClient& http, const DeploymentSettings& deployment) {
    const std::string text = deployment.Get("requestTimeoutSeconds");
    if (text.empty()) return;
    double seconds = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size() || !(seconds > 0.0) || seconds > 86400.0) {
        Log::Warning("requestTimeoutSeconds: \"{}\" is no number of seconds; requests may take {} s", text,
                     http.timeoutSeconds());
        return;
    }
    http.SetTimeoutSeconds(static_cast<float>(seconds));
}

// Each thread that allocates at once with another gets an arena of its own from the allocator,
// which keeps its own free memory apart from the others'. The game allocates on one thread and
// its driver's rasterisers seldom, so one arena serves them all and a closed level's freed
// memory is there for the next one.
constexpr int kArenas = 1;

void KeepOneArena() {
#if defined(__GLIBC__)
    static const bool set = ::mallopt(M_ARENA_MAX, kArenas) == 1;
    (void)set;
#endif
}

// A software rasteriser frees the memory it binned a pass in when the pass is drawn, and takes
// as much again for the next, several passes a frame. Handed back to the system at each free,
// those pages fault in afresh every pass, on the thread that issues the draws. Up to this much
// free memory at the heap's top stays with the allocator instead; a closed level's still goes
// back (Engine::ReturnFreeMemory).
constexpr int kKeptFreeBytes = 16 << 20;

void KeepFreedPasses() {
#if defined(__GLIBC__)
    static const bool set = ::mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes) == 1;
    (void)set;
#endif
}
}  // namespace

Engine::Engine(const EngineOptions& options) : options_(options) {
    if (current) throw std::logic_error("an engine already exists; make one at a time");
    current = this;
    KeepOneArena();
    KeepFreedPasses();
    // A write beyond the process's file size limit would end the game by signal; ignored, the
    // write fails with EFBIG and takes the full-disk path like any other writer's fault.
    std::signal(SIGXFSZ, SIG_IGN);
    if (options_.fixedStep > 0.f) clock_.UseFixedStep(options_.fixedStep);
    tweens_ = std::make_unique<TweenSystem>();
    routines_ = std::make_unique<RoutineScheduler>();
    world_ = std::make_unique<World>();
    if (options_.dataDir.empty() && UnderTest()) options_.dataDir = TestFolder("data").string();
    if (options_.cacheDir.empty() && UnderTest()) options_.cacheDir = TestFolder("cache").string();
    SetDataDir(options_.dataDir);
    SetCacheDir(options_.cacheDir);
    // The data folder holds the player's progress and saved cakes: one that an older build or a
    // loose umask left readable to others is made owner-only, as new ones are.
    if (!MakeOwnerOnly(DataDir()))
        Log::Warning("Engine: cannot make {} owner-only", DataDir().string());
    prefs_ = std::make_unique<Preferences>(DataDir());
    // Request limits run on the game's real time, which tests drive.
    http_ = std::make_unique<HttpClient>([this] { return clock_.realtimeSinceStartup(); });
    // The shipped resources, with what the content build made from them read first.
    resources_ = options_.resourceDir.empty()
                     ? std::make_unique<Resources>(Resources::DefaultRoot(), Resources::DefaultBuiltRoot())
                     : std::make_unique<Resources>(std::filesystem::path(options_.resourceDir));
    ApplyRequestTimeout(*http_, DeploymentSettings::Load(*resources_));
    physics_ = std::make_unique<PhysicsWorld>();
    input_ = std::make_unique<Input>();
    if (options_.video) {
        DisplayOptions d;
        d.title = options_.title;
        d.width = options_.width;
        d.height = options_.height;
        d.visible = options_.visible;
        try {
            display_ = std::make_unique<Display>(d);  // one clear line without a display or ES 3
        } catch (...) {
            current = nullptr;  // the destructor will not run for a half-made engine
            throw;
        }
        display_->SetEventHandler([this](const SDL_Event& e) { input_->HandleSdlEvent(&e); });
        renderer_ = std::make_unique<Renderer>();
    }
    audio_ = std::make_unique<Audio>(options_.audio);
    ui_ = std::make_unique<UiSystem>();
    if (renderer_)
        renderer_->AddOverlayPass(
            [this] { ui_->DrawPrepared(); },
            [this] {
                // The UI's pixels are the screen's only at the same size.
                const RenderTarget& screen = renderer_->screenTarget();
                const PixelRect shown = ui_->PrepareRender();
                if (ui_->screenSize() == glm::vec2(screen.width(), screen.height())) return shown;
                return PixelRect{0, 0, screen.width(), screen.height()};
            });
    scenes_ = std::make_unique<SceneManager>();
    // Display (window and GL context, when options_.video), Input, Renderer, PhysicsWorld,
    // UiSystem, Audio, Preferences, HttpClient and Resources are made here once they exist.
    lastFrameStart_ = SteadySeconds();
}

Engine::~Engine() {
    // Quit is promised before shutdown however the game ends, and components
    // hear it, then OnDisable/OnDestroy, while every system still lives.
    DeliverQuit();
    Step("unloading scenes", [&] { scenes_->Clear(); });
    Step("destruction", [&] { world_->ProcessDestroy(); });
    scenes_.reset();
    world_->ReleaseBuried();
    routines_.reset();
    tweens_.reset();
    world_.reset();
    Step("shutdown", [&] { OnShutDown.Invoke(); });
    // The write faults this engine's folders gave and the files kept to be written into them
    // later are its own: after the preferences' last save they end with it, so that a later
    // engine of the process starts with writing that works and nothing waiting.
    Step("last save", [&] {
        if (prefs_->hasPendingChanges()) prefs_->Save();
    });
    StorageHealth::Reset();
    PendingFiles::Reset();
    current = nullptr;
}

void Engine::ForgetAtShutDown(const void* key, std::function<void()> forget) {
    if (forgetKeys_.insert(key).second) OnShutDown.Add(std::move(forget));
}

void EmptyTestFolders() {
    if (!UnderTest() || current) return;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(TestFolders(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

Engine& Engine::Get() {
    if (!current) throw std::logic_error("no engine exists");
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

void Engine::RunFrame() {
    const double now = SteadySeconds();
    clock_.BeginFrame(now - lastFrameStart_);
    lastFrameStart_ = now;

    if (display_) {
        Step("window events", [&] {
            const bool wasFocused = display_->focused();
            display_->PumpEvents();
            if (display_->focused() != wasFocused) DeliverFocus(display_->focused());
            if (display_->closeRequested()) Quit();
        });
    }
    Step("input", [&] { input_->BeginFrame(clock_.unscaledDeltaTime()); });
    Step("requests", [&] { http_->Poll(); });
    Step("UI input", [&] { ui_->ProcessInput(*input_, clock_.unscaledTime()); });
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
    Step("UI layout", [&] { ui_->Layout(); });
    if (renderer_) Step("render", [&] { drawing_ ? renderer_->Render() : renderer_->Prepare(); });
    Step("end-of-frame routines", [&] { routines_->StepEndOfFrame(); });
    Step("destruction", [&] { world_->ProcessDestroy(); });
    if (unloadUnusedPending_) Step("unused assets", [&] { ReleaseUnused(); });
    Step("audio", [&] { audio_->Update(clock_.unscaledDeltaTime()); });
    Step("input end", [&] { input_->EndFrame(); });
    Step("preferences", [&] { prefs_->Commit(); });
    Step("pending files", [&] { PendingFiles::Retry(clock_.realtimeSinceStartup()); });
    if (display_) Step("present", [&] { display_->Present(); });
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

void Engine::ReleaseUnused() {
    unloadUnusedPending_ = false;
    resources_->ReleaseUnused();
    audio_->ReleaseUnused();
    ReleaseUnusedModelAssets();
    ClearShapedTexts();
    ui_->ReleaseGlyphs();
    ReturnFreeMemory();
}

void Engine::ReturnFreeMemory() {
#if defined(__GLIBC__)
    // What was freed goes back to the system instead of staying with the allocator, including
    // the free pages between blocks still in use, which the allocator never returns by itself.
    ::malloc_trim(0);
#endif
}

void Engine::Quit() {
    quit_ = true;
}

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
    // A last try for the files that wait (the quit itself may have kept some).
    Step("pending files", [&] { PendingFiles::WriteNow(); });
}

Display& Engine::display() {
    return Require(display_, "display");
}
Input& Engine::input() {
    return Require(input_, "input");
}
Renderer& Engine::renderer() {
    return Require(renderer_, "renderer");
}
PhysicsWorld& Engine::physics() {
    return Require(physics_, "physics world");
}
UiSystem& Engine::ui() {
    return Require(ui_, "UI system");
}
Audio& Engine::audio() {
    return Require(audio_, "audio");
}
Preferences& Engine::prefs() {
    return Require(prefs_, "preferences");
}
HttpClient& Engine::http() {
    return Require(http_, "HTTP client");
}
Resources& Engine::resources() {
    return Require(resources_, "resources");
}
SceneManager& Engine::scenes() {
    return Live(scenes_, "scene manager");
}
TweenSystem& Engine::tweens() {
    return Live(tweens_, "tween runner");
}
RoutineScheduler& Engine::routines() {
    return Live(routines_, "routine scheduler");
}
World& Engine::world() {
    return Live(world_, "world");
}

Clock& Time() {
    return Engine::Get().clock();
}
SceneManager& Scenes() {
    return Engine::Get().scenes();
}
TweenSystem& TweenRunner() {
    return Engine::Get().tweens();
}

}  // namespace engine

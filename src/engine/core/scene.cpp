/*
 * Keeps the list of loaded scenes and builds or tears them down. Builders sit in one process-wide
 * table; LoadScene looks one up, unloads the current scenes in Single mode, appends a new scene
 * and runs the builder on it. Asynchronous requests queue in pending_ until ProcessPending passes
 * them to the same LoadScene. The persistent scene is held outside the list, so Single loads don't
 * touch it.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// Name of the scene that is active before any scene has been loaded.
constexpr const char* kInitialSceneName = "Untitled";
constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
// A load held back by allowActivation reports this progress while it waits.
constexpr float kHeldLoadProgress = 0.9f;

// A function-local static is built on first use, so Register works from static initializers in
// other source files, whatever order they run in. The map also sorts the names that
// RegisteredNames returns.
std::map<std::string, SceneManager::Builder>& Registry() {
    static std::map<std::string, SceneManager::Builder> registry;
    return registry;
}
}  // namespace

struct SceneManager::Pending {
    std::string name;
    LoadSceneMode mode;
    AsyncOperation operation;
};

// ---- Scene ----

Scene::Scene(std::string name) : name_(std::move(name)), root_(std::make_unique<Node>(name_)) {
    // The root holds a raw pointer back, so a Scene must stay at one address. The manager keeps
    // each by unique_ptr, and growth of scenes_ moves just the pointers.
    root_->scene_ = this;
}

// Defined here because destroying root_ needs the full Node type, which the header only
// forward-declares.
Scene::~Scene() = default;

std::vector<Node*> Scene::roots() const {
    std::vector<Node*> out;
    if (!root_) return out;
    out.reserve(root_->childCount());
    for (const auto& c : root_->children()) out.push_back(c.get());
    return out;
}

// ---- registry ----

void SceneManager::Register(std::string name, Builder builder) {
    Registry()[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) {
    return Registry().count(name) != 0;
}

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Registry()) names.push_back(name);
    return names;
}

// ---- manager ----

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>(kPersistentSceneName)) {
    // Neither of these two scenes goes through LoadScene, so the flag is set by hand.
    persistent_->loaded_ = true;
    auto initial = std::make_unique<Scene>(kInitialSceneName);
    initial->loaded_ = true;
    scenes_.push_back(std::move(initial));
}

SceneManager::~SceneManager() {
    Clear();
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto it = Registry().find(name);
    if (it == Registry().end())
        throw std::invalid_argument(fmt::format("LoadScene: no scene is registered as '{}'", name));
    const Builder builder = it->second;  // a builder may register scenes itself
    if (mode == LoadSceneMode::Single) {
        while (!scenes_.empty()) UnloadScene(*scenes_.back());
    }
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene& scene = *scenes_.back();
    // A throwing builder doesn't undo the load: the scene stays in scenes_ with the nodes made so
    // far, is marked loaded and is still announced.
    try {
        builder(scene);
    } catch (const std::exception& e) {
        Log::Exception(e, fmt::format("building scene '{}'", name));
    } catch (...) {
        Log::UnknownException(fmt::format("building scene '{}'", name));
    }
    scene.loaded_ = true;
    try {
        OnSceneLoaded.Invoke(scene);
    } catch (const std::exception& e) {
        Log::Exception(e, "OnSceneLoaded");
    }
    return &scene;
}

AsyncOperation SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    // Checked at the call, so an unknown name throws to the caller instead of being logged from a
    // later frame.
    if (!IsRegistered(name))
        throw std::invalid_argument(
            fmt::format("LoadSceneAsync: no scene is registered as '{}'", name));
    auto p = std::make_shared<Pending>(Pending{name, mode, AsyncOperation()});
    pending_.push_back(p);
    return p->operation;
}

void SceneManager::ProcessPending() {
    if (pending_.empty()) return;
    // Loads asked for while these run wait for the next frame.
    std::vector<std::shared_ptr<Pending>> due = std::move(pending_);
    pending_.clear();
    std::vector<std::shared_ptr<Pending>> held;
    for (std::size_t i = 0; i < due.size(); ++i) {
        Pending& p = *due[i];
        // Loads finish in order: one held back holds back those behind it.
        if (!held.empty() || !p.operation.allowActivation()) {
            p.operation.SetProgress(kHeldLoadProgress);
            held.push_back(due[i]);
            continue;
        }
        try {
            LoadScene(p.name, p.mode);
        } catch (const std::exception& e) {
            Log::Exception(e, "loading a scene");
        }
        // Reached after a failed load too, so code waiting on the operation isn't left hanging by
        // a logged exception.
        try {
            p.operation.Finish();
        } catch (const std::exception& e) {
            Log::Exception(e, "scene load completion");
        }
    }
    // Held loads go in front of requests made during the loop. With A, B and C due and B not
    // allowed to activate, A loads while B and C are held; if A's builder asks for D, the queue
    // becomes B, C, D.
    pending_.insert(pending_.begin(), held.begin(), held.end());
}

void SceneManager::UnloadScene(Scene& scene) {
    if (&scene == persistent_.get())
        throw std::logic_error("UnloadScene: the persistent scene stays loaded");
    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                           [&](const auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) return;
    // Taken out of the list before any hook runs, so activeScene() and scenes() no longer report
    // it and a nested UnloadScene of the same scene returns early.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (Engine::Exists()) {
        World& world = Engine::Get().world();
        // Hooks of the dying nodes may make new ones here; they go too.
        for (int pass = 0; pass < 16 && owned->root_->childCount() > 0; ++pass) {
            for (Node* n : owned->roots()) {
                Ref<Node> alive(n);
                if (alive) world.DestroyNow(*n);
            }
        }
        owned->loaded_ = false;
        try {
            OnSceneUnloaded.Invoke(*owned);
        } catch (const std::exception& e) {
            Log::Exception(e, "OnSceneUnloaded");
        }
        // Leaves root_ null, which roots() allows for. The Scene itself dies on return, so
        // OnSceneUnloaded handlers must not keep the reference.
        world.Bury(std::move(owned->root_));
    }
}

// The active scene is the oldest one still loaded: after A, then B additively, it is A, and B
// takes over once A is unloaded.
Scene* SceneManager::activeScene() const {
    return scenes_.empty() ? nullptr : scenes_.front().get();
}

std::vector<Scene*> SceneManager::scenes() const {
    std::vector<Scene*> out;
    out.reserve(scenes_.size());
    for (const auto& s : scenes_) out.push_back(s.get());
    return out;
}

void SceneManager::DontDestroyOnLoad(Node& node) {
    Node& top = node.root();
    if (top.scene() == persistent_.get()) return;
    top.SetParent(&persistent_->root(), false);
}

void SceneManager::Clear() {
    // Queued loads are dropped without finishing their operations. Persistent nodes are destroyed
    // last, after the other scenes have gone.
    pending_.clear();
    while (!scenes_.empty()) UnloadScene(*scenes_.back());
    if (persistent_ && persistent_->root_ && Engine::Exists()) {
        World& world = Engine::Get().world();
        for (int pass = 0; pass < 16 && persistent_->root_->childCount() > 0; ++pass)
            for (Node* n : persistent_->roots())
                if (Ref<Node> alive(n); alive) world.DestroyNow(*n);
    }
}

}  // namespace engine

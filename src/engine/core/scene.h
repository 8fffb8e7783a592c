#pragma once
// Scenes by name. A scene is built by a registered function that creates its
// nodes; loading one replaces the active scene (nodes marked persistent move
// to a scene of their own and survive), or adds to it. A registered scene is a
// plain function, so the compiler checks every reference it makes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/event.h"

namespace engine {

class Node;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // Root nodes are the children of this hidden node.
    Node& root() { return *root_; }
    std::vector<Node*> roots() const;
    bool isLoaded() const { return loaded_; }

private:
    friend class SceneManager;
    std::string name_;
    std::unique_ptr<Node> root_;
    bool loaded_ = false;
};

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Registers how to build the scene `name`. Later registrations replace earlier ones.
    static void Register(std::string name, Builder builder);
    static bool IsRegistered(const std::string& name);
    static std::vector<std::string> RegisteredNames();

    SceneManager();
    ~SceneManager();

    // Builds the scene now (its nodes' Awake run inside); Single mode destroys the previous scenes.
    Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Builds it at the start of a later frame; the operation completes once it is built.
    AsyncOperation LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    void UnloadScene(Scene& scene);

    Scene* activeScene() const;
    std::vector<Scene*> scenes() const;
    // The scene that holds persistent nodes.
    Scene& persistentScene() { return *persistent_; }
    void DontDestroyOnLoad(Node& node);

    Event<Scene&> OnSceneLoaded;
    Event<Scene&> OnSceneUnloaded;

    // Engine hook, at the start of each frame: carries out pending asynchronous loads.
    void ProcessPending();
    // Destroys every scene (at shutdown).
    void Clear();

private:
    struct Pending;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::shared_ptr<Pending>> pending_;
};

SceneManager& Scenes();

}  // namespace engine

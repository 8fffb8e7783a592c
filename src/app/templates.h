#pragma once
// Templates: the game's ready-made objects (windows, dialogs, the scene-change
// overlay), each a plain function registered under its resource path
// ("Windows/AlertDialog"). Instantiate builds a fresh copy, as loading a
// template from the resources would; a path nobody registered gives null,
// like a missing resource. The view files register their builders through
// RegisterShellTemplates(), which Instantiate calls first, so every caller
// sees them. Process-wide; main thread only.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

class Templates {
  public:
    // Builds the object under `parent` (null: a root of the active scene) and returns it.
    using Builder = std::function<engine::Node&(engine::Node* parent)>;

    static void Register(std::string path, Builder builder);
    // Takes the template back: Has is false and Instantiate null for it again.
    static void Unregister(const std::string& path);
    static bool Has(const std::string& path);
    static engine::Node* Instantiate(const std::string& path, engine::Node* parent = nullptr);
    static std::vector<std::string> Paths();
};

// Registers every template of the shell once; later calls do nothing.
void RegisterShellTemplates();

/*
 * Keeps one process-wide map from resource path to builder function. The lookups first run
 * RegisterShellTemplates, so the shell's own builders are in the map before it is read.
 */
#include "app/templates.h"

#include <map>

#include "engine/core/node.h"

namespace {
// Built on first use, so a registration made during static initialization still finds a
// constructed map.
std::map<std::string, Templates::Builder>& Registry() {
    static std::map<std::string, Templates::Builder> registry;
    return registry;
}
}  // namespace

void Templates::Register(std::string path, Builder builder) {
    // Registering a path again replaces its earlier builder.
    Registry()[std::move(path)] = std::move(builder);
}

void Templates::Unregister(const std::string& path) { Registry().erase(path); }

bool Templates::Has(const std::string& path) {
    RegisterShellTemplates();
    return Registry().contains(path);
}

engine::Node* Templates::Instantiate(const std::string& path, engine::Node* parent) {
    RegisterShellTemplates();
    auto it = Registry().find(path);
    if (it == Registry().end()) return nullptr;
    return &it->second(parent);
}

std::vector<std::string> Templates::Paths() {
    RegisterShellTemplates();
    std::vector<std::string> out;
    // std::map iterates in key order, so the paths come out sorted.
    for (const auto& [path, builder] : Registry()) out.push_back(path);
    return out;
}

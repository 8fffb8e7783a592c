/*
 * Keeps the modules' script lines and state fields in one registry, created on first use, so
 * registering does not depend on the order of static initialisation. Lines are sorted by name,
 * while state fields keep their order of registration.
 */
#include "dev/dev_commands.h"

#include <algorithm>
#include <map>

namespace {

struct Registry {
    std::map<std::string, DevCommands::Handler> lines;
    std::vector<std::pair<std::string, DevCommands::StateField>> stateFields;
};

Registry& Get() {
    static Registry registry;
    return registry;
}

}  // namespace

void DevCommands::Register(std::string name, Handler handler) {
    Get().lines[std::move(name)] = std::move(handler);
}

// The pointer is into the registry: Clear leaves it dangling, and registering the name again
// changes the handler behind it.
const DevCommands::Handler* DevCommands::Find(const std::string& name) {
    const auto& lines = Get().lines;
    const auto it = lines.find(name);
    return it == lines.end() ? nullptr : &it->second;
}

std::vector<std::string> DevCommands::Names() {
    std::vector<std::string> names;
    for (const auto& [name, handler] : Get().lines) names.push_back(name);
    return names;
}

void DevCommands::RegisterStateField(std::string name, StateField field) {
    auto& fields = Get().stateFields;
    const auto it =
        std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.first == name; });
    // Replacing in place keeps the field's position in the state answer.
    if (it != fields.end())
        it->second = std::move(field);
    else
        fields.emplace_back(std::move(name), std::move(field));
}

const std::vector<std::pair<std::string, DevCommands::StateField>>& DevCommands::StateFields() {
    return Get().stateFields;
}

void DevCommands::Clear() {
    Get().lines.clear();
    Get().stateFields.clear();
}

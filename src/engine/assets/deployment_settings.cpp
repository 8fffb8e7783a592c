/*
 * Combines a JSON object of settings with environment overrides and hands each one out as a
 * string. FromText fills the value map once, and Load is FromText fed from the resources. Get does
 * the remaining work on each call: it asks the environment, falls back to the map, and turns
 * addresses without a scheme into file addresses.
 */
#include "engine/assets/deployment_settings.h"

#include <cstdlib>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/storage/json_node.h"

namespace engine {

namespace {

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::filesystem::path ProgramFolder() {
    std::error_code ec;
    // On Linux this link points to the running executable. Where it cannot be read, the working
    // directory stands in.
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path(ec) : self.parent_path();
}

DeploymentSettings::Environment ProcessEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        // An unset variable gives nullopt but one set to nothing gives an empty string, a
        // difference Get depends on. The copy is needed because getenv's storage may change later.
        const char* value = std::getenv(name.c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

}  // namespace

std::string DeploymentSettings::VariableFor(std::string_view key) {
    std::string out = "FROSTORY_";
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        // Each capital after the first character starts a new word, so "newsURL" would become
        // FROSTORY_NEWS_U_R_L.
        if (c >= 'A' && c <= 'Z' && i > 0) out += '_';
        out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return out;
}

bool DeploymentSettings::IsSecret(std::string_view key) {
    // Only the end of the name counts, and case matters: "slackToken" is a secret, "tokenUrl" is
    // not.
    for (const char* suffix : {"Token", "Secret", "Password", "Key"})
        if (EndsWith(key, suffix)) return true;
    return false;
}

DeploymentSettings DeploymentSettings::FromText(std::string_view json, Environment environment,
                                                std::filesystem::path programFolder,
                                                std::filesystem::path resourcesFolder) {
    DeploymentSettings settings;
    settings.resourcesFolder_ = std::move(resourcesFolder);
    settings.environment_ = environment ? std::move(environment) : ProcessEnvironment();
    settings.programFolder_ = programFolder.empty() ? ProgramFolder() : std::move(programFolder);
    std::string error;
    const auto root = JsonNode::Parse(json, &error);
    if (!root || !root->isObject()) {
        Log::Error("DeploymentSettings: the deployment resource is not a JSON object: {}", error);
        // The folders and the environment are already set, so overrides still work without any
        // shipped values.
        return settings;
    }
    for (const auto& [key, value] : root->members()) {
        if (IsSecret(key)) {
            // Shipping a secret would hand it to every player; it must come from the environment.
            if (!value.AsString().empty())
                Log::Warning("DeploymentSettings: \"{}\" is a secret; set {} instead of shipping it", key, VariableFor(key));
            continue;
        }
        settings.values_[key] = value.AsString();
    }
    return settings;
}

DeploymentSettings DeploymentSettings::Load(const Resources& resources, Environment environment) {
    const auto text = resources.LoadText("deployment");
    if (!text) Log::Warning("DeploymentSettings: no deployment resource; only the environment counts");
    // The empty program folder makes FromText look up the executable's own.
    return FromText(text.value_or("{}"), std::move(environment), {}, resources.root());
}

std::string DeploymentSettings::Get(std::string_view key) const {
    std::string value;
    // A variable that is set but empty still wins, so a deployment can switch off a shipped
    // address that way.
    if (auto fromEnvironment = environment_ ? environment_(VariableFor(key)) : std::nullopt) {
        value = std::move(*fromEnvironment);
    } else if (!IsSecret(key)) {
        const auto it = values_.find(key);
        if (it != values_.end()) value = it->second;
    }
    // Empty values, full addresses and keys such as "supportEmail" are returned as they are; the
    // rest is treated as a path.
    if (value.empty() || value.find("://") != std::string::npos || !EndsWith(key, "Url"))
        return value;
    const std::filesystem::path path(value);
    if (key == "contentUrl") {
        value = "file://" +
                (path.is_absolute() ? path : programFolder_ / path).lexically_normal().string();
        while (value.size() > 7 && value.back() == '/') value.pop_back();
        return value;
    }
    // A shipped page; without a resources folder to find it in there is no address.
    if (path.is_absolute()) return "file://" + path.lexically_normal().string();
    if (resourcesFolder_.empty()) return {};
    return "file://" + (resourcesFolder_ / path).lexically_normal().string();
}

}  // namespace engine

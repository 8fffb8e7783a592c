#pragma once
// DeploymentSettings: the addresses and ids that differ between whoever
// deploys the game - the content server, the news server, the error-report
// channel, web links. They are one shipped resource, "deployment", and an
// environment variable overrides each: setting "newsUrl" is overridden by
// FROSTORY_NEWS_URL, "contentUrl" by FROSTORY_CONTENT_URL, and so on (the
// name in upper case with "_" between words, after "FROSTORY_").
//
// Secrets (a name ending in Token, Secret, Password or Key) come from the
// environment only: a value for one in the shipped file is ignored. Values
// are never logged. An empty address means that nothing is sent there.
//
// A content address without a scheme is a folder relative to the program's
// own folder and becomes a file:// address, so the built content tree plays
// offline through the same client that a web server or CDN would serve.
// Any other address without a scheme (a key ending in "Url") names a page
// shipped in the resources folder and becomes its file:// address, so the
// studio's own pages open offline until a deployment points elsewhere.
//
// A plain value, made once at start-up.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources;

class DeploymentSettings {
public:
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    // Reads "deployment" from `resources`; `environment` defaults to the process's.
    static DeploymentSettings Load(const Resources& resources, Environment environment = {});
    // From JSON text (tests, tools); `programFolder` anchors relative content folders,
    // `resourcesFolder` the shipped pages.
    static DeploymentSettings FromText(std::string_view json, Environment environment = {},
                                       std::filesystem::path programFolder = {},
                                       std::filesystem::path resourcesFolder = {});

    // The value of `key`, after the environment; empty when unset.
    std::string Get(std::string_view key) const;
    bool Has(std::string_view key) const { return !Get(key).empty(); }

    std::string contentUrl() const { return Get("contentUrl"); }
    std::string newsUrl() const { return Get("newsUrl"); }
    std::string slackUrl() const { return Get("slackUrl"); }
    std::string slackChannel() const { return Get("slackChannel"); }
    std::string slackToken() const { return Get("slackToken"); }
    std::string supportEmail() const { return Get("supportEmail"); }

    // "contentUrl" -> "FROSTORY_CONTENT_URL".
    static std::string VariableFor(std::string_view key);
    static bool IsSecret(std::string_view key);

private:
    std::map<std::string, std::string, std::less<>> values_;
    Environment environment_;
    std::filesystem::path programFolder_;
    std::filesystem::path resourcesFolder_;
};

}  // namespace engine

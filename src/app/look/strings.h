#pragma once
// Strings: the shipped "strings" table, read on first use and kept while the
// engine runs: the offered languages and, per key, the text in each of them.
// A key the table lacks reads as the empty text, so tests check every key the
// game uses against the file. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "app/look/localized_string.h"
#include "engine/core/event.h"

namespace engine {
class JsonNode;
}

class Strings {
public:
    static const std::vector<std::string>& availableLanguages();
    static const LocalizedString& Get(const std::string& key);
    static bool Has(const std::string& key);
    static std::vector<std::string> keys();

    // Replaces the table with `table` (the shape of the shipped resource).
    static void Load(const engine::JsonNode& table);
};

// Localizing: the current language. It starts in English; Init picks the
// stored choice ("Language") or the device's locale when that is offered.
// Only the player's choice is stored; the next engine starts in English again.
class Localizing {
public:
    static constexpr const char* kPrefsKey = "Language";
    static constexpr const char* kDefaultLanguage = "en";

    static const std::string& defaultLanguage();
    static const std::vector<std::string>& availableLanguages() { return Strings::availableLanguages(); }
    static const std::string& currentLanguage();
    // Ignores the current code and codes that are not offered.
    static void SetCurrentLanguage(const std::string& code);
    static std::string nextLanguage();

    static void Init();
    static engine::Event<>& OnLanguageChange();
};

// The text of `key` in the current language.
inline std::string Tr(const std::string& key) { return Strings::Get(key).ToString(); }

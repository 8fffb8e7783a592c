/*
 * Keeps the text table and the current language in two function-local statics, each with its own
 * reset at engine shutdown. Lookups go through EnsureLoaded, which reads the shipped resource on
 * first use, while Strings::Load replaces the contents directly. Localizing takes over a language
 * code only if the table offers it, so choosing a language can itself trigger the load.
 */
#include "app/look/strings.h"

#include <algorithm>
#include <unordered_map>

#include "app/look/look_prefs.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/json_node.h"
#include "engine/storage/preferences.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace {

struct StringsState {
    std::vector<std::string> languages;
    std::unordered_map<std::string, LocalizedString> table;
    bool inited = false;
};

StringsState& Table() {
    static StringsState state;
    return state;
}

// The table read while an engine runs is that engine's; a later engine reads its own resources.
void ForgetTableWithTheEngine() {
    look_prefs::ForgetWithTheEngine(&Table(), [] { Table() = StringsState{}; });
}

void EnsureLoaded() {
    auto& s = Table();
    if (s.inited) return;
    // Set before the read, so a missing resource is reported once and not looked up again on each
    // Get; the table then stays empty until Strings::Load fills it or the state is reset.
    s.inited = true;
    ForgetTableWithTheEngine();
    auto node = engine::Engine::Exists() ? engine::Engine::Get().resources().LoadJson("strings") : std::nullopt;
    if (!node) {
        engine::Log::Error("strings: the shipped texts are missing or unreadable");
        return;
    }
    Strings::Load(*node);
}

struct LanguageState {
    std::string current = Localizing::kDefaultLanguage;
    engine::Event<> changed;
};

LanguageState& Language() {
    static LanguageState state;
    return state;
}

// The language taken from an engine's preferences or stored in them is that engine's; its
// listeners stay.
void ForgetLanguageWithTheEngine() {
    look_prefs::ForgetWithTheEngine(&Language(), [] { Language().current = Localizing::kDefaultLanguage; });
}

bool Offered(const std::string& code) {
    const auto& langs = Strings::availableLanguages();
    return std::find(langs.begin(), langs.end(), code) != langs.end();
}

}  // namespace

void Strings::Load(const engine::JsonNode& table) {
    auto& s = Table();
    // Keeps a later EnsureLoaded from replacing these contents with the shipped ones.
    s.inited = true;
    ForgetTableWithTheEngine();
    s.languages.clear();
    // References that Get returned into the table end here, so a caller must not hold one across a
    // Load.
    s.table.clear();
    for (const auto& code : table["languages"].items()) s.languages.push_back(code.AsString());
    for (const auto& entry : table["strings"].items()) {
        LocalizedString text(entry);
        if (text.key().empty()) continue;
        // A copy, because the text is moved away in the next statement while the log line still
        // needs its key.
        const std::string key = text.key();
        // emplace leaves an existing entry alone: of two entries with the same key, the first one
        // read wins.
        if (!s.table.emplace(key, std::move(text)).second) engine::Log::Error("strings: the key {} is repeated", key);
    }
}

const std::vector<std::string>& Strings::availableLanguages() {
    EnsureLoaded();
    return Table().languages;
}

const LocalizedString& Strings::Get(const std::string& key) {
    EnsureLoaded();
    // Static, so the reference returned for an unknown key stays valid after the call.
    static const LocalizedString kEmpty;
    const auto& table = Table().table;
    auto it = table.find(key);
    return it == table.end() ? kEmpty : it->second;
}

bool Strings::Has(const std::string& key) {
    EnsureLoaded();
    return Table().table.count(key) != 0;
}

std::vector<std::string> Strings::keys() {
    EnsureLoaded();
    std::vector<std::string> out;
    for (const auto& [key, text] : Table().table) out.push_back(key);
    std::sort(out.begin(), out.end());
    return out;
}

const std::string& Localizing::defaultLanguage() {
    static const std::string kCode = kDefaultLanguage;
    return kCode;
}

const std::string& Localizing::currentLanguage() { return Language().current; }

void Localizing::SetCurrentLanguage(const std::string& code) {
    auto& s = Language();
    if (code == s.current || !Offered(code)) return;
    s.current = code;
    ForgetLanguageWithTheEngine();
    if (auto* prefs = look_prefs::Store()) prefs->SetString(kPrefsKey, code);
    // Comes last: listeners that call Tr from here already read the new language, and the choice
    // is already stored.
    s.changed.Invoke();
}

std::string Localizing::nextLanguage() {
    const auto& langs = availableLanguages();
    if (langs.empty()) return defaultLanguage();
    auto it = std::find(langs.begin(), langs.end(), currentLanguage());
    // With en, fr and de offered, en gives fr and de wraps round to en; a current code outside the
    // list also gives the first.
    if (it == langs.end() || std::next(it) == langs.end()) return langs.front();
    return *std::next(it);
}

void Localizing::Init() {
    ForgetLanguageWithTheEngine();
    std::string code;
    if (auto* prefs = look_prefs::Store(); prefs && prefs->HasKey(kPrefsKey)) code = prefs->GetString(kPrefsKey);
    // An empty stored code counts as no choice, so the device is asked then too.
    if (code.empty()) {
        if (platform::Platform::Exists()) {
            code = platform::Platform::Get().device().localeLanguage();
        } else {
            engine::Log::Info("Localizing: no device to ask for its language");
        }
    }
    // A code that is not offered leaves the current language as it was; a stored one does not fall
    // back to the device's. Nothing is stored and no event is raised here, so widgets filled
    // earlier are not refreshed by Init.
    if (Offered(code)) Language().current = code;
}

engine::Event<>& Localizing::OnLanguageChange() { return Language().changed; }

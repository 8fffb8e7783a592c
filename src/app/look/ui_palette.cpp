/*
 * Keeps the loaded color schemes and the index of the current one in a single static state, and
 * answers color lookups from it. Each lookup passes through EnsureLoaded, which reads the resource
 * once and hands it to Load; Load then takes the stored choice from the preferences. Changing the
 * scheme stores and sets the new index before raising the event, so a listener that reads colors
 * gets the new ones. Load itself replaces the schemes without raising the event.
 */
#include "app/look/ui_palette.h"

#include <stdexcept>

#include "app/look/look_prefs.h"
#include "base/my_utils.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/json_node.h"
#include "engine/storage/preferences.h"

namespace {

struct PaletteState {
    std::vector<UIPalette::ColorScheme> schemes;
    int index = 0;
    bool inited = false;
    engine::Event<> changed;
};

PaletteState& State() {
    static PaletteState state;
    return state;
}

// The schemes and the choice read from an engine's files are that engine's; the listeners stay.
void ForgetWithTheEngine() {
    look_prefs::ForgetWithTheEngine(&State(), [] {
        auto& s = State();
        s.schemes.clear();
        s.index = 0;
        s.inited = false;
    });
}

// Handed out by reference when the index fits no scheme, so it must outlive the call.
const UIPalette::ColorScheme kNoScheme;

}  // namespace

void UIPalette::Load(const engine::JsonNode& palettes) {
    auto& s = State();
    ForgetWithTheEngine();
    s.schemes.clear();
    for (const auto& item : palettes["schemes"].items()) {
        ColorScheme scheme;
        scheme.name = item["name"].AsString();
        for (const auto& entry : item["colors"].items()) {
            engine::Color color = MyUtils::HexToColor(entry["value"].AsString());
            if (entry.Has("alpha")) color.a = entry["alpha"].AsFloat();
            const std::string key = entry["key"].AsString();
            // emplace keeps the first color when a key comes twice; the repeat is logged and
            // dropped.
            if (!scheme.colors.emplace(key, color).second)
                engine::Log::Error("palettes: scheme {} repeats the key {}", scheme.name, key);
        }
        s.schemes.push_back(std::move(scheme));
    }
    const int count = static_cast<int>(s.schemes.size());
    // Without a stored choice the last scheme wins: with Dark at 0 and Light at 1, count is 2 and
    // the index 1, Light. With no schemes it is -1, which colorScheme and GetColor answer with
    // their fallbacks.
    int index = count - 1;
    if (auto* prefs = look_prefs::Store(); prefs && prefs->HasKey(kPrefsKey)) {
        index = prefs->GetInt(kPrefsKey, count - 1);
        // An index from an older build with more schemes falls back like a missing one.
        if (index < 0 || index >= count) index = count - 1;
    }
    s.index = index;
    s.inited = true;
}

void UIPalette::EnsureLoaded() {
    auto& s = State();
    if (s.inited) return;
    ForgetWithTheEngine();
    auto node = engine::Engine::Exists() ? engine::Engine::Get().resources().LoadJson("palettes") : std::nullopt;
    if (!node) {
        engine::Log::Error("palettes: the shipped color schemes are missing or unreadable");
        // Counts as loaded even after a failure, so that the read and its log line are not
        // repeated by each lookup. With no schemes held, colors come back as kMissing.
        s.inited = true;
        return;
    }
    Load(*node);
}

const UIPalette::ColorScheme& UIPalette::colorScheme() {
    EnsureLoaded();
    auto& s = State();
    if (s.index < 0 || s.index >= static_cast<int>(s.schemes.size())) return kNoScheme;
    return s.schemes[static_cast<std::size_t>(s.index)];
}

int UIPalette::colorSchemeIndex() {
    EnsureLoaded();
    return State().index;
}

const std::vector<UIPalette::ColorScheme>& UIPalette::colorSchemes() {
    EnsureLoaded();
    return State().schemes;
}

void UIPalette::SetColorScheme(int index) {
    EnsureLoaded();
    auto& s = State();
    if (index < 0 || index >= static_cast<int>(s.schemes.size()) || index == s.index) return;
    if (auto* prefs = look_prefs::Store()) prefs->SetInt(kPrefsKey, index);
    s.index = index;
    s.changed.Invoke();
}

void UIPalette::SetColorScheme(const std::string& name) {
    EnsureLoaded();
    const auto& schemes = State().schemes;
    for (std::size_t i = 0; i < schemes.size(); ++i) {
        if (schemes[i].name == name) {
            SetColorScheme(static_cast<int>(i));
            return;
        }
    }
    throw std::runtime_error("Color Scheme with name=" + name + " is not found");
}

engine::Color UIPalette::GetColor(std::string_view key) { return GetColor(key, colorSchemeIndex()); }

// Takes the index explicitly so that a scheme can be read without being current, as the preview
// cards of the themes window do.
engine::Color UIPalette::GetColor(std::string_view key, int schemeIndex) {
    EnsureLoaded();
    const auto& schemes = State().schemes;
    if (schemeIndex < 0 || schemeIndex >= static_cast<int>(schemes.size())) return kMissing;
    const auto& colors = schemes[static_cast<std::size_t>(schemeIndex)].colors;
    auto it = colors.find(std::string(key));
    return it == colors.end() ? kMissing : it->second;
}

engine::Event<>& UIPalette::OnColorSchemeChanged() { return State().changed; }

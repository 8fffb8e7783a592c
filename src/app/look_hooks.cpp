/*
 * Forwards the shell's requests to whatever functions are installed in one shared LookHooks
 * object. Each call tests its hook first, because calling an empty std::function throws. Without a
 * hook, queries return a fallback and commands do nothing, except that a scheme request is still
 * recorded.
 */
#include "app/look_hooks.h"

#include <map>

namespace {
// Written by each SetColorScheme call, with or without a hook; it holds the last request, not the
// scheme in effect.
int g_requestedScheme = -1;

// The light scheme's ground tones, used until the palettes are installed.
engine::Color FallbackColor(const std::string& key) {
    static const std::map<std::string, engine::Color> colors = {
        {"Background", {0.992f, 0.961f, 0.925f, 1.f}}, {"Card", {1.f, 1.f, 1.f, 1.f}},
        {"Accent", {0.851f, 0.196f, 0.416f, 1.f}},     {"Text", {0.302f, 0.192f, 0.149f, 1.f}},
        {"TextOnAccent", {1.f, 1.f, 1.f, 1.f}},        {"Dim", {0.165f, 0.09f, 0.122f, 0.55f}},
        {"Track", {0.933f, 0.886f, 0.839f, 1.f}},
    };
    auto it = colors.find(key);
    // An unknown key gives magenta, the same color as UIPalette::kMissing.
    return it == colors.end() ? engine::Color(1.f, 0.f, 1.f, 1.f) : it->second;
}
}  // namespace

LookHooks& LookHooks::Get() {
    static LookHooks hooks;
    return hooks;
}

std::string LookHooks::Text(const std::string& key) {
    auto& h = Get();
    return h.text ? h.text(key) : key;
}
engine::Color LookHooks::Color(const std::string& key) {
    auto& h = Get();
    return h.color ? h.color(key) : FallbackColor(key);
}
void LookHooks::PlaySoundFX(const std::string& sound) {
    if (auto& h = Get(); h.playSound) h.playSound(sound);
}
void LookHooks::InitLocalization() {
    if (auto& h = Get(); h.initLocalization) h.initLocalization();
}
std::string LookHooks::Language() {
    auto& h = Get();
    return h.language ? h.language() : std::string("en");
}
void LookHooks::InitSound() {
    if (auto& h = Get(); h.initSound) h.initSound();
}
void LookHooks::SetColorScheme(int scheme) {
    // Recorded before the hook runs, so the hook already sees this request in
    // requestedColorScheme.
    g_requestedScheme = scheme;
    if (auto& h = Get(); h.setColorScheme) h.setColorScheme(scheme);
}
void LookHooks::MuteMusic(bool muted) {
    if (auto& h = Get(); h.muteMusic) h.muteMusic(muted);
}
void LookHooks::MuteSoundFX(bool muted) {
    if (auto& h = Get(); h.muteSoundFX) h.muteSoundFX(muted);
}
void LookHooks::InitVibration() {
    if (auto& h = Get(); h.initVibration) h.initVibration();
}
bool LookHooks::IsVibrationSupported() {
    auto& h = Get();
    // Vibration reads as unsupported while the hook is empty; the left test keeps the empty
    // function from being called.
    return h.vibrationSupported && h.vibrationSupported();
}
bool LookHooks::VibrationEnabled() {
    auto& h = Get();
    return h.vibrationEnabled && h.vibrationEnabled();
}
void LookHooks::SetVibrationEnabled(bool enabled) {
    if (auto& h = Get(); h.setVibrationEnabled) h.setVibrationEnabled(enabled);
}
int LookHooks::requestedColorScheme() {
    return g_requestedScheme;
}

#include "app/sound/vibration_manager.h"

#include <charconv>
#include <stdexcept>

#include "app/look/look_prefs.h"
#include "engine/storage/preferences.h"
#include "platform/platform.h"
#include "platform/vibration.h"

namespace {

struct VibrationState {
    bool enabled = true;
    engine::Event<> changed;
};

VibrationState& State() {
    static VibrationState state;
    return state;
}

// The switch read from an engine's preferences or stored in them is that engine's; the listeners
// stay.
void ForgetWithTheEngine() {
    look_prefs::ForgetWithTheEngine(&State(), [] { State().enabled = true; });
}

platform::VibrationService* Vibrator() {
    return platform::Platform::Exists() ? &platform::Platform::Get().vibration() : nullptr;
}

std::string Trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
}

}  // namespace

void Vibration::Vibrate() { Vibrate(VibrationManager::kDefaultBuzzMilliseconds); }

void Vibration::Vibrate(std::int64_t milliseconds) {
    if (auto* v = Vibrator()) v->Vibrate(static_cast<int>(milliseconds));
}

void Vibration::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    if (auto* v = Vibrator()) v->VibratePattern(pattern, repeat);
}

void Vibration::Cancel() {
    if (auto* v = Vibrator()) v->Cancel();
}

bool Vibration::HasVibrator() {
    auto* v = Vibrator();
    return v && v->hasVibrator();
}

std::vector<std::int64_t> Vibration::ParsePattern(const std::string& text) {
    std::vector<std::int64_t> out;
    std::size_t start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        const std::string piece = Trim(std::string_view(text).substr(start, comma - start));
        std::int64_t value = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size())
            throw std::invalid_argument("not a number: \"" + piece + "\"");
        out.push_back(value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

void VibrationManager::Init() {
    ForgetWithTheEngine();
    auto* prefs = look_prefs::Store();
    if (prefs && prefs->HasKey(VIBRATION_VAR_NAME)) State().enabled = prefs->GetString(VIBRATION_VAR_NAME) == "On";
}

bool VibrationManager::vibrationEnabled() { return State().enabled; }

void VibrationManager::SetVibrationEnabled(bool value) {
    auto& s = State();
    if (s.enabled == value) return;
    s.enabled = value;
    ForgetWithTheEngine();
    if (auto* prefs = look_prefs::Store()) prefs->SetString(VIBRATION_VAR_NAME, value ? "On" : "Off");
    s.changed.Invoke();
}

void VibrationManager::VibrateStrong() {
    if (vibrationEnabled()) Vibration::Vibrate();
}
void VibrationManager::VibratePeek() {
    if (vibrationEnabled()) Vibration::Vibrate(vibrationPeekDuration);
}
void VibrationManager::VibratePop() {
    if (vibrationEnabled()) Vibration::Vibrate(vibrationPopDuration);
}
void VibrationManager::VibrateNope() {
    if (vibrationEnabled()) Vibration::Vibrate(vibrationNopePattern, -1);
}
bool VibrationManager::IsVibrationSupported() { return Vibration::HasVibrator(); }
engine::Event<>& VibrationManager::OnVibrationEnabledChange() { return State().changed; }

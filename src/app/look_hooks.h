#pragma once
// LookHooks: the few calls the shell makes into the look — a text by key, a
// palette color by key, a requested sound effect, the start-up steps of
// localization, sound and the color scheme. The look installs its own
// functions here (Strings.Get, UIPalette.GetColor, SoundManager.PlaySoundFX,
// Localizing.Init, SoundManager.Init, UIPalette.SetColorScheme); until it
// does, texts read as their keys, colors are the light scheme's ground
// tones, and sound and scheme requests are only remembered. Tests install
// recorders. Process-wide; main thread only.

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"

struct LookHooks {
    std::function<std::string(const std::string& key)> text;
    std::function<engine::Color(const std::string& key)> color;
    std::function<void(const std::string& sound)> playSound;
    std::function<void()> initLocalization;
    std::function<std::string()> language;
    std::function<void()> initSound;
    std::function<void(int scheme)> setColorScheme;
    std::function<void(bool muted)> muteMusic;
    std::function<void(bool muted)> muteSoundFX;
    std::function<void()> initVibration;
    std::function<bool()> vibrationSupported;
    std::function<bool()> vibrationEnabled;
    std::function<void(bool enabled)> setVibrationEnabled;
    // Raised by the look when the player picks another language.
    engine::Event<> OnLanguageChange;

    static LookHooks& Get();

    // The calls themselves, each a no-op or a fallback while its hook is empty.
    static std::string Text(const std::string& key);
    static engine::Color Color(const std::string& key);
    static void PlaySoundFX(const std::string& sound);
    static void InitLocalization();
    // The current UI language code; "en" while the look is not installed.
    static std::string Language();
    static void InitSound();
    static void SetColorScheme(int scheme);
    static void MuteMusic(bool muted);
    static void MuteSoundFX(bool muted);
    static void InitVibration();
    static bool IsVibrationSupported();
    static bool VibrationEnabled();
    static void SetVibrationEnabled(bool enabled);
    // The scheme last asked for, -1 before any request.
    static int requestedColorScheme();
};

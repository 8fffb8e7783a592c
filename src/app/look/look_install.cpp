/*
 * Fills the shell's LookHooks slots with lambdas that forward to Localizing, UIPalette,
 * SoundManager and VibrationManager, then registers the look's window and decoration templates.
 * The slots' earlier contents are kept in a static copy; a callback tied to the engine's shutdown
 * puts them back and removes the templates listed in kLookTemplates, after which a later call
 * installs again.
 */
#include "app/look/look_install.h"

#include "app/look/language_window.h"
#include "app/look/look_prefs.h"
#include "app/look/skin_decor_view.h"
#include "app/look/strings.h"
#include "app/look/themes_window.h"
#include "app/look/ui_palette.h"
#include "app/look_hooks.h"
#include "app/settings/settings_window.h"
#include "app/templates.h"
#include "app/sound/sound_manager.h"
#include "app/sound/vibration_manager.h"
#include "app/sound/vibrations_window.h"

namespace {
// The windows the look brings; they leave with it.
constexpr const char* kLookTemplates[] = {"Windows/SettingsWindow", "Windows/LanguageWindow",
                                          "Windows/ThemesWindow", "Windows/VibrationsWindow",
                                          "UISkin/Winter/LobbyHeaderDecor"};
}  // namespace

void InstallLook() {
    static bool installed = false;
    static LookHooks before;
    static engine::Subscription forwarding;
    if (installed) return;
    installed = true;
    auto& hooks = LookHooks::Get();
    // Copied before the first slot is overwritten; taken later, the copy would bring the look's
    // own lambdas back at shutdown.
    before = hooks;
    hooks.text = [](const std::string& key) { return Tr(key); };
    hooks.color = [](const std::string& key) { return UIPalette::GetColor(key); };
    hooks.playSound = [](const std::string& sound) { SoundManager::PlaySoundFX(sound); };
    hooks.initLocalization = [] { Localizing::Init(); };
    hooks.language = [] { return Localizing::currentLanguage(); };
    hooks.initSound = [] { SoundManager::Init(); };
    hooks.setColorScheme = [](int scheme) { UIPalette::SetColorScheme(scheme); };
    hooks.muteMusic = [](bool muted) { muted ? SoundManager::MuteMusic() : SoundManager::UnmuteMusic(); };
    hooks.muteSoundFX = [](bool muted) { muted ? SoundManager::MuteSoundFX() : SoundManager::UnmuteSoundFX(); };
    hooks.initVibration = [] { VibrationManager::Init(); };
    hooks.vibrationSupported = [] { return VibrationManager::IsVibrationSupported(); };
    hooks.vibrationEnabled = [] { return VibrationManager::vibrationEnabled(); };
    hooks.setVibrationEnabled = [](bool enabled) { VibrationManager::SetVibrationEnabled(enabled); };
    // The subscription is kept because the shutdown callback needs it to take off exactly this
    // listener.
    forwarding = Localizing::OnLanguageChange().Add([] { LookHooks::Get().OnLanguageChange.Invoke(); });
    RegisterSettingsWindowTemplate();
    RegisterLanguageWindowTemplate();
    RegisterThemesWindowTemplate();
    RegisterVibrationsWindowTemplate();
    RegisterSkinDecorTemplates();
    // Copying the hooks back keeps the listeners of their language event.
    look_prefs::ForgetWithTheEngine(&installed, [] {
        LookHooks::Get() = before;
        // Localizing's event is static and keeps its listeners past an engine, so without this a
        // second install would forward each language change twice.
        Localizing::OnLanguageChange().Remove(forwarding);
        // A template registered above is removed only if its path is in kLookTemplates, so the two
        // change together.
        for (const char* path : kLookTemplates) Templates::Unregister(path);
        installed = false;
    });
}

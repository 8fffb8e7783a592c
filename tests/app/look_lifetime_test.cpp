// What the look reads from an engine's files or keeps for it (texts, colors, skins, sound,
// vibration) ends with that engine: a later engine in the same process reads its own
// preferences, as a new launch would, and finds nothing of a fresh install's predecessor.

#include <filesystem>
#include <functional>
#include <string>

#include "app/look/look_install.h"
#include "app/look/strings.h"
#include "app/look/ui_palette.h"
#include "app/look/ui_skin.h"
#include "app/look/ui_skin_time_checker.h"
#include "app/sound/sound_manager.h"
#include "app/sound/vibration_manager.h"
#include "app/look_hooks.h"
#include "app/templates.h"
#include "engine/storage/json_node.h"
#include "engine/support/listening.h"
#include "look_fixture.h"

namespace {

class LookLifetimeTest : public LookTest {
  protected:
    // The look's start-up steps, as the game takes them on every launch.
    void Launch(bool freshInstall) {
        prefs().Save();
        engine_.reset();
        if (freshInstall) std::filesystem::remove_all(dataDir_);
        MakeEngine();
        Localizing::Init();
        SoundManager::Init();
        VibrationManager::Init();
    }
};

std::string Languages() {
    std::string s;
    for (const auto& code : Strings::availableLanguages()) s += code + " ";
    return s;
}

TEST_F(LookLifetimeTest, ALaterEngineReadsItsOwnChoicesAndAFreshInstallFindsNone) {
    struct Holder {
        const char* name;
        std::function<std::string()> read;
        std::string chosen, relaunched, fresh;
    };
    const std::string shipped = "en ru de es ";
    const Holder holders[] = {
        {"scheme", [] { return std::to_string(UIPalette::colorSchemeIndex()); }, "0", "0", "1"},
        {"skin", [] { return std::to_string(UISkin::skinIndex()); }, "1", "1", "0"},
        {"skin override", [] { return std::to_string(UISkinTimeChecker::overrideSkin()); }, "1", "1", "0"},
        {"language", [] { return Localizing::currentLanguage(); }, "ru", "ru", "en"},
        {"texts", Languages, "en ", shipped, shipped},
        {"vibration", [] { return std::to_string(VibrationManager::vibrationEnabled()); }, "0", "0", "1"},
        {"effects volume", [] { return std::to_string(SoundManager::soundVolume()); }, std::to_string(0.3f),
         std::to_string(0.3f), std::to_string(0.9f)},
        {"track", [] { return std::to_string(SoundManager::currentMusicIndex()); }, "2", "0", "0"},
    };
    int schemeChanges = 0;
    const engine::testing::Listening listening(UIPalette::OnColorSchemeChanged(), [&] { ++schemeChanges; });

    SoundManager::Init();
    UIPalette::SetColorScheme(UIPalette::kDark);
    UISkin::SetSkinIndex(1);
    UISkinTimeChecker::SetOverrideSkin(true);
    Localizing::SetCurrentLanguage("ru");
    Strings::Load(*engine::JsonNode::Parse(R"({"languages":["en"],"strings":[]})"));
    VibrationManager::SetVibrationEnabled(false);
    SoundManager::SetSoundVolume(0.3f);
    SoundManager::PlayMusic(2);
    for (const auto& h : holders) EXPECT_EQ(h.read(), h.chosen) << h.name;

    Launch(false);
    for (const auto& h : holders) EXPECT_EQ(h.read(), h.relaunched) << h.name << ", relaunched";
    Launch(true);
    for (const auto& h : holders) EXPECT_EQ(h.read(), h.fresh) << h.name << ", fresh install";

    UIPalette::SetColorScheme(UIPalette::kDark);
    EXPECT_EQ(schemeChanges, 2) << "a listener of the look outlives the engine";
}

// The look is installed into one engine's game: a later engine that is not set up as the game
// (a tool, a bare lobby) gets the shell's fallbacks and no look windows, such as the theme offer
// the lobby makes when it finds its template; installing again brings the look back once.
TEST_F(LookLifetimeTest, TheInstalledLookLeavesWithItsEngine) {
    const auto installed = [] {
        return std::string(Templates::Has("Windows/ThemesWindow") ? "themes " : "") +
               (Templates::Has("Windows/SettingsWindow") ? "settings " : "") +
               (LookHooks::Get().text ? "texts" : "");
    };
    int languageChanges = 0;
    const engine::testing::Listening listening(LookHooks::Get().OnLanguageChange, [&] { ++languageChanges; });
    ASSERT_EQ(installed(), "");
    InstallLook();
    EXPECT_EQ(installed(), "themes settings texts");
    EXPECT_EQ(LookHooks::Text("Button_Continue"), "Continue");

    Launch(false);
    EXPECT_EQ(installed(), "");
    EXPECT_EQ(LookHooks::Text("Button_Continue"), "Button_Continue");
    Localizing::SetCurrentLanguage("ru");
    EXPECT_EQ(languageChanges, 0) << "the look no longer forwards its language";

    InstallLook();
    EXPECT_EQ(installed(), "themes settings texts");
    Localizing::SetCurrentLanguage("de");
    EXPECT_EQ(languageChanges, 1) << "one forwarding a language change, however often installed";
}

}  // namespace

/*
 * Connects clicks, the back key and activation of scene objects to the scene, window and look
 * managers. ExitButton brings clicks and the back key together in one handler, which loads the
 * lobby at once or after a confirmed dialog. The AppSettings getters look their links up by key
 * through one helper.
 */
#include "app/scene_components.h"

#include "app/dialogs/confirm_dialog.h"
#include "app/look_hooks.h"
#include "app/scenes/scenes_manager.h"
#include "app/windows/windows_manager.h"
#include "engine/assets/deployment_settings.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/selectable.h"

void ExitButton::OnButtonClick() {
    if (!withConfirmation) {
        ScenesManager::LoadScene(kLobbyScene);
        return;
    }
    ConfirmDialog* confirm = WindowsManager::ShowConfirm(
        LookHooks::Text("ConfirmDialog_ExitMessage"), WindowsManager::WindowLayer::Dialog, false);
    // With no dialog to answer, the click does nothing and the player stays in the scene.
    if (confirm)
        confirm->OnYes.Add([](ConfirmDialog&) { ScenesManager::LoadScene(kLobbyScene); }, this);
}

void ExitButton::OnEnable() {
    WindowsManager::SetBackAction(*this, [this] { OnButtonClick(); });
}

void ExitButton::OnDisable() {
    WindowsManager::ClearBackAction(*this);
}

// Call it once per button: each call adds another component and another click handler. The flag is
// read at the click, so setting it after AddComponent is early enough.
ExitButton& ExitButton::On(engine::Button& button, bool withConfirmation, engine::Node* holder) {
    auto& exit = (holder ? *holder : button.node()).AddComponent<ExitButton>();
    exit.withConfirmation = withConfirmation;
    button.OnClick.Add(&exit, &ExitButton::OnButtonClick);
    return exit;
}

void MenuButton::OnClick() {
    WindowsManager::ShowWindow(kSettingsWindow, WindowsManager::WindowLayer::Window, false);
}

void ObjectSceneKeeper::Awake() {
    engine::Scenes().DontDestroyOnLoad(node());
}

void EnablingDetector::OnEnable() {
    // Passes its own node, so one handler can serve several detectors and tell them apart.
    m_EnableEvent.Invoke(node());
}

void ProfilePage::OnDarkUIButtonClick() {
    LookHooks::SetColorScheme(kDarkScheme);
}
void ProfilePage::OnLightUIButtonClick() {
    LookHooks::SetColorScheme(kLightScheme);
}

namespace {
std::string Setting(const char* key) {
    // Without an engine there are no resources to read, so the link comes back empty.
    if (!engine::Engine::Exists()) return {};
    return engine::DeploymentSettings::Load(engine::Engine::Get().resources()).Get(key);
}
}  // namespace

std::string AppSettings::privacyURL() {
    return Setting("privacyUrl");
}
std::string AppSettings::tosURL() {
    return Setting("termsUrl");
}
std::string AppSettings::gdprURL() {
    return Setting("gdprUrl");
}
std::string AppSettings::instaURL() {
    return Setting("instagramUrl");
}
std::string AppSettings::fbURL() {
    return Setting("facebookUrl");
}

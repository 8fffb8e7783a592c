#pragma once
// Small components that scenes and window templates put on their objects:
// the back-to-lobby button (optionally asking first), the menu button that
// opens settings, an object kept over scene changes, a detector of its
// object becoming active, the two theme buttons of the profile page, and
// the application's link settings.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
class Button;
class Node;
}

class ExitButton : public engine::Cloneable<ExitButton> {
  public:
    static constexpr const char* kLobbyScene = "LevelList";
    bool withConfirmation = false;
    void OnButtonClick();
    // While it is enabled the back key presses it too when no window is open: it is the
    // scene's way back, which the window manager gives the key to.
    void OnEnable() override;
    void OnDisable() override;

    // Makes `button` the scene's way back to the lobby. The exit lives on `holder` when given,
    // so that the back key works while the button itself is hidden.
    static ExitButton& On(engine::Button& button, bool withConfirmation, engine::Node* holder = nullptr);
};

class MenuButton : public engine::Cloneable<MenuButton> {
  public:
    static constexpr const char* kSettingsWindow = "SettingsWindow";
    void OnClick();
};

class ObjectSceneKeeper : public engine::Cloneable<ObjectSceneKeeper> {
  public:
    void Awake() override;
};

class EnablingDetector : public engine::Cloneable<EnablingDetector> {
  public:
    using EnablingEvent = engine::Event<engine::Node&>;
    EnablingEvent m_EnableEvent;
    void OnEnable() override;
};

// Raised by the level list's filter panel when its search field is switched on or off.
using EnableSearchEvent = engine::Event<bool>;

class ProfilePage : public engine::Cloneable<ProfilePage> {
  public:
    static constexpr int kDarkScheme = 0;
    static constexpr int kLightScheme = 1;
    void OnDarkUIButtonClick();
    void OnLightUIButtonClick();
};

// The web pages the terms, consent and contact windows open: deployment settings.
struct AppSettings {
    static std::string privacyURL();
    static std::string tosURL();
    static std::string gdprURL();
    static std::string instaURL();
    static std::string fbURL();
};

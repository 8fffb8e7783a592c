/*
 * Plays the tap sound, then asks WindowsManager for an animated show of the window that name
 * selects; NameOf falls back to "SettingsWindow" for a value it doesn't test.
 */
#include "app/windows/windows_caller.h"

#include "app/look_hooks.h"
#include "app/windows/windows_manager.h"

const char* WindowsCaller::NameOf(WindowName name) {
    return name == WindowName::DebugSettingsWindow ? "DebugSettingsWindow" : "SettingsWindow";
}

void WindowsCaller::OpenSettingsWindow() {
    LookHooks::PlaySoundFX("button_tap");
    WindowsManager::ShowWindow(NameOf(name), WindowsManager::WindowLayer::Window, false);
}

#pragma once
// WindowsCaller: a button that opens the settings window (or the developer
// settings) on the window layer.

#include "engine/core/component.h"

class WindowsCaller : public engine::Cloneable<WindowsCaller> {
  public:
    enum class WindowName { SettingsWindow = 0, DebugSettingsWindow = 1 };
    WindowName name = WindowName::SettingsWindow;
    static const char* NameOf(WindowName name);
    void OpenSettingsWindow();
};

#pragma once
// The lobby's level list page as scene "LevelList": the header, the list's
// scroll view, the episode card and level thumbnail templates, the
// placeholders and the navigation buttons, wired to LevelList. The scheme's
// colors come from LobbyLook until the palette takes them over.
#include <string>

#include "engine/core/math.h"

struct LobbyLook {
    engine::Color ground, card, text, accent, placeholder, shadow, heartOff, onAccent;
    static LobbyLook For(const std::string& scheme);
};

void RegisterLevelListScene();
// "Windows/LoadingWindowOld" and "Windows/LoadingWindow".
void RegisterLoadingWindowTemplates();

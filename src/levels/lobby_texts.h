#pragma once
// LobbyTexts: the lobby's texts by localization key. The strings table
// installs its lookup at start-up; until it does, the lobby's own English
// texts serve, and any other key reads as itself.
#include <functional>
#include <string>
#include <string_view>

struct LobbyTexts {
    static inline std::function<std::string(std::string_view key)> lookup;
    static std::string Get(std::string_view key);
    // The language the texts are in ("en", "ko", ...).
    static inline std::function<std::string()> language;
    static std::string Language();
};

/*
 * Answers lobby texts from the installed lookup, or from a small built-in English table without
 * one.
 */
#include "levels/lobby_texts.h"

#include <map>

std::string LobbyTexts::Get(std::string_view key) {
    if (lookup) return lookup(key);
    // The transparent comparator std::less<> lets find() take the string_view without building a
    // std::string.
    static const std::map<std::string, std::string, std::less<>> english = {
        {"LevelList_ComingSoonTitle", "COMING SOON"},
        {"LevelList_TimerFormat", "in {0}"},
        {"LevelList_TimerDays", "{0}d"},
        {"LevelList_TimerHours", "{0}h"},
        {"LevelList_TimerMinutes", "{0}m"},
        {"LevelList_TimerSeconds", "{0}s"},
        {"Notification_Title", "{0}"},
        {"Notification_DefaultMessage", "New cakes to color in {0}"},
    };
    auto found = english.find(key);
    // An unknown key comes back as its own text.
    return found != english.end() ? found->second : std::string(key);
}

std::string LobbyTexts::Language() { return language ? language() : std::string("en"); }

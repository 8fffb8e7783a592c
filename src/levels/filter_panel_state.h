#pragma once
// The lobby filter's chosen category, kept while the game runs so the level
// list opens in the category the player left it in. It starts at All, is
// never stored and goes back to All when the game's engine ends. The filter panel writes it; the win window and the level
// thumbnails set it back to All when the level they open would not be shown.
#include "levels/episode_extension.h"

struct FilterPanelState {
    static inline EpisodeCategory currentCategory = EpisodeCategory::All;

    // True for anything but All (None included), with the category.
    static bool HasFilter(EpisodeCategory& category) {
        category = currentCategory;
        return currentCategory != EpisodeCategory::All;
    }
    static void SetCategory(EpisodeCategory category) { currentCategory = category; }
};

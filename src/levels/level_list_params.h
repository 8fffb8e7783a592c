#pragma once
// LevelListParams: the fixed geometry of an episode card in the level list,
// in canvas units. The card's expanded height, the list layout and the
// card's columns all compute from these, so they live in one place.
struct LevelListParams {
    struct Offsets {
        int left, right, top, bottom;
    };
    struct Spacing {
        float x, y;
    };
    static constexpr Offsets episodePadding{50, 50, 162, 42};
    static constexpr Spacing episodeSpacing{20.f, 20.f};  // between columns, between thumbnails
    static constexpr float levelColumnWidth = 390.f;
    static constexpr int levelsPerColumn = 2;

    // The horizontal content width of a card of `columns` columns.
    static constexpr float ContentWidth(int columns) {
        return levelColumnWidth * static_cast<float>(columns) +
               static_cast<float>(episodePadding.left + episodePadding.right) +
               episodeSpacing.x * static_cast<float>(columns > 0 ? columns - 1 : 0);
    }
};

#pragma once
// The material "Lobby/LevelList/LevelDark": a light picture drawn for the
// dark scheme. Paper becomes the dark scheme's card and ink its light text,
// so a coloring-book preview, or the theme window's light backdrop, reads on
// the dark ground. One shared instance for the process.

#include <memory>

namespace engine {
class Node;
class UiMaterial;
}

struct LevelDarkMaterial {
    static constexpr const char* kName = "Lobby/LevelList/LevelDark";
    static const std::shared_ptr<engine::UiMaterial>& Get();

    // A colored picture baked for the light scheme, seen at dusk in the dark one: the dark
    // scheme's scene tint over it, so a finished cake's preview stands on the plum ground as
    // the dark scene's own cakes do instead of glaring as a cream card.
    static constexpr const char* kDuskName = "Lobby/LevelList/LevelDusk";
    static const std::shared_ptr<engine::UiMaterial>& Dusk();

    // An item's thumbnail, shot on the studio's cream paper, in the dark scheme: the paper and
    // the item's soft shadow on it take the dark card's tone, the item keeps its colors and tint,
    // white icing and pearls included.
    static constexpr const char* kThumbnailName = "Coloring/PaletteEntryThumbnailDark";
    static const std::shared_ptr<engine::UiMaterial>& Thumbnail();
    // The picture of a whole view framed on the same paper (a backdrop's), in the dark scheme:
    // the paper as on a thumbnail, the view at dusk.
    static constexpr const char* kViewThumbnailName = "Coloring/PaletteEntryViewThumbnailDark";
    static const std::shared_ptr<engine::UiMaterial>& ViewThumbnail();
    // The same pictures in the light scheme, as shot on their paper, the tint on the item alone.
    static constexpr const char* kThumbnailLightName = "Coloring/PaletteEntryThumbnail";
    static const std::shared_ptr<engine::UiMaterial>& ThumbnailLight();
    // Gives a picture shot by the studio each scheme's thumbnail material; `view` for the
    // picture of a whole view.
    static void OnStudioPaper(engine::Node& picture, bool view = false);

    // A mark drawn in brown ink on the studio's paper (the designer's remove-all picture), in
    // the dark scheme: the paper as on a thumbnail, the mark in the scheme's light ink.
    static constexpr const char* kMarkName = "Designer/MarkDark";
    static const std::shared_ptr<engine::UiMaterial>& Mark();
};

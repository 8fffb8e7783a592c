#pragma once
// OutlineLook: what the coloring-book look of the cake's parts reads from the
// rest of the game - the outline colors of the current color scheme, the
// player's coloring settings, and the state of the coloring level (its
// palette numbers, the time of the last fill, whether every tier body is
// colored). Everything is static and main-thread only. The color scheme,
// the preferences record and the coloring level set these when they start;
// until then the look uses the light scheme's own outline colors and the
// settings' defaults, so a cake can be drawn in any scene.

#include <engine/core/event.h>
#include <engine/core/math.h>

#include <functional>
#include <string_view>

namespace engine {
class Component;
}

enum class SelectionHighlight { Grey = 0, Glowing = 1 };
enum class ColoringShadowMode { DisabledForColoring = 0, DisabledForColoringWaitBases = 1, KeepEnabled = 2 };

class OutlineLook {
  public:
    // The palette color of a key in the current scheme (themeIndex -1) or in scheme `themeIndex`.
    using PaletteSource = std::function<engine::Color(std::string_view key, int themeIndex)>;
    static inline PaletteSource palette;
    static engine::Color Color(std::string_view key, int themeIndex = -1);

    // Preferences of the player that the look follows.
    static inline SelectionHighlight selectionHighlight = SelectionHighlight::Glowing;
    static inline ColoringShadowMode coloringShadowMode = ColoringShadowMode::DisabledForColoring;
    static inline bool isShowFill = true;
    static inline engine::Event<SelectionHighlight> OnSelectionHighlightChanged;

    // The coloring level, while one is open.
    static inline bool inColoringGame = false;
    static inline float fillTime = 0.f;  // game seconds of the last fill or selection
    static inline bool isAllBasesColored = false;
    static inline engine::Event<> OnAllBasesColored;
    // The palette number of a part's owner; 0 for none.
    static inline std::function<int(engine::Component& owner)> colorNumber;

    // Back to the defaults (a scene that leaves the coloring level, and tests).
    static void Reset();
};

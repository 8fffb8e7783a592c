#pragma once
// UIPalette: every color of the interface and of the cake's outline look,
// looked up by key in the current color scheme. It reads the shipped
// "palettes" on first use and keeps it while the engine runs; the chosen
// scheme is remembered in the preferences under "ColorScheme". "Dark" is
// scheme 0 and "Light" scheme 1. A key the scheme lacks reads as magenta, so
// that a gap shows on screen. It is not a theme engine: components that show
// a color re-read it on OnColorSchemeChanged. Process-wide; main thread only.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace engine {
class JsonNode;
}

class UIPalette {
public:
    struct ColorScheme {
        std::string name;
        std::unordered_map<std::string, engine::Color> colors;
    };

    static constexpr const char* kPrefsKey = "ColorScheme";
    static constexpr int kDark = 0;
    static constexpr int kLight = 1;
    static inline const engine::Color kMissing{1.f, 0.f, 1.f, 1.f};

    static const ColorScheme& colorScheme();
    static int colorSchemeIndex();
    static const std::vector<ColorScheme>& colorSchemes();

    // Ignores an index outside the schemes or equal to the current one.
    static void SetColorScheme(int index);
    // Throws std::runtime_error when no scheme has exactly that name.
    static void SetColorScheme(const std::string& name);

    static engine::Color GetColor(std::string_view key);
    static engine::Color GetColor(std::string_view key, int schemeIndex);

    static engine::Event<>& OnColorSchemeChanged();

    // Replaces the schemes with those of `palettes` (the shape of the shipped
    // resource) and picks the stored scheme. Loading calls it on first use.
    static void Load(const engine::JsonNode& palettes);

private:
    static void EnsureLoaded();
};

// Raised by a colorable part when the color of one material slot changed:
// the renderer's position in the part's list, the slot's position in that
// renderer, and the new color.
using ColorChangeEvent = engine::Event<int /*rendererIndex*/, int /*materialIndex*/, engine::Color /*newColor*/>;

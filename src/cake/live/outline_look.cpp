/*
 * Looks up an outline color by key from the palette callback if one is set, else the game's color
 * hook, else a built-in table, choosing afresh on every call.
 */
#include "cake/live/outline_look.h"

#include <app/look_hooks.h>

#include <array>
#include <string>

namespace {

struct Entry {
    std::string_view key;
    unsigned rgba;
};

// The light scheme's outline colors: warm paper, cocoa ink, a raspberry-tinted selection.
constexpr std::array kLightScheme{
    Entry{"OutlineObject_Unselected", 0xFBF7F0FFu},
    Entry{"OutlineObject_Outline", 0x3B2A26FFu},
    Entry{"OutlineObject_Selected", 0xF6D9E1FFu},
    Entry{"OutlineObject_Highlighted", 0xEFA7BCFFu},
    Entry{"OutlineObject_Hinted", 0xE86A92FFu},
    Entry{"OutlineObject_Number", 0x2E211CFFu},
    Entry{"OutlineObject_NumberSelected", 0x6E0C36FFu},
};

}  // namespace

engine::Color OutlineLook::Color(std::string_view key, int themeIndex) {
    if (palette) return palette(key, themeIndex);
    // Once the color schemes are installed the current one decides.
    if (themeIndex < 0 && LookHooks::Get().color) return LookHooks::Color(std::string(key));
    // An explicit themeIndex such as 2 also lands here when no palette is set, and gets these
    // light colors.
    for (const auto& e : kLightScheme)
        if (e.key == key) return engine::ColorFromHex(e.rgba);
    // A key missing from the table draws opaque white.
    return {1, 1, 1, 1};
}

// Subscribers of both events stay attached, and neither event is raised.
void OutlineLook::Reset() {
    palette = nullptr;
    selectionHighlight = SelectionHighlight::Glowing;
    coloringShadowMode = ColoringShadowMode::DisabledForColoring;
    isShowFill = true;
    inColoringGame = false;
    fillTime = 0.f;
    isAllBasesColored = false;
    colorNumber = nullptr;
}

#pragma once
// The axis line that shows which tier's axis a Control-drag of the relative
// rotation turns decorations about: a thin vertical line through the tier,
// built from its template under the tier's parent.

inline constexpr const char* kDecorAxisLineTemplate = "UI/DecorAxisLine";
// Half the line's length above and below the tier's centre, and its width, in metres.
inline constexpr float kDecorAxisLineReach = 0.4f;
inline constexpr float kDecorAxisLineWidth = 0.002f;

// Registers the templates of the context menus and their controls.
void RegisterContextMenuTemplates();

#pragma once
// The level designer's tool UI: the tool column down the left edge, with one
// button per tool, and the palette preview that its palette button shows in
// place of the editing interface. Built into the scene by its builder.

namespace engine {
class Node;
class Scene;
}  // namespace engine
class CakeModel;
class HCThumbnailsList;
class MatchingPanel;

// The preview strip and its panels, hidden until the tool column shows them.
HCThumbnailsList& BuildPalettePreview(engine::Node& canvas);
// The target picture and the matching score, in the top left corner beside the tool column:
// its top edge stands this many canvas units below the screen's top, its bottom edge
// kMatchingPanelBottom units, which the cake's framing keeps clear.
inline constexpr float kMatchingPanelTop = 160.f;
inline constexpr float kMatchingPanelBottom = kMatchingPanelTop + 340.f;
MatchingPanel& BuildMatchingPanel(engine::Node& canvas);
// A canvas holding the tool column for `cake`; returns the canvas node.
engine::Node& BuildDesignerToolColumn(engine::Scene& scene, CakeModel& cake);

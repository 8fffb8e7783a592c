#pragma once
// The designer's five context menus with every control, the action icons
// shown while a control is dragged, and the place the decoration menu takes
// while several decorations are selected. The designer's UI builds them
// once under its canvas and hands the menus to the touch controller.

namespace engine {
class Node;
class Camera;
}  // namespace engine
class DecorContextMenu;
class GarnitureContextMenu;
class LayerContextMenu;
class RibbonContextMenu;
class ToppingContextMenu;
class ContextMenuIcons;

struct ContextMenusView {
    engine::Node* root = nullptr;
    DecorContextMenu* decor = nullptr;
    GarnitureContextMenu* garniture = nullptr;
    LayerContextMenu* layer = nullptr;
    RibbonContextMenu* ribbon = nullptr;
    ToppingContextMenu* topping = nullptr;
    ContextMenuIcons* icons = nullptr;
};

// Builds the menus under `canvas` (a root canvas stretched over the screen); `gameCamera` draws
// the cake (null: the main camera).
ContextMenusView BuildContextMenus(engine::Node& canvas, engine::Camera* gameCamera = nullptr);

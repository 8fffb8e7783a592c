#pragma once
// The designer's five context menus with every control, the action icons
// shown while a control is dragged, and the place the decoration menu takes
// while several decorations are selected. The designer's UI builds them
// once under its canvas and hands the menus to the touch controller.

namespace engine {
class Node;
class Camera;
class Scene;
}  // namespace engine
class CakeModel;
class ContextMenusLink;
class EditorUIManager;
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
    ContextMenusLink* link = nullptr;
};

// Which of the optional controls a scene can serve: the button column (a scene with one of its own
// leaves it off), the free move (it drags through the cake's touch controller) and the pickers
// (they choose in the level designer's strips).
struct ContextMenuParts {
    bool buttonColumn = true;
    bool freeMove = true;
    bool pickers = true;
};

// Builds the menus, the right-hand button column and the multiselection badge for `cake` under
// `canvas` (a root canvas stretched over the screen); `gameCamera` draws the cake (null: the main
// camera). The menus answer the touch controller from then on.
ContextMenusView BuildContextMenus(engine::Node& canvas, CakeModel* cake, engine::Camera* gameCamera = nullptr,
                                   const ContextMenuParts& parts = {});
// The same on a canvas of its own in a designer scene; returns the canvas node. The level
// designer's UI manager, when given, learns the menus, and its multiselection badge is the one shown.
engine::Node& BuildDesignerContextMenus(engine::Scene& scene, CakeModel& cake, EditorUIManager* ui);
engine::Node& BuildDesignerContextMenus(engine::Scene& scene, CakeModel& cake, bool buttonColumn);

#pragma once
// ContextMenu: what the five context menus share - the floating content that
// is shown and hidden, the callout pointing at the part, and the mapping of
// a point of the cake onto the UI, so that a menu can follow its part every
// frame. A menu never decides to show by itself: the touch controller, or a
// control that changed the selection, shows it. Hiding leaves the content
// active, so the controls keep their state. Owned by its node in the
// designer's UI.

#include <engine/core/component.h>
#include <engine/core/object.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Camera;
class CanvasGroup;
class Node;
class RectTransform;
}  // namespace engine

class CakeModel;

class ContextMenu : public engine::Cloneable<ContextMenu> {
  public:
    // The camera that draws the cake (when unset the game camera's, else the main camera) and the one
    // that draws the UI
    // (none for a canvas over the screen, whose world space is screen pixels).
    engine::Ref<engine::Camera> gameCamera;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::CanvasGroup> content;
    engine::Ref<engine::Node> callout;
    // The scene's button columns and panels that the content must not cover: it slides sideways
    // off a column (taller than wide) and stands above or below a panel (wider than tall).
    std::vector<engine::Ref<engine::RectTransform>> keepClearOf;

    bool isShown() const { return isShown_; }
    virtual void Show();
    virtual void Hide();

    // The UI world point over `world`, at the depth the UI camera gives it.
    glm::vec3 ToUi(glm::vec3 world) const;
    // Puts the menu over `world`, flat on its canvas.
    void PlaceAt(glm::vec3 world);
    // The on-screen direction, in radians, from `from` to `to`.
    float ScreenAngle(glm::vec3 from, glm::vec3 to) const;
    // The callout shows only while the menu does.
    void SetCalloutShown(bool shown);
    // Keeps the content on the screen and clear of the button columns, sliding it from its
    // designed place, and points the callout from the part to it.
    void FitContent();

    void RemapRefs(const engine::RefRemap& remap) override;

  protected:
    static bool Shows(const engine::RectTransform* rect);
    // Where the menu stands now; false when it has nothing to follow and stays put.
    virtual bool Follow() { return false; }
    // The live cake of the current designer controller, or null.
    static CakeModel* CurrentCake();

    bool isShown_ = false;

  private:
    bool contentPlaceKnown_ = false;
    glm::vec2 contentPlace_{0.f};
};

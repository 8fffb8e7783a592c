#include "designer/controls/context_menu.h"

#include <engine/core/node.h>
#include <engine/render/camera.h>
#include <engine/ui/canvas.h>

#include <cmath>

#include "cake/live/cake_model.h"
#include "designer/cake_editor_base.h"

void ContextMenu::Show() {
    Follow();
    if (content) {
        content->node().SetActive(true);
        content->alpha = 1.f;
        content->interactable = true;
        content->blocksRaycasts = true;
    }
    isShown_ = true;
}

void ContextMenu::Hide() {
    if (content) {
        content->alpha = 0.f;
        content->interactable = false;
        content->blocksRaycasts = false;
    }
    isShown_ = false;
}

glm::vec3 ContextMenu::ToUi(glm::vec3 world) const {
    engine::Camera* game = gameCamera ? gameCamera.get() : engine::Camera::main();
    if (!game) return world;
    const glm::vec3 screen = game->WorldToScreenPoint(world);
    if (uiCamera) return uiCamera->ScreenToWorldPoint(screen);
    return {screen.x, screen.y, 0.f};
}

void ContextMenu::PlaceAt(glm::vec3 world) {
    transform().SetPosition(ToUi(world));
    glm::vec3 local = transform().localPosition();
    local.z = 0.f;
    transform().SetLocalPosition(local);
}

float ContextMenu::ScreenAngle(glm::vec3 from, glm::vec3 to) const {
    const glm::vec3 d = ToUi(to) - ToUi(from);
    return std::atan2(d.y, d.x);
}

void ContextMenu::SetCalloutShown(bool shown) {
    if (callout && callout->activeSelf() != shown) callout->SetActive(shown);
}

void ContextMenu::RemapRefs(const engine::RefRemap& remap) {
    content.Remap(remap);
    callout.Remap(remap);
}

CakeModel* ContextMenu::CurrentCake() {
    CakeEditorBase* controller = CakeEditorBase::instanse();
    return controller ? controller->cakeModel.get() : nullptr;
}

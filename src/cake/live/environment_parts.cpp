#include "cake/live/environment_parts.h"

#include <engine/render/material.h>
#include <engine/render/mesh_renderer.h>

#include <algorithm>

void TakeTheScenesTint(const std::vector<engine::MeshRenderer*>& renderers, float share) {
    for (engine::MeshRenderer* r : renderers)
        for (const auto& m : r->sharedMaterials())
            if (m) m->SetFloat("_Backdrop", share);
}

void CakeBackground::Awake() {
    ExtendedColoredObject::Awake();  // the renderers hold this part's own copies from here on
    TakeTheScenesTint(meshRenderers(), 1.f);
}

void CakeBackground::SetSceneLight(std::optional<SceneLight> light) {
    sceneLight_ = std::move(light);
    if (sceneLight_ && !sceneLight_->onBackdrop)
        for (engine::MeshRenderer* r : meshRenderers())
            if (r) SceneLight::KeepOwnLight(*r);
    std::erase(casting_, this);
    if (sceneLight_ && isActiveAndEnabled()) casting_.push_back(this);
    CastTheLastLight();
}

void CakeBackground::OnEnable() {
    ExtendedColoredObject::OnEnable();
    if (!sceneLight_) return;
    std::erase(casting_, this);
    casting_.push_back(this);
    CastTheLastLight();
}

void CakeBackground::OnDisable() {
    ExtendedColoredObject::OnDisable();
    // A background replaced by another goes at the end of the frame, after the new one came: the
    // new one's light stays.
    if (std::erase(casting_, this) == 0) return;
    CastTheLastLight();
}

void CakeBackground::CastTheLastLight() {
    if (casting_.empty())
        SceneLight::Clear();
    else
        casting_.back()->sceneLight_->Apply();
}

void CakeTable::Awake() {
    ExtendedColoredObject::Awake();
    TakeTheScenesTint(meshRenderers(), kShareOfTheTint);
}

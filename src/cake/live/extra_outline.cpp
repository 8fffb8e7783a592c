/*
 * Keeps a stroke showing until its last outlined neighbour fades. Enabling subscribes to the live
 * neighbours' fade events; each event looks at the neighbours again, and once none is outlined the
 * stroke unsubscribes and deactivates its own node. The color calls do nothing until Start has
 * fetched a material.
 */
#include "cake/live/extra_outline.h"

#include <engine/core/node.h>
#include <engine/render/material.h>
#include <engine/render/mesh_renderer.h>

#include "cake/live/outline_look.h"
#include "cake/live/outline_object.h"

using namespace engine;

void ExtraOutline::Start() {
    if (auto* r = GetComponent<MeshRenderer>()) material_ = r->material();
    UpdateColor();
}

void ExtraOutline::OnEnable() { Resubscribe(); }

void ExtraOutline::OnDestroy() { Unsubscribe(); }

void ExtraOutline::RemapRefs(const RefRemap& remap) {
    for (auto& n : neighborObjects) n.Remap(remap);
}

void ExtraOutline::UpdateColor() {
    if (material_) material_->SetColor("_Color", OutlineLook::Color("OutlineObject_Outline"));
}

void ExtraOutline::OverrideColor(int themeIndex) {
    if (material_) material_->SetColor("_Color", OutlineLook::Color("OutlineObject_Outline", themeIndex));
}

void ExtraOutline::Unsubscribe() {
    for (auto& n : neighborObjects)
        if (n) n->OnFadeOutline.Remove(this, &ExtraOutline::OnNeighborObjectFadeOutline);
}

// Must run again when neighborObjects is filled after enabling. Removing first keeps one
// subscription per neighbour however often it runs.
void ExtraOutline::Resubscribe() {
    for (auto& n : neighborObjects) {
        if (!n) continue;
        n->OnFadeOutline.Remove(this, &ExtraOutline::OnNeighborObjectFadeOutline);
        n->OnFadeOutline.Add(this, &ExtraOutline::OnNeighborObjectFadeOutline);
    }
}

bool ExtraOutline::AnyNeighbourOutlined() const {
    for (const auto& n : neighborObjects)
        if (n && n->node().activeInHierarchy() && n->isOutline()) return true;
    return false;
}

void ExtraOutline::OnNeighborObjectFadeOutline(OutlineObject*) {
    // With two neighbours, the first fade returns here and the second hides the stroke. The fading
    // part must already report isOutline() false, or it would keep the stroke itself.
    if (AnyNeighbourOutlined()) return;
    Unsubscribe();
    node().SetActive(false);
}

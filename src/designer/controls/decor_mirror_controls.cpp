/*
 * Tests at selection time whether the selected decorations may be mirrored, then on a click
 * negates one scale component of each. The verdict from SetDecors is kept in canMirror, which dims
 * the button and decides whether OnClick flips or shows the refusal. A flip writes the record and
 * the live pivot together, then hands the old and new scales to the history.
 */
#include "designer/controls/decor_mirror_controls.h"

#include <engine/core/node.h>
#include <engine/physics/collider.h>
#include <engine/ui/canvas.h>

#include "app/windows/windows_manager.h"
#include "cake/live/cake_decor.h"
#include "designer/cake_editor_base.h"
#include "designer/controls/drag_control.h"
#include "designer/history/history_extensions.h"

bool MirroringAllowedFor(const std::vector<engine::Node*>& roots) {
    for (engine::Node* root : roots) {
        if (!root) continue;
        for (engine::Collider* c : root->GetComponentsInChildren<engine::Collider>(true))
            if (c->kind() == engine::ColliderKind::Box || c->kind() == engine::ColliderKind::ConvexMesh) return false;
    }
    return true;
}

int MirrorAxis() {
    if (drag::LeftCtrl()) return 1;
    if (drag::LeftAlt()) return 2;
    return 0;
}

void DecorMirrorControls::SetDecors(DecorList* value) {
    DecorControls::SetDecors(value);
    // The base call comes first because the check reads the decors it sets; the result stays
    // cached until the next selection.
    canMirror = IsMirroringAllowed();
    if (canvasGroup) canvasGroup->alpha = canMirror ? 1.f : kMirrorRefusedAlpha;
}

bool DecorMirrorControls::IsMirroringAllowed() const {
    if (!decors) return true;
    std::vector<engine::Node*> roots;
    for (auto& d : *decors)
        if (d) roots.push_back(&d->node());
    return MirroringAllowedFor(roots);
}

void DecorMirrorControls::OnClick() {
    if (!canMirror) {
        WindowsManager::ShowMessage(kRefusal, WindowsManager::WindowLayer::Dialog, false);
        return;
    }
    const int axis = MirrorAxis();
    // Starts from the live pivot's scale, or the record's when there is no pivot. With axis 1, (2,
    // 2, 2) becomes (2, -2, 2), and a second click restores it.
    auto flip = [axis](CakeDecor& d, glm::vec3& prev) {
        prev = d.pivot ? d.pivot->transform().localScale() : d.decorInfo->scale;
        glm::vec3 next = prev;
        next[axis] = -next[axis];
        d.decorInfo->scale = next;
        if (d.pivot) d.pivot->transform().SetLocalScale(next);
        return next;
    };
    CakeEditorBase* controller = CakeEditorBase::instanse();
    CakeEditHistory* history = controller ? controller->history.get() : nullptr;
    if (!decors) {
        if (!decor || !decor->decorInfo) return;
        glm::vec3 prev;
        const glm::vec3 next = flip(*decor, prev);
        if (history) HistoryExtensions::RegisterDecorScaling(*history, *decor->decorInfo, prev, next);
        return;
    }
    // Skipped entries add to none of the three lists, so index i means the same decoration in
    // each.
    std::vector<CakeDecor*> entries;
    std::vector<glm::vec3> prevs, nexts;
    for (auto& d : *decors) {
        if (!d || !d->decorInfo) continue;
        glm::vec3 prev;
        nexts.push_back(flip(*d, prev));
        prevs.push_back(prev);
        entries.push_back(d.get());
    }
    if (history) HistoryExtensions::RegisterMultipleDecorsScaling(*history, entries, prevs, nexts);
}

void DecorMirrorControls::RemapRefs(const engine::RefRemap& remap) {
    DecorControls::RemapRefs(remap);
    canvasGroup.Remap(remap);
}

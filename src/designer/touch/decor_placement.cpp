// Decoration placement and dragging: a press on the cake places a new
// decoration, a press on a decoration touches it, a drag moves the whole
// decoration selection over the cake's surfaces and stacks decorations on
// others, a hold starts multiselection. Each finished placement or move is
// one undo item.

#include <engine/core/engine.h>
#include <engine/input/input.h>
#include <engine/core/math.h>
#include <engine/core/node.h>
#include <engine/physics/collider.h>
#include <engine/physics/physics_world.h>
#include <engine/render/camera.h>

#include <algorithm>
#include <string_view>

#include "cake/cake_info.h"
#include "cake/decor_info.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "camera/game_camera.h"
#include "coloring/palette/hc_decors_list.h"
#include "coloring/palette/hc_list_item.h"
#include "coloring/placement/hc_editor.h"
#include "designer/cake_editor_base.h"
#include "designer/history/decor_history_items.h"
#include "designer/history/history_extensions.h"
#include "designer/tools/random_editor.h"
#include "designer/touch/cake_touch_controller.h"
#include "designer/touch/touch_menus.h"
#include "designer/touch/touch_tags.h"

namespace {

// Null in any editor that is not an HCEditor, and when there is no editor at all; callers skip the
// marker and palette work then.
HCEditor* PlacementLevel() { return dynamic_cast<HCEditor*>(CakeEditorBase::instanse()); }

// A dragged decoration lies under the pointer, so rays meet its own colliders; without this test
// it would be placed on itself.
bool OwnCollider(CakeDecor& decor, const engine::Collider* collider) {
    const auto& own = decor.Colliders();
    return std::find(own.begin(), own.end(), collider) != own.end();
}

// The collider may sit on a child node, hence the search through the parents. Null when the ray
// hit no collider or the collider belongs to no decoration.
CakeDecor* DecorOf(const engine::RaycastHit& hit) {
    return hit.collider ? hit.node().GetComponentInParent<CakeDecor>() : nullptr;
}

}  // namespace

// Runs one step of the touch: press, hold, release. The pointer is read once so that the phases
// agree, and a press and release seen in the same frame still count as a tap. A forced start skips
// the pointer test, which lets a drag begin without a new press.
void CakeTouchController::ProcessMultipleDecorPlacement(bool forcedStart) {
    const Pointer p = ReadPointer();
    if (forcedStart || (!isDown && p.pressed && !p.overUi)) {
        DecorPress(p, forcedStart);
        if (!isDown) return;
    }
    // Also ends the step when a hold has turned into multiselection: DecorHeld has closed that
    // touch, so lifting the finger later does not count as a tap that would unselect the
    // decoration again.
    if (!isDown) return;
    if (p.held && !p.released) DecorHeld(p);
    if (isDown && p.released) DecorRelease();
}

// Decides what the touch is about, in this order: a forced drag of the selection, a new
// decoration, or a touch on an existing one. The touch stays down even if nothing was hit, so that
// a tap beside the cake reaches DecorRelease and clears the selection.
void CakeTouchController::DecorPress(const Pointer& p, bool forcedStart) {
    isDown = true;
    downTime = engine::Engine::Get().clock().time();
    touchPosition = p.position;
    startDataCaptured_ = false;
    HideDecorContextMenu();
    NotifyEditing();

    std::vector<engine::RaycastHit> hits = CastAll(p.position);
    const engine::RaycastHit* nearest = hits.empty() ? nullptr : &hits.front();
    // A decoration flagged isPlaced cannot be picked up; it only serves as a surface on which a
    // new one can be put.
    CakeDecor* placed = nullptr;
    if (nearest && touch_tags::Is(*nearest, touch_tags::kDecor))
        if (CakeDecor* d = DecorOf(*nearest); d && d->isPlaced) placed = d;

    // Grabs the last selected decoration wherever the pointer is. With an empty selection a forced
    // start goes on as an ordinary press.
    if (forcedStart && !selectedDecors.empty()) {
        if (CakeDecor* last = selectedDecors.back().get()) {
            touchedDecor = last;
            // Keeps the grip point. With the pointer at (410, 300) and the decoration at (400,
            // 290) the delta is (10, 10), so a pointer at (500, 350) later casts its ray at (490,
            // 340) and the decoration does not jump under the finger.
            touchDelta = p.position - ScreenPositionOf(*last);
            touchDelta.z = 0.f;
            CaptureDecorsStartData();
        }
        HideDecorContextMenu();
        NotifyEditing();
        return;
    }

    if (isActive_ && decorId_ != 0) {
        if (!nearest) return;
        if (!isMultiselectionEnabled && (touch_tags::Is(*nearest, touch_tags::kPlacementSurface) || placed)) {
            AddDecorAt(*nearest);
            HideDecorContextMenu();
            NotifyEditing();
            return;
        }
    }

    if (nearest && touch_tags::Is(*nearest, touch_tags::kDecor)) {
        CakeDecor* d = DecorOf(*nearest);
        if (d && !d->isPlaced) {
            touchedDecor = d;
            touchDelta = p.position - ScreenPositionOf(*d);
            touchDelta.z = 0.f;
            // Only a selected decoration can be dragged. Without start data the camera stays
            // interactive, and DecorRelease records no move.
            if (IsSelcted(*d)) CaptureDecorsStartData();
        } else {
            touchedDecor = nullptr;
        }
    }
    HideDecorContextMenu();
    NotifyEditing();
}

// Fills three lists in the order of SelectedDecors(), matched by index. The world positions are
// working points that MoveSelectedDecors shifts during the drag; the local positions and rotations
// stay untouched as the undo state.
void CakeTouchController::CaptureDecorsStartData() {
    selectedDecorPositions.clear();
    selectedDecorsStartPositions.clear();
    selectedDecorsStartRotations.clear();
    for (CakeDecor* d : SelectedDecors()) {
        selectedDecorPositions.push_back(d->transform().position());
        selectedDecorsStartPositions.push_back(d->transform().localPosition());
        selectedDecorsStartRotations.push_back(d->transform().localEulerAngles());
    }
    // Has to be taken before the first move, because dragging rewrites tiers and stacking links
    // directly in the descriptions.
    decorLinksAtStart_ = std::make_shared<const std::vector<DecorLink>>(
        cake && cake->cakeInfo ? DecorLinksOf(*cake->cakeInfo) : std::vector<DecorLink>{});
    startDataCaptured_ = true;
    SetCameraInteractive(false);
    if (TouchMenus* menus = TouchMenus::instance()) menus->ShowIcon("Move");
}

// Until the pointer has moved far enough to be a drag, the only thing that can happen is the hold
// that starts multiselection, and only on a decoration not yet selected. After that, each call
// moves the selection to the surface under the pointer.
void CakeTouchController::DecorHeld(const Pointer& p) {
    UpdateDrag(p);
    if (!isDrag) {
        if (isMultiselectionAvailable_ && !isMultiselectionEnabled && HoldElapsed() && touchedDecor && !IsSelcted(*touchedDecor)) {
            AddDecorToSelection(*touchedDecor);
            EnableMultiselection();
            StopDecorTouch();
        }
        return;
    }
    CakeDecor* touched = touchedDecor.get();
    if (!touched || !IsSelcted(*touched)) return;
    if (HCEditor* level = PlacementLevel(); level && touched->decorInfo) level->ShowDecorMarkers(touched->decorInfo->id);
    // Goes through the hits in order and takes the first usable surface, passing over the
    // decoration's own colliders and parts that are no drag target. With no such hit the selection
    // stays where it is.
    for (const engine::RaycastHit& hit : CastAll(p.position - touchDelta)) {
        if (OwnCollider(*touched, hit.collider)) continue;
        if (!touch_tags::Is(hit, touch_tags::kDragTarget)) continue;
        // The touched decoration's step is applied to the whole selection: if it is at x = 1 and
        // the hit at x = 1.5, every working point shifts by 0.5.
        MoveSelectedDecors(hit.point - touched->transform().position());
        break;
    }
}

// Ends the touch as a placement, a move or a tap. A placement is tested first, so a decoration
// placed and dragged in one press is recorded as one adding, not as an adding and a move.
void CakeTouchController::DecorRelease() {
    if (TouchMenus* menus = TouchMenus::instance()) menus->HideIcon();
    CakeEditorBase* editor = CakeEditorBase::instanse();
    if (isDecorAdded) {
        if (editor && editor->history && addedDecorInfo) HistoryExtensions::RegisterDecorAdding(*editor->history, addedDecorInfo);
    } else if (isDrag && touchedDecor && startDataCaptured_) {
        std::vector<CakeDecor*> decors = SelectedDecors();
        // The selection may have changed size since the start data was taken; the shorter length
        // keeps the indexing within both lists.
        const size_t n = std::min(decors.size(), selectedDecorsStartPositions.size());
        decors.resize(n);
        std::vector<glm::vec3> newPos, newRot;
        bool changed = false;
        for (size_t i = 0; i < n; ++i) {
            CakeDecor& d = *decors[i];
            const glm::vec3 pos = d.transform().localPosition();
            const glm::vec3 rot = d.transform().localEulerAngles();
            if (d.decorInfo) {
                d.decorInfo->pos = pos;
                d.decorInfo->rot = rot;
            }
            newPos.push_back(pos);
            newRot.push_back(rot);
            // An exact comparison: a drag that ends on the very same pose adds no history item
            // unless a link changed.
            if (pos != selectedDecorsStartPositions[i] || rot != selectedDecorsStartRotations[i])
                changed = true;
        }
        // The drag may also have moved decorations to another tier, or off or onto another one.
        std::vector<DecorLink> prevLinks, newLinks;
        if (cake && cake->cakeInfo && decorLinksAtStart_)
            ChangedDecorLinks(*decorLinksAtStart_, DecorLinksOf(*cake->cakeInfo), prevLinks,
                              newLinks);
        // A changed link is enough by itself, as a decoration can change tier or support while its
        // local pose reads the same.
        if ((changed || !newLinks.empty()) && editor && editor->history) {
            // The captured lists cover the decorations selected when the drag began.
            std::vector<glm::vec3> prevPos(selectedDecorsStartPositions.begin(),
                                           selectedDecorsStartPositions.begin() + n);
            std::vector<glm::vec3> prevRot(selectedDecorsStartRotations.begin(),
                                           selectedDecorsStartRotations.begin() + n);
            HistoryExtensions::RegisterMultipleDecorsMoving(
                *editor->history, decors, prevPos, newPos, prevRot, newRot, std::move(prevLinks),
                std::move(newLinks));
        }
    }
    // Needed for a new decoration dragged in the press that placed it: the move branch above is
    // skipped for it, so its final pose is stored here.
    if (isDrag && touchedDecor && touchedDecor->decorInfo) {
        touchedDecor->decorInfo->pos = touchedDecor->transform().localPosition();
        touchedDecor->decorInfo->rot = touchedDecor->transform().localEulerAngles();
    }
    // In the random challenge each pick places one decoration.
    if (isDecorAdded)
        if (auto* random = dynamic_cast<RandomEditor*>(editor)) random->ClearSelection();
    // In multiselection a tap toggles one decoration: with A and B selected, tapping B leaves A.
    // Otherwise the tapped decoration replaces the selection. A tap on no decoration clears it in
    // both cases.
    if (!isDecorAdded && !isDrag) {
        CakeDecor* tapped = touchedDecor.get();
        if (isMultiselectionEnabled) {
            if (!tapped)
                ClearDecorsSelection();
            else if (IsSelcted(*tapped))
                RemoveDecorFromSelection(*tapped);
            else
                AddDecorToSelection(*tapped);
        } else {
            ClearDecorsSelection();
            if (tapped) AddDecorToSelection(*tapped);
        }
    }
    // The check concerns the decoration just handled; afterwards the markers go back to the id
    // chosen for placing, or are hidden if there is none.
    if (HCEditor* level = PlacementLevel()) {
        if (touchedDecor) level->CheckDecorMarkers(*touchedDecor);
        if (decorId_ != 0)
            level->ShowDecorMarkers(decorId_);
        else
            level->HideDecorMarkers();
    }
    Prune(selectedDecors);
    if (!selectedDecors.empty()) ShowContextMenuForSelectedDecors();
    // Comes last because the steps above still read isDrag, isDecorAdded and touchedDecor.
    StopDecorTouch();
}

// Forgets the touch but keeps the selection. The start lists keep their old contents, and clearing
// startDataCaptured_ is what stops a later release from using them. The camera, held still during
// a drag, is handed back here.
void CakeTouchController::StopDecorTouch() {
    isDown = false;
    isDrag = false;
    isDecorAdded = false;
    addedDecorInfo = nullptr;
    touchedDecor = nullptr;
    startDataCaptured_ = false;
    SetCameraInteractive(true);
}

// A tier surface gives the index of the tier it belongs to, or 0 if no tier is found above it. The
// plate counts as the last tier, so index 2 on a cake of three.
int CakeTouchController::RelatedLayerFor(const engine::RaycastHit& hit, bool tierSurface) const {
    if (tierSurface) {
        if (CakeLayer* layer = hit.node().GetComponentInParent<CakeLayer>()) return layer->layerIndex;
        return 0;
    }
    if (touch_tags::Is(hit, "Plate") && cake) return cake->LayersCount() - 1;
    return 0;
}

// Builds the description, takes one from the palette's stock and adds the decoration to the cake.
// The live object may arrive later through OnDecorAdd, so this method relies only on the
// description.
void CakeTouchController::AddDecorAt(const engine::RaycastHit& hit) {
    if (!cake || !cake->cakeInfo) return;
    SetCameraInteractive(false);
    if (TouchMenus* menus = TouchMenus::instance()) menus->ShowIcon("Move");
    ClearDecorsSelection();
    selectedDecorPositions.clear();
    selectedDecorsStartPositions.clear();
    selectedDecorsStartRotations.clear();

    CakeInfo& info = *cake->cakeInfo;
    const engine::Transform& cakeTransform = cake->transform();
    const glm::vec3 pos = cakeTransform.InverseTransformPoint(hit.point);
    // The pose is stored relative to the cake. The decoration's up axis is turned onto the surface
    // normal in world space, then the cake's rotation is taken out: on a flat top with the cake
    // yawed by 90 degrees, the stored yaw is -90.
    const glm::quat rot = glm::inverse(cakeTransform.rotation()) * engine::FromToRotation({0, 1, 0}, hit.normal);
    auto decor = std::make_shared<DecorInfo>(decorId_, pos, engine::QuatToEuler(rot), 0, info.GetNextDecorInstanceId());
    // A topping's pieces belong to their tier as much as the topping does.
    if (touch_tags::Is(hit, touch_tags::kTierSurface) || touch_tags::Is(hit, "ToppingPart"))
        decor->relatedLayer = RelatedLayerFor(hit, true);
    else if (touch_tags::Is(hit, "Plate"))
        decor->relatedLayer = RelatedLayerFor(hit, false);
    addedDecorInfo = decor;

    if (HCEditor* level = PlacementLevel()) {
        if (HCDecorsList* list = level->decorsList.get()) {
            list->DecreaseDecorCount(*decor, false);
            HCDecorItem* item = list->GetDecorItem(decorId_);
            // The last one in stock has been used: dropping the id keeps the next press from
            // placing another. This is why the markers below use decor->id, since decorId_ may be
            // 0 by now.
            if (item && item->count() == 0) {
                list->ClearSelection();
                SetDecorId(0);
            }
        }
        level->ShowDecorMarkers(decor->id);
    }

    // Advanced even if the cake then refuses the decoration, so the next attempt gets a new id.
    info.IncrementDecorInstanceId();
    // The callback may run after this controller is gone, so the captured reference is tested
    // before the controller is used.
    cake->AddDecor(decor, [this, ref = engine::Ref<CakeTouchController>(*this)](CakeDecor* added) {
        if (ref && added) OnDecorAdd(added);
    });
    // A refused decoration (its instance id already in the cake) is not in the description: nothing to record.
    const auto& infos = info.decorInfos;
    // Compares the shared pointer, not the id, because a refused decoration shares its id with one
    // already listed.
    isDecorAdded = std::find(infos.begin(), infos.end(), decor) != infos.end();
    if (!isDecorAdded) addedDecorInfo = nullptr;
}

// If the finger is still down, the new decoration becomes the touched one and can be dragged on in
// the same press. If the touch is already over, the work that DecorRelease could not do without
// the object is done here.
void CakeTouchController::OnDecorAdd(CakeDecor* decor) {
    AddDecorToSelection(*decor);
    if (isDown) {
        touchedDecor = decor;
        selectedDecorPositions.push_back(decor->transform().position());
        selectedDecorsStartPositions.push_back(decor->transform().localPosition());
        selectedDecorsStartRotations.push_back(decor->transform().localEulerAngles());
        startDataCaptured_ = true;
        // Uses the pointer's present position, not that of the press, as it may have moved while
        // the decoration loaded.
        touchDelta = glm::vec3(glm::vec2(engine::Engine::Get().input().pointerPosition()), 0.f) - ScreenPositionOf(*decor);
        touchDelta.z = 0.f;
        return;
    }
    if (HCEditor* level = PlacementLevel()) {
        // The touch ended while it loaded, and its end hid the markers when that was the last of
        // its kind: show them again for the check, then as the touch's end left them.
        if (decor->decorInfo) level->ShowDecorMarkers(decor->decorInfo->id);
        level->CheckDecorMarkers(*decor);
        if (decorId_ != 0)
            level->ShowDecorMarkers(decorId_);
        else
            level->HideDecorMarkers();
    }
    Prune(selectedDecors);
    if (!selectedDecors.empty()) ShowContextMenuForSelectedDecors();
}

// An instance id of 0 means the decoration rests on no other. Both descriptions are involved, so
// the lower one is looked up first.
void CakeTouchController::Disconnect(DecorInfo& info) const {
    if (info.connectedDecorInstanceId == 0 || !cake || !cake->cakeInfo) return;
    if (auto lower = cake->cakeInfo->FindDecor(info.connectedDecorInstanceId)) info.Disconnect(lower.get());
}

// Shifts each working point by delta, then casts a ray from the camera through it to find the
// surface it lands on. All points get the same shifts, so the group keeps its spacing even when
// its members land on surfaces at different depths.
void CakeTouchController::MoveSelectedDecors(glm::vec3 delta) {
    engine::Camera* camera = nullptr;
    if (GameCamera* rig = GameCamera::instance()) camera = rig->camera.get();
    if (!camera) camera = engine::Camera::main();
    if (!camera || !cake) return;
    const glm::vec3 eye = camera->transform().position();
    std::vector<CakeDecor*> decors = SelectedDecors();
    for (size_t i = 0; i < decors.size() && i < selectedDecorPositions.size(); ++i) {
        CakeDecor& d = *decors[i];
        selectedDecorPositions[i] += delta;
        const glm::vec3 dir = selectedDecorPositions[i] - eye;
        // A point exactly at the camera has no direction, and normalizing it would divide by zero.
        if (glm::length(dir) <= 0.f) continue;
        const engine::RaycastHit* target = nullptr;
        const std::vector<engine::RaycastHit> hits = CastAll(engine::Ray{eye, glm::normalize(dir)});
        for (const auto& hit : hits) {
            if (OwnCollider(d, hit.collider) || !touch_tags::Is(hit, touch_tags::kDragTarget)) continue;
            target = &hit;
            break;
        }
        // The decoration waits in place while its working point moves on, so it joins the group
        // again once a surface lies under that point.
        if (!target) continue;
        engine::Transform& t = d.transform();
        t.SetPosition(target->point);
        // Adds only the tilt from the present up axis to the normal, which keeps the decoration's
        // own turn. Sliding along a flat top changes nothing; going from the top to a side with
        // normal (1, 0, 0) tilts it by 90 degrees.
        t.SetRotation(engine::FromToRotation(t.up(), target->normal) * t.rotation());
        if (!d.decorInfo) continue;
        DecorInfo& info = *d.decorInfo;
        if (touch_tags::Is(*target, touch_tags::kTierSurface)) {
            info.relatedLayer = RelatedLayerFor(*target, true);
            Disconnect(info);
        } else if (touch_tags::Is(*target, "Plate")) {
            info.relatedLayer = cake->LayersCount() - 1;
            Disconnect(info);
        } else if (touch_tags::Is(*target, touch_tags::kDecor)) {
            if (CakeDecor* under = DecorOf(*target); under && under->decorInfo) {
                info.relatedLayer = under->decorInfo->relatedLayer;
                // Relinks only when the support changes: moving from decoration 4 to 7 releases 4
                // before linking to 7, while sliding on 7 leaves the link alone.
                if (info.connectedDecorInstanceId != under->decorInfo->instanceId) {
                    Disconnect(info);
                    info.Connect(under->decorInfo.get());
                }
            }
        }
        // The tier value may have come from the decoration underneath, so the parent is chosen
        // after the links are settled. The local pose that DecorRelease stores is relative to this
        // parent.
        engine::Node* parent = &cake->node();
        if (info.relatedLayer == DecorInfo::kRelativeToController)
            if (CakeEditorBase* editor = CakeEditorBase::instanse()) parent = &editor->node();
        if (d.node().parent() != parent) d.node().SetParent(parent, true);
    }
}

// Garnish placement: a press on the side of a tier of the active shape adds
// a garnish round the tier at the angle of the press (square tiers snap to a
// side, a heart's border goes on as the tier stands), a press on a tier of another shape makes it the current tier, and a
// press on a garnish selects it by tap or starts multiselection by hold.
// Garnishes are not dragged by touch; their menu moves and turns them.

#include <engine/core/engine.h>
#include <engine/core/math.h>
#include <engine/core/node.h>
#include <engine/physics/physics_world.h>

#include <cmath>

#include "cake/cake_info.h"
#include "cake/garniture_info.h"
#include "cake/layer_info.h"
#include "cake/layer_info_extensions.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "designer/cake_editor_base.h"
#include "designer/history/history_extensions.h"
#include "designer/touch/cake_touch_controller.h"
#include "designer/touch/garniture_angle.h"
#include "designer/touch/touch_tags.h"

float GarnitureAngle::AtPoint(const engine::Transform& tier, glm::vec3 point, const std::string& shape) {
    const glm::vec3 up = tier.up();
    const glm::vec3 onPlane = engine::ProjectOnPlane(point, up);
    // A heart's garnish is a border round its whole foot, laid for the tier as it stands: turned
    // to the press it would run off the tier.
    if (shape == "Heart") return 0.f;
    const float angle = engine::SignedAngle(tier.right(), onPlane, up);
    return IsSquare(shape) ? Snap(angle) : angle;
}

float GarnitureAngle::Snap(float angle) {
    // Truncation toward zero: every angle strictly between -90 and 90 lands on the first side.
    return std::trunc(angle / 90.f) * 90.f + kSquareOffset;
}

bool GarnitureAngle::IsSquare(const std::string& shape) { return shape == "Square" || shape == "SquareShort"; }

void CakeTouchController::ProcessMultipleGarnituresPlacement() {
    const Pointer p = ReadPointer();
    if (!isDown && p.pressed && !p.overUi) {
        isDown = true;
        downTime = engine::Engine::Get().clock().time();
        touchPosition = p.position;
        HideGarnitureContextMenu();
        NotifyEditing();
        engine::RaycastHit hit;
        if (CastNearest(p.position, hit)) {
            if (isActive_ && !isMultiselectionEnabled && touch_tags::Is(hit, touch_tags::kTierBody)) {
                if (CakeLayer* layer = touch_tags::Owner<CakeLayer>(hit); layer && layer->layerInfo) {
                    if (layer->layerInfo->shape != activeShape) {
                        if (cake) cake->SetLayerIndex(layer->layerIndex);
                    } else if (garnitureId_ != 0) {
                        AddGarnitureAt(*layer, hit);
                    }
                }
            } else if (touch_tags::Is(hit, touch_tags::kGarniture)) {
                touchedGarniture = touch_tags::Owner<CakeGarniture>(hit);
            }
        }
    }
    if (!isDown) return;
    if (p.held && !p.released) {
        UpdateDrag(p);
        if (!isDrag && isMultiselectionAvailable_ && !isMultiselectionEnabled && HoldElapsed() && touchedGarniture &&
            !IsSelcted(*touchedGarniture)) {
            AddGarnitureToSelection(*touchedGarniture);
            EnableMultiselection();
            StopGarnitureTouch();
        }
        return;
    }
    if (!p.released) return;
    if (isGarnitureAdded) {
        CakeEditorBase* editor = CakeEditorBase::instanse();
        if (editor && editor->history && addedGarnitureInfo)
            HistoryExtensions::RegisterGarnitureAdding(*editor->history, addedGarnitureInfo);
    } else if (!isDrag) {
        CakeGarniture* tapped = touchedGarniture.get();
        if (isMultiselectionEnabled) {
            if (!tapped)
                ClearGarnituresSelection();
            else if (IsSelcted(*tapped))
                RemoveGarnitureFromSelection(*tapped);
            else
                AddGarnitureToSelection(*tapped);
        } else {
            ClearGarnituresSelection();
            if (tapped) AddGarnitureToSelection(*tapped);
        }
    }
    Prune(selectedGarnitures);
    if (!selectedGarnitures.empty()) ShowContextMenuForSelectedGarnitures();
    StopGarnitureTouch();
}

void CakeTouchController::AddGarnitureAt(CakeLayer& layer, const engine::RaycastHit& hit) {
    SetCameraInteractive(false);
    ClearGarnituresSelection();
    LayerInfo& info = *layer.layerInfo;
    const float angle = GarnitureAngle::AtPoint(layer.transform(), hit.point, info.shape);
    addedGarnitureInfo = LayerInfoExtensions::MakeGarniture(info, garnitureId_, layer.layerIndex, angle);
    layer.AddGarniture(addedGarnitureInfo, [ref = engine::Ref<CakeTouchController>(*this)](CakeGarniture* added) {
        if (ref && added) ref->OnGarnitureAdd(added);
    });
    isGarnitureAdded = true;
}

void CakeTouchController::OnGarnitureAdd(CakeGarniture* garniture) {
    AddGarnitureToSelection(*garniture);
    if (isDown) {
        touchedGarniture = garniture;
        return;
    }
    Prune(selectedGarnitures);
    if (!selectedGarnitures.empty()) ShowContextMenuForSelectedGarnitures();
}

void CakeTouchController::StopGarnitureTouch() {
    isDown = false;
    isDrag = false;
    isGarnitureAdded = false;
    touchedGarniture = nullptr;
    addedGarnitureInfo = nullptr;
    SetCameraInteractive(true);
}

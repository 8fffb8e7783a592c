// The coloring level controller's hints: which uncolored part of the selected
// number to show, how the camera frames it, and which parts have been hinted
// (kept in the cake description, so the level's saved progress keeps them).

#include <engine/core/clock.h>
#include <engine/core/engine.h>
#include <engine/core/node.h>

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/decor_info.h"
#include "cake/garniture_info.h"
#include "cake/layer_info.h"
#include "cake/layer_info_extensions.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/colored_objects_tracker.h"
#include "cake/live/environment_parts.h"
#include "cake/live/outline_object.h"
#include "cake/live/tier_parts.h"
#include "cake/template_data.h"
#include "camera/game_camera.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/hints/hc_side_panel.h"
#include "levels/level_profile.h"

namespace {
using Mode = GameCamera::FocusMode;

// Turns a missing object into a std::logic_error carrying the message, so the code after each call
// can dereference the pointer without another check.
void Require(const void* thing, const char* message) {
    if (!thing) throw std::logic_error(message);
}

// Picks the first child, in child order, that is still an outline, passing over empty slots. Null
// means either no children or none left to color.
OutlineObject* FirstOutlinedPiece(const OutlineObject& part) {
    for (const auto& c : part.children())
        if (c && c->isOutline()) return c.get();
    return nullptr;
}

// Grows the flags so that `index` can be written: index 3 on a vector of size 1 resizes it to 4,
// with the new entries false. A negative index, the mark of a piece that was not found, gives null
// and leaves the vector alone.
std::vector<bool>* FlagsOf(std::vector<bool>& flags, int index) {
    if (index < 0) return nullptr;
    if (index >= static_cast<int>(flags.size())) flags.resize(index + 1, false);
    return &flags;
}

template <class T>
T* PartOf(OutlineObject& obj) {
    return obj.node().GetComponent<T>();
}
}  // namespace

// Finds the owner of class T above `obj` and the position of `obj` among that owner's children. On
// failure partIndex is -1, but `parent` may still be set when an owner exists that does not list
// the node, so callers must go by the return value.
template <class T>
bool HCSilhouetteEditor::TryGetIndexForPartialObject(engine::Node& obj, T*& parent, int& partIndex) {
    partIndex = -1;
    parent = obj.GetComponentInParent<T>();
    if (!parent) return false;
    const auto& pieces = parent->children();
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i)
        if (pieces[i] && &pieces[i]->node() == &obj) partIndex = i;
    return partIndex != -1;
}

// The template's body lives in this source file, so other source files can link only against the
// types instantiated here. A further part class used from elsewhere needs its own line.
template bool HCSilhouetteEditor::TryGetIndexForPartialObject<CakeBase>(engine::Node&, CakeBase*&, int&);
template bool HCSilhouetteEditor::TryGetIndexForPartialObject<CakeDecor>(engine::Node&, CakeDecor*&, int&);
template bool HCSilhouetteEditor::TryGetIndexForPartialObject<CakeTopping>(engine::Node&, CakeTopping*&, int&);
template bool HCSilhouetteEditor::TryGetIndexForPartialObject<CakeRibbon>(engine::Node&, CakeRibbon*&, int&);
template bool HCSilhouetteEditor::TryGetIndexForPartialObject<CakePlate>(engine::Node&, CakePlate*&, int&);
template bool HCSilhouetteEditor::TryGetIndexForPartialObject<CakeBackground>(engine::Node&, CakeBackground*&, int&);
template bool HCSilhouetteEditor::TryGetIndexForPartialObject<CakeTable>(engine::Node&, CakeTable*&, int&);
template bool HCSilhouetteEditor::TryGetIndexForPartialObject<CakeGarniture>(engine::Node&, CakeGarniture*&, int&);

// Resolves the current selection to the object to highlight, the node the camera looks at, the
// framing mode and a vertical offset. The selection fields are tested in a fixed order, decor
// first and table last, and only the first one set is used. On normal return `obj` and `target`
// are both non-null; when nothing uncolored matches, or the model lacks an expected part, it
// throws std::logic_error instead.
void HCSilhouetteEditor::GetHintTargetAndMode(OutlineObject*& obj, engine::Node*& target, GameCamera::FocusMode& mode,
                                              float& deltaY) {
    obj = nullptr;
    target = nullptr;
    mode = Mode::Decor;
    deltaY = 0.f;
    Require(cakeModel.get(), "Cake model is NULL");
    CakeModel& model = *cakeModel;
    // For a part that has children and is still an outline itself, at least one child must be an
    // outline too; otherwise this throws with the given message.
    auto piece = [](OutlineObject& part, const char* message) {
        OutlineObject* p = FirstOutlinedPiece(part);
        Require(p, message);
        return p;
    };
    // Height of the tier's shape after scaling: a shape height of 2 at scale 0.5 gives 1. An
    // unknown shape counts as height 0, so the camera offset simply drops out.
    auto shapeHeight = [](const LayerInfo& tier) {
        const auto shape = Datas::GetShapeById(tier.shape);
        return (shape ? shape->height : 0.f) * tier.scale;
    };
    if (decorInfo) {
        for (const auto& ref : model.cakeDecors) {
            CakeDecor* decor = ref.get();
            Require(decor, "Decor is NULL");
            Require(decor->decorInfo.get(), "DecorInfo is NULL");
            // Several decors can match the same selected entry; those already colored are skipped,
            // so repeated hints move on to the next outlined one.
            if (!decor->decorInfo->Match(decorInfo.get()) || !decor->isOutline()) continue;
            if (decor->HasChildren()) {
                obj = piece(*decor, "ChildObj [decor] is NULL");
                target = OutlineObjectExtensions::GetHintTarget(*obj, &obj->node());
                mode = Mode::DecorPart;
            } else {
                obj = decor;
                target = OutlineObjectExtensions::GetHintTarget(*decor, decor->pivot.get());
                mode = Mode::Decor;
            }
            // Tested after both branches above, so it replaces DecorPart as well as Decor. Only
            // the mode changes; `obj` and `target` stay as chosen.
            if (decor->decorInfo->relatedLayer == -2) mode = Mode::TableDecor;
            break;
        }
    } else if (baseId || toppingId || ribbonId) {
        const char* what = baseId ? "base" : toppingId ? "topping" : "ribbon";
        for (const auto& ref : model.cakeLayers) {
            CakeLayer* layer = ref.get();
            // The formatted string is a temporary that lives until the call ends, which is enough
            // because std::logic_error copies its message.
            Require(layer, fmt::format("Layer [for {}] is NULL", what).c_str());
            Require(layer->layerInfo.get(), fmt::format("LayerInfo [for {}] is NULL", what).c_str());
            const LayerInfo& tier = *layer->layerInfo;
            if (baseId) {
                if (!LayerInfoExtensions::BaseMatch(tier, layerInfo.get())) continue;
                CakeBase* base = layer->cakeBase.get();
                Require(base, "Base is NULL");
                if (!base->isOutline()) continue;
                if (base->HasChildren()) {
                    obj = piece(*base, "ChildObj [base] is NULL");
                    target = OutlineObjectExtensions::GetHintTarget(*obj, &obj->node());
                    mode = Mode::Piece;
                    // The offset has opposite signs for a piece and a whole base: with a tier
                    // height of 2, a piece gets -1 and the whole base +1.
                    deltaY = -0.5f * tier.height;
                } else {
                    obj = base;
                    target = &base->node();
                    mode = Mode::Base;
                    deltaY = 0.5f * tier.height;
                }
                break;
            }
            // Topping and ribbon share the rest of the loop body. They differ in the match test,
            // the member read and the modes, so a change below this point affects both.
            OutlineObject* part = nullptr;
            if (toppingId) {
                if (!LayerInfoExtensions::ToppingMatch(tier, layerInfo.get())) continue;
                part = layer->cakeTopping.get();
                Require(part, "Topping is NULL");
            } else {
                if (!LayerInfoExtensions::RibbonMatch(tier, layerInfo.get())) continue;
                part = layer->cakeRibbon.get();
                Require(part, "Ribbon is NULL");
            }
            // A matching tier whose part is already colored does not end the search; the loop goes
            // on to the tiers after it.
            if (!part->isOutline()) continue;
            if (part->HasChildren()) {
                obj = piece(*part, toppingId ? "ChildObj [topping] is NULL" : "ChildObj [ribbon] is NULL");
                target = OutlineObjectExtensions::GetHintTarget(*obj, &obj->node());
                mode = toppingId ? Mode::ToppingPart : Mode::RibbonPart;
            } else {
                obj = part;
                target = &part->node();
                mode = toppingId ? Mode::Topping : Mode::Ribbon;
                // Only a whole topping or ribbon is offset by the shape's height; for a piece
                // deltaY keeps its initial 0.
                deltaY = shapeHeight(tier);
            }
            break;
        }
    } else if (plateId) {
        CakePlate* plate = model.cakePlate.get();
        Require(plate, "Plate is NULL");
        // There is one plate and no list to search. If it is already colored, `obj` stays null and
        // the check at the end throws.
        if (plate->isOutline()) {
            mode = Mode::Plate;
            // The camera aims at the whole plate even when the highlighted object is one of its
            // pieces.
            target = &plate->node();
            obj = plate->HasChildren() ? piece(*plate, "ChildObj [plate] is NULL") : plate;
        }
    } else if (garnitureInfo) {
        mode = Mode::Garniture;
        // The last tier with a matching uncolored garnish decides.
        for (const auto& ref : model.cakeLayers) {
            CakeLayer* layer = ref.get();
            Require(layer, "Layer [for garniture] is NULL");
            for (const auto& g : layer->cakeGarnitures) {
                CakeGarniture* garniture = g.get();
                Require(garniture, "Garniture is NULL");
                Require(garniture->garnitureInfo.get(), "GarnitureInfo is NULL");
                if (!garniture->garnitureInfo->Match(garnitureInfo.get()) || !garniture->isOutline()) continue;
                if (garniture->HasChildren()) {
                    obj = piece(*garniture, "ChildObj [garniture] is NULL");
                    target = OutlineObjectExtensions::GetHintTarget(*obj, &obj->node());
                } else {
                    obj = garniture;
                    // A garnish's snap node is preferred and its pivot is the fallback. If both
                    // are empty, `target` is null and the final check throws.
                    target = garniture->snap ? garniture->snap.get() : garniture->pivot.get();
                }
                // Leaves only this tier's garnishes; the outer loop continues, and a match in a
                // later tier overwrites `obj` and `target`. With matches in the first and third
                // tiers, the third one's is returned.
                break;
            }
        }
    } else if (backgroundId) {
        CakeBackground* background = model.cakeBackground.get();
        Require(background, "Background is NULL");
        if (background->isOutline()) {
            if (background->HasChildren()) {
                obj = piece(*background, "ChildObj [background] is NULL");
                target = OutlineObjectExtensions::GetHintTarget(*obj, &obj->node());
                mode = Mode::BackgroundPart;
            } else {
                obj = background;
                target = &background->node();
                mode = Mode::Background;
            }
        }
    } else if (tableId) {
        CakeTable* table = model.cakeTable.get();
        Require(table, "Table is NULL");
        if (table->isOutline()) {
            mode = Mode::Table;
            if (table->HasChildren()) {
                obj = piece(*table, "ChildObj [table] is NULL");
                target = OutlineObjectExtensions::GetHintTarget(*obj, &obj->node());
            } else {
                obj = table;
                target = OutlineObjectExtensions::GetHintTarget(*table, &table->node());
            }
        }
    }
    // Reached with null when no selection field is set, no entry matches, or each match is already
    // colored. The mode number in the text helps tell which branch ran, though Decor is also the
    // starting value.
    if (!obj) throw std::logic_error(fmt::format("Hinted object undefined. Mode={0}", static_cast<int>(mode)));
    if (!target) throw std::logic_error(fmt::format("Hint target undefined. Mode={0}", static_cast<int>(mode)));
}

namespace {
// The hinted flag that stands for `obj`: a whole part by its class, else a piece by its owner.
std::vector<bool>* HintFlagSlot(HCSilhouetteEditor& e, OutlineObject& obj, int& index, bool*& whole) {
    // Exactly one kind of slot comes back: `whole` for a single bool, or the returned vector
    // together with `index`. Both null means there is nowhere to record the hint. Index 0 is
    // preset for whole parts kept in a vector, so an undivided base uses entry 0 of
    // isPiecesHinted.
    index = 0;
    whole = nullptr;
    CakeModel& model = *e.cakeModel;
    CakeInfo& cake = *model.cakeInfo;
    // Gives null for a layer index without a layer or without its info, so the hint then counts as
    // unrecorded instead of crashing.
    auto tier = [&](int layerIndex) -> LayerInfo* {
        CakeLayer* layer = model.GetLayer(layerIndex);
        return layer && layer->layerInfo ? layer->layerInfo.get() : nullptr;
    };
    // The whole-part tests must come before the piece lookups, which would search for an owner
    // above a node that is itself the part.
    if (auto* b = PartOf<CakeBase>(obj)) return tier(b->layerIndex) ? &tier(b->layerIndex)->isPiecesHinted : nullptr;
    if (auto* t = PartOf<CakeTopping>(obj)) return tier(t->layerIndex) ? &tier(t->layerIndex)->isToppingHinted : nullptr;
    if (auto* r = PartOf<CakeRibbon>(obj)) return tier(r->layerIndex) ? &tier(r->layerIndex)->isRibbonHinted : nullptr;
    if (PartOf<CakePlate>(obj)) return &cake.isPlateHinted;
    if (PartOf<CakeTable>(obj)) return &cake.isTableHinted;
    if (PartOf<CakeBackground>(obj)) return &cake.isBackHinted;
    // Decors and garnishes keep the whole-object flag apart from the flags of their pieces, unlike
    // tiers, plate, table and background, where both cases share one vector.
    if (auto* d = PartOf<CakeDecor>(obj)) {
        if (d->decorInfo) whole = &d->decorInfo->isHinted;
        return nullptr;
    }
    if (auto* g = PartOf<CakeGarniture>(obj)) {
        if (g->garnitureInfo) whole = &g->garnitureInfo->isHinted;
        return nullptr;
    }
    engine::Node& n = obj.node();
    // Each lookup overwrites `index`, leaving -1 when it fails, so the value belongs to the lookup
    // that succeeded. The first owner class that lists the node as a child decides.
    if (CakeBase* b; HCSilhouetteEditor::TryGetIndexForPartialObject(n, b, index))
        return tier(b->layerIndex) ? &tier(b->layerIndex)->isPiecesHinted : nullptr;
    if (CakeDecor* d; HCSilhouetteEditor::TryGetIndexForPartialObject(n, d, index))
        return d->decorInfo ? &d->decorInfo->isPartsHinted : nullptr;
    if (CakeTopping* t; HCSilhouetteEditor::TryGetIndexForPartialObject(n, t, index))
        return tier(t->layerIndex) ? &tier(t->layerIndex)->isToppingHinted : nullptr;
    if (CakeRibbon* r; HCSilhouetteEditor::TryGetIndexForPartialObject(n, r, index))
        return tier(r->layerIndex) ? &tier(r->layerIndex)->isRibbonHinted : nullptr;
    if (CakePlate* p; HCSilhouetteEditor::TryGetIndexForPartialObject(n, p, index)) return &cake.isPlateHinted;
    if (CakeBackground* bg; HCSilhouetteEditor::TryGetIndexForPartialObject(n, bg, index)) return &cake.isBackHinted;
    if (CakeTable* tb; HCSilhouetteEditor::TryGetIndexForPartialObject(n, tb, index)) return &cake.isTableHinted;
    if (CakeGarniture* g; HCSilhouetteEditor::TryGetIndexForPartialObject(n, g, index))
        return g->garnitureInfo ? &g->garnitureInfo->isPartsHinted : nullptr;
    return nullptr;
}
}  // namespace

// Reads the flag without changing anything. An entry beyond the end of the vector counts as not
// hinted, so asking about piece 5 of a 2-entry vector returns false and does not grow it.
bool HCSilhouetteEditor::GetHintedFlag(OutlineObject* obj) const {
    if (!obj || !cakeModel || !cakeModel->cakeInfo) return false;
    int index = 0;
    bool* whole = nullptr;
    // HintFlagSlot hands out writable pointers and so takes a non-const editor; the cast is sound
    // here because the result is only read.
    std::vector<bool>* flags = HintFlagSlot(const_cast<HCSilhouetteEditor&>(*this), *obj, index, whole);
    if (whole) return *whole;
    return flags && index >= 0 && index < static_cast<int>(flags->size()) && (*flags)[index];
}

// Marks the object as hinted and reports the earlier state in `oldFlag`. The return value says
// whether a slot was found, not whether the flag changed: a second call for the same piece returns
// true with oldFlag true.
bool HCSilhouetteEditor::UpdateHintedFlag(OutlineObject* obj, bool& oldFlag) {
    oldFlag = false;
    if (!obj || !cakeModel || !cakeModel->cakeInfo) return false;
    int index = 0;
    bool* whole = nullptr;
    std::vector<bool>* flags = HintFlagSlot(*this, *obj, index, whole);
    if (whole) {
        oldFlag = *whole;
        *whole = true;
        return true;
    }
    // FlagsOf must run before the indexing below, since it enlarges a vector that is too short.
    if (!flags || !FlagsOf(*flags, index)) return false;
    oldFlag = (*flags)[index];
    (*flags)[index] = true;
    return true;
}

// Shows the hint for the current selection and returns whether it counts as paid.
// GetHintTargetAndMode can throw, and it runs before any state is changed, so a failure leaves the
// previous hint and the camera as they were.
bool HCSilhouetteEditor::OnHintButtonClick() {
    OutlineObject* obj = nullptr;
    engine::Node* target = nullptr;
    GameCamera::FocusMode mode = Mode::Decor;
    float deltaY = 0.f;
    GetHintTargetAndMode(obj, target, mode, deltaY);
    const bool isNew = target && target != lastHintedObject.get();
    if (isNew && lastHintedObject) {
        if (OutlineObject* last = lastHintedObject->GetComponentInParent<OutlineObject>()) {
            // A base piece's hint is shown on its base, so the base is cleared as well as the
            // object found from the old target.
            if (CakeBase* base = last->node().GetComponentInParent<CakeBase>()) base->HideHint();
            last->HideHint();
        }
    }
    lastHintedObject = target ? engine::Ref<engine::Node>(*target) : engine::Ref<engine::Node>();
    bool paid = false;
    if (target) {
        GameCamera* camera = GameCamera::instance();
        if (camera) {
            // Distance and pan are read before FocusOn, so they describe the view the player had
            // when the hint was pressed.
            cameraDistance = camera->Distance();
            cameraPanorama = camera->Pan();
            canRestoreCameraDistance = true;
            pressHintMoment = engine::Engine::Get().clock().time();
            camera->FocusOn(mode, *target, deltaY, false, lastHintAngles, lastHintPan, lastHintDist);
        }
        if (obj) {
            // In Piece mode the highlight goes to the base that owns the piece, and to the piece
            // itself only if no such base is found.
            CakeBase* base = mode == Mode::Piece ? obj->node().GetComponentInParent<CakeBase>() : nullptr;
            if (base)
                base->ShowHint(true);
            else
                obj->ShowHint(true);
        }
        if (isNew) {
            bool oldFlag = false;
            const bool recorded = UpdateHintedFlag(obj, oldFlag);
            // The profile is written only when a flag really turned from false to true, and not in
            // replay mode. The flag in the cake description itself is set in both modes.
            if (recorded && !oldFlag && !IsReplayMode() && levelProfile) levelProfile->SetCake(*cakeModel->cakeInfo);
            // A new target hinted for the first time gives true, and one whose flag was already
            // set gives false. A target that could not be recorded counts as paid, and pressing
            // again on the same target never gets here, so `paid` stays false.
            paid = !recorded || !oldFlag;
        }
    }
    if (HCUIManager* ui = HCUIManager::instance()) {
        // Requested on repeated hints too; the panel itself ignores the call while it is counting
        // down or shown.
        if (ui->skipPanel) ui->skipPanel->ScheduleShowRoutine();
        if (IsReplayMode() && ui->replayModePanel) ui->replayModePanel->Hide(false);
    }
    return paid;
}

// Tells whether a hint now would repeat an earlier one, without showing it or marking anything. It
// is true for the node hinted last, and also for an object hinted before that whose flag is still
// set. Like the click, it throws when the selection has nothing left to hint.
bool HCSilhouetteEditor::IsHintObjectSecondTime() {
    OutlineObject* obj = nullptr;
    engine::Node* target = nullptr;
    GameCamera::FocusMode mode = Mode::Decor;
    float deltaY = 0.f;
    GetHintTargetAndMode(obj, target, mode, deltaY);
    return !target || target == lastHintedObject.get() || GetHintedFlag(obj);
}

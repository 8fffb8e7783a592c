// The coloring level controller's passes: parts colored for the player
// instead of by touch - the next part of the selected number (what the skip
// panel grants), every part of the selected number, the whole cake, and a
// skip that finishes the level at once.

#include <engine/core/node.h>
#include <engine/core/transform.h>
#include <engine/render/camera.h>
#include <engine/ui/rect_transform.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "cake/cake_info.h"
#include "cake/decor_group_info.h"
#include "cake/decor_info.h"
#include "cake/garniture_group_info.h"
#include "cake/garniture_info.h"
#include "cake/layer_info.h"
#include "cake/layer_info_extensions.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/cake_model_extensions.h"
#include "cake/live/colored_objects_tracker.h"
#include "cake/live/environment_parts.h"
#include "cake/live/outline_object.h"
#include "cake/live/tier_parts.h"
#include "camera/game_camera.h"
#include "coloring/hc_part_fill.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/hints/hc_side_panel.h"
#include "coloring/palette/hc_decors_list.h"

namespace {
// The tolerance is one millionth of the larger magnitude, so 50 and 50.00004 are near while 50 and
// 50.001 are not. Its tiny floor matters for two zeros: without it the strict test would read 0 <
// 0 and call them different. Close to zero the match is almost exact, since 0 and 0.00001 already
// differ.
bool Near(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8.f * std::numeric_limits<float>::min());
    return std::abs(a - b) < tolerance;
}
// Compares the components as plain numbers. Used on angles, 0 and 360 therefore count as
// different.
bool Near(glm::vec3 a, glm::vec3 b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }

// Gives the point a fill spreads from, in viewport units from 0 to 1, dropping the depth. A null
// node or a missing camera yields the middle of the view, so callers need no check of their own.
glm::vec2 ViewportOf(const engine::Node* node) {
    GameCamera* camera = GameCamera::instance();
    if (!node || !camera || !camera->camera) return {0.5f, 0.5f};
    return glm::vec2(camera->camera->WorldToViewportPoint(node->transform().position()));
}

// Grows the flags when there are fewer than count, but never shrinks them. Two flags with a count
// of 5 become five true ones; five flags with a count of 3 stay five, all of them true.
void SetAll(std::vector<bool>& flags, int count) {
    if (static_cast<int>(flags.size()) < count) flags.resize(count, false);
    std::fill(flags.begin(), flags.end(), true);
}

// Shows the part colored at once and counts it off once per numbered piece.
template <class Decrease>
void ColorNow(OutlineObject& part, Decrease decrease) {
    // Only the picture and the counters change here. Callers set the saved flags themselves
    // beforehand.
    part.HideOutline();
    // A part with three pieces calls decrease three times, since the palette counts pieces and not
    // parts.
    for (int i = 0; i < part.GetPartsCount(); ++i) decrease();
}
}  // namespace

// Brings the camera back to the pose stored for the last hint before coloring, so that the fill is
// seen from there. If the camera already stands in that pose, or there is none, the pass runs at
// once.
void HCSilhouetteEditor::PassSelectedWithCameraReset() {
    GameCamera* camera = GameCamera::instance();
    if (!camera || (Near(camera->Distance(), lastHintDist) && Near(camera->Angles(), lastHintAngles) &&
                    Near(camera->Pan(), lastHintPan))) {
        OnPassSelectedItemClick();
        return;
    }
    // The callback runs only when the tweens are done, after this method has returned. It keeps
    // its own reference and tests it, as the editor may be gone by then.
    engine::Ref<HCSilhouetteEditor> self = *this;
    camera->ToParamsWithFocusTweens(lastHintAngles, lastHintPan, lastHintDist, [self] {
        if (self) self->OnPassSelectedItemClick();
    });
}

// Colors one part of the selected number, or one whole group, with the animated fill. The
// selection is tested in a fixed order (decor, tier parts, plate, garniture, background, table)
// and only the first kind that is set gets handled. Each branch marks the saved flags first and
// then hands the palette to HCPartFill.
void HCSilhouetteEditor::OnPassSelectedItemClick() {
    HCDecorsList* list = Palette();
    if (!cakeModel || !cakeModel->cakeInfo || !list) return;
    CakeModel& model = *cakeModel;
    CakeInfo& cake = *model.cakeInfo;
    if (decorInfo) {
        for (const auto& ref : model.cakeDecors) {
            CakeDecor* decor = ref.get();
            // Parts no longer in outline are passed over, so the search stops at the first match
            // still to be colored.
            if (!decor || !decor->decorInfo || !decor->decorInfo->Match(decorInfo.get()) || !decor->isOutline()) continue;
            // Measured once from the decor that was found. Every member of its group gets this
            // same centre, so the group fills from one point instead of each piece from its own.
            const glm::vec2 centre = ViewportOf(decor->pivot ? decor->pivot.get() : &decor->node());
            std::shared_ptr<DecorGroupInfo> group;
            // A groupId of 0 means no group. A decor whose group can't be found is treated the
            // same way and filled alone.
            if (decor->decorInfo->groupId != 0 && cake.TryGetDecorGroup(decor->decorInfo->groupId, group) && group) {
                // Starts again from the first decor, because members may stand before the one
                // found. Membership alone decides here, so a member need not match the selected
                // decor.
                for (const auto& m : model.cakeDecors) {
                    CakeDecor* member = m.get();
                    if (!member || !member->decorInfo || !member->isOutline() || !group->Contains(*member->decorInfo))
                        continue;
                    DecorInfo& info = *member->decorInfo;
                    info.isColorized = true;
                    HCPartFill::FillAll(model, list, *member, centre);
                }
            } else {
                DecorInfo& info = *decor->decorInfo;
                info.isColorized = true;
                decor->StartColoring();
                HCPartFill::FillAll(model, list, *decor, centre);
            }
            // One decor or one group per call; the remaining matches wait for the next one.
            break;
        }
    } else if (baseId || toppingId || ribbonId) {
        for (const auto& ref : model.cakeLayers) {
            CakeLayer* layer = ref.get();
            if (!layer || !layer->layerInfo) continue;
            LayerInfo& tier = *layer->layerInfo;
            // The tests below only choose the part, its flags and its centre, so that one shared
            // tail can do the coloring for all three kinds.
            OutlineObject* part = nullptr;
            std::vector<bool>* flags = nullptr;
            engine::Node* centreNode = nullptr;
            // A tier offers at most one part: base, topping and ribbon are tried in that order and
            // the first match wins.
            if (baseId && LayerInfoExtensions::BaseMatch(tier, layerInfo.get())) {
                part = layer->cakeBase.get();
                flags = &tier.isPiecesColorized;
            } else if (toppingId && LayerInfoExtensions::ToppingMatch(tier, layerInfo.get())) {
                part = layer->cakeTopping.get();
                flags = &tier.isToppingColorized;
            } else if (ribbonId && LayerInfoExtensions::RibbonMatch(tier, layerInfo.get())) {
                part = layer->cakeRibbon.get();
                flags = &tier.isRibbonColorized;
                // The ribbon's rotateNode replaces its own node as the centre when it is set.
                if (layer->cakeRibbon && layer->cakeRibbon->rotateNode) centreNode = layer->cakeRibbon->rotateNode.get();
            }
            // Goes on to the next tier rather than stopping, so a tier already colored doesn't end
            // the search.
            if (!part || !part->isOutline()) continue;
            SetAll(*flags, part->GetPartsCount());
            HCPartFill::FillAll(model, list, *part, ViewportOf(centreNode ? centreNode : &part->node()));
            break;
        }
    } else if (plateId) {
        // With no plate, or one already colored, nothing is filled, yet OnFill below still runs.
        if (CakePlate* plate = model.cakePlate.get(); plate && plate->isOutline()) {
            SetAll(cake.isPlateColorized, plate->GetPartsCount());
            HCPartFill::FillAll(model, list, *plate, ViewportOf(&plate->node()));
        }
    } else if (garnitureInfo) {
        // The break further down leaves only the inner loop. This flag keeps the outer one from
        // coloring another garniture on a later tier.
        bool done = false;
        for (const auto& ref : model.cakeLayers) {
            if (!ref || done) continue;
            for (const auto& g : ref->cakeGarnitures) {
                CakeGarniture* garniture = g.get();
                if (!garniture || !garniture->garnitureInfo || !garniture->garnitureInfo->Match(garnitureInfo.get()) ||
                    !garniture->isOutline())
                    continue;
                const glm::vec2 centre = ViewportOf(OutlineObjectExtensions::GetHintTarget(*garniture, &garniture->node()));
                std::shared_ptr<GarnitureGroupInfo> group;
                if (garniture->garnitureInfo->groupId != 0 &&
                    cake.TryGetGarnitureGroup(garniture->garnitureInfo->groupId, group) && group) {
                    // The walk covers the model and not just this tier, so group members on other
                    // tiers are filled too. A return in the callback skips that one garniture.
                    CakeModelExtensions::ProcessAllGarnitures(model, [&](CakeGarniture& member) {
                        if (!member.garnitureInfo || !member.isOutline() || !group->Contains(*member.garnitureInfo)) return;
                        GarnitureInfo& info = *member.garnitureInfo;
                        info.isColorized = true;
                        HCPartFill::FillAll(model, list, member, centre);
                    });
                } else {
                    GarnitureInfo& info = *garniture->garnitureInfo;
                    info.isColorized = true;
                    garniture->StartColoring();
                    HCPartFill::FillAll(model, list, *garniture, centre);
                }
                done = true;
                break;
            }
        }
    } else if (backgroundId) {
        if (CakeBackground* bg = model.cakeBackground.get(); bg && bg->isOutline()) {
            SetAll(cake.isBackColorized, bg->GetPartsCount());
            HCPartFill::FillAll(model, list, *bg, ViewportOf(OutlineObjectExtensions::GetHintTarget(*bg, &bg->node())));
        }
    } else if (tableId) {
        if (CakeTable* table = model.cakeTable.get(); table && table->isOutline()) {
            SetAll(cake.isTableColorized, table->GetPartsCount());
            HCPartFill::FillAll(model, list, *table, ViewportOf(OutlineObjectExtensions::GetHintTarget(*table, &table->node())));
        }
    }
    // Reached from every branch, even when no part matched; only the missing palette or cake at
    // the top leaves without it.
    OnFill();
}

// Colors all the parts of the selected number at once, through ColorNow instead of the animated
// fill. A selected background or plate is handled alone; otherwise tiers, decors, garnitures and
// table are each tested on their own. The palette calls pass false here, where the whole-cake pass
// gives true.
void HCSilhouetteEditor::OnPassCurrentButtonClick() {
    HCDecorsList* list = Palette();
    if (!cakeModel || !cakeModel->cakeInfo || !list) return;
    CakeModel& model = *cakeModel;
    CakeInfo& cake = *model.cakeInfo;
    if (backgroundId) {
        if (CakeBackground* bg = model.cakeBackground.get()) {
            SetAll(cake.isBackColorized, bg->GetPartsCount());
            ColorNow(*bg, [&] { list->DecreaseBackgroundCount(false); });
        }
    } else if (!plateId) {
        for (const auto& ref : model.cakeLayers) {
            CakeLayer* layer = ref.get();
            // Tier parts are matched against the selected layerInfo, so without one no tier is
            // touched.
            if (!layer || !layer->layerInfo || !layerInfo) continue;
            LayerInfo& tier = *layer->layerInfo;
            // The id must be equal and the match must hold as well. The chain takes at most one
            // part from a tier, here with ribbon first and base last, but it goes on through all
            // the tiers.
            if (ribbonId && tier.ribbonId == ribbonId && LayerInfoExtensions::RibbonMatch(tier, layerInfo.get()) &&
                layer->cakeRibbon) {
                SetAll(tier.isRibbonColorized, layer->cakeRibbon->GetPartsCount());
                ColorNow(*layer->cakeRibbon, [&] { list->DecreaseRibbonCount(tier, false); });
            } else if (toppingId && tier.toppingId == toppingId &&
                       LayerInfoExtensions::ToppingMatch(tier, layerInfo.get()) && layer->cakeTopping) {
                SetAll(tier.isToppingColorized, layer->cakeTopping->GetPartsCount());
                ColorNow(*layer->cakeTopping, [&] { list->DecreaseToppingCount(tier, false); });
            } else if (baseId && tier.baseId == baseId && LayerInfoExtensions::BaseMatch(tier, layerInfo.get()) &&
                       layer->cakeBase) {
                SetAll(tier.isPiecesColorized, layer->cakeBase->GetPartsCount());
                ColorNow(*layer->cakeBase, [&] { list->DecreaseBaseCount(tier, false); });
            }
        }
        // These checks are not chained with else, unlike those in OnPassSelectedItemClick.
        if (decorInfo)
            for (const auto& ref : model.cakeDecors)
                if (CakeDecor* d = ref.get(); d && d->decorInfo && d->decorInfo->Match(decorInfo.get())) {
                    d->decorInfo->isColorized = true;
                    d->StartColoring();
                    ColorNow(*d, [&] { list->DecreaseDecorCount(*d->decorInfo, false); });
                }
        if (garnitureInfo)
            CakeModelExtensions::ProcessAllGarnitures(model, [&](CakeGarniture& g) {
                // Skips this garniture only; the walk continues with the next.
                if (!g.garnitureInfo || !g.garnitureInfo->Match(garnitureInfo.get())) return;
                g.garnitureInfo->isColorized = true;
                g.StartColoring();
                ColorNow(g, [&] { list->DecreaseGarnitureCount(*g.garnitureInfo, false); });
            });
        if (tableId)
            if (CakeTable* table = model.cakeTable.get()) {
                SetAll(cake.isTableColorized, table->GetPartsCount());
                ColorNow(*table, [&] { list->DecreaseTableCount(table->tableId, false); });
            }
    } else if (CakePlate* plate = model.cakePlate.get()) {
        SetAll(cake.isPlateColorized, plate->GetPartsCount());
        ColorNow(*plate, [&] { list->DecreasePlateCount(plate->plateId, false); });
    }
    OnFill();
}

// Colors the whole cake whatever is selected: the parts of every tier, then decors, plate, table
// and background. For each part the flags are set before ColorNow lowers the palette's counters,
// and OnFill runs once at the end.
void HCSilhouetteEditor::OnPassButtonClick() {
    HCDecorsList* list = Palette();
    if (!cakeModel || !cakeModel->cakeInfo || !list) return;
    CakeModel& model = *cakeModel;
    CakeInfo& cake = *model.cakeInfo;
    for (const auto& ref : model.cakeLayers) {
        CakeLayer* layer = ref.get();
        if (!layer || !layer->layerInfo) continue;
        LayerInfo& tier = *layer->layerInfo;
        // A base marked baseNonColorizable is left out altogether: no flags are set and the
        // palette isn't counted down for it.
        if (CakeBase* base = layer->cakeBase.get(); base && !tier.baseNonColorizable) {
            SetAll(tier.isPiecesColorized, base->GetPartsCount());
            ColorNow(*base, [&] { list->DecreaseBaseCount(tier, true); });
        }
        if (CakeTopping* topping = layer->cakeTopping.get()) {
            SetAll(tier.isToppingColorized, topping->GetPartsCount());
            ColorNow(*topping, [&] { list->DecreaseToppingCount(tier, true); });
        }
        if (CakeRibbon* ribbon = layer->cakeRibbon.get()) {
            SetAll(tier.isRibbonColorized, ribbon->GetPartsCount());
            ColorNow(*ribbon, [&] { list->DecreaseRibbonCount(tier, true); });
        }
        // Garnitures hang on their tier, so they are reached here, while decors belong to the
        // model and have a loop of their own.
        for (const auto& g : layer->cakeGarnitures)
            if (g && g->garnitureInfo) {
                g->garnitureInfo->isColorized = true;
                ColorNow(*g, [&] { list->DecreaseGarnitureCount(*g->garnitureInfo, true); });
            }
    }
    for (const auto& ref : model.cakeDecors)
        if (CakeDecor* d = ref.get(); d && d->decorInfo) {
            d->decorInfo->isColorized = true;
            ColorNow(*d, [&] { list->DecreaseDecorCount(*d->decorInfo, true); });
        }
    if (CakePlate* plate = model.cakePlate.get()) {
        SetAll(cake.isPlateColorized, plate->GetPartsCount());
        ColorNow(*plate, [&] { list->DecreasePlateCount(plate->plateId, true); });
    }
    if (CakeTable* table = model.cakeTable.get()) {
        SetAll(cake.isTableColorized, table->GetPartsCount());
        ColorNow(*table, [&] { list->DecreaseTableCount(table->tableId, true); });
    }
    // A shown background is counted once per piece, so four pieces lower the count by four.
    // Without one the count drops by a single step.
    if (CakeBackground* bg = model.cakeBackground.get()) {
        SetAll(cake.isBackColorized, bg->GetPartsCount());
        ColorNow(*bg, [&] { list->DecreaseBackgroundCount(true); });
    } else {
        // The sky stands for a background the scene does not show.
        list->DecreaseBackgroundCount(true);
    }
    OnFill();
}

// Ends the level by emptying the palette first and then playing the fill on what is still
// outlined. Needs no selection.
void HCSilhouetteEditor::OnSkipButtonClick() {
    HCDecorsList* list = Palette();
    if (!cakeModel || !list) return;
    // Every counter goes to zero here, which is why the fills below get a null palette: they have
    // nothing left to count down.
    list->DecreaseToZeroAll(true);
    // The fill opens from the replay-mode panel, where the player's eye is.
    glm::vec2 centre{0.5f, 0.5f};
    // The centre stays in the middle of the view if the manager, its panel or the panel's rect is
    // missing.
    HCUIManager* ui = HCUIManager::instance();
    if (ui && ui->replayModePanel)
        if (auto* rect = ui->replayModePanel->node().GetComponent<engine::RectTransform>()) {
            // Turns the middle of the panel into a fraction of the screen. A rect at x 600 with
            // width 200 has its middle at 700, which on a screen 1000 wide gives 0.7.
            const engine::Rect r = rect->worldRect();
            const glm::vec2 screen{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
            const glm::vec2 size = GameCamera::ScreenSize();
            // The lower bound of 1 avoids a division by zero if the screen size is reported as 0.
            centre = screen / glm::max(size, glm::vec2(1.f));
        }
    CakeModelExtensions::ProcessAllItems(*cakeModel, [&](OutlineObject& part) {
        // Parts already colored are left alone, so they don't play the fill again.
        if (!part.isOutline()) return;
        HCPartFill::FillAll(*cakeModel, nullptr, part, centre);
    });
    OnFill();
}

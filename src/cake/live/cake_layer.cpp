/*
 * Keeps the live base, topping and ribbon of one cake tier in step with the ids, angles, colors
 * and flags held in layerInfo. A refresh hands the part's slot to part_loader with the catalogue
 * definition and two bundle callbacks; the loaded callback swaps the old part for a copy out of
 * the bundle, wires its color events and applies the description. Color edits travel the other
 * way, from the part through a write-back table into the lists of layerInfo. layerInfo must be set
 * before a refresh, because the refresh, load and check code reads it without a null test.
 */
#include "cake/live/cake_layer.h"

#include <bundles/asset_bundle_manager.h>
#include <bundles/cake_bundle_size_check.h>
#include <engine/assets/bundle.h>
#include <engine/core/log.h>
#include <engine/core/node.h>
#include <fmt/format.h>

#include <algorithm>

#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/def_extensions.h"
#include "cake/live/cake_model.h"
#include "cake/live/item_template.h"

using namespace engine;
using namespace Tortavia::Bundles;

using part_loader::ApplyColors;
using part_loader::BundleDefOf;
using part_loader::SizeFlags;

namespace {

// Falls back to 1 when the tier has no parent cake or that cake has no description yet, so a part
// can be given a number scale in either case.
float NumberScaleOf(const CakeLayer& layer) {
    return layer.parentCake && layer.parentCake->cakeInfo ? layer.parentCake->cakeInfo->numberScale
                                                          : 1.f;
}

// Gives part_loader::Refresh one callable per definition type, such as Url<BaseDef>.
template <class Def>
std::string Url(const Def& def) {
    return DefExtensions::MakePrefabBundleUrl(def);
}

}  // namespace

// One table serves both SubscribeColors and UnsubscribeColors, so a part is detached from the very
// handlers it was attached to. The order of the entries matters: color change, color removal,
// emission change, emission removal. Both change handlers have the same signature, so swapping
// them would compile and file emission colors under plain ones.
const part_loader::ColorWriteBack<CakeLayer> CakeLayer::baseWriteBack_ = {
    &CakeLayer::OnBaseColorChanged, &CakeLayer::OnBaseColorsRemoved,
    &CakeLayer::OnBaseEmissionColorChanged, &CakeLayer::OnBaseEmissionColorsRemoved};
const part_loader::ColorWriteBack<CakeLayer> CakeLayer::toppingWriteBack_ = {
    &CakeLayer::OnToppingColorChanged, &CakeLayer::OnToppingColorsRemoved,
    &CakeLayer::OnToppingEmissionColorChanged, &CakeLayer::OnToppingEmissionColorsRemoved};
const part_loader::ColorWriteBack<CakeLayer> CakeLayer::ribbonWriteBack_ = {
    &CakeLayer::OnRibbonColorChanged, &CakeLayer::OnRibbonColorsRemoved,
    &CakeLayer::OnRibbonEmissionColorChanged, &CakeLayer::OnRibbonEmissionColorsRemoved};

// The override is kept in layerInfo and not only on the part, which is why it outlasts the part:
// ApplyBaseColors puts it on the next copy that is loaded. Without a description the edit is
// dropped.
void CakeLayer::OnBaseColorChanged(int r, int m, Color c) {
    if (layerInfo) part_loader::RecordColor(layerInfo->baseColors, r, m, c);
}
// Plain and emission overrides are separate lists, so removing the one leaves the other in force.
void CakeLayer::OnBaseColorsRemoved() {
    if (layerInfo) layerInfo->baseColors.clear();
}
void CakeLayer::OnBaseEmissionColorChanged(int r, int m, Color c) {
    if (layerInfo) part_loader::RecordColor(layerInfo->baseEmissionColors, r, m, c);
}
void CakeLayer::OnBaseEmissionColorsRemoved() {
    if (layerInfo) layerInfo->baseEmissionColors.clear();
}
void CakeLayer::OnToppingColorChanged(int r, int m, Color c) {
    if (layerInfo) part_loader::RecordColor(layerInfo->toppingColors, r, m, c);
}
void CakeLayer::OnToppingColorsRemoved() {
    if (layerInfo) layerInfo->toppingColors.clear();
}
void CakeLayer::OnToppingEmissionColorChanged(int r, int m, Color c) {
    if (layerInfo) part_loader::RecordColor(layerInfo->toppingEmissionColors, r, m, c);
}
void CakeLayer::OnToppingEmissionColorsRemoved() {
    if (layerInfo) layerInfo->toppingEmissionColors.clear();
}
void CakeLayer::OnRibbonColorChanged(int r, int m, Color c) {
    if (layerInfo) part_loader::RecordColor(layerInfo->ribbonColors, r, m, c);
}
void CakeLayer::OnRibbonColorsRemoved() {
    if (layerInfo) layerInfo->ribbonColors.clear();
}
void CakeLayer::OnRibbonEmissionColorChanged(int r, int m, Color c) {
    if (layerInfo) part_loader::RecordColor(layerInfo->ribbonEmissionColors, r, m, c);
}
void CakeLayer::OnRibbonEmissionColorsRemoved() {
    if (layerInfo) layerInfo->ribbonEmissionColors.clear();
}

// The predicate compares a definition with the id that layerInfo holds when it is called, not with
// an id captured beforehand. The result of Refresh is not used here, so OnBaseChange is raised
// only by OnBaseBundleLoaded, unlike the events of the topping and the ribbon.
void CakeLayer::RefreshBase() {
    part_loader::Refresh(
        *this, base_, cakeBase, Datas::GetBaseById(layerInfo->baseId),
        +[](const BaseDef& d, const CakeLayer& l) { return d.id == l.layerInfo->baseId; },
        "Redundant call for RefreshBase. Already loading ", Datas::basePrefabBundles, Url<BaseDef>,
        &CakeLayer::OnBaseBundleLoaded, &CakeLayer::OnBaseBundleFailed);
    // Id 0 means that no base is expected, so there are no pieces to flag and both lists are sized
    // to 0. For other ids CheckBaseParts sizes them once the part is live.
    if (layerInfo->baseId == 0)
        SizeFlags(layerInfo->isPiecesColorized, layerInfo->isPiecesHinted, 0);
}

void CakeLayer::RefreshTopping() {
    if (part_loader::Refresh(
            *this, topping_, cakeTopping, Datas::GetToppingById(layerInfo->toppingId),
            +[](const ToppingDef& d, const CakeLayer& l) { return d.id == l.layerInfo->toppingId; },
            "Redundant call for RefreshTopping. Already loading ", Datas::toppingPrefabBundles,
            Url<ToppingDef>, &CakeLayer::OnToppingBundleLoaded,
            &CakeLayer::OnToppingBundleFailed)) {
        // The ribbon's diameter is taken from the thickness of the current topping, so it is
        // worked out again before listeners hear of the change.
        UpdateRibbonProperties();
        OnToppingChange.Invoke(this);
    }
    if (layerInfo->toppingId == 0)
        SizeFlags(layerInfo->isToppingColorized, layerInfo->isToppingHinted, 0);
}

// No other part of the tier is measured by the ribbon, so a true result calls for the event alone.
void CakeLayer::RefreshRibbon() {
    if (part_loader::Refresh(
            *this, ribbon_, cakeRibbon, Datas::GetRibbonById(layerInfo->ribbonId),
            +[](const RibbonDef& d, const CakeLayer& l) { return d.id == l.layerInfo->ribbonId; },
            "Redundant call for RefreshRibbon. Already loading ", Datas::ribbonPrefabBundles,
            Url<RibbonDef>, &CakeLayer::OnRibbonBundleLoaded, &CakeLayer::OnRibbonBundleFailed))
        OnRibbonChange.Invoke(this);
    if (layerInfo->ribbonId == 0)
        SizeFlags(layerInfo->isRibbonColorized, layerInfo->isRibbonHinted, 0);
}

// Reports a missing item to the parent cake as a ContentError by itself; a caller that gets null
// only has to put its own state in order and leave.
Node* CakeLayer::Unpack(const EntityPtr& bundle, const std::string& itemName) {
    Node* copy = part_loader::Unpack(bundle, itemName, node());
    if (!copy && parentCake) parentCake->ReportLoadingError(BundleErrorKind::ContentError);
    return copy;
}

// Lets part_loader derive the kind of error from the bundle. A tier without a parent cake has
// nobody to tell, and the failure ends here.
void CakeLayer::ReportFailure(const EntityPtr& bundle) {
    if (parentCake) parentCake->ReportLoadingError(part_loader::FailureKind(bundle));
}

// Arrived has to settle the slot first, since everything below reads base_.current to learn which
// item to unpack and which id to show.
void CakeLayer::OnBaseBundleLoaded(const EntityPtr& bundle) {
    part_loader::Arrived(*this, base_, bundle, &CakeLayer::OnBaseBundleLoaded,
                         &CakeLayer::OnBaseBundleFailed);
    // The handlers come off before the node is destroyed, so nothing the old part still raises can
    // alter the color lists that its successor is about to use.
    if (cakeBase) {
        part_loader::UnsubscribeColors(*cakeBase, *this, baseWriteBack_);
        Destroy(cakeBase->node());
    }
    cakeBase = nullptr;
    // With no definition to show, the tier is left without a base and no change event is raised.
    if (!base_.current) return;
    Node* copy = Unpack(bundle, base_.current->name);
    if (!copy) {
        // Nothing of that item is shown, so a later refresh fetches it again.
        base_.current = nullptr;
        return;
    }
    // The template carries no part component of its own: the tier makes the base.
    auto& part = copy->AddComponent<CakeBase>();
    cakeBase = &part;
    part.baseId = base_.current->id;
    part.layerIndex = layerIndex;
    // A base that may not be colored gets no outline even in bwMode: true && !true gives false.
    part.SetOutlineEnabled(bwMode && !layerInfo->baseNonColorizable);
    part_loader::SubscribeColors(part, *this, baseWriteBack_);
    // The flag comes out of the description and is no edit, hence the setter without notification;
    // ApplyNonColorizable is the separate step that puts it into effect.
    part.SetNonColorizableWithoutNotify(layerInfo->baseNonColorizable);
    part.ApplyNonColorizable();
    part.sizeData = BundleSizeData(*bundle);
    // A fresh copy knows nothing of pieces hidden on an earlier one, so they are disabled again
    // from the saved indexes.
    for (int index : layerInfo->hiddenBaseParts) part.DisablePart(index);
    // At this point the part has its id, outline and hidden pieces, but its saved colors, flag
    // sizes and number scale follow only below. A listener must not count on those.
    OnBaseChange.Invoke(this);
    ApplyBaseColors();
    CheckBaseParts();
    part.SetNumberScale(NumberScaleOf(*this));
    if (OutlineLook::inColoringGame) CakeBundleSizeCheck::CheckBaseBundle(bundle);
    // The lambda carries its own copy of the name, so the lookup does not depend on what
    // base_.current holds by the time it is called.
    const std::string name = base_.current->bundle;
    CakeBundleSizeCheck::CheckBundleSize(
        bundle, [name] { return BundleDefOf(Datas::basePrefabBundles, name); });
}

// Follows the same course as the base, with two additions: the topping's angle is applied, and the
// ribbon is measured anew because its diameter depends on this topping.
void CakeLayer::OnToppingBundleLoaded(const EntityPtr& bundle) {
    part_loader::Arrived(*this, topping_, bundle, &CakeLayer::OnToppingBundleLoaded,
                         &CakeLayer::OnToppingBundleFailed);
    if (cakeTopping) {
        part_loader::UnsubscribeColors(*cakeTopping, *this, toppingWriteBack_);
        Destroy(cakeTopping->node());
    }
    cakeTopping = nullptr;
    if (!topping_.current) return;
    Node* copy = Unpack(bundle, topping_.current->name);
    if (!copy) {
        // Nothing of that item is shown, so a later refresh fetches it again.
        topping_.current = nullptr;
        return;
    }
    // A topping template may bring its own component, with settings worth keeping; one is added
    // only when none is found.
    CakeTopping* found = copy->GetComponent<CakeTopping>();
    auto& part = found ? *found : copy->AddComponent<CakeTopping>();
    cakeTopping = &part;
    part.toppingId = topping_.current->id;
    part.layerIndex = layerIndex;
    part.clickThrough = topping_.current->clickThrough;
    part.SetOutlineEnabled(bwMode);
    part_loader::SubscribeColors(part, *this, toppingWriteBack_);
    part.sizeData = BundleSizeData(*bundle);
    // Both updates come before the event, so listeners meet the topping turned and the ribbon
    // already fitted to it.
    UpdateToppingProperties();
    UpdateRibbonProperties();
    OnToppingChange.Invoke(this);
    ApplyToppingColors();
    CheckToppingParts();
    part.SetNumberScale(NumberScaleOf(*this));
    if (OutlineLook::inColoringGame) CakeBundleSizeCheck::CheckToppingBundle(bundle);
    const std::string name = topping_.current->bundle;
    CakeBundleSizeCheck::CheckBundleSize(
        bundle, [name] { return BundleDefOf(Datas::toppingPrefabBundles, name); });
}

// Follows the course of the topping, but first brings the saved height offset into the range that
// the new ribbon allows.
void CakeLayer::OnRibbonBundleLoaded(const EntityPtr& bundle) {
    part_loader::Arrived(*this, ribbon_, bundle, &CakeLayer::OnRibbonBundleLoaded,
                         &CakeLayer::OnRibbonBundleFailed);
    if (cakeRibbon) {
        part_loader::UnsubscribeColors(*cakeRibbon, *this, ribbonWriteBack_);
        Destroy(cakeRibbon->node());
    }
    cakeRibbon = nullptr;
    if (!ribbon_.current) return;
    Node* copy = Unpack(bundle, ribbon_.current->name);
    if (!copy) {
        // Nothing of that item is shown, so a later refresh fetches it again.
        ribbon_.current = nullptr;
        return;
    }
    CakeRibbon* found = copy->GetComponent<CakeRibbon>();
    auto& part = found ? *found : copy->AddComponent<CakeRibbon>();
    cakeRibbon = &part;
    part.ribbonId = ribbon_.current->id;
    part.layerIndex = layerIndex;
    part.SetOutlineEnabled(bwMode);
    part_loader::SubscribeColors(part, *this, ribbonWriteBack_);
    part.sizeData = BundleSizeData(*bundle);
    // std::clamp needs its lower bound first, so the ends are sorted in case the catalogue gives
    // them reversed: with min 0.5, max 0.1 and an offset of 0.8 the bounds become 0.1 and 0.5 and
    // the result is 0.5. It is written back into layerInfo, which changes the description itself,
    // and must precede UpdateRibbonProperties, which reads it.
    const auto& range = ribbon_.current->heightOffset;
    layerInfo->ribbonOffset = std::clamp(layerInfo->ribbonOffset, std::min(range.min, range.max),
                                         std::max(range.min, range.max));
    UpdateRibbonProperties();
    OnRibbonChange.Invoke(this);
    ApplyRibbonColors();
    CheckRibbonParts();
    part.SetNumberScale(NumberScaleOf(*this));
    if (OutlineLook::inColoringGame) CakeBundleSizeCheck::CheckToppingBundle(bundle);
    const std::string name = ribbon_.current->bundle;
    CakeBundleSizeCheck::CheckBundleSize(
        bundle, [name] { return BundleDefOf(Datas::ribbonPrefabBundles, name); });
}

// The parent cake hears of the error only when part_loader::Failed returns true. The handler
// itself does not take down a base that is already standing.
void CakeLayer::OnBaseBundleFailed(const EntityPtr& bundle) {
    if (part_loader::Failed(*this, base_, bundle, &CakeLayer::OnBaseBundleLoaded,
                            &CakeLayer::OnBaseBundleFailed))
        ReportFailure(bundle);
}

void CakeLayer::OnToppingBundleFailed(const EntityPtr& bundle) {
    if (part_loader::Failed(*this, topping_, bundle, &CakeLayer::OnToppingBundleLoaded,
                            &CakeLayer::OnToppingBundleFailed))
        ReportFailure(bundle);
}

void CakeLayer::OnRibbonBundleFailed(const EntityPtr& bundle) {
    if (part_loader::Failed(*this, ribbon_, bundle, &CakeLayer::OnRibbonBundleLoaded,
                            &CakeLayer::OnRibbonBundleFailed))
        ReportFailure(bundle);
}

// Does nothing while no topping is live; OnToppingBundleLoaded calls it again as soon as there is
// one, so an angle set in the meantime is not lost.
void CakeLayer::UpdateToppingProperties() {
    if (!cakeTopping) return;
    cakeTopping->rotationAngle = layerInfo->toppingAngle;
    cakeTopping->transform().SetLocalEulerAngles({0, layerInfo->toppingAngle, 0});
}

// Has to run after a change of the ribbon's values and also after a change of topping. The fields
// are filled first, and RefreshScaleAndRotation comes last so that it works with the new values.
void CakeLayer::UpdateRibbonProperties() {
    if (!cakeRibbon) return;
    cakeRibbon->rotationAngle = layerInfo->ribbonAngle;
    cakeRibbon->heightOffset = layerInfo->ribbonOffset;
    cakeRibbon->ignoreThickness = layerInfo->ribbonIgnoreThickness;
    // A topping 0.25 thick gives a diameter of 1.25; without a topping it is 1, the bare tier.
    cakeRibbon->diameterCake = topping_.current ? topping_.current->thickness + 1.f : 1.f;
    cakeRibbon->RefreshScaleAndRotation();
}

// Tests that a part stands wherever an id other than 0 asks for one, not which item that part
// shows. A part that could not be loaded, with no older one in place, therefore keeps the tier
// unfinished.
bool CakeLayer::IsElementsLoaded() const {
    if (layerInfo->baseId != 0 && !cakeBase) return false;
    if (layerInfo->toppingId != 0 && !cakeTopping) return false;
    if (layerInfo->ribbonId != 0 && !cakeRibbon) return false;
    // A garnish of an item the catalogue lacks is never built, so it is not waited for.
    const auto wanted =
        std::count_if(layerInfo->garnitureInfos.begin(), layerInfo->garnitureInfos.end(),
                      [](const auto& g) { return g && Datas::GetGarnitureById(g->id); });
    // Garnishes still loading are not in cakeGarnitures, so they hold the result at false. Of
    // three entries with one unknown to the catalogue two are wanted, and exactly two must be
    // live; a third would give false as well.
    return cakeGarnitures.size() == static_cast<std::size_t>(wanted);
}

// Takes the scale from the node back into the description and lets the height grow in proportion:
// height 2 at scale 1 becomes 3 at scale 1.5. The height must be computed before the old scale is
// overwritten. The floor of 0.0001 keeps the stored scale from becoming 0, as it is the divisor
// next time. No event is raised here; that is left to MarkChanged.
void CakeLayer::UpdateScaleParams() {
    const float s = std::max(0.0001f, transform().localScale().x);
    if (s == layerInfo->scale) return;
    layerInfo->height = layerInfo->height * s / layerInfo->scale;
    layerInfo->scale = s;
}

// A base that may not be colored is passed over and keeps the layer it has, while the other live
// parts all move.
void CakeLayer::SetLayer(const std::string& layer) {
    if (cakeBase && !layerInfo->baseNonColorizable) cakeBase->SetLayer(layer);
    if (cakeTopping) cakeTopping->SetLayer(layer);
    if (cakeRibbon) cakeRibbon->SetLayer(layer);
    for (auto& g : cakeGarnitures)
        if (g) g->SetLayer(layer);
}

// A part without children counts as one piece, so 0 children size the lists to 1 and 5 children to
// 5. While no part is live the flags stay as saved, ready for the part when it arrives.
void CakeLayer::CheckBaseParts() {
    if (cakeBase)
        SizeFlags(layerInfo->isPiecesColorized, layerInfo->isPiecesHinted,
                  std::max<std::size_t>(1, cakeBase->children().size()));
}
void CakeLayer::CheckToppingParts() {
    if (cakeTopping)
        SizeFlags(layerInfo->isToppingColorized, layerInfo->isToppingHinted,
                  std::max<std::size_t>(1, cakeTopping->children().size()));
}
void CakeLayer::CheckRibbonParts() {
    if (cakeRibbon)
        SizeFlags(layerInfo->isRibbonColorized, layerInfo->isRibbonHinted,
                  std::max<std::size_t>(1, cakeRibbon->children().size()));
}

void CakeLayer::ApplyBaseColors() {
    ApplyColors(cakeBase.get(), layerInfo->baseColors, layerInfo->baseEmissionColors);
}
void CakeLayer::ApplyToppingColors() {
    ApplyColors(cakeTopping.get(), layerInfo->toppingColors, layerInfo->toppingEmissionColors);
}
void CakeLayer::ApplyRibbonColors() {
    ApplyColors(cakeRibbon.get(), layerInfo->ribbonColors, layerInfo->ribbonEmissionColors);
}

void CakeLayer::OnDestroy() {
    // Fetches still running must not call back into a tier that is gone.
    ClearLoadingGarnitures();
    // Each slot is given up with the same two callbacks that its refresh passed, since those are
    // what has to be detached.
    part_loader::Abandon(*this, base_, &CakeLayer::OnBaseBundleLoaded,
                         &CakeLayer::OnBaseBundleFailed);
    part_loader::Abandon(*this, topping_, &CakeLayer::OnToppingBundleLoaded,
                         &CakeLayer::OnToppingBundleFailed);
    part_loader::Abandon(*this, ribbon_, &CakeLayer::OnRibbonBundleLoaded,
                         &CakeLayer::OnRibbonBundleFailed);
}

// CakeModel: the plate the cake stands on, the table under it and the
// background scene round it.

#include <bundles/cake_bundle_size_check.h>
#include <engine/core/node.h>

#include <algorithm>
#include <cctype>

#include "cake/cake_info.h"
#include "cake/def_extensions.h"
#include "cake/live/cake_model.h"
#include "cake/live/outline_number.h"

using namespace engine;
using namespace Tortavia::Bundles;
using part_loader::ApplyColors;
using part_loader::SizeFlags;

namespace {
// Given to a cake without a table when its background calls for one. UpdateTableForBackground
// looks it up by name and falls back to the first table of the catalogue if the name is not found.
constexpr const char* kDefaultTable = "outsidetable_white";
// Must stay in lower case: IsNeedToLimitCamera lowers the cake's background name before comparing,
// so a capital letter here would stop the match.
constexpr const char* kCameraLimitingBackground = "grassglade";
// A numberScale no cake sets, below which the plate's numbers are sized as for this one.
constexpr float kLeastNumberScale = 1e-3f;

// A template, so that Url<PlateDef>, Url<TableDef> and Url<BackgroundDef> can each be handed to
// part_loader::Refresh as an ordinary function.
template <class Def>
std::string Url(const Def& def) {
    return DefExtensions::MakePrefabBundleUrl(def);
}

// A part without child pieces counts as one piece, since the part itself can still be colored. A
// null part gives 0, a part with no children 1, and a part with five children 5.
std::size_t PiecesOf(const OutlineObject* part) {
    return part ? std::max<std::size_t>(1, part->children().size()) : 0;
}
}  // namespace

// Unpacks the named object under `parent`, or under the cake's own node when there is no parent.
// On failure it has already reported the error and returns null, so the caller must not report
// again but has to clear its slot's `current`.
template <class Part>
Part* CakeModel::Build(const AssetBundleEntityPtr& bundle, const std::string& name, Node* parent) {
    Node* copy = part_loader::Unpack(bundle, name, parent ? *parent : node());
    if (!copy) {
        ReportLoadingError(BundleErrorKind::ContentError);
        return nullptr;
    }
    // The unpacked object may already carry the component with its own settings, so that one is
    // used and a new one is added just when it is missing.
    Part* found = copy->GetComponent<Part>();
    Part& part = found ? *found : copy->AddComponent<Part>();
    // The part takes over the cake's present look here, so one that arrives long after bwMode was
    // set still matches the rest.
    part.SetOutlineEnabled(bwMode);
    part.sizeData = BundleSizeData(*bundle);
    return &part;
}

// The same table serves SubscribeColors and UnsubscribeColors, so what is connected on loading is
// what gets disconnected before the part is destroyed. The order of the entries is color changed,
// colors removed, emission changed, emission removed.
const part_loader::ColorWriteBack<CakeModel> CakeModel::plateWriteBack_ = {
    &CakeModel::OnPlateColorChanged, &CakeModel::OnPlateColorsRemoved,
    &CakeModel::OnPlateEmissionColorChanged, &CakeModel::OnPlateEmissionColorsRemoved};
const part_loader::ColorWriteBack<CakeModel> CakeModel::tableWriteBack_ = {
    &CakeModel::OnTableColorChanged, &CakeModel::OnTableColorsRemoved,
    &CakeModel::OnTableEmissionColorChanged, &CakeModel::OnTableEmissionColorsRemoved};
const part_loader::ColorWriteBack<CakeModel> CakeModel::backgroundWriteBack_ = {
    &CakeModel::OnBackgroundColorChanged, &CakeModel::OnBackgroundColorsRemoved,
    &CakeModel::OnBackgroundEmissionColorChanged, &CakeModel::OnBackgroundEmissionColorsRemoved};

// ---- color write-back ----

void CakeModel::OnPlateColorChanged(int r, int m, Color c) {
    // A part can report a color while the cake has no description. The change is then dropped,
    // here and in the handlers below.
    if (cakeInfo) part_loader::RecordColor(cakeInfo->plateColors, r, m, c);
}
void CakeModel::OnPlateColorsRemoved() {
    if (cakeInfo) cakeInfo->plateColors.clear();
}
void CakeModel::OnPlateEmissionColorChanged(int r, int m, Color c) {
    if (cakeInfo) part_loader::RecordColor(cakeInfo->plateEmissionColors, r, m, c);
}
void CakeModel::OnPlateEmissionColorsRemoved() {
    if (cakeInfo) cakeInfo->plateEmissionColors.clear();
}
void CakeModel::OnTableColorChanged(int r, int m, Color c) {
    if (cakeInfo) part_loader::RecordColor(cakeInfo->tableColors, r, m, c);
}
void CakeModel::OnTableColorsRemoved() {
    if (cakeInfo) cakeInfo->tableColors.clear();
}
void CakeModel::OnTableEmissionColorChanged(int r, int m, Color c) {
    if (cakeInfo) part_loader::RecordColor(cakeInfo->tableEmissionColors, r, m, c);
}
void CakeModel::OnTableEmissionColorsRemoved() {
    if (cakeInfo) cakeInfo->tableEmissionColors.clear();
}
void CakeModel::OnBackgroundColorChanged(int r, int m, Color c) {
    if (cakeInfo) part_loader::RecordColor(cakeInfo->backgroundColors, r, m, c);
}
void CakeModel::OnBackgroundColorsRemoved() {
    if (cakeInfo) cakeInfo->backgroundColors.clear();
}
void CakeModel::OnBackgroundEmissionColorChanged(int r, int m, Color c) {
    if (cakeInfo) part_loader::RecordColor(cakeInfo->backgroundEmissionColors, r, m, c);
}
void CakeModel::OnBackgroundEmissionColorsRemoved() {
    if (cakeInfo) cakeInfo->backgroundEmissionColors.clear();
}

// ---- plate ----

void CakeModel::RefreshPlate() {
    if (!cakeInfo) return;
    // Read before Refresh, which is handed plate_ and may change it. It is true when the wanted
    // plate already stands and no other is on its way, so no load will come to apply the colors.
    const bool shown = plate_.current && plate_.current->id == cakeInfo->plateId && !plate_.loading;
    // The unary plus turns the lambda into a plain function pointer. It reads the cake's plateId
    // when called, so it compares with what the cake wants at that moment, not with what it wanted
    // when the load began.
    part_loader::Refresh(
        *this, plate_, cakePlate, Datas::GetPlateById(cakeInfo->plateId),
        +[](const PlateDef& d, const CakeModel& c) { return d.id == c.cakeInfo->plateId; },
        "Redundant call for RefreshPlate. Already loading ", Datas::platePrefabBundles,
        Url<PlateDef>, &CakeModel::OnPlateBundleLoaded, &CakeModel::OnPlateBundleFailed);
    // Brings a standing plate back in line with the description. The resets come first because
    // ApplyPlateColors is given just the listed overrides: a slot whose override has been dropped
    // would otherwise keep its old color.
    if (shown && inDesigner && cakePlate) {
        SetPlateHiddenParts();
        cakePlate->ResetColors();
        cakePlate->ResetEmissionColors();
        ApplyPlateColors();
    }
    // Id 0 means no plate, so the flags shrink to no entries. For a real plate they are sized in
    // CheckPlateParts, once its pieces are known.
    if (cakeInfo->plateId == 0) SizeFlags(cakeInfo->isPlateColorized, cakeInfo->isPlateHinted, 0);
}

// Replaces the old plate with the loaded one. Arrived runs first because plate_.current, read
// below, says what to build; if it is null, the old plate still goes and the cake is left without
// one.
void CakeModel::OnPlateBundleLoaded(const AssetBundleEntityPtr& bundle) {
    part_loader::Arrived(*this, plate_, bundle, &CakeModel::OnPlateBundleLoaded,
                         &CakeModel::OnPlateBundleFailed);
    if (cakePlate) {
        // Unsubscribed before it is destroyed, so the outgoing plate can no longer write colors
        // into a description that now speaks of another plate.
        part_loader::UnsubscribeColors(*cakePlate, *this, plateWriteBack_);
        Destroy(cakePlate->node());
    }
    cakePlate = nullptr;
    if (!plate_.current) return;
    CakePlate* part = Build<CakePlate>(bundle, plate_.current->name, plateParent.get());
    if (!part) {
        // Without this, RefreshPlate would take the plate as already shown although nothing was
        // built.
        plate_.current = nullptr;
        return;
    }
    cakePlate = part;
    part->plateId = plate_.current->id;
    part_loader::SubscribeColors(*part, *this, plateWriteBack_);
    // Hidden parts, colors and number sizes all need cakePlate, so they follow its assignment
    // above.
    SetPlateHiddenParts();
    ApplyPlateColors();
    CheckPlateParts();
    part->SetNumberScale(cakeInfo->numberScale);
    SizeEnvironmentNumbers();
    // The name is copied into the lambda, which therefore does not depend on plate_.current still
    // being the same when it is called.
    const std::string name = plate_.current->bundle;
    CakeBundleSizeCheck::CheckBundleSize(
        bundle, [name] { return part_loader::BundleDefOf(Datas::platePrefabBundles, name); });
}

// The result of Failed decides whether the failure is reported; when it returns false, nothing is
// said.
void CakeModel::OnPlateBundleFailed(const AssetBundleEntityPtr& bundle) {
    if (part_loader::Failed(*this, plate_, bundle, &CakeModel::OnPlateBundleLoaded,
                            &CakeModel::OnPlateBundleFailed))
        ReportLoadingError(part_loader::FailureKind(bundle));
}

void CakeModel::SetPlateHiddenParts() {
    if (!cakePlate || !cakeInfo) return;
    // Pieces a previous cake hid come back first: only the listed ones stay hidden.
    for (const auto& piece : cakePlate->children())
        if (piece) piece->node().SetActive(true);
    // If pieces 1 and 2 were hidden and the list now holds just 2, the loop above has brought both
    // back and this one switches 2 off again.
    for (int index : cakeInfo->hiddenPlateParts) cakePlate->DisablePart(index);
}

// Runs after a plate, table or background has loaded and goes over all three, so parts that came
// earlier are sized by the same value as the newcomer.
void CakeModel::SizeEnvironmentNumbers() {
    if (!cakeInfo) return;
    const glm::vec3 scale = EnvironmentScale();
    // The smallest axis counts, so numbers do not outgrow the narrowest direction. A scale of (2,
    // 1, 3) with numberScale 0.5 gives 1 / 0.5 = 2; with numberScale 0 the divisor becomes 0.001
    // and the result 1000 instead of a division by zero.
    const float stand =
        std::min({scale.x, scale.y, scale.z}) / std::max(cakeInfo->numberScale, kLeastNumberScale);
    // The casts give the three pointers one common type, which the braced list needs. Parts that
    // are not there yet are null and are skipped.
    for (const OutlineObject* part : {static_cast<const OutlineObject*>(cakePlate.get()),
                                      static_cast<const OutlineObject*>(cakeTable.get()),
                                      static_cast<const OutlineObject*>(cakeBackground.get())})
        if (part)
            for (OutlineNumberScaler* scaler :
                 part->node().GetComponentsInChildren<OutlineNumberScaler>(true))
                scaler->StandAt(stand);
}

// ---- table ----

void CakeModel::RefreshTable() {
    if (!cakeInfo) return;
    // As with the plate, this has to be read before Refresh gets hold of table_.
    const bool shown = table_.current && table_.current->id == cakeInfo->tableId && !table_.loading;
    part_loader::Refresh(
        *this, table_, cakeTable, Datas::GetTableById(cakeInfo->tableId),
        +[](const TableDef& d, const CakeModel& c) { return d.id == c.cakeInfo->tableId; },
        "Redundant call for RefreshTable. Already loading ", Datas::tablePrefabBundles,
        Url<TableDef>, &CakeModel::OnTableBundleLoaded, &CakeModel::OnTableBundleFailed);
    // Resetting first clears colors whose overrides have left the description. A table has no
    // hidden parts to restore.
    if (shown && inDesigner && cakeTable) {
        cakeTable->ResetColors();
        cakeTable->ResetEmissionColors();
        ApplyTableColors();
    }
    if (cakeInfo->tableId == 0) SizeFlags(cakeInfo->isTableColorized, cakeInfo->isTableHinted, 0);
}

// Follows the same order as the plate: settle the slot, drop the old table, build, subscribe, then
// color and size.
void CakeModel::OnTableBundleLoaded(const AssetBundleEntityPtr& bundle) {
    part_loader::Arrived(*this, table_, bundle, &CakeModel::OnTableBundleLoaded,
                         &CakeModel::OnTableBundleFailed);
    if (cakeTable) {
        part_loader::UnsubscribeColors(*cakeTable, *this, tableWriteBack_);
        Destroy(cakeTable->node());
    }
    cakeTable = nullptr;
    if (!table_.current) return;
    CakeTable* part = Build<CakeTable>(bundle, table_.current->name, tableParent.get());
    if (!part) {
        // Forgets the table that could not be built, so a later RefreshTable does not count it as
        // shown.
        table_.current = nullptr;
        return;
    }
    cakeTable = part;
    part->tableId = table_.current->id;
    part_loader::SubscribeColors(*part, *this, tableWriteBack_);
    ApplyTableColors();
    CheckTableParts();
    part->SetNumberScale(cakeInfo->numberScale);
    SizeEnvironmentNumbers();
    // This further check applies to tables and backgrounds in the coloring game; the plate goes
    // without it.
    if (OutlineLook::inColoringGame) CakeBundleSizeCheck::CheckBackgroundBundle(bundle);
    const std::string name = table_.current->bundle;
    CakeBundleSizeCheck::CheckBundleSize(
        bundle, [name] { return part_loader::BundleDefOf(Datas::tablePrefabBundles, name); });
}

void CakeModel::OnTableBundleFailed(const AssetBundleEntityPtr& bundle) {
    if (part_loader::Failed(*this, table_, bundle, &CakeModel::OnTableBundleLoaded,
                            &CakeModel::OnTableBundleFailed))
        ReportLoadingError(part_loader::FailureKind(bundle));
}

// ---- background ----

void CakeModel::RefreshBackground() {
    if (!cakeInfo) return;
    // Backgrounds are looked up by name, unlike plates and tables, which go by number. An empty
    // name means no background.
    const auto wanted = Datas::GetBackgroundByName(cakeInfo->backgroundId);
    // True unless the wanted background already stands and nothing is loading. Asking for the
    // standing one while another loads therefore counts as a change.
    const bool changing =
        !(background_.current && background_.current->name == cakeInfo->backgroundId) ||
        background_.loading;
    const bool shown = !changing;
    // True when this very background is already on its way. With "a" standing and "b" loading,
    // asking for "b" is redundant and asking for "a" is not. Both answers must be taken before
    // Refresh alters the slot.
    const bool redundant =
        background_.loading && background_.loading->name == cakeInfo->backgroundId;
    if (!wanted && !cakeInfo->backgroundId.empty())
        Log::Warning("Background \"{}\" is not in the catalogue: the cake is shown without one",
                     cakeInfo->backgroundId);
    part_loader::Refresh(
        *this, background_, cakeBackground, wanted,
        +[](const BackgroundDef& d, const CakeModel& c) {
            return d.name == c.cakeInfo->backgroundId;
        },
        "Redundant call for RefreshBackground. Already loading ", Datas::backgroundPrefabBundles,
        Url<BackgroundDef>, &CakeModel::OnBackgroundBundleLoaded,
        &CakeModel::OnBackgroundBundleFailed);
    if (shown && inDesigner && cakeBackground) {
        cakeBackground->ResetColors();
        cakeBackground->ResetEmissionColors();
        ApplyBackgroundColors();
    }
    // Only a background that the catalogue knows decides about the table.
    if (changing && !redundant && wanted) UpdateTableForBackground();
    if (cakeInfo->backgroundId.empty())
        SizeFlags(cakeInfo->isBackColorized, cakeInfo->isBackHinted, 0);
}

void CakeModel::OnBackgroundBundleLoaded(const AssetBundleEntityPtr& bundle) {
    part_loader::Arrived(*this, background_, bundle, &CakeModel::OnBackgroundBundleLoaded,
                         &CakeModel::OnBackgroundBundleFailed);
    if (cakeBackground) {
        part_loader::UnsubscribeColors(*cakeBackground, *this, backgroundWriteBack_);
        Destroy(cakeBackground->node());
    }
    cakeBackground = nullptr;
    if (!background_.current) return;
    // The background hangs under tableParent like the table; it has no parent node of its own.
    CakeBackground* part =
        Build<CakeBackground>(bundle, background_.current->name, tableParent.get());
    if (!part) {
        background_.current = nullptr;
        return;
    }
    cakeBackground = part;
    // The part gets the catalogue entry's id, whereas backgroundId in the cake's description holds
    // the entry's name.
    part->backgroundId = background_.current->id;
    part_loader::SubscribeColors(*part, *this, backgroundWriteBack_);
    ApplyBackgroundColors();
    CheckBackgroundParts();
    part->SetNumberScale(cakeInfo->numberScale);
    SizeEnvironmentNumbers();
    if (OutlineLook::inColoringGame) CakeBundleSizeCheck::CheckBackgroundBundle(bundle);
    const std::string name = background_.current->bundle;
    CakeBundleSizeCheck::CheckBundleSize(
        bundle, [name] { return part_loader::BundleDefOf(Datas::backgroundPrefabBundles, name); });
}

void CakeModel::OnBackgroundBundleFailed(const AssetBundleEntityPtr& bundle) {
    if (part_loader::Failed(*this, background_, bundle, &CakeModel::OnBackgroundBundleLoaded,
                            &CakeModel::OnBackgroundBundleFailed))
        ReportLoadingError(part_loader::FailureKind(bundle));
}

// Makes the cake's table agree with its background: a background that uses a table gets one if the
// cake has none, and one that does not takes the table away. RefreshTable then carries out the
// change.
void CakeModel::UpdateTableForBackground() {
    if (!cakeInfo) return;
    const auto background = Datas::GetBackgroundByName(cakeInfo->backgroundId);
    if (!background) return;
    if (background->useTable) {
        // A table the cake already has is kept, whichever it is.
        if (cakeInfo->tableId != 0) return;
        // The choice falls to the default table, then to the first in the catalogue, and with an
        // empty catalogue the id stays 0.
        if (auto table = Datas::GetTableByName(kDefaultTable))
            cakeInfo->tableId = table->id;
        else
            cakeInfo->tableId = Datas::tableDefs.empty() ? 0 : Datas::tableDefs.front()->id;
        RefreshTable();
        return;
    }
    if (cakeInfo->tableId == 0) return;
    // Id and colors are cleared before RefreshTable reads them. Dropping the colors as well keeps
    // overrides made for this table from landing on one chosen later.
    cakeInfo->tableId = 0;
    cakeInfo->ResetTableColors();
    RefreshTable();
}

bool CakeModel::IsNeedToLimitCamera() const {
    if (!cakeInfo) return false;
    std::string id = cakeInfo->backgroundId;
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char may hold. "GrassGlade" becomes "grassglade" and matches.
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return id == kCameraLimitingBackground;
}

// ---- colors and flags ----

void CakeModel::ApplyPlateColors() {
    // Reads cakeInfo without a check, as do the two methods below, so a description must be set
    // before any of them is called.
    ApplyColors(cakePlate.get(), cakeInfo->plateColors, cakeInfo->plateEmissionColors);
}
void CakeModel::ApplyTableColors() {
    ApplyColors(cakeTable.get(), cakeInfo->tableColors, cakeInfo->tableEmissionColors);
}
void CakeModel::ApplyBackgroundColors() {
    ApplyColors(cakeBackground.get(), cakeInfo->backgroundColors,
                cakeInfo->backgroundEmissionColors);
}
// Fits the colored and hinted flags to the number of pieces, which is known once the plate is
// built. Without a plate the flags stay as they are.
void CakeModel::CheckPlateParts() {
    if (cakePlate)
        SizeFlags(cakeInfo->isPlateColorized, cakeInfo->isPlateHinted, PiecesOf(cakePlate.get()));
}
void CakeModel::CheckTableParts() {
    if (cakeTable)
        SizeFlags(cakeInfo->isTableColorized, cakeInfo->isTableHinted, PiecesOf(cakeTable.get()));
}
void CakeModel::CheckBackgroundParts() {
    if (cakeBackground)
        SizeFlags(cakeInfo->isBackColorized, cakeInfo->isBackHinted,
                  PiecesOf(cakeBackground.get()));
}

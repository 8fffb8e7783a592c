/*
 * Replays the fills of a recording in step with a clip. A clip event arrives with a record index,
 * which picks an entry of `objects`; that object is traced to the cake part it belongs to, and
 * HCPartFill paints it. The next entry goes the other way, from live part through its description
 * to a palette index, and is selected after a wait. Indexes out of range and empty references end
 * a step quietly, so a part that has left the cake costs only its own fill or selection.
 */
#include "coloring/recorder/hc_playback_helper.h"

#include <engine/core/clip_player.h>
#include <engine/core/node.h>
#include <engine/core/transform.h>
#include <engine/render/camera.h>

#include <optional>

#include "cake/decor_info.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/environment_parts.h"
#include "cake/live/outline_object.h"
#include "cake/live/tier_parts.h"
#include "camera/game_camera.h"
#include "coloring/hc_part_fill.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/part_kinds.h"
#include "coloring/palette/hc_decors_list.h"

// Passes the remap to the single references and to the elements of `objects`; a reference member
// added to the class has to be added here too, or it keeps its old target.
void HCPlaybackHelper::RemapRefs(const engine::RefRemap& remap) {
    silhouetteEditor.Remap(remap);
    decorsList.Remap(remap);
    animation.Remap(remap);
    for (auto& o : objects) o.Remap(remap);
}

void HCPlaybackHelper::Play() {
    if (animation) animation->Play();
}

void HCPlaybackHelper::Stop() {
    if (animation) animation->Stop();
}

namespace {
// PartKinds hands its callbacks a tag value, not a type; this turns the tag's type into the part
// class it stands for.
template <class Kind>
using KindOf = typename Kind::type;

LayerInfo* TierOf(CakeModel* model, int layerIndex) {
    CakeLayer* layer = model ? model->GetLayer(layerIndex) : nullptr;
    return layer ? layer->layerInfo.get() : nullptr;
}

// The palette entry of a part of each kind; none when the part lacks its description.
template <class Lookup>
std::optional<int> TierEntry(CakeModel* model, int layerIndex, Lookup lookup) {
    const LayerInfo* tier = TierOf(model, layerIndex);
    if (!tier) return std::nullopt;
    return lookup(*tier);
}
// The EntryOf overloads share one signature so that the generic callback in SelectItem can call
// them for whichever part type it receives. That is why some take a model they don't use.
std::optional<int> EntryOf(HCDecorsList& list, CakeModel*, CakeDecor& decor) {
    if (!decor.decorInfo) return std::nullopt;
    return list.IndexOfDecor(*decor.decorInfo);
}
std::optional<int> EntryOf(HCDecorsList& list, CakeModel*, CakeGarniture& garniture) {
    if (!garniture.garnitureInfo) return std::nullopt;
    return list.IndexOfGarniture(*garniture.garnitureInfo);
}
std::optional<int> EntryOf(HCDecorsList& list, CakeModel* model, CakeBase& base) {
    return TierEntry(model, base.layerIndex, [&](const LayerInfo& tier) { return list.IndexOfBase(tier); });
}
std::optional<int> EntryOf(HCDecorsList& list, CakeModel* model, CakeTopping& topping) {
    return TierEntry(model, topping.layerIndex, [&](const LayerInfo& tier) { return list.IndexOfTopping(tier); });
}
std::optional<int> EntryOf(HCDecorsList& list, CakeModel* model, CakeRibbon& ribbon) {
    return TierEntry(model, ribbon.layerIndex, [&](const LayerInfo& tier) { return list.IndexOfRibbon(tier); });
}
std::optional<int> EntryOf(HCDecorsList& list, CakeModel*, CakePlate& plate) { return list.IndexOfPlate(plate.plateId); }
std::optional<int> EntryOf(HCDecorsList& list, CakeModel*, CakeTable& table) { return list.IndexOfTable(table.tableId); }
std::optional<int> EntryOf(HCDecorsList& list, CakeModel*, CakeBackground&) { return list.IndexOfBackground(); }
}  // namespace

OutlineObject* HCPlaybackHelper::ObjectAt(int index) const {
    if (index < 0 || index >= static_cast<int>(objects.size())) return nullptr;
    return objects[static_cast<std::size_t>(index)].get();
}

void HCPlaybackHelper::SelectItem(int index) {
    if (index < 0 || index >= static_cast<int>(objects.size())) return;
    SelectItem(ObjectAt(index));
}

// Works without a silhouette editor: the model is then null, which rules out only the tier parts,
// as they need the model to reach their description.
void HCPlaybackHelper::SelectItem(OutlineObject* o) {
    if (!o || !decorsList) return;
    HCDecorsList& list = *decorsList;
    CakeModel* model = silhouetteEditor ? silhouetteEditor->cakeModel.get() : nullptr;
    std::optional<int> index;
    PartKinds::First([&](auto kind) { return o->node().GetComponentInParent<KindOf<decltype(kind)>>(true); },
                     [&](auto& part) { index = EntryOf(list, model, part); });
    // No index means the part or its description wasn't found, and the current selection stays as
    // it is.
    if (index) list.SelectItem(*index);
}

void HCPlaybackHelper::FillItem(int index) {
    if (index < 0 || index >= static_cast<int>(objects.size())) return;
    FillItem(ObjectAt(index));
}

void HCPlaybackHelper::FillItem(OutlineObject* o) {
    CakeModel* model = silhouetteEditor ? silhouetteEditor->cakeModel.get() : nullptr;
    if (!o || !decorsList || !model) return;
    // The object itself is filled whole; a piece only itself, through the part it belongs to.
    OutlineObject* owner = nullptr;
    // The first pass asks whether the object is itself a part, the second whether a parent is one.
    // A base yields itself as owner and is filled whole; a piece under that base yields the base
    // as owner and passes its own node along.
    for (const bool self : {true, false}) {
        PartKinds::First(
            [&](auto kind) -> KindOf<decltype(kind)>* {
                using Part = KindOf<decltype(kind)>;
                return self ? dynamic_cast<Part*>(o) : o->node().GetComponentInParent<Part>(true);
            },
            [&](OutlineObject& part) { owner = &part; });
        if (owner) break;
    }
    if (owner) Fill(*owner, owner == o ? nullptr : &o->node());
}

void HCPlaybackHelper::Fill(OutlineObject& o, engine::Node* part) {
    CakeModel* model = silhouetteEditor ? silhouetteEditor->cakeModel.get() : nullptr;
    if (!model) return;
    if (!part) {
        HCPartFill::FillAll(*model, decorsList.get(), o);
        return;
    }
    HCPartFill::FillPiece(*model, decorsList.get(), o, part, HCPartFill::ViewportOf(part->transform().position()));
}

// With ten objects, event 9 fills the last one and schedules index 10, which SelectItem ignores,
// so the end of the clip needs no special case.
void HCPlaybackHelper::FillItemSelectNext(int index) {
    FillItem(index);
    StartRoutine(SelectItemLater(index + 1));
}

engine::Routine HCPlaybackHelper::SelectItemLater(int index) {
    // The object is looked up after the wait, so the selection follows what `objects` holds at
    // that moment.
    co_await engine::Seconds{selectNextDelay};
    SelectItem(index);
}

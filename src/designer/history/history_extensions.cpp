/*
 * Turns the details of an edit into a history item and registers it with the given
 * CakeEditHistory. These functions only record: they read ids and indices from the objects passed
 * in and leave the cake as it is. Overloads taking descriptions or live objects reduce them to ids
 * first, so the transform and replace items built here hold no pointer to a live decoration or
 * garnish. Nearly everything then passes through Record, which builds the item and hands it over.
 */
#include "designer/history/history_extensions.h"

#include "cake/cake_info.h"
#include "cake/decor_info.h"
#include "cake/layer_info.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_layer.h"
#include "designer/history/cake_edit_history.h"
#include "designer/history/decor_history_items.h"
#include "designer/history/garniture_history_items.h"
#include "cake/garniture_info.h"
#include "cake/live/cake_garniture.h"

namespace HistoryExtensions {
namespace {

// Item is named by the caller and the remaining arguments go to its constructor unchanged, so
// their order must match that constructor; many neighbours share a type and a swap would still
// compile.
template <class Item, class... Args>
void Record(CakeEditHistory& h, Args&&... args) {
    // Built before registering, so an item refusing its arguments leaves the history as it was.
    auto item = std::make_shared<Item>(std::forward<Args>(args)...);
    // The local pointer is moved, so Record keeps no share in the item after this call.
    h.RegisterItem(std::move(item));
}

// Keeps the order of the input, since the value lists are matched to the ids by position. Entries
// must not be null: there is no placeholder here as there is for garnishes.
std::vector<int> IdsOf(const DecorInfos& infos) {
    std::vector<int> ids;
    ids.reserve(infos.size());
    for (const auto& info : infos) ids.push_back(info->instanceId);
    return ids;
}

// Each decoration must be non-null and have its decorInfo, from which the id is read.
std::vector<int> IdsOf(const std::vector<CakeDecor*>& decors) {
    std::vector<int> ids;
    ids.reserve(decors.size());
    for (const CakeDecor* decor : decors) ids.push_back(decor->decorInfo->instanceId);
    return ids;
}

// Pairs the tiers with copies of the old and new values. Only layerIndex is kept from each layer,
// so the layers must be non-null and in the same order as the values. Lengths are not compared
// here.
template <class T>
LayerValues<T> TierValues(const std::vector<CakeLayer*>& layers, const std::vector<T>& prev, const std::vector<T>& next) {
    LayerValues<T> values{{}, prev, next};
    for (const CakeLayer* layer : layers) values.layersIndecies.push_back(layer->layerIndex);
    return values;
}

}  // namespace

void RegisterBaseChange(CakeEditHistory& h, int layerIndex, int prevBaseId, int newBaseId) {
    Record<BaseHistoryItem>(h, layerIndex, prevBaseId, newBaseId);
}
// Only the old rotation is recorded beside the two ids; there is no new one to pass.
void RegisterToppingChange(CakeEditHistory& h, int layerIndex, int prevToppingId, int newToppingId, float prevRotation) {
    Record<ToppingHistoryItem>(h, layerIndex, prevToppingId, newToppingId, prevRotation);
}
void RegisterToppingRotating(CakeEditHistory& h, int layerIndex, float prevAngle, float newAngle) {
    Record<ToppingRotateHistoryItem>(h, layerIndex, prevAngle, newAngle);
}
// As with toppings, the old placement is recorded, here rotation and height, without a new
// counterpart.
void RegisterRibbonChange(CakeEditHistory& h, int layerIndex, int prevRibbonId, int newRibbonId, float prevRotation, float prevHeight) {
    Record<RibbonHistoryItem>(h, layerIndex, prevRibbonId, newRibbonId, prevRotation, prevHeight);
}
void RegisterRibbonRotating(CakeEditHistory& h, int layerIndex, float prevAngle, float newAngle) {
    Record<RibbonRotateHistoryItem>(h, layerIndex, prevAngle, newAngle);
}
void RegisterRibbonMoving(CakeEditHistory& h, int layerIndex, float prevHeight, float newHeight) {
    Record<RibbonMoveHistoryItem>(h, layerIndex, prevHeight, newHeight);
}

// The trailing false marks an addition, so Undo removes the decoration and Redo adds it again.
void RegisterDecorAdding(CakeEditHistory& h, std::shared_ptr<DecorInfo> decorInfo) {
    Record<DecorHistoryItem>(h, std::move(decorInfo), false);
}
void RegisterMultipleDecorsAdding(CakeEditHistory& h, DecorInfos decorInfos) {
    Record<MultipleDecorsHistoryItem>(h, std::move(decorInfos), false);
}
// The copies come first and the originals second; both have the same type, and exchanging them
// would make Undo remove the originals. selectOriginals only affects Redo.
void RegisterDecorDuplicating(CakeEditHistory& h, DecorInfos decorInfos, DecorInfos originals, bool selectOriginals) {
    Record<DecorDuplicateHistoryItem>(h, std::move(decorInfos), std::move(originals), selectOriginals);
}
// The same item as for adding, with true for a deletion: Undo adds the described decoration and
// Redo removes it by its instance id.
void RegisterDecorDeleting(CakeEditHistory& h, std::shared_ptr<DecorInfo> decorInfo) {
    Record<DecorHistoryItem>(h, std::move(decorInfo), true);
}
void RegisterMultipleDecorsDeleting(CakeEditHistory& h, DecorInfos decorInfos) {
    Record<MultipleDecorsHistoryItem>(h, std::move(decorInfos), true);
}

// prevUp and newUp are used as rotations: they become the rot of the old and new DecorPlace and
// are applied as local Euler angles, not as up vectors.
void RegisterDecorMoving(CakeEditHistory& h, const DecorInfo& decorInfo, glm::vec3 prevPos, glm::vec3 newPos, glm::vec3 prevUp,
                         glm::vec3 newUp) {
    Record<DecorMoveHistoryItem>(h, decorInfo.instanceId, prevPos, newPos, prevUp, newUp);
}
// Throws std::invalid_argument if one of the four lists differs in length from ids, and nothing is
// registered then. No links are given, so undo and redo leave tiers, stacking and parents alone.
void RegisterMultipleDecorsMoving(CakeEditHistory& h, std::vector<int> ids, const Vec3s& prevPos, const Vec3s& newPos,
                                  const Vec3s& prevRots, const Vec3s& newRots) {
    Record<MultipleDecorsMovingHistoryItem>(h, std::move(ids), prevPos, newPos, prevRots, newRots);
}
void RegisterMultipleDecorsMoving(CakeEditHistory& h, const DecorInfos& infos, const Vec3s& prevPos, const Vec3s& newPos,
                                  const Vec3s& prevRots, const Vec3s& newRots) {
    RegisterMultipleDecorsMoving(h, IdsOf(infos), prevPos, newPos, prevRots, newRots);
}
// Reads the ids from the live decorations now, so the item doesn't depend on those objects still
// existing when it is undone.
void RegisterMultipleDecorsMoving(CakeEditHistory& h, const std::vector<CakeDecor*>& decors, const Vec3s& prevPos, const Vec3s& newPos,
                                  const Vec3s& prevRots, const Vec3s& newRots) {
    RegisterMultipleDecorsMoving(h, IdsOf(decors), prevPos, newPos, prevRots, newRots);
}
// For moves that also change what a decoration stands on or which tier it belongs to. The links
// are not checked against the length of decors, as they may name decorations that were not dragged
// themselves. ChangedDecorLinks produces such a pair of lists from two snapshots.
void RegisterMultipleDecorsMoving(CakeEditHistory& h, const std::vector<CakeDecor*>& decors, const Vec3s& prevPos, const Vec3s& newPos,
                                  const Vec3s& prevRots, const Vec3s& newRots, std::vector<DecorLink> prevLinks,
                                  std::vector<DecorLink> newLinks) {
    Record<MultipleDecorsMovingHistoryItem>(h, IdsOf(decors), prevPos, newPos, prevRots, newRots, std::move(prevLinks),
                                            std::move(newLinks));
}

// The description only supplies the instance id; the angles to restore come from the arguments,
// not from its present state.
void RegisterDecorRotating(CakeEditHistory& h, const DecorInfo& decorInfo, glm::vec3 prevAngles, glm::vec3 newAngles) {
    Record<DecorRotateHistoryItem>(h, decorInfo.instanceId, prevAngles, newAngles);
}
// The lists are taken by value and moved on into the item. Each must have one entry per id, or the
// item's constructor throws.
void RegisterMultipleDecorsRotating(CakeEditHistory& h, std::vector<int> ids, Vec3s prevAngles, Vec3s newAngles) {
    Record<MultipleDecorsRotateHistoryItem>(h, std::move(ids), std::move(prevAngles), std::move(newAngles));
}
void RegisterMultipleDecorsRotating(CakeEditHistory& h, const DecorInfos& infos, Vec3s prevAngles, Vec3s newAngles) {
    RegisterMultipleDecorsRotating(h, IdsOf(infos), std::move(prevAngles), std::move(newAngles));
}
void RegisterMultipleDecorsRotating(CakeEditHistory& h, const std::vector<CakeDecor*>& decors, Vec3s prevAngles, Vec3s newAngles) {
    RegisterMultipleDecorsRotating(h, IdsOf(decors), std::move(prevAngles), std::move(newAngles));
}

// The single item fills its one-element lists itself, so it has no lengths to check, and it leaves
// the selection as it is.
void RegisterDecorScaling(CakeEditHistory& h, const DecorInfo& decorInfo, glm::vec3 prevScale, glm::vec3 newScale) {
    Record<DecorScaleHistoryItem>(h, decorInfo.instanceId, prevScale, newScale);
}
// The same length rule applies as for rotating: 2 ids with 2 old scales and 1 new scale throws
// before the history is touched.
void RegisterMultipleDecorsScaling(CakeEditHistory& h, std::vector<int> ids, Vec3s prevScales, Vec3s newScales) {
    Record<MultipleDecorsScaleHistoryItem>(h, std::move(ids), std::move(prevScales), std::move(newScales));
}
void RegisterMultipleDecorsScaling(CakeEditHistory& h, const DecorInfos& infos, Vec3s prevScales, Vec3s newScales) {
    RegisterMultipleDecorsScaling(h, IdsOf(infos), std::move(prevScales), std::move(newScales));
}
void RegisterMultipleDecorsScaling(CakeEditHistory& h, const std::vector<CakeDecor*>& decors, Vec3s prevScales, Vec3s newScales) {
    RegisterMultipleDecorsScaling(h, IdsOf(decors), std::move(prevScales), std::move(newScales));
}

// The descriptions already carry their new item ids; those are what a redo brings back.
void RegisterMultipleDecorsReplacing(CakeEditHistory& h, const DecorInfos& decorInfos, const std::vector<int>& prevDecorIds) {
    // Must be called after the descriptions have changed. If a decoration went from item 7 to item
    // 9, prevDecorIds holds 7 and 9 is read here; Undo then writes 7 and Redo writes 9.
    std::vector<int> newIds;
    for (const auto& info : decorInfos) newIds.push_back(info->id);
    // The first list names the decorations by instance id, the other two hold item ids. Lengths
    // are not checked: undo stops at the shorter list.
    Record<MultipleDecorsReplaceHistoryItem>(h, IdsOf(decorInfos), prevDecorIds, std::move(newIds));
}

// A distance of 0 may be passed for either side and stands for the resting height of the
// decoration when the item is applied.
void RegisterDecorShifting(CakeEditHistory& h, const DecorInfo& decorInfo, float prevDistance, float newDistance) {
    Record<DecorShiftHistoryItem>(h, decorInfo.instanceId, prevDistance, newDistance);
}
// Element i of both distance lists belongs to ids[i]; a difference in length throws.
void RegisterMultipleDecorsShifting(CakeEditHistory& h, std::vector<int> ids, std::vector<float> prevDistances,
                                    std::vector<float> newDistances) {
    Record<MultipleDecorsShiftHistoryItemcs>(h, std::move(ids), std::move(prevDistances), std::move(newDistances));
}
void RegisterMultipleDecorsShifting(CakeEditHistory& h, const DecorInfos& infos, std::vector<float> prevDistances,
                                    std::vector<float> newDistances) {
    RegisterMultipleDecorsShifting(h, IdsOf(infos), std::move(prevDistances), std::move(newDistances));
}
void RegisterMultipleDecorsShifting(CakeEditHistory& h, const std::vector<CakeDecor*>& decors, std::vector<float> prevDistances,
                                    std::vector<float> newDistances) {
    RegisterMultipleDecorsShifting(h, IdsOf(decors), std::move(prevDistances), std::move(newDistances));
}

// Adding and removing a tier share one item type; the last argument is false here and true for a
// removal.
void RegisterLayerAdding(CakeEditHistory& h, std::shared_ptr<LayerInfo> layerInfo, int layerIndex) {
    Record<LayerHistoryItem>(h, std::move(layerInfo), layerIndex, false);
}
void RegisterLayerRemoving(CakeEditHistory& h, std::shared_ptr<LayerInfo> layerInfo, int layerIndex) {
    Record<LayerHistoryItem>(h, std::move(layerInfo), layerIndex, true);
}
// The two cake states are handed on as shared pointers, and no copy is made here.
void RegisterFullCakeChange(CakeEditHistory& h, std::shared_ptr<CakeInfo> prevState, std::shared_ptr<CakeInfo> newState) {
    Record<FullCakeHistoryItem>(h, std::move(prevState), std::move(newState));
}
void RegisterPlateChange(CakeEditHistory& h, int prevPlateId, int newPlateId) { Record<PlateHistoryItem>(h, prevPlateId, newPlateId); }
void RegisterTableChange(CakeEditHistory& h, int prevTableId, int newTableId) { Record<TableHistoryItem>(h, prevTableId, newTableId); }
// Backgrounds are identified by strings, unlike plates and tables, whose ids are integers.
void RegisterBackgroundChange(CakeEditHistory& h, std::string prevBackgroundId, std::string newBackgroundId) {
    Record<BackgroundHistoryItem>(h, std::move(prevBackgroundId), std::move(newBackgroundId));
}

// Only the tier's index is read from the layer; no reference to the live object goes into the
// item.
void RegisterLayerMoving(CakeEditHistory& h, const CakeLayer& layer, glm::vec3 prevOffset, glm::vec3 newOffset) {
    Record<LayerMoveHistoryItem>(h, layer.layerIndex, prevOffset, newOffset);
}
void RegisterLayerRotating(CakeEditHistory& h, const CakeLayer& layer, glm::vec3 prevAngles, glm::vec3 newAngles) {
    Record<LayerRotateHistoryItem>(h, layer.layerIndex, prevAngles, newAngles);
}
void RegisterLayerScaling(CakeEditHistory& h, const CakeLayer& layer, float prevScale, float newScale) {
    Record<LayerScaleHistoryItem>(h, layer.layerIndex, prevScale, newScale);
}
// Offsets are matched to layers by position, so prevOffsets[i] and newOffsets[i] must belong to
// layers[i].
void RegisterMultipleLayersMoving(CakeEditHistory& h, const std::vector<CakeLayer*>& layers, const Vec3s& prevOffsets,
                                  const Vec3s& newOffsets) {
    Record<MultipleLayersMoveHistoryItem>(h, TierValues(layers, prevOffsets, newOffsets));
}
void RegisterMultipleLayersRotating(CakeEditHistory& h, const std::vector<CakeLayer*>& layers, const Vec3s& prevAngles,
                                    const Vec3s& newAngles) {
    Record<MultipleLayersRotateHistoryItem>(h, TierValues(layers, prevAngles, newAngles));
}
void RegisterMultipleLayersScaling(CakeEditHistory& h, const std::vector<CakeLayer*>& layers, const std::vector<float>& prevScales,
                                   const std::vector<float>& newScales) {
    Record<MultipleLayersScaleHistoryItem>(h, TierValues(layers, prevScales, newScales));
}

}  // namespace HistoryExtensions

namespace HistoryExtensions {
namespace {

// The two halves of a garnish's name as parallel lists: layers[i] and ids[i] together identify
// garnish i.
struct GarnitureKeys {
    std::vector<int> layers;
    std::vector<int> ids;
};

GarnitureKeys KeysOf(const GarnitureInfos& infos) {
    GarnitureKeys k;
    for (const auto& g : infos) {
        // A null entry gets the placeholder tier -1 and id 0 instead of being dropped, which keeps
        // the lists in step with the values. For garnishes A, null, B with angles 10, 20, 30, B
        // stays at index 2 and keeps 30; without the placeholder it would take 20.
        k.layers.push_back(g ? g->relatedLayer : -1);
        k.ids.push_back(g ? g->instanceId : 0);
    }
    return k;
}

GarnitureKeys KeysOf(const Garnitures& garnitures) {
    GarnitureKeys k;
    for (const CakeGarniture* g : garnitures) {
        // A garnish without a description is treated like a null one, because both halves of its
        // key come from there.
        const GarnitureInfo* info = g ? g->garnitureInfo.get() : nullptr;
        k.layers.push_back(info ? info->relatedLayer : -1);
        k.ids.push_back(info ? info->instanceId : 0);
    }
    return k;
}

}  // namespace

// A single garnish uses its own item type, which doesn't select the garnish when it is brought
// back; the calls for several do.
void RegisterGarnitureAdding(CakeEditHistory& h, std::shared_ptr<GarnitureInfo> garnitureInfo) {
    Record<GarnitureHistoryItem>(h, std::move(garnitureInfo), false);
}
void RegisterGarnitureDeleting(CakeEditHistory& h, std::shared_ptr<GarnitureInfo> garnitureInfo) {
    Record<GarnitureHistoryItem>(h, std::move(garnitureInfo), true);
}
// Both numbers are needed, since the garnish is looked up inside its tier. The tier index comes
// before the instance id.
void RegisterGarnitureRotating(CakeEditHistory& h, int layerIndex, int garnitureInstanceId, float prevAngle, float newAngle) {
    Record<GarnitureRotateHistoryItem>(h, layerIndex, garnitureInstanceId, prevAngle, newAngle);
}
void RegisterGarnitureShifting(CakeEditHistory& h, int layerIndex, int garnitureInstanceId, float prevHeight, float newHeight) {
    Record<GarnitureShiftHistoryItem>(h, layerIndex, garnitureInstanceId, prevHeight, newHeight);
}
void RegisterGarnitureScaling(CakeEditHistory& h, int layerIndex, int garnitureInstanceId, glm::vec3 prevScale, glm::vec3 newScale) {
    Record<GarnitureScaleHistoryItem>(h, layerIndex, garnitureInstanceId, prevScale, newScale);
}
// There is no choice about selecting the originals as there is for decorations: Redo selects the
// copies and Undo turns to the originals.
void RegisterGarnitureDuplicating(CakeEditHistory& h, GarnitureInfos garnitureInfos, GarnitureInfos originals) {
    Record<GarnitureDuplicateHistoryItem>(h, std::move(garnitureInfos), std::move(originals));
}
void RegisterMultipleGarnituresAdding(CakeEditHistory& h, GarnitureInfos garnitureInfos) {
    Record<MultipleGarnituresHistoryItem>(h, std::move(garnitureInfos), false);
}
void RegisterMultipleGarnituresDeleting(CakeEditHistory& h, GarnitureInfos garnitureInfos) {
    Record<MultipleGarnituresHistoryItem>(h, std::move(garnitureInfos), true);
}
// Unlike the decoration calls, a difference in length doesn't throw; the surplus is ignored when
// the item is applied.
void RegisterMultipleGarnituresRotating(CakeEditHistory& h, const GarnitureInfos& garnitureInfos, std::vector<float> prevAngles,
                                        std::vector<float> newAngles) {
    auto k = KeysOf(garnitureInfos);
    Record<MultipleGarnituresRotateHistoryItem>(h, std::move(k.layers), std::move(k.ids), std::move(prevAngles), std::move(newAngles));
}
// The keys are read from the live garnishes now, and only those numbers are kept.
void RegisterMultipleGarnituresRotating(CakeEditHistory& h, const Garnitures& garnitures, std::vector<float> prevAngles,
                                        std::vector<float> newAngles) {
    auto k = KeysOf(garnitures);
    Record<MultipleGarnituresRotateHistoryItem>(h, std::move(k.layers), std::move(k.ids), std::move(prevAngles), std::move(newAngles));
}
// Heights are matched to garnishes by position, placeholders for null entries included.
void RegisterMultipleGarnituresShifting(CakeEditHistory& h, const GarnitureInfos& garnitureInfos, std::vector<float> prevHeights,
                                        std::vector<float> newHeights) {
    auto k = KeysOf(garnitureInfos);
    Record<MultipleGarnituresShiftHistoryItem>(h, std::move(k.layers), std::move(k.ids), std::move(prevHeights), std::move(newHeights));
}
void RegisterMultipleGarnituresShifting(CakeEditHistory& h, const Garnitures& garnitures, std::vector<float> prevHeights,
                                        std::vector<float> newHeights) {
    auto k = KeysOf(garnitures);
    Record<MultipleGarnituresShiftHistoryItem>(h, std::move(k.layers), std::move(k.ids), std::move(prevHeights), std::move(newHeights));
}
void RegisterMultipleGarnituresReplacing(CakeEditHistory& h, const GarnitureInfos& garnituresInfos, const std::vector<int>& prevGarnitureIds) {
    // Four lists are filled in step, one element per garnish, so index i means the same garnish in
    // each.
    std::vector<int> ids, layers, oldIds, newIds;
    for (size_t i = 0; i < garnituresInfos.size(); ++i) {
        const auto& g = garnituresInfos[i];
        ids.push_back(g ? g->instanceId : 0);
        layers.push_back(g ? g->relatedLayer : -1);
        // A missing previous id is filled with 0 to keep the lengths equal: 3 garnishes with
        // previous ids 5 and 6 give 5, 6, 0.
        oldIds.push_back(i < prevGarnitureIds.size() ? prevGarnitureIds[i] : 0);
        // Read from the description at this moment, so the new item id must already be in place
        // when the change is recorded.
        newIds.push_back(g ? g->id : 0);
    }
    // This item takes instance ids before tiers, the reverse of the transform items; both are
    // lists of int, so the compiler won't notice a swap.
    Record<MultipleGarnituresReplaceHistoryItem>(h, std::move(ids), std::move(layers), std::move(oldIds), std::move(newIds));
}
// Each scale is a full vector, written to the description and to the pivot as it stands, not
// multiplied with the present one.
void RegisterMultipleGarnituresScaling(CakeEditHistory& h, const Garnitures& garnitures, Vec3s prevScales, Vec3s newScales) {
    auto k = KeysOf(garnitures);
    Record<MultipleGarnituresScaleHistoryItem>(h, std::move(k.layers), std::move(k.ids), std::move(prevScales), std::move(newScales));
}

}  // namespace HistoryExtensions

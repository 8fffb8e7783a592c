/*
 * Free functions that turn a finished designer change into an entry of the CakeEditHistory passed
 * in. Where a change has a before and an after value, the before value comes first, so undo and
 * redo each have their own side. Calls for several objects take parallel lists in which entry i of
 * each list belongs to the same object. Overloads of one name differ in how they point at the
 * objects: by instance id, by description or by live object.
 */
#pragma once
// HistoryExtensions: the recording calls, one per kind of undoable designer
// change. Each builds its history item from the values given and registers
// it; nobody else builds items. Record after the change was applied, and
// record nothing when nothing changed. Descriptions passed whole are shared,
// not copied: for whole-cake changes pass states that nothing changes any
// more. The calls for several decorations throw std::invalid_argument on
// value arrays of the wrong length, before anything is recorded.

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

class CakeDecor;
class CakeEditHistory;
class CakeInfo;
class CakeLayer;
class DecorInfo;
// Unlike the classes around it, this one is passed inside a std::vector by value, so a caller of
// the drag overload needs its full definition, while this header does not.
struct DecorLink;
class CakeGarniture;
class GarnitureInfo;
class LayerInfo;

namespace HistoryExtensions {

using DecorInfos = std::vector<std::shared_ptr<DecorInfo>>;
using Vec3s = std::vector<glm::vec3>;
using GarnitureInfos = std::vector<std::shared_ptr<GarnitureInfo>>;
using Garnitures = std::vector<CakeGarniture*>;

// All the numbers are plain ints, so the compiler cannot catch a swapped pair: changing tier 0
// from base 3 to base 7 is (h, 0, 3, 7).
void RegisterBaseChange(CakeEditHistory& h, int layerIndex, int prevBaseId, int newBaseId);
// Just the old rotation is passed, next to the old id. Since recording follows the change, read
// that angle before the topping is replaced.
void RegisterToppingChange(CakeEditHistory& h, int layerIndex, int prevToppingId, int newToppingId, float prevRotation);
void RegisterToppingRotating(CakeEditHistory& h, int layerIndex, float prevAngle, float newAngle);
// As for toppings, but a ribbon also has a height on its tier, so both old values must be read
// before the ribbon is replaced.
void RegisterRibbonChange(CakeEditHistory& h, int layerIndex, int prevRibbonId, int newRibbonId, float prevRotation, float prevHeight);
void RegisterRibbonRotating(CakeEditHistory& h, int layerIndex, float prevAngle, float newAngle);
void RegisterRibbonMoving(CakeEditHistory& h, int layerIndex, float prevHeight, float newHeight);

void RegisterDecorAdding(CakeEditHistory& h, std::shared_ptr<DecorInfo> decorInfo);
void RegisterMultipleDecorsAdding(CakeEditHistory& h, DecorInfos decorInfos);
// The copies come first and their sources second. Both lists have the same type, so a swapped call
// still compiles.
void RegisterDecorDuplicating(CakeEditHistory& h, DecorInfos decorInfos, DecorInfos originals, bool selectOriginals);
// Takes the whole description rather than an id, because once the decoration is gone an id alone
// could not bring it back.
void RegisterDecorDeleting(CakeEditHistory& h, std::shared_ptr<DecorInfo> decorInfo);
void RegisterMultipleDecorsDeleting(CakeEditHistory& h, DecorInfos decorInfos);
// The direction is given as up vectors here, while the calls for several decorations take
// rotations. Do not pass the values of one form to the other; both are glm::vec3 and would
// compile.
void RegisterDecorMoving(CakeEditHistory& h, const DecorInfo& decorInfo, glm::vec3 prevPos, glm::vec3 newPos, glm::vec3 prevUp,
                         glm::vec3 newUp);
// Three ids need three entries in each of the four lists, in the same order as the ids.
void RegisterMultipleDecorsMoving(CakeEditHistory& h, std::vector<int> decorInstanceIds, const Vec3s& prevPos, const Vec3s& newPos,
                                  const Vec3s& prevRots, const Vec3s& newRots);
void RegisterMultipleDecorsMoving(CakeEditHistory& h, const DecorInfos& decorInfos, const Vec3s& prevPos, const Vec3s& newPos,
                                  const Vec3s& prevRots, const Vec3s& newRots);
// The pointers serve to name the decorations during the call. History items keep instance ids
// instead, so a decoration may be destroyed later without leaving a dangling pointer in the
// history.
void RegisterMultipleDecorsMoving(CakeEditHistory& h, const std::vector<CakeDecor*>& decors, const Vec3s& prevPos, const Vec3s& newPos,
                                  const Vec3s& prevRots, const Vec3s& newRots);
// A drag: besides the places, the tier and stacking links it changed (DecorLink entries).
void RegisterMultipleDecorsMoving(CakeEditHistory& h, const std::vector<CakeDecor*>& decors, const Vec3s& prevPos, const Vec3s& newPos,
                                  const Vec3s& prevRots, const Vec3s& newRots, std::vector<DecorLink> prevLinks,
                                  std::vector<DecorLink> newLinks);
void RegisterDecorRotating(CakeEditHistory& h, const DecorInfo& decorInfo, glm::vec3 prevAngles, glm::vec3 newAngles);
// The lists are taken by value, so a caller that no longer needs them can move them in.
void RegisterMultipleDecorsRotating(CakeEditHistory& h, std::vector<int> decorInstanceIds, Vec3s prevAngles, Vec3s newAngles);
void RegisterMultipleDecorsRotating(CakeEditHistory& h, const DecorInfos& decorInfos, Vec3s prevAngles, Vec3s newAngles);
void RegisterMultipleDecorsRotating(CakeEditHistory& h, const std::vector<CakeDecor*>& decors, Vec3s prevAngles, Vec3s newAngles);
void RegisterDecorScaling(CakeEditHistory& h, const DecorInfo& decorInfo, glm::vec3 prevScale, glm::vec3 newScale);
void RegisterMultipleDecorsScaling(CakeEditHistory& h, std::vector<int> decorInstanceIds, Vec3s prevScales, Vec3s newScales);
void RegisterMultipleDecorsScaling(CakeEditHistory& h, const DecorInfos& decorInfos, Vec3s prevScales, Vec3s newScales);
void RegisterMultipleDecorsScaling(CakeEditHistory& h, const std::vector<CakeDecor*>& decors, Vec3s prevScales, Vec3s newScales);
// Just the old ids are passed, so the new ones can come from nowhere but the descriptions, which
// must be updated first. If decorations with ids 4 and 9 both became 12, the descriptions hold 12
// and prevDecorIds is {4, 9}.
void RegisterMultipleDecorsReplacing(CakeEditHistory& h, const DecorInfos& decorInfos, const std::vector<int>& prevDecorIds);
void RegisterDecorShifting(CakeEditHistory& h, const DecorInfo& decorInfo, float prevDistance, float newDistance);
void RegisterMultipleDecorsShifting(CakeEditHistory& h, std::vector<int> decorInstanceIds, std::vector<float> prevDistances,
                                    std::vector<float> newDistances);
void RegisterMultipleDecorsShifting(CakeEditHistory& h, const DecorInfos& decorInfos, std::vector<float> prevDistances,
                                    std::vector<float> newDistances);
void RegisterMultipleDecorsShifting(CakeEditHistory& h, const std::vector<CakeDecor*>& decors, std::vector<float> prevDistances,
                                    std::vector<float> newDistances);

// Other items name tiers by index, and an index fits the tier order at the time of its recording.
// Undoing newest first brings that order back before an older index is used.
void RegisterLayerAdding(CakeEditHistory& h, std::shared_ptr<LayerInfo> layerInfo, int layerIndex);
void RegisterLayerRemoving(CakeEditHistory& h, std::shared_ptr<LayerInfo> layerInfo, int layerIndex);
void RegisterFullCakeChange(CakeEditHistory& h, std::shared_ptr<CakeInfo> prevState, std::shared_ptr<CakeInfo> newState);
void RegisterPlateChange(CakeEditHistory& h, int prevPlateId, int newPlateId);
void RegisterTableChange(CakeEditHistory& h, int prevTableId, int newTableId);
// Backgrounds are named by text, unlike plates and tables, which use int ids.
void RegisterBackgroundChange(CakeEditHistory& h, std::string prevBackgroundId, std::string newBackgroundId);

void RegisterGarnitureAdding(CakeEditHistory& h, std::shared_ptr<GarnitureInfo> garnitureInfo);
void RegisterGarnitureDeleting(CakeEditHistory& h, std::shared_ptr<GarnitureInfo> garnitureInfo);
// Needs the tier as well as the instance id, because a garnish is looked up on its tier, whereas a
// decoration is found through the cake by id alone. Both are ints, tier first.
void RegisterGarnitureRotating(CakeEditHistory& h, int layerIndex, int garnitureInstanceId, float prevAngle, float newAngle);
void RegisterGarnitureShifting(CakeEditHistory& h, int layerIndex, int garnitureInstanceId, float prevHeight, float newHeight);
void RegisterGarnitureScaling(CakeEditHistory& h, int layerIndex, int garnitureInstanceId, glm::vec3 prevScale, glm::vec3 newScale);
// Keep the lists paired by index: when originals are selected again, original i is searched for on
// the tier of copy i.
void RegisterGarnitureDuplicating(CakeEditHistory& h, GarnitureInfos garnitureInfos, GarnitureInfos originals);
void RegisterMultipleGarnituresAdding(CakeEditHistory& h, GarnitureInfos garnitureInfos);
void RegisterMultipleGarnituresDeleting(CakeEditHistory& h, GarnitureInfos garnitureInfos);
void RegisterMultipleGarnituresRotating(CakeEditHistory& h, const GarnitureInfos& garnitureInfos, std::vector<float> prevAngles,
                                        std::vector<float> newAngles);
void RegisterMultipleGarnituresRotating(CakeEditHistory& h, const Garnitures& garnitures, std::vector<float> prevAngles,
                                        std::vector<float> newAngles);
void RegisterMultipleGarnituresShifting(CakeEditHistory& h, const GarnitureInfos& garnitureInfos, std::vector<float> prevHeights,
                                        std::vector<float> newHeights);
void RegisterMultipleGarnituresShifting(CakeEditHistory& h, const Garnitures& garnitures, std::vector<float> prevHeights,
                                        std::vector<float> newHeights);
// The descriptions already carry their new item ids.
void RegisterMultipleGarnituresReplacing(CakeEditHistory& h, const GarnitureInfos& garnituresInfos, const std::vector<int>& prevGarnitureIds);
// Scales have one value per axis, unlike the angles and heights above, which are one float per
// garnish.
void RegisterMultipleGarnituresScaling(CakeEditHistory& h, const Garnitures& garnitures, Vec3s prevScales, Vec3s newScales);

// There is no index parameter: the tier is given as a live object, though history items name tiers
// by index.
void RegisterLayerMoving(CakeEditHistory& h, const CakeLayer& layer, glm::vec3 prevOffset, glm::vec3 newOffset);
void RegisterLayerRotating(CakeEditHistory& h, const CakeLayer& layer, glm::vec3 prevAngles, glm::vec3 newAngles);
// A tier has one scale for all axes, unlike decorations and garnishes, which take a glm::vec3.
void RegisterLayerScaling(CakeEditHistory& h, const CakeLayer& layer, float prevScale, float newScale);
void RegisterMultipleLayersMoving(CakeEditHistory& h, const std::vector<CakeLayer*>& layers, const Vec3s& prevOffsets,
                                  const Vec3s& newOffsets);
void RegisterMultipleLayersRotating(CakeEditHistory& h, const std::vector<CakeLayer*>& layers, const Vec3s& prevAngles,
                                    const Vec3s& newAngles);
void RegisterMultipleLayersScaling(CakeEditHistory& h, const std::vector<CakeLayer*>& layers, const std::vector<float>& prevScales,
                                   const std::vector<float>& newScales);

}  // namespace HistoryExtensions

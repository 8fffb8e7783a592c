#pragma once
// The history items of a tier as a whole (its base, topping, ribbon, offset,
// turn and scale), of the cake-wide plate, table and background, and of the
// whole cake at once. Each writes the recorded value into the description the
// live cake holds and then asks the cake or the tier to bring its scene in
// line. A tier that is gone is skipped silently. Built only by the recording
// calls of history_extensions.h; owned by the history.

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

#include "designer/history/history_item.h"

class CakeInfo;
class CakeLayer;
class LayerInfo;

// The previous and the new value of one recorded field; Undo applies the first.
template <class T>
struct ValueChange {
    T prev{};
    T next{};
    const T& For(bool undo) const { return undo ? prev : next; }
};

// An item that applies the same step in both directions with one of two values.
template <class Derived>
class TwoWayItem : public IHistoryItem {
  public:
    void Undo(CakeModel& cake) override { static_cast<Derived*>(this)->Apply(cake, true); }
    void Redo(CakeModel& cake) override { static_cast<Derived*>(this)->Apply(cake, false); }
    void Clear() override {}
};

class BaseHistoryItem : public TwoWayItem<BaseHistoryItem> {
  public:
    BaseHistoryItem(int layerIndex, int prevBaseId, int newBaseId) : layerIndex(layerIndex), baseId{prevBaseId, newBaseId} {}
    void Apply(CakeModel& cake, bool undo);
    std::string_view Name() const override { return "BaseHistoryItem"; }
    int layerIndex;
    ValueChange<int> baseId;
};

class ToppingHistoryItem : public TwoWayItem<ToppingHistoryItem> {
  public:
    ToppingHistoryItem(int layerIndex, int prevToppingId, int newToppingId, float prevRotation)
        : layerIndex(layerIndex), toppingId{prevToppingId, newToppingId}, prevRotation(prevRotation) {}
    void Apply(CakeModel& cake, bool undo);
    std::string_view Name() const override { return "ToppingHistoryItem"; }
    int layerIndex;  // negative: every tier
    ValueChange<int> toppingId;
    float prevRotation;
};

class ToppingRotateHistoryItem : public TwoWayItem<ToppingRotateHistoryItem> {
  public:
    ToppingRotateHistoryItem(int layerIndex, float prevAngle, float newAngle)
        : relatedLayerIndex(layerIndex), rotationAngle{prevAngle, newAngle} {}
    void Apply(CakeModel& cake, bool undo);
    std::string_view Name() const override { return "ToppingRotateHistoryItem"; }
    int relatedLayerIndex;
    ValueChange<float> rotationAngle;
};

class RibbonHistoryItem : public TwoWayItem<RibbonHistoryItem> {
  public:
    RibbonHistoryItem(int layerIndex, int prevRibbonId, int newRibbonId, float prevRotation, float prevHeight)
        : layerIndex(layerIndex), ribbonId{prevRibbonId, newRibbonId}, prevRotation(prevRotation), prevHeight(prevHeight) {}
    void Apply(CakeModel& cake, bool undo);
    std::string_view Name() const override { return "RibbonHistoryItem"; }
    int layerIndex;  // negative: every tier
    ValueChange<int> ribbonId;
    float prevRotation;
    float prevHeight;
};

class RibbonMoveHistoryItem : public TwoWayItem<RibbonMoveHistoryItem> {
  public:
    RibbonMoveHistoryItem(int layerIndex, float prevHeight, float newHeight)
        : relatedLayerIndex(layerIndex), heightOffset{prevHeight, newHeight} {}
    void Apply(CakeModel& cake, bool undo);
    std::string_view Name() const override { return "RibbonMoveHistoryItem"; }
    int relatedLayerIndex;
    ValueChange<float> heightOffset;
};

class RibbonRotateHistoryItem : public TwoWayItem<RibbonRotateHistoryItem> {
  public:
    RibbonRotateHistoryItem(int layerIndex, float prevAngle, float newAngle)
        : relatedLayerIndex(layerIndex), rotationAngle{prevAngle, newAngle} {}
    void Apply(CakeModel& cake, bool undo);
    std::string_view Name() const override { return "RibbonRotateHistoryItem"; }
    int relatedLayerIndex;
    ValueChange<float> rotationAngle;
};

class LayerHistoryItem : public IHistoryItem {
  public:
    LayerHistoryItem(std::shared_ptr<LayerInfo> layerInfo, int layerIndex, bool removeItem)
        : layerInfo(std::move(layerInfo)), layerIndex(layerIndex), removeItem(removeItem) {}
    void Undo(CakeModel& cake) override { Apply(cake, removeItem); }
    void Redo(CakeModel& cake) override { Apply(cake, !removeItem); }
    void Clear() override { layerInfo.reset(); }
    std::string_view Name() const override { return "LayerHistoryItem"; }
    std::shared_ptr<LayerInfo> layerInfo;
    int layerIndex;
    bool removeItem;

  private:
    void Apply(CakeModel& cake, bool addBack);
};

// The tier transforms, for one tier or several: each tier of `layersIndecies`
// receives its element, and only the last one is marked changed, since that
// re-arranges every tier of the cake.
template <class T>
struct LayerValues {
    std::vector<int> layersIndecies;
    std::vector<T> prev;
    std::vector<T> next;
};

class LayerMoveHistoryItem : public TwoWayItem<LayerMoveHistoryItem> {
  public:
    LayerMoveHistoryItem(int layerIndex, glm::vec3 prevOffset, glm::vec3 newOffset) : values{{layerIndex}, {prevOffset}, {newOffset}} {}
    explicit LayerMoveHistoryItem(LayerValues<glm::vec3> values) : values(std::move(values)) {}
    void Apply(CakeModel& cake, bool undo);
    std::string_view Name() const override { return "LayerMoveHistoryItem"; }
    LayerValues<glm::vec3> values;
};

class LayerRotateHistoryItem : public TwoWayItem<LayerRotateHistoryItem> {
  public:
    LayerRotateHistoryItem(int layerIndex, glm::vec3 prevRotation, glm::vec3 newRotation)
        : values{{layerIndex}, {prevRotation}, {newRotation}} {}
    explicit LayerRotateHistoryItem(LayerValues<glm::vec3> values) : values(std::move(values)) {}
    void Apply(CakeModel& cake, bool undo);
    std::string_view Name() const override { return "LayerRotateHistoryItem"; }
    LayerValues<glm::vec3> values;
};

class LayerScaleHistoryItem : public TwoWayItem<LayerScaleHistoryItem> {
  public:
    LayerScaleHistoryItem(int layerIndex, float prevScale, float newScale) : values{{layerIndex}, {prevScale}, {newScale}} {}
    explicit LayerScaleHistoryItem(LayerValues<float> values) : values(std::move(values)) {}
    void Apply(CakeModel& cake, bool undo);
    std::string_view Name() const override { return "LayerScaleHistoryItem"; }
    LayerValues<float> values;
};

class MultipleLayersMoveHistoryItem : public LayerMoveHistoryItem {
  public:
    using LayerMoveHistoryItem::LayerMoveHistoryItem;
    std::string_view Name() const override { return "MultipleLayersMoveHistoryItem"; }
};

class MultipleLayersRotateHistoryItem : public LayerRotateHistoryItem {
  public:
    using LayerRotateHistoryItem::LayerRotateHistoryItem;
    std::string_view Name() const override { return "MultipleLayersRotateHistoryItem"; }
};

class MultipleLayersScaleHistoryItem : public LayerScaleHistoryItem {
  public:
    using LayerScaleHistoryItem::LayerScaleHistoryItem;
    std::string_view Name() const override { return "MultipleLayersScaleHistoryItem"; }
};

class PlateHistoryItem : public TwoWayItem<PlateHistoryItem> {
  public:
    PlateHistoryItem(int prevPlateId, int newPlateId) : plateId{prevPlateId, newPlateId} {}
    void Apply(CakeModel& cake, bool undo);
    std::string_view Name() const override { return "PlateHistoryItem"; }
    ValueChange<int> plateId;
};

class TableHistoryItem : public TwoWayItem<TableHistoryItem> {
  public:
    TableHistoryItem(int prevTableId, int newTableId) : tableId{prevTableId, newTableId} {}
    void Apply(CakeModel& cake, bool undo);
    std::string_view Name() const override { return "TableHistoryItem"; }
    ValueChange<int> tableId;
};

class BackgroundHistoryItem : public TwoWayItem<BackgroundHistoryItem> {
  public:
    BackgroundHistoryItem(std::string oldBackgroundId, std::string newBackgroundId)
        : backgroundId{std::move(oldBackgroundId), std::move(newBackgroundId)} {}
    void Apply(CakeModel& cake, bool undo);
    std::string_view Name() const override { return "BackgroundHistoryItem"; }
    ValueChange<std::string> backgroundId;
};

// Holds two whole cake descriptions that nothing else changes; the live cake
// always gets a fresh clone, so later edits never reach the stored states.
class FullCakeHistoryItem : public IHistoryItem {
  public:
    FullCakeHistoryItem(std::shared_ptr<CakeInfo> prevState, std::shared_ptr<CakeInfo> newState)
        : prevCakeState(std::move(prevState)), newCakeState(std::move(newState)) {}
    void Undo(CakeModel& cake) override { Apply(cake, prevCakeState); }
    void Redo(CakeModel& cake) override { Apply(cake, newCakeState); }
    void Clear() override {
        prevCakeState.reset();
        newCakeState.reset();
    }
    std::string_view Name() const override { return "FullCakeHistoryItem"; }
    std::shared_ptr<CakeInfo> prevCakeState;
    std::shared_ptr<CakeInfo> newCakeState;

  private:
    static void Apply(CakeModel& cake, const std::shared_ptr<CakeInfo>& state);
};

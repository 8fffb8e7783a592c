#pragma once
// The history items of garnishes: adding and deleting them, duplicating
// them, replacing the item several show, and turning, scaling and shifting
// one or several. A garnish is named by (tier index, instance id). A
// transform writes the description whenever the tier still lists the
// garnish, and its pivot when it is live, so one still loading takes the
// value when it appears. Built only by the recording calls of
// history_extensions.h; owned by the history.

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

#include "designer/history/history_item.h"

class CakeGarniture;
class GarnitureInfo;

// Adds (removeItem false) or deletes (true) the garnishes described; what it
// brings back is selected.
class MultipleGarnituresHistoryItem : public IHistoryItem {
  public:
    MultipleGarnituresHistoryItem(std::vector<std::shared_ptr<GarnitureInfo>> garnitureInfos, bool removeItem)
        : garnitureInfos(std::move(garnitureInfos)), removeItem(removeItem) {}
    void Undo(CakeModel& cake) override { Apply(cake, removeItem); }
    void Redo(CakeModel& cake) override { Apply(cake, !removeItem); }
    void Clear() override { garnitureInfos.clear(); }
    std::string_view Name() const override { return "MultipleGarnituresHistoryItem"; }
    std::vector<std::shared_ptr<GarnitureInfo>> garnitureInfos;
    bool removeItem;

  protected:
    void Apply(CakeModel& cake, bool bringBack);
    bool selectRestored_ = true;
};

// One garnish; what it brings back is not selected.
class GarnitureHistoryItem : public MultipleGarnituresHistoryItem {
  public:
    GarnitureHistoryItem(std::shared_ptr<GarnitureInfo> garnitureInfo, bool removeItem)
        : MultipleGarnituresHistoryItem({std::move(garnitureInfo)}, removeItem) {
        selectRestored_ = false;
    }
    std::string_view Name() const override { return "GarnitureHistoryItem"; }
};

class GarnitureDuplicateHistoryItem : public IHistoryItem {
  public:
    GarnitureDuplicateHistoryItem(std::vector<std::shared_ptr<GarnitureInfo>> copies, std::vector<std::shared_ptr<GarnitureInfo>> originals)
        : garnitureInfos(std::move(copies)), originals(std::move(originals)) {}
    void Undo(CakeModel& cake) override;
    void Redo(CakeModel& cake) override;
    void Clear() override { garnitureInfos.clear(); }
    std::string_view Name() const override { return "GarnitureDuplicateHistoryItem"; }
    std::vector<std::shared_ptr<GarnitureInfo>> garnitureInfos;
    std::vector<std::shared_ptr<GarnitureInfo>> originals;
};

// What a garnish transform writes: the angle, the height or the scale.
enum class GarnitureValue { Angle, Height, Scale };

// Transforms of one garnish or several: element i of the arrays belongs to
// garnish (relatedLayers[i], garnitureInstanceIds[i]).
template <class T>
class GarnituresTransformItem : public IHistoryItem {
  public:
    GarnituresTransformItem(std::vector<int> relatedLayers, std::vector<int> garnitureInstanceIds, std::vector<T> prev, std::vector<T> next)
        : relatedLayers(std::move(relatedLayers)), garnitureInstanceIds(std::move(garnitureInstanceIds)), prev(std::move(prev)),
          next(std::move(next)) {}
    void Undo(CakeModel& cake) override { Apply(cake, prev); }
    void Redo(CakeModel& cake) override { Apply(cake, next); }
    void Clear() override {}
    std::vector<int> relatedLayers;
    std::vector<int> garnitureInstanceIds;
    std::vector<T> prev;
    std::vector<T> next;

  protected:
    virtual void Write(GarnitureInfo& info, CakeGarniture* live, const T& value) const = 0;

  private:
    void Apply(CakeModel& cake, const std::vector<T>& values);
};

class MultipleGarnituresRotateHistoryItem : public GarnituresTransformItem<float> {
  public:
    using GarnituresTransformItem::GarnituresTransformItem;
    std::string_view Name() const override { return "MultipleGarnituresRotateHistoryItem"; }

  protected:
    void Write(GarnitureInfo& info, CakeGarniture* live, const float& angle) const override;
};

class MultipleGarnituresShiftHistoryItem : public GarnituresTransformItem<float> {
  public:
    using GarnituresTransformItem::GarnituresTransformItem;
    std::string_view Name() const override { return "MultipleGarnituresShiftHistoryItem"; }

  protected:
    void Write(GarnitureInfo& info, CakeGarniture* live, const float& height) const override;
};

class MultipleGarnituresScaleHistoryItem : public GarnituresTransformItem<glm::vec3> {
  public:
    using GarnituresTransformItem::GarnituresTransformItem;
    std::string_view Name() const override { return "MultipleGarnituresScaleHistoryItem"; }

  protected:
    void Write(GarnitureInfo& info, CakeGarniture* live, const glm::vec3& scale) const override;
};

class GarnitureRotateHistoryItem : public MultipleGarnituresRotateHistoryItem {
  public:
    GarnitureRotateHistoryItem(int layer, int instanceId, float prevAngle, float newAngle)
        : MultipleGarnituresRotateHistoryItem({layer}, {instanceId}, {prevAngle}, {newAngle}) {}
    std::string_view Name() const override { return "GarnitureRotateHistoryItem"; }
};

class GarnitureShiftHistoryItem : public MultipleGarnituresShiftHistoryItem {
  public:
    GarnitureShiftHistoryItem(int layer, int instanceId, float prevHeight, float newHeight)
        : MultipleGarnituresShiftHistoryItem({layer}, {instanceId}, {prevHeight}, {newHeight}) {}
    std::string_view Name() const override { return "GarnitureShiftHistoryItem"; }
};

class GarnitureScaleHistoryItem : public MultipleGarnituresScaleHistoryItem {
  public:
    GarnitureScaleHistoryItem(int layer, int instanceId, glm::vec3 prevScale, glm::vec3 newScale)
        : MultipleGarnituresScaleHistoryItem({layer}, {instanceId}, {prevScale}, {newScale}) {}
    std::string_view Name() const override { return "GarnitureScaleHistoryItem"; }
};

class MultipleGarnituresReplaceHistoryItem : public IHistoryItem {
  public:
    MultipleGarnituresReplaceHistoryItem(std::vector<int> instanceIds, std::vector<int> layerIndices, std::vector<int> garnitureIdsOld,
                                         std::vector<int> garnitureIdsNew)
        : instanceIds(std::move(instanceIds)), layerIndices(std::move(layerIndices)), garnitureIdsOld(std::move(garnitureIdsOld)),
          garnitureIdsNew(std::move(garnitureIdsNew)) {}
    void Undo(CakeModel& cake) override { Apply(cake, garnitureIdsOld); }
    void Redo(CakeModel& cake) override { Apply(cake, garnitureIdsNew); }
    void Clear() override {}
    std::string_view Name() const override { return "MultipleGarnituresReplaceHistoryItem"; }
    std::vector<int> instanceIds;
    std::vector<int> layerIndices;
    std::vector<int> garnitureIdsOld;
    std::vector<int> garnitureIdsNew;

  private:
    void Apply(CakeModel& cake, const std::vector<int>& ids);
};

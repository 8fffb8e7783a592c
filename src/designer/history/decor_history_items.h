#pragma once
// The history items of free-standing decorations: adding and deleting them,
// duplicating them, replacing the item they show, and the four transforms of
// the context-menu controls for one decoration or several. Decorations are
// named by instance id. A transform writes the description whenever the
// cake still lists the decoration, and the scene value when it is live, so a
// decoration that is still loading takes the value when it appears. Built only
// by the recording calls of history_extensions.h; owned by the history.

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

#include "designer/history/cake_history_items.h"

class CakeDecor;
class CakeInfo;
class DecorInfo;

// Adds (removeItem false) or deletes (true) the decorations described.
class MultipleDecorsHistoryItem : public IHistoryItem {
  public:
    MultipleDecorsHistoryItem(std::vector<std::shared_ptr<DecorInfo>> decorInfos, bool removeItem)
        : decorInfos(std::move(decorInfos)), removeItem(removeItem) {}
    void Undo(CakeModel& cake) override { Apply(cake, removeItem); }
    void Redo(CakeModel& cake) override { Apply(cake, !removeItem); }
    void Clear() override { decorInfos.clear(); }
    std::string_view Name() const override { return "MultipleDecorsHistoryItem"; }
    std::vector<std::shared_ptr<DecorInfo>> decorInfos;
    bool removeItem;

  private:
    void Apply(CakeModel& cake, bool bringBack);
};

class DecorHistoryItem : public MultipleDecorsHistoryItem {
  public:
    DecorHistoryItem(std::shared_ptr<DecorInfo> decorInfo, bool removeItem)
        : MultipleDecorsHistoryItem({std::move(decorInfo)}, removeItem) {}
    std::string_view Name() const override { return "DecorHistoryItem"; }
};

class DecorDuplicateHistoryItem : public IHistoryItem {
  public:
    DecorDuplicateHistoryItem(std::vector<std::shared_ptr<DecorInfo>> copies, std::vector<std::shared_ptr<DecorInfo>> originals,
                              bool selectOriginals)
        : decorInfos(std::move(copies)), originals(std::move(originals)), selectOriginals(selectOriginals) {}
    void Undo(CakeModel& cake) override;
    void Redo(CakeModel& cake) override;
    void Clear() override { decorInfos.clear(); }
    std::string_view Name() const override { return "DecorDuplicateHistoryItem"; }
    std::vector<std::shared_ptr<DecorInfo>> decorInfos;  // the copies
    std::vector<std::shared_ptr<DecorInfo>> originals;
    bool selectOriginals;
};

// One recorded value per decoration, in the order of `decorInstanceIds`.
template <class T>
struct DecorValues {
    std::vector<int> decorInstanceIds;
    std::vector<T> prev;
    std::vector<T> next;
};

// The common step of the transform items: each listed decoration gets its value.
template <class T>
class DecorTransformItem : public IHistoryItem {
  public:
    explicit DecorTransformItem(DecorValues<T> values) : values(std::move(values)) {}
    void Undo(CakeModel& cake) override { Apply(cake, values.prev); }
    void Redo(CakeModel& cake) override { Apply(cake, values.next); }
    void Clear() override {}
    DecorValues<T> values;

  protected:
    // The items for several decorations reselect them; a single one leaves the selection alone.
    bool reselect = true;
    virtual void Write(DecorInfo& info, CakeDecor* live, const T& value) const = 0;

  private:
    void Apply(CakeModel& cake, const std::vector<T>& v);
};

// Position and turn of the decoration object, written together.
struct DecorPlace {
    glm::vec3 pos{0.f};
    glm::vec3 rot{0.f};
    bool operator==(const DecorPlace&) const = default;
};

// Which tier a decoration belongs to and what it stands on or carries. A drag changes these
// along with the places, for the dragged decorations and the ones they leave or land on.
struct DecorLink {
    int instanceId = 0;
    int relatedLayer = 0;
    int connectedDecorInstanceId = 0;
    std::vector<int> stackedDecorsInstanceIds;
    bool operator==(const DecorLink&) const = default;
};
std::vector<DecorLink> DecorLinksOf(const CakeInfo& cake);
// The entries of `before` and `after` (same decoration, by instance id) that differ.
void ChangedDecorLinks(const std::vector<DecorLink>& before, const std::vector<DecorLink>& after,
                       std::vector<DecorLink>& prev, std::vector<DecorLink>& next);

class MultipleDecorsMovingHistoryItem : public DecorTransformItem<DecorPlace> {
  public:
    MultipleDecorsMovingHistoryItem(std::vector<int> ids, const std::vector<glm::vec3>& prevPos,
                                    const std::vector<glm::vec3>& newPos,
                                    const std::vector<glm::vec3>& prevRots,
                                    const std::vector<glm::vec3>& newRots,
                                    std::vector<DecorLink> prevLinks = {},
                                    std::vector<DecorLink> newLinks = {});
    void Undo(CakeModel& cake) override;
    void Redo(CakeModel& cake) override;
    std::string_view Name() const override { return "MultipleDecorsMovingHistoryItem"; }
    std::vector<DecorLink> prevLinks;
    std::vector<DecorLink> newLinks;

  protected:
    using DecorTransformItem::DecorTransformItem;
    void Write(DecorInfo& info, CakeDecor* live, const DecorPlace& value) const override;

  private:
    // Links first: they decide the parent that the places are local to.
    static void ApplyLinks(CakeModel& cake, const std::vector<DecorLink>& links);
};

class MultipleDecorsRotateHistoryItem : public DecorTransformItem<glm::vec3> {
  public:
    MultipleDecorsRotateHistoryItem(std::vector<int> ids, std::vector<glm::vec3> prevAngles, std::vector<glm::vec3> newAngles);
    std::string_view Name() const override { return "MultipleDecorsRotateHistoryItem"; }

  protected:
    using DecorTransformItem::DecorTransformItem;
    void Write(DecorInfo& info, CakeDecor* live, const glm::vec3& value) const override;
};

class MultipleDecorsScaleHistoryItem : public DecorTransformItem<glm::vec3> {
  public:
    MultipleDecorsScaleHistoryItem(std::vector<int> ids, std::vector<glm::vec3> prevScales, std::vector<glm::vec3> newScales);
    std::string_view Name() const override { return "MultipleDecorsScaleHistoryItem"; }

  protected:
    using DecorTransformItem::DecorTransformItem;
    void Write(DecorInfo& info, CakeDecor* live, const glm::vec3& value) const override;
};

class MultipleDecorsShiftHistoryItemcs : public DecorTransformItem<float> {
  public:
    MultipleDecorsShiftHistoryItemcs(std::vector<int> ids, std::vector<float> prevDistances, std::vector<float> newDistances);
    std::string_view Name() const override { return "MultipleDecorsShiftHistoryItemcs"; }

  protected:
    using DecorTransformItem::DecorTransformItem;
    void Write(DecorInfo& info, CakeDecor* live, const float& value) const override;
};

class DecorMoveHistoryItem : public MultipleDecorsMovingHistoryItem {
  public:
    DecorMoveHistoryItem(int id, glm::vec3 prevPos, glm::vec3 newPos, glm::vec3 prevRot, glm::vec3 newRot)
        : MultipleDecorsMovingHistoryItem(DecorValues<DecorPlace>{{id}, {{prevPos, prevRot}}, {{newPos, newRot}}}) {
        reselect = false;
    }
    std::string_view Name() const override { return "DecorMoveHistoryItem"; }
};

class DecorRotateHistoryItem : public MultipleDecorsRotateHistoryItem {
  public:
    DecorRotateHistoryItem(int id, glm::vec3 prevAngles, glm::vec3 newAngles)
        : MultipleDecorsRotateHistoryItem(DecorValues<glm::vec3>{{id}, {prevAngles}, {newAngles}}) {
        reselect = false;
    }
    std::string_view Name() const override { return "DecorRotateHistoryItem"; }
};

class DecorScaleHistoryItem : public MultipleDecorsScaleHistoryItem {
  public:
    DecorScaleHistoryItem(int id, glm::vec3 prevScale, glm::vec3 newScale)
        : MultipleDecorsScaleHistoryItem(DecorValues<glm::vec3>{{id}, {prevScale}, {newScale}}) {
        reselect = false;
    }
    std::string_view Name() const override { return "DecorScaleHistoryItem"; }
};

class DecorShiftHistoryItem : public MultipleDecorsShiftHistoryItemcs {
  public:
    DecorShiftHistoryItem(int id, float prevDistance, float newDistance)
        : MultipleDecorsShiftHistoryItemcs(DecorValues<float>{{id}, {prevDistance}, {newDistance}}) {
        reselect = false;
    }
    std::string_view Name() const override { return "DecorShiftHistoryItem"; }
};

class MultipleDecorsReplaceHistoryItem : public IHistoryItem {
  public:
    MultipleDecorsReplaceHistoryItem(std::vector<int> instanceIds, std::vector<int> decorIdsOld, std::vector<int> decorIdsNew)
        : instanceIds(std::move(instanceIds)), decorIds{std::move(decorIdsOld), std::move(decorIdsNew)} {}
    void Undo(CakeModel& cake) override { Apply(cake, decorIds.prev); }
    void Redo(CakeModel& cake) override { Apply(cake, decorIds.next); }
    void Clear() override {}
    std::string_view Name() const override { return "MultipleDecorsReplaceHistoryItem"; }
    std::vector<int> instanceIds;
    ValueChange<std::vector<int>> decorIds;

  private:
    void Apply(CakeModel& cake, const std::vector<int>& ids);
};

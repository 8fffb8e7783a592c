/*
 * Carries out undo and redo for free-standing decorations. Items hold instance ids or descriptions
 * rather than live objects, look the decorations up when they run, and pass over what they can't
 * find. The transform items share the loop in DecorTransformItem::Apply, which hands the
 * description and the live object, possibly null, to the subclass's Write. The moving item first
 * restores links and parents, then runs that loop. Adding, duplicating and replacing finish in
 * callbacks that select the object they are given.
 */
#include "designer/history/decor_history_items.h"

#include <engine/core/node.h>

#include <algorithm>
#include <stdexcept>

#include "cake/cake_info.h"
#include "cake/decor_info.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_model.h"
#include "designer/cake_editor_base.h"
#include "designer/history/history_selection.h"

namespace {

// Searches the description, not the scene, so it also finds a decoration that has no live object.
// The pointer still belongs to cakeInfo and is only for use within the current step. Null means
// the cake has no description or doesn't list the id.
DecorInfo* FindEntry(const CakeModel& cake, int instanceId) {
    if (!cake.cakeInfo) return nullptr;
    for (const auto& d : cake.cakeInfo->decorInfos)
        if (d && d->instanceId == instanceId) return d.get();
    return nullptr;
}

// Both lists are measured against the number of ids: 3 ids with 3 old and 2 new values throws
// std::invalid_argument.
template <class A, class B>
void RequireLengths(size_t count, const A& a, const B& b, const char* message) {
    if (a.size() != count || b.size() != count) throw std::invalid_argument(message);
}

// Pairs position i with rotation i. The loop runs over pos and indexes rots unchecked, so lengths
// must be compared beforehand, as the moving constructor does.
std::vector<DecorPlace> Places(const std::vector<glm::vec3>& pos, const std::vector<glm::vec3>& rots) {
    std::vector<DecorPlace> places(pos.size());
    for (size_t i = 0; i < pos.size(); ++i) places[i] = {pos[i], rots[i]};
    return places;
}

}  // namespace

// Undo passes removeItem and Redo its opposite. For a deletion (removeItem true) Undo arrives with
// bringBack true and adds the decorations again, while Redo arrives with false and removes them.
void MultipleDecorsHistoryItem::Apply(CakeModel& cake, bool bringBack) {
    for (const auto& info : decorInfos) {
        if (!info) continue;
        if (bringBack)
            cake.AddDecor(info, [&cake](CakeDecor* decor) { history_selection::SelectDecor(cake, decor); });
        else
            cake.RemoveDecor(info->instanceId);
    }
}

void DecorDuplicateHistoryItem::Undo(CakeModel& cake) {
    for (const auto& copy : decorInfos)
        if (copy) cake.RemoveDecor(copy->instanceId);
    // Unlike Redo, this doesn't look at selectOriginals: once the copies are gone the selection
    // goes back to the originals.
    history_selection::SelectOriginalDecors(cake, originals);
}

void DecorDuplicateHistoryItem::Redo(CakeModel& cake) {
    for (const auto& copy : decorInfos)
        if (copy) cake.AddDecor(copy, [&cake](CakeDecor* decor) { history_selection::SelectDecor(cake, decor); });
    if (selectOriginals) history_selection::SelectOriginalDecors(cake, originals);
}

template <class T>
void DecorTransformItem<T>::Apply(CakeModel& cake, const std::vector<T>& v) {
    std::vector<CakeDecor*> found;
    // The shorter list sets the count, so an id without a value, or a value without an id, is
    // ignored.
    const size_t n = std::min(values.decorInstanceIds.size(), v.size());
    for (size_t i = 0; i < n; ++i) {
        const int id = values.decorInstanceIds[i];
        DecorInfo* entry = FindEntry(cake, id);
        // A decoration the cake no longer lists is skipped entirely; its scene object isn't even
        // looked up.
        if (!entry) continue;
        CakeDecor* live = cake.GetDecor(id);
        // live may be null here, and each Write must cope with that by updating the description
        // alone.
        Write(*entry, live, v[i]);
        if (live) found.push_back(live);
    }
    if (reselect) history_selection::ShowDecorsLater(cake, found);
}

// Takes a snapshot of the links by value, so one taken before a drag can be compared with one
// taken after it.
std::vector<DecorLink> DecorLinksOf(const CakeInfo& cake) {
    std::vector<DecorLink> links;
    links.reserve(cake.decorInfos.size());
    for (const auto& d : cake.decorInfos)
        if (d)
            links.push_back({d->instanceId, d->relatedLayer, d->connectedDecorInstanceId,
                             d->stackedDecorsInstanceIds});
    return links;
}

// Appends to prev and next in step, without clearing them. If decoration 1 goes from tier 0 to
// tier 1, decoration 2 stays as it was and decoration 3 is only in after, prev gains 1 with tier
// 0, next gains 1 with tier 1, and 2 and 3 are left out.
void ChangedDecorLinks(const std::vector<DecorLink>& before, const std::vector<DecorLink>& after,
                       std::vector<DecorLink>& prev, std::vector<DecorLink>& next) {
    for (const DecorLink& was : before) {
        const auto now = std::find_if(after.begin(), after.end(), [&](const DecorLink& l) {
            return l.instanceId == was.instanceId;
        });
        if (now == after.end() || *now == was) continue;
        prev.push_back(was);
        next.push_back(*now);
    }
}

MultipleDecorsMovingHistoryItem::MultipleDecorsMovingHistoryItem(
    std::vector<int> ids, const std::vector<glm::vec3>& prevPos,
    const std::vector<glm::vec3>& newPos, const std::vector<glm::vec3>& prevRots,
    const std::vector<glm::vec3>& newRots, std::vector<DecorLink> prevLinks,
    std::vector<DecorLink> newLinks)
    : DecorTransformItem({}), prevLinks(std::move(prevLinks)), newLinks(std::move(newLinks)) {
    // The checks come before values is filled, because Places relies on equal lengths and ids is
    // moved away in the last statement.
    RequireLengths(ids.size(), prevPos, newPos,
                   "Length of prevPos and newPos should match length of decorInstanceIds");
    RequireLengths(ids.size(), prevRots, newRots,
                   "Length of prevRots and newRots should match length of decorInstanceIds");
    values = {std::move(ids), Places(prevPos, prevRots), Places(newPos, newRots)};
}

void MultipleDecorsMovingHistoryItem::Undo(CakeModel& cake) {
    ApplyLinks(cake, prevLinks);
    DecorTransformItem::Undo(cake);
}

void MultipleDecorsMovingHistoryItem::Redo(CakeModel& cake) {
    ApplyLinks(cake, newLinks);
    DecorTransformItem::Redo(cake);
}

// Goes by the ids inside the links, so it can also reach decorations that are not among the moved
// ones. An empty list changes nothing.
void MultipleDecorsMovingHistoryItem::ApplyLinks(CakeModel& cake,
                                                 const std::vector<DecorLink>& links) {
    for (const DecorLink& link : links) {
        DecorInfo* entry = FindEntry(cake, link.instanceId);
        if (!entry) continue;
        entry->relatedLayer = link.relatedLayer;
        entry->connectedDecorInstanceId = link.connectedDecorInstanceId;
        entry->stackedDecorsInstanceIds = link.stackedDecorsInstanceIds;
        CakeDecor* live = cake.GetDecor(link.instanceId);
        if (!live) continue;
        // The parent is the cake's node unless the link is relative to the controller and an
        // editor exists; then it is the editor's node.
        engine::Node* parent = &cake.node();
        if (link.relatedLayer == DecorInfo::kRelativeToController)
            if (CakeEditorBase* editor = CakeEditorBase::instanse()) parent = &editor->node();
        if (live->node().parent() != parent) live->node().SetParent(parent, false);
    }
}

// Position and rotation go to the decoration's own transform, whereas rotating, scaling and
// shifting act on its pivot.
void MultipleDecorsMovingHistoryItem::Write(DecorInfo& info, CakeDecor* live,
                                            const DecorPlace& value) const {
    info.pos = value.pos;
    info.rot = value.rot;
    if (!live) return;
    live->transform().SetLocalPosition(value.pos);
    live->transform().SetLocalEulerAngles(value.rot);
}

MultipleDecorsRotateHistoryItem::MultipleDecorsRotateHistoryItem(std::vector<int> ids, std::vector<glm::vec3> prevAngles,
                                                                 std::vector<glm::vec3> newAngles)
    : DecorTransformItem({}) {
    RequireLengths(ids.size(), prevAngles, newAngles, "Length of prevAngles and newAngles should match length of decorInstanceIds");
    values = {std::move(ids), std::move(prevAngles), std::move(newAngles)};
}

void MultipleDecorsRotateHistoryItem::Write(DecorInfo& info, CakeDecor* live, const glm::vec3& value) const {
    // Despite its name, this field holds the pivot's Euler angles, not a position.
    info.pivot = value;
    if (live && live->pivot) live->pivot->transform().SetLocalEulerAngles(value);
}

MultipleDecorsScaleHistoryItem::MultipleDecorsScaleHistoryItem(std::vector<int> ids, std::vector<glm::vec3> prevScales,
                                                               std::vector<glm::vec3> newScales)
    : DecorTransformItem({}) {
    RequireLengths(ids.size(), prevScales, newScales, "Length of prevScales and newScales should match length of decorInstanceIds");
    values = {std::move(ids), std::move(prevScales), std::move(newScales)};
}

void MultipleDecorsScaleHistoryItem::Write(DecorInfo& info, CakeDecor* live, const glm::vec3& value) const {
    info.scale = value;
    if (live && live->pivot) live->pivot->transform().SetLocalScale(value);
}

MultipleDecorsShiftHistoryItemcs::MultipleDecorsShiftHistoryItemcs(std::vector<int> ids, std::vector<float> prevDistances,
                                                                   std::vector<float> newDistances)
    : DecorTransformItem({}) {
    RequireLengths(ids.size(), prevDistances, newDistances,
                   "Length of prevDistances and newDistances should match length of decorInstanceIds");
    values = {std::move(ids), std::move(prevDistances), std::move(newDistances)};
}

// Distance 0 means the item's own resting height, not the pivot at the foot.
void MultipleDecorsShiftHistoryItemcs::Write(DecorInfo& info, CakeDecor* live, const float& value) const {
    info.distance = value;
    if (!live || !live->pivot) return;
    // Only an exact 0 selects the resting height. With a pivotOrigin of (0, 0.4, 0), value 0 puts
    // the pivot at y 0.4, while value 0.1 puts it at y 0.1.
    live->pivot->transform().SetLocalPosition(value == 0.f ? live->pivotOrigin : glm::vec3(0.f, value, 0.f));
}

void MultipleDecorsReplaceHistoryItem::Apply(CakeModel& cake, const std::vector<int>& ids) {
    const size_t n = std::min(instanceIds.size(), ids.size());
    for (size_t i = 0; i < n; ++i) {
        CakeDecor* decor = cake.GetDecor(instanceIds[i]);
        // Replacing needs a live object, unlike the transforms: without one the description keeps
        // its present item id.
        if (!decor || !decor->decorInfo) continue;
        decor->decorInfo->id = ids[i];
        // The old object is destroyed by the reload: it must not stay selected.
        history_selection::UnselectDecor(cake, decor);
        // The instance id is unchanged by the swap, so other history items can still find the
        // decoration by it.
        cake.ReloadDecor(instanceIds[i], [&cake](CakeDecor* rebuilt) { history_selection::SelectDecor(cake, rebuilt); });
    }
}

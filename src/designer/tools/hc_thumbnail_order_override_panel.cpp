/*
 * Changes the cake description so that the palette's own ordering rules put the selected entry
 * where the user moved it, then moves the preview entry to match. A click goes through Run, which
 * takes the cake from the editor and picks the method by kind: decorations are reordered inside
 * decorInfos, while garnishes and bases get new priorities through PriorityGroups. The list entry
 * moves only after the description has changed, because finding the neighbours still needs the old
 * list order. Run ends by refreshing the buttons and checking the decorations for repeated
 * instance ids.
 */
#include "designer/tools/hc_thumbnail_order_override_panel.h"

#include <engine/core/log.h>
#include <engine/ui/selectable.h>

#include <algorithm>
#include <functional>

#include "app/windows/windows_manager.h"
#include "cake/cake_info.h"
#include "cake/decor_info.h"
#include "cake/garniture_info.h"
#include "cake/layer_info.h"
#include "cake/layer_info_extensions.h"
#include "cake/live/cake_model.h"
#include "cake/palette_groups.h"
#include "designer/cake_editor_base.h"
#include "designer/tools/hc_thumbnails_list.h"

namespace {

using Kind = HCThumbnailItem::Kind;

// The pointer is borrowed from the editor's model, so fetch it again for each operation rather
// than keeping it. Null when the editor, its model or the description is missing.
CakeInfo* CurrentCake() {
    CakeEditorBase* editor = CakeEditorBase::instanse();
    if (!editor || !editor->cakeModel || !editor->cakeModel->cakeInfo) return nullptr;
    return editor->cakeModel->cakeInfo.get();
}

// The groups of one priority-ordered kind (garnishes or bases), held through their
// representatives: a group keeps its place in the list while its priority changes, until the
// list is built again.
struct PriorityGroups {
    // Must run before the other functions, which index into the list it fills.
    std::function<void()> build;                    // builds the list afresh, in palette order
    std::function<int()> count;
    // Read from the representative, so set must also write that same object; otherwise Adjust
    // would never see its own progress.
    std::function<int(int index)> get;              // the group's current priority
    std::function<void(int index, int value)> set;  // written through the whole group
    std::function<int()> entryIndex;                // the entry's group in the list, or -1

    // Moves group `index` one unit at a time until it passes `threshold`.
    void Lower(int index, int threshold) const { Adjust(index, threshold, -1); }
    // Passing is strict: with threshold 4, Raise takes a group at 2 through 3 and 4 to 5, and
    // leaves one already at 5 alone.
    void Raise(int index, int threshold) const { Adjust(index, threshold, +1); }

  private:
    // Reads the priority again on each round and writes it through the whole group, so the members
    // stay equal even if the loop stops early.
    void Adjust(int index, int threshold, int unit) const {
        for (int units = 0;;) {
            const int p = get(index);
            if (unit < 0 ? p < threshold : p > threshold) return;
            set(index, p + unit);
            // The limit counts writes. A group at 250 lowered towards 100 stops at 149 after 101
            // units and keeps that value.
            if (++units == HCThumbnailOrderOverridePanel::kMaxAdjustSteps) {
                engine::Log::Error("inf loop");
                return;
            }
        }
    }
};

// The index of a group's first decoration, which decides the group's place in the palette. Empty
// slots are skipped, and -1 means that no decoration matches.
int FirstMatching(const CakeInfo& cake, const DecorInfo& info) {
    for (std::size_t i = 0; i < cake.decorInfos.size(); ++i)
        if (cake.decorInfos[i] && cake.decorInfos[i]->Match(&info)) return static_cast<int>(i);
    return -1;
}

// Null for a null item, an entry of another kind or an entry without a description, so callers can
// pass a neighbour without checking it first.
const DecorInfo* DecorOf(const HCThumbnailItem* item) {
    auto* d = dynamic_cast<const HCDecorThumbnailItem*>(item);
    return d && d->info ? d->info.get() : nullptr;
}

// Works on the first decoration of each group, since that one alone sets the group's place.
// Returns false with decorInfos untouched when the entry or the needed neighbour has no decoration
// in the cake.
bool MoveDecors(CakeInfo& cake, const HCThumbnailItem& entry, int move, HCThumbnailsList& list) {
    const DecorInfo* info = DecorOf(&entry);
    if (!info) return false;
    auto& decors = cake.decorInfos;
    const int p = FirstMatching(cake, *info);
    if (p < 0) return false;
    switch (move) {
        case 0: {  // step left
            if (p == 0) {
                WindowsManager::ShowMessage("Something goes wrong", WindowsManager::WindowLayer::Dialog, false);
                return false;
            }
            // The neighbour comes from the preview list, but positions come from decorInfos. With
            // A B A C, moving C left takes it from 3 to 1, where B starts, and gives A C B A, so
            // the palette reads A, C, B.
            const DecorInfo* prev = DecorOf(list.GetPrevItem(&entry));
            const int q = prev ? FirstMatching(cake, *prev) : -1;
            if (q < 0) return false;
            // The shared pointer is copied out before the erase, which would otherwise drop the
            // vector's hold on it. Position q lies before p, so the erase doesn't shift it.
            auto found = decors[p];
            decors.erase(decors.begin() + p);
            decors.insert(decors.begin() + q, found);
            return true;
        }
        // Done from the other side: the next group's first decoration is put in front of this
        // group's first one. With A B A C, moving A right gives B A A C. Moving only A's first
        // part back would not be enough if another A still came before B.
        case 1: {  // step right
            // After the last decoration entry comes another kind or nothing; DecorOf then gives
            // null and the move is refused.
            const DecorInfo* next = DecorOf(list.GetNextItem(&entry));
            const int q = next ? FirstMatching(cake, *next) : -1;
            if (q < 0) return false;
            auto found = decors[q];
            decors.erase(decors.begin() + q);
            decors.insert(decors.begin() + p, found);
            return true;
        }
        case 2: {  // full left: the first decoration opens the list, so the group's entry comes first
            auto found = decors[p];
            decors.erase(decors.begin() + p);
            decors.insert(decors.begin(), found);
            return true;
        }
        default: {  // full right: every decoration of the group goes behind all others
            // One member left in front would keep the group's old place, so the whole group is
            // collected. With A B A C, moving A gives B C A A, and the members keep their order
            // among themselves.
            std::vector<std::shared_ptr<DecorInfo>> moved;
            for (auto it = decors.begin(); it != decors.end();) {
                if (*it && (*it)->Match(info)) {
                    moved.push_back(*it);
                    it = decors.erase(it);
                    // Reaching the limit only ends the collecting; the decorations already taken
                    // out are still appended below, so none are lost.
                    if (static_cast<int>(moved.size()) == HCThumbnailOrderOverridePanel::kMaxMovedDecors) {
                        engine::Log::Error("AAAAAAAAAA");
                        break;
                    }
                } else {
                    ++it;
                }
            }
            decors.insert(decors.end(), moved.begin(), moved.end());
            return true;
        }
    }
}

// The priority moves shared by garnishes and bases; only garnishes report a move past the end.
bool MoveByPriority(const PriorityGroups& g, int move, bool garnish) {
    // The list runs from left to right, and a higher priority stands further left. The functions
    // of g refer to positions in this list, which stay fixed until the next build.
    g.build();
    int k = g.entryIndex();
    const int last = g.count() - 1;
    // Priorities as they were before any write. Both full moves take their extreme from here, and
    // step left its neighbour's old value.
    std::vector<int> before;
    for (int i = 0; i <= last; ++i) before.push_back(g.get(i));
    switch (move) {
        case 0: {
            if (k < 1) return false;
            // The group goes one above its left neighbour, and those further left go up by one to
            // stay ahead. With 5, 4, 3, 2 and k = 2, the group becomes 5 and the first becomes 6,
            // giving 6, 4, 5, 2; the neighbour keeps its 4.
            g.set(k, before[k - 1] + 1);
            for (int i = 0; i <= k - 2; ++i) g.set(i, before[i] + 1);
            const int t = g.get(k);
            // Groups to the right may not reach the moved group's new value; those already below
            // it are left alone.
            for (int i = k + 1; i <= last; ++i) g.Lower(i, t);
            return true;
        }
        case 1: {
            if (k < 0) return false;
            if (k == last) {
                if (garnish) engine::Log::Error("Attempting to process step right for last garniture");
                return false;
            }
            // The group sinks just below its right neighbour, then the groups after that neighbour
            // sink below it. With 5, 4, 3, 2 and k = 1, the group becomes 2 and the last one drops
            // from 2 to 1, giving 5, 2, 3, 1.
            g.Lower(k, g.get(k + 1));
            const int t = g.get(k);
            for (int i = k + 2; i <= last; ++i) g.Lower(i, t);
            return true;
        }
        case 2: {
            if (k < 0) {
                if (garnish)
                    engine::Log::Error("Attempting to process full left for first garniture");
                else
                    engine::Log::Error("Attempting to process full left for first base");
                return false;
            }
            // One above the old maximum puts the group ahead of all others, and k is at least 0
            // here, so before is not empty.
            g.set(k, *std::max_element(before.begin(), before.end()) + 1);
            // The new priority changes the order, so the list is rebuilt and the entry looked up
            // again before the others are spread out by position.
            g.build();
            k = g.entryIndex();
            // The threshold falls by one per position, which also separates equal priorities.
            // Starting from 0, 0, 0 the moved group becomes 1, the next stays at 0 and the last
            // drops to -1.
            int t = g.get(k);
            for (int i = k + 1; i <= last; ++i) {
                g.Lower(i, t);
                --t;
            }
            return true;
        }
        default: {
            if (k < 0 || (garnish && k == last)) {
                if (garnish)
                    engine::Log::Error("Attempting to process full right for last garniture");
                else
                    engine::Log::Error("Attempting to process full right for last base");
                return false;
            }
            // The mirror of full left: one below the old minimum, then a rebuild.
            g.set(k, *std::min_element(before.begin(), before.end()) - 1);
            g.build();
            k = g.entryIndex();
            // Walks from the moved group towards the left with a rising threshold. From 0, 0, 0
            // the moved group becomes -1, its left neighbour stays at 0 and the first rises to 1.
            int t = g.get(k);
            for (int i = k - 1; i >= 0; --i) {
                g.Raise(i, t);
                ++t;
            }
            return true;
        }
    }
}

// The result keeps references to cake and entry, so both must outlive it. The list itself is
// shared by all the functions through reps.
PriorityGroups GarnitureGroups(CakeInfo& cake, const GarnitureInfo& entry) {
    auto reps = std::make_shared<std::vector<std::shared_ptr<GarnitureInfo>>>();
    PriorityGroups g;
    g.build = [&cake, reps] { *reps = HCThumbnailOrderOverridePanel::MakeGarnitureList(cake); };
    g.count = [reps] { return static_cast<int>(reps->size()); };
    g.get = [reps](int index) { return (*reps)[index]->orderPriority; };
    g.set = [&cake, reps](int index, int value) {
        // The members are gathered by comparing with a copy before any is written, so changing the
        // representative can't affect which ones belong to the group.
        const GarnitureInfo example = *(*reps)[index];
        for (auto& member : HCThumbnailOrderOverridePanel::GetMatchingGarnitures(cake, example))
            member->orderPriority = value;
    };
    g.entryIndex = [reps, &entry] {
        for (std::size_t i = 0; i < reps->size(); ++i)
            if ((*reps)[i]->Match(&entry)) return static_cast<int>(i);
        return -1;
    };
    return g;
}

// The base counterpart of GarnitureGroups, with the same lifetime rule for cake and entry. A group
// is the set of tiers whose bases match, and its priority is baseOrderPriority.
PriorityGroups BaseGroups(CakeInfo& cake, const LayerInfo& entry) {
    auto reps = std::make_shared<std::vector<std::shared_ptr<LayerInfo>>>();
    PriorityGroups g;
    g.build = [&cake, reps] { *reps = HCThumbnailOrderOverridePanel::MakeBaseLayerList(cake); };
    g.count = [reps] { return static_cast<int>(reps->size()); };
    g.get = [reps](int index) { return (*reps)[index]->baseOrderPriority; };
    g.set = [&cake, reps](int index, int value) {
        HCThumbnailOrderOverridePanel::UpdateBasePriority(cake, *(*reps)[index], value);
    };
    g.entryIndex = [reps, &entry] {
        for (std::size_t i = 0; i < reps->size(); ++i)
            if (LayerInfoExtensions::BaseMatch(*(*reps)[i], &entry)) return static_cast<int>(i);
        return -1;
    };
    return g;
}

}  // namespace

// One representative per group, in the order PaletteGroups gives them.
std::vector<std::shared_ptr<GarnitureInfo>> HCThumbnailOrderOverridePanel::MakeGarnitureList(const CakeInfo& cake) {
    std::vector<std::shared_ptr<GarnitureInfo>> out;
    for (auto& group : PaletteGroups::Garnitures(cake)) out.push_back(group.info);
    return out;
}

std::vector<std::shared_ptr<LayerInfo>> HCThumbnailOrderOverridePanel::MakeBaseLayerList(const CakeInfo& cake) {
    std::vector<std::shared_ptr<LayerInfo>> out;
    for (auto& group : PaletteGroups::Bases(cake)) out.push_back(group.info);
    return out;
}

// Searches every tier, because a group can span several of them. The result shares the cake's own
// objects, so writing to a member changes the cake.
std::vector<std::shared_ptr<GarnitureInfo>> HCThumbnailOrderOverridePanel::GetMatchingGarnitures(
    const CakeInfo& cake, const GarnitureInfo& exampleInfo) {
    std::vector<std::shared_ptr<GarnitureInfo>> out;
    for (auto& tier : cake.layerInfos)
        if (tier)
            for (auto& g : tier->garnitureInfos)
                if (g && g->Match(&exampleInfo)) out.push_back(g);
    return out;
}

void HCThumbnailOrderOverridePanel::UpdateBasePriority(CakeInfo& cake, const LayerInfo& targetLayerInfo,
                                                       int newOrderPriority) {
    // Copied first: the target may be one of the tiers written.
    const LayerInfo target = targetLayerInfo;
    // Tiers marked baseNonColorizable keep their priority even when their base matches.
    for (auto& tier : cake.layerInfos)
        if (tier && !tier->baseNonColorizable && LayerInfoExtensions::BaseMatch(*tier, &target))
            tier->baseOrderPriority = newOrderPriority;
}

// HCThumbnailsList::OnItemSelect tests for the same three kinds before it shows this panel; keep
// both in step.
bool HCThumbnailOrderOverridePanel::MovesKind(const HCThumbnailItem* item) const {
    if (!item) return false;
    const Kind k = item->kind();
    return k == Kind::Decor || k == Kind::Garniture || k == Kind::Base;
}

void HCThumbnailOrderOverridePanel::SetItem(HCThumbnailItem* item) {
    thumbnailItem.Reset(item);
    UpdateButtons();
}

// A direction is enabled only when the neighbour on that side is of the same kind. Must be called
// again whenever the item or its place in the list changes.
void HCThumbnailOrderOverridePanel::UpdateButtons() {
    HCThumbnailItem* item = thumbnailItem.get();
    HCThumbnailsList* list = HCThumbnailsList::instance();
    bool left = false, right = false;
    if (MovesKind(item) && list) {
        const int i = list->IndexOf(item);
        const HCThumbnailItem* prev = list->GetItemAt(i - 1);
        // An item that isn't in the list has index -1, and -1 + 1 would wrongly name the first
        // entry as its neighbour.
        const HCThumbnailItem* next = i < 0 ? nullptr : list->GetItemAt(i + 1);
        left = i >= 0 && prev && prev->kind() == item->kind();
        right = next && next->kind() == item->kind();
    }
    for (auto* b : {stepLeftButton.get(), fullLeftButton.get()})
        if (b) b->SetInteractable(left);
    for (auto* b : {stepRightButton.get(), fullRightButton.get()})
        if (b) b->SetInteractable(right);
}

void HCThumbnailOrderOverridePanel::OnStepLeftClick() { Run(Move::StepLeft); }
void HCThumbnailOrderOverridePanel::OnStepRightClick() { Run(Move::StepRight); }
void HCThumbnailOrderOverridePanel::OnFullLeftClick() { Run(Move::FullLeft); }
void HCThumbnailOrderOverridePanel::OnFullRightClick() { Run(Move::FullRight); }

void HCThumbnailOrderOverridePanel::Run(Move move) {
    HCThumbnailItem* item = thumbnailItem.get();
    HCThumbnailsList* list = HCThumbnailsList::instance();
    CakeInfo* cake = CurrentCake();
    if (!MovesKind(item) || !list || !cake) return;
    // MoveDecors and MoveByPriority switch on this number: 0 step left, 1 step right, 2 full left,
    // anything else full right. The enumerators of Move must keep that order.
    const int m = static_cast<int>(move);
    bool moved = false;
    switch (item->kind()) {
        case Kind::Decor: moved = MoveDecors(*cake, *item, m, *list); break;
        case Kind::Garniture: {
            auto* g = static_cast<HCGarnitureThumbnailItem*>(item);
            if (!g->info) return;
            // A copy, because the move writes to the cake's objects while still comparing with the
            // entry. It also lives until the move is over, as the groups refer to it.
            const GarnitureInfo entry = *g->info;
            moved = MoveByPriority(GarnitureGroups(*cake, entry), m, true);
            break;
        }
        default: {
            auto* b = static_cast<HCBaseThumbnailItem*>(item);
            if (!b->info) return;
            const LayerInfo entry = *b->info;
            moved = MoveByPriority(BaseGroups(*cake, entry), m, false);
            break;
        }
    }
    // A refused move leaves the preview as it was.
    if (!moved) return;

    const int i = list->IndexOf(item);
    // Full moves count the neighbours of the same kind on that side, which works because the list
    // holds each kind as one block. A third decoration moved full left gets offset -2.
    int offset = 0;
    if (move == Move::StepLeft) offset = -1;
    if (move == Move::StepRight) offset = 1;
    if (move == Move::FullLeft)
        for (int j = i - 1; j >= 0 && list->GetItemAt(j)->kind() == item->kind(); --j) --offset;
    if (move == Move::FullRight)
        for (int j = i + 1; j < list->Count() && list->GetItemAt(j)->kind() == item->kind(); ++j) ++offset;
    // MoveItem doesn't check the target position itself, so it is tested here.
    if (i + offset >= 0 && i + offset < list->Count()) list->MoveItem(item, offset);
    UpdateButtons();
    CheckCake();
}

// Compares each pair and stops at the first repeated id, so the message appears once at most.
void HCThumbnailOrderOverridePanel::CheckCake() {
    const CakeInfo* cake = CurrentCake();
    if (!cake) return;
    const auto& decors = cake->decorInfos;
    for (std::size_t i = 0; i < decors.size(); ++i)
        for (std::size_t j = i + 1; j < decors.size(); ++j)
            if (decors[i] && decors[j] && decors[i]->instanceId == decors[j]->instanceId) {
                WindowsManager::ShowMessage("Cake broken!!!", WindowsManager::WindowLayer::Dialog, false);
                return;
            }
}

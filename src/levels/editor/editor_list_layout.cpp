/*
 * Shows a long vertical list of episodes while keeping nodes only for the indices near the view.
 * SetData stores the list, Update runs SetUp once the scroll view is ready, and from then on
 * scrolling leads to Arrange. Arrange frees what has left the range, fills what has entered it and
 * destroys the spares. A holder is the placed cell of an index and the row inside it shows the
 * episode; each has its own map by index.
 */
#include "levels/editor/editor_list_layout.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "levels/editor/level_list_editor_data.h"
#include "levels/editor/level_list_editor_episode_item.h"

namespace LevelListEditor {

namespace {
// Below this a row's horizontal position counts as the start.
constexpr float kScrolledAtAll = 0.00001f;
}  // namespace

void EditorListLayout::RemapRefs(const engine::RefRemap& remap) {
    cellSource.Remap(remap);
    episodeSource.Remap(remap);
    scrollRect.Remap(remap);
}

// Only pointers are kept, so the episodes must stay alive for as long as rows are made from them.
// The call itself changes no row.
void EditorListLayout::SetData(std::vector<LevelListEditorEpisodeData*> episodes) {
    dataList_ = std::move(episodes);
    hasData_ = true;
}

void EditorListLayout::Update() {
    if (hasData_ && !initialized_) SetUp();
}

void EditorListLayout::OnDestroy() {
    if (scrollRect) scrollRect->OnValueChanged.Remove(this, &EditorListLayout::OnScroll);
}

void EditorListLayout::SetUp() {
    // Returning before the flag is set makes Update try again on the next frame.
    if (!scrollRect || !scrollRect->content()) return;
    initialized_ = true;
    const float n = static_cast<float>(dataList_.size());
    engine::RectTransform& content = *scrollRect->content();
    // There is one gap fewer than rows: three rows of 100 with a spacing of 10 give 320. An empty
    // list would come out at minus one spacing, hence the floor of 0.
    content.SetHeight(std::max(0.f, n * itemHeight + (n - 1.f) * spacing));
    // A value outside 0 to 1 keeps Arrange from taking its first position for one already handled.
    lastPos_ = -1.f;
    Arrange(0.f);
    scrollRect->SetVerticalNormalizedPosition(1.f);
    scrollRect->OnValueChanged.Add(this, &EditorListLayout::OnScroll);
}

// The scroll view counts from 1 at the top down to 0, Arrange from 0 at the top: 0.75 becomes
// 0.25.
void EditorListLayout::OnScroll(glm::vec2 position) { Arrange(1.f - position.y); }

void EditorListLayout::Rebuild() {
    if (!initialized_) return;
    for (auto& [index, row] : rows_) {
        (void)index;
        if (row) row->Clear();
    }
    // FreeRow erases from the map, so the indices are collected before any row is freed.
    std::vector<int> shown;
    for (const auto& [index, row] : rows_) shown.push_back(index);
    for (int index : shown) FreeRow(index);
    // The last position is kept aside and reset, because Arrange would otherwise skip a position
    // that has not changed.
    const float pos = lastPos_;
    lastPos_ = -1.f;
    Arrange(pos < 0.f ? 0.f : pos);
}

LevelListEditorEpisodeItem* EditorListLayout::RowAt(int index) const {
    const auto found = rows_.find(index);
    return found == rows_.end() ? nullptr : found->second.get();
}

std::vector<LevelListEditorEpisodeItem*> EditorListLayout::rows() const {
    std::vector<LevelListEditorEpisodeItem*> out;
    for (const auto& [index, row] : rows_)
        if (row) out.push_back(row.get());
    return out;
}

// Takes a row out of use and remembers its horizontal position under the index, not the episode.
// The node goes to the spares, where Arrange either reuses or destroys it.
void EditorListLayout::FreeRow(int index) {
    const auto found = rows_.find(index);
    if (found == rows_.end()) return;
    if (auto* row = found->second.get()) {
        const float x = row->scrollRect ? row->scrollRect->horizontalNormalizedPosition() : 0.f;
        // Only a row moved off its start is remembered; erasing drops an older position once the
        // row is back at the start.
        if (x > kScrolledAtAll)
            scrollPositions_[index] = x;
        else
            scrollPositions_.erase(index);
        row->Clear();
        row->itemIndex = -1;
        row->node().SetActive(false);
        freeRows_.push_back(found->second);
    }
    rows_.erase(found);
}

void EditorListLayout::Arrange(float pos) {
    pos = std::clamp(pos, 0.f, 1.f);
    const int n = static_cast<int>(dataList_.size());
    // FLT_MIN is so small that in practice only an identical position counts as no movement.
    if (n == 0 || std::fabs(pos - lastPos_) < FLT_MIN || !scrollRect || !scrollRect->content()) return;
    lastPos_ = pos;
    engine::RectTransform& content = *scrollRect->content();
    const float step = itemHeight + spacing;
    const float view = scrollRect->viewRect().height();
    // Distance from the content's top to the view's, less the margin. At position 0 it is the
    // negative margin, which the clamp below turns into row 0.
    const float top = pos * (content.height() - view) - kTopMargin;
    // The loops settle what the division leaves open. With rows of 100 and a step of 110, a top of
    // 105 gives index 0, but it lies in the gap past that row, so the range starts at 1.
    int first = std::clamp(static_cast<int>(std::floor(top / step)), 0, n - 1);
    while (first > 0 && top < static_cast<float>(first) * step) --first;
    while (first < n - 1 && top > static_cast<float>(first) * step + itemHeight) ++first;
    // With a step of 110 and 330 for view and margin together, three is added to the first index,
    // so up to four rows are kept and one cut at the top still leaves the view filled.
    const int last = std::min(first + static_cast<int>(std::ceil((view + kTopMargin) / step)), n - 1);

    std::vector<int> gone;
    for (const auto& [index, row] : rows_)
        if (index < first || index > last) gone.push_back(index);
    for (int index : gone) FreeRow(index);
    for (auto it = holders_.begin(); it != holders_.end();) {
        if (it->first >= first && it->first <= last) {
            ++it;
            continue;
        }
        if (it->second) {
            it->second->episodeIndex = -1;
            it->second->node().SetActive(false);
            freeHolders_.push_back(it->second);
        }
        // Erasing returns the next entry, so the loop does not advance on this path.
        it = holders_.erase(it);
    }

    for (int index = first; index <= last; ++index) {
        // Looking up a new index creates an empty entry, filled below from a spare or a fresh
        // copy.
        engine::Ref<LevelListEditorEpisodeCell>& holder = holders_[index];
        if (!holder) {
            if (!freeHolders_.empty()) {
                holder = freeHolders_.back();
                freeHolders_.pop_back();
            } else if (cellSource) {
                auto& made = engine::Instantiate(cellSource->node(), &content.node());
                holder.Reset(made.GetComponent<LevelListEditorEpisodeCell>());
            }
        }
        if (!holder) continue;
        holder->episodeIndex = index;
        holder->node().SetActive(true);
        holder->node().SetName("EpisodCell_" + std::to_string(index + 1));
        if (auto* rect = holder->node().GetComponent<engine::RectTransform>()) {
            // Anchored at the content's top left, so rows go down in negative y: index 2 with a
            // step of 110 sits at -220.
            rect->SetAnchors({0.f, 1.f}, {0.f, 1.f});
            rect->SetPivot({0.f, 1.f});
            rect->SetSizeDelta({content.width(), itemHeight});
            rect->SetAnchoredPosition({0.f, -static_cast<float>(index) * step});
        }
        // A row already shown keeps its data and horizontal position; Rebuild is what renews it.
        if (rows_.count(index)) continue;
        engine::Ref<LevelListEditorEpisodeItem> row;
        if (!freeRows_.empty()) {
            row = freeRows_.back();
            freeRows_.pop_back();
            row->node().SetParent(&holder->node(), false);
        } else if (episodeSource) {
            auto& made = engine::Instantiate(episodeSource->node(), &holder->node());
            row.Reset(made.GetComponent<LevelListEditorEpisodeItem>());
        }
        if (!row) continue;
        row->node().SetActive(true);
        row->itemIndex = index;
        row->SetData(*dataList_[static_cast<std::size_t>(index)]);
        row->transform().SetLocalScale(glm::vec3(1.f));
        row->node().SetName("Episode: " + dataList_[static_cast<std::size_t>(index)]->episodeInfo->path);
        if (row->scrollRect) {
            // A reused row may still stand where another episode left it, so the position is set
            // even when none is remembered.
            const auto remembered = scrollPositions_.find(index);
            row->scrollRect->SetHorizontalNormalizedPosition(remembered == scrollPositions_.end() ? 0.f
                                                                                                : remembered->second);
        }
        rows_[index] = row;
    }
    // Spares last for one pass only, which keeps the number of nodes tied to the visible range.
    // Rows go before holders because a spare row can still be the child of a spare holder.
    for (auto& row : freeRows_)
        if (row) engine::Destroy(&row->node());
    freeRows_.clear();
    for (auto& holder : freeHolders_)
        if (holder) engine::Destroy(&holder->node());
    freeHolders_.clear();
}

}  // namespace LevelListEditor

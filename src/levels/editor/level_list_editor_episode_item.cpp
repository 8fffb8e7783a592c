/*
 * Builds one episode's row of slots and tiles from its record, and keeps that record in step as
 * tiles come and go. SetData fills the row, and Clear empties it for reuse without changing the
 * record, so a row built later shows the same placement. Between the two, tiles report moves
 * through their cells to AttachLevel and DetachLevel. The cells are held in slot order, so a
 * cell's index in the row is also its index in the episode's levels.
 */
#include "levels/editor/level_list_editor_episode_item.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "levels/editor/level_list_editor_data.h"
#include "levels/editor/level_list_editor_level_item.h"

namespace LevelListEditor {

using engine::Log;

void LevelListEditorEpisodeItem::RemapRefs(const engine::RefRemap& remap) {
    titleLabel.Remap(remap);
    cellsParent.Remap(remap);
    cellSource.Remap(remap);
    levelSource.Remap(remap);
    scrollRect.Remap(remap);
}

// Appends to cells_ and levels_, so a row that was already filled must go through Clear first;
// otherwise the indexing below would reach the old cells. The episode is kept by pointer and has
// to outlive its use by the row.
void LevelListEditorEpisodeItem::SetData(LevelListEditorEpisodeData& episode) {
    episodeData_ = &episode;
    const std::string& path = episode.episodeInfo->path;
    if (titleLabel) titleLabel->SetText(path);
    if (!cellSource || !cellsParent) return;
    for (int i = 0; i < episode.Length(); ++i) {
        auto& made = engine::Instantiate(cellSource->node(), &cellsParent->node());
        made.SetActive(true);
        made.SetName("LevelCell_" + std::to_string(i + 1));
        auto* cell = made.GetComponent<LevelListEditorLevelCell>();
        // The index counts from 0 while slot names and level ids count from 1. A drop uses this
        // index and the path to form the level's new target.
        cell->levelIndex = i;
        cell->episodePath = path;
        cell->episode.Reset(this);
        cells_.emplace_back(cell);
    }
    // The tiles below take their size from their slots, so the slots must have been laid out
    // before that loop.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*cellsParent);
    if (!levelSource) return;
    for (int i = 0; i < episode.Length(); ++i) {
        const auto& level = episode.levels[static_cast<std::size_t>(i)];
        // An empty slot keeps its cell, so that a tile can still be dropped there.
        if (!level) continue;
        LevelListEditorLevelCell* cell = cells_[static_cast<std::size_t>(i)].get();
        auto& made = engine::Instantiate(levelSource->node(), &cell->node());
        made.SetActive(true);
        auto* tile = made.GetComponent<LevelListEditorLevelItem>();
        tile->SetData(level);
        tile->scrollRect = scrollRect;
        auto* rect = made.GetComponent<engine::RectTransform>();
        auto* slot = cell->node().GetComponent<engine::RectTransform>();
        if (rect && slot) {
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect->SetAnchoredPosition({0.f, 0.f});
            // A little smaller than the slot: one of 120 by 120 gets a tile of 117 by 117.
            rect->SetSizeDelta(slot->size() - glm::vec2(3.f));
        }
        // Already in the record: the tile only learns its slot.
        levels_.emplace_back(tile);
        // SetCell would go through AttachLevel, which would find both the tile and its record
        // already present and log errors for a correct placement.
        tile->currentCellRecord(cell);
    }
}

void LevelListEditorEpisodeItem::Clear() {
    for (auto& tile : levels_) {
        if (!tile) continue;
        // The tile forgets its cell without detaching. Detaching would empty the slot in the
        // episode record, and the placement would be lost when the row is merely recycled.
        tile->Clear();
        engine::Destroy(&tile->node());
    }
    levels_.clear();
    for (auto& cell : cells_)
        if (cell) engine::Destroy(&cell->node());
    cells_.clear();
    episodeData_ = nullptr;
}

// Updates two things: the row's list of live tiles and the episode's slot entry. The slot should
// have been emptied by DetachLevel beforehand; an occupied one is logged and overwritten. With an
// unknown cell or no episode, just the tile list changes.
void LevelListEditorEpisodeItem::AttachLevel(LevelListEditorLevelItem& item, LevelListEditorLevelCell& cell) {
    const std::string path = episodeData_ ? episodeData_->episodeInfo->path : std::string();
    const std::string initial = item.levelData ? item.levelData->initialPosition.ToString() : std::string();
    if (std::any_of(levels_.begin(), levels_.end(), [&](const auto& ref) { return ref.get() == &item; }))
        Log::Error("Episode {0} already contains level {1}", path, initial);
    else
        levels_.emplace_back(&item);
    const auto at = std::find_if(cells_.begin(), cells_.end(), [&](const auto& ref) { return ref.get() == &cell; });
    if (at == cells_.end() || !episodeData_) return;
    // The third cell is at distance 2 from the beginning, so it maps to levels[2] and is logged as
    // position 3.
    auto& entry = episodeData_->levels[static_cast<std::size_t>(at - cells_.begin())];
    if (entry) Log::Error("Adding wrong level to episode. Position={0}:{1}", path, (at - cells_.begin()) + 1);
    entry = item.levelData;
}

// Mirror of AttachLevel. The slot entry is compared with the tile's level record, so the tile must
// still hold its levelData when it is detached.
void LevelListEditorEpisodeItem::DetachLevel(LevelListEditorLevelItem& item, LevelListEditorLevelCell& cell) {
    const std::string path = episodeData_ ? episodeData_->episodeInfo->path : std::string();
    const std::string initial = item.levelData ? item.levelData->initialPosition.ToString() : std::string();
    const auto found = std::find_if(levels_.begin(), levels_.end(), [&](const auto& ref) { return ref.get() == &item; });
    if (found == levels_.end())
        Log::Error("Episode {0} haven't contain level {1}", path, initial);
    else
        levels_.erase(found);
    const auto at = std::find_if(cells_.begin(), cells_.end(), [&](const auto& ref) { return ref.get() == &cell; });
    if (at == cells_.end() || !episodeData_) return;
    auto& entry = episodeData_->levels[static_cast<std::size_t>(at - cells_.begin())];
    if (entry != item.levelData)
        Log::Error("Removing wrong level from episode. Position={0}:{1}", path, (at - cells_.begin()) + 1);
    // The slot is emptied even after a mismatch, so it is free for the attach that may follow.
    entry.reset();
}

}  // namespace LevelListEditor

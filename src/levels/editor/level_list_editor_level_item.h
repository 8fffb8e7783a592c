#pragma once
// The level-list editor's slots and tiles. A LevelListEditorLevelCell is one
// numbered slot of an episode row; a LevelListEditorLevelItem is the tile of
// one shipped level, sitting in a slot. Tiles move with the right mouse
// button: dropped on another tile the two swap, on a free slot the tile takes
// it, on a parking area it leaves every episode, anywhere else it goes back.
// Any other drag scrolls the row.
//
// Components on the templates of the editor's rows; the level records they
// point at belong to the editor screen.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class Node;
class ScrollRect;
class Text;
class UiImage;
}  // namespace engine

namespace LevelListEditor {

class LevelListEditorEpisodeItem;
class LevelListEditorLevelItem;
struct LevelListEditorLevelData;

class LevelListEditorLevelCell : public engine::Cloneable<LevelListEditorLevelCell> {
  public:
    std::string episodePath;
    int levelIndex = 0;  // 0-based slot
    engine::Ref<LevelListEditorEpisodeItem> episode;

    void Attach(LevelListEditorLevelItem& item);
    void Detach(LevelListEditorLevelItem& item);
    void RemapRefs(const engine::RefRemap& remap) override;
};

class LevelListEditorLevelItem : public engine::Cloneable<LevelListEditorLevelItem>,
                                 public engine::IBeginDragHandler,
                                 public engine::IDragHandler,
                                 public engine::IEndDragHandler {
  public:
    engine::Ref<engine::UiImage> preview;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Text> caption;

    std::shared_ptr<LevelListEditorLevelData> levelData;
    engine::Ref<engine::ScrollRect> scrollRect;

    void SetData(const std::shared_ptr<LevelListEditorLevelData>& level);
    void Clear();
    // Out of the slot it is in (if any), into `cell` (if any).
    void SetCell(LevelListEditorLevelCell* cell);
    LevelListEditorLevelCell* currentCell() const { return currentCell_.get(); }
    // Records the slot a row put the tile in, the record already holding it.
    void currentCellRecord(LevelListEditorLevelCell* cell) { currentCell_.Reset(cell); }
    bool isDrag() const { return isDrag_; }
    void RefreshLabel();

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void Drop(engine::PointerEventData& e);
    // Back to a slot's own look when the tile leaves a parking area: centred, at its size.
    void SitInSlot();
    void SetRaycast(bool on);
    bool isDrag_ = false;
    glm::vec2 downPos_{0.f};
    glm::vec3 prevPos_{0.f};
    engine::Ref<engine::Node> prevParent_;
    engine::Ref<LevelListEditorLevelCell> currentCell_;
};

}  // namespace LevelListEditor

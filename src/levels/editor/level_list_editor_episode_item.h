#pragma once
// One episode of the level-list editor: a row with the episode's path and one
// numbered slot per level, each holding the tile of the level now placed
// there. LevelListEditorEpisodeCell holds a row at its place in the list, so
// that rows can be reused as the list scrolls. The row's slot bookkeeping
// keeps the episode record right when rows are rebuilt; inconsistencies are
// logged and overwritten by the new placement.
//
// Components on the editor's templates; made and reused by EditorListLayout.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace LevelListEditor {

class LevelListEditorLevelCell;
class LevelListEditorLevelItem;
struct LevelListEditorEpisodeData;

class LevelListEditorEpisodeCell : public engine::Cloneable<LevelListEditorEpisodeCell> {
  public:
    int episodeIndex = -1;  // -1 while free
};

class LevelListEditorEpisodeItem : public engine::Cloneable<LevelListEditorEpisodeItem> {
  public:
    engine::Ref<engine::Text> titleLabel;
    engine::Ref<engine::RectTransform> cellsParent;
    engine::Ref<LevelListEditorLevelCell> cellSource;
    engine::Ref<LevelListEditorLevelItem> levelSource;
    engine::Ref<engine::ScrollRect> scrollRect;
    int itemIndex = -1;  // -1 while free

    void SetData(LevelListEditorEpisodeData& episode);
    void Clear();
    void AttachLevel(LevelListEditorLevelItem& item, LevelListEditorLevelCell& cell);
    void DetachLevel(LevelListEditorLevelItem& item, LevelListEditorLevelCell& cell);

    LevelListEditorEpisodeData* episodeData() const { return episodeData_; }
    const std::vector<engine::Ref<LevelListEditorLevelCell>>& cells() const { return cells_; }
    const std::vector<engine::Ref<LevelListEditorLevelItem>>& levels() const { return levels_; }

    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    LevelListEditorEpisodeData* episodeData_ = nullptr;
    std::vector<engine::Ref<LevelListEditorLevelCell>> cells_;
    std::vector<engine::Ref<LevelListEditorLevelItem>> levels_;
};

}  // namespace LevelListEditor

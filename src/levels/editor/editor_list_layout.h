#pragma once
// EditorListLayout: the level-list editor's vertical list of episode rows.
// Only the rows near the visible part exist (a margin of 300 above the
// view); holders and rows are reused through free lists, and each row's
// horizontal scroll position is remembered while the row is gone.
//
// A component of the editor screen; the episode records are the screen's.
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

#include <glm/glm.hpp>

namespace engine {
class ScrollRect;
}

namespace LevelListEditor {

class LevelListEditorEpisodeCell;
class LevelListEditorEpisodeItem;
struct LevelListEditorEpisodeData;

class EditorListLayout : public engine::Cloneable<EditorListLayout> {
  public:
    static constexpr float kTopMargin = 300.f;

    engine::Ref<LevelListEditorEpisodeCell> cellSource;
    engine::Ref<LevelListEditorEpisodeItem> episodeSource;
    engine::Ref<engine::ScrollRect> scrollRect;
    float spacing = 30.f;
    float itemHeight = 480.f;

    // The episodes to show, in display order; the list sets itself up on its next frame.
    void SetData(std::vector<LevelListEditorEpisodeData*> episodes);
    const std::vector<LevelListEditorEpisodeData*>& dataList() const { return dataList_; }
    bool initialized() const { return initialized_; }
    // The live row of an episode index, or null.
    LevelListEditorEpisodeItem* RowAt(int index) const;
    std::vector<LevelListEditorEpisodeItem*> rows() const;
    // Lays the rows out again for the current position (after Apply renames the tiles).
    void Rebuild();

    void Update() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void SetUp();
    void Arrange(float pos);
    void OnScroll(glm::vec2 position);
    void FreeRow(int index);

    std::vector<LevelListEditorEpisodeData*> dataList_;
    bool hasData_ = false;
    bool initialized_ = false;
    float lastPos_ = -1.f;
    std::map<int, engine::Ref<LevelListEditorEpisodeItem>> rows_;
    std::map<int, engine::Ref<LevelListEditorEpisodeCell>> holders_;
    std::vector<engine::Ref<LevelListEditorEpisodeItem>> freeRows_;
    std::vector<engine::Ref<LevelListEditorEpisodeCell>> freeHolders_;
    std::map<int, float> scrollPositions_;
};

}  // namespace LevelListEditor

#pragma once
// LevelListEditor: the developer screen that rearranges the shipped levels
// among the episodes' slots. Every episode is a row of numbered slots (the
// last episode on top); right-drag a tile onto another to swap them, onto a
// free slot to move it, or onto a parking area at either side to take it out
// for a while. Apply moves each moved level's cake (and its preview pictures,
// where the tree keeps them) into the folders of its new slot and rewrites
// the catalogue file; it is refused while a slot is empty or a level parked.
//
// The scene "LevelListEditor"; nothing in the game opens it.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "levels/editor/level_list_editor_data.h"

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace LevelListEditor {

class EditorListLayout;

class LevelListEditor : public engine::Cloneable<LevelListEditor> {
  public:
    static constexpr const char* kSceneName = "LevelListEditor";

    engine::Ref<engine::RectTransform> dragParent;
    engine::Ref<engine::RectTransform> leftDumpArea, rightDumpArea;
    engine::Ref<engine::Button> applyButton;
    engine::Ref<engine::Text> statusLabel;
    engine::Ref<EditorListLayout> listLayout;
    LevelListEditorFolders folders;

    static LevelListEditor* instance();

    bool isDragging = false;
    bool isDirty() const { return isDirty_; }
    LevelListEditorData& data() { return data_; }
    engine::ScrollRect* scrollRect() const { return scrollRect_.get(); }

    void OnApplyButtonClick();
    void CheckLevels();
    bool SaveData();
    // Lays the tiles parked in each area out under its label, shrunk to its height and side by
    // side, so that none covers the label, hangs out of the area or hides another.
    void ArrangeParking();
    bool IsParkingArea(const engine::Node* node) const;

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    engine::Routine ShowList();
    void SetStatus(const std::string& text);
    LevelListEditorData data_;
    engine::Ref<engine::ScrollRect> scrollRect_;
    bool isDirty_ = false;
};

}  // namespace LevelListEditor

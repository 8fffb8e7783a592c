#pragma once
// EditorUIManager: the registry of the designer's shared widgets in one
// scene. The scene sets every reference; nothing here creates a widget. The
// controller, the edit modes and the touch controller read their widgets from
// it. The undo and redo buttons may be absent; every other reference is
// expected. Owned by its node, like any component.

#include <engine/core/component.h>
#include <engine/core/object.h>

#include "designer/modes/edit_mode_widgets.h"

namespace engine {
class Button;
class CanvasGroup;
class InputField;
class Node;
class RectTransform;
class Text;
}  // namespace engine
class ModeSelectionPanel;
class LayerSelectionPanel;
class EditModePanel;
class SearchTagsList;
class UIFlashButton;
class DecorContextMenu;
class ToppingContextMenu;
class RibbonContextMenu;
class GarnitureContextMenu;
class LayerContextMenu;

class EditorUIManager : public engine::Cloneable<EditorUIManager> {
  public:
    // The manager of the current scene, or null.
    static EditorUIManager* instance() { return instance_; }

    engine::Ref<ModeSelectionPanel> modeSelectionPanel;
    engine::Ref<EditModePanel> editModePanel;
    engine::Ref<EditModePanel> editSubModePanel;
    // The second strip's rectangle, moved up while a search is on.
    engine::Ref<engine::RectTransform> editSubModeRect;
    engine::Ref<engine::CanvasGroup> searchInputCanvasGroup;
    engine::Ref<engine::InputField> searchInputField;
    engine::Ref<SearchTagsList> searchTagsList;
    engine::Ref<engine::Button> tagsListButton;
    engine::Ref<engine::Button> searchModesButon;
    engine::Ref<engine::Text> modesButtonLabel;
    engine::Ref<engine::Node> layersButtons;
    engine::Ref<engine::Button> addLayerButton;
    engine::Ref<engine::Button> removeLayerButton;
    // Shown only while the cake has more than one tier.
    engine::Ref<engine::Node> layerSelectorObj;
    engine::Ref<LayerSelectionPanel> layerSelectionPanel;
    engine::Ref<engine::Button> fullViewButton;
    engine::Ref<engine::Button> menuButton;
    engine::Ref<engine::Node> rightButtons;
    engine::Ref<engine::Node> multiselectionIndicator;
    engine::Ref<UIFlashButton> undoFlashButton;
    engine::Ref<UIFlashButton> redoFlashButton;
    engine::Ref<engine::CanvasGroup> undoIcon;
    engine::Ref<engine::CanvasGroup> redoIcon;
    engine::Ref<DecorContextMenu> decorContextMenu;
    engine::Ref<ToppingContextMenu> toppingContextMenu;
    engine::Ref<RibbonContextMenu> ribbonContextMenu;
    engine::Ref<GarnitureContextMenu> garnitureContextMenu;
    engine::Ref<LayerContextMenu> layerContextMenu;

    // The same widgets as the edit modes take them, with hooks into the tag list and the mode tabs.
    EditModeWidgets modeWidgets;
    // Fills modeWidgets from the references above.
    void CollectModeWidgets();

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    static inline EditorUIManager* instance_ = nullptr;
};

// The multiselection indicator, for callers that may run in scenes without the designer UI.
namespace EditorUIManagerExtensions {
void EnableMultiselectionIndicator(EditorUIManager* uiManager);
void DisableMultiselectionIndicator(EditorUIManager* uiManager);
}  // namespace EditorUIManagerExtensions

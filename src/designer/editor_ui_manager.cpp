#include "designer/editor_ui_manager.h"

#include <engine/core/node.h>
#include <engine/ui/canvas.h>
#include <engine/ui/input_field.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include "app/ui/animated_buttons.h"
#include "designer/ui/layer_selection_panel.h"
#include "designer/ui/mode_selection_panel.h"
#include "designer/ui/search_tags_list.h"

void EditorUIManager::Start() { instance_ = this; }

void EditorUIManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

// Only the widgets whose types are complete here can follow a copy; the strips
// and context menus are set again by the scene that copies the designer UI.
void EditorUIManager::RemapRefs(const engine::RefRemap& remap) {
    modeSelectionPanel.Remap(remap);
    searchInputCanvasGroup.Remap(remap);
    searchInputField.Remap(remap);
    searchTagsList.Remap(remap);
    tagsListButton.Remap(remap);
    searchModesButon.Remap(remap);
    modesButtonLabel.Remap(remap);
    layersButtons.Remap(remap);
    addLayerButton.Remap(remap);
    removeLayerButton.Remap(remap);
    layerSelectorObj.Remap(remap);
    layerSelectionPanel.Remap(remap);
    fullViewButton.Remap(remap);
    menuButton.Remap(remap);
    rightButtons.Remap(remap);
    multiselectionIndicator.Remap(remap);
    undoFlashButton.Remap(remap);
    redoFlashButton.Remap(remap);
    undoIcon.Remap(remap);
    redoIcon.Remap(remap);
}

namespace EditorUIManagerExtensions {
void EnableMultiselectionIndicator(EditorUIManager* uiManager) {
    if (!uiManager) return;
    if (engine::Node* indicator = uiManager->multiselectionIndicator.get()) indicator->SetActive(true);
}

void DisableMultiselectionIndicator(EditorUIManager* uiManager) {
    if (!uiManager) return;
    if (engine::Node* indicator = uiManager->multiselectionIndicator.get()) indicator->SetActive(false);
}
}  // namespace EditorUIManagerExtensions

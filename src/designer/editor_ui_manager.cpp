/*
 * Publishes the scene's designer widgets through a static pointer and bundles those the edit modes
 * need into modeWidgets. CollectModeWidgets copies the references and adds three hooks, through
 * which callers reach the tag list and the mode tabs without using those classes. The copies are
 * taken when it is called, so a reference set afterwards reaches modeWidgets only by another call.
 */
#include "designer/editor_ui_manager.h"

#include <engine/assets/resources.h>
#include <engine/core/engine.h>
#include <engine/core/node.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/sprite.h>
#include <engine/ui/canvas.h>
#include <engine/ui/input_field.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include "app/ui/animated_buttons.h"
#include "designer/ui/layer_selection_panel.h"
#include "designer/ui/mode_selection_panel.h"
#include "designer/ui/search_tags_list.h"

// Until this has run, instance() does not return this manager, so code that runs earlier cannot
// count on it.
void EditorUIManager::Start() { instance_ = this; }

void EditorUIManager::OnDestroy() {
    // Clears the pointer only if it is still this manager's; one that started later keeps its
    // place.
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
    editSubModeRect.Remap(remap);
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

void EditorUIManager::CollectModeWidgets() {
    EditModeWidgets& w = modeWidgets;
    w.editModePanel = editModePanel;
    w.editSubModePanel = editSubModePanel;
    w.editSubModeRect = editSubModeRect;
    w.layersButtons = layersButtons;
    w.layerSelectorObj = layerSelectorObj;
    w.addLayerButton = addLayerButton;
    w.removeLayerButton = removeLayerButton;
    w.searchInputField = searchInputField;
    w.searchInputCanvasGroup = searchInputCanvasGroup;
    w.searchModesButon = searchModesButon;
    w.modesButtonLabel = modesButtonLabel;
    w.tagsListButton = tagsListButton;
    // The hooks capture this reference by value, not the manager, and test it on each call. With
    // no tag list they do nothing.
    engine::Ref<SearchTagsList> tags = searchTagsList;
    w.fillTagsList = [tags](const std::vector<const TagDef*>& list) {
        if (SearchTagsList* t = tags.get()) {
            t->Clear();
            t->Fill(list);
        }
    };
    w.hideTagsList = [tags] {
        if (SearchTagsList* t = tags.get()) t->node().SetActive(false);
    };
    engine::Ref<ModeSelectionPanel> strip = modeSelectionPanel;
    w.setModeIndicator = [strip](EditModeType type, const std::string& picture, bool shown) {
        ModeSelectionPanel* panel = strip.get();
        ModeSelectionPanelItem* tab = panel ? panel->GetItem(type) : nullptr;
        // A mode that has no tab is skipped before its picture is loaded.
        if (!tab) return;
        // The picture and the visibility are independent. An empty path, or a texture that fails
        // to load, leaves the tab's image as it was, and the shown flag is still applied below: an
        // empty path with true just shows the present image.
        if (!picture.empty())
            if (auto texture = engine::Engine::Get().resources().LoadTexture(picture))
                tab->SetIndicatorImage(engine::Sprite::Create(std::move(texture), {}, picture));
        tab->SetEnableIndicator(shown);
    };
}

namespace EditorUIManagerExtensions {
void EnableMultiselectionIndicator(EditorUIManager* uiManager) {
    if (!uiManager) return;
    // The manager and its indicator are checked separately, since either may be missing.
    if (engine::Node* indicator = uiManager->multiselectionIndicator.get()) indicator->SetActive(true);
}

void DisableMultiselectionIndicator(EditorUIManager* uiManager) {
    if (!uiManager) return;
    if (engine::Node* indicator = uiManager->multiselectionIndicator.get()) indicator->SetActive(false);
}
}  // namespace EditorUIManagerExtensions

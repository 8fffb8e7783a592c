/*
 * Each press flips one flag, then either shows the panel and activates the field or hides the
 * panel and clears the text, skipping a reference that is unset.
 */
#include "levels/level_list_search_panel.h"

#include "app/ui/hideable_panel.h"
#include "engine/ui/input_field.h"

void LevelListSearchPanel::RemapRefs(const engine::RefRemap& remap) {
    hideablePanel.Remap(remap);
    inputField.Remap(remap);
}

void LevelListSearchPanel::OnSwitchButtonClick() {
    showSearch_ = !showSearch_;
    if (showSearch_) {
        if (hideablePanel) hideablePanel->Show(false);
        if (inputField) inputField->ActivateInputField();
        return;
    }
    if (hideablePanel) hideablePanel->Hide(false);
    if (inputField) inputField->SetText({});
}

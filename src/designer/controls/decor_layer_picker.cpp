/*
 * Opens the tier selection window and routes its choice to OnLayerSelect; if no window of that
 * type comes back, the chosen axis stays as it was.
 */
#include <engine/core/node.h>

#include "app/windows/windows_manager.h"
#include "designer/controls/decor_transform_controls.h"
#include "designer/ui/cake_layer_selection_window.h"

void DecorRelativeRotateControls::OpenLayerPicker() {
    auto* picker = dynamic_cast<CakeLayerSelectionWindow*>(
        WindowsManager::ShowWindow(CakeLayerSelectionWindow::kName, WindowsManager::WindowLayer::Window, false));
    if (picker) picker->OnLayerSelect.Add(this, &DecorRelativeRotateControls::OnLayerSelect);
}

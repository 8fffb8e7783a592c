#include <engine/core/node.h>

#include "app/windows/windows_manager.h"
#include "designer/controls/decor_transform_controls.h"

void DecorRelativeRotateControls::OpenLayerPicker() {
    WindowsManager::ShowWindow("CakeLayerSelectionWindow", WindowsManager::WindowLayer::Window, false);
}

#include "camera/base_camera.h"

#include "app/scenes/scenes_manager.h"
#include "app/windows/windows_manager.h"

void BaseCamera::Start() {
    // Windows draw above the scene and the fade above the windows: the managers' canvases
    // carry that order, so obtaining them in this order is all that is left to do.
    WindowsManager::instance();
    ScenesManager::instance();
}

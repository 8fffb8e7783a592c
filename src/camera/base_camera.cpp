/*
 * Runs the shared prepareOverlays hook at start, if one is set.
 */
#include "camera/base_camera.h"

void BaseCamera::Start() {
    if (prepareOverlays) prepareOverlays();
}

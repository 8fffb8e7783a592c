/*
 * Mirrors the profile's debug mode onto the node's active state, through a subscription held from
 * Start to OnDestroy.
 */
#include "app/debug_object.h"

#include "app/profile.h"
#include "engine/core/node.h"

namespace Tortavia {

void DebugObject::Start() {
    if (!subscribed_) {
        Profile::OnDebugModeChanged.Add(this, &DebugObject::OnDebugModeChanged);
        subscribed_ = true;
    }
    // Applies the current mode at once instead of waiting for the next change.
    OnDebugModeChanged(Profile::isDebugMode());
}

void DebugObject::OnDestroy() {
    if (subscribed_) Profile::OnDebugModeChanged.Remove(this, &DebugObject::OnDebugModeChanged);
    subscribed_ = false;
}

void DebugObject::OnDebugModeChanged(bool debugMode) { node().SetActive(debugMode); }

}  // namespace Tortavia

#pragma once
// The rule of the managers that live for the whole process (App,
// ScenesManager, WindowsManager): the first copy made claims the slot and
// leaves the scene system's changes behind; a later copy destroys its own
// object and does nothing else.

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

// Called from the component's Awake; false for a copy that is on its way out.
template <class T>
bool ClaimProcessSingleton(T& self, engine::Ref<T>& slot) {
    if (slot && slot.get() != &self) {
        engine::Destroy(self.node());
        return false;
    }
    slot.Reset(&self);
    engine::Scenes().DontDestroyOnLoad(self.node());
    return true;
}

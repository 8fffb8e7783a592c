#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"

namespace engine {

Component::Component() = default;

// A copy belongs to no node yet and has had none of its hooks.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const {
    return node_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && node_ && node_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (frameHooks()) World::StructureChanged();
    if (!node_ || !awoken_ || !node_->activeInHierarchy()) return;
    if (enabled && !enableCalled_) {
        enableCalled_ = true;
        World::Guard("OnEnable", *this, [this] { OnEnable(); });
        if (!started_ && Engine::Exists()) Engine::Get().world().QueueStart(*this);
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        World::Guard("OnDisable", *this, [this] { OnDisable(); });
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // A routine on an inactive node would run while nothing else of it does;
    // deactivation stops routines, so starting one there is refused the same way.
    if (!node_ || !node_->activeInHierarchy()) {
        Log::Error("{}: cannot start a routine while the node is inactive",
                   node_ ? node_->name() : std::string("?"));
        return {};
    }
    return Routines().Start(std::move(routine), this);
}

void Component::StopAllRoutines() {
    if (Engine::Exists()) Routines().StopAll(this);
}

}  // namespace engine

#pragma once
// The service components that live for the whole process: the ad manager
// with its house-ad overlay,
// both analytics trackers, the news client, the error reporter, the
// attribution controller, the tracking-status checker and the notice of
// failing saves. The app adds them
// to one object of its start-up scene that survives scene changes; nothing
// else creates them.

namespace engine {
class Node;
}

namespace ServicesRoot {
// Adds every service component to `node`; `node` should be kept across scenes.
void AddTo(engine::Node& node);
}  // namespace ServicesRoot

#pragma once
// How a designer scene's game camera keeps its cake in view: the camera fits
// the cake's measured box into the part of the screen above the scene's
// bottom controls. Used by the views that build the designer scenes; the scene
// owns every node it adds.

#include <string>

namespace engine {
class Node;
}  // namespace engine
class CakeModel;

// Frames `cake` above the lowest `bottomOffset` reference units of the UI root
// called `uiName`; does nothing when the scene has no game camera or no such root.
void FrameCakeAboveControls(engine::Node& root, CakeModel& cake, const std::string& uiName, float bottomOffset);

#pragma once
// CameraZoomBlocker: marks a UI object that takes pinches for itself (a list
// that scrolls under the fingers), so that a pinch over it does not zoom the
// scene's camera. It holds nothing; whoever builds the object adds it.

#include "engine/core/component.h"
#include "engine/core/object.h"

class CameraZoomBlocker : public engine::Cloneable<CameraZoomBlocker> {};

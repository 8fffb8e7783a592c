#pragma once
// Clipping of a subtree. Mask clips its children to the graphic on the same
// node: its rectangle, with the rounded corners of a rounded image (a card
// clips its picture to its corners); the graphic itself may stay hidden.
// RectMask2D clips to its rectangle. Both clip by screen bounds, so a turned
// mask clips to the box around it; neither breaks batches.
// Both also clip hits: a child outside the mask is not under the pointer.
// Either may be added or removed at run time. Graphics with `maskable` off
// ignore both.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Mask : public Cloneable<Mask> {
public:
    bool showMaskGraphic = true;
};

class RectMask2D : public Cloneable<RectMask2D> {
public:
    // The clipping rectangle in screen pixels.
    Rect clipRect() const;
};

}  // namespace engine

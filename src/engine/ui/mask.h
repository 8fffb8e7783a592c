#pragma once
// Clipping of a subtree. Mask clips its children to the shape of the graphic
// on the same node (a rounded card clips to its rounded corners), through the
// stencil buffer; the graphic itself may stay hidden. RectMask2D clips to its
// rectangle's screen bounds, which costs nothing and keeps batches together.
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

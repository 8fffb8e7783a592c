/*
 * Reads the clip rectangle from the node's RectTransform, or a default Rect without one.
 */
#include "engine/ui/mask.h"

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Rect RectMask2D::clipRect() const {
    const auto* rt = GetComponent<RectTransform>();
    return rt ? rt->worldRect() : Rect{};
}

}  // namespace engine

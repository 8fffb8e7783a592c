/*
 * Scales the direct children of a frame down uniformly, on each late update, until they fit its
 * rectangle.
 */
#include "bundles/qa/picture_fit.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

void PictureFit::LateUpdate() {
    const auto* frame = GetComponent<engine::RectTransform>();
    if (!frame) return;
    const glm::vec2 room = frame->size();
    for (std::size_t i = 0; i < node().childCount(); ++i) {
        engine::Node& picture = node().child(i);
        const auto* rect = picture.GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const glm::vec2 size = rect->size();
        if (size.x <= 0.f || size.y <= 0.f) continue;
        // The 1 stops enlargement: a 200x400 picture in a 300x300 frame gets min(1, 1.5, 0.75) =
        // 0.75.
        const float scale = std::min({1.f, room.x / size.x, room.y / size.y});
        if (picture.transform().localScale().x != scale)
            picture.transform().SetLocalScale(glm::vec3(scale));
    }
}

/*
 * Builds each tween from a getter, a setter, an end value and a duration, so the engine works
 * through closures and needs no address of a float. The closures hold a Ref to the component, and
 * Tweens receives the same component as the tween's owner. SetAlpha stands apart: it writes at
 * once and involves no tween.
 */
#include "base/tween_extensions.h"

#include "base/rect_transform_utils.h"
#include "engine/core/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

engine::Tween TweenExtensions::DoSpacing(engine::HorizontalOrVerticalLayoutGroup& layoutGroup,
                                         float endValue, float duration) {
    engine::Ref<engine::HorizontalOrVerticalLayoutGroup> group(layoutGroup);
    return engine::Tweens(&layoutGroup)
        .To([group] { return group->spacing; }, [group](float v) { group->spacing = v; }, endValue,
            duration);
}

engine::Tween TweenExtensions::DoHeight(engine::RectTransform& rect, float endValue,
                                        float duration) {
    engine::Ref<engine::RectTransform> target(rect);
    return engine::Tweens(&rect).To(
        [target] { return RectTransformUtils::GetHeight(*target); },
        [target](float h) { RectTransformUtils::SetHeight(*target, h); }, endValue, duration);
}

engine::Tween TweenExtensions::DoOffsetMin(engine::RectTransform& rect, glm::vec2 endValue,
                                           float duration) {
    engine::Ref<engine::RectTransform> target(rect);
    return engine::Tweens(&rect).To([target] { return target->offsetMin(); },
                                    [target](glm::vec2 v) { target->SetOffsetMin(v); }, endValue,
                                    duration);
}

void ImageExtensions::SetAlpha(engine::Graphic& image, float alpha) {
    // The color is read, changed and written back whole, which leaves red, green and blue as they
    // were; an alpha of 1.5 is stored as 1.
    engine::Color c = image.color();
    c.a = engine::Clamp01(alpha);
    image.SetColor(c);
}

/*
 * Makes the window's preview image a copy of a thumbnail, then tweens its size and position into
 * the container. SetOrigin has to run before PlayEffect, which measures the preview as it stands
 * at that moment.
 */
#include "levels/level_select_window.h"

#include "engine/core/ease.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

void LevelSelectWindow::RemapRefs(const engine::RefRemap& remap) {
    Window::RemapRefs(remap);
    previewImage.Remap(remap);
    container.Remap(remap);
}

void LevelSelectWindow::SetOrigin(const engine::UiImage& originImage) {
    if (!previewImage) return;
    previewImage->SetSprite(originImage.sprite());
    previewImage->SetMaterial(originImage.material());
    previewImage->SetColor(originImage.color());
    previewImage->cornerRadius = originImage.cornerRadius;
    previewImage->rectTransform().SetSizeDelta(originImage.rectTransform().size());
    const glm::vec3 from = originImage.node().transform().position();
    // Only x and y follow the thumbnail; the preview keeps its own z and with it its depth in the
    // window.
    glm::vec3 at = previewImage->node().transform().position();
    at.x = from.x;
    at.y = from.y;
    previewImage->node().transform().SetPosition(at);
}

// A 100x200 picture in a 400x600 frame is relatively narrower (0.5 against 0.67), so the factor is
// 0.9 * 400 / 100 = 3.6 and the picture becomes 360x720, taller than the frame. Sizes that would
// divide by zero give 1, no zoom.
float LevelSelectWindow::ZoomFactor(glm::vec2 picture, glm::vec2 frame) {
    if (picture.x <= 0.f || picture.y <= 0.f || frame.y <= 0.f) return 1.f;
    // The picture covers the frame's tighter side rather than fitting inside it.
    return picture.x / picture.y > frame.x / frame.y ? kFill * frame.y / picture.y : kFill * frame.x / picture.x;
}

void LevelSelectWindow::PlayEffect(std::function<void()> onComplete) {
    // With nothing to animate the callback still runs, at once, so an opener waiting on it carries
    // on.
    if (!previewImage || !container) {
        if (onComplete) onComplete();
        return;
    }
    engine::RectTransform* rect = &previewImage->rectTransform();
    engine::Transform* moved = &previewImage->node().transform();
    const glm::vec2 size = rect->size();
    const float factor = ZoomFactor(size, container->size());
    Tweens()
        .To([rect] { return rect->sizeDelta(); }, [rect](glm::vec2 v) { rect->SetSizeDelta(v); }, size * factor,
            kZoomSeconds)
        .Ease(engine::Ease::InCubic)
        .Unscaled();
    // Runs alongside the size tween with the same length and easing; the callback hangs on this
    // one alone so that it fires once.
    Tweens()
        .To([moved] { return moved->position(); }, [moved](glm::vec3 p) { moved->SetPosition(p); },
            container->node().transform().position(), kZoomSeconds)
        .Ease(engine::Ease::InCubic)
        .Unscaled()
        .OnComplete([onComplete = std::move(onComplete)] {
            if (onComplete) onComplete();
        });
}

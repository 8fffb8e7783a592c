/*
 * Turns the banner state and the safe area into one bottom offset. Start caches the rectangles and
 * places the edge at once; later banner events recompute the offset and glide to it.
 */
#include "camera/bottom_rect_adjuster.h"

#include <algorithm>

#include "base/banner_space.h"
#include "base/safe_area.h"
#include "base/tween_extensions.h"
#include "engine/core/node.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

void BottomRectAdjuster::Start() {
    BannerSpace::OnBannerShown().Add(this, &BottomRectAdjuster::OnBannerChanged);
    BannerSpace::OnBannerHidden().Add(this, &BottomRectAdjuster::OnBannerChanged);
    canvas = GetComponentInParent<engine::Canvas>();
    if (canvas) canvasRect = canvas->node().GetComponent<engine::RectTransform>();
    rectTransform = GetComponent<engine::RectTransform>();
    lastSafeArea = SafeArea::GetSafeArea();
    Adjust(true);
}

// Undoes the subscriptions made in Start and stops a running glide, so neither outlives the
// component.
void BottomRectAdjuster::OnDestroy() {
    BannerSpace::OnBannerShown().Remove(this, &BottomRectAdjuster::OnBannerChanged);
    BannerSpace::OnBannerHidden().Remove(this, &BottomRectAdjuster::OnBannerChanged);
    offsetTween.Kill();
}

void BottomRectAdjuster::Adjust(bool immediate) {
    float y = 0.f;
    if (BannerSpace::isBannerShown())
        y = BannerSpace::bannerHeightUnits();
    else if (fullScreen)
        y = std::max(0.f, GetSafeAreaBottomOffset() - safeAreaIntersection);
    SetOffset({0.f, y}, immediate);
}

void BottomRectAdjuster::OnBannerChanged() {
    Adjust(false);
}

float BottomRectAdjuster::GetSafeAreaBottomOffset() const {
    const float pixels = static_cast<float>(engine::Screen::height());
    if (!canvasRect || pixels <= 0.f) return 0.f;
    // Pixels to canvas units: 100 of 2000 pixels on a canvas 1000 units high is 50.
    return lastSafeArea.y / pixels * canvasRect->rect().height;
}

void BottomRectAdjuster::SetOffset(glm::vec2 offset, bool immediate) {
    // destOffset starts at zero, so a first offset of zero leaves the authored edge untouched.
    if (offset == destOffset || !rectTransform) return;
    destOffset = offset;
    offsetTween.Kill();
    if (immediate) {
        rectTransform->SetOffsetMin(offset);
        return;
    }
    offsetTween = TweenExtensions::DoOffsetMin(*rectTransform, offset, kSeconds);
    offsetTween.Ease(engine::Ease::OutCubic).Unscaled();
}

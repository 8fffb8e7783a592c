/*
 * UI components that turn engine callbacks into changes of layout or into events. In
 * RectTransformAdjuster, banner events, canvas height changes and enabling lead to Adjust, which
 * takes the target from BannerOffset and passes it to SetOffset; that moves `offset` there, at
 * once or by a tween, and Apply writes it to the rectangle. The others are independent of each
 * other: they size a canvas, a card or grid cells from current measurements, or pass on resize and
 * focus changes.
 */
#include "base/layout_adjusters.h"

#include <algorithm>

#include "base/banner_space.h"
#include "base/safe_area.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

// ---- RectTransformAdjuster ----

void RectTransformAdjuster::Awake() {
    rectTransform = GetComponent<engine::RectTransform>();
    if (engine::Canvas* found = GetComponentInParent<engine::Canvas>(true)) {
        canvas = found;
        canvasRect = found->GetComponent<engine::RectTransform>();
    }
}

void RectTransformAdjuster::Start() {
    // The subscriptions last until OnDestroy, also while the component is disabled; Adjust ignores
    // events then, and OnEnable catches up with the banner's state.
    BannerSpace::OnBannerShown().Add(this, &RectTransformAdjuster::Adjust);
    BannerSpace::OnBannerHidden().Add(this, &RectTransformAdjuster::Adjust);
    if (canvasRect) canvasHeight = canvasRect->height();
    started_ = true;
    Adjust();
}

void RectTransformAdjuster::OnEnable() {
    // Before the first frame the canvas may not be fitted yet; Start adjusts then.
    if (started_) Adjust();
}

void RectTransformAdjuster::Update() {
    // The canvas height enters the safe area conversion in BannerOffset, so a new height can mean
    // a new target even though no banner event came.
    if (!canvasRect || canvasRect->height() == canvasHeight) return;
    canvasHeight = canvasRect->height();
    Adjust();
}

void RectTransformAdjuster::OnDisable() {
    SetOffset(glm::vec2(0.f), true);
}

void RectTransformAdjuster::OnDestroy() {
    BannerSpace::OnBannerShown().Remove(this, &RectTransformAdjuster::Adjust);
    BannerSpace::OnBannerHidden().Remove(this, &RectTransformAdjuster::Adjust);
    // The tween's update callback captures `this`, so it must not outlive the component.
    offsetTween.Kill();
}

void RectTransformAdjuster::Adjust() {
    if (!enabled()) return;
    SetOffset(BannerOffset(), false);
}

glm::vec2 RectTransformAdjuster::BannerOffset() const {
    float height = BannerSpace::isBannerShown() ? BannerSpace::bannerHeightUnits() : 0.f;
    const float pixels = static_cast<float>(engine::Screen::height());
    if (insideSafeArea && canvasRect && pixels > 0.f)
        height = std::max(0.f, height - SafeArea::GetSafeArea().y / pixels * canvasRect->height());
    return {0.f, height};
}

glm::vec2 RectTransformAdjuster::RestingOffset() const {
    return enabled() ? BannerOffset() : offset;
}

void RectTransformAdjuster::LayOutAt(glm::vec2 at) {
    // Leaves `offset` and the tween untouched, so the next Apply overwrites this position.
    if (rectTransform) rectTransform->SetOffsetMin(at);
}

void RectTransformAdjuster::SetOffset(glm::vec2 newOffset, bool immediate) {
    // Compared with the target, not the current position, so a repeated event does not restart a
    // running move.
    if (newOffset == destOffset) return;
    // A new move starts from where the rectangle stands: if the banner hides when a rise to 100
    // has reached 60, it goes from 60 to 0 without a jump.
    prevOffset = offset;
    destOffset = newOffset;
    // The old tween has to stop first, since it drives the same offsetFactor as the new one.
    offsetTween.Kill();
    if (immediate) {
        offset = destOffset;
        Apply();
        return;
    }
    offsetFactor = 0.f;
    offsetTween =
        Tweens()
            .To(offsetFactor, 1.f, kMoveSeconds)
            .Ease(engine::Ease::OutCubic)
            .Unscaled()
            .OnUpdate([this] {
                offset = prevOffset + (destOffset - prevOffset) * engine::Clamp01(offsetFactor);
                Apply();
            });
}

void RectTransformAdjuster::Apply() {
    if (rectTransform) rectTransform->SetOffsetMin(offset);
}

// ---- FocusRect ----

engine::RectTransform* FocusRect::rectTransform() const {
    return GetComponent<engine::RectTransform>();
}

void FocusRect::SetAdjusterAndSafeAreaEnabled(bool enabled) {
    if (SafeArea* s = safeArea.get()) s->SetEnabled(enabled);
    if (RectTransformAdjuster* a = adjuster.get()) a->SetEnabled(enabled);
}

void FocusRect::Print() const {
    const engine::RectTransform* own = rectTransform();
    const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>(true);
    const engine::RectTransform* full =
        canvas ? canvas->GetComponent<engine::RectTransform>() : nullptr;
    engine::Log::Info("FocusRect({0}*{1}), FullRect({2}*{3})", own ? own->width() : 0.f,
                      own ? own->height() : 0.f, full ? full->width() : 0.f,
                      full ? full->height() : 0.f);
}

void FocusRect::RemapRefs(const engine::RefRemap& remap) {
    safeArea.Remap(remap);
    adjuster.Remap(remap);
}

// ---- ClearOfScreenFoot ----

void ClearOfScreenFoot::LateUpdate() {
    auto* card = GetComponent<engine::RectTransform>();
    engine::Node* parentNode = node().parent();
    auto* area = parentNode ? parentNode->GetComponent<engine::RectTransform>() : nullptr;
    if (!card || !area) return;
    // The same parent rectangle in pixels and in its own units gives the scale between the two; an
    // area without height would make it zero or undefined, hence the early return.
    const engine::Rect pixels = area->worldRect();
    const float units = area->rect().height;
    if (units <= 0.f || pixels.height <= 0.f) return;
    const float pixelsPerUnit = pixels.height / units;
    // Strip units become screen pixels here. On a screen twice the reference width a strip of 150
    // is 300 pixels; if the parent starts 60 pixels up, 240 remain, which at 2 pixels per unit is
    // 120 units plus the gap.
    const float stripPixels = stripHeight * static_cast<float>(engine::Screen::width()) /
                              engine::CanvasScaler::kReferenceResolution.x;
    // The card's parent may itself stand above the screen's foot (a safe area).
    const float bottom = std::max(0.f, stripPixels - pixels.y) / pixelsPerUnit + gap;
    // Runs each frame, so it writes only when the value differs; the x offset is kept.
    if (card->offsetMin().y != bottom) card->SetOffsetMin({card->offsetMin().x, bottom});
}

// ---- CanvasAdjuster ----

void CanvasAdjuster::Start() {
    ratio =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    fullHDRatio = 0.5625f;
    scaler = GetComponent<engine::CanvasScaler>();
    if (engine::CanvasScaler* s = scaler.get())
        s->matchWidthOrHeight = ratio < fullHDRatio ? 0.f : 1.f;
}

// ---- GridLayoutCellAdjuster ----

void GridLayoutCellAdjuster::Awake() {
    gridLayout = GetComponent<engine::GridLayoutGroup>();
}
void GridLayoutCellAdjuster::Start() {
    UpdateCellSize();
}
void GridLayoutCellAdjuster::OnRectResized() {
    UpdateCellSize();
}

void GridLayoutCellAdjuster::UpdateCellSize() {
    engine::GridLayoutGroup* grid = gridLayout.get();
    engine::RectTransform* rect = gridRect.get();
    if (!grid || !rect) return;
    // At least one cell each way, so a count of zero cannot divide by zero.
    const glm::vec2 count = glm::max(glm::vec2(targetCellCount), glm::vec2(1.f));
    // There is one gap fewer than cells: 340 units with three columns and spacing 20 leave 300, so
    // each cell is 100 wide.
    grid->cellSize = (rect->size() - grid->spacing * (count - 1.f)) / count;
}

void GridLayoutCellAdjuster::RemapRefs(const engine::RefRemap& remap) {
    gridLayout.Remap(remap);
    gridRect.Remap(remap);
}

// ---- RectSizeEvent ----

void RectSizeEvent::Awake() {
    rectTransform = GetComponent<engine::RectTransform>();
}

void RectSizeEvent::OnRectResized() {
    // Until the reference is set in Awake, a resize goes unreported.
    if (engine::RectTransform* rect = rectTransform.get()) onRectSizeChanged.Invoke(*rect);
}

// ---- UILayoutResolver ----

void UILayoutResolver::Start() {
    StartRoutine(ResolveRoutine());
}

engine::Routine UILayoutResolver::ResolveRoutine() {
    // Waiting lets changes made earlier in the same frame enter the rebuild.
    co_await engine::EndOfFrame();
    if (auto* rect = GetComponent<engine::RectTransform>())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// ---- InputFieldWithEvents ----

void InputFieldWithEvents::OnSelect() {
    // The base class goes first, so listeners find the field already in its new state.
    InputField::OnSelect();
    OnSelected.Invoke(true);
}

void InputFieldWithEvents::OnDeselect() {
    InputField::OnDeselect();
    OnSelected.Invoke(false);
}

void InputFieldWithEvents::OnUpdateSelected(const engine::SelectionEventData& e) {
    // Handling input can itself change the focus, so the state is compared before and after, and
    // listeners hear only of a change.
    const bool before = isFocused();
    InputField::OnUpdateSelected(e);
    if (isFocused() != before) OnSelected.Invoke(isFocused());
}

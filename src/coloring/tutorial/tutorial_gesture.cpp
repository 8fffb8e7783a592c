#include "coloring/tutorial/tutorial_gesture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/ease.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace {

constexpr float kStroke = 0.9f;
constexpr float kFade = 0.25f;
constexpr float kPause = 0.35f;
constexpr float kPinchGap = 60.f;
// Of the screen's width, kept clear beside a caption pushed in from an edge.
constexpr float kCaptionMargin = 0.03f;
// Of the screen's height: the gap between a caption and the part it must not cover, and the
// bands at the top (skip and full-view buttons) and bottom (the palette) that it stays out of.
constexpr float kCaptionGap = 0.015f;
constexpr float kTopBand = 0.09f;
constexpr float kBottomBand = 0.2f;

}  // namespace

void TutorialGesture::Start() {
    homes_.clear();
    for (auto& h : hands) homes_.push_back(h ? h->transform().localPosition() : glm::vec3(0.f));
    clock_ = 0.f;
    if (engine::Node* card = caption.get()) captionHome_ = card->transform().localPosition();
    Place(0.f);
    if (auto* g = group.get()) g->alpha = 0.f;
}

// One cycle: fade in, the stroke, fade out (a tap stays), a pause.
void TutorialGesture::Update() {
    clock_ += engine::Time().unscaledDeltaTime();
    const float cycle = kFade + kStroke + kFade + kPause;
    const float t = std::fmod(clock_, cycle);
    float alpha = 1.f;
    float stroke = 0.f;
    if (t < kFade) {
        alpha = t / kFade;
    } else if (t < kFade + kStroke) {
        stroke = engine::Evaluate(engine::Ease::InOutQuad, (t - kFade) / kStroke);
    } else {
        stroke = 1.f;
        const float out = std::min(1.f, (t - kFade - kStroke) / kFade);
        alpha = kind == Kind::Tap ? 1.f : 1.f - out;
    }
    // The step fades in once; then only the hands come and go with each stroke, and the caption
    // stays at full strength for the player to read.
    if (auto* g = group.get()) g->alpha = std::min(1.f, clock_ / kFade);
    for (auto& hand : hands)
        if (engine::Node* h = hand.get())
            if (auto* g = h->GetComponent<engine::CanvasGroup>()) g->alpha = alpha;
    Place(stroke);
    KeepCaptionOnScreen();
}

void TutorialGesture::KeepCaptionOnScreen() {
    engine::Node* card = caption.get();
    auto* canvas = node().GetComponentInParent<engine::Canvas>();
    auto* cardRect = card ? card->GetComponent<engine::RectTransform>() : nullptr;
    auto* screenRect = canvas ? canvas->rootCanvas().node().GetComponent<engine::RectTransform>() : nullptr;
    if (!cardRect || !screenRect) return;
    // Centred on the hand where it fits; otherwise pushed in from the nearer edge.
    const auto screen = screenRect->worldCorners();
    const glm::vec3 anchor = node().transform().position();
    card->transform().SetLocalPosition(captionHome_);
    glm::vec3 at = card->transform().position();
    at.x = anchor.x;
    card->transform().SetPosition(at);
    const auto box = cardRect->worldCorners();
    const float margin = (screen[2].x - screen[0].x) * kCaptionMargin;
    float shift = 0.f;
    if (box[0].x < screen[0].x + margin) shift = screen[0].x + margin - box[0].x;
    else if (box[2].x > screen[2].x - margin) shift = screen[2].x - margin - box[2].x;
    if (shift != 0.f) card->transform().SetPosition(at + glm::vec3(shift, 0.f, 0.f));
    KeepCaptionOffTarget(screen);
}

// Above the target when the caption fits there under the top band, else below it over the
// palette's band, else into either band; with room nowhere (a part filling the screen), at the
// roomier side's edge.
void TutorialGesture::KeepCaptionOffTarget(const std::array<glm::vec3, 4>& screen) {
    engine::Node* card = caption.get();
    auto* cardRect = card ? card->GetComponent<engine::RectTransform>() : nullptr;
    if (!keepClear || !cardRect) return;
    const auto box = cardRect->worldCorners();
    const engine::Rect area{box[0].x, box[0].y, box[2].x - box[0].x, box[2].y - box[0].y};
    if (!area.Overlaps(*keepClear)) return;
    const float height = screen[2].y - screen[0].y;
    const float gap = height * kCaptionGap;
    const float up = keepClear->yMax() + gap - area.y;
    const float down = keepClear->y - gap - area.yMax();
    // First clear of the buttons' and the palette's bands, then of the screen's edges alone.
    for (const bool bands : {true, false}) {
        const float top = screen[2].y - height * (bands ? kTopBand : kCaptionGap);
        const float bottom = screen[0].y + height * (bands ? kBottomBand : kCaptionGap);
        float shift = 0.f;
        if (area.yMax() + up <= top) shift = up;
        else if (area.y + down >= bottom) shift = down;
        else if (bands) continue;
        else shift = top - keepClear->yMax() >= keepClear->y - bottom ? top - area.yMax() : bottom - area.y;
        card->transform().SetPosition(card->transform().position() + glm::vec3(0.f, shift, 0.f));
        return;
    }
}

void TutorialGesture::Place(float t) {
    for (std::size_t i = 0; i < hands.size() && i < homes_.size(); ++i) {
        engine::Node* hand = hands[i].get();
        if (!hand) continue;
        glm::vec2 offset{0.f};
        switch (kind) {
            case Kind::Swipe:
            case Kind::TwoFingerSlide: offset = direction * (2.f * t - 1.f); break;
            case Kind::Pinch: {
                // The fingers start together and move apart along the direction, one each way.
                const float side = i == 0 ? -1.f : 1.f;
                offset = glm::normalize(direction) * side * (kPinchGap + glm::length(direction) * t);
                break;
            }
            case Kind::Tap: {
                const float press = t < 0.5f ? t * 2.f : (1.f - t) * 2.f;
                hand->transform().SetLocalScale(1.f - 0.15f * press);
                break;
            }
        }
        hand->transform().SetLocalPosition(homes_[i] + glm::vec3(offset, 0.f));
    }
    if (kind != Kind::Tap) return;
    if (auto* r = ring.get()) {
        r->transform().SetLocalScale(0.4f + 1.2f * t);
        if (auto* g = r->GetComponent<engine::CanvasGroup>()) g->alpha = 1.f - t;
    }
}

void TutorialGesture::RemapRefs(const engine::RefRemap& remap) {
    caption.Remap(remap);
    for (auto& h : hands) h.Remap(remap);
    group.Remap(remap);
    ring.Remap(remap);
}

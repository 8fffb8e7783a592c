/*
 * Both components put the object at its start position and scale, then move it with separate
 * tweens for opacity, scale, x and y. The shape of the path comes from giving x and y different
 * easings. The last y tween closes the flight: it raises the callback and then destroys the node.
 */
#include "coloring/win/flying_image.h"

#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

namespace {

engine::CanvasGroup& GroupOf(engine::Node& node) {
    if (auto* g = node.GetComponent<engine::CanvasGroup>()) return *g;
    return node.AddComponent<engine::CanvasGroup>();
}

}  // namespace

// From (0, 0) to (4, 2) the middle is (2, 1), and the default offset moves the bend to (4, 1).
glm::vec2 FlyingImage::BendPoint() const {
    return (glm::vec2(fromPosition) + glm::vec2(toPosition)) * 0.5f + glm::vec2(centerOffset);
}

void FlyingImage::Start() {
    engine::Transform& t = transform();
    t.SetPosition(fromPosition);
    t.SetLocalScale(fromScale);
    engine::CanvasGroup& group = GroupOf(node());
    // Invisible until the delay has passed, so waiting copies don't show at the start point.
    group.alpha = 0.f;
    const glm::vec2 bend = BendPoint();
    auto scale = [&t] { return t.localScale().x; };
    auto setScale = [&t](float s) { t.SetLocalScale(s); };
    auto x = [&t] { return t.position().x; };
    // Each setter rereads the position and writes one coordinate, so the x and y tweens can run
    // side by side without undoing each other. z keeps its value from fromPosition; the z of
    // toPosition is not used.
    auto setX = [&t](float v) {
        glm::vec3 p = t.position();
        p.x = v;
        t.SetPosition(p);
    };
    auto y = [&t] { return t.position().y; };
    auto setY = [&t](float v) {
        glm::vec3 p = t.position();
        p.y = v;
        t.SetPosition(p);
    };
    const float leg = kLegDuration;
    const bool unscaled = unscaledTime;
    Tweens().To(group.alpha, 1.f, leg).Delay(startDelay).Ease(engine::Ease::InCirc).Unscaled(unscaled);
    // The scale reaches 1 at the bend whatever toScale is, and only the second leg goes on to
    // toScale. The second legs read toScale and toPosition when they begin, while the bend is
    // fixed here.
    Tweens().To(scale, setScale, 1.f, leg).Delay(startDelay).Ease(engine::Ease::InQuad).Unscaled(unscaled).OnComplete(
        [this, scale, setScale, leg, unscaled] {
            Tweens().To(scale, setScale, toScale, leg).Ease(engine::Ease::OutQuad).Unscaled(unscaled);
        });
    Tweens().To(x, setX, bend.x, leg).Delay(startDelay).Ease(engine::Ease::Linear).Unscaled(unscaled).OnComplete(
        [this, x, setX, leg, unscaled] {
            Tweens().To(x, setX, toPosition.x, leg).Ease(engine::Ease::Linear).Unscaled(unscaled);
        });
    // y starts each leg slowly while x moves evenly: halfway through a leg x has covered half of
    // it and y a quarter.
    Tweens().To(y, setY, bend.y, leg).Delay(startDelay).Ease(engine::Ease::InQuad).Unscaled(unscaled).OnComplete(
        [this, y, setY, leg, unscaled] {
            Tweens().To(y, setY, toPosition.y, leg).Ease(engine::Ease::InQuad).Unscaled(unscaled).OnComplete(
                [this] { Finish(); });
        });
}

void FlyingImage::Finish() {
    if (OnComplete) OnComplete(*this);
    engine::Destroy(node());
}

// Unlike FlyingImage, the object is fully visible during its delay, and it fades to half opacity
// on the way.
void FlyingImageSimple::Start() {
    engine::Transform& t = transform();
    t.SetPosition(fromPosition);
    t.SetLocalScale(fromScale);
    engine::CanvasGroup& group = GroupOf(node());
    group.alpha = 1.f;
    const bool unscaled = unscaledTime;
    auto x = [&t] { return t.position().x; };
    auto setX = [&t](float v) {
        glm::vec3 p = t.position();
        p.x = v;
        t.SetPosition(p);
    };
    auto y = [&t] { return t.position().y; };
    auto setY = [&t](float v) {
        glm::vec3 p = t.position();
        p.y = v;
        t.SetPosition(p);
    };
    Tweens().To(group.alpha, kEndAlpha, kDuration).Delay(startDelay).Ease(engine::Ease::InCirc).Unscaled(unscaled);
    Tweens()
        .To([&t] { return t.localScale().x; }, [&t](float s) { t.SetLocalScale(s); }, toScale, kDuration)
        .Delay(startDelay)
        .Ease(engine::Ease::InOutQuad)
        .Unscaled(unscaled);
    // x rushes ahead and y catches up: at half time x has covered 87.5% of its distance and y 25%.
    Tweens().To(x, setX, toPosition.x, kDuration).Delay(startDelay).Ease(engine::Ease::OutCubic).Unscaled(unscaled);
    Tweens().To(y, setY, toPosition.y, kDuration).Delay(startDelay).Ease(engine::Ease::InQuad).Unscaled(unscaled).OnComplete(
        [this] {
            if (OnComplete) OnComplete(*this);
            engine::Destroy(node());
        });
}

/*
 * Grows a set of rays out of nothing, then turns their pivot while the rays fade away one by one.
 * Play starts the growth, and the end of the first ray's tween leads on to StartRotation. Both
 * phases keep their handles in the same list, with one slot per ray, so the list of rays has to be
 * filled before Play. Show and Hide work apart from this, on the opacity of the whole group.
 */
#include "coloring/win/rays_animation.h"

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace {

// An empty curve means none was set, so the given easing is used.
void Eased(engine::Tween& t, const engine::Curve& curve, engine::Ease fallback) {
    if (curve.empty())
        t.Ease(fallback);
    else
        t.Ease(curve);
}

}  // namespace

void RaysAnimation::Play() {
    // An earlier spin would keep writing to the pivot and undo the reset below.
    StopRotation();
    if (auto* p = pivot.get()) p->transform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    // Tweens of an earlier play run on; only the handles are replaced.
    tweens.assign(rays.size(), engine::Tween{});
    for (std::size_t i = 0; i < rays.size(); ++i) {
        if (auto* ray = rays[i].get()) tweens[i] = AnimateRay(*ray);
    }
    // All rays share one delay and duration, so the first tween can speak for the whole set.
    if (!tweens.empty()) tweens.front().OnComplete([this] { StartRotation(); });
}

engine::Tween RaysAnimation::AnimateRay(engine::UiImage& ray) {
    ray.SetColor({1.f, 1.f, 1.f, 0.f});
    ray.transform().SetLocalScale(glm::vec3(0.f, 0.f, 1.f));
    // One progress value drives both alpha and scale. It is shared because the tween's functions
    // go on using it after this method returns.
    auto progress = std::make_shared<float>(0.f);
    engine::Ref<engine::UiImage> target(ray);
    auto t = Tweens()
                 .To([progress] { return *progress; },
                     [progress, target](float v) {
                         *progress = v;
                         if (auto* r = target.get()) {
                             r->SetColor({1.f, 1.f, 1.f, v * kRayAlpha});
                             r->transform().SetLocalScale(glm::vec3(v, v, 1.f));
                         }
                     },
                     1.f, duration)
                 .Delay(delay)
                 .LinkTo(ray);
    Eased(t, curve, engine::Ease::OutCubic);
    return t;
}

void RaysAnimation::StartRotation() {
    if (auto* p = pivot.get()) {
        engine::Ref<engine::Node> target(p);
        // The angle is in degrees and turns around z, in the plane of the screen.
        const glm::quat end = glm::quat(glm::radians(glm::vec3(0.f, 0.f, rotationAngle)));
        rotationTween = Tweens()
                            .To([target] { return target ? target->transform().localRotation() : glm::quat(1, 0, 0, 0); },
                                [target](glm::quat q) {
                                    if (auto* n = target.get()) n->transform().SetLocalRotation(q);
                                },
                                end, rotationTime)
                            .LinkTo(*p);
        Eased(rotationTween, rotationCurve, engine::Ease::InOutQuad);
    }
    const std::size_t n = rays.size();
    // Without rays there is nothing to fade, and the division below would be by zero.
    if (n == 0) return;
    // The fades follow each other and fill the whole spin: with 3 rays and a time of 6, each takes
    // 2, starting at 0, 2 and 4. An empty slot still uses up its share of the time.
    const float step = rotationTime / static_cast<float>(n);
    tweens.assign(n, engine::Tween{});
    for (std::size_t i = 0; i < n; ++i)
        if (auto* ray = rays[i].get()) tweens[i] = FadeOutRay(*ray, step, static_cast<float>(i) * step);
}

engine::Tween RaysAnimation::FadeOutRay(engine::UiImage& ray, float time, float after) {
    engine::Ref<engine::UiImage> target(ray);
    return Tweens()
        .To([target] { return target ? target->color().a : 0.f; },
            [target](float a) {
                if (auto* r = target.get()) {
                    // The color is read back each time so that only the alpha changes.
                    engine::Color c = r->color();
                    c.a = a;
                    r->SetColor(c);
                }
            },
            0.f, time)
        .Delay(after)
        .Ease(engine::Ease::Linear)
        .LinkTo(ray);
}

void RaysAnimation::StopRotation() { rotationTween.Kill(); }

void RaysAnimation::Show() {
    // A hide that is still waiting or fading would otherwise pull the opacity down again.
    hideTween.Kill();
    if (auto* g = canvasGroup.get()) g->alpha = 1.f;
}

void RaysAnimation::Hide() {
    auto* g = canvasGroup.get();
    if (!g) return;
    // A repeated call starts the delay over and leaves just one fade on the group.
    hideTween.Kill();
    hideTween = Tweens().To(g->alpha, 0.f, kHideDuration).Delay(kHideDelay).Ease(engine::Ease::OutCubic).LinkTo(*g);
}

// Takes only images that are active at this moment; a ray switched on later needs another call. As
// the first image found becomes the first ray, it is also the one whose growth triggers the spin.
void RaysAnimation::PeekRays() {
    rays.clear();
    node().Visit(
        [this](engine::Node& n) {
            if (!n.activeInHierarchy()) return;
            if (auto* image = n.GetComponent<engine::UiImage>()) rays.emplace_back(image);
        },
        false);
}

// Reaches only the tweens whose handles are still held, which are those of the latest phase, along
// with the spin and the hide.
void RaysAnimation::OnDestroy() {
    for (auto& t : tweens) t.Kill();
    tweens.clear();
    rotationTween.Kill();
    hideTween.Kill();
}

void RaysAnimation::RemapRefs(const engine::RefRemap& remap) {
    for (auto& r : rays) r.Remap(remap);
    pivot.Remap(remap);
    canvasGroup.Remap(remap);
}

/*
 * Moves a spark round a rectangular path and pulses its tint for as long as it is shown. Start
 * takes the path's size from the item's own rect, clears both tints and picks the system of the
 * current scheme. Showing only raises a flag: the next Update starts the particles, and from then
 * on Update moves the position, copies it to the emitter and turns the fade round when its time is
 * up. A tween writes particlesAlpha, and ApplyTint carries it to the current renderer.
 */
#include "levels/level_item_selection.h"

#include <algorithm>

#include "app/look/ui_palette.h"
#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_particles.h"

namespace {
engine::UiParticles* RendererOf(engine::ParticleSystem* system) {
    return system ? system->GetComponent<engine::UiParticles>() : nullptr;
}
}  // namespace

void LevelItemSelection::RemapRefs(const engine::RefRemap& remap) {
    lightParticles.Remap(remap);
    darkParticles.Remap(remap);
}

void LevelItemSelection::Start() {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        width = rect->width() - 2.f;
        height = rect->height() - 2.f;
    }
    // The spark starts in the top right corner heading right, so the first Advance only meets the
    // edge and turns it down the right side.
    pos = {width / 2.f, height / 2.f, 0.f};
    dir = 0;
    // Each tint starts clear; the fades bring it up.
    engine::Node* thumbnail = node().parent();
    // The kept color is what OnColorSchemeChanged copies into currentColor_, so the renderer's own
    // hue survives a scheme change and ApplyTint alters the alpha alone.
    auto clear = [thumbnail](engine::ParticleSystem* system, engine::Color& kept) {
        if (auto* renderer = RendererOf(system)) {
            kept = renderer->color();
            kept.a = 0.f;
            renderer->SetColor(kept);
        }
        if (system) {
            // The trail stays on the thumbnail as the strip and the list scroll.
            system->simulationSpace = engine::ParticleSimulationSpace::Custom;
            system->customSimulationSpace = thumbnail;
        }
    };
    clear(lightParticles.get(), lightColor_);
    clear(darkParticles.get(), darkColor_);
    // The spark turns at the square's corners; it is drawn round the frame's rounded ones, which
    // stand one unit further out than the path.
    const auto* frame = thumbnail ? thumbnail->GetComponent<engine::UiImage>() : nullptr;
    const engine::UiParticles::RoundedOutline outline{
        {width / 2.f, height / 2.f}, frame ? std::max(0.f, frame->cornerRadius - 1.f) : 0.f};
    for (auto* system : {lightParticles.get(), darkParticles.get()})
        if (auto* renderer = RendererOf(system)) renderer->outline = outline;
    UIPalette::OnColorSchemeChanged().Add(this, &LevelItemSelection::OnColorSchemeChanged);
    subscribed_ = true;
    OnColorSchemeChanged();
}

void LevelItemSelection::OnDestroy() {
    // The tween writes particlesAlpha and calls back through this object, so it has to end before
    // the object does.
    alphaTween_.Kill();
    if (subscribed_)
        UIPalette::OnColorSchemeChanged().Remove(this, &LevelItemSelection::OnColorSchemeChanged);
}

void LevelItemSelection::OnColorSchemeChanged() {
    const std::string& scheme = UIPalette::colorScheme().name;
    if (lightParticles) lightParticles->node().SetActive(scheme == "Light");
    if (darkParticles) darkParticles->node().SetActive(scheme == "Dark");
    if (currentParticles_) currentParticles_->Stop();
    if (scheme == "Light") {
        currentParticles_ = lightParticles.get();
        currentColor_ = lightColor_;
    } else if (scheme == "Dark") {
        currentParticles_ = darkParticles.get();
        currentColor_ = darkColor_;
    }
    // The renderer must follow the system just picked before ApplyTint runs. Position, alpha and
    // fade timing are shared by both systems, so a change in mid-run carries on from the same
    // point.
    currentRenderer_ = RendererOf(currentParticles_);
    ApplyTint();
    if (!currentParticles_) return;
    PlaceEmitter();
    if (isPlay) currentParticles_->Play();
}

// Update returns at once from here on, so the last fade runs on its tween alone. Dropping isPlay
// makes the next showing start the particles and the fade afresh.
void LevelItemSelection::Hide() {
    isShown = false;
    isPlay = false;
    if (currentParticles_) currentParticles_->Stop(true);
    FadeOut();
}

void LevelItemSelection::Update() {
    if (!isShown) return;
    if (!isPlay) {
        if (currentParticles_) currentParticles_->Play();
        isPlay = true;
        FadeIn();
    }
    // One full breath lasts 2.9 seconds: a fade begun at 0 reaches 0.5 alpha at 0.5 s, turns at
    // 1.2 s, is clear by 2.2 s and starts again at 2.9 s.
    const float now = engine::Time().time();
    if (isFadeIn && now - fadeTime >= kFadeOutAfter)
        FadeOut();
    else if (!isFadeIn && now - fadeTime >= kFadeInAfter)
        FadeIn();
    Advance(speed * engine::Time().deltaTime());
    PlaceEmitter();
}

void LevelItemSelection::PlaceEmitter() {
    if (!currentParticles_) return;
    if (auto* rect = currentParticles_->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({pos.x, pos.y});
    else
        currentParticles_->transform().SetLocalPosition(pos);
}

// Overshoot at a corner is dropped, not carried onto the next side. With a width of 198 and a step
// of 25, x goes from 90 to 115, is set back to 99, and the next step runs down the right side.
void LevelItemSelection::Advance(float distance) {
    const float right = width / 2.f, top = height / 2.f;
    switch (dir) {
        case 0:
            pos.x += distance;
            if (pos.x >= right) {
                pos.x = right;
                dir = 1;
            }
            break;
        case 1:
            pos.y -= distance;
            if (pos.y <= -top) {
                pos.y = -top;
                dir = 2;
            }
            break;
        case 2:
            pos.x -= distance;
            if (pos.x <= -right) {
                pos.x = -right;
                dir = 3;
            }
            break;
        default:
            pos.y += distance;
            if (pos.y >= top) {
                pos.y = top;
                dir = 0;
            }
            break;
    }
}

void LevelItemSelection::FadeIn() {
    isFadeIn = true;
    fadeTime = engine::Time().time();
    // The running fade is ended first, or two tweens would write particlesAlpha at once.
    alphaTween_.Kill();
    alphaTween_ =
        Tweens().To(particlesAlpha, kFadeInAlpha, kFadeInSeconds).OnUpdate([this] { ApplyTint(); });
}

void LevelItemSelection::FadeOut() {
    isFadeIn = false;
    fadeTime = engine::Time().time();
    alphaTween_.Kill();
    alphaTween_ =
        Tweens().To(particlesAlpha, 0.f, kFadeOutSeconds).OnUpdate([this] { ApplyTint(); });
}

void LevelItemSelection::ApplyTint() {
    currentColor_.a = particlesAlpha;
    if (currentRenderer_) currentRenderer_->SetColor(currentColor_);
}

void LevelItemSelection::SetParticlesAlpha(float alpha) {
    const float a = std::clamp(alpha, 0.f, 1.f);
    for (auto* system : {lightParticles.get(), darkParticles.get()})
        if (system) system->startColor.a = a;
}

/*
 * Covers and uncovers the screen by tweening two factors, which ApplyFactors turns into colors on
 * each update. Show and Hide flip shown_ and first stop whatever the other left running. Uncover
 * is a routine that waits for the lobby if needed, darkens the picture, then fades everything out
 * and switches the nodes off.
 */
#include "app/scenes/scenes_fade.h"

#include "app/look_hooks.h"
#include "app/scenes/scenes_manager.h"
#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

// The original colors are read before any tint is applied. ApplyFactors multiplies from them each
// time, so repeated updates do not darken the picture further.
void ScenesFade::Awake() {
    if (back) backColor_ = back->color();
    if (image)
        for (auto* g : image->GetComponentsInChildren<engine::Graphic>(true))
            pictureColors_.emplace_back(g, g->color());
    SetVisible(false);
}

void ScenesFade::RemapRefs(const engine::RefRemap& remap) {
    back.Remap(remap);
    image.Remap(remap);
}

void ScenesFade::SetVisible(bool visible) {
    if (back) back->node().SetActive(visible);
    if (image) image->SetActive(visible);
}

void ScenesFade::SetTakesTouches(bool takes) {
    if (back) back->raycastTarget = takes;
    for (auto& [graphic, own] : pictureColors_)
        if (graphic) graphic->raycastTarget = takes;
}

// The backdrop changes in opacity only, the picture in both. A red of 0.8 with colorFactor 0.5 is
// drawn as 0.4.
void ScenesFade::ApplyFactors() {
    if (back)
        back->SetColor({backColor_.r, backColor_.g, backColor_.b, backColor_.a * alphaFactor});
    for (auto& [graphic, own] : pictureColors_)
        if (graphic)
            graphic->SetColor({own.r * colorFactor, own.g * colorFactor, own.b * colorFactor,
                               own.a * alphaFactor});
}

// Both parts are needed: a routine left running would go on to hide the overlay that Show has just
// brought back.
void ScenesFade::Stop() {
    running_.Kill();
    uncovering_.Stop();
}

void ScenesFade::Show() {
    if (shown_) return;
    shown_ = true;
    Stop();
    // The ground follows the colour scheme chosen since the overlay was made.
    if (back) backColor_ = LookHooks::Color(kBackColorKey);
    SetVisible(true);
    SetTakesTouches(true);
    ApplyFactors();
    OnShowStart.Invoke();
    // Starts from the present alphaFactor, so a cover that interrupts a fade at 0.4 goes on from
    // 0.4 without a jump.
    running_ = Tweens()
                   .To(alphaFactor, 1.f, kShowSeconds)
                   .Ease(engine::Ease::OutCubic)
                   .Unscaled()
                   .OnUpdate([this] { ApplyFactors(); })
                   .OnComplete([this] { OnShowComplete.Invoke(); });
}

void ScenesFade::Hide() {
    if (!shown_) return;
    // Cleared at the start of the fade, so that a Show during it is accepted.
    shown_ = false;
    Stop();
    OnHideStart.Invoke();
    uncovering_ = StartRoutine(Uncover());
}

engine::Routine ScenesFade::Uncover() {
    if (ScenesManager::currentScene == "LevelList") {
        const double since = engine::Time().realtimeSinceStartup();
        auto ready = [since] {
            // Looked up at each poll, so a check installed during the wait takes over from the
            // time-out.
            if (lobbyReady) return lobbyReady();
            return engine::Time().realtimeSinceStartup() - since >= kLobbyPreviewTimeout;
        };
        while (!ready()) co_await engine::EndOfFrame{};
    }
    // Nothing in this class raises the factor again, so later covers skip this step.
    if (colorFactor > 0.f) {
        running_ = Tweens()
                       .To(colorFactor, 0.f, kDarkenSeconds)
                       .Ease(engine::Ease::InCubic)
                       .Unscaled()
                       .OnUpdate([this] { ApplyFactors(); });
        co_await running_;
    }
    // From here on the new scene and the windows opened under the cover show through it: the
    // first tap a player makes on what they see is theirs, not the cover's.
    SetTakesTouches(false);
    running_ = Tweens()
                   .To(alphaFactor, 0.f, kHideSeconds)
                   .Ease(engine::Ease::InCubic)
                   .Unscaled()
                   .OnUpdate([this] { ApplyFactors(); });
    co_await running_;
    SetVisible(false);
    OnHideComplete.Invoke();
}

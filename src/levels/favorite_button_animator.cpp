/*
 * Scales the heart button through one pop and puts short-lived nodes under the filter panel to
 * point at the Favorite tab. PlayAnimation runs the pop tween, whose start callback launches
 * either the flash or the flying heart, and a heart that lands hands over to Flash. The nodes are
 * listed in tempObjects_ and the fades that drive them in tempTweens_, so ClearTempElements can
 * end them together when a window or search event arrives. Nodes that finish by themselves leave
 * the list through Forget.
 */
#include "levels/favorite_button_animator.h"

#include <algorithm>
#include <memory>

#include "app/templates.h"
#include "app/windows/window.h"
#include "coloring/win/flying_image.h"
#include "app/windows/windows_manager.h"
#include "engine/core/ease.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "levels/filter_panel.h"
#include "levels/filter_panel_state.h"

float FavoriteButtonAnimator::DefaultCurve(float t) {
    // Keys (0, 1) (0.35, 1.35) (0.7, 0.92) (1, 1), eased between.
    struct Key {
        float t, v;
    };
    static constexpr Key kKeys[] = {{0.f, 1.f}, {0.35f, 1.35f}, {0.7f, 0.92f}, {1.f, 1.f}};
    t = std::clamp(t, 0.f, 1.f);
    for (std::size_t i = 1; i < std::size(kKeys); ++i) {
        if (t > kKeys[i].t) continue;
        // u is the position inside the segment and s its smoothed form, flat at both ends so the
        // speed does not jump at a key. For t = 0.175, halfway to the second key, u and s are both
        // 0.5 and the scale is 1 + 0.35 * 0.5 = 1.175.
        const float u = (t - kKeys[i - 1].t) / (kKeys[i].t - kKeys[i - 1].t);
        const float s = u * u * (3.f - 2.f * u);
        return kKeys[i - 1].v + (kKeys[i].v - kKeys[i - 1].v) * s;
    }
    return kKeys[std::size(kKeys) - 1].v;
}

void FavoriteButtonAnimator::RemapRefs(const engine::RefRemap& remap) {
    content.Remap(remap);
}

void FavoriteButtonAnimator::OnEnable() {
    WindowsManager::OnWindowShow.Add(this, &FavoriteButtonAnimator::OnWindow);
    if (FilterPanel* panel = FilterPanel::GetCurrentInstance()) {
        panel->onEnableSearch.Add(this, &FavoriteButtonAnimator::OnSearch);
        // The panel subscribed to is remembered, because the current instance may be another one,
        // or none, by the time OnDisable unsubscribes.
        searchPanel_.Reset(panel);
    }
    // OnDisable can kill a pop halfway, so the button goes back to its resting scale here.
    timeFactor = 1.f;
    OnFactorUpdate();
}

void FavoriteButtonAnimator::OnDisable() {
    WindowsManager::OnWindowShow.Remove(this, &FavoriteButtonAnimator::OnWindow);
    if (searchPanel_) searchPanel_->onEnableSearch.Remove(this, &FavoriteButtonAnimator::OnSearch);
    searchPanel_.Reset(nullptr);
    tween_.Kill();
}

void FavoriteButtonAnimator::PlayAnimation() {
    // A second press restarts the pop; two tweens writing timeFactor would fight over the scale.
    tween_.Kill();
    timeFactor = 0.f;
    OnFactorUpdate();
    // The factor runs linearly because animationCurve does the shaping; an ease here would shift
    // the times of its keys.
    tween_ = Tweens()
                 .To(timeFactor, 1.f, kPopSeconds)
                 .Delay(kPopDelay)
                 .Unscaled()
                 .Ease(engine::Ease::Linear)
                 .OnStart([this] {
                     if (flyingHeart)
                         AddFlyingHeart();
                     else
                         AddFlashingHeart();
                 })
                 .OnUpdate([this] { OnFactorUpdate(); });
}

void FavoriteButtonAnimator::OnFactorUpdate() {
    if (content && animationCurve) content->SetLocalScale(glm::vec3(animationCurve(timeFactor)));
}

engine::Node* FavoriteButtonAnimator::AddAt(FilterPanel& panel, const char* path,
                                            engine::Node& target) {
    engine::Node* made = Templates::Instantiate(path, &panel.node());
    if (!made) return nullptr;
    // At the middle of the target, whatever its pivot.
    glm::vec3 at = target.transform().position();
    // A rect's position lies at its pivot, so the centre comes from the world rect; z is kept from
    // the transform.
    if (auto* rect = target.GetComponent<engine::RectTransform>()) {
        const glm::vec2 centre = rect->worldRect().center();
        at = {centre.x, centre.y, at.z};
    }
    made->transform().SetPosition(at);
    tempObjects_.emplace_back(made);
    return made;
}

void FavoriteButtonAnimator::Forget(engine::Node* node) {
    // Entries whose node is already gone are swept out too, so a null node is a valid argument and
    // simply tidies the list.
    std::erase_if(tempObjects_, [node](const auto& ref) { return !ref || ref.get() == node; });
}

engine::Node* FavoriteButtonAnimator::Target(FilterPanel& panel, float in, float hold, float out) {
    CategoryTab* target = panel.GetTab(EpisodeCategory::Favorite);
    if (!target) return nullptr;
    if (target->node().activeInHierarchy()) return &target->node();
    // All is the tab to fall back on if HasFilter leaves the variable as it is.
    EpisodeCategory current = EpisodeCategory::All;
    FilterPanelState::HasFilter(current);
    target = panel.GetTab(current);
    if (!target) return nullptr;
    // A stand-in Favorite tab where the shown tab is, for the heart to land on.
    if (engine::Node* dummy = AddAt(panel, kDummyTabTemplate, target->node())) {
        // As wide as the tab it stands on: tabs widen to their words.
        auto* from = target->node().GetComponent<engine::RectTransform>();
        if (auto* to = dummy->GetComponent<engine::RectTransform>(); from && to)
            to->SetSizeDelta({from->sizeDelta().x, to->sizeDelta().y});
        if (auto* group = dummy->GetComponent<engine::CanvasGroup>()) {
            group->alpha = 0.f;
            engine::Ref<engine::Node> ref(dummy);
            auto sequence = Tweens().Sequence();
            sequence.Append(Tweens().To(group->alpha, 1.f, in).Ease(engine::Ease::InCubic).Unscaled());
            sequence.AppendInterval(hold);
            sequence.Append(Tweens().To(group->alpha, 0.f, out).Ease(engine::Ease::InCubic).Unscaled());
            // The panel may drop the stand-in first: the fade dies with it.
            sequence.LinkTo(*dummy);
            sequence.OnComplete([this, ref] {
                Forget(ref.get());
                if (ref) engine::Destroy(ref.get());
            });
            tempTweens_.push_back(sequence);
        }
    }
    return &target->node();
}

void FavoriteButtonAnimator::AddFlashingHeart() {
    FilterPanel* panel = FilterPanel::GetCurrentInstance();
    if (!panel) return;
    if (engine::Node* target = Target(*panel, kDummyIn, kDummyHold, kDummyOut)) Flash(*panel, *target);
}

void FavoriteButtonAnimator::Flash(FilterPanel& panel, engine::Node& target) {
    engine::Node* heart = AddAt(panel, kFlashHeartTemplate, target);
    if (!heart) return;
    auto* group = heart->GetComponent<engine::CanvasGroup>();
    auto* rect = heart->GetComponent<engine::RectTransform>();
    if (!group || !rect) return;
    // The flash: the heart swells to twice its size as it fades, then goes.
    auto state = std::make_shared<float>(0.f);
    engine::Ref<engine::Node> ref(heart);
    tempTweens_.push_back(Tweens()
                              .To(*state, 1.f, kFlashSeconds)
                              .Unscaled()
                              .Ease(engine::Ease::OutCubic)
                              .LinkTo(*heart)  // it dies with the heart, which the panel may drop first
                              .OnUpdate([state, rect, group] {
                                  // Scale runs from 0.6 to 2 while alpha runs from 1 to 0; at a
                                  // state of 0.5 the heart is 1.3 times its size and half faded.
                                  rect->SetLocalScale(
                                      glm::vec3(0.6f + (kFlashMaxScale - 0.6f) * *state));
                                  group->alpha = 1.f - *state;
                              })
                              .OnComplete([this, ref] {
                                  Forget(ref.get());
                                  if (ref) engine::Destroy(ref.get());
                              }));
}

void FavoriteButtonAnimator::AddFlyingHeart() {
    FilterPanel* panel = FilterPanel::GetCurrentInstance();
    if (!panel || !content) return;
    engine::Node* made = Templates::Instantiate(kFlyingHeartTemplate, &panel->node());
    if (!made) return;
    auto* flying = made->GetComponent<FlyingImageSimple>();
    if (!flying) {
        // Up to the point where it joins tempObjects_, the heart belongs to this function alone,
        // so each early exit has to destroy it.
        engine::Destroy(made);
        return;
    }
    engine::Node* target = Target(*panel, kFlyDummyIn, kFlyDummyHold, kFlyDummyOut);
    if (!target) {
        engine::Destroy(made);
        return;
    }
    auto centre = [](engine::Node& node) {
        glm::vec3 at = node.transform().position();
        if (auto* rect = node.GetComponent<engine::RectTransform>()) {
            const glm::vec2 c = rect->worldRect().center();
            at = {c.x, c.y, at.z};
        }
        return at;
    };
    flying->fromPosition = centre(content->node());
    flying->toPosition = centre(*target);
    flying->toScale = kFlyEndScale;
    flying->unscaledTime = true;
    made->transform().SetPosition(flying->fromPosition);
    // Switched on after the end points, scale and time mode are set, so code that runs on
    // activation finds them ready.
    made->SetActive(true);
    tempObjects_.emplace_back(made);
    engine::Ref<engine::Node> landing(target);
    flying->OnComplete = [this, landing](FlyingImageSimple& heart) {
        Forget(&heart.node());
        // The panel is looked up again on landing, and the target checked, because either may have
        // gone during the flight.
        FilterPanel* live = FilterPanel::GetCurrentInstance();
        if (live && landing) Flash(*live, *landing.get());
    };
}

void FavoriteButtonAnimator::ClearTempElements() {
    // Tweens are killed before the nodes are destroyed, since the flash's update holds plain
    // pointers to the heart's components. Calling this with nothing on show does nothing.
    for (auto& tween : tempTweens_) tween.Kill();
    tempTweens_.clear();
    for (auto& ref : tempObjects_)
        if (ref) engine::Destroy(ref.get());
    tempObjects_.clear();
}

// The arguments are ignored here and in OnSearch: either event may change what the panel shows
// beneath the hearts.
void FavoriteButtonAnimator::OnWindow(Window&, bool) {
    ClearTempElements();
}
void FavoriteButtonAnimator::OnSearch(bool) {
    ClearTempElements();
}

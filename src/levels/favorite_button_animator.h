#pragma once
// FavoriteButtonAnimator: the feedback when the player hearts an episode on
// its card. The heart pops along a curve and a heart flashes on the filter
// panel's Favorite tab, so the player sees where favorites are kept; when that
// tab is hidden (search mode) a stand-in tab fades in at the shown tab's place
// for the flash. The temporary hearts and tabs go at once when a window opens
// or search mode changes. In the flying variant a heart flies from the button
// to the tab first and flashes there when it lands.
//
// A component on the card's heart button; the flashes live under the filter
// panel and are the animator's until they end.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace engine {
class Node;
class RectTransform;
}  // namespace engine
class Window;
class FilterPanel;

class FavoriteButtonAnimator : public engine::Cloneable<FavoriteButtonAnimator> {
  public:
    static constexpr const char* kDummyTabTemplate = "Lobby/LevelList/DummyFavoriteTab";
    static constexpr const char* kFlashHeartTemplate = "Lobby/LevelList/FlashHeart";
    static constexpr float kPopDelay = 0.1f;
    static constexpr float kPopSeconds = 0.5f;
    static constexpr float kFlashMaxScale = 2.f;
    static constexpr float kFlashSeconds = 0.6f;
    static constexpr const char* kFlyingHeartTemplate = "Lobby/LevelList/FlyingHeart";
    static constexpr float kDummyIn = 0.15f, kDummyHold = 0.5f, kDummyOut = 0.35f;
    // The stand-in tab waits longer for a flying heart.
    static constexpr float kFlyDummyIn = 0.5f, kFlyDummyHold = 1.f, kFlyDummyOut = 0.5f;
    static constexpr float kFlyEndScale = 0.5f;

    engine::Ref<engine::RectTransform> content;
    // The heart's scale over the pop, for a factor 0..1; rests at curve(1).
    std::function<float(float)> animationCurve = DefaultCurve;
    float timeFactor = 1.f;
    // The pop sends a heart flying to the Favorite tab instead of flashing it at once.
    bool flyingHeart = false;

    void PlayAnimation();
    void AddFlashingHeart();
    void AddFlyingHeart();
    float GetFactor() const { return timeFactor; }
    void SetFactor(float factor) {
        timeFactor = factor;
        OnFactorUpdate();
    }
    void ClearTempElements();
    void OnFactorUpdate();
    void OnWindow(Window& window, bool immediate);
    void OnSearch(bool enabled);
    bool hasTempElements() const { return !tempObjects_.empty(); }

    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const engine::RefRemap& remap) override;

    // Overshoots to 1.35, dips under 1 and settles.
    static float DefaultCurve(float t);

  private:
    engine::Node* AddAt(FilterPanel& panel, const char* path, engine::Node& target);
    // The Favorite tab, or the shown tab with a stand-in Favorite tab over it.
    engine::Node* Target(FilterPanel& panel, float in, float hold, float out);
    void Flash(FilterPanel& panel, engine::Node& target);
    void Forget(engine::Node* node);
    engine::Tween tween_;
    std::vector<engine::Ref<engine::Node>> tempObjects_;
    std::vector<engine::Tween> tempTweens_;
    engine::Ref<FilterPanel> searchPanel_;
};

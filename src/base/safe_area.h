#pragma once
// Fitting the UI to the device's screen.
//
// SafeArea sits on a full-screen panel under a canvas and keeps the panel's
// anchors on the part of the screen no notch or system bar covers. On screens
// narrower than 9:16 it also keeps 85 pixels at the bottom free. It raises
// OnAreaChanged whenever the rectangle it applied changes.
//
// TopPanelAdjuster stretches a panel up over the strip above the safe area;
// TopCornersAdjuster moves a rectangle's top edge below the corner cut-outs
// of the phone models that have them. SafeAreaBleed lets a full-screen
// backdrop inside a safe area reach the screen's edges again. SafeAreaController
// only marks a panel.
// All of them run on the main thread in their scene's canvas; screen values
// are pixels.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

class SafeArea : public engine::Cloneable<SafeArea> {
  public:
    static constexpr float ratio9x16 = 0.5625f;
    // Pixels at the bottom of a long screen that stay free.
    static constexpr float kLongScreenBottom = 85.f;

    // Screen width / height.
    static float ScreenRatio();
    static bool isLong() { return ScreenRatio() < ratio9x16; }
    // The platform's safe rectangle, with the bottom strip of a long screen taken out.
    static engine::Rect GetSafeArea();

    void Refresh();

    bool adjustBottom = true;
    engine::Event<engine::Rect> OnAreaChanged;
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::RectTransform> canvasRect;
    engine::Ref<engine::Canvas> canvas;
    engine::Rect lastSafeArea;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    void ApplySafeArea(engine::Rect r);
};

// On a backdrop stretched over a window inside a SafeArea panel: reaches past
// the panel to the screen's edges, so a dim or a ground covers the strips the
// safe area keeps free instead of leaving them bare. Without a SafeArea above
// it, the backdrop stays as it is.
class SafeAreaBleed : public engine::Cloneable<SafeAreaBleed> {
  public:
    void LateUpdate() override;
    void OnEnable() override { LateUpdate(); }
};

// Marks the panel that holds a SafeArea; it carries no behaviour.
class SafeAreaController : public engine::Cloneable<SafeAreaController> {};

class TopPanelAdjuster : public engine::Cloneable<TopPanelAdjuster> {
  public:
    // The top margin of the phones whose status bar sits lower.
    static constexpr float kTallStatusMargin = 72.f;
    static constexpr float kDefaultMargin = 6.f;

    engine::Ref<engine::RectTransform> adjustableRect;
    engine::Ref<SafeArea> parentSafeArea;

    static void Log(std::string_view msg);
    // Top margin for a device model.
    static float TopMargin(std::string_view deviceModel);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void OnSafeAreaChanged(engine::Rect r);
    engine::Subscription subscription_;
};

class TopCornersAdjuster : public engine::Cloneable<TopCornersAdjuster> {
  public:
    // Device models (lower case) whose top corners are cut out.
    static const std::vector<std::string> cornerNotchDevices;

    // How far the rectangle may reach into the strip above the safe area, canvas units.
    float topAreaIntersection = 0.f;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> canvasRect;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Rect lastSafeArea;

    static bool NeedAdjust(std::string_view deviceModel);
    // The strip above the safe area, in canvas units.
    float GetSafeAreaBottomOffset() const;
    void Adjust();

    void Start() override;
};

// True when the lower-case `model` contains any of `names`.
bool ModelMatches(std::string_view model, const std::vector<std::string>& names);

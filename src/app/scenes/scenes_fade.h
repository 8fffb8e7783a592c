#pragma once
// ScenesFade: the full-screen overlay that covers a change of scene — a
// backdrop whose opacity follows alphaFactor and the launch picture, tinted
// (c, c, c, alphaFactor) with c = colorFactor, so 1 shows the picture in its
// own colors and 0 shows it black. Both factors start at 1, so the first
// cover of a process is opaque at once and continues the launch screen; its
// uncovering darkens the picture first. Every later cover fades in with the
// picture black. Real time throughout. It takes every touch until it starts
// to fade away. Part of the ScenesManager template.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Graphic;
class UiImage;
class Node;
}  // namespace engine

class ScenesFade : public engine::Cloneable<ScenesFade> {
  public:
    static constexpr float kShowSeconds = 0.3f;
    static constexpr float kDarkenSeconds = 0.2f;
    static constexpr float kHideSeconds = 0.2f;
    // How long the lobby may keep the overlay up waiting for its first previews.
    static constexpr float kLobbyPreviewTimeout = 0.9f;
    // The palette key of the backdrop, read again at every cover.
    static constexpr const char* kBackColorKey = "Background";

    engine::Ref<engine::UiImage> back;
    // The launch picture: every graphic below this node is tinted.
    engine::Ref<engine::Node> image;
    float alphaFactor = 1.f;
    float colorFactor = 1.f;

    engine::Event<> OnShowStart;
    engine::Event<> OnShowComplete;
    engine::Event<> OnHideStart;
    engine::Event<> OnHideComplete;

    // Whether the lobby's first previews are in (or its own time-out passed). The level list
    // installs it; until then the lobby is uncovered after kLobbyPreviewTimeout.
    static inline std::function<bool()> lobbyReady;

    bool shown() const { return shown_; }
    void Show();
    void Hide();

    void Awake() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void ApplyFactors();
    void Stop();
    void SetVisible(bool visible);
    // The cover holds every touch while it hides the screen, and lets them through as it fades.
    void SetTakesTouches(bool takes);
    engine::Routine Uncover();
    bool shown_ = false;
    engine::Tween running_;
    engine::RoutineHandle uncovering_;
    // The picture's own colors, read once.
    std::vector<std::pair<engine::Ref<engine::Graphic>, engine::Color>> pictureColors_;
    engine::Color backColor_{1.f};
};

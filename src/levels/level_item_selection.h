#pragma once
// LevelItemSelection: the highlight of the next level to play — a spark that
// runs clockwise round the thumbnail's frame and leaves a glowing trail,
// breathing in and out. One particle system per color scheme ("Light",
// "Dark"); only the current scheme's plays.
//
// A child of the thumbnail, made from "Lobby/LevelList/Selection" when the
// thumbnail shows the next level and destroyed with the thumbnail's release.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace engine {
class ParticleSystem;
class UiParticles;
}  // namespace engine

class LevelItemSelection : public engine::Cloneable<LevelItemSelection> {
  public:
    static constexpr float speed = 1500.f;  // units a second along the frame
    static constexpr float kFadeInAlpha = 0.5f;
    static constexpr float kFadeInSeconds = 0.5f;
    static constexpr float kFadeOutSeconds = 1.f;
    static constexpr float kFadeOutAfter = 1.2f;
    static constexpr float kFadeInAfter = 1.7f;

    engine::Ref<engine::ParticleSystem> lightParticles;
    engine::Ref<engine::ParticleSystem> darkParticles;

    float width = 0.f, height = 0.f;
    glm::vec3 pos{0.f};
    int dir = 0;  // 0 top, 1 right, 2 bottom, 3 left
    bool isShown = false;
    bool isPlay = false;
    float fadeTime = 0.f;
    bool isFadeIn = true;
    float particlesAlpha = 0.f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

    void Show() { isShown = true; }
    void Hide();
    void SetParticlesAlpha(float alpha);
    void FadeIn();
    void FadeOut();
    void OnColorSchemeChanged();
    // Moves the emitter `distance` units along the frame.
    void Advance(float distance);

  private:
    void ApplyTint();
    void PlaceEmitter();
    engine::ParticleSystem* currentParticles_ = nullptr;
    engine::UiParticles* currentRenderer_ = nullptr;
    engine::Color currentColor_{1.f};
    engine::Color lightColor_{1.f}, darkColor_{1.f};
    engine::Tween alphaTween_;
    bool subscribed_ = false;
};

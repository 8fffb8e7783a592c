#pragma once
// EpisodeCompleteMark: the episode-complete badge. It draws one value from 0
// to 1 as the badge's fill, with a glow that follows the moving edge while
// the badge is partly filled. The win window's episode panel fills it; the
// level list's episode cards show it full and the settings screen uses it as
// the progress of clearing downloaded content.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class UiImage;
}

class EpisodeCompleteMark : public engine::Cloneable<EpisodeCompleteMark> {
  public:
    // How far the glow overlaps the filled part on each side of the edge.
    static constexpr float kGlowOverlap = 0.05f;

    engine::Ref<engine::UiImage> markImage;
    engine::Ref<engine::UiImage> glowMask;
    engine::Ref<engine::UiImage> glowFlash;
    float _value = 1.f;

    float Value() const { return _value; }
    // Redraws only when the value changes.
    void SetValue(float value);
    void UpdateImages();

    void RemapRefs(const engine::RefRemap& remap) override;
};

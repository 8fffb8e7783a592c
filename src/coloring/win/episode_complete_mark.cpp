/*
 * Spreads one stored value over three image fills: the badge itself and the two halves of its
 * glow.
 */
#include "coloring/win/episode_complete_mark.h"

#include "engine/ui/image.h"

void EpisodeCompleteMark::SetValue(float value) {
    if (value == _value) return;
    _value = value;
    UpdateImages();
}

void EpisodeCompleteMark::UpdateImages() {
    const float v = _value;
    if (auto* mark = markImage.get()) mark->SetFillAmount(v);
    // An empty or a full badge has no edge to glow at.
    const bool edge = v != 0.f && v != 1.f;
    // The two fills are complementary plus the overlap: at 0.3 the mask gets 0.75 and the flash
    // 0.35.
    if (auto* mask = glowMask.get()) mask->SetFillAmount(edge ? 1.f - v + kGlowOverlap : 0.f);
    if (auto* flash = glowFlash.get()) flash->SetFillAmount(edge ? v + kGlowOverlap : 0.f);
}

void EpisodeCompleteMark::RemapRefs(const engine::RefRemap& remap) {
    markImage.Remap(remap);
    glowMask.Remap(remap);
    glowFlash.Remap(remap);
}

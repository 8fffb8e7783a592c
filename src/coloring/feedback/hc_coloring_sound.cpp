/*
 * The flag, the index and the clip list are static, so every toggle and selector shares them. A
 * toggle changes the flag, and the event this raises makes each started selector show or hide
 * itself.
 */
#include "coloring/feedback/hc_coloring_sound.h"

#include <algorithm>

#include "app/profile.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

void HCColoringSound::SetEnableSound(bool value) {
    if (value == enableSound_) return;
    enableSound_ = value;
    OnSoundStateChange.Invoke();
}

const std::vector<std::string>& HCColoringSound::soundsList() {
    // Before the engine exists the list stays empty and unmarked, so a later call still reads it.
    if (!listed_ && engine::Engine::Exists()) {
        soundsList_ = engine::Engine::Get().resources().List(kClipsFolder);
        listed_ = true;
    }
    return soundsList_;
}

void HCColoringSound::SetSoundIndex(int value) {
    // With five clips, 9 becomes 5, for which soundName returns an empty string.
    soundIndex_ = std::clamp(value, 0, static_cast<int>(soundsList().size()));
}

std::string HCColoringSound::soundName() {
    const auto& list = soundsList();
    if (soundIndex_ < 0 || soundIndex_ >= static_cast<int>(list.size())) return {};
    return "Clicks/" + list[static_cast<std::size_t>(soundIndex_)];
}

void HCColoringSound::Reset() {
    // Written directly, so no event is raised and selectors keep their present visibility.
    enableSound_ = false;
    soundIndex_ = 0;
    listed_ = false;
    soundsList_.clear();
}

void HCColoringSound::Start() {
    if (auto* t = toggle.get()) {
        // Shows the current choice without reporting it back as a change by the user.
        t->SetIsOnWithoutNotify(enableSound_);
        t->OnValueChanged.Add(this, &HCColoringSound::OnSoundToggleChanged);
    }
}

void HCColoringSound::RemapRefs(const engine::RefRemap& remap) { toggle.Remap(remap); }

void HCSoundSelector::Start() {
    if (auto* d = dropdown.get()) {
        d->ClearOptions();
        d->AddOptions(HCColoringSound::soundsList());
        d->SetValueWithoutNotify(HCColoringSound::soundIndex());
        d->OnValueChanged.Add(this, &HCSoundSelector::OnSoundDropdownValueChanged);
    }
    // The event is static and outlives this component, hence the removal in OnDestroy. It reports
    // only later changes, so the first state is applied by hand.
    HCColoringSound::OnSoundStateChange.Add(this, &HCSoundSelector::ApplyVisibility);
    ApplyVisibility();
}

void HCSoundSelector::ApplyVisibility() {
    auto* g = canvasGroup.get();
    if (!g) return;
    // Debug mode is read only here, so a change to it shows at the next call.
    const bool visible = Profile::isDebugMode() && HCColoringSound::enableSound();
    g->alpha = visible ? 1.f : 0.f;
    g->blocksRaycasts = visible;
    g->interactable = visible;
}

void HCSoundSelector::OnDestroy() { HCColoringSound::OnSoundStateChange.Remove(this, &HCSoundSelector::ApplyVisibility); }

void HCSoundSelector::RemapRefs(const engine::RefRemap& remap) {
    dropdown.Remap(remap);
    canvasGroup.Remap(remap);
}

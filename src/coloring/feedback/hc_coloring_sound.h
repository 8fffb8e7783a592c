#pragma once
// The developer's choice of click sound for fills. HCColoringSound keeps the
// choice for the process (nothing is stored) among the clips shipped under
// "Sounds/Clicks"; its toggle turns the choice on. HCSoundSelector is the
// drop-down of clips, visible only in debug mode with the choice on. No
// fill reads the choice: the coloring screen asks for its own sounds.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class CanvasGroup;
class Dropdown;
class Toggle;
}  // namespace engine

class HCColoringSound : public engine::Cloneable<HCColoringSound> {
  public:
    static constexpr const char* kClipsFolder = "Sounds/Clicks";

    static inline engine::Event<> OnSoundStateChange;

    static bool enableSound() { return enableSound_; }
    static void SetEnableSound(bool value);
    static int soundIndex() { return soundIndex_; }
    // Clamped to 0 .. the number of clips (the count itself names no clip).
    static void SetSoundIndex(int value);
    // The clip names, read on first use.
    static const std::vector<std::string>& soundsList();
    // "Clicks/" and the chosen clip's name; empty when the index names no clip.
    static std::string soundName();
    // Forgets the choice and the list (a new process).
    static void Reset();

    engine::Ref<engine::Toggle> toggle;
    void OnSoundToggleChanged(bool value) { SetEnableSound(value); }

    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    static inline bool enableSound_ = false;
    static inline int soundIndex_ = 0;
    static inline bool listed_ = false;
    static inline std::vector<std::string> soundsList_;
};

class HCSoundSelector : public engine::Cloneable<HCSoundSelector> {
  public:
    engine::Ref<engine::Dropdown> dropdown;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void OnSoundDropdownValueChanged(int value) { HCColoringSound::SetSoundIndex(value); }
    void ApplyVisibility();

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;
};

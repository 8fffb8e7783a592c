#pragma once
// VibrationsWindow: the developer's window for feeling each vibration
// pattern and any typed one ("wait,pulse,pause,..." in milliseconds). The
// named patterns respect the player's switch; a typed one plays regardless.

#include <string>

#include "app/windows/center_window.h"
#include "engine/core/object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"

class VibrationsWindow : public engine::Cloneable<VibrationsWindow, CenterWindow> {
public:
    static constexpr const char* kName = "VibrationsWindow";
    engine::Ref<engine::Button> patternButton;
    engine::Ref<engine::InputField> patternInput;

    void Start() override;
    void OnPatternButtonClick();
    void RemapRefs(const engine::RefRemap& remap) override;
};

void RegisterVibrationsWindowTemplate();

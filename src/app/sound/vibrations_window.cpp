#include "app/sound/vibrations_window.h"

#include <stdexcept>

#include "app/sound/vibration_manager.h"
#include "engine/core/log.h"
#include "engine/core/node.h"

void VibrationsWindow::RemapRefs(const engine::RefRemap& remap) {
    CenterWindow::RemapRefs(remap);
    patternButton.Remap(remap);
    patternInput.Remap(remap);
}

void VibrationsWindow::Start() {
    if (auto* b = patternButton.get()) b->node().SetActive(true);
    if (auto* i = patternInput.get()) i->node().SetActive(true);
}

void VibrationsWindow::OnPatternButtonClick() {
    auto* input = patternInput.get();
    if (!input) return;
    try {
        Vibration::Vibrate(Vibration::ParsePattern(input->text()), -1);
    } catch (const std::exception& e) {
        engine::Log::Warning("{}", e.what());
    }
}

/*
 * Keeps the interval in a static that is negative until first read, and uses the default when no
 * engine exists.
 */
#include "designer/tools/cake_auto_save_settings.h"

#include <engine/core/engine.h>
#include <engine/storage/preferences.h>

namespace {
engine::Preferences* Store() { return engine::Engine::Exists() ? &engine::Engine::Get().prefs() : nullptr; }
}  // namespace

int CakeAutoSaveSettings::SaveInterval() {
    if (saveInterval < 0) {
        auto* prefs = Store();
        saveInterval = prefs ? prefs->GetInt(SAVE_INTERVAL_KEY, DEFAULT_INTERVAL) : DEFAULT_INTERVAL;
    }
    return saveInterval;
}

void CakeAutoSaveSettings::SetSaveInterval(int minutes) {
    // An unchanged value is not written again.
    if (minutes <= 0 || minutes == saveInterval) return;
    saveInterval = minutes;
    if (auto* prefs = Store()) prefs->SetInt(SAVE_INTERVAL_KEY, minutes);
}

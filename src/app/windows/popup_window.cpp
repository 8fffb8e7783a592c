/*
 * Sets its own timings ahead of the base Awake, which already reads minScale, and counts the stay
 * from the end of the fade in.
 */
#include "app/windows/popup_window.h"

#include "engine/ui/text.h"

void PopUpWindow::Awake() {
    showEase = engine::Ease::InCubic;
    hideEase = engine::Ease::InCubic;
    showDuration = 0.5f;
    hideDuration = 1.0f;
    minScale = 1.f;
    minAlpha = 0.f;
    CenterWindow::Awake();
}

void PopUpWindow::RemapRefs(const engine::RefRemap& remap) {
    CenterWindow::RemapRefs(remap);
    message.Remap(remap);
}

void PopUpWindow::ShowWindowComplete() {
    CenterWindow::ShowWindowComplete();
    StartRoutine(Stay());
}

engine::Routine PopUpWindow::Stay() {
    co_await engine::Seconds{stayTime_};
    // A window hidden during the stay isn't closed a second time.
    if (shown_) Close();
}

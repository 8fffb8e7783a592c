/*
 * On start the window picks its backdrop, sends the level bar towards the profile's score and
 * starts the timer that closes it. The scheme subscription made in Start has to be undone in
 * OnDestroy with the same object and method, or a later scheme change would call a destroyed
 * window.
 */
#include "coloring/win/episode_complete_window.h"

#include "app/look/ui_palette.h"
#include "app/profile.h"
#include "coloring/win/score_progress.h"
#include "engine/core/node.h"

void EpisodeCompleteWindow::Start() {
    UIPalette::OnColorSchemeChanged().Add(this, &EpisodeCompleteWindow::OnColorSchemeChanged);
    OnColorSchemeChanged();
    if (auto* bar = progress.get()) bar->ProgressTo(Profile::score(), kProgressDelay);
    StartRoutine(CloseTimer());
}

void EpisodeCompleteWindow::OnColorSchemeChanged() {
    const std::string& scheme = UIPalette::colorScheme().name;
    // A scheme with any other name hides both backdrops.
    if (auto* dark = darkBack.get()) dark->SetActive(scheme == "Dark");
    if (auto* light = lightBack.get()) light->SetActive(scheme == "Light");
}

engine::Routine EpisodeCompleteWindow::CloseTimer() {
    co_await engine::RealSeconds{kShowSeconds};
    Close();
}

void EpisodeCompleteWindow::OnDestroy() {
    UIPalette::OnColorSchemeChanged().Remove(this, &EpisodeCompleteWindow::OnColorSchemeChanged);
}

void EpisodeCompleteWindow::RemapRefs(const engine::RefRemap& remap) {
    CenterWindow::RemapRefs(remap);
    darkBack.Remap(remap);
    lightBack.Remap(remap);
    progress.Remap(remap);
}

/*
 * Picks the canvas scaler's match value from the screen's shape, and leaves the scaler alone while
 * either it or the UI system is absent.
 */
#include "app/screen_match.h"

#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

float ScreenMatch::MatchFor(float width, float height) {
    if (height <= 0.f) return 0.f;
    // A 1080 x 2400 screen gives 0.45, below 0.5625, so 0; 1536 x 2048 gives 0.75, so 1.
    return width / height < kReferenceAspect ? 0.f : 1.f;
}

void ScreenMatch::Apply() {
    auto* scaler = GetComponent<engine::CanvasScaler>();
    auto* ui = engine::UiSystem::Current();
    if (!scaler || !ui) return;
    const glm::vec2 screen = ui->screenSize();
    scaler->matchWidthOrHeight = MatchFor(screen.x, screen.y);
}

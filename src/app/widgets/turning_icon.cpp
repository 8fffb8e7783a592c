/*
 * Turns the icon by frame time, so its speed doesn't depend on the frame rate.
 */
#include "app/widgets/turning_icon.h"

#include "engine/core/clock.h"
#include "engine/core/node.h"

void TurningIcon::Update() {
    transform().Rotate({0.f, 0.f, degreesPerSecond * engine::Time().unscaledDeltaTime()});
}

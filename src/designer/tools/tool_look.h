#pragma once
// The look of the designer's tool buttons, recomputed every frame from what
// the tool could act on: idle, inactive, or on.

#include <engine/core/math.h>

namespace engine {
class Graphic;
}

namespace ToolLook {

inline constexpr engine::Color kIdleBack{0.f, 0.f, 0.f, 0.3f};
inline constexpr engine::Color kInactiveBack{0.1f, 0.1f, 0.1f, 0.3f};
inline constexpr engine::Color kOnBack{1.f, 1.f, 1.f, 1.f};
inline constexpr engine::Color kIdleLabel{1.f, 1.f, 1.f, 1.f};
inline constexpr engine::Color kInactiveLabel{0.5f, 0.5f, 0.5f, 1.f};
inline constexpr engine::Color kOnLabel{0.f, 0.f, 0.f, 1.f};

void Paint(engine::Graphic* background, engine::Graphic* icon, engine::Color back, engine::Color label);

}  // namespace ToolLook

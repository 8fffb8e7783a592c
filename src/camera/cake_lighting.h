#pragma once
// The one light a cake is seen under: a warm key from above and to the side,
// a soft shadow and a bright sky-and-ground fill. The studio that makes the
// thumbnails and every live scene with a cake in it light it alike, so a cake
// on the turntable reads as it does in its picture: chocolate stays brown
// rather than sinking to black on the side away from the key.
//
// The fill is the renderer's, shared by the whole scene; the key is a light
// component on the node the caller owns.

#include <functional>
#include <string>

#include <engine/core/math.h>

namespace engine {
class Light;
class Node;
}  // namespace engine

namespace CakeLighting {

// A color scheme's palette, read by key.
using SchemeColors = std::function<engine::Color(const std::string& key)>;

// Turns `key` to the key light's direction, gives it the key light and sets the scene's fill, in
// the scheme the game shows now.
engine::Light& AddKeyLight(engine::Node& key);

// Lights the scene as the scheme whose palette `colors` reads sees it: the key light `key`'s
// color, the fill and the backdrop's tint. A key the palette lacks leaves its light untinted.
void LightAs(engine::Light& key, const SchemeColors& colors);

}  // namespace CakeLighting

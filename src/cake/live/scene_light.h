#pragma once
// SceneLight: the light a backdrop's scene casts on what stands in it. A backdrop painted at an
// hour of its own (a winter dusk, a cove at evening) shows that hour in its own colours; the
// cake, its plate and its table stand in the same light only when it falls on them too, or a
// white cloth glows as at noon before an evening sky. The light is given as tints of the game's
// one cake light (CakeLighting): of its key, of its sky-and-ground fill, and a rim of light along
// the silhouettes from the glow behind the cake. A backdrop whose pictures paint the hour keeps
// its own light; one of plain colours stands in the hour's light with the rest (`onBackdrop`).
// Whites and greys (the cloth, a plate, the icing) take the tints' colour in full; a painted
// colour takes the brightness of the whole light it stands in, the cake light's warmth and the
// hour's tint together, and only a little of its colour, so that it still matches its palette
// card by eye.
//
// The backdrop's model carries it, in its root's extras as "sceneLight": {"key": "#RRGGBB",
// "fill": "#RRGGBB", "rim": "#RRGGBB", "onBackdrop": true}; a field left out keeps the plain
// light's, and a backdrop its own light. Only one scene lights the renderer at a time: the one
// shown last.

#include <engine/core/math.h>

#include <optional>

namespace engine {
class JsonNode;
class MeshRenderer;
}  // namespace engine

struct SceneLight {
    engine::Color key{1.f, 1.f, 1.f, 1.f};   // sRGB, multiplies the key's color and strength
    engine::Color fill{1.f, 1.f, 1.f, 1.f};  // sRGB, multiplies the fill
    engine::Color rim{0.f, 0.f, 0.f, 1.f};   // sRGB, the rim's light at a grazing edge
    bool onBackdrop = false;                 // the backdrop's own materials stand in it too

    // The light a model's root extras give, or none where they give none. A field that is no
    // color is left at the plain light's: a bundle is untrusted and may say anything.
    static std::optional<SceneLight> FromExtras(const engine::JsonNode& extras);

    // Makes this the light every lit material stands in, but those that keep their own.
    void Apply() const;
    // Back to the plain cake light.
    static void Clear();
    // A backdrop's renderer shows its materials as painted, whatever light the scene casts.
    static void KeepOwnLight(const engine::MeshRenderer& renderer);

    bool operator==(const SceneLight&) const = default;
};

#pragma once
// The colored picture of a finished cake, as its level's preview bundle holds it: the cake shot
// in the light scheme's scene ("preview") and in the dark scheme's ("preview_dark"). A bundle
// made before there were dark pictures holds the light one alone, which the dark scheme then
// shows at dusk.

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Bundle;
class Texture;
}  // namespace engine

namespace ColoredPreview {

inline constexpr std::string_view kAsset = "preview";
inline constexpr std::string_view kDarkAsset = "preview_dark";

// The picture for the dark scheme or the light one from `bundle`: the light one where the bundle
// has no dark one. `asset` receives the name of the picture taken; null, with `error` set, when
// the bundle cannot give it.
std::shared_ptr<engine::Texture> Load(const engine::Bundle& bundle, bool dark, std::string& asset,
                                      std::string* error = nullptr);

// Whether a picture taken as `asset` is the light scheme's, which the dark scheme dims to dusk.
inline bool IsLight(std::string_view asset) { return asset == kAsset; }

}  // namespace ColoredPreview

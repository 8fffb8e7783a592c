#pragma once
// NumberTextMesh: the pictures and quads a number label draws with. The ten
// digits are rasterised once from the game's font into one strip texture
// (white, coverage in alpha); a label's mesh is one quad per digit, centred
// on its node, one unit of height per em. Shared by every label. Behind the
// digits a label draws the same quads with a grown strip in the paper's color,
// so that it reads over ink lines and over a neighbour's outline.

#include <memory>
#include <string_view>

namespace engine {
class Material;
class Mesh;
class Texture;
}  // namespace engine

class NumberTextMesh {
  public:
    static const std::shared_ptr<engine::Texture>& DigitStrip();
    // The same strip with each digit's coverage grown into a rim, for the paper halo.
    static const std::shared_ptr<engine::Texture>& HaloStrip();
    // Quads for `text` (digits only; others are skipped); null for an empty text.
    static std::shared_ptr<engine::Mesh> Build(std::string_view text);
    // Width of `text` as Build lays it out, in ems; 0 for an empty text.
    static float Width(std::string_view text);
    // The digits' coverage, 0 to 1, at (x, y) ems from the middle of `text` as Build lays it out:
    // what a label inks there.
    static float CoverageAt(std::string_view text, float x, float y);
    // Height of a digit, in ems, centred on the label's node as Build places them.
    static constexpr float kDigitHeight = 0.7f;
    // A new label material: unlit, blended, drawn over everything, with the digit strip.
    static std::shared_ptr<engine::Material> MakeMaterial();
    // A label's halo material: as MakeMaterial, with the halo strip, drawn before any label.
    static std::shared_ptr<engine::Material> MakeHaloMaterial();
};

#pragma once
// NumberTextMesh: the picture and quads a number label draws with. The ten
// digits are rasterised once from the game's font, and from their coverage
// comes one strip texture of their signed distance field, which the label's
// shader ("BW/Number") turns into coverage true to the size the digits are
// drawn at; a label's mesh is one quad per digit, centred on its node, one
// unit of height per em. Shared by every label. Behind the digits a label
// draws the same quads from the same field grown by a rim, in the paper's
// color, so that it reads over ink lines and over a neighbour's outline.

#include <memory>
#include <string_view>

namespace engine {
class Material;
class Mesh;
class Texture;
}  // namespace engine

class NumberTextMesh {
  public:
    // The digits' distance field, cell by cell: how far each pixel's middle lies outside the
    // nearest stroke, as the shader reads it.
    static const std::shared_ptr<engine::Texture>& DistanceStrip();
    // Quads for `text` (digits only; others are skipped); null for an empty text.
    static std::shared_ptr<engine::Mesh> Build(std::string_view text);
    // Width of `text` as Build lays it out, in ems; 0 for an empty text.
    static float Width(std::string_view text);
    // The digits' coverage, 0 to 1, at (x, y) ems from the middle of `text` as Build lays it out:
    // what a label inks there.
    static float CoverageAt(std::string_view text, float x, float y);
    // Height of a digit, in ems, centred on the label's node as Build places them.
    static constexpr float kDigitHeight = 0.7f;
    // The distance strip's pixels to an em of the digits it holds.
    static constexpr int kStripPixelsPerEm = 112;
    // The paper rim the halo draws round every stroke, in ems: an ink line passing under a
    // number stops this short of it.
    static constexpr float kHaloEms = 9.f / kStripPixelsPerEm;
    // A new label material: unlit, blended, drawn over everything, from the distance strip.
    static std::shared_ptr<engine::Material> MakeMaterial();
    // A label's halo material: as MakeMaterial, the digits grown by a rim, drawn before any label.
    static std::shared_ptr<engine::Material> MakeHaloMaterial();
};

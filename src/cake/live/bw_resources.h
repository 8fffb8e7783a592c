#pragma once
// BwResources: the shipped pieces of the coloring-book look - the outline and
// selection materials ("BW/Outline", "BW/OutlineSelection", both drawn by the
// "BW/Outline" shader) and the fill mask picture ("BW/mask"). It hands out new
// objects; OutlineObject keeps the process-wide copies.

#include <engine/core/math.h>

#include <memory>
#include <string_view>

namespace engine {
class Material;
class Texture;
}  // namespace engine

class BwResources {
  public:
    static std::shared_ptr<engine::Material> LoadMaterial(std::string_view name);
    static std::shared_ptr<engine::Texture> LoadMask();
    // Turns a copy of an outline material into the fill overlay: drawn over the part's own
    // materials, blended, its coverage read from the mask in viewport space.
    static void MakeFillOverlay(engine::Material& material);
    // Makes sure the renderer draws the lines of outlined parts (InkPass).
    static void InstallInk();
    // The lines' color, one for every outlined part.
    static void SetInkColor(engine::Color color);
};

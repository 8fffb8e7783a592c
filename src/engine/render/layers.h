#pragma once
// Render layers: 32 named slots a node belongs to one of. Cameras draw the
// layers in their culling mask; custom passes and ray casts filter by mask.
// The table is the game's one list of names; slots without a name are free.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kTransparentFx = 1;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kOutline = 3;
    static constexpr int kUi = 5;
    static constexpr unsigned kEverything = 0xFFFFFFFFu;

    // Index of a named layer, or -1.
    static int NameToLayer(std::string_view name);
    // Name of a layer, empty when the slot is free or out of range.
    static std::string LayerToName(int layer);
    // Names a free slot (or renames one); false for an index out of range.
    static bool SetLayerName(int layer, std::string name);
    // The mask of the named layers; unknown names add nothing.
    static unsigned GetMask(std::initializer_list<std::string_view> names);
    static unsigned MaskOf(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }
};

}  // namespace engine

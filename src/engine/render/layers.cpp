/*
 * Keeps one shared array of 32 layer names and translates between names, indices and bit masks by
 * linear search. The array is filled with its preset names on first use, and SetLayerName changes
 * what later lookups return.
 */
#include "engine/render/layers.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, Layers::kCount>& Table() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[Layers::kDefault] = "Default";
        n[Layers::kTransparentFx] = "TransparentFX";
        n[Layers::kIgnoreRaycast] = "Ignore Raycast";
        n[Layers::kOutline] = "Outline";
        n[4] = "Water";
        n[Layers::kUi] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Free slots hold empty names, so an empty query would otherwise match the first free one,
    // slot 6 with the presets.
    if (name.empty()) return -1;
    const auto& t = Table();
    for (int i = 0; i < kCount; ++i)
        if (t[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) { return layer >= 0 && layer < kCount ? Table()[layer] : std::string(); }

bool Layers::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) return false;
    Table()[layer] = std::move(name);
    return true;
}

unsigned Layers::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    // An unknown name gives -1, which MaskOf turns into 0. "Default" and "UI" together give 1 | 32
    // = 33.
    for (std::string_view n : names) mask |= MaskOf(NameToLayer(n));
    return mask;
}

}  // namespace engine

#pragma once
// The collider tags by which the touch controller tells what a ray hit, and
// small helpers over its selection lists. Private to the touch controller.

#include <engine/core/object.h>
#include <engine/physics/physics_world.h>

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace touch_tags {

using Tags = std::span<const std::string_view>;
template <size_t N>
using TagArray = std::array<std::string_view, N>;

inline constexpr TagArray<2> kTierBody{"CakeTouch", "CakePiece"};
inline constexpr TagArray<2> kTopping{"Topping", "ToppingPart"};
inline constexpr TagArray<3> kRibbon{"RibbonBow", "RibbonStrip", "RibbonPart"};
inline constexpr TagArray<2> kDecor{"CakeDecor", "DecorPart"};
inline constexpr TagArray<2> kGarniture{"Garniture", "GarniturePart"};
// Where a press places a new decoration.
inline constexpr TagArray<6> kPlacementSurface{"CakeTouch", "CakePiece", "Topping", "ToppingPart", "Plate", "Garniture"};
// What a dragged decoration may come to rest on.
inline constexpr TagArray<7> kDragTarget{"CakeDecor", "DecorPart", "CakeTouch", "CakePiece", "Topping", "Plate", "Garniture"};
// Surfaces whose tier a decoration then belongs to.
inline constexpr TagArray<4> kTierSurface{"CakeTouch", "CakePiece", "Topping", "Garniture"};
// A press on a tier for the ribbon step: its topping counts as the tier.
inline constexpr TagArray<4> kRibbonTierSurface{"CakeTouch", "CakePiece", "Topping", "ToppingPart"};

inline bool Is(const engine::RaycastHit& hit, std::string_view tag) { return hit.collider && hit.tag() == tag; }

inline bool Is(const engine::RaycastHit& hit, Tags tags) {
    if (!hit.collider) return false;
    const std::string& tag = hit.tag();
    return std::any_of(tags.begin(), tags.end(), [&](std::string_view t) { return tag == t; });
}

// The first hit, nearest first, tagged as one of `tags`; null when none.
inline const engine::RaycastHit* First(const std::vector<engine::RaycastHit>& hits, Tags tags) {
    for (const auto& h : hits)
        if (Is(h, tags)) return &h;
    return nullptr;
}

template <class T>
T* Owner(const engine::RaycastHit& hit) {
    return hit.collider ? hit.node().GetComponentInParent<T>() : nullptr;
}

}  // namespace touch_tags

// Parts destroyed since they were selected read null: they leave the list.
template <class T>
void Prune(std::vector<engine::Ref<T>>& list) {
    std::erase_if(list, [](const auto& r) { return !r; });
}

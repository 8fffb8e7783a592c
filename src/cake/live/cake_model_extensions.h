#pragma once
// Walks over the live cake's colorable parts for the screens that do
// something to all of them at once: the coloring level switching the look for
// a preview, filling everything when a level is skipped, re-reading outline
// colors after a color scheme change. Order: decorations, then each tier top
// down (body, topping, ribbon, garnishes), then plate, table, background.
// The callback must not add or remove parts while the walk runs.

#include <functional>

class CakeModel;
class ExtendedColoredObject;
class OutlineObject;

class CakeModelExtensions {
  public:
    using OutlineObjectFunc = std::function<void(OutlineObject&)>;
    using CakeGarnitureFunc = std::function<void(ExtendedColoredObject&)>;

    static void ProcessAllItems(CakeModel& cakeModel, const OutlineObjectFunc& func);
    static void ProcessAllGarnitures(CakeModel& cakeModel, const CakeGarnitureFunc& func);
};

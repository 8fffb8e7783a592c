#pragma once
// CheckDuplicatesButton: finds the decorations, or the garnishes, that lie
// exactly on top of an earlier one (same placement, whatever the item),
// selects those repeats and says how many it found, so that the author can
// delete them with the selection tools. Which kind it checks follows the
// touch controller's mode. A button of the designer's tool column.

#include <engine/core/component.h>
#include <engine/core/object.h>

#include <memory>
#include <vector>

class CakeInfo;
class CakeModel;
class DecorInfo;
class GarnitureInfo;

class CheckDuplicatesButton : public engine::Cloneable<CheckDuplicatesButton> {
  public:
    engine::Ref<CakeModel> cakeModel;

    void OnCheckDuplicatesButtonClick();

    static bool DecorCheck(const DecorInfo& decor1, const DecorInfo& decor2);
    static bool GarnitureCheck(const GarnitureInfo& garniture1, const GarnitureInfo& garniture2);
    // The repeats, in the order found; the first of each pile is left out.
    static std::vector<std::shared_ptr<DecorInfo>> FindDecorDuplicates(const CakeInfo& cake);
    // Tier by tier; garnishes of different tiers are never compared.
    static std::vector<std::shared_ptr<GarnitureInfo>> FindGarnitureDuplicates(const CakeInfo& cake);
};

// FixDecorsButton: gives every repeated decoration instance id a fresh one
// and says how many it changed. Links other descriptions hold to the old id
// stay as they are; the repair is not undoable.
class FixDecorsButton : public engine::Cloneable<FixDecorsButton> {
  public:
    engine::Ref<CakeModel> cakeModel;

    void OnFixButtonClick();
    // The number of ids changed. New ids lie above every id in use, whatever the counter says.
    static int FixDecorIds(CakeInfo& cake);
};

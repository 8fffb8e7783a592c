#pragma once
// How history items give the user back the selection of what they restore:
// through the cake's designer touch controller, at the end of the frame in
// which the restored objects exist. Without a touch controller (another
// controller owns the cake) nothing is selected.

#include <memory>
#include <vector>

class CakeModel;
class CakeDecor;
class DecorInfo;
class CakeGarniture;
class GarnitureInfo;

namespace history_selection {

void SelectDecor(CakeModel& cake, CakeDecor* decor);
void SelectOriginalDecors(CakeModel& cake, const std::vector<std::shared_ptr<DecorInfo>>& originals);
void ShowDecorsLater(CakeModel& cake, const std::vector<CakeDecor*>& decors);
void UnselectDecor(CakeModel& cake, CakeDecor* decor);

// At the end of the frame: adds the garnish to the selection and shows the garnish menu.
void SelectGarniture(CakeModel& cake, CakeGarniture* garniture);
// At the end of the frame: selects each original, found on the tier of the copy beside it.
void SelectOriginalGarnitures(CakeModel& cake, const std::vector<std::shared_ptr<GarnitureInfo>>& copies,
                              const std::vector<std::shared_ptr<GarnitureInfo>>& originals);
void UnselectGarniture(CakeModel& cake, CakeGarniture* garniture);

}  // namespace history_selection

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

namespace history_selection {

void SelectDecor(CakeModel& cake, CakeDecor* decor);
void SelectOriginalDecors(CakeModel& cake, const std::vector<std::shared_ptr<DecorInfo>>& originals);
void ShowDecorsLater(CakeModel& cake, const std::vector<CakeDecor*>& decors);
void UnselectDecor(CakeModel& cake, CakeDecor* decor);

}  // namespace history_selection

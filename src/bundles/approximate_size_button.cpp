/*
 * Sums the catalogue sizes of the distinct model bundles in a cake; a click formats the sum and
 * passes the same text to the event and then to the dialog.
 */
#include "bundles/approximate_size_button.h"

#include <set>

#include "app/windows/windows_manager.h"
#include "bundles/cake_bundle_size_check.h"
#include "bundles/cake_bundle_walk.h"
#include "cake/bundle_def.h"
#include "cake/live/cake_model.h"
#include "designer/cake_editor_base.h"

std::int64_t ApproximateSizeButton::Estimate(const CakeInfo& cakeInfo) {
    std::set<std::string> seen;
    std::int64_t sum = 0;
    for (const auto& part : WalkCakeBundles(cakeInfo)) {
        // The model is tested first, so a part without a record does not mark its bundle name as
        // seen and hide a later part that has one.
        if (!part.model || !seen.insert(part.bundleName).second) continue;
        sum += static_cast<std::int64_t>(part.model->androidSize);
    }
    return sum;
}

std::string ApproximateSizeButton::EstimateText(const CakeInfo& cakeInfo) {
    return "Approximated bundles download size for cake is " +
           CakeBundleSizeCheck::ToMegabytes(Estimate(cakeInfo)) + " Mb";
}

void ApproximateSizeButton::OnButtonClick() {
    const CakeInfo* info = nullptr;
    // When cake is set it decides alone: a null from it ends the click without trying the scene.
    if (cake) {
        info = cake();
    } else if (CakeEditorBase* scene = CakeEditorBase::instanse(); scene && scene->cakeModel) {
        info = scene->cakeModel->cakeInfo.get();
    }
    if (!info) return;
    const std::string text = EstimateText(*info);
    OnMessage.Invoke(text);
    WindowsManager::ShowMessage(text, WindowsManager::WindowLayer::Dialog, false);
}

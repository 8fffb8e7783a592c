#include "bundles/approximate_size_button.h"

#include <set>

#include "bundles/cake_bundle_size_check.h"
#include "bundles/cake_bundle_walk.h"
#include "cake/bundle_def.h"

std::int64_t ApproximateSizeButton::Estimate(const CakeInfo& cakeInfo) {
    std::set<std::string> seen;
    std::int64_t sum = 0;
    for (const auto& part : WalkCakeBundles(cakeInfo)) {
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
    const CakeInfo* info = cake ? cake() : nullptr;
    if (!info) return;
    OnMessage.Invoke(EstimateText(*info));
}

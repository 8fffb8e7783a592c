#pragma once
// Small cake descriptions whose flags the progress tests set by hand.

#include <memory>

#include "cake/cake_info.h"
#include "cake/decor_info.h"
#include "cake/layer_info.h"

namespace levels_testing {

// A cake of `tiers` tiers of three pieces and no topping or ribbon, and `decors` decorations of eight parts.
inline std::shared_ptr<CakeInfo> SmallCake(int tiers, int decors) {
    auto cake = std::make_shared<CakeInfo>();
    for (int t = 0; t < tiers; ++t) {
        auto layer = std::make_shared<LayerInfo>();
        layer->isPiecesColorized.assign(3, false);
        layer->isPiecesHinted.assign(3, false);
        layer->isToppingColorized.clear();
        layer->isToppingHinted.clear();
        layer->isRibbonColorized.clear();
        layer->isRibbonHinted.clear();
        cake->layerInfos.push_back(layer);
    }
    for (int d = 0; d < decors; ++d) cake->decorInfos.push_back(std::make_shared<DecorInfo>());
    return cake;
}

}  // namespace levels_testing

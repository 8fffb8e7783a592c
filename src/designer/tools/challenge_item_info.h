#pragma once
// ChallengeItemInfo: one item a random challenge offers: a decoration, a
// topping, a ribbon or a plate of the catalogue. At most one definition is
// set; an item drawn for an id the catalogue lacks carries none and offers
// nothing. A plain record shared by the challenge and its pickers.

#include <memory>

#include "cake/item_defs.h"

struct ChallengeItemInfo {
    enum class Kind { None, Decor, Topping, Ribbon, Plate };

    std::shared_ptr<const DecorDef> decorDef;
    std::shared_ptr<const ToppingDef> toppingDef;
    std::shared_ptr<const RibbonDef> ribbonDef;
    std::shared_ptr<const PlateDef> plateDef;

    ChallengeItemInfo() = default;
    explicit ChallengeItemInfo(std::shared_ptr<const DecorDef> def) : decorDef(std::move(def)) {}
    explicit ChallengeItemInfo(std::shared_ptr<const ToppingDef> def) : toppingDef(std::move(def)) {}
    explicit ChallengeItemInfo(std::shared_ptr<const RibbonDef> def) : ribbonDef(std::move(def)) {}
    explicit ChallengeItemInfo(std::shared_ptr<const PlateDef> def) : plateDef(std::move(def)) {}

    // The first of the four that is set.
    Kind kind() const {
        if (decorDef) return Kind::Decor;
        if (toppingDef) return Kind::Topping;
        if (ribbonDef) return Kind::Ribbon;
        if (plateDef) return Kind::Plate;
        return Kind::None;
    }
};

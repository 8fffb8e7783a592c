#include "app/widgets/cake_logo.h"

#include <iterator>

#include "app/widgets/kit.h"
#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace widgets {

namespace {

// The mark's proportions on a 100-unit width: plate, three tiers from the bottom up and the cherry,
// each as (width, height, centre height above the mark's middle).
struct Piece {
    const char* name;
    const char* color;
    float width, height, y;
    float roundness;  // the corner radius as a share of the height
};
// Tiers round their corners like iced sides; the cherry and the plate are round.
constexpr Piece kPlate{"Plate", "Logo_Plate", 100.f, 6.5f, -31.f, 0.5f};
constexpr Piece kTiers[] = {{"Tier0", "Logo_TierLow", 84.f, 27.f, -15.5f, 0.3f},
                            {"Tier1", "Logo_TierMid", 62.f, 24.f, 10.f, 0.3f},
                            {"Tier2", "Logo_TierTop", 40.f, 21.f, 32.f, 0.3f}};
constexpr Piece kCherry{"Cherry", "Logo_Cherry", 12.f, 12.f, 47.f, 0.5f};
constexpr float kHeightShare = 0.8f;
// The name under the mark, as a share of the mark's width.
constexpr float kNameShare = 0.27f;

engine::UiImage& Shape(engine::RectTransform& mark, const Piece& piece, float unit) {
    auto& rect = Box(mark.node(), piece.name, {piece.width * unit, piece.height * unit},
                     {0.f, piece.y * unit});
    auto& image = Paint(rect, {piece.color}, piece.height * unit * piece.roundness);
    image.raycastTarget = false;
    return image;
}

}  // namespace

CakeLogoParts CakeLogo(engine::Node& parent, const std::string& name, float width,
                       glm::vec2 offset) {
    CakeLogoParts parts;
    parts.root = &Box(parent, name, {width, width * kHeightShare}, offset);
    const float unit = width / 100.f;
    Shape(*parts.root, kPlate, unit);
    for (std::size_t i = 0; i < std::size(kTiers); ++i)
        parts.tiers[i] = &Shape(*parts.root, kTiers[i], unit);
    parts.cherry = &Shape(*parts.root, kCherry, unit);
    return parts;
}

LockupParts Lockup(engine::Node& parent, float width, glm::vec2 offset) {
    LockupParts parts;
    const float markHeight = width * kHeightShare;
    const float nameHeight = width * kNameShare * 1.4f;
    parts.root = &Box(parent, "Lockup", {width * 1.8f, markHeight + nameHeight}, offset);
    parts.mark = CakeLogo(parts.root->node(), "Mark", width, {0.f, nameHeight * 0.5f});
    parts.name =
        &Label(parts.root->node(), "Name", {width * 1.8f, nameHeight}, {0.f, -markHeight * 0.5f},
               TextKey{""}, width * kNameShare, {"Text"}, true, engine::TextAnchor::MiddleCenter);
    parts.name->SetText("Frostory");
    return parts;
}

LockupParts InlineLockup(engine::Node& parent, float height, glm::vec2 offset) {
    LockupParts parts;
    const float markWidth = height / kHeightShare;
    const float nameWidth = height * 3.6f;
    const float gap = height * 0.25f;
    const float width = markWidth + gap + nameWidth;
    parts.root = &Box(parent, "Lockup", {width, height}, offset);
    parts.mark = CakeLogo(parts.root->node(), "Mark", markWidth, {(markWidth - width) * 0.5f, 0.f});
    // The name in the lockup's own proportion to the mark, so both lockups read alike.
    parts.name =
        &Label(parts.root->node(), "Name", {nameWidth, height}, {(width - nameWidth) * 0.5f, 0.f},
               TextKey{""}, markWidth * kNameShare * 1.25f, {"Text"}, true,
               engine::TextAnchor::MiddleLeft);
    parts.name->SetText("Frostory");
    return parts;
}

}  // namespace widgets

/*
 * Reads a variation tree from JSON and converts it between nested and flat form. The flat
 * constructor puts the root first and appends what GetAllChildren returns; ToRecursive takes node
 * 0 as the root and lets FindChildrenById resolve the id lists. Both directions depend on a parent
 * standing before its children.
 */
#include "cake/color_variation_data.h"

#include <engine/storage/json_node.h>

ColorVariationData::ColorVariationData(const engine::JsonNode& json)
    : id(json["id"].text()), code(json["c"].text()) {
    for (const auto& item : json["cols"].items())
        colors.push_back(std::make_shared<ColorVariationData>(item));
}

std::vector<std::shared_ptr<ColorVariationData>> ColorVariationData::GetAllChildren() const {
    std::vector<std::shared_ptr<ColorVariationData>> all;
    for (const auto& child : colors)
        if (child) all.push_back(child);
    // This second pass puts the direct children ahead of deeper levels: root A with children B and
    // C, and D under B, gives B, C, D.
    for (const auto& child : colors) {
        if (!child) continue;
        auto below = child->GetAllChildren();
        all.insert(all.end(), below.begin(), below.end());
    }
    return all;
}

ColorVariationDataUnrecursive::Node::Node(const ColorVariationData& variant)
    : id(variant.id), c(variant.code) {
    // A null slot has no id to record, so it drops out of the flat form.
    for (const auto& child : variant.colors)
        if (child) m.push_back(child->id);
}

ColorVariationDataUnrecursive::ColorVariationDataUnrecursive(const ColorVariationData& data) {
    cols.emplace_back(data);
    for (const auto& child : data.GetAllChildren()) cols.emplace_back(*child);
}

std::shared_ptr<ColorVariationData> ColorVariationDataUnrecursive::ToRecursive() const {
    // A record without nodes gives a blank variation, not null.
    if (cols.empty()) return std::make_shared<ColorVariationData>();
    auto root = std::make_shared<ColorVariationData>(cols[0].id, cols[0].c);
    root->colors = FindChildrenById(cols[0].m, 1);
    return root;
}

std::vector<std::shared_ptr<ColorVariationData>> ColorVariationDataUnrecursive::FindChildrenById(
    const std::vector<std::string>& ids, std::size_t startIndex) const {
    // Slots start out null, and one whose id is not found stays null, which keeps positions in
    // step with `ids`.
    std::vector<std::shared_ptr<ColorVariationData>> children(ids.size());
    for (std::size_t slot = 0; slot < ids.size(); ++slot) {
        for (std::size_t k = startIndex; k < cols.size(); ++k) {
            if (cols[k].id != ids[slot]) continue;
            auto child = std::make_shared<ColorVariationData>(cols[k].id, cols[k].c);
            // Children stand after their parent, so the scan moves forward and ends.
            child->colors = FindChildrenById(cols[k].m, k + 1);
            children[slot] = std::move(child);
            break;
        }
    }
    return children;
}

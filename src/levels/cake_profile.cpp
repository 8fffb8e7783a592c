/*
 * Converts coloring progress between the live cake description, a plain snapshot of it and JSON.
 * The constructors copy flags out of the description or read them from a node, ToNode writes the
 * same keys back, and the restore methods put the flags into a description. Stored and live
 * entries are paired purely by index, and walks stop at the shorter list, so a changed cake cannot
 * cause an access past the end, though reordered parts would receive each other's flags. Progress
 * is computed from the snapshot alone, without the live cake.
 */
#include "levels/cake_profile.h"

#include <algorithm>
#include <string>

#include "cake/cake_info.h"
#include "cake/decor_info.h"
#include "cake/garniture_info.h"
#include "cake/layer_info.h"
#include "engine/storage/json_node.h"

using engine::JsonNode;

namespace {

JsonNode Int(int value) { return JsonNode::MakeNumber(std::to_string(value)); }

template <class T>
JsonNode ArrayOf(const std::vector<T>& items) {
    JsonNode array = JsonNode::MakeArray();
    for (const auto& item : items) array.Push(item.ToNode());
    return array;
}

// Builds each element straight from its node, so T needs a constructor taking a JsonNode; nested
// objects are read by those constructors in turn.
template <class T>
std::vector<T> ReadArray(const JsonNode& node) {
    std::vector<T> out;
    for (const auto& item : node.items()) out.emplace_back(item);
    return out;
}

// An index past the end counts as false, which lets a hint list be shorter than its colored list,
// or empty.
bool Flag(const std::vector<bool>& flags, std::size_t i) { return i < flags.size() && flags[i]; }

// One entry per element of `colorized`, with the hinted flag of the same index.
std::vector<OutlineObjectProfile> Pieces(const std::vector<bool>& colorized, const std::vector<bool>& hinted) {
    std::vector<OutlineObjectProfile> out;
    out.reserve(colorized.size());
    for (std::size_t i = 0; i < colorized.size(); ++i) out.emplace_back(colorized[i], Flag(hinted, i));
    return out;
}

// Parts from the first up to the last colored one; hints after it are not kept.
std::vector<OutlineObjectProfile> PartsUpToLastColored(const std::vector<bool>& colorized,
                                                        const std::vector<bool>& hinted) {
    // Ends as the index of the last colored part plus one: for the flags 0, 1, 0, 1, 0 it is 4, so
    // the uncolored third part is kept to hold the positions while the fifth is dropped. With
    // nothing colored it stays 0 and the list is empty.
    std::size_t count = 0;
    for (std::size_t i = 0; i < colorized.size(); ++i)
        if (colorized[i]) count = i + 1;
    std::vector<OutlineObjectProfile> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) out.emplace_back(colorized[i], Flag(hinted, i));
    return out;
}

void RestorePieces(const std::vector<OutlineObjectProfile>& stored, std::vector<bool>& colorized,
                   std::vector<bool>& hinted) {
    // The two live lists can differ in length, so each has its own bound. With 5 stored and 3 live
    // entries the last two stored ones are ignored; with 3 stored and 5 live the last two live
    // flags keep their values. Neither list is resized.
    for (std::size_t i = 0; i < std::min(stored.size(), colorized.size()); ++i) colorized[i] = stored[i].isColorized();
    for (std::size_t i = 0; i < std::min(stored.size(), hinted.size()); ++i) hinted[i] = stored[i].isHinted();
}

// A stored 0 is written as well, so this can clear a hint and not only set one. Colored flags are
// left alone.
void RestoreHints(const std::vector<OutlineObjectProfile>& stored, std::vector<bool>& hinted) {
    for (std::size_t i = 0; i < std::min(stored.size(), hinted.size()); ++i) hinted[i] = stored[i].isHinted();
}

template <class Item>
void RestoreObject(const PartsProfile& stored, Item& item) {
    item.isColorized = stored.isColorized();
    item.isHinted = stored.isHinted();
    // An empty list means no part was kept, not that the parts should be reset, so the item's part
    // flags stay as they are. The same holds for parts beyond a shortened list, which is why a
    // freshly loaded description is the right target.
    if (!stored.parts.empty()) RestorePieces(stored.parts, item.isPartsColorized, item.isPartsHinted);
}

int CountColored(const std::vector<OutlineObjectProfile>& pieces) {
    return static_cast<int>(std::count_if(pieces.begin(), pieces.end(), [](const auto& p) { return p.isColorized(); }));
}

bool AnyColored(const std::vector<OutlineObjectProfile>& pieces) { return CountColored(pieces) > 0; }

}  // namespace

// Only the value 1 counts as set, since isColorized and isHinted compare with it; any other number
// reads as not set.
OutlineObjectProfile::OutlineObjectProfile(const JsonNode& node) : c(node["c"].AsInt()), h(node["h"].AsInt()) {}

JsonNode OutlineObjectProfile::ToNode() const {
    JsonNode node = JsonNode::MakeObject();
    node.Set("c", Int(c));
    node.Set("h", Int(h));
    return node;
}

PartsProfile::PartsProfile(const JsonNode& node)
    : OutlineObjectProfile(node), parts(ReadArray<OutlineObjectProfile>(node["parts"])) {}

// One colored part is enough, so a decoration with 1 of 6 parts done already counts as a whole
// started object in the progress. Hints do not count as a start.
bool PartsProfile::IsColorizationStarted() const { return isColorized() || AnyColored(parts); }

JsonNode PartsProfile::ToNode() const {
    JsonNode node = OutlineObjectProfile::ToNode();
    node.Set("parts", ArrayOf(parts));
    return node;
}

DecorProfile::DecorProfile(const DecorInfo& decor) {
    c = decor.isColorized ? 1 : 0;
    h = decor.isHinted ? 1 : 0;
    // The cut follows the colored parts alone: a hint on a part after the last colored one is not
    // saved, and a decoration with no colored part saves no part hints at all.
    parts = PartsUpToLastColored(decor.isPartsColorized, decor.isPartsHinted);
}

GarnitureProfile::GarnitureProfile(const GarnitureInfo& garniture) {
    c = garniture.isColorized ? 1 : 0;
    h = garniture.isHinted ? 1 : 0;
    parts = PartsUpToLastColored(garniture.isPartsColorized, garniture.isPartsHinted);
}

// Empty lists give 0 for both whole-object flags and no parts. Here the full list is kept, unlike
// for decorations, so uncolored pieces at the end are stored too.
PartialObjectProfile::PartialObjectProfile(const std::vector<bool>& isColorized, const std::vector<bool>& isHinted) {
    c = Flag(isColorized, 0) ? 1 : 0;
    h = Flag(isHinted, 0) ? 1 : 0;
    parts = Pieces(isColorized, isHinted);
}

// The whole-object flags are applied after the pieces and can only switch the first one on. They
// matter when the stored parts are empty: with c at 1 and no parts, the first piece still comes
// back colored.
void PartialObjectProfile::RestoreState(std::vector<bool>& colorized, std::vector<bool>& hinted) const {
    RestorePieces(parts, colorized, hinted);
    if (!colorized.empty() && isColorized()) colorized[0] = true;
    if (!hinted.empty() && isHinted()) hinted[0] = true;
}

// Works from the stored parts only; the whole-object hint flag is not consulted, unlike in
// RestoreState.
void PartialObjectProfile::UpdateHintFlags(std::vector<bool>& hinted) const { RestoreHints(parts, hinted); }

LayerProfile::LayerProfile(const LayerInfo& layer) {
    // A base that cannot be colored leaves the list empty, so its pieces do not enter the progress
    // total and could not hold it below 1. Restoring then leaves the layer's piece flags
    // untouched.
    if (!layer.baseNonColorizable) pieces = Pieces(layer.isPiecesColorized, layer.isPiecesHinted);
    topping = Pieces(layer.isToppingColorized, layer.isToppingHinted);
    ribbon = Pieces(layer.isRibbonColorized, layer.isRibbonHinted);
    // Each entry is dereferenced, so the list must hold no null pointers. The order is kept,
    // because restoring matches garnitures by position.
    for (const auto& garniture : layer.garnitureInfos) garnitures.emplace_back(*garniture);
}

// The four keys have to stay the same as those written by ToNode, or saved progress would not be
// found again.
LayerProfile::LayerProfile(const JsonNode& node)
    : pieces(ReadArray<OutlineObjectProfile>(node["pieces"])),
      topping(ReadArray<OutlineObjectProfile>(node["topping"])),
      ribbon(ReadArray<OutlineObjectProfile>(node["ribbon"])),
      garnitures(ReadArray<GarnitureProfile>(node["garnitures"])) {}

bool LayerProfile::IsColorizationStarted() const {
    return AnyColored(pieces) || AnyColored(topping) || AnyColored(ribbon) ||
           std::any_of(garnitures.begin(), garnitures.end(), [](const auto& g) { return g.IsColorizationStarted(); });
}

void LayerProfile::RestoreState(LayerInfo& layer) const {
    RestorePieces(pieces, layer.isPiecesColorized, layer.isPiecesHinted);
    RestorePieces(topping, layer.isToppingColorized, layer.isToppingHinted);
    RestorePieces(ribbon, layer.isRibbonColorized, layer.isRibbonHinted);
    const std::size_t count = std::min(garnitures.size(), layer.garnitureInfos.size());
    // Garnitures carry parts as well as whole-object flags, so they take the object path instead
    // of the piece path used for the three lists above.
    for (std::size_t i = 0; i < count; ++i) RestoreObject(garnitures[i], *layer.garnitureInfos[i]);
}

void LayerProfile::UpdateHintFlagsOnCake(LayerInfo& layer) const {
    RestoreHints(pieces, layer.isPiecesHinted);
    RestoreHints(topping, layer.isToppingHinted);
    RestoreHints(ribbon, layer.isRibbonHinted);
    const std::size_t count = std::min(garnitures.size(), layer.garnitureInfos.size());
    // Only the hint on the garniture as a whole is refreshed; the hints on its parts keep their
    // live values.
    for (std::size_t i = 0; i < count; ++i) layer.garnitureInfos[i]->isHinted = garnitures[i].isHinted();
}

JsonNode LayerProfile::ToNode() const {
    JsonNode node = JsonNode::MakeObject();
    node.Set("pieces", ArrayOf(pieces));
    node.Set("topping", ArrayOf(topping));
    node.Set("ribbon", ArrayOf(ribbon));
    node.Set("garnitures", ArrayOf(garnitures));
    return node;
}

CakeProfile::CakeProfile(const CakeInfo& cake)
    : plate(cake.isPlateColorized, cake.isPlateHinted),
      back(cake.isBackColorized, cake.isBackHinted),
      table(cake.isTableColorized, cake.isTableHinted) {
    for (const auto& layer : cake.layerInfos) layers.emplace_back(*layer);
    for (const auto& decor : cake.decorInfos) decors.emplace_back(*decor);
}

CakeProfile::CakeProfile(const JsonNode& node)
    : layers(ReadArray<LayerProfile>(node["layers"])),
      decors(ReadArray<DecorProfile>(node["decors"])),
      plate(node["plate"]),
      back(node["back"]),
      table(node["table"]) {}

bool CakeProfile::IsColorizationStarted() const {
    return std::any_of(layers.begin(), layers.end(), [](const auto& l) { return l.IsColorizationStarted(); }) ||
           std::any_of(decors.begin(), decors.end(), [](const auto& d) { return d.IsColorizationStarted(); }) ||
           plate.IsColorizationStarted() || back.IsColorizationStarted() || table.IsColorizationStarted();
}

// Entries that only one side has are skipped, so a snapshot of 2 layers restored into a cake of 3
// leaves the third layer as it was loaded.
void CakeProfile::RestoreCakeState(CakeInfo& cake) const {
    for (std::size_t i = 0; i < std::min(layers.size(), cake.layerInfos.size()); ++i)
        layers[i].RestoreState(*cake.layerInfos[i]);
    for (std::size_t i = 0; i < std::min(decors.size(), cake.decorInfos.size()); ++i)
        RestoreObject(decors[i], *cake.decorInfos[i]);
    plate.RestoreState(cake.isPlateColorized, cake.isPlateHinted);
    table.RestoreState(cake.isTableColorized, cake.isTableHinted);
    back.RestoreState(cake.isBackColorized, cake.isBackHinted);
}

void CakeProfile::UpdateHintFlagsOnCake(CakeInfo& cake) const {
    for (std::size_t i = 0; i < std::min(layers.size(), cake.layerInfos.size()); ++i)
        layers[i].UpdateHintFlagsOnCake(*cake.layerInfos[i]);
    for (std::size_t i = 0; i < std::min(decors.size(), cake.decorInfos.size()); ++i)
        cake.decorInfos[i]->isHinted = decors[i].isHinted();
    plate.UpdateHintFlags(cake.isPlateHinted);
    back.UpdateHintFlags(cake.isBackHinted);
    table.UpdateHintFlags(cake.isTableHinted);
}

float CakeProfile::CalculateProgress() const {
    // Plate, background and table always count, one each.
    int total = static_cast<int>(decors.size()) + 3;
    int done = static_cast<int>(
        std::count_if(decors.begin(), decors.end(), [](const auto& d) { return d.IsColorizationStarted(); }));
    // Pieces, topping and ribbon count entry by entry, but a garniture counts once however many
    // parts it has. A cake with 2 decorations and one layer of 4 pieces and 1 garniture has a
    // total of 2 + 3 + 5 = 10; with 2 pieces colored and the plate started, 3 are done and the
    // result is 0.3.
    for (const auto& layer : layers) {
        total += static_cast<int>(layer.pieces.size() + layer.topping.size() + layer.ribbon.size() +
                                  layer.garnitures.size());
        done += CountColored(layer.pieces) + CountColored(layer.topping) + CountColored(layer.ribbon);
        done += static_cast<int>(std::count_if(layer.garnitures.begin(), layer.garnitures.end(),
                                               [](const auto& g) { return g.IsColorizationStarted(); }));
    }
    // Each of these adds at most one, even when it consists of several pieces, to match the three
    // added to the total above.
    for (const auto* part : {&plate, &back, &table})
        if (part->IsColorizationStarted()) ++done;
    if (done == 0) return 0.f;
    if (done == total) return 1.f;
    // The total is at least 3, so the division is defined even for a default profile with no
    // layers or decorations.
    return std::clamp(static_cast<float>(done) / static_cast<float>(total), 0.f, 1.f);
}

// The constructor that takes a node reads these same five keys, so a key renamed on one side alone
// would lose that part of the saved progress.
JsonNode CakeProfile::ToNode() const {
    JsonNode node = JsonNode::MakeObject();
    node.Set("layers", ArrayOf(layers));
    node.Set("decors", ArrayOf(decors));
    node.Set("plate", plate.ToNode());
    node.Set("back", back.ToNode());
    node.Set("table", table.ToNode());
    return node;
}

std::string CakeProfile::ToJSON() const { return ToNode().ToJson(); }

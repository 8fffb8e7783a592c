// Powders and particle effects share their variation trees, their flat forms
// and their selection records; only the particle's folder sets them apart.
#include <engine/storage/json_node.h>

#include "cake/cake_json_values.h"
#include "cake/particle_data.h"
#include "cake/powder_data.h"

namespace {

using Variations = std::vector<std::shared_ptr<ColorVariationData>>;

// Keeps the order of the "cols" entries, which later decides which of two variations with the same
// id is found.
Variations ReadVariations(const engine::JsonNode& json) {
    Variations colors;
    for (const auto& item : json["cols"].items())
        colors.push_back(std::make_shared<ColorVariationData>(item));
    return colors;
}

std::shared_ptr<ColorVariationData> FindTopLevel(const Variations& colors,
                                                 const std::string& colorId) {
    for (const auto& variation : colors)
        if (variation && variation->id == colorId) return variation;
    return nullptr;
}

// A null variation gives an empty id instead of being left out, so position i here is still
// position i in the color list.
std::vector<std::string> TopLevelIds(const Variations& colors) {
    std::vector<std::string> ids;
    ids.reserve(colors.size());
    for (const auto& variation : colors) ids.push_back(variation ? variation->id : std::string());
    return ids;
}

// Drops null variations, unlike TopLevelIds, so later entries move up: a list of A, null, B
// flattens to two records, with B at index 1. Positions in the flat list therefore need not agree
// with those in the tree.
std::vector<ColorVariationDataUnrecursive> Flatten(const Variations& colors) {
    std::vector<ColorVariationDataUnrecursive> cols;
    for (const auto& variation : colors)
        if (variation) cols.emplace_back(*variation);
    return cols;
}

// Makes one tree per flat record, in the same order. Nulls dropped by Flatten do not come back.
Variations Rebuild(const std::vector<ColorVariationDataUnrecursive>& cols) {
    Variations colors;
    colors.reserve(cols.size());
    for (const auto& flat : cols) colors.push_back(flat.ToRecursive());
    return colors;
}

// Writes the same two keys, "id" and "c", that the selection constructors read, so they must
// change together. The comma before the closing brace is not standard JSON, so a reader of this
// text has to accept it.
std::string SelectionJson(const std::string& id, const std::string& colorId) {
    return "{\"id\":\"" + CakeJsonValues::Text(id) + "\",\"c\":\"" + CakeJsonValues::Text(colorId) +
           "\",}";
}

}  // namespace

PowderData::PowderData(const engine::JsonNode& json)
    : id(json["id"].text()), colors(ReadVariations(json)) {}

std::shared_ptr<ColorVariationData> PowderData::GetColorData(const std::string& colorId) const {
    return FindTopLevel(colors, colorId);
}

std::vector<std::string> PowderData::GetColorsIds() const {
    return TopLevelIds(colors);
}

PowderDataUnrecursive::PowderDataUnrecursive(const PowderData& proto)
    : id(proto.id), cols(Flatten(proto.colors)) {}

// Goes through the recursive form, so both ways of building the flat record share one reading of
// "cols".
PowderDataUnrecursive::PowderDataUnrecursive(const engine::JsonNode& json)
    : PowderDataUnrecursive(PowderData(json)) {}

std::shared_ptr<PowderData> PowderDataUnrecursive::ToRecursive() const {
    auto powder = std::make_shared<PowderData>();
    powder->id = id;
    powder->colors = Rebuild(cols);
    return powder;
}

PowderInfo::PowderInfo(const engine::JsonNode& jsonNode)
    : id(jsonNode["id"].text()), colorId(jsonNode["c"].text()) {}

std::string PowderInfo::GetJSON() const {
    return SelectionJson(id, colorId);
}

// Compares the texts exactly: two default selections match, but "None" and an empty id do not.
bool PowderInfo::Match(const PowderInfo* other) const {
    return other && other->id == id && other->colorId == colorId;
}

ParticleData::ParticleData(const engine::JsonNode& json)
    : id(json["id"].text()), colors(ReadVariations(json)) {}

std::shared_ptr<ColorVariationData> ParticleData::GetColorData(const std::string& colorId) const {
    return FindTopLevel(colors, colorId);
}

std::vector<std::string> ParticleData::GetColorsIds() const {
    return TopLevelIds(colors);
}

ParticleDataUnrecursive::ParticleDataUnrecursive(const ParticleData& proto)
    : id(proto.id), folder(proto.folder), cols(Flatten(proto.colors)) {}

// The temporary ParticleData has no folder after reading, so the folder here is empty too; only
// the constructor from an existing ParticleData carries one over.
ParticleDataUnrecursive::ParticleDataUnrecursive(const engine::JsonNode& json)
    : ParticleDataUnrecursive(ParticleData(json)) {}

// Copies the folder as well, so an effect that is flattened and rebuilt stays in its folder.
std::shared_ptr<ParticleData> ParticleDataUnrecursive::ToRecursive() const {
    auto particle = std::make_shared<ParticleData>();
    particle->id = id;
    particle->folder = folder;
    particle->colors = Rebuild(cols);
    return particle;
}

// These initializers replace the "None" defaults of both members, whatever the node holds.
ParticleInfo::ParticleInfo(const engine::JsonNode& jsonNode)
    : id(jsonNode["id"].text()), colorId(jsonNode["c"].text()) {}

std::string ParticleInfo::GetJSON() const {
    return SelectionJson(id, colorId);
}

bool ParticleInfo::Match(const ParticleInfo* other) const {
    return other && other->id == id && other->colorId == colorId;
}

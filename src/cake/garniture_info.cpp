/*
 * Turns a garnish, its label offsets and its key into cake JSON and back, and keeps the garnish's
 * fill flags. Members at their default are mostly left out when writing, and the node constructors
 * restore that default when they are missing. The tier index and instance id are written even when
 * 0, since together they form the key by which groups find a garnish.
 */
#include "cake/garniture_info.h"

#include <engine/storage/json_node.h>

#include "cake/cake_flags.h"
#include "cake/cake_json_values.h"

namespace {
constexpr std::string_view kIndent = "\t\t\t";
}

GarnitureInfo::SnapOverrideData::SnapOverrideData(const engine::JsonNode& node)
    : angleOffset(CakeJsonValues::ReadFloat(node["ao"])),
      heightOffset(CakeJsonValues::ReadFloat(node["ho"])) {}

std::string GarnitureInfo::SnapOverrideData::GetJSON() const {
    return "{\"ao\":" + CakeJsonValues::Float(angleOffset) +
           ",\"ho\":" + CakeJsonValues::Float(heightOffset) + "}";
}

// Scale stays the zero vector, which keeps the item's own size; a new DecorInfo starts at 1
// instead.
GarnitureInfo::GarnitureInfo(int id, float angle, float height, int relatedLayer, int instanceId)
    : id(id), angle(angle), height(height), instanceId(instanceId), relatedLayer(relatedLayer) {}

GarnitureInfo::GarnitureInfo(const engine::JsonNode& node) {
    using V = CakeJsonValues;
    id = V::ReadInt(node["id"]);
    angle = V::ReadFloat(node["a"]);
    height = V::ReadFloat(node["h"]);
    scale = V::ReadVector(node["s"]);
    relatedLayer = V::ReadInt(node["l"]);
    instanceId = V::ReadInt(node["inid"]);
    colors = V::ReadColorList(node, "colors");
    emissionColors = V::ReadColorList(node, "emissionColors");
    thumbnailColor = V::ReadText(node["thumbnailColor"]);
    groupId = V::ReadInt(node["groupId"]);
    orderPriority = V::ReadInt(node["op"]);
    isWhole = V::ReadFlag(node["whl"]);
    // Without the member both offsets keep their 0 defaults.
    if (node.Has("snapOvrd")) snapOverride = SnapOverrideData(node["snapOvrd"]);
}

// The copy keeps the tier and instance id, so it has the same GarnitureKey as its source until one
// of those changes. Fill and hint flags are copied too.
std::shared_ptr<GarnitureInfo> GarnitureInfo::Clone() const {
    // Every member is a value or a container of values, so a member-wise copy is independent.
    return std::make_shared<GarnitureInfo>(*this);
}

std::string GarnitureInfo::GetJSON() const {
    using V = CakeJsonValues;
    std::string sb = "\t\t{\n";
    V::AppendMember(sb, kIndent, "id", V::Int(id));
    V::AppendMember(sb, kIndent, "a", V::Float(angle));
    V::AppendMember(sb, kIndent, "h", V::Float(height));
    // A zero scale is left out and reads back as zero, so the "own scale" meaning survives a save.
    if (cake_flags::IsNonZero(scale.x, scale.y, scale.z))
        V::AppendMember(sb, kIndent, "s", V::Vector(scale));
    V::AppendMember(sb, kIndent, "l", V::Int(relatedLayer));
    V::AppendMember(sb, kIndent, "inid", V::Int(instanceId));
    InsertColorListToJson(sb, colors, "colors");
    InsertColorListToJson(sb, emissionColors, "emissionColors");
    if (!thumbnailColor.empty())
        V::AppendMember(sb, kIndent, "thumbnailColor", "\"" + V::Text(thumbnailColor) + "\"");
    if (groupId != 0) V::AppendMember(sb, kIndent, "groupId", V::Int(groupId));
    if (orderPriority != 0) V::AppendMember(sb, kIndent, "op", V::Int(orderPriority));
    if (isWhole) V::AppendMember(sb, kIndent, "whl", "1");
    // One nonzero offset is enough: with angle 0 and height 0.5 the object is written with both
    // members.
    if (snapOverride.hasValue()) V::AppendMember(sb, kIndent, "snapOvrd", snapOverride.GetJSON());
    sb += "\t\t}";
    return sb;
}

void GarnitureInfo::InsertColorListToJson(std::string& sb,
                                          const std::vector<ColorOverrideData>& list,
                                          std::string_view name) {
    CakeJsonValues::AppendColorList(sb, kIndent, list, name);
}

// With 3 parts, the first three flags must all be set; a count of 0 gives true even straight after
// SetUncolorized.
void GarnitureInfo::CheckColorized(int partsCount) {
    isColorized = cake_flags::FirstAllSet(isPartsColorized, partsCount);
}

// Leaves the part flags as they are, so a later CheckColorized may undo it.
void GarnitureInfo::SetColorized() {
    isColorized = true;
}

void GarnitureInfo::SetUncolorized() {
    isColorized = false;
    cake_flags::Fill(isPartsColorized, false);
}

bool GarnitureInfo::Match(const GarnitureInfo* other) const {
    return cake_flags::SameItemAndColors(*this, other);
}

// The id is "i" here but "inid" in the garnish object, so the two forms cannot be read in place of
// each other.
GarnitureKey::GarnitureKey(const engine::JsonNode& node)
    : layerIndex(CakeJsonValues::ReadInt(node["l"])),
      instanceId(CakeJsonValues::ReadInt(node["i"])) {}

std::string GarnitureKey::ToString() const {
    return "{\"l\":" + CakeJsonValues::Int(layerIndex) +
           ",\"i\":" + CakeJsonValues::Int(instanceId) + "}";
}

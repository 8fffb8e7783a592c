// The cake JSON: CakeInfo's reader and writer. The writer keeps the layout that
// stored and shipped cakes have (tabs, a comma after every member, flags as 1,
// optional members left out), so a cake read and written again gives the
// same bytes; the reader is lenient and takes every value as text.
#include <engine/storage/json_node.h>
#include <engine/text/unicode.h>

#include <cmath>

#include "base/my_utils.h"
#include "cake/cake_info.h"
#include "cake/cake_json_values.h"

namespace {

// One tab, the depth of the cake's own members. Groups bring their deeper indentation in their own
// GetJSON.
constexpr std::string_view kIndent = "\t";
// numberScale is kept to three decimals and left out when this near 1.
constexpr int kNumberScaleDigits = 3;
// Scales read from JSON are rounded to three decimals, so the nearest ones to 1 are 0.999 and
// 1.001, about ten times this distance away, and are still written.
constexpr float kNumberScaleTolerance = 0.0001f;

// Writes the array even when it is empty, as an opening and a closing line. Callers that want an
// empty list left out must test for it first.
template <class Entry>
void AppendObjectArray(std::string& sb, std::string_view key,
                       const std::vector<std::shared_ptr<Entry>>& entries) {
    sb += kIndent;
    sb += '"';
    sb += key;
    sb += "\":[\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        sb += entries[i]->GetJSON();
        // Only entries with a successor get a comma, unlike the members around the array, which
        // each end in one.
        sb += i + 1 < entries.size() ? ",\n" : "\n";
    }
    sb += kIndent;
    sb += "],\n";
}

// AppendMember writes its value raw, so the quotes and the escaping are added here. An empty text
// is left out, and reads back as empty.
void AppendText(std::string& sb, std::string_view key, const std::string& text) {
    if (!text.empty())
        CakeJsonValues::AppendMember(sb, kIndent, key, "\"" + CakeJsonValues::Text(text) + "\"");
}

// Makes one new entry per array item, in order, through the entry type's JsonNode constructor.
template <class Entry>
std::vector<std::shared_ptr<Entry>> ReadObjectArray(const engine::JsonNode& array) {
    std::vector<std::shared_ptr<Entry>> entries;
    entries.reserve(array.items().size());
    for (const auto& item : array.items()) entries.push_back(std::make_shared<Entry>(item));
    return entries;
}

}  // namespace

// Members are looked up by name, so their order in the text does not matter. The colorized and
// hinted flags are not part of the JSON and start cleared, at the sizes given in the class.
CakeInfo::CakeInfo(const engine::JsonNode& node) {
    using V = CakeJsonValues;
    layerInfos = ReadObjectArray<LayerInfo>(node["layers"]);
    decorInfos = ReadObjectArray<DecorInfo>(node["decors"]);
    lastDecorInstanceId = V::ReadInt(node["LDInid"]);
    // The catalogue's default plate is for new cakes only; a stored cake without one has plate 0.
    plateId = V::ReadInt(node["plateId"]);
    // The id is lowered on reading, so "Roll" becomes "roll" and is written back that way. A
    // missing or empty id becomes the default background.
    backgroundId = engine::ToLower(V::ReadText(node["backgroundId"], kDefaultBackground));
    tableId = V::ReadInt(node["tableId"]);
    // Flags and the values they govern are read independently: angles present without the flag are
    // still loaded, but GetJSON will then leave them out.
    overrideCamera = V::ReadFlag(node["overrideCamera"]);
    cameraAngles = V::ReadVector(node["cameraAngles"]);
    overridePan = V::ReadFlag(node["overridePan"]);
    cameraPan = V::ReadVector(node["cameraPan"]);
    cameraOffset = V::ReadFloat(node["cameraOffset"]);
    ReadColorsListFromJson(node, plateColors, "plateColors");
    ReadColorsListFromJson(node, plateEmissionColors, "plateEmissionColors");
    ReadColorsListFromJson(node, backgroundColors, "backgroundColors");
    ReadColorsListFromJson(node, backgroundEmissionColors, "backgroundEmissionColors");
    plateThumbnailColor = V::ReadText(node["plateThumbnailColor"]);
    backgroundThumbnailColor = V::ReadText(node["backgroundThumbnailColor"]);
    ReadColorsListFromJson(node, tableColors, "tableColors");
    ReadColorsListFromJson(node, tableEmissionColors, "tableEmissionColors");
    tableThumbnailColor = V::ReadText(node["tableThumbnailColor"]);
    decorGroups = ReadObjectArray<DecorGroupInfo>(node["decorGroups"]);
    garnitureGroups = ReadObjectArray<GarnitureGroupInfo>(node["garnitureGroups"]);
    // Unlike the other flags, any non-zero integer switches this one on.
    overrideEnvironmentScale = V::ReadInt(node["overrideEnvironmentScale"]) != 0;
    environmentScale = V::ReadVector(node["environmentScale"]);
    ReadIntArrayFromJson(node, hiddenPlateParts, "hiddenPlateParts");
    isPlateWhole = V::ReadFlag(node["isPlateWhole"]);
    // Only a missing or empty value gives 1; a text that does not parse gives 0. Rounding turns
    // 1.23456 into 1.235.
    numberScale = MyUtils::RoundTo(V::ReadFloat(node["numberScale"], 1.f), kNumberScaleDigits);
}

// Both failures return null, and `error` may itself be null. On success `error` is not written, so
// callers should test the returned pointer rather than the text.
std::shared_ptr<CakeInfo> CakeInfo::FromJSON(std::string_view text, std::string* error) {
    std::string reason;
    auto root = engine::JsonNode::Parse(text, &reason);
    if (!root) {
        if (error) *error = "CakeInfo: the text is not well-formed JSON: " + reason;
        return nullptr;
    }
    // A text such as [] is well formed but has no members to look up. Without this check it would
    // pass as a cake full of default values.
    if (!root->isObject()) {
        if (error) *error = "CakeInfo: the text is not a cake (its root is not an object)";
        return nullptr;
    }
    return std::make_shared<CakeInfo>(*root);
}

// The order of the calls below is the order of the members in the stored text, so moving one
// changes the bytes of rewritten cakes. A new member needs a matching read in the JsonNode
// constructor.
std::string CakeInfo::GetJSON() const {
    using V = CakeJsonValues;
    std::string sb = "{\n";
    AppendObjectArray(sb, "layers", layerInfos);
    AppendObjectArray(sb, "decors", decorInfos);
    V::AppendMember(sb, kIndent, "LDInid", V::Int(lastDecorInstanceId));
    V::AppendMember(sb, kIndent, "plateId", V::Int(plateId));
    V::AppendMember(sb, kIndent, "backgroundId", "\"" + V::Text(backgroundId) + "\"");
    V::AppendMember(sb, kIndent, "tableId", V::Int(tableId));
    // With the override off the angles are dropped, not just ignored: a cake written and read
    // again has zero angles. The pan and the environment scale work the same way.
    if (overrideCamera) {
        V::AppendMember(sb, kIndent, "overrideCamera", "1");
        V::AppendMember(sb, kIndent, "cameraAngles", V::Vector(cameraAngles));
    }
    if (overridePan) {
        V::AppendMember(sb, kIndent, "overridePan", "1");
        V::AppendMember(sb, kIndent, "cameraPan", V::Vector(cameraPan));
    }
    // Zero is left out because a missing offset reads as 0.
    if (cameraOffset != 0.f) V::AppendMember(sb, kIndent, "cameraOffset", V::Float(cameraOffset));
    InsertColorListToJson(sb, plateColors, "plateColors");
    InsertColorListToJson(sb, plateEmissionColors, "plateEmissionColors");
    InsertColorListToJson(sb, backgroundColors, "backgroundColors");
    InsertColorListToJson(sb, backgroundEmissionColors, "backgroundEmissionColors");
    AppendText(sb, "plateThumbnailColor", plateThumbnailColor);
    AppendText(sb, "backgroundThumbnailColor", backgroundThumbnailColor);
    InsertColorListToJson(sb, tableColors, "tableColors");
    InsertColorListToJson(sb, tableEmissionColors, "tableEmissionColors");
    AppendText(sb, "tableThumbnailColor", tableThumbnailColor);
    // Left out when empty, unlike layers and decors, which appear in each cake.
    if (!decorGroups.empty()) AppendObjectArray(sb, "decorGroups", decorGroups);
    if (!garnitureGroups.empty()) AppendObjectArray(sb, "garnitureGroups", garnitureGroups);
    if (overrideEnvironmentScale) {
        V::AppendMember(sb, kIndent, "overrideEnvironmentScale", "1");
        V::AppendMember(sb, kIndent, "environmentScale", V::Vector(environmentScale));
    }
    AddIntArrayToJson(sb, hiddenPlateParts, "hiddenPlateParts");
    if (isPlateWhole) V::AppendMember(sb, kIndent, "isPlateWhole", "1");
    // Leaving the member out is lossless for a scale of 1, since the reader falls back to 1.
    if (std::fabs(numberScale - 1.f) > kNumberScaleTolerance)
        V::AppendMember(sb, kIndent, "numberScale",
                        V::Float(MyUtils::RoundTo(numberScale, kNumberScaleDigits)));
    // The brace follows the comma and line break of the last member, and no line break comes after
    // it. A strict JSON parser would refuse that last comma.
    sb += '}';
    return sb;
}

// Fixes the indentation at the cake's top level; entries that sit deeper call CakeJsonValues with
// their own.
void CakeInfo::InsertColorListToJson(std::string& sb, const std::vector<ColorOverrideData>& list,
                                     std::string_view name) {
    CakeJsonValues::AppendColorList(sb, kIndent, list, name);
}

void CakeInfo::AddIntArrayToJson(std::string& sb, const std::vector<int>& values,
                                 std::string_view name) {
    CakeJsonValues::AppendIntArray(sb, kIndent, values, name);
}

// Replaces the whole list, so colors already in `list` do not survive, even when the member is
// missing.
void CakeInfo::ReadColorsListFromJson(const engine::JsonNode& node,
                                      std::vector<ColorOverrideData>& list, std::string_view name) {
    list = CakeJsonValues::ReadColorList(node, name);
}

void CakeInfo::ReadIntArrayFromJson(const engine::JsonNode& node, std::vector<int>& values,
                                    std::string_view name) {
    values = CakeJsonValues::ReadIntArray(node, name);
}

/*
 * Turns a decoration into cake JSON and back, copies it, and keeps its fill flags and two-sided
 * stacking links. The node constructor and GetJSON share one set of member names, so a member
 * added to one must be added to the other or it is lost between save and load. Fill and hint flags
 * appear in neither, so a decoration read from JSON starts unfilled. Given both decorations,
 * Connect and Disconnect edit the two ends of a link together.
 */
#include "cake/decor_info.h"

#include <engine/storage/json_node.h>

#include <algorithm>

#include "cake/cake_flags.h"
#include "cake/cake_info.h"
#include "cake/cake_json_values.h"

namespace {
// One tab deeper than the braces GetJSON writes.
constexpr std::string_view kIndent = "\t\t";
}

// The last two arguments are both plain ints, layer before instance id, so a swapped call still
// compiles.
DecorInfo::DecorInfo(int id, glm::vec3 pos, glm::vec3 rot, int relatedLayer, int instanceId)
    : id(id), pos(pos), rot(rot), scale(1.f), instanceId(instanceId), relatedLayer(relatedLayer) {}

DecorInfo::DecorInfo(const engine::JsonNode& node) {
    using V = CakeJsonValues;
    id = V::ReadInt(node["id"]);
    pos = V::ReadVector(node["pos"]);
    rot = V::ReadVector(node["rot"]);
    pivot = V::ReadVector(node["pvt"]);
    // A missing "scl" is the zero scale, as stored cakes have always read.
    scale = V::ReadVector(node["scl"]);
    distance = V::ReadFloat(node["dst"]);
    relatedLayer = V::ReadInt(node["l"]);
    instanceId = V::ReadInt(node["inid"]);
    connectedDecorInstanceId = V::ReadInt(node["conInid"]);
    for (const auto& item : node["stInids"].items())
        stackedDecorsInstanceIds.push_back(V::ReadInt(item["id"]));
    colors = V::ReadColorList(node, "colors");
    emissionColors = V::ReadColorList(node, "emissionColors");
    thumbnailColor = V::ReadText(node["thumbnailColor"]);
    groupId = V::ReadInt(node["groupId"]);
    isWhole = V::ReadFlag(node["whl"]);
}

std::shared_ptr<DecorInfo> DecorInfo::Clone() const {
    return std::make_shared<DecorInfo>(*this);
}

std::shared_ptr<DecorInfo> DecorInfo::Replicate(CakeInfo& cakeInfo) const {
    auto copy = Clone();
    // Taken before the counter rises: if 7 is next, the copy becomes 7, and the step below keeps 7
    // from being given out again.
    copy->instanceId = cakeInfo.GetNextDecorInstanceId();
    cakeInfo.IncrementDecorInstanceId();
    // The group's own list holds the source's id, not the new one, so the copy must not claim
    // membership.
    copy->groupId = 0;
    return copy;
}

std::string DecorInfo::GetJSON() const {
    using V = CakeJsonValues;
    std::string sb = "\t{\n";
    V::AppendMember(sb, kIndent, "id", V::Int(id));
    V::AppendMember(sb, kIndent, "pos", V::Vector(pos));
    V::AppendMember(sb, kIndent, "rot", V::Vector(rot));
    V::AppendMember(sb, kIndent, "pvt", V::Vector(pivot));
    V::AppendMember(sb, kIndent, "scl", V::Vector(scale));
    V::AppendMember(sb, kIndent, "dst", V::Float(distance));
    V::AppendMember(sb, kIndent, "l", V::Int(relatedLayer));
    V::AppendMember(sb, kIndent, "inid", V::Int(instanceId));
    // 0 means standing on nothing, and a missing member reads back as 0, so leaving it out loses
    // nothing.
    if (connectedDecorInstanceId != 0)
        V::AppendMember(sb, kIndent, "conInid", V::Int(connectedDecorInstanceId));
    if (!stackedDecorsInstanceIds.empty()) {
        // Ids 4 and 7 give [{"id":4},{"id":7}], the form the node constructor walks.
        std::string ids = "[";
        for (std::size_t i = 0; i < stackedDecorsInstanceIds.size(); ++i) {
            if (i > 0) ids += ',';
            ids += "{\"id\":" + V::Int(stackedDecorsInstanceIds[i]) + "}";
        }
        ids += ']';
        V::AppendMember(sb, kIndent, "stInids", ids);
    }
    AddColorsListToJson(sb, colors, "colors");
    AddColorsListToJson(sb, emissionColors, "emissionColors");
    if (!thumbnailColor.empty())
        V::AppendMember(sb, kIndent, "thumbnailColor", "\"" + V::Text(thumbnailColor) + "\"");
    if (groupId != 0) V::AppendMember(sb, kIndent, "groupId", V::Int(groupId));
    if (isWhole) V::AppendMember(sb, kIndent, "whl", "1");
    sb += "\t}";
    return sb;
}

void DecorInfo::AddColorsListToJson(std::string& sb, const std::vector<ColorOverrideData>& list,
                                    std::string_view name) {
    CakeJsonValues::AppendColorList(sb, kIndent, list, name);
}

// Recomputes the whole flag from the part flags, so it can also clear what SetColorized set, since
// that leaves the part flags alone.
void DecorInfo::CheckColorized(int partsCount) {
    isColorized = cake_flags::FirstAllSet(isPartsColorized, partsCount);
}

void DecorInfo::SetColorized() {
    isColorized = true;
}

void DecorInfo::SetUncolorized() {
    isColorized = false;
    cake_flags::Fill(isPartsColorized, false);
}

void DecorInfo::Connect(DecorInfo* decorInfo) {
    if (!decorInfo) return;
    connectedDecorInstanceId = decorInfo->instanceId;
    // The search keeps a pair connected twice from being listed twice. A former support's list is
    // not touched here, so call Disconnect with that one before moving to another.
    auto& stacked = decorInfo->stackedDecorsInstanceIds;
    if (std::find(stacked.begin(), stacked.end(), instanceId) == stacked.end())
        stacked.push_back(instanceId);
}

void DecorInfo::Disconnect(DecorInfo* decorInfo) {
    if (decorInfo) {
        auto& stacked = decorInfo->stackedDecorsInstanceIds;
        stacked.erase(std::remove(stacked.begin(), stacked.end(), instanceId), stacked.end());
    }
    // Cleared whichever decoration was passed, even one that did not list this one.
    connectedDecorInstanceId = 0;
}

bool DecorInfo::Match(const DecorInfo* other) const {
    return cake_flags::SameItemAndColors(*this, other);
}

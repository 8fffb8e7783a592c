// The two group kinds share their JSON layout and their membership rules.
#include <engine/storage/json_node.h>

#include <algorithm>

#include "cake/cake_json_values.h"
#include "cake/decor_group_info.h"
#include "cake/decor_info.h"
#include "cake/garniture_group_info.h"

namespace {

// Writes one group as the cake's group arrays hold it, two tabs deep. Id 3 with decors 5 and 7
// gives the members "id":3 and "decors":[5, 7], with a comma after the last member too. No
// separator follows the closing brace, because the array writer puts its own between entries.
template <class Entry, class Format>
std::string GroupJson(int id, std::string_view membersKey, const std::vector<Entry>& entries,
                      Format format) {
    std::string sb = "\t\t{\n\t\t\t\"id\":" + CakeJsonValues::Int(id) + ",\n";
    sb += "\t\t\t\"";
    sb += membersKey;
    sb += "\":[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) sb += ", ";
        sb += format(entries[i]);
    }
    sb += "],\n\t\t}";
    return sb;
}

// Joins when the member is in no group and not yet listed; the member then names the group.
template <class Entry, class Member>
void AddMember(std::vector<Entry>& entries, const Entry& entry, Member& member, int groupId) {
    // A groupId of 0 means ungrouped, so a member of another group is refused without a word and
    // must leave that group first. Callers can tell from the member's groupId whether it joined.
    if (member.groupId != 0 || std::find(entries.begin(), entries.end(), entry) != entries.end())
        return;
    entries.push_back(entry);
    member.groupId = groupId;
}

// Clears groupId only when the entry was listed, so calling this on the wrong group changes
// neither the list nor the member.
template <class Entry, class Member>
void RemoveMember(std::vector<Entry>& entries, const Entry& entry, Member& member) {
    auto it = std::find(entries.begin(), entries.end(), entry);
    if (it == entries.end()) return;
    entries.erase(it);
    member.groupId = 0;
}

}  // namespace

// Only the ids are restored here. The decors' own groupId fields are not touched, and an id need
// not belong to a decor of the cake.
DecorGroupInfo::DecorGroupInfo(const engine::JsonNode& node)
    : id(CakeJsonValues::ReadInt(node["id"])),
      decors(CakeJsonValues::ReadIntArray(node, "decors")) {}

std::string DecorGroupInfo::GetJSON() const {
    return GroupJson(id, "decors", decors,
                     [](int instanceId) { return CakeJsonValues::Int(instanceId); });
}

bool DecorGroupInfo::Contains(const DecorInfo& decorInfo) const {
    return std::find(decors.begin(), decors.end(), decorInfo.instanceId) != decors.end();
}

void DecorGroupInfo::Add(DecorInfo& decorInfo) {
    AddMember(decors, decorInfo.instanceId, decorInfo, id);
}

void DecorGroupInfo::Remove(DecorInfo& decorInfo) {
    RemoveMember(decors, decorInfo.instanceId, decorInfo);
}

GarnitureGroupInfo::GarnitureGroupInfo(const engine::JsonNode& node)
    : id(CakeJsonValues::ReadInt(node["id"])) {
    // Each key is built straight from its array item, and GetJSON writes it back through the key's
    // own ToString.
    for (const auto& item : node["garnitures"].items()) garnitures.emplace_back(item);
}

std::string GarnitureGroupInfo::GetJSON() const {
    return GroupJson(id, "garnitures", garnitures,
                     [](const GarnitureKey& key) { return key.ToString(); });
}

bool GarnitureGroupInfo::Contains(const GarnitureInfo& garnitureInfo) const {
    return std::find(garnitures.begin(), garnitures.end(), GarnitureKey(garnitureInfo)) !=
           garnitures.end();
}

// A garnish is listed by a key made from it, not by a plain id. The temporary key lives until the
// call ends, and the list stores a copy.
void GarnitureGroupInfo::Add(GarnitureInfo& garnitureInfo) {
    AddMember(garnitures, GarnitureKey(garnitureInfo), garnitureInfo, id);
}

void GarnitureGroupInfo::Remove(GarnitureInfo& garnitureInfo) {
    RemoveMember(garnitures, GarnitureKey(garnitureInfo), garnitureInfo);
}

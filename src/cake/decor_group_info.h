#pragma once
// DecorGroupInfo: a named group of decorations that the coloring game fills
// and hints as one. It lists its members by instance id; each member names the
// group back in its `groupId`. Held by CakeInfo's `decorGroups`; the
// designer's grouping tool chooses the ids (never 0).

#include <memory>
#include <string>
#include <vector>

namespace engine {
class JsonNode;
}

class DecorInfo;

class DecorGroupInfo {
  public:
    int id = 0;
    std::vector<int> decors;

    explicit DecorGroupInfo(int id) : id(id) {}
    explicit DecorGroupInfo(const engine::JsonNode& node);

    std::shared_ptr<DecorGroupInfo> Clone() const {
        return std::make_shared<DecorGroupInfo>(*this);
    }
    // The group object (braces two tabs in, members three), without a trailing newline.
    std::string GetJSON() const;

    bool Contains(const DecorInfo& decorInfo) const;
    // Only a decoration in no group joins; it then names this group.
    void Add(DecorInfo& decorInfo);
    // Leaves the decoration's `groupId` alone unless it was listed here.
    void Remove(DecorInfo& decorInfo);
    bool Empty() const { return decors.empty(); }
    int Count() const { return static_cast<int>(decors.size()); }
};

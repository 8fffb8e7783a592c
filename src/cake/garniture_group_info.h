#pragma once
// GarnitureGroupInfo: a named group of garnishes, colored and hinted as one.
// Garnishes are named across the cake by their GarnitureKey (tier index,
// instance id). Held by CakeInfo's `garnitureGroups`.

#include <memory>
#include <string>
#include <vector>

#include "cake/garniture_info.h"

namespace engine {
class JsonNode;
}

class GarnitureGroupInfo {
  public:
    int id = 0;
    std::vector<GarnitureKey> garnitures;

    explicit GarnitureGroupInfo(int id) : id(id) {}
    explicit GarnitureGroupInfo(const engine::JsonNode& node);

    std::shared_ptr<GarnitureGroupInfo> Clone() const {
        return std::make_shared<GarnitureGroupInfo>(*this);
    }
    std::string GetJSON() const;

    bool Contains(const GarnitureInfo& garnitureInfo) const;
    void Add(GarnitureInfo& garnitureInfo);
    void Remove(GarnitureInfo& garnitureInfo);
    bool Empty() const { return garnitures.empty(); }
    int Count() const { return static_cast<int>(garnitures.size()); }
};

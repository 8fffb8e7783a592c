#pragma once
// Powders of the catalogue: a powder kind with its tree of color variations
// (PowderData), its flat stored form (PowderDataUnrecursive) and the
// designer's selection of one powder and color (PowderInfo). "None" stands
// for no powder and no color everywhere.

#include <memory>
#include <string>
#include <vector>

#include "cake/color_variation_data.h"
#include "cake/matchable.h"

namespace engine {
class JsonNode;
}

class PowderData {
  public:
    std::string id;
    std::vector<std::shared_ptr<ColorVariationData>> colors;

    PowderData() = default;
    // "id" and "cols" (variations read recursively).
    explicit PowderData(const engine::JsonNode& json);

    // The first top-level variation with that id, or null; sub-variations are not searched.
    std::shared_ptr<ColorVariationData> GetColorData(const std::string& colorId) const;
    std::vector<std::string> GetColorsIds() const;
};

class PowderDataUnrecursive {
  public:
    std::string id;
    std::vector<ColorVariationDataUnrecursive> cols;

    PowderDataUnrecursive() = default;
    explicit PowderDataUnrecursive(const PowderData& proto);
    explicit PowderDataUnrecursive(const engine::JsonNode& json);

    std::shared_ptr<PowderData> ToRecursive() const;
};

class PowderInfo : public IMatchable<PowderInfo> {
  public:
    static constexpr const char* emptyPowderId = "None";
    static constexpr const char* noColorId = "None";

    std::string id = emptyPowderId;
    std::string colorId = noColorId;

    PowderInfo() = default;
    // "id" and "c"; a missing member gives the empty text, not "None".
    explicit PowderInfo(const engine::JsonNode& jsonNode);

    std::shared_ptr<PowderInfo> Clone() const { return std::make_shared<PowderInfo>(*this); }
    // {"id":"..","c":"..",} on one line.
    std::string GetJSON() const;
    bool Match(const PowderInfo* other) const override;
};

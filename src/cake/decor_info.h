#pragma once
// DecorInfo: one free-standing decoration of a cake, an entry of CakeInfo's
// `decorInfos`. Identity is `instanceId`, unique within the cake; the live
// decoration holds a shared pointer to this entry and writes its color edits
// back here. Decorations may stand on one another: the upper one names the
// lower in `connectedDecorInstanceId`, the lower lists the upper in
// `stackedDecorsInstanceIds`. The fill and hint flags are run-time state only.

#include <cstddef>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "cake/color_override_data.h"
#include "cake/matchable.h"

namespace engine {
class JsonNode;
}

class CakeInfo;

class DecorInfo : public IMatchable<DecorInfo> {
  public:
    static constexpr int kPartFlagCount = 8;
    // `relatedLayer` of a decoration placed relative to the scene's cake controller, not the cake.
    static constexpr int kRelativeToController = -2;

    int id = 0;
    glm::vec3 pos{0.f};
    glm::vec3 rot{0.f};
    glm::vec3 pivot{0.f};
    glm::vec3 scale{0.f};
    float distance = 0.f;
    int instanceId = 0;
    int relatedLayer = 0;
    int groupId = 0;
    int connectedDecorInstanceId = 0;
    std::vector<int> stackedDecorsInstanceIds;
    std::vector<ColorOverrideData> colors;
    std::vector<ColorOverrideData> emissionColors;
    std::string thumbnailColor;
    bool isColorized = false;
    std::vector<bool> isPartsColorized = std::vector<bool>(kPartFlagCount, false);
    bool isHinted = false;
    std::vector<bool> isPartsHinted = std::vector<bool>(kPartFlagCount, false);
    bool isWhole = false;

    DecorInfo() = default;
    // A new decoration at `pos`, turned by `rot`, at the item's own scale (1, 1, 1).
    DecorInfo(int id, glm::vec3 pos, glm::vec3 rot, int relatedLayer, int instanceId);
    explicit DecorInfo(const engine::JsonNode& node);

    std::shared_ptr<DecorInfo> Clone() const;
    // A copy under the cake's next instance id (the counter rises), outside any group; the copy
    // keeps the source's stacking links.
    std::shared_ptr<DecorInfo> Replicate(CakeInfo& cakeInfo) const;

    // The decoration object, members two tabs in, without a trailing newline.
    std::string GetJSON() const;
    static void AddColorsListToJson(std::string& sb, const std::vector<ColorOverrideData>& list,
                                    std::string_view name);

    void CheckColorized(int partsCount);
    void SetColorized();
    void SetUncolorized();

    // Stands this decoration on `decorInfo` (null: nothing).
    void Connect(DecorInfo* decorInfo);
    // Takes it off `decorInfo` (null: only this decoration's link is cleared).
    void Disconnect(DecorInfo* decorInfo);

    bool Match(const DecorInfo* other) const override;
};

// A key for "the same kind of decoration".
struct DecorType {
    int decorId = 0;

    explicit DecorType(int decorId) : decorId(decorId) {}
    explicit DecorType(const DecorInfo& info) : decorId(info.id) {}
    bool operator==(const DecorType&) const = default;
    std::size_t GetHashCode() const { return std::hash<int>()(decorId); }
};

template <>
struct std::hash<DecorType> {
    std::size_t operator()(const DecorType& t) const { return t.GetHashCode(); }
};

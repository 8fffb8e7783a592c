#pragma once
// GarnitureInfo: one garnish on a tier's rim, an entry of LayerInfo's
// `garnitureInfos`. Its identity is the pair (tier index, instance id), the
// GarnitureKey; live garnish parts hold a shared pointer to this very entry
// and write their color edits back into it. Besides the authored content it
// carries the coloring game's fill and hint flags, which the cake JSON never
// holds.

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "cake/color_override_data.h"
#include "cake/matchable.h"

namespace engine {
class JsonNode;
}

class GarnitureInfo : public IMatchable<GarnitureInfo> {
  public:
    static constexpr int kPartFlagCount = 8;

    // Offsets of the garnish's number label.
    struct SnapOverrideData {
        float angleOffset = 0.f;
        float heightOffset = 0.f;

        SnapOverrideData() = default;
        SnapOverrideData(float angleOffset, float heightOffset)
            : angleOffset(angleOffset), heightOffset(heightOffset) {}
        SnapOverrideData(const SnapOverrideData& other) = default;
        SnapOverrideData& operator=(const SnapOverrideData& other) = default;
        // A missing "ao" or "ho" reads 0.
        explicit SnapOverrideData(const engine::JsonNode& node);

        bool hasValue() const { return angleOffset != 0.f || heightOffset != 0.f; }
        // {"ao":..,"ho":..} on one line.
        std::string GetJSON() const;
    };

    int id = 0;
    float angle = 0.f;
    float height = 0.f;
    // The zero vector keeps the item's own scale.
    glm::vec3 scale{0.f};
    int instanceId = 0;
    int relatedLayer = 0;
    int groupId = 0;
    std::vector<ColorOverrideData> colors;
    std::vector<ColorOverrideData> emissionColors;
    std::string thumbnailColor;
    bool isColorized = false;
    std::vector<bool> isPartsColorized = std::vector<bool>(kPartFlagCount, false);
    bool isHinted = false;
    std::vector<bool> isPartsHinted = std::vector<bool>(kPartFlagCount, false);
    int orderPriority = 0;
    bool isWhole = false;
    SnapOverrideData snapOverride;

    GarnitureInfo() = default;
    GarnitureInfo(int id, float angle, float height, int relatedLayer, int instanceId);
    explicit GarnitureInfo(const engine::JsonNode& node);

    std::shared_ptr<GarnitureInfo> Clone() const;
    // The garnish object, members three tabs in, without a trailing newline.
    std::string GetJSON() const;
    static void InsertColorListToJson(std::string& sb, const std::vector<ColorOverrideData>& list,
                                      std::string_view name);

    // Whole when `partsCount` is 0 or less or its first `partsCount` pieces are all filled;
    // pieces beyond the flag array count as unfilled.
    void CheckColorized(int partsCount);
    void SetColorized();
    void SetUncolorized();

    bool Match(const GarnitureInfo* other) const override;
};

// Names one garnish across the cake: its tier's index and its instance id.
struct GarnitureKey {
    int layerIndex = 0;
    int instanceId = 0;

    GarnitureKey() = default;
    GarnitureKey(int layerIndex, int instanceId) : layerIndex(layerIndex), instanceId(instanceId) {}
    explicit GarnitureKey(const GarnitureInfo& garnitureInfo)
        : layerIndex(garnitureInfo.relatedLayer), instanceId(garnitureInfo.instanceId) {}
    // A missing "l" or "i" reads 0.
    explicit GarnitureKey(const engine::JsonNode& node);

    // {"l":0,"i":3}
    std::string ToString() const;
    bool operator==(const GarnitureKey&) const = default;
};

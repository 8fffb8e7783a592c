#pragma once
// LayerInfo: one tier of a cake — its shape, stacking height, scale and
// turn, the ids and colors of its base, topping and ribbon, and the garnishes
// on its rim. Index 0 of CakeInfo's `layerInfos` is the top tier. The live
// tier holds a shared pointer to this entry. The fill and hint flags are the
// coloring game's run-time state and never reach the cake JSON. Copies are made
// with Clone(), which gives the copy garnish entries of its own.

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "cake/color_override_data.h"
#include "cake/garniture_info.h"

namespace engine {
class JsonNode;
}

struct LayerDescription;

class LayerInfo {
  public:
    static constexpr int maxLayers = 6;
    static constexpr int baseLayer = 0;
    static constexpr int kBasePieceCount = 32;
    static constexpr int kToppingPieceCount = 40;
    static constexpr int kRibbonPieceCount = 16;

    std::vector<std::shared_ptr<GarnitureInfo>> garnitureInfos;
    std::string shape = "Round";
    int baseId = 0;
    bool baseNonColorizable = false;
    bool baseWhole = false;
    int toppingId = 0;
    float toppingAngle = 0.f;
    int ribbonId = 0;
    float ribbonAngle = 0.f;
    float ribbonOffset = 0.f;
    bool ribbonIgnoreThickness = false;
    float scale = 1.f;
    float height = 0.f;
    float rotation = 0.f;
    float tilt = 0.f;
    glm::vec3 offset{0.f};
    int lastGarnitureInstanceId = 0;
    std::vector<ColorOverrideData> baseColors;
    std::vector<ColorOverrideData> toppingColors;
    std::vector<ColorOverrideData> ribbonColors;
    std::vector<ColorOverrideData> baseEmissionColors;
    std::vector<ColorOverrideData> toppingEmissionColors;
    std::vector<ColorOverrideData> ribbonEmissionColors;
    std::vector<bool> isPiecesColorized = std::vector<bool>(kBasePieceCount, false);
    std::vector<bool> isToppingColorized = std::vector<bool>(kToppingPieceCount, false);
    std::vector<bool> isRibbonColorized = std::vector<bool>(kRibbonPieceCount, false);
    std::vector<bool> isPiecesHinted = std::vector<bool>(kBasePieceCount, false);
    std::vector<bool> isToppingHinted = std::vector<bool>(kToppingPieceCount, false);
    std::vector<bool> isRibbonHinted = std::vector<bool>(kRibbonPieceCount, false);
    std::string baseThumbnailColor;
    std::string toppingThumbnailColor;
    std::string ribbonThumbnailColor;
    std::vector<int> hiddenBaseParts;
    int baseOrderPriority = 0;

    LayerInfo() = default;
    explicit LayerInfo(int baseId);
    explicit LayerInfo(const engine::JsonNode& node);
    // The tier of a template: its shape, scale, height, offset and rotation on `baseId`.
    LayerInfo(const LayerDescription& layerDescription, int baseId);

    // A fully independent copy, garnishes included.
    std::shared_ptr<LayerInfo> Clone() const;
    // The tier object, members two tabs in, without a trailing newline.
    std::string GetJSON() const;
    static void AddColorsListToJson(std::string& sb, const std::vector<ColorOverrideData>& list,
                                    std::string_view name);
    static void AddIntArrayToJson(std::string& sb, const std::vector<int>& values,
                                  std::string_view name);
    static void ReadColorsListFromJson(const engine::JsonNode& node,
                                       std::vector<ColorOverrideData>& list, std::string_view name);
    static void ReadIntArrayFromJson(const engine::JsonNode& node, std::vector<int>& values,
                                     std::string_view name);

    // Both null, or both present with the same base, topping and ribbon ids (colors are not
    // compared).
    static bool Match(const LayerInfo* left, const LayerInfo* right);

    void ResetBaseColors();
    void ResetToppingColors();
    void ResetRibbonColors();

    int GetNextGarnitureInstanceId() const { return lastGarnitureInstanceId + 1; }
    void IncrementGarnitureInstanceId() { ++lastGarnitureInstanceId; }

    void SetColorized();
    void SetUncolorized();
};

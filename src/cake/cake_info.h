#pragma once
// CakeInfo: the whole description of one cake — its tiers, free decorations,
// decoration and garnish groups, plate, table and background with their
// colors, the camera overrides and the size of the number labels. It is plain
// data, free of any scene object: the live cake builds from it and writes
// color edits back into the very entries it holds (shared pointers give each
// entry its identity), and everything else passes it around, reads it from
// and writes it to the cake JSON, and Clone()s it for undo snapshots and
// play-tests. A plain C++ copy would share the entries, so copies are made
// with Clone(). Main thread only.

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cake/color_override_data.h"
#include "cake/decor_group_info.h"
#include "cake/decor_info.h"
#include "cake/garniture_group_info.h"
#include "cake/layer_info.h"

namespace engine {
class JsonNode;
}

struct LayerDescription;
struct TemplateData;
struct TemplateInfo;

class CakeInfo {
  public:
    static constexpr int kEnvironmentPieceCount = 8;
    static constexpr const char* kDefaultBackground = "roll";
    static constexpr const char* kDefaultPlateName = "platedouble_1";

    // The base id the designer gives a tier of that shape.
    using BaseForShape = std::function<int(const std::string& shape)>;

    std::vector<std::shared_ptr<LayerInfo>> layerInfos;
    std::vector<std::shared_ptr<DecorInfo>> decorInfos;
    int plateId = 0;
    int tableId = 0;
    std::string backgroundId = kDefaultBackground;
    int lastDecorInstanceId = 0;
    std::vector<ColorOverrideData> plateColors;
    std::vector<ColorOverrideData> plateEmissionColors;
    std::vector<ColorOverrideData> backgroundColors;
    std::vector<ColorOverrideData> backgroundEmissionColors;
    std::vector<ColorOverrideData> tableColors;
    std::vector<ColorOverrideData> tableEmissionColors;
    glm::vec3 cameraAngles{0.f};
    bool overrideCamera = false;
    glm::vec3 cameraPan{0.f};
    bool overridePan = false;
    float cameraOffset = 0.f;
    std::vector<bool> isPlateColorized = std::vector<bool>(kEnvironmentPieceCount, false);
    std::vector<bool> isBackColorized = std::vector<bool>(kEnvironmentPieceCount, false);
    std::vector<bool> isTableColorized = std::vector<bool>(kEnvironmentPieceCount, false);
    std::vector<bool> isPlateHinted = std::vector<bool>(kEnvironmentPieceCount, false);
    std::vector<bool> isBackHinted = std::vector<bool>(kEnvironmentPieceCount, false);
    std::vector<bool> isTableHinted = std::vector<bool>(kEnvironmentPieceCount, false);
    std::string plateThumbnailColor;
    std::string backgroundThumbnailColor;
    std::string tableThumbnailColor;
    std::vector<std::shared_ptr<DecorGroupInfo>> decorGroups;
    std::vector<std::shared_ptr<GarnitureGroupInfo>> garnitureGroups;
    bool overrideEnvironmentScale = false;
    glm::vec3 environmentScale{0.f};
    std::vector<int> hiddenPlateParts;
    bool isPlateWhole = false;
    float numberScale = 1.f;

    // The default cake: the catalogue plate "platedouble_1", else the catalogue's first plate,
    // else 0 (no catalogue needed).
    CakeInfo();
    // Reads the cake JSON. Never fails on content: wrong or missing values take their defaults.
    explicit CakeInfo(const engine::JsonNode& node);
    // The default cake with one tier per layer description, each on the base `baseForShape` names.
    CakeInfo(const TemplateData& templateData, const BaseForShape& baseForShape);
    CakeInfo(const TemplateInfo& templateInfo, const BaseForShape& baseForShape);

    // Parses `text` and reads the cake from it. A text that is not well formed, or whose root is
    // not an object, gives null and a readable reason in `error`.
    static std::shared_ptr<CakeInfo> FromJSON(std::string_view text, std::string* error = nullptr);

    std::shared_ptr<CakeInfo> Clone() const;
    // The cake JSON: the exact layout stored cakes have, read back byte for byte.
    std::string GetJSON() const;
    static void InsertColorListToJson(std::string& sb, const std::vector<ColorOverrideData>& list,
                                      std::string_view name);
    static void AddIntArrayToJson(std::string& sb, const std::vector<int>& values,
                                  std::string_view name);
    static void ReadColorsListFromJson(const engine::JsonNode& node,
                                       std::vector<ColorOverrideData>& list, std::string_view name);
    static void ReadIntArrayFromJson(const engine::JsonNode& node, std::vector<int>& values,
                                     std::string_view name);

    int GetNextDecorInstanceId() const { return lastDecorInstanceId + 1; }
    void IncrementDecorInstanceId() { ++lastDecorInstanceId; }

    void ResetPlateColors();
    void ResetBackgroundColors();
    void ResetTableColors();

    // Fills (or clears) every piece of every part; hint flags are left alone.
    void SetColorized();
    void SetUncolorized();

    // The first group with that id: true and the group, or false and null.
    bool TryGetDecorGroup(int groupId, std::shared_ptr<DecorGroupInfo>& groupInfo) const;
    bool TryGetGarnitureGroup(int groupId, std::shared_ptr<GarnitureGroupInfo>& groupInfo) const;
    // Takes the entry out of its group; a group left empty leaves the cake.
    void UngroupDecor(DecorInfo& decorInfo);
    void UngroupGarniture(GarnitureInfo& garnitureInfo);

    std::shared_ptr<DecorInfo> FindDecor(int instanceId) const;

  private:
    void AddTemplateLayers(const std::vector<LayerDescription>& layers,
                           const BaseForShape& baseForShape);
};

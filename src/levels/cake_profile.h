#pragma once
// CakeProfile: how far the player has colored one level's cake — for every
// colorable part whether it is colored ("c") and whether a hint was used on
// it ("h"). It mirrors the cake description's shape (tiers with pieces,
// topping, ribbon and garnishes; free decorations; plate, background and
// table), is built from the live description after every fill, stored inside
// the episode's partial progress, and written back into a freshly loaded
// description when the level is opened again.
//
// Plain data owned by its LevelProfile, replaced as a whole on every change.
// It knows nothing of scenes.
#include <string>
#include <vector>

namespace engine {
class JsonNode;
}
class CakeInfo;
class LayerInfo;
class DecorInfo;
class GarnitureInfo;

struct OutlineObjectProfile {
    int c = 0;  // 1 = colored
    int h = 0;  // 1 = hinted

    OutlineObjectProfile() = default;
    OutlineObjectProfile(bool isObjectColorized, bool isObjectHinted)
        : c(isObjectColorized ? 1 : 0), h(isObjectHinted ? 1 : 0) {}
    explicit OutlineObjectProfile(const engine::JsonNode& node);
    bool isColorized() const { return c == 1; }
    bool isHinted() const { return h == 1; }
    engine::JsonNode ToNode() const;
};

// An object colored as a whole ("c", "h") that also has separately colored parts.
struct PartsProfile : OutlineObjectProfile {
    std::vector<OutlineObjectProfile> parts;

    PartsProfile() = default;
    explicit PartsProfile(const engine::JsonNode& node);
    bool IsColorizationStarted() const;
    engine::JsonNode ToNode() const;
};

// A decoration or garnish: its parts up to the last colored one.
struct DecorProfile : PartsProfile {
    DecorProfile() = default;
    explicit DecorProfile(const DecorInfo& decor);
    explicit DecorProfile(const engine::JsonNode& node) : PartsProfile(node) {}
};

struct GarnitureProfile : PartsProfile {
    GarnitureProfile() = default;
    explicit GarnitureProfile(const GarnitureInfo& garniture);
    explicit GarnitureProfile(const engine::JsonNode& node) : PartsProfile(node) {}
};

// A part of the setting (plate, background, table): one entry per piece; the
// whole-object flags are those of the first piece.
struct PartialObjectProfile : PartsProfile {
    PartialObjectProfile() = default;
    PartialObjectProfile(const std::vector<bool>& isColorized, const std::vector<bool>& isHinted);
    explicit PartialObjectProfile(const engine::JsonNode& node) : PartsProfile(node) {}
    void RestoreState(std::vector<bool>& colorized, std::vector<bool>& hinted) const;
    void UpdateHintFlags(std::vector<bool>& hinted) const;
};

struct PlateProfile : PartialObjectProfile {
    using PartialObjectProfile::PartialObjectProfile;
};

struct LayerProfile {
    std::vector<OutlineObjectProfile> pieces;
    std::vector<OutlineObjectProfile> topping;
    std::vector<OutlineObjectProfile> ribbon;
    std::vector<GarnitureProfile> garnitures;

    LayerProfile() = default;
    explicit LayerProfile(const LayerInfo& layer);
    explicit LayerProfile(const engine::JsonNode& node);
    bool IsColorizationStarted() const;
    void RestoreState(LayerInfo& layer) const;
    void UpdateHintFlagsOnCake(LayerInfo& layer) const;
    engine::JsonNode ToNode() const;
};

class CakeProfile {
  public:
    std::vector<LayerProfile> layers;
    std::vector<DecorProfile> decors;
    PartialObjectProfile plate;
    PartialObjectProfile back;
    PartialObjectProfile table;

    CakeProfile() = default;
    explicit CakeProfile(const CakeInfo& cake);
    explicit CakeProfile(const engine::JsonNode& node);

    bool IsColorizationStarted() const;
    // Writes the colored and hinted flags into `cake`, over the entries both have.
    void RestoreCakeState(CakeInfo& cake) const;
    // The same walk for the hinted flags only.
    void UpdateHintFlagsOnCake(CakeInfo& cake) const;
    // 0..1: colored pieces and started objects over all of them.
    float CalculateProgress() const;

    engine::JsonNode ToNode() const;
    // Compact, as stored.
    std::string ToJSON() const;
};

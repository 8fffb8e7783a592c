#pragma once
// Particle effects of the catalogue: an effect with its designer folder and
// its tree of color variations (ParticleData), its flat stored form
// (ParticleDataUnrecursive) and the designer's selection (ParticleInfo).

#include <memory>
#include <string>
#include <vector>

#include "cake/color_variation_data.h"
#include "cake/matchable.h"

namespace engine {
class JsonNode;
}

class ParticleData {
  public:
    std::string id;
    // One of the catalogue's `particleFolders`.
    std::string folder;
    std::vector<std::shared_ptr<ColorVariationData>> colors;

    ParticleData() = default;
    // "id" and "cols" only; the folder is not part of this form.
    explicit ParticleData(const engine::JsonNode& json);

    std::shared_ptr<ColorVariationData> GetColorData(const std::string& colorId) const;
    std::vector<std::string> GetColorsIds() const;
};

class ParticleDataUnrecursive {
  public:
    std::string id;
    std::string folder;
    std::vector<ColorVariationDataUnrecursive> cols;

    ParticleDataUnrecursive() = default;
    explicit ParticleDataUnrecursive(const ParticleData& proto);
    explicit ParticleDataUnrecursive(const engine::JsonNode& json);

    std::shared_ptr<ParticleData> ToRecursive() const;
};

class ParticleInfo : public IMatchable<ParticleInfo> {
  public:
    static constexpr const char* emptyFolder = "None";
    static constexpr const char* emptyParticleId = "None";
    static constexpr const char* noColorId = "None";

    std::string id = emptyParticleId;
    std::string colorId = noColorId;

    ParticleInfo() = default;
    explicit ParticleInfo(const engine::JsonNode& jsonNode);

    std::shared_ptr<ParticleInfo> Clone() const { return std::make_shared<ParticleInfo>(*this); }
    std::string GetJSON() const;
    bool Match(const ParticleInfo* other) const override;
};

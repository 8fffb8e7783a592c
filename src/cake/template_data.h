#pragma once
// Templates and shapes of the item catalogue: plain records, filled from the
// catalogue pack (Datas) or by the layer constructor, and read by the
// template constructors of CakeInfo and LayerInfo.

#include <glm/vec3.hpp>
#include <string>
#include <vector>

// One tier shape: its name (the key that definitions and tiers use), its body height at scale 1
// and the resting height of garnishes on it.
struct ShapeData {
    std::string name;
    float height = 0.f;
    float garnitureHeight = 0.f;
};

// One tier of a template.
struct LayerDescription {
    static constexpr const char* defaultShape = "Round";
    static constexpr float defaultScale = 1.f;
    static constexpr float defaultHeight = 0.11f;

    std::string shape = defaultShape;
    float scale = defaultScale;
    float height = defaultHeight;
    float rotation = 0.f;
    std::string defaultBaseId;
    std::string defaultColorId;
    glm::vec3 offset{0.f};
};

// A cake template of the catalogue.
struct TemplateData {
    std::string id;
    std::vector<LayerDescription> layers;
};

// The layer constructor's own template, kept between scenes.
struct TemplateInfo {
    std::vector<LayerDescription> layers;
};

// A target cake of the cake-matching tool.
struct TargetCakeData {
    std::string id;
};

// A cake author.
struct AuthorInfo {
    std::string name;
    std::string displayName;
};

/*
 * Converts vectors and ranges between JSON nodes and the compact text of the cake format.
 */
#include "base/json_utils.h"

#include "engine/text/number_text.h"

glm::vec3 JSONUtils::GetVector3(const engine::JsonNode& node) {
    return GetVector3(node, glm::vec3(0.f));
}

glm::vec3 JSONUtils::GetVector3(const engine::JsonNode& node, glm::vec3 defaultValue) {
    // The default replaces a null node as a whole, not single keys: {"x":2} with default (1, 1, 1)
    // reads as (2, 0, 0).
    if (node.isNull()) return defaultValue;
    return {node["x"].AsFloat(), node["y"].AsFloat(), node["z"].AsFloat()};
}

Tortavia::Range2 JSONUtils::GetRange(const engine::JsonNode& node) {
    // Both ends are taken as read; min is not checked against max.
    return {node["min"].AsFloat(), node["max"].AsFloat()};
}

std::string JSONUtils::GetJSON(glm::vec3 v) {
    return "{\"x\":" + engine::FloatToString(v.x) + ",\"y\":" + engine::FloatToString(v.y) +
           ",\"z\":" + engine::FloatToString(v.z) + "}";
}

std::string JSONUtils::GetJSON(const Tortavia::Range2& r) {
    return "{\"min\":" + engine::FloatToString(r.min) + ",\"max\":" + engine::FloatToString(r.max) +
           "}";
}

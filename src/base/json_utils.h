#pragma once
// JSONUtils: the pieces of the hand-written cake JSON that many records share:
// 3D vectors as {"x","y","z"} and float ranges as {"min","max"}. Floats are
// written locale-free at seven significant digits, like every float of the
// cake format; reading is tolerant (a missing key or bad number reads as 0).

#include <glm/glm.hpp>
#include <string>

#include "base/range2.h"
#include "engine/storage/json_node.h"

class JSONUtils {
  public:
    // Zero when the node is null or missing.
    static glm::vec3 GetVector3(const engine::JsonNode& node);
    static glm::vec3 GetVector3(const engine::JsonNode& node, glm::vec3 defaultValue);
    static Tortavia::Range2 GetRange(const engine::JsonNode& node);
    static std::string GetJSON(glm::vec3 v);
    static std::string GetJSON(const Tortavia::Range2& r);
};

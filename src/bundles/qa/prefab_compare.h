#pragma once
// The model half of the bundle QA: whether an item's Android and iOS builds
// are the same model, compared structurally on their scene copies -
// renderers, meshes, materials, shaders with their color and texture
// properties, and colliders - and the bundle summary of what differed.
// Static helpers of BundleCheckPrefabs; names in the reasons are those of
// the Android side.

#include <cstdint>
#include <string>
#include <vector>

#include "cake/bundle_def.h"

namespace engine {
class Node;
}

class BundleCheckPrefabs {
  public:
    // True when equal; otherwise false and `error` says what differed first.
    static bool ComparePrefabs(const engine::Node& go1, const engine::Node& go2,
                               std::string& error);
    // The first object of `gameObjects` with that name, or null.
    static engine::Node* LookUp(const std::vector<engine::Node*>& gameObjects,
                                const std::string& name);
    static void ClearChildren(engine::Node& parent);

    struct BundleIssues {
        std::vector<std::string> missingAndroid, missingIos, mismatched, excessiveAndroid,
            excessiveIos;
        std::int64_t androidSize = 0, iosSize = 0;
    };
    // "Bundle <name> issues:\n..." or empty when nothing differed.
    static std::string Summary(const BundleDef& def, const BundleIssues& issues);
};

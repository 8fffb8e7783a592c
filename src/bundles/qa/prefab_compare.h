#pragma once
// BundleCheckPrefabs: the model page of the bundle QA screen. For every
// bundle of one item kind it fetches the Android and the iOS build straight
// from the content server, places each item of both builds side by side
// under the kind's anchors, compares them structurally - renderers, meshes,
// materials, shaders with their color and texture properties, colliders -
// and writes a report folder for each item that differs and a summary for
// each bundle whose item lists or sizes differ. Names in the reasons are
// those of the Android side. A component of the "BundleQA" screen; nothing
// of the game itself uses it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <unordered_map>
#include <string>
#include <vector>

#include "cake/bundle_def.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

class BundleCheckPrefabs : public engine::Cloneable<BundleCheckPrefabs> {
  public:
    // One anchor per item kind; the copies under test are its children.
    struct PivotsHolder {
        engine::Ref<engine::Node> basePivot, toppingPivot, ribbonPivot, garniturePivot,
            decorPivot, platePivot, tablePivot, backgroundPivot;
        void Clear();
    };

    struct BundleParams {
        BundleDef bundleDef;
        std::string urlBase;              // the server folder, without the platform part
        std::vector<std::string> assets;  // item names in catalogue order
        std::vector<engine::Node*> androidPrefabs, iosPrefabs;
        std::int64_t androidSize = 0, iosSize = 0;
        // False for items whose bundle the catalogue does not list: nothing
        // is fetched and every item is reported missing.
        bool inCatalogue = true;
    };

    std::filesystem::path reportsPath;
    PivotsHolder androidHolder, iosHolder;
    engine::Ref<engine::Text> bundleNameLabel;
    engine::Ref<engine::Text> prefabNameLabel;

    void OnCheckBasePrefabsButtonClick();
    void OnCheckToppingPrefabsButtonClick();
    void OnCheckRibbonPrefabsButtonClick();
    void OnCheckGarnituresPrefabsButtonClick();
    void OnCheckDecorPrefabsButtonClick();
    void OnCheckPlatePrefabsButtonClick();
    void OnCheckTablePrefabsButtonClick();
    void OnCheckBackgroundsPrefabsButtonClick();

    // An item as the check sees it: its name and the name of its bundle.
    struct Item {
        std::string name, bundle;
    };
    // Groups `items` by bundle, in the order their bundles first appear, and starts the check.
    void CheckItemsPrefabs(const std::vector<Item>& items,
                           const std::unordered_map<std::string, BundleDef>& bundles,
                           const std::string& downloadPath, engine::Node* androidPivot,
                           engine::Node* iosPivot);
    std::vector<BundleParams> Group(const std::vector<Item>& items,
                                    const std::unordered_map<std::string, BundleDef>& bundles,
                                    const std::string& downloadPath) const;
    engine::Routine CheckBundlesRoutine(std::vector<BundleParams> bundleParams,
                                        engine::Ref<engine::Node> androidPivot,
                                        engine::Ref<engine::Node> iosPivot);
    engine::Routine LoadBundle(BundleParams& bundleParams);
    engine::Routine CheckBundle(BundleParams& bundleParams, engine::Ref<engine::Node> androidPivot,
                                engine::Ref<engine::Node> iosPivot);
    void ClearHolders();
    void Report(const std::string& folder, const std::string& message, bool screenshot);

    bool running() const { return running_; }
    void Awake() override;
    void OnDestroy() override;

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

  private:
    // Holds the objects loaded from the builds, inactive, until their bundle is checked.
    engine::Node& Loaded();
    static void Destroy(std::vector<engine::Node*>& objects);
    engine::Ref<engine::Node> loaded_;
    bool running_ = false;
};

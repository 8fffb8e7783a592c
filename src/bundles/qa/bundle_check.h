#pragma once
// BundleCheck: the developer's check that the content server's Android and
// iOS builds of every thumbnail and level preview show the same picture. For
// each bundle of the chosen kind it fetches both builds straight from the
// server (never from the cache, which it empties of that bundle before and
// after), shows the pictures side by side, compares them pixel by pixel and
// writes a report folder - report.txt, screenshot.png and, for a content
// difference, both pictures - for every problem. BundleCheckTabs switches
// the tool's pages.
//
// Components of the "BundleQA" screen; each check is one routine on it that
// walks its list to the end. Nothing of the game itself uses them.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cake/bundle_def.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Bundle;
class BundleRequest;
class RawImage;
class Selectable;
class Text;
class Texture;
}  // namespace engine

class BundleCheck : public engine::Cloneable<BundleCheck> {
  public:
    struct BundleParams {
        std::string urlBase;  // the server folder, without the platform part
        std::string asset;
        BundleDef bundleDef;
        std::shared_ptr<engine::Texture> androidTex;
        std::shared_ptr<engine::Texture> iosTex;
        // False for an item the catalogue lists no thumbnail bundle for: it
        // is reported missing without a fetch.
        bool inCatalogue = true;
    };

    static constexpr int kChannelLimit = 20;
    static constexpr float kMinEquality = 0.75f;

    engine::Ref<engine::Text> bundleNameLabel;
    engine::Ref<engine::Text> statusLabel;
    engine::Ref<engine::RawImage> androidThumbnailImage;
    engine::Ref<engine::RawImage> iosThumbnailImage;
    std::filesystem::path reportsPath;

    void OnCheckBaseThumbnailsButtonClick();
    void OnCheckToppingThumbnailsButtonClick();
    void OnCheckRibbonThumbnailsButtonClick();
    void OnCheckDecorThumbnailsButtonClick();
    void OnCheckGarnitureThumbnailsButtonClick();
    void OnCheckTableThumbnailsButtonClick();
    void OnCheckPlateThumbnailsButtonClick();
    void OnCheckBackgroundThumbnailsButtonClick();
    void OnCheckLevelThumbnailsButtonClick();
    void OnListReportsButtonClick();

    // Thumbnail entries of `names` (item names) under `downloadPath`; an item
    // whose thumbnail has no catalogue record is checked all the same and
    // reported as missing, since the server cannot be asked for it by version.
    std::vector<BundleParams> ItemsThumbnails(const std::vector<std::string>& names,
                                              const std::string& downloadPath) const;
    // The color and black-and-white preview of every level of the shipped catalogue.
    std::vector<BundleParams> LevelPreviews() const;
    void CheckItemsThumbnails(const std::vector<std::string>& names,
                              const std::string& downloadPath);
    engine::Routine CheckBundlesRoutine(std::vector<BundleParams> bundleParams);
    engine::Routine LoadBundle(BundleParams& bundleParams);
    std::shared_ptr<engine::Texture> LoadThumbnailFromBundle(const engine::Bundle& assetBundle,
                                                             engine::RawImage* image,
                                                             const std::string& assetName);
    static std::shared_ptr<engine::Texture> DuplicateTexture(const engine::Texture& source);
    void CheckThumbnails(BundleParams& bundleParams);
    static bool ComparePixels(const std::uint8_t* a, const std::uint8_t* b, int limit);
    void Report(const std::string& folder, const std::string& message);

    // Shared by both pages. Fetches the Android, then the iOS build of bundle `name` from
    // `urlBase` + "/android/" or "/ios/", with every cached copy cleared before and after;
    // `onLoaded(build, address, request)` sees each build that opened (build 0 Android, 1 iOS).
    // Failures are logged as address + " : " + error.
    static engine::Routine FetchBothBuilds(
        std::string urlBase, std::string name,
        std::function<void(int, const std::string&, engine::BundleRequest&)> onLoaded);
    // "BundleQA" in the game's data folder, where both pages write unless told otherwise.
    static std::filesystem::path DefaultReportsPath();
    // Writes report.txt with `message` into `reportsPath`/`folder`, and the screen beside it.
    static void WriteReport(const std::filesystem::path& reportsPath, const std::string& folder,
                            const std::string& message, bool screenshot);
    void ClearOutput();

    bool running() const { return running_; }

    void Awake() override;
    void Start() override;

  private:
    void SetStatus(const std::string& text);
    bool running_ = false;
};

class BundleCheckTabs : public engine::Cloneable<BundleCheckTabs> {
  public:
    struct TabElement {
        engine::Ref<engine::Node> content;
        engine::Ref<engine::Selectable> button;
    };
    std::vector<TabElement> tabs;

    void OnTabSelect(int index);
    void Start() override { OnTabSelect(0); }
};

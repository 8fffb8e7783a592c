#pragma once
// HCLevelList: a window listing every episode and level of the shipped level
// catalogue, each level a cell with its preview, narrowed by a search over
// episode paths; it reports the level picked. Only the episode blocks in
// view exist: blocks scrolling out are reused for those scrolling in, so a
// long catalogue costs no more than one screen of cells. The opener sets the
// title, may clear autoClose and listens to OnLevelSelect. HCEpisode is an
// episode block, HCLevel a level cell, HCLevelItem a cell that opens its
// level itself. The window owns its blocks; a block owns its cells.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/object.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "app/windows/center_window.h"

namespace engine {
class CanvasGroup;
class InputField;
class Node;
class RectTransform;
class ScrollRect;
class Text;
class UiImage;
}  // namespace engine
namespace Tortavia::Bundles {
class AssetBundleEntity;
}
class EpisodeInfo;
class LevelInfo;
class LevelProfile;

class HCLevel : public engine::Cloneable<HCLevel> {
  public:
    engine::Event<HCLevel*> OnSelect;
    engine::Ref<engine::UiImage> icon;
    engine::Ref<engine::Text> label;
    std::shared_ptr<EpisodeInfo> episode;
    std::shared_ptr<LevelInfo> level;
    std::shared_ptr<Tortavia::Bundles::AssetBundleEntity> previewBundle;
    bool previewLoaded = false;

    void OnClick() { OnSelect.Invoke(this); }
    void Refresh();
    void LoadPreview();
    void Unbind();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void DownloadPreview();
    void StopAwaiting();
    void OnPreviewLoaded(const std::shared_ptr<Tortavia::Bundles::AssetBundleEntity>& entity);
};

class HCEpisode : public engine::Cloneable<HCEpisode> {
  public:
    engine::Ref<engine::Text> titleObject;
    int index = -1;
    std::shared_ptr<EpisodeInfo> episode;
    std::vector<engine::Ref<HCLevel>> levels;

    void SetTitle(const std::string& text);
    void Refresh();
    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override { titleObject.Remap(remap); }
};

// A cell that opens its level in a level scene.
class HCLevelItem : public engine::Cloneable<HCLevelItem> {
  public:
    enum class Scene { Current = 0, HCRegularLevel = 1, HCSilhouetteLevel = 2 };
    std::shared_ptr<LevelProfile> levelProfile;
    Scene loadInScene = Scene::Current;

    void OnButtonClick() { LoadLevel(); }
    void LoadLevel();
};

class HCLevelList : public engine::Cloneable<HCLevelList, CenterWindow> {
  public:
    static constexpr const char* kName = "HCLevelList";
    static constexpr int kColumns = 4;
    static constexpr float kRowHeight = 320.f;
    static constexpr float kRowGap = 30.f;
    static constexpr float kHeadHeight = 210.f;
    static constexpr float kBlockGap = 30.f;
    // A layout build slower than this is reported.
    static constexpr float kSlowBuildMs = 200.f;

    struct EpisodePlace {
        float start = 0.f;
        float end = 0.f;
        bool InPlace(float pos) const { return start <= pos && pos <= end; }
        std::string ToString() const;
    };

    engine::Event<std::shared_ptr<EpisodeInfo>, std::shared_ptr<LevelInfo>> OnLevelSelect;
    // The hidden templates that blocks and cells are copied from; new blocks go under the block template's parent.
    engine::Ref<engine::Node> sourceHCLevelItem;
    engine::Ref<engine::Node> sourceEpisodeItem;
    engine::Ref<engine::ScrollRect> scrollRect;
    std::vector<engine::Ref<HCEpisode>> episodeItems;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> notes;
    std::vector<engine::Ref<engine::CanvasGroup>> searchCanvasGroups;
    engine::Ref<engine::InputField> searchInput;
    bool showSearch = false;
    std::vector<std::shared_ptr<EpisodeInfo>> allEpisodes;
    std::vector<std::shared_ptr<EpisodeInfo>> episodes;
    bool initialized = false;
    std::vector<EpisodePlace> itemPlaces;
    float height = 0.f;
    float itemAverageHeight = 0.f;
    // Working lists of one arrangement, empty between arrangements.
    std::vector<std::shared_ptr<EpisodeInfo>> placedData;
    std::vector<engine::Ref<HCEpisode>> placedItems;
    std::vector<engine::Ref<HCEpisode>> unplacedItems;

    bool autoClose() const { return autoClose_; }
    void SetAutoClose(bool value) { autoClose_ = value; }

    static float BlockHeight(int levelCount);
    // The first and last episode whose places meet the view from `pos` (content units) down `view`.
    static std::pair<int, int> VisibleRange(const std::vector<EpisodePlace>& places, float averageHeight, float pos,
                                            float view);

    void OnSearchButtonClick();
    void OnClearButtonClick();
    void OnSearchInputEnd(const std::string& text);
    void OnScrollChanged(glm::vec2 position);
    void RemoveAllEpisodes();
    // Reads the catalogue (last episode first) and shows all of it.
    void LoadCatalogue();
    void ApplyFilter(const std::string& text);
    // Places the blocks for `position`: 0 the top of the content, 1 its bottom.
    void Arrange(float position);

    HCLevelList();
    void Start() override;
    void Update() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void Build();
    void UpdateSearchControls();
    void Fill(HCEpisode& block, const std::shared_ptr<EpisodeInfo>& episode);
    HCEpisode* MakeBlock();
    HCLevel* MakeCell(HCEpisode& block);
    void DestroyBlock(HCEpisode& block);
    void OnLevelSelected(HCLevel* cell);
    engine::RectTransform* content() const;
    bool autoClose_ = true;
    engine::Subscription scrollSubscription_{};
};

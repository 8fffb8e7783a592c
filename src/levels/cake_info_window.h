#pragma once
// CakeInfoWindow: a window about one level: its colored and its
// black-and-white preview (two toggles switch between them), and a caption
// with the episode, the level number and, when the level has one, its
// author. The outline picture follows the color scheme while the window is
// open. For the play-test level there is nothing to fetch, so the pictures
// and toggles are hidden. The opener sets the level before the window's
// first frame; without one the window takes the level being played.
// Opened from a coloring level, it also carries the studio's tools for that
// level (edit its cake, keep only what is colored, open another cake); the
// opener hands them in, and without them their row stays hidden.
#include <functional>
#include <memory>

#include "app/windows/center_window.h"
#include "engine/core/object.h"

namespace engine {
class Node;
class RectTransform;
class Text;
class UiImage;
}  // namespace engine
namespace Tortavia::Bundles {
class AssetBundleEntity;
}
class LevelProfile;

class CakeInfoWindow : public engine::Cloneable<CakeInfoWindow, CenterWindow> {
  public:
    static constexpr const char* kName = "CakeInfoWindow";

    std::shared_ptr<LevelProfile> levelProfile;
    engine::Ref<engine::RectTransform> imageContainer;
    engine::Ref<engine::UiImage> coloredPreviewImage, bwPreviewImage;
    engine::Ref<engine::Text> infoCaption;
    engine::Ref<engine::Node> toggleGroup;
    engine::Ref<engine::Node> studioRow;

    // The studio's tools for the level on show; each closes the window first.
    std::function<void()> onEdit, onRemoveUncolored, onOpenCake;

    // "Episode: <path>\nCake: <id>", and "\nAuthor: <author>" when there is one.
    static std::string Caption(const LevelProfile& level);

    void ShowColoredPreview();
    void ShowBwPreview();
    // A tap on the picture: the picture on show zooms up into its own window, where it can be
    // looked at closely. Nothing happens while it has not arrived.
    void ZoomPreview();
    void OnEditButtonClick() { Run(onEdit); }
    void OnRemoveButtonClick() { Run(onRemoveUncolored); }
    void OnOpenCakeButtonClick() { Run(onOpenCake); }
    bool downloading() const { return coloredPreviewBundleEntiry || bwPreviewBundleEntity; }

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void Run(const std::function<void()>& tool);
    void OnColoredLoaded(const std::shared_ptr<Tortavia::Bundles::AssetBundleEntity>& entity);
    void OnColoredFailed(const std::shared_ptr<Tortavia::Bundles::AssetBundleEntity>& entity);
    void OnBwLoaded(const std::shared_ptr<Tortavia::Bundles::AssetBundleEntity>& entity);
    void OnBwFailed(const std::shared_ptr<Tortavia::Bundles::AssetBundleEntity>& entity);
    void Leave(const std::shared_ptr<Tortavia::Bundles::AssetBundleEntity>& entity);
    void Take(const std::shared_ptr<Tortavia::Bundles::AssetBundleEntity>& entity, const char* asset, engine::UiImage* image);
    std::shared_ptr<Tortavia::Bundles::AssetBundleEntity> coloredPreviewBundleEntiry;
    std::shared_ptr<Tortavia::Bundles::AssetBundleEntity> bwPreviewBundleEntity;
};

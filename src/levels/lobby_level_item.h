#pragma once
// LobbyLevelItem: one level in an episode card's strip — the cake's picture
// in a frame of the level's ratio, a progress ring while it is partly
// colored, a check mark when it is done but its episode is not. The picture
// is the partial-progress image the coloring game saved for the current
// color scheme (uncompleted levels only), else the preview bundle: colored
// for a completed level, black-and-white otherwise. Tapping it opens the
// level, unless the list was still moving fast when the finger went down.
//
// A component on a pooled template; the card fills it with SetData and
// empties it with ClearData. It owns the partial image it loaded and holds a
// preview bundle only until its picture is taken.
#include <functional>
#include <memory>
#include <string>

#include "app/look/level_dark_material.h"
#include "bundles/asset_bundle_entity.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class CanvasGroup;
class Node;
class RectTransform;
class ScrollRect;
class Sprite;
class Texture;
class UiImage;
struct Rect;
}  // namespace engine
class LevelItemSelection;
class LevelProfile;
namespace engine {
class UiMaterial;
}
class UIPaletteImage;

class LobbyLevelItem : public engine::Cloneable<LobbyLevelItem>, public engine::IPointerDownHandler,
                       public engine::IPointerClickHandler {
  public:
    static constexpr float fadeDuration = 0.5f;
    // A tap while the strip or the list ran faster than this (units per second) only stops them.
    static constexpr float kTapVelocityLimit = 50.f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::UiImage> preview;
    engine::Ref<engine::UiImage> placeholder;
    engine::Ref<engine::RectTransform> borders;
    float borderWidth = 3.f;
    engine::Ref<engine::Node> progress;
    engine::Ref<engine::UiImage> progressImage;
    engine::Ref<engine::Node> check;
    engine::Ref<engine::UiImage> borderImage;
    // The frame's palette color, on the thumbnail's own object; it colors the frame only while active.
    engine::Ref<UIPaletteImage> borderPaletteImage;
    // The card's strip and the list; their speeds gate the tap.
    engine::Ref<engine::ScrollRect> parentScroll;
    engine::Ref<engine::ScrollRect> listScroll;

    // The current color scheme's name ("Light", "Dark"), from the palette.
    static inline std::function<std::string()> schemeName = [] { return std::string("Light"); };

    void SetData(std::shared_ptr<LevelProfile> levelProfile, float width);
    void ClearData();
    const std::shared_ptr<LevelProfile>& profile() const { return profile_; }
    bool isPreviewLoaded() const;
    float Height() const;

    // The picture's size for a column of `columnWidth`; sizes the frame around it.
    glm::vec2 CreateFrame(float columnWidth);
    void UpdateProgress();
    void LoadPreview();
    bool TryLoadPartialPreview();
    void DownloadPreview();
    // The highlight of the next level to play, made under the thumbnail while it shows that level.
    static constexpr const char* kSelectionTemplate = "Lobby/LevelList/Selection";
    void CheckForSelection();
    void SetSelectionVisible(bool visible);
    LevelItemSelection* selection() const { return selection_.get(); }
    void OnScoreChange();
    void OnColorSchemeChanged();
    // Shared by every thumbnail: the outline picture drawn light on dark, and the placeholder's look.
    static const std::shared_ptr<engine::UiMaterial>& DarkMaterial();
    static const std::shared_ptr<engine::UiMaterial>& LoadingMaterial(bool dark);
    static constexpr const char* kDarkMaterialName = LevelDarkMaterial::kName;
    static constexpr const char* kLoadingMaterialName = "Lobby/LevelList/Loading";
    static constexpr const char* kLoadingDarkMaterialName = "Lobby/LevelList/LoadingDark";

    void OnButtonClick();
    void LoadLevel();
    void EnterColoringScene();
    void ReleaseResourcesAndUnsubscribe();

    // The centred part of a `width` x `height` picture that has the ratio previewWidth : previewHeight.
    static engine::Rect CropToRatio(int width, int height, int previewWidth, int previewHeight);
    std::string PartialPreviewFile() const;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void OnPreviewBundleLoaded(const Tortavia::Bundles::AssetBundleEntityPtr& entity);
    void OnPreviewBundleFailed(const Tortavia::Bundles::AssetBundleEntityPtr& entity);
    void ForgetBundle(const Tortavia::Bundles::AssetBundleEntityPtr& entity);
    void ShowPicture(std::shared_ptr<engine::Sprite> sprite, bool fade);
    void ShowPlaceholder();
    void ReleasePartialPreview();
    void EnableBorder();
    // The scheme `schemeName` gives, "Light" while it gives none.
    static std::string SchemeNow();
    // The preview's material for the scheme and the picture it shows.
    void ApplyPreviewLook();

    std::shared_ptr<LevelProfile> profile_;
    Tortavia::Bundles::AssetBundleEntityPtr previewBundleEntity_;
    bool previewBundleUnloaded_ = true;
    bool isFadePreview_ = false;
    // The finished cake's bundle had no dark picture when the dark scheme asked for one.
    bool lightPictureOnly_ = false;
    std::shared_ptr<engine::Texture> partialPreviewTex_;
    std::shared_ptr<engine::Sprite> partialPreviewSprite_;
    float velocityAtDown_ = 0.f;
    float previewAlpha_ = 1.f;
    engine::Tween fadeTween_;
    engine::Ref<LevelItemSelection> selection_;
    bool subscribed_ = false;
};

/*
 * Fills a window with one level's two preview pictures and its caption. Start settles on the
 * level, sizes the picture frame and starts both downloads, each held in its own member until its
 * success or failure handler runs. Success goes through Take, which turns the bundle's texture
 * into a sprite; both outcomes detach the handlers and clear the member, which is how
 * downloading() knows that work is pending. Destroying the window detaches whatever is still
 * running.
 */
#include "levels/cake_info_window.h"

#include "app/look/palette_widgets.h"
#include "app/windows/windows_manager.h"
#include "bundles/asset_bundle_entity.h"
#include "bundles/asset_bundle_manager.h"
#include "engine/assets/bundle.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "levels/colored_preview.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "levels/level_info.h"
#include "levels/level_profile.h"
#include "levels/level_select_window.h"

using namespace Tortavia::Bundles;

void CakeInfoWindow::RemapRefs(const engine::RefRemap& remap) {
    CenterWindow::RemapRefs(remap);
    imageContainer.Remap(remap);
    coloredPreviewImage.Remap(remap);
    bwPreviewImage.Remap(remap);
    infoCaption.Remap(remap);
    toggleGroup.Remap(remap);
    studioRow.Remap(remap);
}

std::string CakeInfoWindow::Caption(const LevelProfile& level) {
    std::string text = "Episode: " + level.episode().Path() + "\nCake: " + level.Id();
    if (!level.info().author.empty()) text += "\nAuthor: " + level.info().author;
    return text;
}

void CakeInfoWindow::Start() {
    CenterWindow::Start();
    auto data = GameData::current();
    // The three tools are looked at only here, so the opener has to set them before Start; one
    // that is set is enough to show the whole row.
    if (studioRow) studioRow->SetActive(onEdit || onRemoveUncolored || onOpenCake);
    if (!levelProfile && data) levelProfile = data->currentLevel();
    if (!levelProfile) return;
    const LevelInfo& info = levelProfile->info();
    // Keeps the frame's height and fits its width to the picture's proportions: a height of 400
    // with a 1200 by 800 preview gives a width of 600. A preview height of zero would divide by
    // zero, so the width then stays as laid out.
    if (imageContainer && info.previewHeight > 0)
        imageContainer->SetWidth(imageContainer->height() * static_cast<float>(info.previewWidth) /
                                 static_cast<float>(info.previewHeight));
    // Without game data no level can be recognised as the test level, and the previews are fetched
    // as usual.
    const bool testLevel = data && levelProfile == data->testLevel();
    if (!testLevel) {
        coloredPreviewBundleEntiry = AssetBundleManager::GetBundle(levelProfile->GetPreviewUrl(), info.androidPreviewChecksum);
        bwPreviewBundleEntity = AssetBundleManager::GetBundle(levelProfile->GetBwPreviewUrl(), info.androidPreviewBwChecksum);
        // Either may answer at once from memory, so each download is started from a copy.
        auto colored = coloredPreviewBundleEntiry, bw = bwPreviewBundleEntity;
        BundleEntityExtensions::Download(colored, this, &CakeInfoWindow::OnColoredLoaded, &CakeInfoWindow::OnColoredFailed);
        BundleEntityExtensions::Download(bw, this, &CakeInfoWindow::OnBwLoaded, &CakeInfoWindow::OnBwFailed);
    }
    if (infoCaption) infoCaption->SetText(Caption(*levelProfile));
    if (testLevel) {
        if (toggleGroup) toggleGroup->SetActive(false);
        if (imageContainer) imageContainer->node().SetActive(false);
        return;
    }
    ShowColoredPreview();
}

void CakeInfoWindow::Run(const std::function<void()>& tool) {
    if (!tool) return;
    // The tools open windows and scenes of their own, which this one would stand over.
    const auto keep = tool;
    // The parameter refers to a member of this window, so the copy is what stays callable should
    // closing destroy the window. After Close nothing here may touch a member.
    Close();
    keep();
}

// A download may outlast the window, and its handlers are bound to this object, so they are
// removed before the entities are released. A member already cleared by its handler needs no more
// work.
void CakeInfoWindow::OnDestroy() {
    if (coloredPreviewBundleEntiry) Leave(coloredPreviewBundleEntiry);
    if (bwPreviewBundleEntity) Leave(bwPreviewBundleEntity);
    coloredPreviewBundleEntiry.reset();
    bwPreviewBundleEntity.reset();
}

// Removes both handlers whichever event fired, since only one outcome is awaited.
void CakeInfoWindow::Leave(const std::shared_ptr<AssetBundleEntity>& entity) {
    entity->OnLoadingComplete.RemoveOwner(this);
    entity->OnLoadingFailed.RemoveOwner(this);
}

void CakeInfoWindow::Take(const std::shared_ptr<AssetBundleEntity>& entity, const char* asset, engine::UiImage* image) {
    // Detaching comes first so that the early returns below leave no handler behind.
    Leave(entity);
    // A finished download can still come without a bundle: the picture then stays empty.
    if (!entity->assetBundle()) {
        engine::Log::Error("bundleEntity.assetBundle is NULL");
        return;
    }
    // This starts as the requested name and is handed to the colored load; the sprite, the error
    // message and the light or dark test below all use it in place of the original argument.
    std::string error, taken = asset;
    std::shared_ptr<engine::Texture> texture;
    const bool colored = asset == ColoredPreview::kAsset;
    if (colored)
        texture = ColoredPreview::Load(*entity->assetBundle(), IsDarkScheme(), taken, &error);
    else
        texture = entity->assetBundle()->LoadTexture(asset, &error);
    if (!texture) {
        engine::Log::Error("Asset {} from bundle {} is NULL", taken, entity->url());
        return;
    }
    if (image) {
        image->SetSprite(engine::Sprite::Create(texture, {}, taken));
        // White at full opacity drops any tint the image had, so the picture shows in its own
        // colors.
        image->SetColor({1.f, 1.f, 1.f, 1.f});
        // The dark scheme's own picture shows as it was shot; the light one at dusk.
        if (auto* look = colored ? image->GetComponent<UIPaletteImageMaterial>() : nullptr) {
            // The material has to be cleared before Apply, which puts the component's settings
            // into effect.
            if (!ColoredPreview::IsLight(taken)) look->DarkMaterial = nullptr;
            look->Apply();
        }
    }
}

void CakeInfoWindow::OnColoredLoaded(const std::shared_ptr<AssetBundleEntity>& entity) {
    Take(entity, ColoredPreview::kAsset.data(), coloredPreviewImage.get());
    // Cleared even when Take found no bundle or texture, so downloading() does not stay true after
    // a failed load.
    coloredPreviewBundleEntiry.reset();
}

// The image keeps whatever it showed before, and no new attempt is made from here.
void CakeInfoWindow::OnColoredFailed(const std::shared_ptr<AssetBundleEntity>& entity) {
    Leave(entity);
    coloredPreviewBundleEntiry.reset();
}

void CakeInfoWindow::OnBwLoaded(const std::shared_ptr<AssetBundleEntity>& entity) {
    Take(entity, "preview_bw", bwPreviewImage.get());
    bwPreviewBundleEntity.reset();
}

void CakeInfoWindow::OnBwFailed(const std::shared_ptr<AssetBundleEntity>& entity) {
    Leave(entity);
    bwPreviewBundleEntity.reset();
}

// Only the nodes are switched, so the toggles work before the pictures arrive; a late sprite is
// set on its image whether or not that image is visible.
void CakeInfoWindow::ShowColoredPreview() {
    if (coloredPreviewImage) coloredPreviewImage->node().SetActive(true);
    if (bwPreviewImage) bwPreviewImage->node().SetActive(false);
}

void CakeInfoWindow::ShowBwPreview() {
    if (coloredPreviewImage) coloredPreviewImage->node().SetActive(false);
    if (bwPreviewImage) bwPreviewImage->node().SetActive(true);
}

void CakeInfoWindow::ZoomPreview() {
    engine::UiImage* shown = nullptr;
    // The visible image is found by its node's state, so no separate record of the chosen toggle
    // is kept. If both were active, the black-and-white one, being later in the list, would win.
    for (engine::UiImage* image : {coloredPreviewImage.get(), bwPreviewImage.get()})
        if (image && image->node().activeInHierarchy() && image->sprite()) shown = image;
    if (!shown) return;
    // At once: the picture starts from where it sits now, not from a window still moving in.
    if (auto* zoom = WindowsManager::ShowWindow<LevelSelectWindow>(
            WindowsManager::WindowLayer::Dialog, true)) {
        // The origin must be known before the effect plays, because the zoom starts from it.
        zoom->SetOrigin(*shown);
        zoom->PlayEffect();
    }
}

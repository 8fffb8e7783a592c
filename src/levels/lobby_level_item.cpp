/*
 * Runs one level's thumbnail in the list: its frame, picture, progress and selection mark, and the
 * tap that opens the level. SetData binds a level and calls LoadPreview, which reads the saved
 * partial picture from disk or else asks for a bundle; both ways end in ShowPicture. Score, scheme
 * and bundle events reach the item until ClearData or OnDestroy calls
 * ReleaseResourcesAndUnsubscribe. A tap passes through OnButtonClick to LoadLevel, which enters
 * the coloring scene once the catalogue is in.
 */
#include "levels/lobby_level_item.h"

#include <cmath>
#include <filesystem>

#include "app/look/palette_widgets.h"
#include "app/look/ui_palette.h"
#include "app/profile.h"
#include "app/templates.h"
#include "app/windows/windows_manager.h"
#include "bundles/asset_bundle_manager.h"
#include "cake/datas.h"
#include "coloring/hc_silhouette_editor.h"
#include "engine/assets/bundle.h"
#include "engine/core/ease.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/texture.h"
#include "engine/text/unicode.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_material.h"
#include "levels/cake_profile.h"
#include "levels/colored_preview.h"
#include "levels/episode_extension.h"
#include "levels/episode_profile.h"
#include "levels/filter_panel_state.h"
#include "levels/game_data.h"
#include "levels/level_info.h"
#include "levels/level_item_selection.h"
#include "levels/level_list_requests.h"
#include "levels/level_profile.h"
#include "levels/loading_window.h"
#include "levels/lobby_scenes.h"

using namespace Tortavia::Bundles;

void LobbyLevelItem::RemapRefs(const engine::RefRemap& remap) {
    canvasGroup.Remap(remap);
    preview.Remap(remap);
    placeholder.Remap(remap);
    borders.Remap(remap);
    progress.Remap(remap);
    progressImage.Remap(remap);
    check.Remap(remap);
    borderImage.Remap(remap);
    borderPaletteImage.Remap(remap);
}

void LobbyLevelItem::OnDestroy() {
    ReleaseResourcesAndUnsubscribe();
}

// The sprite on the preview is the only record of a loaded picture. ReleaseResourcesAndUnsubscribe
// takes it off, so the next level bound to the item starts from the placeholder again.
bool LobbyLevelItem::isPreviewLoaded() const {
    return preview && preview->sprite() != nullptr;
}
float LobbyLevelItem::Height() const {
    return borders ? borders->height() : 0.f;
}

// `levelProfile` must not be null, since the steps below read it unchecked. `width` is that of the
// whole column, borders included.
void LobbyLevelItem::SetData(std::shared_ptr<LevelProfile> levelProfile, float width) {
    profile_ = std::move(levelProfile);
    // What was learned about the former level's bundle says nothing about this one's.
    lightPictureOnly_ = false;
    UpdateProgress();
    CreateFrame(width);
    // Besides the look, this puts up the placeholder while no picture is set, so it has to come
    // after profile_ is assigned and before LoadPreview.
    OnColorSchemeChanged();
    CheckForSelection();
    OnScoreChange();
    // The check marks a finished level only while its episode is unfinished; in a finished episode
    // no level carries one.
    if (check) check->SetActive(profile_->IsCompleted() && !profile_->episode().IsCompleted());
    if (!borderPaletteImage) borderPaletteImage.Reset(GetComponent<UIPaletteImage>());
    // The border starts clear, with its palette color switched off. This has to precede
    // LoadPreview, which can show a saved picture, and so call EnableBorder, before it returns.
    if (borderPaletteImage) borderPaletteImage->isActive = false;
    if (borderImage) borderImage->SetColor({1.f, 1.f, 1.f, 0.f});
    LoadPreview();
    // SetData may bind another level without a ClearData between; the flag keeps the item to one
    // subscription.
    if (!subscribed_) {
        Profile::OnScoreChange.Add(this, &LobbyLevelItem::OnScoreChange);
        UIPalette::OnColorSchemeChanged().Add(this, &LobbyLevelItem::OnColorSchemeChanged);
        subscribed_ = true;
    }
}

void LobbyLevelItem::CheckForSelection() {
    // Only the item of the next uncompleted level gets a selection, and an existing one is never
    // made twice. In a collapsed episode it is made but not shown, and waits for
    // SetSelectionVisible.
    if (!profile_ || profile_ != LevelListRequests::nextUncompletedLevel || selection_) return;
    engine::Node* made = Templates::Instantiate(kSelectionTemplate, &node());
    selection_.Reset(made ? made->GetComponent<LevelItemSelection>() : nullptr);
    if (selection_ && !profile_->episode().IsCollapsed()) selection_->Show();
}

void LobbyLevelItem::SetSelectionVisible(bool visible) {
    if (!selection_) return;
    if (visible)
        selection_->Show();
    else
        selection_->Hide();
}

void LobbyLevelItem::OnScoreChange() {
    if (canvasGroup) canvasGroup->alpha = 1.f;
    if (selection_) selection_->SetParticlesAlpha(1.f);
}

void LobbyLevelItem::OnColorSchemeChanged() {
    if (!profile_) return;
    const std::string scheme = SchemeNow();
    const bool dark = scheme == "Dark";
    ApplyPreviewLook();
    // With no picture yet there is none to replace. A finished cake's bundle still on its way is
    // read by the scheme in force when it lands, so nothing is asked for again here.
    if (!isPreviewLoaded()) {
        if (placeholder) {
            placeholder->SetColor(UIPalette::GetColor("LevelList_EmptyPreviewFirst"));
            placeholder->SetMaterial(LoadingMaterial(dark));
        }
        ShowPlaceholder();
        return;
    }
    // A saved partial picture belongs to one scheme, and so does a finished cake's own dark
    // picture: the other scheme's is loaded in its place. A light picture in the dark scheme is
    // loaded again only while its bundle may hold a dark one.
    const std::string& name = preview->sprite()->name();
    const bool otherPartial = name.find(LevelProfile::PartialPreviewFileName) != std::string::npos &&
                              name.find(engine::ToLower(scheme)) == std::string::npos;
    const bool otherColored =
        profile_->IsCompleted() && (dark ? ColoredPreview::IsLight(name) && !lightPictureOnly_
                                         : name == ColoredPreview::kDarkAsset);
    if (otherPartial || otherColored) LoadPreview();
}

std::string LobbyLevelItem::SchemeNow() {
    return schemeName ? schemeName() : std::string("Light");
}

void LobbyLevelItem::ApplyPreviewLook() {
    if (!preview || !profile_) return;
    const bool dark = SchemeNow() == "Dark";
    // The outline picture is drawn in negative; a finished cake's light picture at dusk, its dark
    // one as it was shot. A partial preview was taken in the player's own scheme and stays as it
    // was taken.
    std::shared_ptr<engine::UiMaterial> look;
    if (dark && profile_->IsCompleted()) {
        if (!preview->sprite() || ColoredPreview::IsLight(preview->sprite()->name()))
            look = LevelDarkMaterial::Dusk();
    } else if (dark && !profile_->HasPartialPreview()) {
        look = DarkMaterial();
    }
    // `look` is still null in the light scheme, for a dark picture and for a partial preview. It
    // is passed on all the same, so that the material of an earlier scheme does not linger.
    preview->SetMaterial(look);
}

const std::shared_ptr<engine::UiMaterial>& LobbyLevelItem::DarkMaterial() {
    return LevelDarkMaterial::Get();
}

// The shader darkens every second half-band along u + v. At uv (0.05, 0.06) the sum 0.11 times 5
// is 0.55, past the step at 0.5, so the pixel is dimmed: it keeps 96% of its color with the light
// material's 0.04 and 88% with the dark one's 0.12.
const std::shared_ptr<engine::UiMaterial>& LobbyLevelItem::LoadingMaterial(bool dark) {
    // Soft diagonal bands over the placeholder's color: a picture is on its way.
    static const char* kSource =
        "uniform float _Band;\n"
        "vec4 UiShade(vec4 texel, vec4 tint, vec2 uv) {\n"
        "    float band = step(0.5, fract((uv.x + uv.y) * 5.0));\n"
        "    return vec4(tint.rgb * (1.0 - _Band * band), tint.a * texel.a);\n"
        "}\n";
    // Each material is built once, on first use, and shared by all callers; a value changed on it
    // later would show on every placeholder that uses it.
    static const auto light = [] {
        auto m = std::make_shared<engine::UiMaterial>(kLoadingMaterialName, kSource);
        m->SetFloat("_Band", 0.04f);
        return m;
    }();
    static const auto darkLook = [] {
        auto m = std::make_shared<engine::UiMaterial>(kLoadingDarkMaterialName, kSource);
        m->SetFloat("_Band", 0.12f);
        return m;
    }();
    return dark ? darkLook : light;
}

// Leaves the item unbound but reusable: without a profile a tap does nothing, and SetData may bind
// the next level.
void LobbyLevelItem::ClearData() {
    ReleaseResourcesAndUnsubscribe();
    profile_.reset();
}

void LobbyLevelItem::UpdateProgress() {
    const float value =
        !profile_->IsCompleted() && profile_->cake() ? profile_->cake()->CalculateProgress() : 0.f;
    // The bar is for levels under way: 0.4 shows it filled to 0.4, while 0 and 1 hide it.
    // Completed levels and those without a cake count as 0.
    const bool partly = value != 0.f && value != 1.f;
    if (partly && progressImage) progressImage->SetFillAmount(value);
    if (progress) progress->SetActive(partly);
}

// Fits the picture to the column's width and keeps its proportions. With a column of 220, a border
// of 10 and a 400 x 600 picture, the width is 200, the height 600 / (400 / 200) = 300, and the
// frame 220 x 320.
glm::vec2 LobbyLevelItem::CreateFrame(float columnWidth) {
    const auto& info = profile_->info();
    const float width = columnWidth - 2.f * borderWidth;
    const float height =
        static_cast<float>(info.previewHeight) / (static_cast<float>(info.previewWidth) / width);
    const glm::vec2 size{width, height};
    if (preview) preview->rectTransform().SetSizeDelta(size);
    if (placeholder) placeholder->rectTransform().SetSizeDelta(size);
    if (borders) borders->SetSizeDelta({columnWidth, height + 2.f * borderWidth});
    return size;
}

void LobbyLevelItem::ShowPlaceholder() {
    if (isPreviewLoaded()) return;
    if (placeholder) placeholder->node().SetActive(true);
    // The preview turns clear but stays active; ShowPicture brings its alpha back.
    if (preview) preview->SetColor({1.f, 1.f, 1.f, 0.f});
}

// One file per scheme: under "Dark" the name ends in "_dark.png".
std::string LobbyLevelItem::PartialPreviewFile() const {
    return profile_->PartialPreviewPath() + "/" + LevelProfile::PartialPreviewFileName + "_" +
           engine::ToLower(SchemeNow()) + ".png";
}

void LobbyLevelItem::LoadPreview() {
    // The tests run from left to right, so the disk is touched only for an unfinished level that
    // has a partial preview. Any failure there falls back to the bundle.
    if (profile_->IsCompleted() || !profile_->HasPartialPreview() || !TryLoadPartialPreview())
        DownloadPreview();
}

// Gives the largest centred part of a texture that has the preview's proportions. For a square
// preview, a 400 x 300 texture yields x 50, y 0, 300 x 300, and a 300 x 400 one x 0, y 50, 300 x
// 300. previewHeight must not be 0.
engine::Rect LobbyLevelItem::CropToRatio(int width, int height, int previewWidth,
                                         int previewHeight) {
    const float r = static_cast<float>(previewWidth) / static_cast<float>(previewHeight);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    if (w / h > r) return {(w - r * h) / 2.f, 0.f, h * r, h};
    return {0.f, (h - w / r) / 2.f, w, w / r};
}

bool LobbyLevelItem::TryLoadPartialPreview() {
    try {
        const std::string path = PartialPreviewFile();
        std::error_code ec;
        // The error_code overload reports a missing file as false instead of throwing. An item
        // that is not active in the hierarchy is turned away here too.
        if (!std::filesystem::is_regular_file(path, ec) || !node().activeInHierarchy())
            return false;
        std::string error;
        auto texture = engine::Texture::FromFile(path, &error);
        if (!texture) {
            engine::Log::Warning("LobbyLevelItem: the saved preview {} cannot be read: {}", path,
                                 error);
            return false;
        }
        // The old picture is let go only once the new one has been read, so a failed read leaves
        // it in place.
        ReleasePartialPreview();
        texture->SetFilter(engine::TextureFilter::Trilinear);
        partialPreviewTex_ = texture;
        const auto& info = profile_->info();
        partialPreviewSprite_ = engine::Sprite::Create(
            texture,
            CropToRatio(texture->width(), texture->height(), info.previewWidth, info.previewHeight),
            LevelProfile::PartialPreviewFileName);
        // The file was read within this call, with no wait to cover, so the picture appears
        // without a fade.
        ShowPicture(partialPreviewSprite_, false);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "LobbyLevelItem.TryLoadPartialPreview");
        return false;
    }
}

void LobbyLevelItem::DownloadPreview() {
    // From here the item owes a release for the bundle it asks for. Whoever settles that sets the
    // flag, so it is done once.
    previewBundleUnloaded_ = false;
    const auto& info = profile_->info();
    const bool completed = profile_->IsCompleted();
    const std::string url = completed ? profile_->GetPreviewUrl() : profile_->GetBwPreviewUrl();
    const std::uint32_t version =
        completed ? info.androidPreviewChecksum : info.androidPreviewBwChecksum;
    // Asked before the request goes out, as the request could change the answer. Only a picture
    // that was not cached fades in.
    isFadePreview_ = !AssetBundleManager::IsBundleCached(url, version);
    previewBundleEntity_ = AssetBundleManager::GetBundle(url, version);
    BundleEntityExtensions::Download(
        previewBundleEntity_, this, &LobbyLevelItem::OnPreviewBundleLoaded,
        &LobbyLevelItem::OnPreviewBundleFailed, AssetBundleManager::UnloadOptions::DontUnload,
        AssetBundleManager::LoadPriority::Queued);
}

void LobbyLevelItem::ForgetBundle(const AssetBundleEntityPtr& entity) {
    AssetBundleManager::ReleaseBundle(entity, false, false);
    // A later DownloadPreview may have stored another entity by now; that one must stay.
    if (entity == previewBundleEntity_) previewBundleEntity_.reset();
    previewBundleUnloaded_ = true;
}

void LobbyLevelItem::OnPreviewBundleLoaded(const AssetBundleEntityPtr& entity) {
    // Both handlers come off before any way out, so the entity keeps no callback to this item
    // whichever branch follows.
    entity->OnLoadingComplete.Remove(this, &LobbyLevelItem::OnPreviewBundleLoaded);
    entity->OnLoadingFailed.Remove(this, &LobbyLevelItem::OnPreviewBundleFailed);
    if (!entity->assetBundle()) {
        engine::Log::Error("bundleEntity.assetBundle is NULL");
        return;
    }
    // The item may have been hidden while the bundle was loading; the bundle then goes back
    // unused.
    if (!profile_ || !node().activeInHierarchy()) {
        ForgetBundle(entity);
        return;
    }
    std::string asset = "preview_bw", error;
    std::shared_ptr<engine::Texture> texture;
    if (profile_->IsCompleted()) {
        const bool dark = SchemeNow() == "Dark";
        texture = ColoredPreview::Load(*entity->assetBundle(), dark, asset, &error);
        // Remembers that a dark picture was wanted and a light one came, so that
        // OnColorSchemeChanged does not load the same bundle again in search of it.
        lightPictureOnly_ = dark && ColoredPreview::IsLight(asset);
    } else {
        texture = entity->assetBundle()->LoadTexture(asset, &error);
    }
    if (texture) {
        ShowPicture(engine::Sprite::Create(texture, {}, asset), isFadePreview_);
        // The choice of material depends on the sprite's name, so it has to follow ShowPicture,
        // which sets the sprite.
        ApplyPreviewLook();
    } else {
        engine::Log::Error("Asset {} from bundle {} is NULL", asset, entity->url());
    }
    // The picture stays; the bundle goes.
    ForgetBundle(entity);
}

void LobbyLevelItem::OnPreviewBundleFailed(const AssetBundleEntityPtr& entity) {
    entity->OnLoadingComplete.Remove(this, &LobbyLevelItem::OnPreviewBundleLoaded);
    entity->OnLoadingFailed.Remove(this, &LobbyLevelItem::OnPreviewBundleFailed);
    // The preview is left as it was: the placeholder, or the picture shown before, stays up, and
    // no new attempt is made here.
    ForgetBundle(entity);
}

void LobbyLevelItem::ShowPicture(std::shared_ptr<engine::Sprite> sprite, bool fade) {
    if (!preview) return;
    preview->SetSprite(std::move(sprite));
    EnableBorder();
    if (!fade) {
        preview->SetColor({1.f, 1.f, 1.f, 1.f});
        if (placeholder) placeholder->node().SetActive(false);
        return;
    }
    previewAlpha_ = 0.f;
    preview->SetColor({1.f, 1.f, 1.f, 0.f});
    // An earlier fade would go on writing the same previewAlpha_, so it is stopped before the new
    // one starts.
    fadeTween_.Kill();
    // InCirc starts slowly: halfway through, alpha is 1 - sqrt(1 - 0.25), about 0.13. The
    // callbacks hold `this`, so the tween has to be killed before the item goes, as
    // ReleaseResourcesAndUnsubscribe does.
    fadeTween_ = Tweens()
                     .To(previewAlpha_, 1.f, fadeDuration)
                     .Ease(engine::Ease::InCirc)
                     .OnUpdate([this] {
                         if (preview) preview->SetColor({1.f, 1.f, 1.f, previewAlpha_});
                         if (borderImage && profile_ && !profile_->IsCompleted()) {
                             auto c = borderImage->color();
                             // Only the alpha follows the picture; the color stays the one
                             // EnableBorder gave the border.
                             borderImage->SetColor({c.r, c.g, c.b, previewAlpha_});
                         }
                     })
                     .OnComplete([this] {
                         // Until now the placeholder has shown through the half-clear picture;
                         // hiding it sooner would leave a hole in the card.
                         if (placeholder) placeholder->node().SetActive(false);
                     });
}

void LobbyLevelItem::EnableBorder() {
    // An open level is framed in the scheme's card border; a completed one keeps a clear frame.
    if (!borderImage || !profile_ || profile_->IsCompleted()) return;
    if (!borderPaletteImage) {
        borderImage->SetColor({1.f, 1.f, 1.f, 1.f});
        return;
    }
    // Undoes the switch-off in SetData, so the palette colors the border again.
    borderPaletteImage->isActive = true;
    borderPaletteImage->Refresh();
}

void LobbyLevelItem::ReleasePartialPreview() {
    partialPreviewSprite_.reset();
    partialPreviewTex_.reset();
}

// May be called more than once: each part is guarded by a flag or a null test, or does nothing
// harmful when there is nothing left to let go.
void LobbyLevelItem::ReleaseResourcesAndUnsubscribe() {
    if (subscribed_) {
        Profile::OnScoreChange.Remove(this, &LobbyLevelItem::OnScoreChange);
        UIPalette::OnColorSchemeChanged().Remove(this, &LobbyLevelItem::OnColorSchemeChanged);
        subscribed_ = false;
    }
    fadeTween_.Kill();
    StopAllRoutines();
    if (previewBundleEntity_) {
        auto entity = previewBundleEntity_;
        // The handlers come off first, so that cancelling or releasing the entity cannot call back
        // into the item being cleared.
        entity->OnLoadingComplete.Remove(this, &LobbyLevelItem::OnPreviewBundleLoaded);
        entity->OnLoadingFailed.Remove(this, &LobbyLevelItem::OnPreviewBundleFailed);
        // ForgetBundle may already have given the bundle back. Otherwise the state decides: a
        // waiting request is cancelled, a finished one released now, and one in the middle of
        // loading released when its load ends.
        if (!previewBundleUnloaded_) {
            if (BundleEntityExtensions::IsWaitingOrInQueue(entity))
                entity->Cancel();
            else if (BundleEntityExtensions::IsComplete(entity))
                AssetBundleManager::ReleaseBundle(entity, false, false);
            else if (entity->state() == BundleState::Loading)
                AssetBundleManager::ReleaseBundleOnLoad(entity, false);
            previewBundleUnloaded_ = true;
        }
        previewBundleEntity_.reset();
    }
    ReleasePartialPreview();
    if (preview) preview->SetSprite(nullptr);
    // The selection belongs to the level, not to the item: the next level bound here may not be
    // the one to mark.
    if (selection_) engine::Destroy(selection_->node());
    selection_.Reset(nullptr);
}

void LobbyLevelItem::OnPointerDown(engine::PointerEventData&) {
    // Speeds are taken when the finger goes down: by the click the drag has ended.
    velocityAtDown_ = 0.f;
    // The faster of the two scrolls counts, so movement in either is enough to turn the click into
    // a stop.
    for (const auto* scroll : {parentScroll.get(), listScroll.get()})
        if (scroll) velocityAtDown_ = std::max(velocityAtDown_, glm::length(scroll->velocity()));
}

void LobbyLevelItem::OnPointerClick(engine::PointerEventData&) {
    OnButtonClick();
}

void LobbyLevelItem::OnButtonClick() {
    if (velocityAtDown_ > kTapVelocityLimit) {
        // A press on a moving list only halts it. The speed is cleared, so a click that comes
        // without a new press is not refused for the same movement.
        velocityAtDown_ = 0.f;
        if (parentScroll) parentScroll->StopMovement();
        if (listScroll) listScroll->StopMovement();
        return;
    }
    if (!profile_) return;
    LoadLevel();
}

void LobbyLevelItem::LoadLevel() {
    auto& episode = profile_->episode();
    if (auto data = GameData::current()) data->SetCurrentLevel(episode.Index(), profile_->Index());
    episode.SetIsNew(false);
    EpisodeCategory category;
    // HasFilter fills in `category`, so it has to be tested first. Opening an episode that is not
    // a favorite while the favorites are filtered switches the list back to all; other filters
    // stay.
    if (FilterPanelState::HasFilter(category) && category == EpisodeCategory::Favorite &&
        !EpisodeExtension::InCategory(episode, category))
        FilterPanelState::currentCategory = EpisodeCategory::All;
    // With the catalogue ready, the scene is entered at once and no loading window is needed.
    if (Datas::IsInited()) {
        EnterColoringScene();
        return;
    }
    // The catalogue is still coming: the loading window covers the wait, and the scene change ends
    // it.
    WindowsManager::ShowWindow(LoadingWindow::kOldName, WindowsManager::WindowLayer::Window, false);
    Datas::Init(this, [self = engine::Ref<LobbyLevelItem>(this)] {
        // The item may have been destroyed during the wait; then no scene is entered from here.
        if (self) self->EnterColoringScene();
    });
}

void LobbyLevelItem::EnterColoringScene() {
    // A level opened from the list is played for real, whatever an earlier replay left.
    HCSilhouetteEditor::SetRegularMode();
    LobbyScenes::Load(LobbyScenes::kColoring);
}

// The coloring level controller's end: the win and the hand-over to the win
// window, pause, focus and quit, leaving the level, the partial previews
// written on the way out, and the developer buttons.

#include <engine/assets/resources.h>
#include <engine/core/engine.h>
#include <engine/core/log.h>
#include <engine/core/math.h>
#include <engine/core/node.h>
#include <engine/render/camera.h>
#include <engine/render/image.h>
#include <engine/render/mesh_renderer.h>
#include <engine/render/render_target.h>
#include <engine/storage/pending_files.h>
#include <engine/storage/preferences.h>
#include <engine/ui/canvas.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/text.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "app/dialogs/confirm_dialog.h"
#include "app/look/ui_palette.h"
#include "app/profile.h"
#include "app/scenes/scenes_manager.h"
#include "app/sound/sound_manager.h"
#include "app/templates.h"
#include "app/windows/window.h"
#include "app/windows/windows_manager.h"
#include "base/layout_adjusters.h"
#include "bundles/level_preview_cleaner.h"
#include "cake/cake_info.h"
#include "cake/layer_info.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/cake_model_extensions.h"
#include "cake/live/environment_parts.h"
#include "cake/live/outline_look.h"
#include "cake/live/outline_object.h"
#include "cake/live/tier_parts.h"
#include "camera/game_camera.h"
#include "camera/game_camera_adjuster.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/hints/hc_silhoutte_hint_button.h"
#include "coloring/palette/hc_decors_list.h"
#include "coloring/win/win_window_with_animation.h"
#include "designer/tools/hc_level_list.h"
#include "levels/cake_info_window.h"
#include "levels/cake_profile.h"
#include "levels/episode_info.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "levels/level_info.h"
#include "levels/level_profile.h"
#include "services/analytics/game_event.h"

namespace {
constexpr const char* kWinWindow = "WinWindowWithAnimation";
// The same window under its template path, which ShowWin tests before it asks for the window by
// the short name. The two constants have to name the same window, or the test would vouch for a
// different template from the one that is shown.
constexpr const char* kWinWindowTemplate = "Windows/WinWindowWithAnimation";
constexpr float kUiFadeSeconds = 0.5f;

// Builds the level's identity for the reported events. Info() can be null, in which case the
// episode's path stands in for its id, so an event still names its episode.
AnalyticsLevel Analytics(const LevelProfile& level) {
    const EpisodeInfo* episode = level.episode().Info();
    return {episode ? episode->id : level.episode().Path(), level.info().id};
}

// Null when there is no UI manager or it has no hint button; OnFocus tests for that before use.
HCSilhoutteHintButton* HintButton() {
    HCUIManager* ui = HCUIManager::instance();
    return ui ? ui->hintButton.get() : nullptr;
}

FocusRect* Focus() {
    GameCamera* camera = GameCamera::instance();
    return camera && camera->adjuster ? camera->adjuster->focusRect.get() : nullptr;
}

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, and a plain char above 127 may
    // be negative. Taking each character as unsigned char keeps the argument in range.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The camera at its framing pose: no banner offset, facing the front, with the cake's overrides.
void FramingPose(GameCamera& camera) {
    // The yaw alone is zeroed while the other two angles stay: angles of (20, 135, 0) become (20,
    // 0, 0). ForceDestPosition comes last so that it acts on the offset and angles just set.
    camera.SetPanOffsetImmediately(0.f);
    const glm::vec3 a = camera.Angles();
    camera.SetAngles({a.x, 0.f, a.z});
    camera.ForceDestPosition();
}
// Has to run after FramingPose, which would otherwise zero the yaw of the cake's own angles. A
// cake may override the angles, the pan, both or neither; what it doesn't override stays as the
// camera has it.
void CakeOverrides(GameCamera& camera, const CakeInfo& cake) {
    if (cake.overrideCamera) camera.SetAngles(cake.cameraAngles);
    if (cake.overridePan) camera.SetPan(cake.cameraPan);
    camera.ForceDestPosition();
}
}  // namespace

void HCSilhouetteEditor::OnWin() {
    // Calling this before the palette is used up is a programming error and throws, before
    // isCompleted or anything on screen has changed.
    if (!hasWon()) throw std::logic_error("OnWin");
    isCompleted = true;
    // A fill happens on touch-down, so the finger that placed the last part may still be on the
    // screen. Its remaining movement must not steer the camera during the win presentation.
    if (GameCamera* camera = GameCamera::instance()) camera->IgnoreCurrentTouch();
    ShowWin();
}

// Runs in three stages: fit the camera to the finished cake, shut the coloring UI, then open the
// win window and report the win. Each stage copes with its objects being absent, so a scene
// without a camera or UI still reaches the window.
void HCSilhouetteEditor::ShowWin() {
    GameCamera* camera = GameCamera::instance();
    if (camera && cakeModel && cakeModel->cakeInfo) {
        // The fit below needs the framing pose, which is not where the player left the camera. The
        // state is therefore kept here and put back once AdjustToCake has done its work.
        const auto kept = GameCameraExtensions::GetState(*camera);
        FramingPose(*camera);
        CakeOverrides(*camera, *cakeModel->cakeInfo);
        camera->topOffset = kWinTopOffset;
        camera->AdjustToCake(*cakeModel->cakeInfo, false, true, false);
        // The presentation starts from where the player left the camera.
        GameCameraExtensions::SetState(*camera, kept);
        camera->ShowWin(cakeModel->cakeInfo, true);
    }
    if (HCUIManager* ui = HCUIManager::instance(); ui && ui->backButton)
        ui->backButton->SetActive(false);
    // Input is cut off at once while the fade takes half a second, so a button that is still
    // visible but fading can't be pressed.
    if (uiComponents) {
        uiComponents->interactable = false;
        uiComponents->blocksRaycasts = false;
        Tweens().To(uiComponents->alpha, 0.f, kUiFadeSeconds).LinkTo(*uiComponents);
    }
    // The win window marks the level completed and grants the score: a win without it would be
    // lost, so its absence is an error, never a silent success.
    Window* window =
        Templates::Has(kWinWindowTemplate)
            ? WindowsManager::ShowWindow(kWinWindow, WindowsManager::WindowLayer::Window, false)
            : nullptr;
    if (window) {
        winWindow_ = *window;
        if (auto* win = dynamic_cast<WinWindowWithAnimation*>(window))
            win->OnAnimationComplete.Add(this, &HCSilhouetteEditor::OnWinWindowComplete);
        auto* rect = window->node().GetComponent<engine::RectTransform>();
        auto* parent = window->node().parent()
                           ? window->node().parent()->GetComponent<engine::RectTransform>()
                           : nullptr;
        // A difference of up to one unit is tolerated as rounding. A larger one is only logged,
        // and the window stays open.
        if (rect && parent && std::abs(rect->rect().height - parent->rect().height) > 1.f)
            engine::Log::Warning("WinWindow size might be incorrect");
    } else {
        engine::Log::Error("HCSilhouetteEditor: the win window could not be shown");
    }
    // Play-tests report nothing. For a real level the completion goes out first, and the
    // all-levels event follows only if this was the last one uncompleted.
    if (!Profile::isPlaytest) {
        if (const auto& data = Profile::gameData(); data && data->currentLevel())
            GameEventManagerExtensions::TriggerLevelCompleteEvent(
                GameEventManager::instance(), Analytics(*data->currentLevel()), 0.f);
        if (isLastUncompletedLevel) {
            engine::Log::Info("Reporting CompleteAllLevels");
            GameEventManagerExtensions::TriggerCompleteAllLevelsEvent(GameEventManager::instance());
        }
    }
}

void HCSilhouetteEditor::OnWinWindowComplete() {
    // ShowWin hid the back button. It comes back after the win animation in debug mode only;
    // otherwise the player leaves through the win window.
    if (!Profile::isDebugMode()) return;
    if (HCUIManager* ui = HCUIManager::instance(); ui && ui->backButton)
        ui->backButton->SetActive(true);
}

void HCSilhouetteEditor::OnPause(bool pause) {
    // Only going into the pause needs work. The preferences are saved first and unconditionally,
    // before the slower picture capture, so they are stored even if the app is ended during it.
    if (!pause) return;
    engine::Engine::Get().prefs().Save();
    // A won level needs no partial picture. A displayed ad can itself pause the app, and that
    // pause must not set off a capture.
    if (!hasWon() && !HCSilhoutteHintButton::IsAdDisplayed()) TrySavePreviewAndRestoreState();
    SoundManager::StopAllSoundFX();
}

void HCSilhouetteEditor::OnFocus(bool focus) {
    HCSilhoutteHintButton* hint = HintButton();
    if (!focus) {
        SoundManager::StopAllSoundFX();
        if (hint) hint->CancelAnimation();
        return;
    }
    // The hint button is animated again only when a hint would make sense: the level is
    // unfinished, something is selected, no ad is showing and the tutorial is over.
    if (hasWon() || !IsAnyItemSelected() || HCSilhoutteHintButton::IsAdDisplayed() ||
        !Profile::isTutorialCompleted() || !hint)
        return;
    OutlineObject* obj = nullptr;
    engine::Node* target = nullptr;
    GameCamera::FocusMode mode{};
    float deltaY = 0.f;
    // GetHintTargetAndMode may throw when the selection offers no target. Regaining focus must not
    // fail because of that, so the animation is simply not scheduled.
    try {
        GetHintTargetAndMode(obj, target, mode, deltaY);
    } catch (const std::exception& e) {
        engine::Log::Warning("HCSilhouetteEditor: no hint target on focus: {}", e.what());
        return;
    }
    // Stays quiet when the part a hint would point to is the one hinted last and its hint is still
    // marked as given. A different target, or none at all, schedules the animation.
    if (!(target && target == lastHintedObject.get() && GetHintedFlag(obj)))
        hint->ScheduleAnimation();
}

void HCSilhouetteEditor::OnQuit() {
    // Nothing is put back after this capture, unlike on a pause, because the app is closing and
    // the altered camera and colors won't be seen again.
    TrySaveCakePreview();
    if (!Profile::isPlaytest && levelProfile && !levelProfile->IsCompleted())
        GameEventManagerExtensions::TriggerLevelQuitEvent(GameEventManager::instance(),
                                                          Analytics(*levelProfile), 0.f);
}

// The fade has covered the screen: the level is about to be replaced.
void HCSilhouetteEditor::OnSceneFadeShown() {
    // Unsubscribes first so that it runs once per subscription. The capture changes the camera,
    // numbers and colors without restoring them, which is acceptable here because the fade hides
    // the screen and the scene is about to go.
    ScenesManager::OnFadeOutComplete.Remove(this, &HCSilhouetteEditor::OnSceneFadeShown);
    TrySaveCakePreview();
}

// Hides or shows what belongs to the game and not to a picture of the cake: numbers, hint
// marks and the selection light.
void HCSilhouetteEditor::SetPreviewLook(bool forPicture) {
    // The two directions are not symmetric: passing false brings back the numbers but neither
    // hints nor selection light. TrySavePreviewAndRestoreState renews those from the current
    // selection instead.
    if (!cakeModel) return;
    CakeModelExtensions::ProcessAllItems(*cakeModel, [forPicture](OutlineObject& part) {
        part.SetActiveColorNumbers(!forPicture);
        if (forPicture) {
            if (part.isHinted()) part.HideHint();
            part.HideSelection(true);
        }
    });
}

// Returns false as long as the scene's look is untouched and true once a capture has altered it,
// even if some file could not be written. TrySavePreviewAndRestoreState relies on this to decide
// whether there is anything to put back.
bool HCSilhouetteEditor::TrySaveCakePreview() {
    // A picture is taken only of a real level that is fully loaded, started and not completed, and
    // only when previewSaved says the current coloring has not been captured yet.
    if (Profile::isPlaytest || previewSaved || !cakeModel || !cakeModel->IsAllElementsLoaded() ||
        !levelProfile || levelProfile->IsCompleted() || !levelProfile->cake() ||
        !levelProfile->cake()->IsColorizationStarted())
        return false;
    // Set before the capture rather than after it, so a quit that follows a pause without a new
    // fill doesn't take the same pictures again. An attempt that ends at the space or camera test
    // below counts as made too.
    previewSaved = true;
    if (DiskUtilsWrapper::GetAvailableSpace() <= kMinFreeSpaceMB) return false;
    GameCamera* gameCamera = GameCamera::instance();
    if (!gameCamera || !gameCamera->camera) return false;
    engine::Camera& camera = *gameCamera->camera;
    const LevelInfo& info = levelProfile->info();
    const int pixelHeight = std::max(1, camera.pixelHeight());
    // Renders at the screen's height with the preview's proportions, then scales down. With 1080
    // pixels of height and a preview of 384 by 512, the width is 1080 / 512 * 384 = 810. The
    // division is done in float because integers would cut 1080 / 512 down to 2.
    const int width =
        static_cast<int>(static_cast<float>(pixelHeight) / static_cast<float>(info.previewHeight) *
                         static_cast<float>(info.previewWidth));
    SetPreviewLook(true);
    auto texture = std::make_shared<engine::RenderTarget>(std::max(1, width), pixelHeight, true);
    camera.SetTargetTexture(texture);
    // The bottom margin and the focus rectangle's adjusters make room for the game's UI, which is
    // not in the picture, so both are taken out before the cake is fitted.
    gameCamera->bottomOffset = 0.f;
    if (FocusRect* focus = Focus()) focus->SetAdjusterAndSafeAreaEnabled(false);
    FramingPose(*gameCamera);
    gameCamera->AdjustToCake(*cakeModel->cakeInfo, false, false, true);
    // Applied after the fit, so that the cake's own angles and pan have the last word in the
    // picture.
    CakeOverrides(*gameCamera, *cakeModel->cakeInfo);
    std::vector<engine::Image> pictures;
    const auto& schemes = UIPalette::colorSchemes();
    // The backdrop left out and the paper's color are put back however taking the pictures
    // ends, as the caller puts back the rest.
    struct PutBack {
        // Members are initialized in this order: the clear color is copied before the loop changes
        // it, and the backdrop is switched off as the last one is filled. The destructor runs on
        // every way out, including an exception from rendering or reading back.
        engine::Camera& camera;
        engine::Color clear;
        std::vector<engine::MeshRenderer*> leftOut;
        ~PutBack() {
            for (engine::MeshRenderer* r : leftOut) r->SetEnabled(true);
            camera.backgroundColor = clear;
        }
    } putBack{camera, camera.backgroundColor, LeaveOutTheUncoloredBackdrop()};
    // One picture per color scheme. The index i selects the scheme for the outlines, the paper
    // color and later the file name, so pictures and files must stay in the order of schemes.
    for (int i = 0; i < static_cast<int>(schemes.size()); ++i) {
        ForEachColorablePart([i](OutlineObject& part) { part.OverrideOutlineColors(i); });
        // Where no backdrop is drawn the picture lies on the scheme's paper, as the outline
        // pictures of the lobby do.
        camera.backgroundColor = OutlineLook::Color("OutlineObject_Unselected", i);
        camera.SetTargetTexture(texture);
        camera.Render();
        engine::Image image = texture->Read();
        // The target's alpha is dropped before scaling, so that partly transparent pixels don't
        // blend into the smaller picture.
        engine::MakeOpaque(image);
        pictures.push_back(engine::ResizeTrilinear(image, info.previewWidth, info.previewHeight));
    }
    // The camera must draw to the screen again before the texture is released.
    camera.SetTargetTexture(nullptr);
    texture.reset();
    // A picture that cannot be written now (a full or read-only folder) waits in memory and is
    // written once the folder works again; the level counts its preview from then on.
    const std::filesystem::path folder = levelProfile->PartialPreviewPath();
    std::vector<std::filesystem::path> files;
    // The scheme's name goes into the file name in lower case: a scheme called "Dark" gives
    // preview_pt_dark.png.
    for (const auto& scheme : schemes)
        files.push_back(folder / ("preview_pt_" + Lower(scheme.name) + ".png"));
    // A write may finish long after this scene has gone. The callback therefore holds no pointer
    // to the editor, and a weak one to the level, which a waiting file must not keep alive.
    const std::weak_ptr<LevelProfile> level = levelProfile;
    const auto whenAllWritten = [level, files] {
        const auto profile = level.lock();
        // By the time a delayed file is written the level may have been completed, and a completed
        // level must not be marked as having a partial preview.
        if (!profile || profile->IsCompleted()) return;
        // The callback is shared by all the files. With two of them waiting, the call for the
        // first finds the second still pending and leaves; the flag is set once none is pending.
        for (const auto& file : files)
            if (engine::PendingFiles::pending(file)) return;
        profile->SetHasPartialPreview(true);
    };
    engine::AtomicWriteOptions options;
    options.sync = false;  // a picture can be made again: never torn, but not flushed either
    bool written = true;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        std::vector<std::uint8_t> bytes = engine::EncodePng(pictures[i]);
        // An empty result means the encoding failed. That picture is skipped and the others are
        // still written, but the flag is not set at the end of this function.
        if (bytes.empty()) {
            engine::Log::Error("HCSilhouetteEditor: the partial preview {} could not be encoded",
                               files[i].string());
            written = false;
            continue;
        }
        std::string error;
        if (!engine::PendingFiles::Write(files[i], std::move(bytes), options, whenAllWritten,
                                         &error)) {
            engine::Log::Warning("HCSilhouetteEditor: the partial preview waits to be written: {}",
                                 error);
            written = false;
        }
    }
    // The direct case: every picture was encoded and written at once. Otherwise the flag is left
    // to the callback.
    if (written) levelProfile->SetHasPartialPreview(true);
    return true;
}

// The lobby's outline pictures leave the backdrop out, since its walls and dots drawn in ink read
// as hollow shapes round the cake; a partial picture leaves out the backdrop's pieces still to
// color likewise, and keeps those the player has colored. Returns the renderers it switched off.
std::vector<engine::MeshRenderer*> HCSilhouetteEditor::LeaveOutTheUncoloredBackdrop() {
    std::vector<engine::MeshRenderer*> leftOut;
    CakeBackground* background = cakeModel ? cakeModel->cakeBackground.get() : nullptr;
    if (!background) return leftOut;
    // Only renderers that are enabled now are switched off and recorded. One that was already off
    // is left out of the list, or putting things back would turn it on.
    const auto leaveOut = [&leftOut](const OutlineObject& part) {
        if (!part.isOutline()) return;
        for (engine::MeshRenderer* r : part.meshRenders())
            if (r && r->enabled()) {
                r->SetEnabled(false);
                leftOut.push_back(r);
            }
    };
    // A backdrop made of pieces is judged piece by piece, so colored and uncolored ones can be
    // told apart. Its own renderers are considered only when it has no pieces.
    if (!background->HasChildren()) leaveOut(*background);
    for (const auto& piece : background->children())
        if (piece) leaveOut(*piece);
    return leftOut;
}

// Every part but a tier body that is not colored in this level.
void HCSilhouetteEditor::ForEachColorablePart(const std::function<void(OutlineObject&)>& fn) {
    if (!cakeModel) return;
    std::vector<const OutlineObject*> skip;
    // The bodies to leave out are gathered first, because ProcessAllItems hands over a plain
    // OutlineObject that doesn't tell which layer it belongs to. They are then recognized by
    // address.
    for (const auto& layer : cakeModel->cakeLayers)
        if (layer && layer->layerInfo && layer->layerInfo->baseNonColorizable && layer->cakeBase)
            skip.push_back(layer->cakeBase.get());
    CakeModelExtensions::ProcessAllItems(*cakeModel, [&](OutlineObject& part) {
        if (std::find(skip.begin(), skip.end(), &part) == skip.end()) fn(part);
    });
}

// A pause writes the pictures and then puts back what the player saw. The capture changes the
// camera, the numbers and the outline colors: whatever happens while capturing, all of it is
// put back, and the bottom margin too, which framing for the picture takes away.
void HCSilhouetteEditor::TrySavePreviewAndRestoreState() {
    GameCamera* camera = GameCamera::instance();
    if (!camera || !cakeModel || !cakeModel->cakeInfo) return;
    // The state and the bottom margin are read before the capture, which overwrites both.
    const auto kept = GameCameraExtensions::GetState(*camera);
    const float bottom = camera->bottomOffset;
    bool saved = false;
    try {
        saved = TrySaveCakePreview();
    } catch (const std::exception& e) {
        engine::Log::Warning("HCSilhouetteEditor: capturing the partial preview failed: {}",
                             e.what());
        // An exception may have come after the camera, numbers or colors were changed. Treating it
        // as a capture that took place makes the restore below run.
        saved = true;
    }
    if (!saved) return;
    // An exception during the capture can leave the texture attached, so it is detached here as
    // well, before the camera is fitted to the screen again.
    if (camera->camera) camera->camera->SetTargetTexture(nullptr);
    camera->bottomOffset = bottom;
    if (FocusRect* focus = Focus()) focus->SetAdjusterAndSafeAreaEnabled(true);
    // Fitting needs the margin and focus rectangle restored above, and it moves the camera. The
    // player's own view is therefore set last, over the fitted one.
    camera->AdjustToCake(*cakeModel->cakeInfo, showStart, isCompleted, true);
    GameCameraExtensions::SetState(*camera, kept);
    CakeModelExtensions::ProcessAllItems(
        *cakeModel, [](OutlineObject& part) { part.SetActiveColorNumbers(true); });
    // Replaces the scheme colors forced on the outlines by OverrideOutlineColors, for the same set
    // of parts the capture changed.
    ForEachColorablePart([](OutlineObject& part) { part.UpdateColors(); });
    if (!IsAnyItemSelected()) return;
    // The capture hid the selection light on every part, so it is lit again from the current
    // selection.
    UpdateCakeSelection();
    OutlineObject* obj = nullptr;
    engine::Node* target = nullptr;
    GameCamera::FocusMode mode{};
    float deltaY = 0.f;
    try {
        GetHintTargetAndMode(obj, target, mode, deltaY);
    } catch (const std::exception& e) {
        engine::Log::Warning("HCSilhouetteEditor: no hint to show again: {}", e.what());
        return;
    }
    // The capture also hid any hint. It is shown again only if the target of the present selection
    // is the one last hinted and its hint still counts as given.
    if (!target || target != lastHintedObject.get() || !GetHintedFlag(obj)) return;
    // In Piece mode the hint belongs to a piece of a tier body, and the CakeBase above it shows
    // it. Without such a parent the part shows its own.
    CakeBase* base = mode == GameCamera::FocusMode::Piece
                         ? obj->node().GetComponentInParent<CakeBase>()
                         : nullptr;
    if (base)
        base->ShowHint(true);
    else
        obj->ShowHint(true);
}

void HCSilhouetteEditor::OnExitEventButtonClick() {
    if (Profile::isPlaytest) {
        ScenesManager::LoadScene(Profile::playtestFrom);
        return;
    }
    // A replay colors a completed level again, so leaving it marks the level completed and without
    // a partial preview. This is done before the scene changes, so that a TrySaveCakePreview
    // during the change finds a completed level and writes nothing.
    if (IsReplayMode() && levelProfile) {
        levelProfile->SetPartialPreviewWithoutNotify(false);
        levelProfile->SetIsCompleted(true);
    }
    ScenesManager::LoadScene("LevelList");
    // Leaving counts as quitting only for an unfinished regular play; a won level and a replay
    // send no quit event.
    if (!isCompleted && !IsReplayMode())
        if (const auto& data = Profile::gameData(); data && data->currentLevel())
            GameEventManagerExtensions::TriggerLevelQuitEvent(
                GameEventManager::instance(), Analytics(*data->currentLevel()), 0.f);
}

void HCSilhouetteEditor::OnFullViewButtonClick() {
    if (GameCamera* camera = GameCamera::instance(); camera && cakeModel && cakeModel->cakeInfo)
        camera->AdjustToCake(*cakeModel->cakeInfo, false);
}

// ---- the studio's tools, behind the level's info window

void HCSilhouetteEditor::OnEditButtonClick() {
    if (Profile::isPlaytest) {
        ScenesManager::LoadScene(Profile::playtestFrom);
        return;
    }
    // The designer gets a clone, so that edits there don't reach the cake info this scene still
    // uses. With no cake built it gets null.
    Profile::isPlaytest = true;
    Profile::playtestCake =
        cakeModel && cakeModel->cakeInfo ? cakeModel->cakeInfo->Clone() : nullptr;
    ScenesManager::LoadScene("LevelDesign");
}

void HCSilhouetteEditor::OnRemoveButtonClick() {
    const std::string text = Profile::isPlaytest ? "Do you want to delete uncolored elements?"
                                                 : "Do you want to delete uncolored elements? Cake "
                                                   "in game resources will not be changed.";
    ConfirmDialog* dialog =
        WindowsManager::ShowConfirm(text, WindowsManager::WindowLayer::Dialog, false);
    if (!dialog) return;
    dialog->OnYes.Add(
        [this](ConfirmDialog&) {
            // The answer arrives later than the question, so the cake is looked for again and its
            // colored parts are gathered at that moment.
            if (!cakeModel) return;
            Profile::playtestCake = cakeModel->GetInfoForColoredParts();
            // A play-test goes back to where it came from; a shipped level opens in the designer,
            // whatever scene an earlier play-test was started from.
            if (Profile::isPlaytest && !Profile::playtestFrom.empty()) {
                ScenesManager::LoadScene(Profile::playtestFrom);
                return;
            }
            Profile::isPlaytest = true;
            ScenesManager::LoadScene("LevelDesign");
        },
        this);
}

void HCSilhouetteEditor::OnOpenCakeButtonClick() {
    GameCamera* camera = GameCamera::instance();
    // The camera is frozen while the browser is open, so that scrolling the list doesn't move the
    // cake. Both ways out release it: a browser that could not be shown, and one that has finished
    // hiding.
    if (camera) camera->isInteractive = false;
    auto* browser = dynamic_cast<HCLevelList*>(
        WindowsManager::ShowWindow(HCLevelList::kName, WindowsManager::WindowLayer::Window, false));
    if (!browser) {
        if (camera) camera->isInteractive = true;
        return;
    }
    if (engine::Text* title = browser->title.get()) {
        title->SetText("Open Cake");
        engine::Color red;
        if (engine::ParseHtmlColor("red", red)) title->SetColor(red);
    }
    browser->OnLevelSelect.Add(this, &HCSilhouetteEditor::OnLevelSelect);
    browser->OnHideComplete.Add(
        [](Window&) {
            // Looks the camera up again instead of keeping the pointer from above, since the
            // window may finish hiding after that camera is gone.
            if (GameCamera* c = GameCamera::instance()) c->isInteractive = true;
        },
        this);
}

void HCSilhouetteEditor::OnLevelSelect(std::shared_ptr<EpisodeInfo> episode,
                                       std::shared_ptr<LevelInfo> level) {
    const auto& data = Profile::gameData();
    if (!data || !episode || !level) return;
    if (!Profile::isPlaytest) {
        const auto profile = data->FindEpisodeByPath(episode->path);
        if (!profile) {
            WindowsManager::ShowMessage(
                fmt::format("Episode {0} not found in current level list. It might be hidden.",
                            episode->title.ToString()),
                WindowsManager::WindowLayer::Dialog, false);
            return;
        }
        std::shared_ptr<LevelProfile> picked;
        // Stops at the first level with the chosen id, because the loop condition also tests
        // picked.
        for (int i = 0; i < profile->Length() && !picked; ++i)
            if ((*profile)[i].Id() == level->id) picked = profile->level(i);
        if (!picked) {
            WindowsManager::ShowMessage("Level with id " + level->id + " not found.",
                                        WindowsManager::WindowLayer::Dialog, false);
            return;
        }
        // The chosen level becomes current, is reset and is put in regular mode before the scene
        // loads, so the new scene starts it from the beginning and not as a replay.
        levelProfile = picked;
        data->SetCurrentLevel(picked);
        picked->DebugReset();
        SetRegularMode();
        ScenesManager::LoadScene("HCSilhouetteLevel");
        return;
    }
    ConfirmDialog* dialog = WindowsManager::ShowConfirm(
        "You are in TEST mode. If you proceed opened cake will <color=red><b>replace</b></color> "
        "your current cake. "
        "This operation <color=red><b>cannot be undone</b></color>. Do you want open another cake?",
        WindowsManager::WindowLayer::Dialog, false);
    if (!dialog) return;
    dialog->SetTitle("WARNING!");
    // Built now and copied into the handler, which runs after this method has returned. Episode
    // path "e1" and level "7" give HCLevels/e1/7/cake.
    const std::string path = "HCLevels/" + episode->path + "/" + level->id + "/cake";
    dialog->OnYes.Add(
        [this, path](ConfirmDialog&) {
            const auto text = engine::Engine::Get().resources().LoadText(path);
            auto cake = text ? CakeInfo::FromJSON(*text) : nullptr;
            // The cake is read before anything is replaced, so one that is missing or unreadable
            // leaves the current cake and its progress as they were.
            if (!cake) {
                engine::Log::Error("HCSilhouetteEditor: cannot read the cake {}", path);
                return;
            }
            Profile::playtestCake = cake;
            if (levelProfile) levelProfile->DebugReset();
            SetRegularMode();
            ScenesManager::LoadScene("HCSilhouetteLevel");
        },
        this);
}

void HCSilhouetteEditor::OnCakeInfoButtonClick() {
    if (auto* window = dynamic_cast<CakeInfoWindow*>(WindowsManager::ShowWindow(
            CakeInfoWindow::kName, WindowsManager::WindowLayer::Window, false))) {
        window->levelProfile = levelProfile;
        // The callbacks are kept by the window, which can outlast this controller. Each one tests
        // the reference first and does nothing once the editor is gone.
        engine::Ref<HCSilhouetteEditor> self(this);
        window->onEdit = [self] {
            if (self) self->OnEditButtonClick();
        };
        window->onRemoveUncolored = [self] {
            if (self) self->OnRemoveButtonClick();
        };
        window->onOpenCake = [self] {
            if (self) self->OnOpenCakeButtonClick();
        };
    }
}

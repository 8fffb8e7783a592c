// The level designer's camera overrides (how the coloring game's camera first
// looks at the cake) and its level-list tools. Neither is an undoable step
// nor marks the cake modified.

#include <engine/core/engine.h>
#include <engine/core/log.h>
#include <engine/assets/resources.h>
#include <engine/input/input.h>
#include <engine/core/math.h>
#include <engine/ui/text.h>

#include "app/windows/window.h"
#include "app/windows/windows_manager.h"
#include "cake/cake_info.h"
#include "cake/live/cake_model.h"
#include "camera/game_camera.h"
#include "designer/cake_editor.h"
#include "designer/tools/hc_level_list.h"
#include "designer/ui/author_selection_window.h"
#include "levels/episode_info.h"
#include "levels/level_info.h"
#include "app/dialogs/confirm_dialog.h"

namespace {
// Tells whether the key is down at the moment of the call, so a modifier has to be held while the
// tool button is clicked.
bool Held(engine::Key key) { return engine::Engine::Get().input().GetKey(key); }

// Shows the level browser over the designer, titled for the tool that opened
// it; the cake cannot be orbited until it has closed. The author tools keep it
// open after a pick, so that several levels can be looked up in turn.
HCLevelList* OpenLevelList(const std::string& titleText, const char* titleColor, bool autoClose) {
    // Without a camera there is nothing to lock, and the browser still opens.
    GameCamera* camera = GameCamera::instance();
    if (camera) camera->isInteractive = false;
    // The lock is already on when the window is asked for, so a null result, whether no window
    // came or one of another type, has to release it before returning. After success only the hide
    // handler below does so.
    auto* browser = dynamic_cast<HCLevelList*>(
        WindowsManager::ShowWindow(HCLevelList::kName, WindowsManager::WindowLayer::Window, false));
    if (!browser) {
        if (camera) camera->isInteractive = true;
        return nullptr;
    }
    if (engine::Text* title = browser->title.get()) {
        title->SetText(titleText);
        engine::Color color;
        // A colour name that does not parse leaves the title in the colour it had.
        if (engine::ParseHtmlColor(titleColor, color)) title->SetColor(color);
    }
    browser->SetAutoClose(autoClose);
    browser->OnHideComplete.Add(
        [](Window&) {
            // The camera is looked up again on closing instead of being captured, so the handler
            // holds no pointer that could outlive it.
            if (GameCamera* c = GameCamera::instance()) c->isInteractive = true;
        },
        browser);
    return browser;
}

// Saving, previews and deleting from the browser change no shipped level: a pick only closes it.
void OpenInertLevelList(const std::string& titleText, const char* titleColor) {
    // The handler is empty on purpose; the closing comes from the true passed as autoClose.
    if (HCLevelList* browser = OpenLevelList(titleText, titleColor, true))
        browser->OnLevelSelect.Add([](std::shared_ptr<EpisodeInfo>, std::shared_ptr<LevelInfo>) {}, browser);
}

// The designer keeps no record of the level a cake came from.
bool RefuseSaveWithAlt() {
    // True means the click has been dealt with, and the caller must return without opening the
    // browser.
    if (!Held(engine::Key::LeftAlt)) return false;
    WindowsManager::Alert("Error", "Can't find previously saved cake", "OK");
    return true;
}
}  // namespace

// The modifier picks what is stored: Control the pan, Shift the distance, neither the angles.
// Control wins when both are held. Each branch writes its own fields only, so a cake can collect
// all three through separate clicks.
void CakeEditor::OnSetCameraButtonClick() {
    GameCamera* camera = GameCamera::instance();
    if (!camera || !cakeModel || !cakeModel->cakeInfo) return;
    CakeInfo& cake = *cakeModel->cakeInfo;
    if (Held(engine::Key::LeftCtrl)) {
        glm::vec3 pan = camera->Pan();
        // The sideways part is dropped: a pan of (0.3, 1.2, 0) is stored as (0, 1.2, 0).
        pan.x = 0.f;
        cake.cameraPan = pan;
        cake.overridePan = true;
    } else if (Held(engine::Key::LeftShift)) {
        // Stored relative to the camera's own distance for the cake: at 12 with a cake distance of
        // 10 the offset is 2, and closer than 10 it is negative. It sets no override flag, and a
        // reset writes zero.
        cake.cameraOffset = camera->Distance() - camera->GetCakeDistance();
    } else {
        cake.cameraAngles = camera->GetAngles();
        cake.overrideCamera = true;
    }
}

// Takes the same modifiers as the set button and clears only the matching part. It edits the
// cake's data and does not move the camera, so it needs no camera to work.
void CakeEditor::OnResetCameraButtonClick() {
    if (!cakeModel || !cakeModel->cakeInfo) return;
    CakeInfo& cake = *cakeModel->cakeInfo;
    if (Held(engine::Key::LeftCtrl)) {
        cake.cameraPan = glm::vec3(0.f);
        cake.overridePan = false;
    } else if (Held(engine::Key::LeftShift)) {
        cake.cameraOffset = 0.f;
    } else {
        cake.overrideCamera = false;
        cake.cameraAngles = glm::vec3(0.f);
    }
}

void CakeEditor::OnRestoreCameraButtonClick() { ApplyCameraOverrides(); }

void CakeEditor::OnPlayStartAnimationButtonClick() {
    GameCamera* camera = GameCamera::instance();
    if (!camera || !cakeModel || !cakeModel->cakeInfo) return;
    // The order matters: the camera is first fitted to the cake, then the cake's overrides go on
    // top, and only then does the animation start. Fitting last could undo the overrides.
    camera->AdjustToCake(*cakeModel->cakeInfo, true, false, true);
    ApplyCameraOverrides();
    // Only stored angles turn this argument false; a stored pan or distance offset does not.
    camera->ShowStart(!cakeModel->cakeInfo->overrideCamera);
}

// Returns true only once the cake has been read and loaded. Episode path "first" and level "7"
// give the resource path "HCLevels/first/7/cake".
bool CakeEditor::OpenLevelCake(const std::string& episodePath, const std::string& levelId) {
    const std::string path = "HCLevels/" + episodePath + "/" + levelId + "/cake";
    const auto text = engine::Engine::Get().resources().LoadText(path);
    std::string error;
    // A missing resource and unreadable JSON both end as a null cake. The first leaves the error
    // text empty, so the log line then ends without a reason.
    std::shared_ptr<CakeInfo> cake = text ? CakeInfo::FromJSON(*text, &error) : nullptr;
    if (!cake) {
        engine::Log::Error("The level's cake {} cannot be read{}", path, error.empty() ? "" : ": " + error);
        WindowsManager::ShowMessage("Cannot open the cake of " + episodePath + " " + levelId,
                                    WindowsManager::WindowLayer::Dialog, false);
        return false;
    }
    if (!LoadCake(std::move(cake))) return false;
    // Reached only after a successful load, as in LoadEntry, so a failed one leaves the saved
    // state alone.
    MarkSaved();
    return true;
}

void CakeEditor::OnLoadLevelFromLevelListButtonClick() {
    // Shift is read before Control.
    if (Held(engine::Key::LeftShift)) {
        if (HCLevelList* browser = OpenLevelList("Get Cake Author", "cyan", false))
            browser->OnLevelSelect.Add(
                [this](std::shared_ptr<EpisodeInfo> episode, std::shared_ptr<LevelInfo> level) {
                    // Copies of the path, id and author go on from here, so the message does not
                    // depend on the episode or level staying alive.
                    if (episode && level) ShowLevelAuthor(episode->path, level->id, level->author);
                },
                this);
        return;
    }
    if (Held(engine::Key::LeftCtrl)) {
        if (HCLevelList* browser = OpenLevelList("Set Cake Author", "red", false))
            browser->OnLevelSelect.Add(
                [this](std::shared_ptr<EpisodeInfo> episode, std::shared_ptr<LevelInfo> level) {
                    if (episode && level) AskForLevelAuthor(episode->path, level->id, level->author);
                },
                this);
        return;
    }
    // With no modifier the browser closes on a pick, since the pick is meant to replace the cake
    // being edited.
    if (HCLevelList* browser = OpenLevelList("Open Cake", "red", true))
        browser->OnLevelSelect.Add(
            [this](std::shared_ptr<EpisodeInfo> episode, std::shared_ptr<LevelInfo> level) {
                if (episode && level) OpenLevelCake(episode->path, level->id);
            },
            this);
}

void CakeEditor::OnSaveCakeToLevelListButtonClick() {
    // Checked before the browser opens, so a click with Alt shows the alert alone.
    if (RefuseSaveWithAlt()) return;
    OpenInertLevelList("Save Cake", "magenta");
}

void CakeEditor::OnSavePreviewToLevelListButtonClick() {
    if (RefuseSaveWithAlt()) return;
    OpenInertLevelList("Save Preview", "green");
}

void CakeEditor::OnDeleteCakeFromLevelListButtonClick() { OpenInertLevelList("Delete Cake", "red"); }

namespace {
// Expects a non-empty author; both callers handle the empty case themselves. The confirmation
// appends its question to this text, which is why it ends without a full stop.
std::string AuthorText(const std::string& episodePath, const std::string& levelId, const std::string& author) {
    return "Author of <color=magenta>" + episodePath + " " + levelId + "</color> is <color=red>" + author + "</color>";
}

void ShowAuthorPicker() {
    auto* picker = WindowsManager::ShowWindow<AuthorSelectionWindow>(WindowsManager::WindowLayer::Window, false);
    if (!picker) engine::Log::Error("The author picker is missing");
}
}  // namespace

void CakeEditor::ShowLevelAuthor(const std::string& episodePath, const std::string& levelId,
                                 const std::string& author) {
    const std::string text = author.empty()
                                 ? "Cake <color=magenta>" + episodePath + " " + levelId + "</color> has no author"
                                 : AuthorText(episodePath, levelId, author);
    WindowsManager::ShowMessage(text, WindowsManager::WindowLayer::Dialog, false);
}

// Picking an author closes the picker and changes nothing: levels are not rewritten from here.
void CakeEditor::AskForLevelAuthor(const std::string& episodePath, const std::string& levelId,
                                   const std::string& author) {
    // With no author there is nothing to replace, so the question is skipped.
    if (author.empty()) {
        ShowAuthorPicker();
        return;
    }
    ConfirmDialog* confirm =
        WindowsManager::ShowConfirm(AuthorText(episodePath, levelId, author) + ". Do you want to assign another one?",
                                    WindowsManager::WindowLayer::Dialog, false);
    // The handler captures nothing, so it relies on neither the editor nor these strings when Yes
    // is pressed later. Any other answer opens no picker.
    if (confirm) confirm->OnYes.Add([](ConfirmDialog&) { ShowAuthorPicker(); }, confirm);
}

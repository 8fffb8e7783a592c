// The level designer's camera overrides (how the coloring game's camera first
// looks at the cake) and its level-list tools. Neither is an undoable step
// nor marks the cake modified.

#include <engine/core/engine.h>
#include <engine/core/log.h>
#include <engine/assets/resources.h>
#include <engine/input/input.h>

#include "app/windows/window.h"
#include "app/windows/windows_manager.h"
#include "cake/cake_info.h"
#include "cake/live/cake_model.h"
#include "camera/game_camera.h"
#include "designer/cake_editor.h"
#include "designer/ui/author_selection_window.h"
#include "app/dialogs/confirm_dialog.h"

namespace {
bool Held(engine::Key key) { return engine::Engine::Get().input().GetKey(key); }

// Shows the level browser over the designer; the cake cannot be orbited until it has closed.
Window* OpenLevelList() {
    GameCamera* camera = GameCamera::instance();
    if (camera) camera->isInteractive = false;
    Window* browser = WindowsManager::ShowWindow("HCLevelList", WindowsManager::WindowLayer::Window, false);
    if (!browser) {
        if (camera) camera->isInteractive = true;
        return nullptr;
    }
    browser->OnHideComplete.Add(
        [](Window&) {
            if (GameCamera* c = GameCamera::instance()) c->isInteractive = true;
        },
        browser);
    return browser;
}

// The designer keeps no record of the level a cake came from.
bool RefuseSaveWithAlt() {
    if (!Held(engine::Key::LeftAlt)) return false;
    WindowsManager::Alert("Error", "Can't find previously saved cake", "OK");
    return true;
}
}  // namespace

void CakeEditor::OnSetCameraButtonClick() {
    GameCamera* camera = GameCamera::instance();
    if (!camera || !cakeModel || !cakeModel->cakeInfo) return;
    CakeInfo& cake = *cakeModel->cakeInfo;
    if (Held(engine::Key::LeftCtrl)) {
        glm::vec3 pan = camera->Pan();
        pan.x = 0.f;
        cake.cameraPan = pan;
        cake.overridePan = true;
    } else if (Held(engine::Key::LeftShift)) {
        cake.cameraOffset = camera->Distance() - camera->GetCakeDistance();
    } else {
        cake.cameraAngles = camera->GetAngles();
        cake.overrideCamera = true;
    }
}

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
    camera->AdjustToCake(*cakeModel->cakeInfo, true, false, true);
    ApplyCameraOverrides();
    camera->ShowStart(!cakeModel->cakeInfo->overrideCamera);
}

bool CakeEditor::OpenLevelCake(const std::string& episodePath, const std::string& levelId) {
    const std::string path = "HCLevels/" + episodePath + "/" + levelId + "/cake";
    const auto text = engine::Engine::Get().resources().LoadText(path);
    std::string error;
    std::shared_ptr<CakeInfo> cake = text ? CakeInfo::FromJSON(*text, &error) : nullptr;
    if (!cake) {
        engine::Log::Error("The level's cake {} cannot be read{}", path, error.empty() ? "" : ": " + error);
        WindowsManager::ShowMessage("Cannot open the cake of " + episodePath + " " + levelId,
                                    WindowsManager::WindowLayer::Dialog, false);
        return false;
    }
    if (!LoadCake(std::move(cake))) return false;
    MarkSaved();
    return true;
}

void CakeEditor::OnLoadLevelFromLevelListButtonClick() { OpenLevelList(); }

void CakeEditor::OnSaveCakeToLevelListButtonClick() {
    if (RefuseSaveWithAlt()) return;
    OpenLevelList();
}

void CakeEditor::OnSavePreviewToLevelListButtonClick() {
    if (RefuseSaveWithAlt()) return;
    OpenLevelList();
}

void CakeEditor::OnDeleteCakeFromLevelListButtonClick() { OpenLevelList(); }

namespace {
std::string LevelName(const std::string& episodePath, const std::string& levelId) {
    return "<color=magenta>" + episodePath + " " + levelId + "</color>";
}

void ShowAuthorPicker() {
    auto* picker = WindowsManager::ShowWindow<AuthorSelectionWindow>(WindowsManager::WindowLayer::Window, false);
    if (!picker) engine::Log::Error("The author picker is missing");
}
}  // namespace

void CakeEditor::ShowLevelAuthor(const std::string& episodePath, const std::string& levelId,
                                 const std::string& author) {
    const std::string text = author.empty()
                                 ? "Cake " + LevelName(episodePath, levelId) + " has no author"
                                 : "Author of " + LevelName(episodePath, levelId) + " is <color=red>" + author + "</color>";
    WindowsManager::ShowMessage(text, WindowsManager::WindowLayer::Dialog, false);
}

// Picking an author closes the picker and changes nothing: levels are not rewritten from here.
void CakeEditor::AskForLevelAuthor(const std::string& episodePath, const std::string& levelId,
                                   const std::string& author) {
    if (author.empty()) {
        ShowAuthorPicker();
        return;
    }
    ConfirmDialog* confirm = WindowsManager::ShowConfirm("Author of " + LevelName(episodePath, levelId) +
                                                             " is <color=red>" + author +
                                                             "</color>. Do you want to assign another one?",
                                                         WindowsManager::WindowLayer::Dialog, false);
    if (confirm) confirm->OnYes.Add([](ConfirmDialog&) { ShowAuthorPicker(); }, confirm);
}

// The level designer's ways of moving a whole cake in and out: the saved-cake
// windows, the clipboard, a shared file, the autosave and the play-test.

#include <engine/core/engine.h>
#include <engine/core/log.h>
#include <engine/input/input.h>
#include <engine/render/camera.h>
#include <engine/render/texture.h>

#include <stdexcept>

#include "app/profile.h"
#include "app/scenes/scenes_manager.h"
#include "app/windows/windows_manager.h"
#include "cake/cake_info.h"
#include "cake/live/cake_model.h"
#include "camera/game_camera.h"
#include "camera/screen_capture.h"
#include "designer/cake_editor.h"
#include "designer/cake_paste.h"
#include "designer/tools/load_cake_window.h"
#include "designer/tools/save_cake_window.h"
#include "designer/tools/serialization_manager.h"
#include "services/sharing/sharing.h"

namespace {
constexpr const char* kAutosavedLine = "<color=cyan>Cake Autosaved</color>";

void ShowDialogMessage(const std::string& text) {
    WindowsManager::ShowMessage(text, WindowsManager::WindowLayer::Dialog, false);
}
}  // namespace

// The picture shows what the author sees: the game camera's view, squared. The game camera
// widens or narrows its view with the screen, so the preview takes its angle at each shot.
std::shared_ptr<engine::Texture> CakeEditor::TakePreview() {
    SavePreviewCamera* camera = previewCamera.get();
    if (!camera) return nullptr;
    if (engine::Camera* preview = camera->previewCamera.get())
        if (GameCamera* game = GameCamera::instance(); game && game->camera)
            preview->fieldOfView = game->camera->fieldOfView;
    return camera->GetPreview();
}

// The window stores a copy of the cake as it is now, with a picture taken now.
void CakeEditor::OnSaveButtonClick() {
    auto* window = WindowsManager::ShowWindow<SaveCakeWindow>(WindowsManager::WindowLayer::Window, false);
    if (!window || !cakeModel || !cakeModel->cakeInfo) return;
    window->cakeInfo = cakeModel->cakeInfo->Clone();
    if (auto picture = TakePreview(); picture && !picture->pixels().empty()) {
        window->cakePreview.width = picture->width();
        window->cakePreview.height = picture->height();
        window->cakePreview.pixels = picture->pixels();
    }
    window->OnCakeSave.Add([this] { MarkSaved(); }, this);
}

void CakeEditor::OnLoadButtonClick() {
    auto* window = WindowsManager::ShowWindow<LoadCakeWindow>(WindowsManager::WindowLayer::Window, false);
    if (!window) return;
    window->OnCakeSelect.Add([this](const CakeEntry& entry) { LoadEntry(entry); }, this);
}

void CakeEditor::LoadEntry(const CakeEntry& entry) {
    auto cake = SerializationManager::instance().LoadCake(entry);
    if (!cake) {
        ShowDialogMessage("The cake \"" + entry.name + "\" cannot be read");
        return;
    }
    if (LoadCake(std::move(cake))) MarkSaved();
}

void CakeEditor::SaveCake(const std::string& name) {
    if (!cakeModel || !cakeModel->cakeInfo) return;
    SerializationManager::instance().SaveCake(*cakeModel->cakeInfo, TakePreview(), name);
}

void CakeEditor::OnCopyButtonClick() {
    if (!cakeModel || !cakeModel->cakeInfo) return;
    const std::string json = cakeModel->cakeInfo->GetJSON();
    engine::Log::Info("{}", json);
    engine::Engine::Get().input().SetClipboard(json);
}

// The clipboard may hold anything the user copied elsewhere, so only a cut of it reaches the log.
void CakeEditor::OnPasteButtonClick() {
    const std::string text = engine::Engine::Get().input().GetClipboard();
    auto pasted = CakePaste::Read(text);
    if (pasted.cake) {
        engine::Log::Info("{}", engine::LogText(text));
        if (LoadCake(std::move(pasted.cake))) return;
        pasted.message = CakePaste::kNotACake;
        pasted.error = "the cake could not be opened";
    }
    if (!pasted.error.empty()) engine::Log::Error("{}", pasted.error);
    ShowDialogMessage(pasted.message);
}

void CakeEditor::OnShareAsTextFileButtonClick() {
    if (!cakeModel || !cakeModel->cakeInfo) return;
    Sharing::ShareTextFile(cakeModel->cakeInfo->GetJSON(), "cake", "json");
}

// A failed attempt keeps the cake marked, so the next attempt (or quitting) tries again.
void CakeEditor::AutoSave() {
    lastSaveTime = engine::DateTime::Now(engine::Time());
    if (!isCakeModified || !cakeModel || !cakeModel->cakeInfo) return;
    bool saved = false;
    try {
        saved = SerializationManager::instance().SaveCakeAsAuto(*cakeModel->cakeInfo, TakePreview());
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "autosave");
    }
    if (!saved) return;
    engine::Log::Info("{}", kAutosavedLine);
    isCakeModified = false;
}

void CakeEditor::OnFocus(bool focused) {
    if (!focused) AutoSave();
}

void CakeEditor::OnQuit() { AutoSave(); }

void CakeEditor::OnPlaytestButtonClick() {
    if (!cakeModel || !cakeModel->cakeInfo) return;
    Profile::playtestCake = cakeModel->cakeInfo->Clone();
    Profile::isPlaytest = true;
    Profile::playtestFrom = kSceneName;
    ScenesManager::LoadScene(kPlaytestScene);
}

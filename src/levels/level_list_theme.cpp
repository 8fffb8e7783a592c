// The lobby's offer of the color themes.
#include "app/look/themes_window.h"
#include "app/profile.h"
#include "app/templates.h"
#include "app/windows/center_window.h"
#include "app/windows/window.h"
#include "app/windows/windows_manager.h"
#include "levels/level_list.h"
#include "levels/lobby_texts.h"

engine::Routine LevelList::ProposeThemeSelect() {
    co_await engine::RealSeconds(kThemeProposalDelay);
    // The list is made again when the player tries a scheme in the offer itself: one offer is
    // enough.
    if (WindowsManager::IsWindowOpened(ThemesWindow::kName)) co_return;
    // A list opened without the game's look (a tool, a test) has no theme window to offer.
    if (!Templates::Has("Windows/ThemesWindow")) co_return;
    const auto opened = WindowsManager::GetOpenedWindows();
    Window* open = opened.empty() ? nullptr : opened.front();
    if (!open) {
        ShowThemeWindow(false);
        co_return;
    }
    // The theme window takes the open window's place as it goes, over the same backdrop.
    if (auto* center = dynamic_cast<CenterWindow*>(open)) center->SetKeepBackgroundOnHide(true);
    open->OnHideStart.Add(
        [self = engine::Ref<LevelList>(this)](Window&) {
            if (self) self->ShowThemeWindow(false);
        },
        this);
}

void LevelList::ShowThemeWindow(bool immediate) {
    auto* window =
        WindowsManager::ShowWindow<ThemesWindow>(WindowsManager::WindowLayer::Window, immediate);
    if (!window) return;
    window->first = true;
    window->SetOkButtonLabelValue(LobbyTexts::Get("Button_Continue"));
    // Owned by the window: choosing a scheme in it rebuilds the lobby page and this list with it.
    window->OnOk.Add([] { Profile::SetThemeSelectionProposed(true); }, window);
}

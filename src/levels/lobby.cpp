/*
 * Shows one lobby page at a time and opens the game's other modes from the events page. Start, a
 * tab's select event and a scheme change all lead to ShowPage, which destroys the page on show
 * before it builds the next from its template. A press on an events button puts up the loading
 * window and waits for Datas::Init; Open then loads the scene that `index` stands for and closes
 * the window.
 */
#include "levels/lobby.h"

#include "app/look/ui_palette.h"
#include "app/profile.h"
#include "app/templates.h"
#include "app/windows/windows_manager.h"
#include "cake/datas.h"
#include "designer/tools/random_editor.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "levels/game_data.h"
#include "levels/loading_window.h"
#include "levels/lobby_scenes.h"

void Lobby::RemapRefs(const engine::RefRemap& remap) {
    pageContainer.Remap(remap);
    for (auto& tab : tabs) tab.Remap(remap);
    pageObject_.Remap(remap);
}

void Lobby::Start() {
    for (auto& tab : tabs)
        if (tab) tab->OnSelect.Add(this, &Lobby::OnTabSelect);
    UIPalette::OnColorSchemeChanged().Add(this, &Lobby::OnColorSchemeChanged);
    subscribed_ = true;
    if (!tabs.empty() && tabs.front()) ShowPage(tabs.front()->pageName);
}

void Lobby::OnDestroy() {
    if (subscribed_) UIPalette::OnColorSchemeChanged().Remove(this, &Lobby::OnColorSchemeChanged);
}

void Lobby::OnColorSchemeChanged() {
    // pageName_ stays empty until a first page has been built, so an earlier scheme change does
    // nothing.
    if (!pageName_.empty()) ShowPage(pageName_);
}

void Lobby::OnTabSelect(LobbyTab& tab) {
    ShowPage(tab.pageName);
}

void Lobby::ShowPage(const std::string& pageName) {
    if (pageObject_) engine::Destroy(pageObject_.get());
    // Cleared at once, so that a missing template leaves no reference to the destroyed page.
    // pageName_ changes only on success and so names the last page that was built.
    pageObject_.Reset(nullptr);
    for (auto& tab : tabs)
        if (tab && tab->selection) tab->selection->SetActive(tab->pageName == pageName);
    engine::Node* page = Templates::Instantiate(kPagesFolder + pageName, pageContainer.get());
    if (!page) {
        engine::Log::Error("No lobby page \"{}\"", pageName);
        return;
    }
    page->SetName(pageName);
    pageObject_.Reset(page);
    pageName_ = pageName;
}

void EventsPageItem::OnButtonClick() {
    if (auto* window =
            WindowsManager::ShowWindow<LoadingWindow>(WindowsManager::WindowLayer::Window, false))
        window->keepOnSceneChange = true;
    // The page, and this item with it, may be gone when the catalogue arrives, for instance after
    // a scheme change; the Ref tells.
    Datas::Init(this, [self = engine::Ref<EventsPageItem>(this)] {
        if (self) self->Open();
    });
}

void EventsPageItem::Open() {
    std::string scene;
    switch (index) {
        case LayerConstructor:
            scene = kConstructorScene;
            break;
        case RandomChallenge:
        case FirstThemeCake:
        case SecondThemeCake:
            // -1: a challenge from the stored seed; 0 and 1: the saved-cakes manifest's two theme
            // cakes.
            RandomEditor::themeIndex = index - RandomChallenge - 1;
            scene = kRandomScene;
            break;
        case PlacementLevel:
        case ColoringLevel:
            if (const auto& data = Profile::gameData()) data->SetCurrentLevel(0, 0);
            scene = index == PlacementLevel ? kPlacementScene : LobbyScenes::kColoring;
            break;
        default:
            break;
    }
    // A mode whose scene this build lacks leaves the player in the lobby rather than on an empty
    // scene.
    if (!scene.empty() && engine::SceneManager::IsRegistered(scene))
        LobbyScenes::Load(scene);
    else if (!scene.empty())
        engine::Log::Warning("The events page has no scene \"{}\" to open", scene);
    // Reached on every path, also when no scene was loaded, so the window never stays over the
    // lobby after Open.
    if (Window* window = WindowsManager::GetOpenedWindow(LoadingWindow::kName)) window->Close();
}

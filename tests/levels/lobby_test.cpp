// The lobby's pages behind their tabs, and the events page's way into the other modes.
#include "levels/lobby.h"

#include <gtest/gtest.h>

#include "../app/support/shell_fixture.h"
#include "app/profile.h"
#include "app/templates.h"
#include "app/windows/windows_manager.h"
#include "cake/datas.h"
#include "designer/tools/random_editor.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "levels/game_data.h"
#include "levels/level_list_view.h"
#include "levels/level_profile.h"
#include "levels/loading_window.h"
#include "levels/lobby_scenes.h"

namespace {

using shell_test::ShellTest;

// Each test starts from the transit scene with the loading window's template registered, and the
// lobby's scene loader is replaced by one that appends the requested name to loaded. The mode
// tests can then check which scene an item asks for.
class LobbyTest : public ShellTest {
  protected:
    LobbyTest() {
        engine::Scenes().LoadScene(ScenesManager::kTransitScene);
        RegisterLoadingWindowTemplates();
        LobbyScenes::loader = [this](const std::string& scene) { loaded.push_back(scene); };
    }
    static void RegisterModeScenes() {
        for (const char* scene :
             {"LevelConstructor", "RandomLevel", "HCRegularLevel", "HCSilhouetteLevel"})
            engine::SceneManager::Register(scene, [](engine::Scene&) {});
    }
    // The loader and the Datas state are static and outlive the test. The loader also captures
    // this, so leaving it set would let a later call write into a destroyed fixture.
    ~LobbyTest() override {
        LobbyScenes::loader = nullptr;
        Datas::state = Datas::State::NonInitialized;
    }
    std::vector<std::string> loaded;
};

TEST_F(LobbyTest, OpensOnTheFirstTabAndRebuildsThePageOfEachTabTapped) {
    // Counts page builds across both templates. The builders hold it by reference, so they must
    // not run once this test has returned.
    int built = 0;
    for (const char* page : {"Cakes", "Events"})
        Templates::Register(std::string("Lobby/") + page,
                            [&built](engine::Node* parent) -> engine::Node& {
                                ++built;
                                return parent->AddChild("made");
                            });
    engine::Node& root = engine::CreateNode("Lobby");
    auto& lobby = root.AddComponent<Lobby>();
    lobby.pageContainer.Reset(&root.AddChild("Pages"));
    for (const char* page : {"Cakes", "Events"}) {
        engine::Node& node = root.AddChild(page);
        auto& tab = node.AddComponent<LobbyTab>();
        tab.pageName = page;
        tab.selection.Reset(&node.AddChild("Selection"));
        lobby.tabs.emplace_back(&tab);
    }
    // The container and both tabs are wired before this frame, because the checks after it already
    // expect the first tab's page without a tap.
    Frame();
    ASSERT_NE(lobby.pageObject(), nullptr);
    EXPECT_EQ(lobby.pageObject()->name(), "Cakes");
    EXPECT_TRUE(lobby.tabs[0]->selection->activeSelf());
    EXPECT_FALSE(lobby.tabs[1]->selection->activeSelf());

    // The reference does not keep the node alive: it turns false once the old page is destroyed,
    // which is checked a frame after the tap.
    engine::Ref<engine::Node> first(lobby.pageObject());
    lobby.tabs[1]->OnClick();
    Frame();
    EXPECT_FALSE(first) << "the old page goes";
    EXPECT_EQ(lobby.pageObject()->name(), "Events");
    EXPECT_FALSE(lobby.tabs[0]->selection->activeSelf());
    EXPECT_TRUE(lobby.tabs[1]->selection->activeSelf());
    // A tap on the tab already selected also rebuilds: Cakes is build 1, Events 2 and Events again
    // 3. The single child left shows that the replaced page was removed.
    lobby.tabs[1]->OnClick();
    Frame();
    EXPECT_EQ(built, 3) << "the page shown is built again";
    EXPECT_EQ(lobby.pageContainer->children().size(), 1u);
}

TEST_F(LobbyTest, EachEventsItemOpensItsModeOnceTheCatalogueIsIn) {
    // Lies outside the -1 to 1 that the random mode's items write, so an item that leaves the
    // theme alone can be told from one that sets it.
    constexpr int kUntouched = 7;
    RegisterModeScenes();
    Datas::state = Datas::State::Loaded;
    struct Case {
        int index;
        const char* scene;
        int theme;  // the random mode's choice, kUntouched where the item leaves it
    };
    // Items 1 to 3 share a scene and differ in the theme, which is the index minus 2: item 1 gives
    // -1 and item 3 gives 1.
    const Case cases[] = {
        {0, "LevelConstructor", kUntouched},
        {1, "RandomLevel", -1},
        {2, "RandomLevel", 0},
        {3, "RandomLevel", 1},
        {4, "HCRegularLevel", kUntouched},
        {5, "HCSilhouetteLevel", kUntouched},
    };
    for (const auto& c : cases) {
        // Both the record and the static theme carry over from the previous item, so they are
        // reset before each tap.
        loaded.clear();
        RandomEditor::themeIndex = kUntouched;
        auto& item = engine::CreateNode("Event").AddComponent<EventsPageItem>();
        item.index = c.index;
        item.OnButtonClick();
        Frames(2);
        EXPECT_EQ(loaded, std::vector<std::string>{c.scene}) << c.index;
        EXPECT_EQ(RandomEditor::themeIndex, c.theme) << c.index;
        Seconds(0.5f);
        EXPECT_FALSE(WindowsManager::IsWindowOpened(LoadingWindow::kName)) << c.index;
    }
    const auto& data = Profile::gameData();
    ASSERT_TRUE(data && data->currentLevel());
    EXPECT_EQ(data->currentLevel()->Index(), 0);
}

TEST_F(LobbyTest, AnUnknownItemOnlyShowsAndClosesTheLoadingWindow) {
    Datas::state = Datas::State::Loaded;
    auto& item = engine::CreateNode("Event").AddComponent<EventsPageItem>();
    // The items above use 0 to 5, so 9 matches no mode: no scene may be requested, no error
    // raised, and the window must still be gone.
    item.index = 9;
    item.OnButtonClick();
    Seconds(0.5f);
    EXPECT_TRUE(loaded.empty());
    EXPECT_FALSE(WindowsManager::IsWindowOpened(LoadingWindow::kName));
    EXPECT_TRUE(errors.empty());
}

}  // namespace

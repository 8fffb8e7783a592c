// Every scene of the real game opens, and every window the game registers
// opens over the lobby and over the designer, with no error in the log. A
// window's failure names the window and the errors it added.

#include <algorithm>
#include <string>
#include <vector>

#include "app/templates.h"
#include "app/windows/windows_manager.h"
#include "engine/core/scene.h"
#include "scene_game.h"

namespace {
class EveryScreen : public ::testing::TestWithParam<SceneCase> {};

std::vector<std::string> WindowNames() {
    std::vector<std::string> names;
    const std::string folder = WindowsManager::kWindowsFolder;
    for (const auto& path : Templates::Paths())
        if (path.starts_with(folder) && path != WindowsManager::kTemplate) names.push_back(path.substr(folder.size()));
    return names;
}

// Opens each window in turn and closes it again; the answers of the lines that failed or logged.
void OpenEveryWindow(SceneGame& game) {
    const auto names = WindowNames();
    ASSERT_GT(names.size(), 30u) << "the windows are registered";
    std::size_t errorsBefore = game.Line("state").fields["errors"].size();
    for (const auto& name : names) {
        const auto opened = game.Line("window " + name);
        EXPECT_TRUE(opened.ok) << name << ": " << opened.ToLine();
        WindowsManager::HideAllWindows(true);
        game.Line("step 3");
        const auto errors = game.Line("state").fields["errors"];
        EXPECT_EQ(errors.size(), errorsBefore) << name << " logged: " << errors.dump();
        errorsBefore = errors.size();
    }
}
}  // namespace

TEST_P(EveryScreen, OpensWithNoErrorLogged) {
    const SceneCase& c = GetParam();
    SceneGame game("frostory-screen");
    game.Open(c);
    if (HasFatalFailure()) return;
    game.Line("wait 1");
    const auto state = game.Line("state");
    EXPECT_EQ(state.fields["scene"], c.scene);
    EXPECT_TRUE(state.fields["errors"].empty()) << state.ToLine();
    const std::string scene = c.scene;
    if (scene == "LevelList" || scene == "LevelDesign") OpenEveryWindow(game);
}

// A scene added to the game and left out of the list above would go unopened.
TEST(EveryScreenList, NamesEveryRegisteredScene) {
    SceneGame game("frostory-screens");
    game.Open({"BundleQA", false});
    if (HasFatalFailure()) return;
    std::vector<std::string> listed(std::begin(kPassageScenes), std::end(kPassageScenes));
    for (const SceneCase& c : kEveryScene) listed.push_back(c.scene);
    std::vector<std::string> registered = engine::SceneManager::RegisteredNames();
    std::sort(listed.begin(), listed.end());
    std::sort(registered.begin(), registered.end());
    EXPECT_EQ(registered, listed);
}

INSTANTIATE_TEST_SUITE_P(EveryScene, EveryScreen, ::testing::ValuesIn(kEveryScene), SceneName);

// The designer's tools through real input: the level designer's tool column
// opens the palette preview, selects an entry and opens the level browser,
// whose pick loads that level's cake; the preview studio, a scene nothing in
// the game opens, shows a base on its stand and writes a picture.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/profile.h"
#include "dev/dev_game.h"
#include "dev/game_probe.h"
#include "engine/core/engine.h"
#include "engine/storage/paths.h"

namespace {

struct PlayRun {
    std::vector<nlohmann::json> lines;
    int exitCode = 0;
    std::string log;
};

PlayRun Play(const std::filesystem::path& dir, const std::string& scene, const std::string& lines) {
    const auto script = dir / "script";
    std::ofstream(script) << lines;
    DevOptions options;
    options.headless = true;
    options.script = script.string();
    options.scene = scene;
    std::ostringstream answers, log;
    PlayRun run;
    {
        DevGame game(options);
        GameSetup::Install(game.engine());
        game.SetProbe(std::make_unique<GameProbe>(game.engine()));
        run.exitCode = game.Run(answers, log);
    }
    std::istringstream in(answers.str());
    for (std::string line; std::getline(in, line);) run.lines.push_back(nlohmann::json::parse(line));
    run.log = log.str();
    return run;
}

class DesignerToolsPlay : public ::testing::Test {
  protected:
    DesignerToolsPlay() {
        dir = std::filesystem::temp_directory_path() / ("frostory-tools-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
        const auto content =
            std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "content/Bundles";
        ::setenv("FROSTORY_CONTENT_URL", ("file://" + content.string()).c_str(), 1);
    }
    ~DesignerToolsPlay() override {
        Profile::Reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(DesignerToolsPlay, TheToolColumnPreviewsThePaletteAndOpensALevelsCake) {
    const PlayRun run = Play(dir, "LevelDesign",
                         "wait 2\nclick PalettePreviewButton\nwait 1\nui\n"
                         "click PalettePreview/Strip/Content/Entry\nwait 0.5\nstate\n"
                         "click LevelBrowserButton\nwait 1\nstate\n"
                         "tap 95 330\nwait 3\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.lines.size(), 13u);
    EXPECT_NE(run.lines[3].dump().find("PalettePreview/Strip/Content/Entry"), std::string::npos);
    EXPECT_EQ(run.lines[3].dump().find("DesignerUI/ModeSelectionPanel"), std::string::npos)
        << "the preview takes the place of the editing interface";
    EXPECT_TRUE(run.lines[6]["errors"].empty()) << run.lines[6];
    EXPECT_EQ(run.lines[9]["windows"], nlohmann::json::parse(R"(["HCLevelList"])"));
    EXPECT_TRUE(run.lines[12]["windows"].empty()) << "a pick closes the browser";
    EXPECT_TRUE(run.lines[12]["errors"].empty()) << run.lines[12];
}

TEST_F(DesignerToolsPlay, ThePreviewStudioShowsABaseAndWritesATransparentPicture) {
    const PlayRun run = Play(dir, "PreviewStudio",
                         "wait 2\nclick Item (Base)\nwait 2\nkey F11\nwait 0.5\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(run.lines.back()["errors"].empty()) << run.lines.back();
    const auto picture = engine::DataDir() / "Screenshots/Screenshot.png";
    ASSERT_TRUE(std::filesystem::exists(picture)) << run.log;
    EXPECT_GT(std::filesystem::file_size(picture), 1000u);
}

}  // namespace

namespace {
bool ShowsNodeUnder(const nlohmann::json& ui, const std::string& prefix) {
    for (const auto& node : ui["nodes"])
        if (node.value("path", "").starts_with(prefix)) return true;
    return false;
}
// The left edge of the visible node at `path`, or -1.
double LeftOf(const nlohmann::json& ui, const std::string& path) {
    for (const auto& node : ui["nodes"])
        if (node.value("path", "") == path) return node["rect"][0].get<double>();
    return -1.0;
}
}  // namespace

// A tap on the shown decoration opens its menu beside it, and a tap beside the item closes it.
TEST_F(DesignerToolsPlay, ATapOnTheStudiosDecorationOpensItsMenu) {
    const PlayRun run = Play(dir, "PreviewStudio",
                             "wait 2\n"                                              // 0
                             "click \"Item (Decor)\"\n"                              // 1
                             "wait 1\n"                                              // 2
                             "click DesignerUI/EditModePanel/Content/Item4\n"        // 3: the hearts
                             "wait 1\n"                                              // 4
                             "click DesignerUI/EditSubModePanel/Content/Item0\n"     // 5: its first item
                             "wait 2\n"                                              // 6
                             "ui\n"                                                  // 7
                             "tap 270 380\n"                                         // 8: the heart on its stand
                             "wait 0.5\n"                                            // 9
                             "ui\n"                                                  // 10
                             "tap 270 480\n"                                         // 11: beside it
                             "wait 0.5\n"                                            // 12
                             "ui\n"                                                  // 13
                             "state\n");                                             // 14
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.lines.size(), 15u);
    const std::string menu = "ContextMenusUI/ContextMenus/DecorContextMenu/Content/Row/Transform/";
    EXPECT_FALSE(ShowsNodeUnder(run.lines[7], menu)) << "no menu before a tap";
    EXPECT_TRUE(ShowsNodeUnder(run.lines[10], menu + "Rotate")) << run.lines[10];
    EXPECT_TRUE(ShowsNodeUnder(run.lines[10], menu + "Scale"));
    EXPECT_FALSE(ShowsNodeUnder(run.lines[10], menu + "Move/")) << "no free move without a touch controller";
    EXPECT_NEAR(LeftOf(run.lines[10], menu + "Rotate"), LeftOf(run.lines[10], menu.substr(0, menu.size() - 1)), 0.5)
        << "and no empty slot where it would be";
    EXPECT_FALSE(ShowsNodeUnder(run.lines[13], menu)) << "a tap beside closes it";
    EXPECT_TRUE(run.lines[14]["errors"].empty()) << run.lines[14];
}

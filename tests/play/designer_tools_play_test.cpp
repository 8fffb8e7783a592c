// The designer's tools through real input: the level designer's tool column
// opens the palette preview, selects an entry and opens the level browser,
// whose pick loads that level's cake; the preview studio, a scene nothing in
// the game opens, shows a base on its stand, turns and zooms it in the view
// that is on, and writes a picture.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/game_setup.h"
#include "app/profile.h"
#include "camera/preview_cameras.h"
#include "dev/dev_game.h"
#include "dev/game_probe.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/storage/paths.h"

namespace {

struct PlayRun {
    std::vector<nlohmann::json> lines;
    int exitCode = 0;
    std::string log;
};

// `atEnd`, when given, runs once the script is over, while the game still lives.
PlayRun Play(const std::filesystem::path& dir, const std::string& scene, const std::string& lines,
             const std::function<void()>& atEnd = {}) {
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
        if (atEnd) atEnd();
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

// Each view takes the drags and pinches only while it is the one on: the regular view's turn and
// zoom go the other way from the side view's, so a view that took both would show their difference.
TEST_F(DesignerToolsPlay, OnlyTheViewThatIsOnTurnsAndZoomsTheItemAndThePictureIsTakenThroughIt) {
    struct Seen {
        bool regularOn = true, regularTakes = true, sideOn = false, sideTakes = false;
        float regularTurn = 0.f, regularZoom = 0.f, sideTurn = 0.f, sideZoom = 0.f;
        float sideFar = 0.f, sideDistance = -1.f, pictureFar = 0.f, standTurn = 0.f,
              sideShownTurn = 0.f;
    } seen;
    const PlayRun run =
        Play(dir, "PreviewStudio",
             "wait 2\nclick \"Item (Base)\"\nwait 2\n"
             "drag 135 450 405 450 0.5\nwheel 2\nwait 2\n"  // regular: a quarter turn, closer
             "click SideViewButton\nwait 1\n"
             "drag 405 450 270 450 0.5\nwheel -2\nwait 3\n"  // side: an eighth back, farther
             "click ScreenshotButton\nwait 0.5\nstate\n",
             [&] {
                 PreviewCamera* regular = PreviewCamera::instance();
                 PreviewSideCamera* side = PreviewSideCamera::instance();
                 if (!regular || !side) return;
                 seen.regularOn = regular->isRendering() && regular->camera->enabled();
                 seen.regularTakes = regular->isInteractive();
                 seen.sideOn = side->isRendering() && side->camera->enabled();
                 seen.sideTakes = side->isInteractive();
                 seen.regularTurn = regular->destAngles.y - regular->initAngles.y;
                 seen.sideTurn = side->destAngles.y - side->initAngles.y;
                 // The start distance is the middle of the limits' deltas.
                 seen.regularZoom =
                     regular->destDistance - (regular->minDistance + regular->minDistanceDelta);
                 seen.sideZoom = side->destDistance - (side->minDistance + side->minDistanceDelta);
                 seen.sideFar = side->camera->farClipPlane;
                 seen.sideDistance = side->distance;
                 seen.pictureFar = side->previewCamera->farClipPlane;
                 seen.standTurn = side->cakePivot->transform().eulerAngles().y;
                 seen.sideShownTurn = side->angles.y;
             });
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(run.lines.back()["errors"].empty()) << run.lines.back();
    EXPECT_FALSE(seen.regularOn || seen.regularTakes)
        << "the side view switched the regular one off";
    EXPECT_TRUE(seen.sideOn && seen.sideTakes);
    // A drag across the whole width turns the item by half a turn.
    EXPECT_NEAR(seen.regularTurn, 90.f, 1.f);
    EXPECT_NEAR(seen.sideTurn, -45.f, 1.f);
    EXPECT_LT(seen.regularZoom, -0.01f) << "spreading the fingers brings the regular view closer";
    EXPECT_GT(seen.sideZoom, 0.01f);
    EXPECT_NEAR(seen.sideFar, seen.sideDistance, 1e-4f)
        << "the side view cuts at the turning centre";
    EXPECT_EQ(seen.pictureFar, seen.sideFar) << "and so does its picture";
    EXPECT_NEAR(std::fmod(seen.standTurn + seen.sideShownTurn + 720.f, 360.f), 0.f, 0.01f)
        << "the stand follows the side view's turn";

    // The side picture holds the cut base, not only the empty ground.
    std::ifstream file(engine::DataDir() / "Screenshots/Screenshot.png", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    engine::Image picture;
    ASSERT_TRUE(engine::DecodePng(bytes, picture));
    const std::uint8_t* ground = picture.At(2, 2);
    int item = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* c = picture.At(x, y);
            if (std::abs(c[0] - ground[0]) + std::abs(c[1] - ground[1]) +
                    std::abs(c[2] - ground[2]) >
                60)
                ++item;
        }
    EXPECT_GT(static_cast<float>(item) / (picture.width * picture.height), 0.05f);
}

}  // namespace

namespace {
bool ShowsNodeUnder(const nlohmann::json& ui, const std::string& prefix) {
    for (const auto& node : ui["nodes"])
        if (node.value("path", "").starts_with(prefix)) return true;
    return false;
}
// The left and right edges of the visible node at `path`, or -1 and -1.
std::pair<double, double> EdgesOf(const nlohmann::json& ui, const std::string& path) {
    for (const auto& node : ui["nodes"])
        if (node.value("path", "") == path) {
            const double x = node["rect"][0].get<double>();
            return {x, x + node["rect"][2].get<double>()};
        }
    return {-1.0, -1.0};
}
double LeftOf(const nlohmann::json& ui, const std::string& path) { return EdgesOf(ui, path).first; }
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
    // The switch shown follows the last control as the controls follow each other.
    std::string shownSwitch;
    for (const auto& node : run.lines[10]["nodes"])
        if (const std::string path = node.value("path", "");
            path.starts_with("ContextMenusUI/ContextMenus/DecorContextMenu/Content/") && path.ends_with("/Switch"))
            shownSwitch = path;
    ASSERT_FALSE(shownSwitch.empty()) << run.lines[10];
    const double step = LeftOf(run.lines[10], menu + "Scale") - EdgesOf(run.lines[10], menu + "Roll").second;
    EXPECT_NEAR(LeftOf(run.lines[10], shownSwitch) - EdgesOf(run.lines[10], menu + "Shift").second, step, 0.5)
        << "no empty slot before the switch";
    EXPECT_FALSE(ShowsNodeUnder(run.lines[13], menu)) << "a tap beside closes it";
    EXPECT_TRUE(run.lines[14]["errors"].empty()) << run.lines[14];
}

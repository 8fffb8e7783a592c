// The designer's tools through real input: the level designer's tool column
// opens the palette preview, selects an entry and opens the level browser,
// whose pick loads that level's cake; the preview studio, a scene nothing in
// the game opens, shows a base on its stand, turns and zooms it in the view
// that is on, and writes a picture.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/game_setup.h"
#include "app/look/level_dark_material.h"
#include "app/look/ui_palette.h"
#include "app/profile.h"
#include "camera/preview_cameras.h"
#include "designer/cake_editor_base.h"
#include "designer/history/cake_edit_history.h"
#include "designer/strip/edit_mode_panel.h"
#include "designer/tools/shapes_list_item.h"
#include "designer_script.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"
#include "dev/dev_game.h"
#include "dev/dev_line.h"
#include "dev/game_probe.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/storage/paths.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "play_answers.h"

namespace {

struct PlayRun {
    PlayAnswers lines;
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
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    run.lines = PlayAnswers(lines, std::move(out));
    run.log = log.str();
    return run;
}

class DesignerToolsPlay : public ::testing::Test {
  protected:
    DesignerToolsPlay() {
        dir = std::filesystem::temp_directory_path() /
              ("frostory-tools-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
        const auto content =
            std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() /
            "content/Bundles";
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
    const std::string preview = run.lines.To("ui").dump();
    EXPECT_NE(preview.find("PalettePreview/Strip/Content/Entry"), std::string::npos);
    EXPECT_EQ(preview.find("DesignerUI/ModeSelectionPanel"), std::string::npos)
        << "the preview takes the place of the editing interface";
    // After the entry's pick, with the browser open, and after the level's pick.
    EXPECT_TRUE(run.lines.To("state")["errors"].empty()) << run.lines.To("state");
    EXPECT_EQ(run.lines.To("state", 2)["windows"], nlohmann::json::parse(R"(["HCLevelList"])"));
    const auto& picked = run.lines.To("state", 3);
    EXPECT_TRUE(picked["windows"].empty()) << "a pick closes the browser";
    EXPECT_TRUE(picked["errors"].empty()) << picked;
}

TEST_F(DesignerToolsPlay, ThePreviewStudioShowsABaseAndWritesATransparentPicture) {
    const PlayRun run =
        Play(dir, "PreviewStudio", "wait 2\nclick Item (Base)\nwait 2\nkey F11\nwait 0.5\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(run.lines.Last("state")["errors"].empty()) << run.lines.Last("state");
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
    EXPECT_TRUE(run.lines.Last("state")["errors"].empty()) << run.lines.Last("state");
    EXPECT_FALSE(seen.regularOn || seen.regularTakes)
        << "the side view switched the regular one off";
    EXPECT_TRUE(seen.sideOn && seen.sideTakes);
    // A drag across the whole width turns the item by half a turn.
    EXPECT_NEAR(seen.regularTurn, 90.f, 1.f);
    EXPECT_NEAR(seen.sideTurn, 90.f - 45.f, 1.f)
        << "the side view carries on from the regular view's turn";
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
double LeftOf(const nlohmann::json& ui, const std::string& path) {
    return EdgesOf(ui, path).first;
}
}  // namespace

// A tap on the shown decoration opens its menu beside it, and a tap beside the item closes it.
TEST_F(DesignerToolsPlay, ATapOnTheStudiosDecorationOpensItsMenu) {
    const PlayRun run = Play(dir, "PreviewStudio",
                             "wait 2\n"
                             "click \"Item (Decor)\"\n"
                             "wait 1\n"
                             "click DesignerUI/EditModePanel/Content/Item4\n"  // the hearts
                             "wait 1\n"
                             "click DesignerUI/EditSubModePanel/Content/Item0\n"  // its first item
                             "wait 2\n"
                             "ui\n"
                             "tap 270 380\n"  // the heart on its stand
                             "wait 0.5\n"
                             "ui\n"
                             "tap 270 480\n"  // beside it
                             "wait 0.5\n"
                             "ui\n"
                             "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const std::string menu = "ContextMenusUI/ContextMenus/DecorContextMenu/Content/Row/Transform/";
    // Before the tap on the heart, after it and after the tap beside it.
    const auto &before = run.lines.To("ui"), &open = run.lines.To("ui", 2),
               &closed = run.lines.To("ui", 3);
    EXPECT_FALSE(ShowsNodeUnder(before, menu)) << "no menu before a tap";
    EXPECT_TRUE(ShowsNodeUnder(open, menu + "Rotate")) << open;
    EXPECT_TRUE(ShowsNodeUnder(open, menu + "Scale"));
    EXPECT_FALSE(ShowsNodeUnder(open, menu + "Move/")) << "no free move without a touch controller";
    EXPECT_NEAR(LeftOf(open, menu + "Rotate"), LeftOf(open, menu.substr(0, menu.size() - 1)), 0.5)
        << "and no empty slot where it would be";
    // The switch shown follows the last control as the controls follow each other.
    std::string shownSwitch;
    for (const auto& node : open["nodes"])
        if (const std::string path = node.value("path", "");
            path.starts_with("ContextMenusUI/ContextMenus/DecorContextMenu/Content/") &&
            path.ends_with("/Switch"))
            shownSwitch = path;
    ASSERT_FALSE(shownSwitch.empty()) << open;
    const double step = LeftOf(open, menu + "Scale") - EdgesOf(open, menu + "Roll").second;
    EXPECT_NEAR(LeftOf(open, shownSwitch) - EdgesOf(open, menu + "Shift").second, step, 0.5)
        << "no empty slot before the switch";
    EXPECT_FALSE(ShowsNodeUnder(closed, menu)) << "a tap beside closes it";
    EXPECT_TRUE(run.lines.To("state")["errors"].empty()) << run.lines.To("state");
}

namespace {

// The studio opened at a screen size, taking lines one at a time, so that a test can look at the
// screen between them and tap where it sees the item.
class Studio {
  public:
    Studio(const std::filesystem::path& dir, glm::ivec2 size) : dir_(dir) {
        std::ofstream(dir / "script") << "";
        DevOptions options;
        options.headless = true;
        options.width = size.x;
        options.height = size.y;
        options.scene = "PreviewStudio";
        options.script = (dir / "script").string();
        game_ = std::make_unique<DevGame>(options);
        GameSetup::Install(game_->engine());
        game_->SetProbe(std::make_unique<GameProbe>(game_->engine()));
        std::ostringstream answers;
        started = game_->Run(answers, log) == 0;
    }

    DevAnswer Line(const std::string& text) {
        const auto line = ParseDevLine(text);
        return line ? game_->driver().Run(*line) : DevAnswer::Fail("does not parse: " + text);
    }
    bool Lines(const std::vector<std::string>& texts) {
        for (const auto& text : texts)
            if (const DevAnswer a = Line(text); !a.ok) {
                ADD_FAILURE() << text << ": " << a.ToLine();
                return false;
            }
        return true;
    }

    // The heart, the decoration tab's fifth folder's first item.
    bool ShowHeart() {
        return Lines({"wait 2", "click \"Item (Decor)\"", "wait 1",
                      "click DesignerUI/EditModePanel/Content/Item4", "wait 1",
                      "click DesignerUI/EditSubModePanel/Content/Item0", "wait 2"});
    }

    // Two fingers on the screen around `at`, opening from `from` to `to` pixels apart, then lifted.
    bool Pinch(glm::vec2 at, float from, float to) {
        std::vector<std::string> lines;
        auto fingers = [&](const char* phase, float span) {
            lines.push_back(fmt::format("touch 5 {} {} {}", phase, at.x - span / 2, at.y));
            lines.push_back(fmt::format("touch 6 {} {} {}", phase, at.x + span / 2, at.y));
            lines.push_back("step 2");
        };
        fingers("down", from);
        for (int i = 1; i <= 4; ++i) fingers("move", from + (to - from) * i / 4.f);
        fingers("up", to);
        lines.push_back("wait 2");
        return Lines(lines);
    }

    bool MenuShown() {
        const DevAnswer ui = Line("ui");
        for (const auto& node : ui.fields["nodes"])
            if (node.value("path", "")
                    .starts_with("ContextMenusUI/ContextMenus/DecorContextMenu/Content/"))
                return true;
        return false;
    }

    // The free area between the view buttons and the strips, as a screenshot's rows and columns.
    struct Area {
        float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
    };
    Area FreeArea() {
        const DevAnswer ui = Line("ui");
        Area area{0.f, 0.f, 0.f, 1e9f};
        for (const auto& node : ui.fields["nodes"]) {
            const std::string path = node.value("path", "");
            const auto& r = node["rect"];
            if (path == "PreviewStudioUI")
                area.right = r[2].get<float>();
            else if (path == "PreviewStudioUI/SideViewButton")
                area.top = r[1].get<float>() + r[3].get<float>();
            else if (path == "DesignerUI/EditModePanel" || path == "DesignerUI/EditSubModePanel")
                area.bottom = std::min(area.bottom, r[1].get<float>());
        }
        // Whole pixels clear of the buttons' and strips' edges.
        area.top = std::ceil(area.top) + 2.f;
        area.bottom = std::floor(area.bottom) - 2.f;
        return area;
    }

    // What of the item the screen shows inside the free area: the middle of the pixels that
    // differ from the ground, and how many they are.
    struct Seen {
        glm::vec2 middle{0.f};
        int pixels = 0;
    };
    Seen ItemOnScreen() {
        const Area area = FreeArea();
        const auto file = dir_ / "screen.png";
        if (!Line("screenshot " + file.string()).ok) return {};
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        engine::Image screen;
        if (!engine::DecodePng(bytes, screen)) return {};
        // The picture's rows start at the bottom.
        auto at = [&](int x, int y) { return screen.At(x, screen.height - 1 - y); };
        const std::uint8_t* ground =
            at(static_cast<int>(area.left) + 4, static_cast<int>(area.top) + 4);
        Seen seen;
        glm::vec2 sum{0.f};
        for (int y = static_cast<int>(area.top); y < static_cast<int>(area.bottom); ++y)
            for (int x = static_cast<int>(area.left); x < static_cast<int>(area.right); ++x) {
                const std::uint8_t* c = at(x, y);
                if (std::abs(c[0] - ground[0]) + std::abs(c[1] - ground[1]) +
                        std::abs(c[2] - ground[2]) <=
                    60)
                    continue;
                sum += glm::vec2(x, y);
                ++seen.pixels;
            }
        if (seen.pixels > 0) seen.middle = sum / static_cast<float>(seen.pixels);
        return seen;
    }

    std::ostringstream log;
    bool started = false;

  private:
    std::filesystem::path dir_;
    std::unique_ptr<DevGame> game_;
};

struct ScreenSize {
    int width, height;
};
void PrintTo(const ScreenSize& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}
std::string SizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
    return fmt::format("{}x{}", info.param.width, info.param.height);
}

class StudioAtSize : public DesignerToolsPlay, public ::testing::WithParamInterface<ScreenSize> {
  protected:
    glm::ivec2 size() const { return {GetParam().width, GetParam().height}; }
};

// Zooming in on a decoration makes it bigger where it stands: it neither climbs nor sinks on
// screen.
TEST_P(StudioAtSize, AZoomedDecorationStaysWhereItStands) {
    Studio studio(dir, size());
    ASSERT_TRUE(studio.started) << studio.log.str();
    ASSERT_TRUE(studio.ShowHeart());
    const Studio::Seen before = studio.ItemOnScreen();
    ASSERT_GT(before.pixels, 100);
    const float width = static_cast<float>(size().x);
    ASSERT_TRUE(studio.Pinch(before.middle, 0.2f * width, 0.9f * width));
    ASSERT_TRUE(studio.Pinch(before.middle, 0.2f * width, 0.9f * width));
    const Studio::Seen after = studio.ItemOnScreen();
    EXPECT_GT(after.pixels, 4 * before.pixels) << "the pinches brought the view closer";
    EXPECT_LT(glm::distance(after.middle, before.middle), 0.03f * static_cast<float>(size().y))
        << "from (" << before.middle.x << ", " << before.middle.y << ") to (" << after.middle.x
        << ", " << after.middle.y << ")";
}

// A tap where the screen shows the decoration selects it, however the view has been turned,
// zoomed or panned and in either view, and a tap on the empty ground beside it lets it go.
TEST_P(StudioAtSize, ATapHitsTheDecorationWhereTheScreenShowsIt) {
    Studio studio(dir, size());
    ASSERT_TRUE(studio.started) << studio.log.str();
    ASSERT_TRUE(studio.ShowHeart());
    const glm::vec2 screen = size();
    const Studio::Area area = studio.FreeArea();
    const glm::vec2 ground{area.left + 0.1f * screen.x, area.top + 0.05f * screen.y};
    struct Case {
        const char* view;
        std::function<bool(glm::vec2 item)> move;
    };
    const Case cases[] = {
        {"as it starts", [](glm::vec2) { return true; }},
        {"turned and tilted",
         [&](glm::vec2 item) {
             return studio.Lines(
                 {fmt::format("drag {} {} {} {} 0.5", item.x - 0.1f * screen.x, item.y,
                              item.x + 0.15f * screen.x, item.y - 0.05f * screen.y),
                  "wait 3"});
         }},
        {"zoomed in",
         [&](glm::vec2 item) { return studio.Pinch(item, 0.2f * screen.x, 0.8f * screen.x); }},
        {"panned",
         [&](glm::vec2 item) {
             std::vector<std::string> lines;
             for (int i = 0; i <= 4; ++i) {
                 const char* phase = i == 0 ? "down" : "move";
                 const float dx = 0.05f * screen.x * i, dy = 0.03f * screen.y * i;
                 lines.push_back(fmt::format("touch 5 {} {} {}", phase,
                                             item.x - 0.2f * screen.x + dx, item.y + dy));
                 lines.push_back(fmt::format("touch 6 {} {} {}", phase,
                                             item.x + 0.2f * screen.x + dx, item.y + dy));
                 lines.push_back("step 2");
             }
             lines.push_back(fmt::format("touch 5 up {} {}", item.x, item.y + 0.12f * screen.y));
             lines.push_back(fmt::format("touch 6 up {} {}", item.x + 0.4f * screen.x,
                                         item.y + 0.12f * screen.y));
             lines.push_back("wait 2");
             return studio.Lines(lines);
         }},
        {"in the side view",
         [&](glm::vec2) {
             return studio.Lines({"click SideViewButton", "wait 2"});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        ASSERT_TRUE(c.move(studio.ItemOnScreen().middle));
        const Studio::Seen seen = studio.ItemOnScreen();
        ASSERT_GT(seen.pixels, 50) << "the decoration is on screen";
        ASSERT_TRUE(
            studio.Lines({fmt::format("tap {} {}", seen.middle.x, seen.middle.y), "wait 0.5"}));
        EXPECT_TRUE(studio.MenuShown()) << "at (" << seen.middle.x << ", " << seen.middle.y << ")";
        ASSERT_TRUE(studio.Lines({fmt::format("tap {} {}", ground.x, ground.y), "wait 0.5"}));
        EXPECT_FALSE(studio.MenuShown());
    }
    EXPECT_TRUE(studio.Line("state").fields["errors"].empty());
}

// Both views turn the one stand: switching views keeps the item's turn, and the view that comes on
// carries the turn on from there.
TEST_F(DesignerToolsPlay, SwitchingViewsKeepsTheItemsTurn) {
    Studio studio(dir, {540, 960});
    ASSERT_TRUE(studio.started) << studio.log.str();
    ASSERT_TRUE(studio.Lines({"wait 2", "click \"Item (Base)\"", "wait 2"}));
    engine::Node* stand = PreviewCamera::instance()->cakePivot.get();
    ASSERT_NE(stand, nullptr);
    auto turn = [&] { return std::remainder(stand->transform().eulerAngles().y, 360.f); };
    // A quarter turn, switched while the stand still glides towards it.
    ASSERT_TRUE(studio.Lines({"drag 135 450 405 450 0.5", "wait 0.2"}));
    const float gliding = turn();
    ASSERT_LT(gliding, -10.f) << "the stand turns";
    ASSERT_TRUE(studio.Lines({"click SideViewButton"}));
    EXPECT_NEAR(turn(), gliding, 10.f) << "no jump on the switch";
    ASSERT_TRUE(studio.Lines({"wait 3"}));
    EXPECT_NEAR(turn(), -90.f, 1.f) << "the side view carries the turn on to where it was heading";
    // An eighth back in the side view, then the regular view again.
    ASSERT_TRUE(studio.Lines({"drag 405 450 270 450 0.5", "wait 3"}));
    ASSERT_NEAR(turn(), -45.f, 1.f);
    ASSERT_TRUE(studio.Lines({"click SideViewButton", "step 1"}));
    EXPECT_NEAR(turn(), -45.f, 1.f);
    ASSERT_TRUE(studio.Lines({"wait 2"}));
    EXPECT_NEAR(turn(), -45.f, 1.f) << "and the regular view keeps it";
    EXPECT_TRUE(studio.Line("state").fields["errors"].empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, StudioAtSize,
                         ::testing::Values(ScreenSize{540, 960}, ScreenSize{768, 1024}), SizeName);

}  // namespace

// A quarter of the screen's width to the right on the candle's rotate handle.
const std::string kStudioRotateDrag = "171 337 306 337";

// The studio's settings, set by taps: a transparent picture named after the tapped candle, with
// "_th". The candle opens its menu on a tap like every decoration, and its rotate handle acts on
// that one decoration, one single-decoration undo step.
TEST_F(DesignerToolsPlay, TheStudiosSettingsMakeATransparentThumbnailNamedAfterTheTappedCandle) {
    const std::string settings = "PreviewStudioUI/PictureSettings/";
    std::string lastAction;
    const PlayRun run =
        Play(dir, "PreviewStudio",
             "wait 2\n"
             "click \"Item (Decor)\"\n"
             "wait 1\n"
             "click DesignerUI/EditModePanel/Content/Item3\n"  // the candles
             "wait 1\n"
             "click DesignerUI/EditSubModePanel/Content/Item0\n"  // the default one
             "wait 2\n"
             "tap 270 380\n"  // the candle
             "wait 0.5\n"
             "ui\n"
             "drag " +
                 kStudioRotateDrag +
                 " 0.5\n"  // its rotate handle
                 "wait 0.5\n"
                 "click PictureSettingsButton\n"
                 "wait 0.5\n"
                 "click " +
                 settings +
                 "BackCutoutSwitch/Box\n"
                 "click " +
                 settings +
                 "AppendThSwitch/Box\n"
                 "click " +
                 settings +
                 "NameFromItemButton\n"
                 "wait 0.2\n"
                 "ui\n"
                 "click ScreenshotButton\n"
                 "wait 0.5\n"
                 "state\n",
             [&] {
                 if (CakeEditorBase* studio = CakeEditorBase::instanse(); studio && studio->history)
                     lastAction = studio->history->lastAction();
             });
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const std::string menu = "ContextMenusUI/ContextMenus/DecorContextMenu/Content/Row/Transform/";
    EXPECT_TRUE(ShowsNodeUnder(run.lines.To("ui"), menu + "Rotate"))
        << "the candle's menu: " << run.lines.To("ui");
    EXPECT_EQ(lastAction, "DecorRotateHistoryItem");
    // The settings once the name is taken from the item.
    const auto& settingsSet = run.lines.To("ui", 2);
    std::string named;
    for (const auto& node : settingsSet["nodes"])
        if (node.value("path", "").ends_with("FileNameField/Field/Text")) named = node["text"];
    ASSERT_TRUE(named.ends_with("_th")) << settingsSet;
    EXPECT_NE(named, "Screenshot_th");
    EXPECT_TRUE(run.lines.Last("state")["errors"].empty()) << run.lines.Last("state");

    const auto picture = engine::DataDir() / "Screenshots" / (named + ".png");
    ASSERT_TRUE(std::filesystem::exists(picture)) << run.log;
    std::ifstream in(picture, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    engine::Image image;
    ASSERT_TRUE(engine::DecodePng(bytes, image));
    // Bare ground in the corner, the candle in the middle.
    EXPECT_EQ(image.At(2, 2)[3], 0);
    int opaque = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) opaque += image.At(x, y)[3] == 255;
    EXPECT_GT(opaque, 200) << "the candle stays opaque";
}

// The palette preview's panels, which its list folds away on its first frame, show their buttons
// in the scheme's colours once an entry is picked: no button keeps the magenta of a missing key,
// nor the white of a tint that never came.
TEST_F(DesignerToolsPlay, ThePalettePreviewsPanelButtonsTakeTheSchemesColours) {
    const auto shot = dir / "palette.png";
    const PlayRun run = Play(
        dir, "LevelDesign",
        "wait 2\nclick PalettePreviewButton\nwait 1\nclick PalettePreview/Strip/Content/Entry\n"
        "wait 0.5\nui\nscreenshot " +
            shot.string() + "\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    std::ifstream in(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    engine::Image image;
    ASSERT_TRUE(engine::DecodePng(bytes, image));
    int buttons = 0;
    for (const auto& node : run.lines.To("ui")["nodes"]) {
        const std::string path = node.value("path", "");
        if (!path.starts_with("DesignerToolsUI/PalettePreview/Panels/") ||
            !path.ends_with("Button") || !node["interactable"].get<bool>())
            continue;
        ++buttons;
        // A point inside the pill, left of its label; rows count from the top in the answer.
        const auto& r = node["rect"];
        const int x = static_cast<int>(r[0].get<double>() + 8.0);
        const int y =
            image.height - 1 - static_cast<int>(r[1].get<double>() + r[3].get<double>() * 0.5);
        const std::uint8_t* p = image.At(x, y);
        EXPECT_FALSE(p[0] > 230 && p[1] < 40 && p[2] > 230) << path << " is magenta";
        // Nor the untinted white, which on the panel's white card shows a label with no pill.
        EXPECT_FALSE(p[0] == 255 && p[1] == 255 && p[2] == 255) << path << " is untinted";
    }
    EXPECT_GE(buttons, 4) << run.lines.To("ui");
    EXPECT_TRUE(run.lines.Last("state")["errors"].empty()) << run.lines.Last("state");
}

namespace {
// Every decoration of the cake in `clipboard`, keyed by instance id.
std::map<int, nlohmann::json> DecorsOf(const nlohmann::json& clipboard) {
    std::map<int, nlohmann::json> decors;
    const nlohmann::json cake = designer_script::Cake(clipboard);
    for (const auto& d : cake["decors"]) decors[d["inid"].get<int>()] = d;
    return decors;
}
}  // namespace

TEST_F(DesignerToolsPlay, TheBerryShowerDropsBerriesThatSettleOnTheCakeAndUndoOneByOne) {
    const PlayRun run = Play(dir, "LevelDesign",
                             "wait 2\nclick CopyButton\nclipboard\n"
                             "click PowderEmitterButton\nwait 0.5\n"
                             "drag 200 430 340 400 1.5\nwait 3\n"
                             "click CopyButton\nclipboard\nstate\n"
                             "click PowderEmitterButton\nclick UndoButton\nwait 0.5\n"
                             "click CopyButton\nclipboard\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    // The cake copied before the shower, after it, and after one undo.
    const auto before = DecorsOf(run.lines.To("clipboard"));
    const auto after = DecorsOf(run.lines.To("clipboard", 2));
    std::vector<nlohmann::json> dropped;
    for (const auto& [id, d] : after)
        if (!before.contains(id)) dropped.push_back(d);
    // A drag of 1.5 s throws one berry every 0.2 s at most.
    ASSERT_GE(dropped.size(), 2u) << run.lines.To("clipboard", 2);
    EXPECT_LE(dropped.size(), 8u);
    for (const auto& d : dropped) {
        const int item = d["id"];
        EXPECT_TRUE(item == 20 || item == 21 || item == 2) << d;
        // Thrown from half a metre off the cake, each came down on it.
        const auto& p = d["pos"];
        EXPECT_LT(std::hypot(p["x"].get<float>(), p["y"].get<float>(), p["z"].get<float>()), 0.3f)
            << d;
    }
    EXPECT_TRUE(run.lines.To("state")["errors"].empty()) << run.lines.To("state");
    EXPECT_EQ(DecorsOf(run.lines.To("clipboard", 3)).size(), after.size() - 1)
        << "one undo takes one berry away";
    EXPECT_TRUE(run.lines.To("state", 2)["errors"].empty()) << run.lines.To("state", 2);
}

// The designer's captions stand on cards that follow the scheme, so they follow it too.
TEST_F(DesignerToolsPlay, TheMatchingScoreFollowsTheSchemesTextColour) {
    engine::Color seen{}, wanted{};
    const PlayRun run = Play(dir, "LevelDesign", "wait 2\n", [&] {
        UIPalette::SetColorScheme(UIPalette::kDark);
        engine::Scene* scene = engine::Engine::Get().scenes().activeScene();
        engine::Node* node = scene ? scene->root().FindInChildren("ScoreLabel") : nullptr;
        auto* label = node ? node->GetComponent<engine::Text>() : nullptr;
        if (label) seen = label->color();
        wanted = UIPalette::GetColor("Text");
    });
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(seen == wanted) << "the score in the Dark scheme: " << engine::ColorToHex(seen)
                                << ", not " << engine::ColorToHex(wanted);
}

// The pictures in the designer's strips (its options, the studio's tier shapes) are shot on the
// studio's cream paper; in the dark scheme they are drawn with the paper in the card's tone, as
// the palette's are, not as cream tiles in a plum strip (the remove-all mark, drawn on the same
// paper, with its ink lightened too).
TEST_F(DesignerToolsPlay, TheStripsPicturesTakeTheDarkSchemesPaper) {
    std::vector<const engine::UiImage*> pictures;
    int dark = 0, light = 0;
    const PlayRun run = Play(dir, "PreviewStudio", "wait 2\n", [&] {
        engine::Scene* scene = engine::Engine::Get().scenes().activeScene();
        ASSERT_TRUE(scene);
        int shapes = 0;
        for (const auto* item : scene->root().GetComponentsInChildren<EditModePanelItem>())
            if (item->image) pictures.push_back(item->image.get());
        for (const auto* item : scene->root().GetComponentsInChildren<ShapesListItem>())
            if (item->icon) pictures.push_back(item->icon.get()), ++shapes;
        EXPECT_GT(shapes, 3) << "the tier shapes";
        const auto count = [&] {
            return static_cast<int>(std::count_if(pictures.begin(), pictures.end(), [](auto* p) {
                return p->material() == LevelDarkMaterial::Thumbnail() ||
                       p->material() == LevelDarkMaterial::Mark();
            }));
        };
        UIPalette::SetColorScheme(UIPalette::kDark);
        dark = count();
        UIPalette::SetColorScheme(UIPalette::kLight);
        light = count();
    });
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_GT(pictures.size(), 6u);
    EXPECT_EQ(dark, static_cast<int>(pictures.size())) << "each picture takes the dark paper";
    EXPECT_EQ(light, 0) << "and gives it back in the light scheme";
}

// The remove-all option's mark, drawn in brown on the studio's paper, is drawn in the dark scheme's
// light ink on its dark paper, as legible there as the light scheme's brown on cream.
TEST_F(DesignerToolsPlay, TheRemoveAllMarkTakesTheDarkSchemesInk) {
    DevCommands::Register("scheme", [](DevDriver&, const DevLine& line) {
        UIPalette::SetColorScheme(line.args.at(0) == "dark" ? UIPalette::kDark : UIPalette::kLight);
        return DevAnswer::Ok({});
    });
    const auto luminance = [](const std::uint8_t* p) {
        float l = 0.f;
        for (int i = 0; i < 3; ++i) {
            const float v = static_cast<float>(p[i]) / 255.f;
            l += std::array{0.2126f, 0.7152f, 0.0722f}[i] *
                 (v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f));
        }
        return l;
    };
    for (const std::string scheme : {"light", "dark"}) {
        SCOPED_TRACE(scheme);
        const auto shot = dir / (scheme + ".png");
        std::string mark;
        const PlayRun run = Play(
            dir, "PreviewStudio",
            "wait 2\nscheme " + scheme + "\nclick \"Item (Decor)\"\nwait 2\nui\nscreenshot " +
                shot.string() + "\n",
            [&] {
                engine::Scene* scene = engine::Engine::Get().scenes().activeScene();
                for (const auto* item : scene->root().GetComponentsInChildren<EditModePanelItem>())
                    if (item->option && item->option->picturesAMark())
                        mark = "/EditModePanel/Content/" + item->node().name() +
                               "/ItemGroup/Mask/Image";
            });
        ASSERT_EQ(run.exitCode, 0) << run.log;
        ASSERT_FALSE(mark.empty()) << "the decoration strip offers to remove them all";
        std::ifstream in(shot, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        engine::Image picture;
        ASSERT_TRUE(engine::DecodePng(bytes, picture));
        nlohmann::json rect;
        for (const auto& node : run.lines.To("ui")["nodes"])
            if (node["path"].get<std::string>().ends_with(mark)) rect = node["rect"];
        ASSERT_TRUE(rect.is_array()) << run.lines.To("ui");
        // The picture's rows start at the bottom; a point of the mark's square from its top left.
        const auto at = [&](float u, float v) {
            const float x = rect[0].get<float>() + u * rect[2].get<float>();
            const float y = rect[1].get<float>() + v * rect[3].get<float>();
            return picture.At(static_cast<int>(x), picture.height - 1 - static_cast<int>(y));
        };
        // The bar across the ring's middle, against the paper inside its corner.
        const float ink = luminance(at(0.5f, 0.5f)), paper = luminance(at(0.06f, 0.06f));
        const float contrast = (std::max(ink, paper) + 0.05f) / (std::min(ink, paper) + 0.05f);
        EXPECT_GE(contrast, 4.5f) << "ink " << ink << " on paper " << paper;
    }
}

// The studio's backdrop pictures in the dark scheme, in both its strips (the folders and their
// backdrops): each view, framed on its paper, is seen at dusk, so none stands as a light card on
// the plum strip.
TEST_F(DesignerToolsPlay, TheStudiosBackdropPicturesAreSeenAtDuskInTheDark) {
    DevCommands::Register("scheme", [](DevDriver&, const DevLine& line) {
        UIPalette::SetColorScheme(line.args.at(0) == "dark" ? UIPalette::kDark : UIPalette::kLight);
        return DevAnswer::Ok({});
    });
    const auto shot = dir / "backdrops.png";
    const PlayRun run =
        Play(dir, "PreviewStudio",
             "wait 2\nscheme dark\nclick \"Item (Background)\"\nwait 3\nui\nscreenshot " +
                 shot.string() + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    std::ifstream in(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    engine::Image picture;
    ASSERT_TRUE(engine::DecodePng(bytes, picture));
    int pictures = 0;
    for (const auto& node : run.lines.To("ui")["nodes"]) {
        if (!node["path"].get<std::string>().ends_with("/ItemGroup/Mask/Image")) continue;
        const auto& r = node["rect"];
        int light = 0, all = 0;
        for (float v = 0.f; v < 1.f; v += 0.05f)
            for (float u = 0.f; u < 1.f; u += 0.05f, ++all) {
                const int x = static_cast<int>(r[0].get<float>() + u * r[2].get<float>());
                const int y = static_cast<int>(r[1].get<float>() + v * r[3].get<float>());
                if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
                const std::uint8_t* p = picture.At(x, picture.height - 1 - y);
                light += p[0] > 215 && p[1] > 215 && p[2] > 200;
            }
        ++pictures;
        EXPECT_LT(light * 4, all) << "light texels in the picture at " << r;
    }
    EXPECT_GE(pictures, 3) << "the backdrops' folders and the first folder's backdrops";
}

// The strip pictures shipped as they stand (the remove-all option, the search) lie on the studio's
// paper as its own shots do, short of opaque, so that the dark scheme can take the paper.
TEST(DesignerPictures, TheShippedStripPicturesLieOnTheStudiosPaper) {
    const auto folder = engine::Resources::SourceTree() / "resources/CakeEditor";
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // The remove-all option's picture is named ".png" alone.
        if (!entry.path().filename().string().ends_with(".png")) continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        engine::Image image;
        ASSERT_TRUE(engine::DecodePng(bytes, image));
        // The mark's material reads the paper by its color; the search's, as the studio's shots,
        // by the share of the paper's light in its alpha, whole in the corner.
        const std::uint8_t* corner = image.At(0, 0);
        const bool mark = entry.path().filename() == ".png";
        EXPECT_EQ(corner[3], mark ? 254 : 255 - 64) << "the paper's alpha";
        ++pictures;
    }
    EXPECT_GE(pictures, 2);
}

// The studio's mode strip holds more tabs than a phone's width: a chevron stands at the end that
// hides some instead of a tab cut by the screen's edge, and a drag to that end shows the last
// tab whole, the chevron moving to the other end.
TEST_F(DesignerToolsPlay, TheStudiosModeTabsShowWhereMoreOfThemLie) {
    const PlayRun run =
        Play(dir, "PreviewStudio", "wait 2\nui\ndrag 450 910 100 910 0.5\nwait 1.5\nui\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const auto shown = [](const nlohmann::json& ui, const std::string& tail) {
        for (const auto& node : ui["nodes"])
            if (node.value("path", "").ends_with(tail)) return node;
        return nlohmann::json();
    };
    const auto& before = run.lines.To("ui");
    const auto& after = run.lines.To("ui", 2);
    EXPECT_FALSE(shown(before, "ModeSelectionPanel/RightEnd").is_null()) << before;
    EXPECT_TRUE(shown(before, "ModeSelectionPanel/LeftEnd").is_null());
    EXPECT_TRUE(shown(after, "ModeSelectionPanel/RightEnd").is_null()) << after;
    EXPECT_FALSE(shown(after, "ModeSelectionPanel/LeftEnd").is_null());
    const auto label = shown(after, "Item (Garniture)/Label");
    ASSERT_FALSE(label.is_null()) << after;
    EXPECT_EQ(label["text"], "Garniture");
    EXPECT_LE(label["rect"][0].get<float>() + label["rect"][2].get<float>(), 540.f) << label;
    // The last tab keeps a margin from the strip's end.
    const auto last = shown(after, "Item (Table)/Label");
    ASSERT_FALSE(last.is_null()) << after;
    EXPECT_LE(last["rect"][0].get<float>() + last["rect"][2].get<float>(), 540.f - 16.f) << last;
    EXPECT_TRUE(run.lines.Last("state")["errors"].empty()) << run.lines.Last("state");
}

namespace {

// The visible rectangle, in screen pixels, of the node whose path ends with `tail`, if it shows.
std::optional<std::array<float, 4>> Shown(const nlohmann::json& ui, const std::string& tail) {
    for (const auto& node : ui["nodes"]) {
        const std::string path = node["path"];
        if (path.size() >= tail.size() &&
            path.compare(path.size() - tail.size(), tail.size(), tail) == 0)
            return std::array<float, 4>{node["rect"][0], node["rect"][1], node["rect"][2],
                                        node["rect"][3]};
    }
    return std::nullopt;
}

}  // namespace

// On a phone the studio's nine mode tabs are wider than the screen: a tab chosen at either end of
// the view comes whole into it, clear of the chevrons that mark more tabs beyond.
TEST_F(DesignerToolsPlay, AChosenModeTabStandsWholeInTheStripClearOfItsEnds) {
    const char* tabs[] = {"Garniture", "Table", "Decor"};
    std::string script = "wait 2\n";
    for (const char* tab : tabs) script += fmt::format("click \"Item ({})\"\nwait 1\nui\n", tab);
    const PlayRun run = Play(dir, "PreviewStudio", script);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const auto looks = run.lines.All("ui");
    ASSERT_EQ(looks.size(), std::size(tabs));
    for (std::size_t i = 0; i < looks.size(); ++i) {
        SCOPED_TRACE(tabs[i]);
        const auto tab =
            Shown(looks[i], fmt::format("ModeSelectionPanel/Content/Item ({})", tabs[i]));
        ASSERT_TRUE(tab);
        const float left = (*tab)[0], right = left + (*tab)[2];
        EXPECT_GT((*tab)[2], 40.f) << "the tab shows whole, not as a sliver at the strip's edge";
        if (const auto end = Shown(looks[i], "ModeSelectionPanel/RightEnd")) {
            EXPECT_LE(right, (*end)[0] + 0.5f);
        }
        if (const auto end = Shown(looks[i], "ModeSelectionPanel/LeftEnd")) {
            EXPECT_GE(left, (*end)[0] + (*end)[2] - 0.5f);
        }
    }
}

// A tab that reaches under a chevron fades out before its name or icon meets it: at rest and
// after drags of any length, the screen holds no cut picture against a chevron's edge.
TEST_F(DesignerToolsPlay, NoModeTabShowsCutByAChevron) {
    const char* drags[] = {"", "drag 450 910 300 910 0.5", "drag 300 910 260 910 0.3",
                           "drag 100 910 400 910 0.5"};
    std::string script;
    for (std::size_t k = 0; k < std::size(drags); ++k)
        script += fmt::format("{}\nwait 2\nui\nscreenshot {}\n", drags[k],
                              (dir / fmt::format("look{}.png", k)).string());
    const PlayRun run = Play(dir, "PreviewStudio", script + "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const auto looks = run.lines.All("ui");
    ASSERT_EQ(looks.size(), std::size(drags));
    int ends = 0;
    for (std::size_t k = 0; k < looks.size(); ++k) {
        SCOPED_TRACE(fmt::format("after \"{}\"", drags[k]));
        std::ifstream in(dir / fmt::format("look{}.png", k), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        engine::Image screen;
        ASSERT_TRUE(engine::DecodePng(bytes, screen));
        const auto at = [&](int x, int y) { return screen.At(x, screen.height - 1 - y); };
        const auto strip = Shown(looks[k], "DesignerUI/ModeSelectionPanel");
        ASSERT_TRUE(strip);
        const int top = static_cast<int>(std::ceil((*strip)[1])) + 2;
        const int bottom = static_cast<int>((*strip)[1] + (*strip)[3]) - 2;
        // Three columns of the strip's ground beside each shown chevron, on the tabs' side: a whole
        // tab's highlight keeps further off.
        for (const bool right : {false, true}) {
            const auto end = Shown(
                looks[k], right ? "ModeSelectionPanel/RightEnd" : "ModeSelectionPanel/LeftEnd");
            if (!end) continue;
            ++ends;
            const int edge = right ? static_cast<int>(std::floor((*end)[0])) - 3
                                   : static_cast<int>(std::ceil((*end)[0] + (*end)[2]));
            const std::uint8_t* ground = at(edge, top);
            int ink = 0;
            for (int x = edge; x < edge + 3; ++x)
                for (int y = top; y < bottom; ++y) {
                    const std::uint8_t* c = at(x, y);
                    ink += std::abs(c[0] - ground[0]) + std::abs(c[1] - ground[1]) +
                               std::abs(c[2] - ground[2]) >
                           60;
                }
            EXPECT_EQ(ink, 0) << (right ? "right" : "left") << " chevron at x " << edge;
        }
    }
    EXPECT_GE(ends, 4) << "the drags show both chevrons";
    EXPECT_TRUE(run.lines.Last("state")["errors"].empty()) << run.lines.Last("state");
}

// Once the strip has been dragged to its far end and the last tab chosen, the first tabs are out
// of view. A chosen tab brings the tab before it and the one after into view too, so that taps on
// the tab beside the left chevron walk the strip back to its first tab, and every tab is reached
// by taps alone.
TEST_F(DesignerToolsPlay, TapsOnTheTabBesideTheChevronWalkTheStripBackToItsFirstTab) {
    std::string script =
        "wait 2\ndrag 500 910 40 910 0.6\nwait 1\nclick \"Item (Table)\"\nwait 1\nui\n";
    // Just clear of the chevron, which is narrower than any tab.
    constexpr int kTaps = 8;
    for (int k = 0; k < kTaps; ++k) script += "tap 50 912\nwait 0.6\nui\n";
    const PlayRun run = Play(dir, "PreviewStudio", script + "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const auto looks = run.lines.All("ui");
    ASSERT_EQ(looks.size(), std::size_t{kTaps + 1});
    EXPECT_FALSE(Shown(looks.front(), "Content/Item (Base)")) << "the first tab starts out of view";
    EXPECT_TRUE(Shown(looks.front(), "Item (Table)/Selection"));
    bool reached = false;
    for (const auto& look : looks)
        if (const auto base = Shown(look, "Content/Item (Base)"))
            reached = reached || ((*base)[0] >= 0.f && !Shown(look, "ModeSelectionPanel/LeftEnd"));
    EXPECT_TRUE(reached) << looks.back();
    EXPECT_TRUE(Shown(looks.back(), "Item (Base)/Selection"))
        << "and the first tab is chosen by a tap";
    EXPECT_TRUE(run.lines.Last("state")["errors"].empty()) << run.lines.Last("state");
}

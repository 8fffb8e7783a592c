// The top of a level's frame at rest, where the back, info and full-view buttons stand: a kitchen
// scene shows its wall there plain, with no tile edges running under the buttons; and the won
// view, which looks at the wall over the cake, shows the kitchen's tiles beside it.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/profile.h"
#include "engine/render/image.h"
#include "play_script.h"

namespace {

using Json = nlohmann::json;

struct Box {
    int left, top, right, bottom;
    bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// The visible interactable nodes of a `ui` answer whose rectangles touch the screen's top rows,
// widened by `margin` pixels for their shadows.
std::vector<Box> TopButtons(const Json& ui, int margin) {
    std::vector<Box> out;
    for (const Json& node : ui["nodes"]) {
        if (!node.value("interactable", false)) continue;
        const auto& r = node["rect"];
        const int x = int(r[0].get<double>()), y = int(r[1].get<double>());
        const int w = int(r[2].get<double>()), h = int(r[3].get<double>());
        if (y > 40 || h > 200) continue;
        out.push_back({x - margin, y - margin, x + w + margin, y + h + margin});
    }
    return out;
}

// How many pixels of the strip from the top down to the buttons' lower edge, outside the buttons,
// stand out from the wall's paper: ink of tile edges or of anything else drawn there.
int InkAroundTheButtons(const std::filesystem::path& png, const std::vector<Box>& buttons) {
    std::ifstream in(png, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    engine::Image screen;
    if (buttons.empty() || !engine::DecodePng(bytes, screen)) return -1;
    int bottom = 0;
    for (const Box& b : buttons) bottom = std::max(bottom, b.bottom);
    // The picture's rows start at the bottom.
    auto at = [&](int x, int y) { return screen.At(x, screen.height - 1 - y); };
    const std::uint8_t* paper = at(screen.width / 2, 4);
    int ink = 0;
    for (int y = 0; y < bottom; ++y)
        for (int x = 0; x < screen.width; ++x) {
            bool onButton = false;
            for (const Box& b : buttons) onButton = onButton || b.Holds(x, y);
            if (onButton) continue;
            const std::uint8_t* c = at(x, y);
            if (std::abs(c[0] - paper[0]) + std::abs(c[1] - paper[1]) + std::abs(c[2] - paper[2]) >
                150)
                ++ink;
        }
    return ink;
}

// The dark scheme chosen in Settings, as a player does.
const std::string kToDark =
    "click Settings\nwait 1\nclick ThemeRow\nuntil window ThemesWindow\nwait 1\nclick "
    "DarkItem\nwait 0.5\n"
    "click OkButton\nwait 1\nclick CloseButton\nwait 1\n";

struct Case {
    const char* level;
    int width, height;
};

// Both kitchen levels of royaltea, at the phone sizes and the tablet's, in both schemes.
TEST(BackdropTop, AKitchensWallIsPlainBehindTheTopButtonsAtRest) {
    const std::vector<Case> cases = {{"3 0", 540, 960},
                                     {"3 0", 768, 1024},
                                     {"3 0", 540, 1200},
                                     {"3 3", 540, 960},
                                     {"3 3", 540, 1200}};
    for (const bool dark : {false, true})
        for (const Case& c : cases) {
            const auto dir = FreshGameFolder("frostory-backdrop-top");
            const auto png = dir / "top.png";
            const std::string script = kOnboard + (dark ? kToDark : "") + "level " + c.level +
                                       "\nwait 3\nui\nscreenshot " + png.string() + "\nstate\n";
            int exitCode = 0;
            const auto lines = PlayScript(dir, script, &exitCode, {}, {}, c.width, c.height);
            const std::string name =
                fmt::format("level {} at {}x{}{}", c.level, c.width, c.height, dark ? " dark" : "");
            ASSERT_EQ(exitCode, 0) << name << ": " << lines.back();
            EXPECT_TRUE(LoggedErrors(lines.Last("state")).empty())
                << name << ": " << lines.Last("state");
            const Json& ui = lines.To("ui");
            const std::vector<Box> buttons = TopButtons(ui, 6);
            EXPECT_GE(buttons.size(), 3u) << name << ": " << ui;
            EXPECT_EQ(InkAroundTheButtons(png, buttons), 0) << name;
            Profile::Reset();
            std::filesystem::remove_all(dir);
        }
}

// How many pixels of the rows from `top` to `bottom` (shares of the height, from the top) are the
// kitchen's mint tiles: green well above both red and blue.
int TilePixels(const std::filesystem::path& png, float top, float bottom) {
    std::ifstream in(png, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    engine::Image screen;
    if (!engine::DecodePng(bytes, screen)) return -1;
    int tiles = 0;
    for (int y = int(top * float(screen.height)); y < int(bottom * float(screen.height)); ++y)
        for (int x = 0; x < screen.width; ++x) {
            const std::uint8_t* c = screen.At(x, screen.height - 1 - y);
            tiles += c[1] > c[0] + 15 && c[1] > c[2] + 10;
        }
    return tiles;
}

// Above the cake's plate the won view shows the wall beside the cake and over it: there a kitchen
// shows tiles, where it showed a bare cream wall that could be any room's.
TEST(BackdropTop, AKitchensWonViewShowsItsTilesBesideTheCake) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{768, 1024}}) {
        const auto dir = FreshGameFolder("frostory-kitchen-win");
        const auto png = dir / "win.png";
        const std::string script =
            kOnboard + "level 3 0\nsolve\nwait 1\nscreenshot " + png.string() + "\nstate\n";
        int exitCode = 0;
        const auto lines = PlayScript(dir, script, &exitCode, {}, {}, width, height);
        ASSERT_EQ(exitCode, 0) << lines.back();
        EXPECT_TRUE(LoggedErrors(lines.Last("state")).empty()) << lines.Last("state");
        EXPECT_GT(TilePixels(png, 0.1f, 0.4f), width * height / 50) << width << "x" << height;
        Profile::Reset();
        std::filesystem::remove_all(dir);
    }
}

}  // namespace

// Pictures baked on light paper, seen in the dark scheme: read back from the screen, none of
// them stands as a cream sheet on the dark cards.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/look/ui_palette.h"
#include "app/profile.h"
#include "engine/render/image.h"
#include "play_script.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The last `ui` answer's visible nodes whose path ends with `tail`.
std::vector<Json> Nodes(const std::vector<Json>& answers, const std::string& tail) {
    std::vector<Json> out;
    for (auto it = answers.rbegin(); it != answers.rend() && out.empty(); ++it) {
        if (!it->contains("nodes")) continue;
        for (const auto& node : (*it)["nodes"]) {
            const std::string path = node["path"];
            if (path.size() >= tail.size() && path.ends_with(tail)) out.push_back(node);
        }
    }
    return out;
}

// The screen pixel at a share of a node's rectangle (from its top left), as a screenshot shows it.
const std::uint8_t* At(const engine::Image& image, const Json& node, float u, float v) {
    const auto& r = node["rect"];
    const int x = static_cast<int>(r[0].get<float>() + r[2].get<float>() * u);
    const int y = static_cast<int>(r[1].get<float>() + r[3].get<float>() * v);
    return image.At(x, image.height - 1 - y);
}

bool Cream(const std::uint8_t* p) {
    return p[0] > 215 && p[1] > 215 && p[2] > 200;
}

// Plays `then` from the lobby once the dark scheme is chosen in Settings (or in the light scheme
// a new player starts in); every line must answer ok and nothing may be logged as an error.
// `paper` receives the dark scheme's tone for the studio pictures' paper (the cards' border
// tone), as 8-bit channels.
PlayAnswers PlayInScheme(const fs::path& dir, bool dark, const std::string& then,
                               int* paper = nullptr) {
    int exitCode = 0;
    engine::Color tone;
    const std::string choose =
        dark ? "click Settings\nwait 1\nclick ThemeRow\nuntil window ThemesWindow\nwait 1\n" +
                   kChooseDark + "wait 1\nkey escape\nwait 1\n"
             : std::string();
    auto answers = PlayScript(dir, kOnboard + choose + then + "state\n", &exitCode, {}, [&] {
        tone = UIPalette::GetColor("CardBorder", UIPalette::kDark);
        Profile::Reset();
    });
    for (const auto& a : answers) EXPECT_TRUE(a.value("ok", false)) << a.dump();
    EXPECT_FALSE(answers.empty());
    if (!answers.empty()) {
        EXPECT_EQ(LoggedErrors(answers.back()), Json::array());
    }
    if (paper) {
        paper[0] = int(std::lround(tone.r * 255.f));
        paper[1] = int(std::lround(tone.g * 255.f));
        paper[2] = int(std::lround(tone.b * 255.f));
    }
    return answers;
}

PlayAnswers PlayInTheDark(const fs::path& dir, const std::string& then,
                                int* paper = nullptr) {
    return PlayInScheme(dir, true, then, paper);
}

PlayAnswers PlayInTheLight(const fs::path& dir, const std::string& then) {
    return PlayInScheme(dir, false, then);
}

bool OnPaper(const std::uint8_t* p, const int* paper) {
    return std::abs(p[0] - paper[0]) + std::abs(p[1] - paper[1]) + std::abs(p[2] - paper[2]) < 40;
}

}  // namespace

// The palette strip's item thumbnails and the level's info window with the finished cake's
// picture, in the dark scheme: the paper round each thumbnail takes the card's plum, and the
// cake's picture is seen at dusk, as the lobby's finished cakes are.
TEST(DarkPicturesPlay, ThePalettesThumbnailsAndTheCakesPictureTakeTheDarkTone) {
    const auto dir = FreshGameFolder("frostory-dark-pictures");
    const fs::path strip = dir / "strip.png", info = dir / "info.png";
    const auto answers =
        PlayInTheDark(dir, "level 0 3\nwait 3\nscreenshot " + strip.string() +
                               "\nui\nclick CakeInfoButton\nuntil window CakeInfoWindow\nwait 2\n" +
                               "screenshot " + info.string() + "\nui\n");
    ASSERT_FALSE(HasFailure());

    // Before the window opened: the strip's entries.
    std::vector<Json> before(answers.begin(), answers.end() - 5);
    const auto icons = Nodes(before, "Entry/Content/Icon");
    ASSERT_GE(icons.size(), 4u) << "the strip shows its entries' thumbnails";
    const engine::Image shot = ReadScreenshot(strip);
    ASSERT_FALSE(shot.empty());
    int cream = 0;
    for (const auto& icon : icons) {
        // Beside the item, inside the rounded corners: the thumbnail's paper.
        const std::uint8_t* p = At(shot, icon, 0.1f, 0.5f);
        if (Cream(p)) ++cream;
    }
    EXPECT_EQ(cream, 0) << "of " << icons.size() << " thumbnails";

    const auto pictures = Nodes(answers, "coloredPreviewImage");
    ASSERT_EQ(pictures.size(), 1u);
    const engine::Image window = ReadScreenshot(info);
    ASSERT_FALSE(window.empty());
    // The picture's upper corner is the scene's wall, light in the baked picture.
    for (float u : {0.15f, 0.5f, 0.85f})
        EXPECT_FALSE(Cream(At(window, pictures[0], u, 0.08f))) << "at " << u;
    fs::remove_all(dir);
}

// The studio's windows onto the shipped levels, reached from a level's info window in the dark
// scheme: the level browser's pictures and the designer's matching target are the levels' colored
// pictures, and like the lobby's they are seen at dusk, not as cream sheets on the plum.
TEST(DarkPicturesPlay, TheStudiosLevelPicturesAreSeenAtDusk) {
    const auto dir = FreshGameFolder("frostory-dark-studio-levels");
    const fs::path browser = dir / "browser.png", designer = dir / "designer.png";
    const std::string info = "click CakeInfoButton\nuntil window CakeInfoWindow\nwait 1\n";
    const auto answers = PlayInTheDark(
        dir, "level 0 3\nwait 2\n" + info +
                 "click OpenCakeButton\nuntil window HCLevelList\nwait 3\nscreenshot " +
                 browser.string() + "\nui\nkey escape\nwait 1\n" + info +
                 "click EditButton\nuntil scene LevelDesign\nwait 3\nscreenshot " +
                 designer.string() + "\nui\n");
    ASSERT_FALSE(HasFailure());

    const auto designerAnswer = std::find_if(answers.rbegin(), answers.rend(),
                                             [](const Json& a) { return a.contains("nodes"); });
    std::vector<Json> before(answers.begin(), designerAnswer.base() - 1);
    std::vector<Json> cells;
    for (const auto& icon : Nodes(before, "/Icon"))
        if (icon["path"].get<std::string>().find("/HCLevel (") != std::string::npos)
            cells.push_back(icon);
    ASSERT_GE(cells.size(), 4u) << "the browser shows its levels";
    const engine::Image list = ReadScreenshot(browser);
    ASSERT_FALSE(list.empty());
    int cream = 0;
    // The picture's upper part is the scene's wall, light in the baked picture.
    for (const auto& cell : cells)
        if (Cream(At(list, cell, 0.5f, 0.12f))) ++cream;
    EXPECT_EQ(cream, 0) << "of " << cells.size() << " level pictures";

    const auto targets = Nodes(answers, "CakeMatching/Container/TargetThumbnail");
    ASSERT_EQ(targets.size(), 1u);
    const engine::Image screen = ReadScreenshot(designer);
    ASSERT_FALSE(screen.empty());
    EXPECT_FALSE(Cream(At(screen, targets[0], 0.5f, 0.1f))) << "the matching target";
    fs::remove_all(dir);
}

// The palette strip's thumbnails of round and thin items in the dark scheme, as drawn at the
// strip's size: where the item meets the paper's dark tone, no texel is lighter than both the
// paper beside it and the item's own edge inside it, as a cream rim round the item would be.
TEST(DarkPicturesPlay, ARoundItemsThumbnailHasNoLightRimOnTheDarkCard) {
    const auto dir = FreshGameFolder("frostory-dark-rim");
    const fs::path strip = dir / "strip.png";
    int paper[3];
    const auto answers =
        PlayInTheDark(dir, "level 0 3\nwait 3\nscreenshot " + strip.string() + "\nui\n", paper);
    ASSERT_FALSE(HasFailure());
    const auto icons = Nodes(answers, "Entry/Content/Icon");
    ASSERT_GE(icons.size(), 4u);
    const engine::Image shot = ReadScreenshot(strip);
    ASSERT_FALSE(shot.empty());
    const auto onPaper = [&](const std::uint8_t* p) { return OnPaper(p, paper); };
    // Cream is light in every channel: a texel's lightness here is its weakest channel's, so a
    // red or pink item's own bright edge is no rim.
    const auto light = [](const std::uint8_t* p) { return std::min({p[0], p[1], p[2]}); };
    constexpr int kLighter = 30;
    int edges = 0;
    for (const auto& icon : icons) {
        const auto& r = icon["rect"];
        const int x0 = static_cast<int>(r[0].get<float>()),
                  y0 = static_cast<int>(r[1].get<float>());
        const int w = static_cast<int>(r[2].get<float>()), h = static_cast<int>(r[3].get<float>());
        const auto px = [&](int x, int y) { return shot.At(x, shot.height - 1 - y); };
        int rim = 0;
        // Inside the picture's rounded corners, where the item stands on its paper.
        for (int y = y0 + h / 6; y < y0 + h - h / 6; ++y)
            for (int x = x0 + w / 6; x < x0 + w - w / 6; ++x)
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    // From two texels of paper across the item's edge, two texels into the item.
                    const std::uint8_t* out = px(x - dx, y - dy);
                    const std::uint8_t* edge = px(x + dx, y + dy);
                    const std::uint8_t* in = px(x + 2 * dx, y + 2 * dy);
                    if (!onPaper(px(x - 2 * dx, y - 2 * dy)) || !onPaper(out) || onPaper(edge) ||
                        onPaper(in))
                        continue;
                    ++edges;
                    rim +=
                        light(px(x, y)) > std::max({light(out), light(edge), light(in)}) + kLighter;
                }
        EXPECT_EQ(rim, 0) << "light edge texels on the thumbnail at " << r;
    }
    EXPECT_GT(edges, 400) << "the items meet their paper";
    fs::remove_all(dir);
}

// The random challenge's items list, reached from the events page in the dark scheme: its item
// pictures lie on their cards' tone as the palette strip's do, not on cream sheets.
TEST(DarkPicturesPlay, TheRandomChallengesItemPicturesTakeTheDarkTone) {
    const auto dir = FreshGameFolder("frostory-dark-random");
    const fs::path list = dir / "list.png";
    int paper[3];
    const auto answers =
        PlayInTheDark(dir,
                      "click Events\nwait 1\nclick Event1\nuntil scene RandomLevel\n"
                      "wait 2\nclick ItemsButton\nwait 1\nscreenshot " +
                          list.string() + "\nui\n",
                      paper);
    ASSERT_FALSE(HasFailure());
    const auto pictures = Nodes(answers, "Icon");
    const engine::Image shot = ReadScreenshot(list);
    ASSERT_FALSE(shot.empty());
    int cells = 0, light = 0;
    for (const auto& picture : pictures) {
        const std::string path = picture["path"];
        if (path.find("ItemsList/") == std::string::npos) continue;
        ++cells;
        // Beside the item, inside the rounded corners: the picture's paper, in the card's tone.
        if (!OnPaper(At(shot, picture, 0.06f, 0.5f), paper)) ++light;
    }
    EXPECT_GE(cells, 8) << "the list shows its items' pictures";
    EXPECT_EQ(light, 0) << "of " << cells << " pictures";
    fs::remove_all(dir);
}

// Every picture of the palette strip, from its first entry to its last, lies on its paper in each
// scheme: in the dark one the card's tone, in the light one the studio's cream, left untinted by
// the item's color. berrygarden/2 shows a tinted tier, a garnish on its tier's face and a
// backdrop, the pictures that filled their whole frame with the tint or the view. In the dark
// scheme no picture is mostly light: a view is framed as a tile at dusk.
TEST(DarkPicturesPlay, EveryPictureInTheStripLiesOnItsSchemesPaperFromStartToEnd) {
    // The strip's end: three drags to the left over the entries.
    const std::string toTheEnd =
        "drag 520 830 20 830 0.3\nwait 0.5\ndrag 520 830 20 830 0.3\n"
        "wait 0.5\ndrag 520 830 20 830 0.3\nwait 1.5\n";
    const int cream[3] = {252, 247, 237};
    std::vector<fs::path> dirs;
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // Both folders stay until the end: the first game's shader cache lies in the first.
        const auto dir =
            FreshGameFolder(dark ? "frostory-strip-paper-dark" : "frostory-strip-paper-light");
        dirs.push_back(dir);
        const fs::path start = dir / "start.png", end = dir / "end.png";
        const std::string play = "level 1 1\nwait 3\nscreenshot " + start.string() + "\nui\n" +
                                 toTheEnd + "screenshot " + end.string() + "\nui\n";
        int tone[3];
        const auto answers = dark ? PlayInTheDark(dir, play, tone) : PlayInTheLight(dir, play);
        ASSERT_FALSE(HasFailure());
        const int* paper = dark ? tone : cream;
        std::vector<Json> views;
        for (const auto& a : answers)
            if (a.contains("nodes")) views.push_back(a);
        ASSERT_EQ(views.size(), 2u);
        int pictures = 0;
        for (std::size_t at = 0; at < 2; ++at) {
            const engine::Image shot = ReadScreenshot(at == 0 ? start : end);
            ASSERT_FALSE(shot.empty());
            for (const auto& icon : Nodes({views[at]}, "Entry/Content/Icon")) {
                ++pictures;
                const auto& r = icon["rect"];
                // Beside the item or the view, on either side and above it.
                for (const auto& [u, v] : {std::pair{0.05f, 0.5f}, {0.95f, 0.5f}, {0.5f, 0.05f}})
                    EXPECT_TRUE(OnPaper(At(shot, icon, u, v), paper))
                        << "the picture at " << r << ", at " << u << ", " << v;
                if (!dark) continue;
                int light = 0, all = 0;
                for (float v = 0.f; v < 1.f; v += 0.05f)
                    for (float u = 0.f; u < 1.f; u += 0.05f, ++all)
                        light += Cream(At(shot, icon, u, v));
                EXPECT_LT(light * 4, all) << "light texels in the picture at " << r;
            }
        }
        EXPECT_GE(pictures, 9) << "the strip's pictures at its start and its end";
    }
    for (const auto& dir : dirs) fs::remove_all(dir);
}

namespace {

// The middle value of each channel over the texels at shares [u0, u1] x [v0, v1] of a rectangle
// given in screen pixels (left, top, width, height): a dot or an edge inside it does not move it.
std::array<int, 3> Median(const engine::Image& image, std::array<float, 4> r, float u0, float u1,
                          float v0, float v1) {
    std::array<std::vector<int>, 3> channels;
    for (float v = v0; v <= v1; v += 0.02f)
        for (float u = u0; u <= u1; u += 0.02f) {
            const int x = static_cast<int>(r[0] + r[2] * u), y = static_cast<int>(r[1] + r[3] * v);
            const std::uint8_t* p = image.At(x, image.height - 1 - y);
            for (int c = 0; c < 3; ++c) channels[c].push_back(p[c]);
        }
    std::array<int, 3> out{};
    for (int c = 0; c < 3; ++c) {
        auto& values = channels[c];
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        out[c] = values[values.size() / 2];
    }
    return out;
}

}  // namespace

namespace {

// WCAG's relative luminance of an 8-bit sRGB colour, and the contrast of two colours.
double Luminance(const std::array<int, 3>& c) {
    double sum = 0.0;
    const double weights[3] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
        const double v = c[i] / 255.0;
        sum += weights[i] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
}

double Contrast(const std::array<int, 3>& a, const std::array<int, 3>& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A colour's channels over its brightest one: its hue and saturation, whatever its light.
std::array<double, 3> Tone(const std::array<int, 3>& c) {
    const double peak = std::max({c[0], c[1], c[2], 1});
    return {c[0] / peak, c[1] / peak, c[2] / peak};
}

}  // namespace

// In the dark scheme the wall's entry in the strip is the wall the finished scene shows behind the
// cake, in its plum, and light enough to stand apart from its card, so that a pale polka-dot wall
// reads as a wall and not as a blank plum tile.
TEST(DarkPicturesPlay, TheWallsPictureInTheStripIsTheDarkScenesWallStandingApartFromItsCard) {
    const auto dir = FreshGameFolder("frostory-dark-wall");
    const fs::path strip = dir / "strip.png", won = dir / "won.png";
    int paper[3];
    const auto answers =
        PlayInTheDark(dir,
                      "level 0 3\nsolve 44\nwait 1.5\nscreenshot " + strip.string() +
                          "\nui\nsolve\nwait 4\nscreenshot " + won.string() + "\n",
                      paper);
    ASSERT_FALSE(HasFailure());
    const auto icons = Nodes(answers, "Entry/Content/Icon");
    ASSERT_FALSE(icons.empty());
    // The wall's entry comes last in the strip.
    const Json& wall = icons.back();
    const std::array<float, 4> icon{wall["rect"][0], wall["rect"][1], wall["rect"][2],
                                    wall["rect"][3]};
    const auto inStrip = Median(ReadScreenshot(strip), icon, 0.25f, 0.75f, 0.25f, 0.75f);
    // Beside the won cake, below the top card: the wall.
    const auto inScene =
        Median(ReadScreenshot(won), {0.f, 0.f, 540.f, 960.f}, 0.01f, 0.07f, 0.25f, 0.4f);
    const std::array<int, 3> card{paper[0], paper[1], paper[2]};
    EXPECT_GE(Contrast(inStrip, card), 3.0)
        << "strip " << inStrip[0] << "," << inStrip[1] << "," << inStrip[2] << " card " << card[0]
        << "," << card[1] << "," << card[2];
    const auto stripTone = Tone(inStrip), sceneTone = Tone(inScene);
    double apart = 0.0;
    for (int c = 0; c < 3; ++c) apart += std::abs(stripTone[c] - sceneTone[c]);
    EXPECT_LT(apart, 0.25) << "strip " << inStrip[0] << "," << inStrip[1] << "," << inStrip[2]
                           << " scene " << inScene[0] << "," << inScene[1] << "," << inScene[2];
    fs::remove_all(dir);
}

// A level left part-colored is pictured for the lobby on its scheme's paper, as the outline
// pictures beside it are: the backdrop still to color is left out of both schemes' pictures,
// where its wall, dots and floor drawn in ink read as hollow shapes round the cake.
TEST(DarkPicturesPlay, APartialPictureLeavesTheBackdropStillToColorOut) {
    const auto dir = FreshGameFolder("frostory-partial-picture");
    int exitCode = 0;
    const auto lines = PlayScript(dir,
                                  "onboard\nlevel 0 2\nwait 3\nsolve 3\nwait 1\nclick BackButton\n"
                                  "until scene LevelList\nwait 1\nstate\n",
                                  &exitCode);
    Profile::Reset();
    ASSERT_EQ(exitCode, 0) << lines.back();
    EXPECT_EQ(LoggedErrors(lines.back()), Json::array());
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("preview_pt_")) continue;
        ++pictures;
        const engine::Image image = ReadScreenshot(entry.path());
        ASSERT_FALSE(image.empty()) << name;
        // Above the cake: the top fifth is paper alone, one tone from edge to edge.
        const std::uint8_t* corner = image.At(0, image.height - 1);
        const int paper[3] = {corner[0], corner[1], corner[2]};
        int inked = 0;
        for (int y = image.height - image.height / 5; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (!OnPaper(image.At(x, y), paper)) ++inked;
        EXPECT_EQ(inked, 0) << name;
        const bool dark = name.find("dark") != std::string::npos;
        EXPECT_EQ(paper[0] + paper[1] + paper[2] < 3 * 128, dark)
            << name << " lies on its scheme's paper";
    }
    EXPECT_EQ(pictures, 2) << "a picture for each scheme";
    fs::remove_all(dir);
}

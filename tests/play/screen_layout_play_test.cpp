// The windows on long and on 9:16 screens, in the real game: they keep to the
// safe area, their dim still covers the whole screen, the canvas matches the
// screen's width or height, and the banner lifts the level's controls and goes
// while the settings are open.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "play_script.h"

namespace {

// The rectangle (left, top, width, height in pixels) of the visible node at `path`.
std::optional<std::vector<float>> RectOf(const nlohmann::json& ui, const std::string& path) {
    for (const auto& node : ui["nodes"])
        if (node["path"] == path) return node["rect"].get<std::vector<float>>();
    return std::nullopt;
}

void ExpectRect(const nlohmann::json& ui, const std::string& path, std::vector<float> want) {
    const auto rect = RectOf(ui, path);
    ASSERT_TRUE(rect) << path << " is not shown";
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR((*rect)[i], want[i], 1.f) << path << " [" << i << "]";
}

constexpr const char* kTerms = "WindowsManager/SafeArea/WindowsLayer/TermsWindow";

struct Screen {
    int width, height;
    std::vector<float> safeArea;
    float cardWidth;  // the terms card, 940 units wide
};

TEST(ScreenLayoutPlay, WindowsKeepToTheSafeAreaAndTheCanvasMatchesTheNarrowerSide) {
    const std::vector<Screen> screens = {
        // Longer than 9:16: 85 pixels at the bottom stay free, and the canvas matches the width.
        {1080, 2400, {0, 0, 1080, 2315}, 940.f * 1080 / 1125},
        // Exactly 9:16: the whole screen, matching the height.
        {1080, 1920, {0, 0, 1080, 1920}, 940.f * 1920 / 2000},
        // Wider: still the whole screen, matching the height.
        {1200, 1600, {0, 0, 1200, 1600}, 940.f * 1600 / 2000},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        const auto dir = FreshGameFolder("frostory-screen-layout");
        int exitCode = 0;
        const auto lines = PlayScript(dir, "step 2\nwait 0.5\nui\n", &exitCode, {}, {}, s.width, s.height);
        std::filesystem::remove_all(dir);
        EXPECT_EQ(exitCode, 0) << lines.back();
        const auto& ui = lines.To("ui");
        ExpectRect(ui, "WindowsManager/SafeArea", s.safeArea);
        ExpectRect(ui, std::string(kTerms) + "/background",
                   {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)});
        const auto card = RectOf(ui, std::string(kTerms) + "/container");
        ASSERT_TRUE(card);
        EXPECT_NEAR((*card)[2], s.cardWidth, 1.f);
    }
}

// Opened from the lobby's tab row, the settings end clear above it, so the row shows dimmed under
// the window rather than peeking out of its foot; their list still scrolls down to its last line.
TEST(ScreenLayoutPlay, TheSettingsStandClearOfTheLobbysTabRowAndScrollToTheVersion) {
    constexpr const char* kWindow = "WindowsManager/SafeArea/WindowsLayer/SettingsWindow/container";
    for (const auto& [width, height] : {std::pair{540, 960}, {768, 1024}, {540, 1200}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const auto dir = FreshGameFolder("frostory-settings-layout");
        const std::string drag = "drag " + std::to_string(width / 2) + " " + std::to_string(height * 3 / 4) +
                                 " " + std::to_string(width / 2) + " " + std::to_string(height / 5) +
                                 " 0.3\nwait 0.3\n";
        int exitCode = 0;
        const auto lines = PlayScript(dir, kOnboard + "wait 1\nclick Settings\nwait 1\nui\n" + drag + drag +
                                               drag + "wait 1\nui\n",
                                      &exitCode, {}, {}, width, height);
        std::filesystem::remove_all(dir);
        EXPECT_EQ(exitCode, 0) << lines.back();
        const auto &opened = lines.To("ui"), &scrolled = lines.To("ui", 2);
        const auto window = RectOf(opened, kWindow), bar = RectOf(opened, "Lobby/Tabs");
        ASSERT_TRUE(window && bar);
        EXPECT_TRUE(RectOf(opened, "Lobby/Tabs/Settings/Label")) << "the tab row shows under the window";
        EXPECT_LT((*window)[1] + (*window)[3], (*bar)[1] - 0.01f * static_cast<float>(height))
            << "the window ends a clear gap above the tab row";
        EXPECT_GT((*window)[3], 0.8f * static_cast<float>(height)) << "and is still nearly as tall as the screen";

        const auto viewport = RectOf(scrolled, std::string(kWindow) + "/Viewport");
        const auto version =
            RectOf(scrolled, std::string(kWindow) + "/Viewport/Content/VersionContainer/VersionLabel");
        ASSERT_TRUE(viewport && version) << "the version closes the list and shows once it is scrolled down";
        EXPECT_GE((*version)[1], (*viewport)[1]);
        EXPECT_LE((*version)[1] + (*version)[3], (*viewport)[1] + (*viewport)[3] + 0.5f) << "wholly in view";
    }
}

// At 1080 x 2400 the 150 pixel banner lifts the palette and the buttons by its height, in 0.2 s;
// the settings window takes the banner away while it is open and brings it back when it closes.
TEST(ScreenLayoutPlay, TheBannerLiftsTheLevelsControlsAndGoesWhileTheSettingsAreOpen) {
    const auto dir = FreshGameFolder("frostory-banner");
    int exitCode = 0;
    const auto lines = PlayScript(dir,
                                  kFirstLevel + "wait 1\nui\nwindow SettingsWindow\nwait 1\nui\n"
                                  "click CloseButton\nstep 4\nui\nwait 1\nui\n",
                                  &exitCode, {}, {}, 1080, 2400);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(exitCode, 0) << lines.back();
    // The level, the open settings, four frames after their close and a second after it.
    const auto &level = lines.To("ui"), &settings = lines.To("ui", 2), &closing = lines.To("ui", 3),
               &closed = lines.To("ui", 4);
    ExpectRect(level, "HouseAds/Banner", {0, 2250, 1080, 150});
    // 150 pixels are 157 units, 150.7 pixels on this screen.
    ExpectRect(level, "ColoringUI/Controls", {0, 0, 1080, 2249.3f});

    EXPECT_FALSE(RectOf(settings, "HouseAds/Banner"))
        << "the banner is hidden while the settings are open";
    // Without the banner the controls still keep above the screen's bottom inset.
    ExpectRect(settings, "ColoringUI/Controls", {0, 0, 1080, 2315});

    EXPECT_TRUE(lines.To("click CloseButton")["ok"]) << lines.To("click CloseButton");
    const auto rising = RectOf(closing, "ColoringUI/Controls");
    ASSERT_TRUE(rising);
    EXPECT_LT((*rising)[3], 2314.f)
        << "the controls are on their way up a few frames after the close";
    EXPECT_GT((*rising)[3], 2251.f) << "and not there yet: the lift takes 0.2 s";
    ExpectRect(closed, "HouseAds/Banner", {0, 2250, 1080, 150});
    ExpectRect(closed, "ColoringUI/Controls", {0, 0, 1080, 2249.3f});
}

// The palette strip is docked: it reaches down to the banner's top, and to the controls' bottom
// while the banner is away, so no band of the cake shows between them when the view comes close.
TEST(ScreenLayoutPlay, ThePaletteStripReachesDownToTheBannerOrTheScreensBottom) {
    constexpr const char* kStrip = "ColoringUI/Controls/DecorsList";
    for (const auto& [width, height] :
         {std::pair{540, 960}, std::pair{540, 1200}, std::pair{768, 1024}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const auto dir = FreshGameFolder("frostory-strip-docked");
        int exitCode = 0;
        const auto lines =
            PlayScript(dir, kFirstLevel + "wait 3\nui\nwindow SettingsWindow\nwait 1\nui\n",
                       &exitCode, {}, {}, width, height);
        std::filesystem::remove_all(dir);
        EXPECT_EQ(exitCode, 0) << lines.back();
        // The level with its banner, then with the settings open over it.
        const auto &level = lines.To("ui"), &settings = lines.To("ui", 2);
        const auto strip = RectOf(level, kStrip), banner = RectOf(level, "HouseAds/Banner");
        ASSERT_TRUE(strip && banner) << level;
        EXPECT_GE((*strip)[1] + (*strip)[3], (*banner)[1]) << "the strip meets the banner";
        const auto bare = RectOf(settings, kStrip),
                   controls = RectOf(settings, "ColoringUI/Controls");
        ASSERT_TRUE(bare && controls) << settings;
        EXPECT_GE((*bare)[1] + (*bare)[3], (*controls)[1] + (*controls)[3])
            << "without the banner it reaches the controls' bottom";
    }
}

// With only a few numbers left the strip narrows to its entries, but the dock it stands on still
// spans the screen, and the entries stand in its middle (the sheet used to narrow with them into a
// small card of its own).
TEST(ScreenLayoutPlay, TheLastFewNumbersStandInTheMiddleOfADockAsWideAsTheScreen) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{768, 1024}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const auto dir = FreshGameFolder("frostory-strip-few");
        int exitCode = 0;
        const auto lines = PlayScript(dir, kOnboard + "level 0 3\nsolve 44\nwait 1.5\nui\n",
                                      &exitCode, {}, {}, width, height);
        std::filesystem::remove_all(dir);
        ASSERT_EQ(exitCode, 0) << lines.back();
        const nlohmann::json& ui = lines.To("ui");
        float left = static_cast<float>(width), right = 0.f;
        int entries = 0;
        for (const auto& node : ui["nodes"]) {
            const std::string path = node["path"];
            if (!path.starts_with("ColoringUI/Controls/DecorsList/") ||
                !path.ends_with("/Content/Entry"))
                continue;
            ++entries;
            left = std::min(left, node["rect"][0].get<float>());
            right = std::max(right, node["rect"][0].get<float>() + node["rect"][2].get<float>());
        }
        ASSERT_GE(entries, 2);
        ASSERT_LE(entries, 3) << "a strip narrower than the screen";
        const auto sheet = RectOf(ui, "ColoringUI/Controls/DecorsList/Sheet");
        ASSERT_TRUE(sheet);
        EXPECT_NEAR((*sheet)[0], 0.f, 1.f);
        EXPECT_NEAR((*sheet)[2], static_cast<float>(width), 1.f);
        EXPECT_NEAR((left + right) / 2.f, width / 2.f, 2.f)
            << "the entries stand in the dock's middle";
    }
}

// When a level's banner first arrives, the controls have already started up out of its way: the
// banner is never drawn over a palette that has not moved.
TEST(ScreenLayoutPlay, TheBannerFirstShowsAsTheControlsStartToRise) {
    const auto dir = FreshGameFolder("frostory-banner-arrives");
    std::string script = kFirstLevel + "wait 0.2\n";
    for (int frame = 0; frame < 20; ++frame) script += "step 1\nui\n";
    int exitCode = 0;
    const auto lines = PlayScript(dir, script, &exitCode, {}, {}, 540, 960);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(exitCode, 0) << lines.back();
    bool shown = false;
    const auto frames = lines.All("ui");
    for (std::size_t frame = 0; frame < frames.size(); ++frame) {
        if (!RectOf(frames[frame], "HouseAds/Banner")) continue;
        shown = true;
        const auto controls = RectOf(frames[frame], "ColoringUI/Controls");
        ASSERT_TRUE(controls) << frame;
        EXPECT_LT((*controls)[3], 959.f)
            << "the banner shows over unmoved controls at frame " << frame;
        break;
    }
    EXPECT_TRUE(shown) << "the banner arrives within 0.4 s of the level";
}

// A player who chose the dark scheme sees the banner in it from the frame it arrives on: its card
// is not drawn in the light scheme's white for a frame first.
TEST(ScreenLayoutPlay, TheBannersFirstFrameIsInTheDarkScheme) {
    const auto dir = FreshGameFolder("frostory-banner-dark");
    std::string script =
        kOnboard + "click Settings\nwait 1\nclick ThemeRow\nuntil window ThemesWindow\nwait 1\n" +
        kChooseDark + "wait 1\nkey escape\nwait 1\nlevel 0 0\nwait 0.2\n";
    constexpr int kFrames = 16;
    const auto shot = [&](int frame) { return dir / ("frame" + std::to_string(frame) + ".png"); };
    for (int frame = 0; frame < kFrames; ++frame)
        script += "step 1\nui\nscreenshot " + shot(frame).string() + "\n";
    int exitCode = 0;
    const auto lines = PlayScript(dir, script, &exitCode, {}, {}, 540, 960);
    ASSERT_EQ(exitCode, 0) << lines.back();
    const auto frames = lines.All("ui");
    ASSERT_EQ(frames.size(), std::size_t{kFrames});
    int first = -1;
    for (int frame = 0; frame < kFrames && first < 0; ++frame)
        if (RectOf(frames[frame], "HouseAds/Banner")) first = frame;
    ASSERT_GE(first, 0) << "the banner arrives within the level's first half second";
    ASSERT_LT(first, kFrames - 1) << "and is still there a frame later";
    const auto arriving = ReadScreenshot(shot(first));
    const auto settled = ReadScreenshot(shot(kFrames - 1));
    std::filesystem::remove_all(dir);
    ASSERT_FALSE(arriving.empty());
    ASSERT_FALSE(settled.empty());
    // The card's bare corners, clear of the cake and the copy (rows start at the bottom).
    for (const int x : {8, 531}) {
        const auto* seen = arriving.At(x, 4);
        const auto* later = settled.At(x, 4);
        int apart = 0, light = 0;
        for (int i = 0; i < 3; ++i) {
            apart += std::abs(int(seen[i]) - int(later[i]));
            light += later[i];
        }
        EXPECT_LT(light, 3 * 128) << "the settled banner is the dark scheme's card at x " << x;
        EXPECT_LE(apart, 6)
            << "the banner's first frame is drawn in the scheme it settles in, at x " << x
            << " (frame " << first << ")";
    }
}

}  // namespace

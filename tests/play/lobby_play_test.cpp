// The lobby as a first-time player meets it: the first-run questions answered
// by `onboard`, the color themes offered once, the tab row's events page, and the spark on the
// next level to play.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/profile.h"
#include "coloring/win/score_indicator.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "play_script.h"

namespace {

// The records hold the engine's preferences: they go first, as the program's own end does.
PlayAnswers Play(const std::filesystem::path& dir, const std::string& text) {
    int exitCode = 0;
    return PlayScript(dir, text, &exitCode, {}, [] { Profile::Reset(); });
}

}  // namespace

TEST(LobbyPlay, OnboardEndsInTheLobbyAndTheThemesAreOfferedOnlyUntilConfirmed) {
    const auto dir = FreshGameFolder("frostory-lobby");
    auto lines = Play(dir, kOnboard + "state\nclick Events\nwait 0.5\nui\n");
    const auto& onboard = lines.To("onboard");
    EXPECT_TRUE(onboard["ok"]) << onboard;
    const auto& answered = onboard["answered"];
    ASSERT_EQ(answered.size(), 3u) << onboard;
    EXPECT_EQ(answered[0], "TermsWindow");
    EXPECT_EQ(answered[1], "AgeQuestionDialog");
    EXPECT_EQ(answered[2], "ThemesWindow");
    const auto& lobby = lines.To("state");
    EXPECT_EQ(lobby["scene"], "LevelList");
    EXPECT_TRUE(lobby["windows"].empty()) << lobby;
    EXPECT_TRUE(lobby["errors"].empty()) << lobby;
    EXPECT_TRUE(lines.To("click Events")["ok"]) << lines.To("click Events");
    int events = 0;
    for (const auto& node : lines.To("ui")["nodes"]) {
        const std::string path = node["path"];
        if (path.find("Lobby/Pages/Events/List/Content/Event") == 0 &&
            path.find('/', 33) == std::string::npos)
            ++events;
    }
    EXPECT_EQ(events, 6) << "every mode has its card";

    // The next launch opens straight on the lobby: the theme was confirmed.
    lines = Play(dir, "until scene LevelList\nwait 1.5\nstate\n");
    EXPECT_TRUE(lines.To("state")["windows"].empty()) << lines.To("state");
    std::filesystem::remove_all(dir);
}

// Dark chosen in the first-time theme window rebuilds the lobby under it; the choice still counts
// as confirmed, so the next launch keeps it and makes no second offer.
TEST(LobbyPlay, ADarkChoiceInTheFirstThemeWindowSurvivesARestart) {
    const auto dir = FreshGameFolder("frostory-lobby-dark");
    auto lines = Play(dir,
                      kToTheThemeChoice + kChooseDark + "wait 2\nstate\n");
    EXPECT_TRUE(lines.To("state")["windows"].empty()) << lines.To("state");
    lines = Play(dir, "until scene LevelList\nwait 1.5\nstate\n");
    EXPECT_TRUE(lines.To("state")["windows"].empty()) << "no second offer: " << lines.To("state");
    std::filesystem::remove_all(dir);
}

// The player level stands in the lobby's header: level 1 for a new player, and the fill of its bar
// follows the score a level's first completion raises.
TEST(LobbyPlay, TheHeaderShowsThePlayerLevelAndFollowsTheScore) {
    const auto dir = FreshGameFolder("frostory-score-indicator");
    int exitCode = 0;
    float fill = -1.f;
    const auto lines = PlayScript(
        dir,
        kOnboard +
            "wait 1\nui\nlevel 0 1\nsolve\nwait 8\nclick ExitButton\nuntil scene LevelList\nwait "
            "1\nui\n",
        &exitCode, {},
        [&] {
            engine::Engine::Get().world().Broadcast([&](engine::Component& c) {
                if (auto* s = dynamic_cast<ScoreIndicator*>(&c); s && s->progress)
                    fill = s->progress->fillAmount();
            });
        },
        540, 960);
    Profile::Reset();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(exitCode, 0) << lines.back();
    auto caption = [](const nlohmann::json& ui) {
        for (const auto& n : ui["nodes"])
            if (n["path"].get<std::string>().find("ScoreIndicator/Caption") != std::string::npos)
                return n.value("text", std::string());
        return std::string();
    };
    EXPECT_EQ(caption(lines.To("ui")), "Level 1");
    EXPECT_EQ(caption(lines.To("ui", 2)), "Level 1") << "after the level's first completion";
    EXPECT_NEAR(fill, 0.07f, 1e-4f) << "one level's share of the way to the next";
}

// The spark that runs round the next level's thumbnail keeps running when the lobby is made again:
// after Dark is chosen in Settings, after Light is chosen back, and after a visit to the Events
// tab. Over one breath of the spark, some still shows it on the thumbnail's frame in the scheme's
// color.
TEST(LobbyPlay, TheNextLevelsSparkRunsOnAfterASchemeChangeAndAnotherTab) {
    const auto dir = FreshGameFolder("frostory-lobby-spark");
    struct Stretch {
        const char* name;
        std::uint8_t spark[3];
        std::vector<std::filesystem::path> shots;
    };
    // The palette's "Accent" in each scheme.
    std::vector<Stretch> stretches = {{"first", {0xD6, 0x33, 0x6C}, {}},
                                      {"dark", {0xE0, 0x45, 0x7B}, {}},
                                      {"light again", {0xD6, 0x33, 0x6C}, {}},
                                      {"after events", {0xD6, 0x33, 0x6C}, {}}};
    // A still every 0.3 s for 3 s: longer than one breath.
    auto stills = [&](Stretch& stretch) {
        std::string out;
        for (int i = 0; i < 10; ++i) {
            stretch.shots.push_back(dir / (std::string(stretch.name) + std::to_string(i) + ".png"));
            out += "wait 0.3\nscreenshot " + stretch.shots.back().string() + "\n";
        }
        return out;
    };
    auto scheme = [](const char* item) {
        return std::string(
                   "click Settings\nwait 1\nclick ThemeRow\nuntil window ThemesWindow\n"
                   "wait 1\nclick ") +
               item + "\nwait 0.5\nclick OkButton\nwait 1\nclick CloseButton\nwait 1\n";
    };
    std::string script = kOnboard + "wait 2\nui\n" + stills(stretches[0]);
    script += scheme("DarkItem") + stills(stretches[1]);
    script += scheme("LightItem") + stills(stretches[2]);
    script += "click Lobby/Tabs/Events\nwait 1\nclick Lobby/Tabs/LevelList\nwait 1\n" +
              stills(stretches[3]) + "ui\n";
    const auto lines = Play(dir, script);
    for (const auto& line : lines) ASSERT_TRUE(line["ok"]) << line;

    // The first thumbnail's highlight, on the first visit and at the end.
    auto selection = [](const nlohmann::json& ui) {
        for (const auto& node : ui["nodes"]) {
            const std::string path = node["path"];
            if (path.ends_with("/LevelTemplate/Selection")) return node["rect"];
        }
        return nlohmann::json();
    };
    const auto rect = selection(lines.To("ui"));
    ASSERT_TRUE(rect.is_array()) << lines.To("ui");
    EXPECT_EQ(selection(lines.Last("ui")), rect) << "the same thumbnail carries it at the end";
    const int left = int(rect[0].get<float>()), top = int(rect[1].get<float>());
    const int right = int(rect[0].get<float>() + rect[2].get<float>());
    const int bottom = int(rect[1].get<float>() + rect[3].get<float>());
    // Pixels of the spark's color in a band 4 px either side of the frame's edges.
    auto sparkPixels = [&](const engine::Image& still, const std::uint8_t* spark) {
        int count = 0;
        for (int y = top - 4; y <= bottom + 4; ++y)
            for (int x = left - 4; x <= right + 4; ++x) {
                const bool nearEdge = std::min({std::abs(x - left), std::abs(x - right),
                                                std::abs(y - top), std::abs(y - bottom)}) <= 4;
                if (!nearEdge || x < 0 || y < 0 || x >= still.width || y >= still.height) continue;
                const std::uint8_t* p = still.At(x, still.height - 1 - y);
                int apart = 0;
                for (int i = 0; i < 3; ++i) apart += std::abs(p[i] - spark[i]);
                if (apart <= 24) ++count;
            }
        return count;
    };
    for (const auto& stretch : stretches) {
        int most = 0;
        for (const auto& shot : stretch.shots) {
            const auto still = ReadScreenshot(shot);
            ASSERT_FALSE(still.empty()) << shot;
            most = std::max(most, sparkPixels(still, stretch.spark));
        }
        EXPECT_GE(most, 30) << stretch.name;
    }
    std::filesystem::remove_all(dir);
}

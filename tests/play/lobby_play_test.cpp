// The lobby as a first-time player meets it: the first-run questions answered
// by `onboard`, the color themes offered once, and the tab row's events page.

#include <gtest/gtest.h>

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
std::vector<nlohmann::json> Play(const std::filesystem::path& dir, const std::string& text) {
    int exitCode = 0;
    return PlayScript(dir, text, &exitCode, {}, [] { Profile::Reset(); });
}

}  // namespace

TEST(LobbyPlay, OnboardEndsInTheLobbyAndTheThemesAreOfferedOnlyUntilConfirmed) {
    const auto dir = FreshGameFolder("frostory-lobby");
    auto lines = Play(dir, kOnboard + "state\nclick Events\nwait 0.5\nui\n");
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_TRUE(lines[1]["ok"]) << lines[1];
    const auto& answered = lines[1]["answered"];
    ASSERT_EQ(answered.size(), 3u) << lines[1];
    EXPECT_EQ(answered[0], "TermsWindow");
    EXPECT_EQ(answered[1], "AgeQuestionDialog");
    EXPECT_EQ(answered[2], "ThemesWindow");
    EXPECT_EQ(lines[2]["scene"], "LevelList");
    EXPECT_TRUE(lines[2]["windows"].empty()) << lines[2];
    EXPECT_TRUE(lines[2]["errors"].empty()) << lines[2];
    EXPECT_TRUE(lines[3]["ok"]) << lines[3];
    int events = 0;
    for (const auto& node : lines[5]["nodes"]) {
        const std::string path = node["path"];
        if (path.find("Lobby/Pages/Events/List/Content/Event") == 0 &&
            path.find('/', 33) == std::string::npos)
            ++events;
    }
    EXPECT_EQ(events, 6) << "every mode has its card";

    // The next launch opens straight on the lobby: the theme was confirmed.
    lines = Play(dir, "until scene LevelList\nwait 1.5\nstate\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[2]["windows"].empty()) << lines[2];
    std::filesystem::remove_all(dir);
}

// Dark chosen in the first-time theme window rebuilds the lobby under it; the choice still counts
// as confirmed, so the next launch keeps it and makes no second offer.
TEST(LobbyPlay, ADarkChoiceInTheFirstThemeWindowSurvivesARestart) {
    const auto dir = FreshGameFolder("frostory-lobby-dark");
    auto lines = Play(dir,
                      kToTheThemeChoice + kChooseDark + "wait 2\nstate\n");
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_TRUE(lines[10]["windows"].empty()) << lines[10];
    lines = Play(dir, "until scene LevelList\nwait 1.5\nstate\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[2]["windows"].empty()) << "no second offer: " << lines[2];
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
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(exitCode, 0) << lines.back();
    auto caption = [](const nlohmann::json& ui) {
        for (const auto& n : ui["nodes"])
            if (n["path"].get<std::string>().find("ScoreIndicator/Caption") != std::string::npos)
                return n.value("text", std::string());
        return std::string();
    };
    EXPECT_EQ(caption(lines[3]), "Level 1");
    EXPECT_EQ(caption(lines[10]), "Level 1");
    EXPECT_NEAR(fill, 0.07f, 1e-4f) << "one level's share of the way to the next";
}

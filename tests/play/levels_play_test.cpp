// The lobby in the real game: start-up ends on the level list page, whose
// episodes the developer driver reads back, over the shipped catalogue and
// over one with the edge cases a release plan brings.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/profile.h"
#include "app/scenes/scenes_manager.h"
#include "app/windows/windows_manager.h"
#include "dev/dev_answer.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/storage/json_node.h"
#include "engine/storage/paths.h"
#include "levels/info.h"
#include "lobby_probe.h"
#include "play_script.h"

TEST(LevelsPlay, TheLobbyListsTheShippedEpisodes) {
    const auto dir = FreshGameFolder("frostory-levels");
    int exitCode = 0;
    const auto lines = PlayScript(
        dir,
        "step 2\nwait 0.5\nclick AcceptButton\nwait 0.7\nclick SubmitButton\nuntil scene LevelList\nwait 2\nlevels\n"
        "state\n",
        &exitCode);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(exitCode, 0) << lines.back();
    const auto& episodes = lines.To("levels")["episodes"];
    ASSERT_TRUE(episodes.is_array());
    EXPECT_FALSE(episodes.empty());  // every released episode of the shipped catalogue
    for (const auto& count : episodes) EXPECT_EQ(count, 10);
    EXPECT_EQ(lines.To("state")["scene"], "LevelList");
}

// The lobby over the shipped catalogue with two more episodes from a fixture: one due in years
// to come, the next release, and a hidden one; neither is listed.
TEST(LevelsPlay, AnUpcomingAndAHiddenEpisodeStayOutOfTheList) {
    const auto dir = FreshGameFolder("frostory-upcoming");
    const auto source = engine::Resources::SourceTree();
    nlohmann::json catalogue = nlohmann::json::parse(std::ifstream(source / "resources/HCLevels/levels.json"));
    const auto shipped = catalogue["episodes"].size();
    const nlohmann::json extra =
        nlohmann::json::parse(std::ifstream(source / "tests/play/fixtures/upcoming_and_hidden_episodes.json"));
    for (const auto& episode : extra["episodes"]) catalogue["episodes"].push_back(episode);
    const std::string levels = catalogue.dump();
    Info::SetResourceReader([levels](std::string_view path) -> std::optional<engine::JsonNode> {
        if (path == "HCLevels/levels") return engine::JsonNode::Parse(levels);
        return engine::Engine::Get().resources().LoadJson(path);
    });
    int exitCode = 0;
    std::shared_ptr<EpisodeInfo> upcoming;
    const auto lines = PlayScript(dir, kOnboard + "wait 2\nlevels\nui\n", &exitCode, {}, [&upcoming] {
        // The release plan the lobby read: the upcoming episode is the one it counts down to.
        upcoming = Info::GetUnreleasedEpisodeOrNull();
        Profile::Reset();
    });
    Info::SetResourceReader(nullptr);
    std::filesystem::remove_all(dir);

    EXPECT_EQ(exitCode, 0) << lines.back();
    EXPECT_EQ(lines.To("levels")["episodes"].size(), shipped)
        << "neither the upcoming nor the hidden episode is listed";
    ASSERT_NE(upcoming, nullptr);
    EXPECT_EQ(upcoming->path, "springpicnic");
    bool hiddenShown = false;
    for (const auto& node : lines.To("ui")["nodes"]) {
        const std::string text = node.value("text", "");
        hiddenShown = hiddenShown || text.find("Test Kitchen") != std::string::npos ||
                      text.find("TEST KITCHEN") != std::string::npos;
    }
    EXPECT_FALSE(hiddenShown) << lines.To("ui");
}

namespace {

// Local time `seconds` from now in the levels file's own form, M/d/yyyy hh:mm:ss tt.
std::string LevelsDate(long long seconds) {
    const std::time_t at = std::time(nullptr) + seconds;
    std::tm local{};
    localtime_r(&at, &local);
    char text[64];
    std::strftime(text, sizeof text, "%m/%d/%Y %I:%M:%S %p", &local);
    return text;
}

// The notification the game scheduled under `id` on the desktop, from its record.
nlohmann::json ScheduledNotification(const std::string& name) {
    const auto store = nlohmann::json::parse(StoredPref("NotificationsStore"));
    int id = -1;
    for (const auto& n : store["notifications"])
        if (n["name"] == name) id = n["id"].get<int>();
    const auto record =
        nlohmann::json::parse(std::ifstream(engine::DataDir() / "notifications.json"));
    for (const auto& n : record["scheduled"])
        if (n["id"] == id) return n;
    return nullptr;
}

}  // namespace

// Release dates are local times, so a clock set back (or another time zone) takes a released
// episode out of the list for a while. What the player colored in it waits, and is all there once
// the episode is released again. While it is still to come, its notification names it.
TEST(LevelsPlay, ColoringOfAnEpisodeThatLeavesTheListForAWhileIsAllThereWhenItReturns) {
    const auto dir = FreshGameFolder("frostory-rerelease");
    const auto source = engine::Resources::SourceTree();
    nlohmann::json catalogue =
        nlohmann::json::parse(std::ifstream(source / "resources/HCLevels/levels.json"));
    for (auto& episode : catalogue["episodes"])
        if (episode["path"] == "royaltea") episode["date"] = LevelsDate(24 * 3600);
    const std::string levels = catalogue.dump();
    Info::SetResourceReader([levels](std::string_view path) -> std::optional<engine::JsonNode> {
        if (path == "HCLevels/levels") return engine::JsonNode::Parse(levels);
        return engine::Engine::Get().resources().LoadJson(path);
    });
    const std::string released = "clock +" + std::to_string(2 * 24 * 3600) + "\n";
    int exitCode = 0;
    auto play = [&](const std::string& lines) {
        auto answers = PlayScript(dir, lines, &exitCode, {}, {}, 540, 960);
        for (const auto& a : answers) EXPECT_TRUE(a["ok"]) << a;
        return answers;
    };

    play(kOnboard);
    const auto chapter = ScheduledNotification("new_chapter_royaltea");
    ASSERT_TRUE(chapter.is_object()) << StoredPref("NotificationsStore");
    EXPECT_NE(chapter["title"].get<std::string>().find("ROYAL TEA"), std::string::npos) << chapter;
    EXPECT_NE(chapter["text"].get<std::string>().find("Royal Tea"), std::string::npos) << chapter;

    // Released after the first run, it leads the list.
    auto lines = play(released + "until scene LevelList\nwait 1\nlevel 0 0\nsolve 4\nstate\n");
    const auto& opened = lines.To("level 0 0");
    EXPECT_NE(opened["level"].dump().find("royaltea"), std::string::npos) << opened;
    const int remaining = lines.To("state")["remaining"].get<int>();
    EXPECT_EQ(remaining, opened["remaining"].get<int>() - 4);
    const std::string progress = StoredPref("GameData.Episode_royaltea");
    ASSERT_NE(progress, "<none>");

    // The clock back at today: the episode is not out yet, and its progress stays as it was.
    lines = play("until scene LevelList\nwait 1\nlevels\n");
    EXPECT_EQ(lines.To("levels")["episodes"].size(), catalogue["episodes"].size() - 1);
    EXPECT_EQ(StoredPref("GameData.Episode_royaltea"), progress);

    lines = play(released + "until scene LevelList\nwait 1\nlevel 0 0\n");
    Info::SetResourceReader(nullptr);
    std::filesystem::remove_all(dir);
    const auto& again = lines.To("level 0 0");
    EXPECT_NE(again["level"].dump().find("royaltea"), std::string::npos) << again;
    EXPECT_EQ(again["remaining"], remaining) << "the four pieces are still colored";
}

// A level whose bundles arrive while the scene's overlay still covers the screen takes its
// loading window away with the overlay: no faded loading card stands over its first frames.
TEST(LevelsPlay, TheLoadingWindowGoesWithTheOverlayWhenTheLevelIsReadyUnderIt) {
    const auto dir = FreshGameFolder("frostory-loading-ghost");
    DevCommands::Register("cover", [](DevDriver&, const DevLine&) {
        return DevAnswer::Ok(
            {{"covered", ScenesManager::isFadeShown},
             {"loading", WindowsManager::GetOpenedWindow("LoadingWindowOld") != nullptr},
             {"scene", ScenesManager::currentScene}});
    });
    std::string lines = kOnboard + "wait 2\ntap 130 515\n";
    for (int i = 0; i < 150; ++i) lines += "step 1\ncover\nui\n";
    int exitCode = 0;
    const auto answers =
        PlayScript(dir, lines + "state\n", &exitCode, {}, [] { Profile::Reset(); });
    std::filesystem::remove_all(dir);
    EXPECT_EQ(exitCode, 0) << answers.back();
    // Whether a `ui` answer shows any node of the loading window.
    const auto shows = [](const nlohmann::json& ui) {
        for (const auto& node : ui["nodes"])
            if (node.value("path", "").find("LoadingWindowOld") != std::string::npos) return true;
        return false;
    };
    // Each frame's cover, and its screen.
    const auto covers = answers.All("cover"), screens = answers.All("ui");
    ASSERT_EQ(covers.size(), screens.size());
    bool loadingSeen = false, uncovered = false;
    for (std::size_t i = 0; i < covers.size(); ++i) {
        const auto& a = covers[i];
        if (a["scene"] != "HCSilhouetteLevel") continue;
        const bool shown = shows(screens[i]);
        loadingSeen = loadingSeen || a["loading"].get<bool>();
        if (a["covered"].get<bool>()) continue;
        uncovered = true;
        EXPECT_FALSE(shown) << "the loading window shows after the overlay went";
    }
    EXPECT_TRUE(loadingSeen) << "the level waited for its bundles behind its loading window";
    EXPECT_TRUE(uncovered);
    EXPECT_EQ(LoggedErrors(answers.Last("state")), nlohmann::json::array());
}

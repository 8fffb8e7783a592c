// The developer tools that sit in the developer windows, worked by taps in
// the real game: the partial-episodes window with its two tabs, the switch
// that lists hidden episodes and the episode-order panel (each telling the
// developer to restart in a message), the skin pin, the interstitial
// interval and start panels of the ad settings, and the tracking alert a
// developer meets with ad tracking off.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "app/look/ui_skin.h"
#include "app/look/ui_skin_time_checker.h"
#include "app/profile.h"
#include "cake/cake_info.h"
#include "cake/layer_info.h"
#include "engine/storage/preferences.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "levels/level_profile.h"
#include "play_script.h"
#include "scene_game.h"
#include "services/ads/ads_manager.h"

namespace {

using Json = nlohmann::ordered_json;

template <class J>
bool Has(const J& state, const std::string& window) {
    const auto& w = state["windows"];
    return std::find(w.begin(), w.end(), window) != w.end();
}

bool Shows(SceneGame& game, const std::string& text) {
    return game.Line("ui").ToLine().find(text) != std::string::npos;
}

// Whether the node `name` ends lies wholly in the list's part of the screen, clear of its header.
bool InView(SceneGame& game, const std::string& name) {
    const auto ui = game.Line("ui");
    for (const auto& node : ui.fields["nodes"]) {
        const std::string path = node["path"];
        const auto& r = node["rect"];
        if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
            r[1].get<float>() > 150.f && r[1].get<float>() + r[3].get<float>() < 900.f)
            return true;
    }
    return false;
}

// Drags the open window's list, a few rows at a time, until the node `name` is in view: on
// towards the end first, then back towards the top. False when it never comes.
bool ScrollTo(SceneGame& game, const std::string& name) {
    for (const char* drag : {"drag 270 700 270 500 0.3", "drag 270 300 270 500 0.3"})
        for (int i = 0; i < 16; ++i) {
            if (InView(game, name)) return true;
            if (!game.Line(drag).ok || !game.Line("wait 0.4").ok) return false;
        }
    return InView(game, name);
}

void Click(SceneGame& game, const std::string& name) {
    ASSERT_TRUE(ScrollTo(game, name)) << name;
    const auto answer = game.Line("click " + name);
    ASSERT_TRUE(answer.ok) << answer.ToLine();
    ASSERT_TRUE(game.Line("wait 0.6").ok);
}

CakeInfo OnePartColored() {
    CakeInfo cake;
    cake.layerInfos.push_back(std::make_shared<LayerInfo>());
    cake.layerInfos[0]->isPiecesColorized[0] = true;
    return cake;
}

}  // namespace

TEST(DeveloperToolsPlay, ThePartialEpisodesWindowListsTheNewestFirstAndItsLogOnTheOtherTab) {
    SceneGame game("frostory-devtools-partial");
    game.Open({"LevelList", true});
    const auto data = Profile::gameData();
    ASSERT_GE(data->episodes().size(), 2u);
    const std::string older = data->episodes()[1]->Path(), newer = data->episodes()[0]->Path();
    (*data->episodes()[1])[0].SetCake(OnePartColored());
    (*data->episodes()[0])[0].SetCake(OnePartColored());

    ASSERT_TRUE(game.Line("window DebugSettingsWindow").ok);
    ASSERT_TRUE(game.Line("wait 0.5").ok);
    Click(game, "PartialLogsButton");
    EXPECT_TRUE(Has(game.Line("state").fields, "PartialEpisodesLogsWindow"));
    EXPECT_TRUE(Shows(game, "\"1. " + older + "\"") || Shows(game, "\"2. " + newer + "\""));
    const std::string ui = game.Line("ui").ToLine();
    EXPECT_LT(ui.find("2. " + newer), ui.find("1. " + older)) << ui;
    EXPECT_TRUE(Shows(game, "\"S:1\""));
    EXPECT_FALSE(Shows(game, "\"Add\""));
    Click(game, "LogsTab");
    EXPECT_TRUE(Shows(game, "\"Add\""));
    EXPECT_FALSE(Shows(game, "\"S:1\""));
    EXPECT_EQ(game.Line("state").fields["errors"], Json::array());
}

TEST(DeveloperToolsPlay, TheCatalogueSwitchesTellTheDeveloperToRestartAndTheSkinCanBePinned) {
    SceneGame game("frostory-devtools-switches");
    game.Open({"LevelList", true});
    ASSERT_TRUE(game.Line("window DebugSettingsWindow").ok);
    ASSERT_TRUE(game.Line("wait 0.5").ok);

    Click(game, "ShowHiddenEpisodesToggle");
    EXPECT_TRUE(Profile::showHiddenEpisodes());
    EXPECT_TRUE(Shows(game, "To apply changes to Level list sort restart the game"));
    ASSERT_TRUE(game.Line("click OkButton").ok);
    ASSERT_TRUE(game.Line("wait 0.6").ok);

    Click(game, "EpisodeSortOverrideToggle");
    EXPECT_TRUE(Profile::overrideEpisodeSort());
    ASSERT_TRUE(game.Line("click OkButton").ok);
    ASSERT_TRUE(game.Line("wait 0.6").ok);
    Click(game, "EpisodeSortInput");
    ASSERT_TRUE(game.Line("text 7").ok);
    Click(game, "EpisodeSortApplyButton");
    EXPECT_EQ(Profile::customEpisodeSortCount(), 7);
    EXPECT_TRUE(Shows(game, "To apply changes to Level list sort restart the game"));
    ASSERT_TRUE(game.Line("click OkButton").ok);
    ASSERT_TRUE(game.Line("wait 0.6").ok);

    // Pinning the skin switches it at once, whatever the date says.
    const int before = UISkin::skinIndex();
    Click(game, "SkinOverrideToggle");
    EXPECT_TRUE(UISkinTimeChecker::overrideSkin());
    EXPECT_EQ(UISkin::skinIndex(), UISkinTimeChecker::selectedSkin());
    const int other = before == 0 ? 1 : 0;
    Click(game, "SkinDropdown");
    const std::string option =
        "Item " + std::to_string(other) + ": " + UISkin::skins()[static_cast<std::size_t>(other)].name;
    ASSERT_TRUE(game.Line("click \"" + option + "\"").ok) << game.Line("ui").ToLine();
    ASSERT_TRUE(game.Line("wait 0.5").ok);
    EXPECT_EQ(UISkin::skinIndex(), other);
    EXPECT_EQ(engine::Preferences(game.dir() / "data" / "frostory").GetInt("SelectedSkin", -1),
              other);
    EXPECT_EQ(game.Line("state").fields["errors"], Json::array());
}

TEST(DeveloperToolsPlay, TheAdSettingsShowTheIntervalsInForceAndOverrideThem) {
    SceneGame game("frostory-devtools-ads");
    game.Open({"LevelList", true});
    int regular = 0, first = 0, novice = 0, noviceFirst = 0;
    float period = 0;
    AdsManager::GetInterstitialIntervals(regular, first, novice, noviceFirst, period);
    ASSERT_TRUE(game.Line("window AdSettingsWindow").ok);
    ASSERT_TRUE(game.Line("wait 0.5").ok);
    ASSERT_TRUE(ScrollTo(game, "InterstitialStartedTimeRow"));
    EXPECT_TRUE(Shows(game, "\"NO\""));
    ASSERT_TRUE(ScrollTo(game, "RegularIntervalInput"));
    EXPECT_TRUE(Shows(game, "\"" + std::to_string(regular) + "\""));
    Click(game, "RegularIntervalInput");
    ASSERT_TRUE(game.Line("text 0").ok);  // the caret sits at the end: ten times as long
    Click(game, "OverrideIntervalsButton");
    int after = 0;
    AdsManager::GetInterstitialIntervals(after, first, novice, noviceFirst, period);
    EXPECT_EQ(after, regular * 10);
    // A field that is no number changes nothing.
    Click(game, "NovicePeriodInput");
    ASSERT_TRUE(game.Line("text x").ok);
    Click(game, "OverrideIntervalsButton");
    AdsManager::GetInterstitialIntervals(after, first, novice, noviceFirst, period);
    EXPECT_EQ(after, regular * 10);
    EXPECT_EQ(game.Line("state").fields["errors"], Json::array());
}

// A developer whose device keeps its advertising id to itself is stopped by an alert once the
// terms and the age are answered; OK does not let them past while tracking stays off.
TEST(DeveloperToolsPlay, ADeveloperWithTrackingOffMeetsTheTrackingAlert) {
    const auto dir = FreshGameFolder("frostory-devtools-tracking");
    const auto data = dir / "data" / "frostory";
    std::filesystem::create_directories(data);
    std::ofstream(data / "device.json")
        << R"({"advertisingId":"00000000-0000-0000-0000-000000000000","deviceId":"0123abcd"})";
    {
        engine::Preferences prefs(data);
        prefs.SetString("Profile.Data", R"({"dvu":1})");
        prefs.Save();
    }
    int exitCode = 0;
    const auto lines =
        PlayScript(dir,
                   "step 2\nclick AcceptButton\nwait 0.7\nclick SubmitButton\nwait 2\nstate\nui\n"
                   "click OkButton\nwait 1\nstate\n",
                   &exitCode, {}, {}, 540, 960);
    Profile::Reset();
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(Has(lines.To("state"), "AlertDialog")) << lines.To("state");
    EXPECT_NE(
        lines.To("ui").dump().find("Please enable tracking of advertiser ID in order to continue"),
        std::string::npos);
    EXPECT_TRUE(Has(lines.Last("state"), "AlertDialog")) << lines.Last("state");
}

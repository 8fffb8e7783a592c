// The lobby's moving parts in the real game, by real input, measured frame by frame: an episode
// finished under "To color" leaves its card's place, a heart taken back keeps the other
// favourites, a card folds to its header and stays folded, only the cards in view exist, a tap
// on a list in flight only stops it, the down button brings the current episode back, and the
// stored progress of another version or an older one is treated as it must be.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/profile.h"
#include "levels/level_list_requests.h"
#include "lobby_probe.h"
#include "play_script.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class LobbyMotionPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = FreshGameFolder("frostory-lobby-motion");
        RegisterLobbyProbeLines();
    }
    void TearDown() override {
        Profile::Reset();
        fs::remove_all(dir_);
    }
    // One launch of the game on the test's folder.
    PlayAnswers Play(const std::string& lines, int width = 540, int height = 960) {
        Profile::Reset();
        LevelListRequests::first = true;
        int exitCode = 0;
        auto answers = PlayScript(dir_, lines, &exitCode, {}, {}, width, height);
        for (const auto& a : answers) EXPECT_TRUE(a["ok"]) << a;
        return answers;
    }
    fs::path dir_;
};

// `count` samples of the lobby, `frames` apart.
std::string Samples(int count, int frames = 1) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += "step " + std::to_string(frames) + "\nlobby\n";
    return lines;
}

const Json* Card(const Json& sample, const std::string& path) {
    for (const auto& card : sample["cards"])
        if (card["path"] == path) return &card;
    return nullptr;
}

// The visible nodes whose path ends with `tail`.
std::vector<Json> Nodes(const Json& ui, const std::string& tail) {
    std::vector<Json> out;
    for (const auto& node : ui["nodes"]) {
        const std::string path = node["path"];
        if (path.ends_with(tail)) out.push_back(node);
    }
    return out;
}

// Screen rectangles as `ui` gives them: x, y, width, height.
bool Overlap(const Json& a, const Json& b) {
    const auto& r = a["rect"];
    const auto& s = b["rect"];
    return r[0].get<float>() < s[0].get<float>() + s[2].get<float>() &&
           s[0].get<float>() < r[0].get<float>() + r[2].get<float>() &&
           r[1].get<float>() < s[1].get<float>() + s[3].get<float>() &&
           s[1].get<float>() < r[1].get<float>() + r[3].get<float>();
}

std::string Centre(const Json& node) {
    const auto& r = node["rect"];
    return std::to_string(r[0].get<float>() + r[2].get<float>() / 2) + " " +
           std::to_string(r[1].get<float>() + r[3].get<float>() / 2);
}

}  // namespace

TEST_F(LobbyMotionPlay, AnEpisodeFinishedUnderToColorLeavesTheListInItsOwnTime) {
    // The second episode one level short of done, and the list filtered to what is left to color.
    auto lines = Play(kOnboard + "levels\nplayed 1 9\nwait 0.5\nui\n");
    const int length = lines.To("levels")["episodes"][1];
    ASSERT_EQ(length, 10);
    std::string tab;
    for (const auto& node : lines.To("ui")["nodes"])
        if (node["text"] == "To color") {
            const auto& r = node["rect"];
            tab = std::to_string(r[0].get<float>() + r[2].get<float>() / 2) + " " +
                  std::to_string(r[1].get<float>() + r[3].get<float>() / 2);
        }
    ASSERT_FALSE(tab.empty()) << lines.To("ui");

    lines = Play("until scene LevelList\nwait 1\ntap " + tab +
                 "\nwait 1\nlevelat 1 9\nsolve\nuntil window WinWindowWithAnimation\nwait 15\nui\nstate\nclick ContinueButton\n"
                 "until scene LevelList\n" +
                 Samples(150, 2) + "lobby\nstate\n");
    const auto samples = lines.All("lobby");
    ASSERT_GT(samples.size(), 100u);
    const std::string path = [&] {
        for (const auto& s : samples)
            for (const auto& c : s["cards"])
                if (c["complete"] && c["position"] == 1) return c["path"].get<std::string>();
        return std::string();
    }();
    ASSERT_FALSE(path.empty()) << "the finished episode's card turns complete: " << samples.front();

    // The moments the card turns complete, starts and ends folding, starts and ends sliding out.
    float complete = -1, foldStart = -1, folded = -1, slideStart = -1, slid = -1, gone = -1;
    float fullHeight = 0;
    for (const auto& s : samples) {
        const float t = s["time"];
        const Json* card = Card(s, path);
        if (!card) {
            if (slid >= 0 && gone < 0) gone = t;
            continue;
        }
        const float h = (*card)["height"], x = (*card)["x"];
        if (complete < 0 && (*card)["complete"]) complete = t, fullHeight = h;
        if (complete < 0) continue;
        EXPECT_TRUE(s["blocked"]) << "touches are held off while the card goes, at " << t - complete;
        if (foldStart < 0 && h < fullHeight - 0.5f) foldStart = t;
        if (folded < 0 && std::abs(h - 146.f) < 0.01f) folded = t;
        if (slideStart < 0 && x > 0.5f) slideStart = t;
        if (slideStart >= 0 && slid < 0 && x >= 1125.f - 1.f) slid = t;
    }
    ASSERT_GE(complete, 0.f);
    RecordProperty("foldStart", std::to_string(foldStart - complete));
    RecordProperty("folded", std::to_string(folded - complete));
    RecordProperty("slideStart", std::to_string(slideStart - complete));
    RecordProperty("gone", std::to_string(gone - complete));
    const float frame = 2.f / 60.f + 0.001f;
    EXPECT_NEAR(foldStart - complete, 1.85f, frame);
    EXPECT_NEAR(folded - complete, 2.35f, frame);
    EXPECT_NEAR(slideStart - complete, 2.35f, frame);
    EXPECT_GT(slid, 0.f) << "it slides out of the list";
    // The card goes as its slide ends.
    EXPECT_NEAR(gone - complete, 3.35f, frame);
    // The room the card leaves closes in 0.25 s (the list then goes on to the current episode),
    // after which touches come back.
    float reopened = -1;
    for (const auto& s : samples)
        if (s["time"].get<float>() > gone && !s["blocked"]) {
            reopened = s["time"];
            break;
        }
    ASSERT_GE(reopened, 0.f) << "touches come back";
    RecordProperty("reopened", std::to_string(reopened - complete));
    EXPECT_NEAR(reopened - gone, 0.25f, frame);

    const std::string partial = "pref GameData.Episode_" + path;
    lines = Play("until scene LevelList\n" + partial + "\npref GameData.Completed\n");
    EXPECT_TRUE(lines.To(partial)["value"].is_null())
        << "the finished episode keeps no partial progress: " << lines.To(partial);
    EXPECT_EQ(lines.To("pref GameData.Completed")["value"], "1")
        << lines.To("pref GameData.Completed");
}

TEST_F(LobbyMotionPlay, AHeartTakenBackKeepsTheOthersAndAFoldedCardStaysFolded) {
    // The lobby opened at the episode of file position 5, with positions 3 to 7 hearted.
    Play(kOnboard + "current 5 0\nwait 0.5\n");
    StorePref("GameData.Favorites", "3_7");
    auto lines = Play("until scene LevelList\nwait 1.5\nlobby\ntapcard 5 heart\nstep 1\npref GameData.Favorites\n"
                      "wait 1\nlobby\ntapcard 5 header\n" + Samples(45) + "wait 1\npref GameData.Collapsed\n");
    EXPECT_EQ(lines.To("pref GameData.Favorites")["value"], "3_4,6_7") << "stored at once";
    const Json* open = nullptr;
    for (const auto& c : lines.To("lobby", 2)["cards"])
        if (c["position"] == 5) open = &c;
    ASSERT_TRUE(open) << lines.To("lobby", 2);
    EXPECT_NEAR((*open)["height"].get<float>(), 1202.8f, 0.1f);
    // Frame by frame: the card folds to its header in half a second, the cards below it following.
    const auto samples = lines.After("tapcard 5 header").All("lobby");
    ASSERT_EQ(samples.size(), 45u);
    const float start = samples.front()["time"].get<float>() - 1.f / 60.f;
    float folded = -1, previous = 1e9f;
    for (const auto& s : samples) {
        const Json* card = nullptr;
        for (const auto& c : s["cards"])
            if (c["position"] == 5) card = &c;
        ASSERT_TRUE(card);
        const float h = (*card)["height"];
        EXPECT_LE(h, previous + 0.01f);
        previous = h;
        if (folded < 0 && std::abs(h - 146.f) < 0.01f) folded = s["time"].get<float>() - start;
    }
    RecordProperty("height", std::to_string((*open)["height"].get<float>()));
    RecordProperty("folded", std::to_string(folded));
    EXPECT_NEAR(folded, 0.5f, 1.5f / 60.f);
    // The card below has followed by then, to the gap between cards.
    const Json& last = samples.back();
    const Json *top = nullptr, *below = nullptr;
    for (const auto& c : last["cards"]) {
        if (c["position"] == 5) top = &c;
        if (c["position"] == 4) below = &c;
    }
    ASSERT_TRUE(top && below) << last;
    EXPECT_NEAR((*top)["y"].get<float>() - 146.f - (*below)["y"].get<float>(), 34.f, 0.5f) << last;
    EXPECT_EQ(lines.To("pref GameData.Collapsed")["value"], "5");

    lines = Play("until scene LevelList\nwait 1.5\nlobby\n");
    const Json* again = nullptr;
    for (const auto& c : lines.To("lobby")["cards"])
        if (c["position"] == 5) again = &c;
    ASSERT_TRUE(again) << lines.To("lobby");
    EXPECT_TRUE((*again)["collapsed"]);
    EXPECT_NEAR((*again)["height"].get<float>(), 146.f, 0.01f) << "still folded after a restart";
}

TEST_F(LobbyMotionPlay, OnlyCardsInViewExistAndAStripKeepsItsPlaceWhileItsCardIsAway) {
    auto lines = Play(kOnboard + "wait 1\nlobby\n");
    const auto first = lines.To("lobby");
    ASSERT_FALSE(first["cards"].empty());
    EXPECT_LT(first["cards"].size(), first["places"].get<std::size_t>()) << "not every episode has a card";
    const int position = first["cards"][0]["position"];
    const std::string p = std::to_string(position);
    lines = Play("until scene LevelList\nwait 1\ndragcard " + p + " -300 0 0.4\nwait 1.5\nlobby\n"
                 "drag 270 850 270 150 0.2\nwait 3\ndrag 270 850 270 150 0.2\nwait 3\nlobby\n"
                 "drag 270 150 270 850 0.2\nwait 3\ndrag 270 150 270 850 0.2\nwait 3\n"
                 "drag 270 150 270 850 0.2\nwait 3\nlobby\n");
    auto strip = [&](const Json& sample) -> float {
        for (const auto& c : sample["cards"])
            if (c["position"] == position) return c["strip"];
        return -1.f;
    };
    const auto &scrolled = lines.To("lobby"), &away = lines.To("lobby", 2),
               &back = lines.To("lobby", 3);
    const float moved = strip(scrolled);
    EXPECT_GT(moved, 0.05f) << "the strip scrolled: " << scrolled;
    EXPECT_EQ(strip(away), -1.f) << "scrolled away, the card is gone: " << away;
    for (const auto& c : away["cards"])
        EXPECT_LT(c["strip"].get<float>(), 0.001f) << "a reused card starts at its left";
    EXPECT_NEAR(strip(back), moved, 0.001f) << "back in view, the strip is where it was left";
}

TEST_F(LobbyMotionPlay, ATapOnAListInFlightOnlyStopsIt) {
    auto lines = Play(kOnboard + "wait 1\nlobby\n");
    const Json card = lines.To("lobby")["cards"][0];
    const std::string p = std::to_string(card["position"].get<int>());
    // A quick flick; the tap lands while the list still runs fast.
    lines = Play("until scene LevelList\nwait 1\nstep 1\ndrag 270 800 270 500 0.1\nstep 2\nlobby\ntap 270 480\n"
                 "lobby\nstep 30\nstate\nlobby\n");
    const auto &flying = lines.To("lobby"), &stopped = lines.To("lobby", 2),
               &later = lines.To("lobby", 3);
    RecordProperty("speed", std::to_string(flying["speed"].get<float>()));
    EXPECT_GT(flying["speed"].get<float>(), 50.f) << flying;
    EXPECT_LT(stopped["speed"].get<float>(), 1.f) << "the tap stopped it: " << stopped;
    EXPECT_EQ(lines.To("state")["scene"], "LevelList") << "and opened nothing";
    EXPECT_NEAR(later["scroll"].get<float>(), stopped["scroll"].get<float>(), 0.002f);
}

TEST_F(LobbyMotionPlay, AboveTheCurrentEpisodeTheDownButtonBringsItBackInHalfASecond) {
    Play(kOnboard + "current 2 0\nwait 1\n");
    auto lines = Play("until scene LevelList\nwait 1.5\nlobby\ndrag 270 300 270 900 0.3\nwait 2\nlobby\n"
                      "tapdown\n" + Samples(45) + "lobby\n");
    const auto &atHome = lines.To("lobby"), &above = lines.To("lobby", 2);
    const float home = atHome["scroll"];
    EXPECT_FALSE(atHome["down"]) << "at the current episode: " << atHome;
    EXPECT_TRUE(above["down"]) << "above the current episode: " << above;
    const auto samples = lines.After("tapdown").All("lobby");
    float back = -1;
    const float start = samples.front()["time"].get<float>() - 1.f / 60.f;
    for (const auto& s : samples)
        if (back < 0 && std::abs(s["scroll"].get<float>() - home) < 0.0005f) back = s["time"].get<float>() - start;
    RecordProperty("back", std::to_string(back));
    EXPECT_NEAR(back, 0.5f, 2.f / 60.f);
    EXPECT_FALSE(samples.back()["down"]);
}

TEST_F(LobbyMotionPlay, ProgressOfANewerVersionIsLeftAloneAndALegacyRecordIsConverted) {
    Play(kOnboard);
    const std::string newer = R"({"savedFormatVersion":3,"levelIndex":1,"episodeIndex":0,"episodePath":"sweetstart"})";
    StorePref("Profile.GameData", newer);
    auto lines = Play("step 120\nui\nstate\n");
    bool told = false;
    for (const auto& node : lines.To("ui")["nodes"])
        told |= node["text"] == "A new version of the game is available. Please update to keep playing.";
    EXPECT_TRUE(told) << lines.To("ui");
    EXPECT_EQ(StoredPref("Profile.GameData"), newer);

    // An old record: every episode with all its levels and its flags as members.
    std::string done, started;
    for (int l = 1; l <= 10; ++l) {
        done += std::string(l > 1 ? "," : "") + R"({"id":")" + std::to_string(l) + R"(","isCompleted":true})";
        started += std::string(l > 1 ? "," : "") + R"({"id":")" + std::to_string(l) + R"(","isCompleted":)" +
                   (l == 1 ? "true" : "false") + (l == 2 ? R"(,"cake":})" : "}");
    }
    StorePref("Profile.GameData", R"({"levelIndex":2,"episodeIndex":1,"episodes":[{"path":"sweetstart","isFavorite":true,"levels":[)" +
                                      done + R"(]},{"path":"berrygarden","isNew":true,"collapseState":2,"levels":[)" + started + "]}]}");
    lines = Play("step 1\npref GameData.MarkedNew\nuntil scene LevelList\nwait 1\nlevels\n");
    const std::string record = StoredPref("Profile.GameData");
    EXPECT_NE(record.find(R"("savedFormatVersion":2)"), std::string::npos) << record;
    EXPECT_EQ(StoredPref("GameData.Favorites"), "0");
    EXPECT_EQ(StoredPref("GameData.Collapsed"), "1");
    // Marked new as the record said (the later releases are marked new as well).
    const auto& markedNew = lines.To("pref GameData.MarkedNew");
    EXPECT_TRUE(markedNew["value"].get<std::string>().starts_with("1")) << markedNew;
    EXPECT_EQ(StoredPref("GameData.Completed"), "0");
    EXPECT_NE(StoredPref("GameData.Episode_berrygarden"), "<none>") << "its partial progress is kept";
}

// Scrolled to its end by the finger, in every tab and at every size, the list leaves what its
// cards show (art, hearts, titles, the coming-soon strip) clear of the jump button that floats
// over its end; and a drag that starts in that room, below the cards, scrolls the list back.
// The list's last card: its discs are of one size at one height, spread evenly, the outer ones
// as far in from the card's sides as each other and well clear of them.
TEST_F(LobbyMotionPlay, TheLastCardsDiscsStandEvenlyInsideItsMargins) {
    for (const auto& [width, height] : {std::pair{540, 960}, {768, 1024}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const auto x = std::to_string(width / 4);
        std::string script = kOnboard + "wait 1\n";
        for (int i = 0; i < 26; ++i)
            script += "drag " + x + " " + std::to_string(height * 7 / 10) + " " + x + " " +
                      std::to_string(height / 4) + " 0.15\nwait 0.3\n";
        const auto ui = Play(script + "wait 2\nui\n", width, height).To("ui");
        const auto cards = Nodes(ui, "LastEpisodeTemplate/Card");
        const auto discs = Nodes(ui, "LastEpisodeTemplate/Strip/Art/Light/Disc");
        ASSERT_EQ(cards.size(), 1u) << "the list's end is in view";
        ASSERT_EQ(discs.size(), 5u);
        const auto at = [](const Json& node, int i) { return node["rect"][i].get<float>(); };
        const float left = at(cards[0], 0), right = left + at(cards[0], 2);
        for (const auto& disc : discs) {
            EXPECT_NEAR(at(disc, 2), at(discs[0], 2), 0.5f) << disc;
            EXPECT_NEAR(at(disc, 3), at(disc, 2), 0.5f) << disc;
            EXPECT_NEAR(at(disc, 1), at(discs[0], 1), 0.5f) << disc;
        }
        for (std::size_t i = 2; i < discs.size(); ++i)
            EXPECT_NEAR(at(discs[i], 0) - at(discs[i - 1], 0), at(discs[1], 0) - at(discs[0], 0), 0.5f);
        const float inLeft = at(discs[0], 0) - left, inRight = right - at(discs[4], 0) - at(discs[4], 2);
        EXPECT_NEAR(inLeft, inRight, 1.f);
        EXPECT_GT(inLeft, 0.04f * (right - left)) << "clear of the card's side";
        EXPECT_GT(at(discs[1], 0) - at(discs[0], 0) - at(discs[0], 2), 0.f) << "apart from each other";
    }
}

TEST_F(LobbyMotionPlay, AtTheListsEndNoCardLiesUnderTheJumpButton) {
    for (const auto& [width, height] : {std::pair{540, 960}, {768, 1024}, {540, 1200}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The first two episodes done, three loved, the current one after them, so every tab has a
        // list.
        auto lines = Play(kOnboard + "current 5 0\nwait 0.5\nui\n", width, height);
        StorePref("GameData.Completed", "0_1");
        StorePref("GameData.Favorites", "0_2");
        std::vector<std::string> tabs;
        for (const char* label : {"All", "To color", "Done", "Loved"})
            for (const auto& node : lines.To("ui")["nodes"])
                if (node["text"] == label) tabs.push_back(Centre(node));
        ASSERT_EQ(tabs.size(), 4u) << lines.To("ui");

        const auto x = std::to_string(width * 3 / 10);
        std::string toTop, toEnd;
        for (int i = 0; i < 4; ++i)
            toTop += "drag " + x + " " + std::to_string(height * 3 / 10) + " " + x + " " +
                     std::to_string(height * 95 / 100) + " 0.2\nwait 0.2\n";
        for (int i = 0; i < 12; ++i)
            toEnd += "drag " + x + " " + std::to_string(height * 8 / 10) + " " + x + " " +
                     std::to_string(height * 15 / 100) + " 0.2\nwait 0.2\n";
        toEnd += "wait 2.5\nlobby\nui\n";
        std::string script = "until scene LevelList\nwait 1.5\n";
        for (const auto& tab : tabs) script += toTop + "wait 1\ntap " + tab + "\nwait 1.5\n" + toEnd;
        script += toTop + "wait 1\nclick SearchButton\nwait 0.5\ntext e\nwait 1\nkey return\nwait 1\n" + toEnd;
        lines = Play(script, width, height);

        std::vector<std::pair<Json, Json>> ends;  // each tab's lobby and ui at the end
        const auto lobbies = lines.All("lobby"), uis = lines.All("ui");
        ASSERT_EQ(uis.size(), lobbies.size());
        for (std::size_t i = 0; i < lobbies.size(); ++i) ends.emplace_back(lobbies[i], uis[i]);
        ASSERT_EQ(ends.size(), 5u);
        // The way up to the current episode, or to an episode marked new: both stand there.
        auto up = Nodes(ends[0].second, "Page/Up");
        for (const auto& node : Nodes(ends[0].second, "Page/UpNew")) up.push_back(node);
        ASSERT_EQ(up.size(), 1u) << "a way up shows: " << ends[0].first;
        for (std::size_t tab = 0; tab < ends.size(); ++tab) {
            SCOPED_TRACE("tab " + std::to_string(tab));
            const auto& [lobby, ui] = ends[tab];
            EXPECT_LT(lobby["scroll"].get<float>(), 0.001f) << "at the end: " << lobby;
            int shown = 0;
            for (const auto& node : ui["nodes"]) {
                if (node["path"].get<std::string>().find("/Page/List/Content/") == std::string::npos) continue;
                ++shown;
                EXPECT_FALSE(Overlap(node, up[0])) << node << " under " << up[0];
            }
            EXPECT_GT(shown, 10);
        }

        // From the room under the last card, beside the button, the list goes back up.
        const auto& r = up[0]["rect"];
        const auto from = std::to_string(width / 8) + " " +
                          std::to_string(r[1].get<float>() + r[3].get<float>() / 2);
        lines = Play("until scene LevelList\nwait 1.5\n" + toTop + "tap " + tabs[0] + "\nwait 1.5\n" +
                         toEnd + "drag " + from + " " + std::to_string(width / 8) + " " +
                         std::to_string(height * 9 / 10) + " 0.3\nwait 2\nlobby\n",
                     width, height);
        const Json &atEnd = lines.To("lobby"), &dragged = lines.Last("lobby");
        ASSERT_TRUE(atEnd.contains("scroll")) << atEnd;
        EXPECT_LT(atEnd["scroll"].get<float>(), 0.001f);
        EXPECT_GT(dragged["scroll"].get<float>(), 0.02f) << dragged;
    }
}

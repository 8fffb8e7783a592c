// The lobby's search and the level-list editor through the developer driver, by real input: a
// typed title offers suggestions and a chosen one narrows the list; in the editor a tile
// right-dragged onto another swaps the two levels, and Apply exchanges their files.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/look/ui_palette.h"
#include "app/profile.h"
#include "app/scenes/scenes_fade.h"
#include "app/scenes/scenes_manager.h"
#include "app/ui/hide_ui.h"
#include "app/ui/hideable_panel.h"
#include "dev/dev_answer.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/storage/json_node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "levels/filter_panel.h"
#include "play_script.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

PlayAnswers Play(const fs::path& dir, const std::string& text, const std::string& scene = {}) {
    int exitCode = 0;
    return PlayScript(dir, text, &exitCode, scene, [] { Profile::Reset(); });
}

// The visible nodes whose path ends with `tail`.
std::vector<Json> Nodes(const Json& ui, const std::string& tail) {
    std::vector<Json> out;
    for (const auto& node : ui["nodes"]) {
        const std::string path = node["path"];
        if (path.size() >= tail.size() &&
            path.compare(path.size() - tail.size(), tail.size(), tail) == 0)
            out.push_back(node);
    }
    return out;
}

std::string Centre(const Json& node) {
    const auto& r = node["rect"];
    return std::to_string(r[0].get<float>() + r[2].get<float>() / 2.f) + " " +
           std::to_string(r[1].get<float>() + r[3].get<float>() / 2.f);
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A level tree for the level-list editor under `data`: three episodes ep0..ep2 of three levels,
// each level's cake and pictures a file naming it.
void WriteEditorTree(const fs::path& data) {
    std::string levels = R"({"episodes":[)";
    for (int e = 0; e < 3; ++e) {
        const std::string path = "ep" + std::to_string(e);
        levels += std::string(e ? "," : "") + R"({"id":")" + path + R"(","path":")" + path +
                  R"(","title":{"en":")" + path + R"("},"date":"1/1/2020 10:00:00 AM","levels":[)";
        for (int l = 1; l <= 3; ++l) {
            const std::string id = std::to_string(l);
            levels += std::string(l > 1 ? "," : "") + R"({"id":")" + id +
                      R"(","ratio":"408 512","andSum":)" + std::to_string(e * 10 + l) + "}";
            Write(data / "Resources/HCLevels" / path / id / "cake.json", "cake " + path + "_" + id);
            Write(data / "Predeploy/HCLevels" / path / id / "preview.png",
                  "color " + path + "_" + id);
            Write(data / "Predeploy/HCLevels" / path / id / "preview_bw.png",
                  "outline " + path + "_" + id);
        }
        levels += "]}";
    }
    levels += "]}";
    Write(data / "Resources/HCLevels/levels.json", levels);
}

// The editor opened on a fresh tree under `dir` / "tree": the answer to its first look.
Json OpenEditor(const fs::path& dir) {
    WriteEditorTree(dir / "tree");
    ::setenv("FROSTORY_LEVEL_EDITOR_DATA", (dir / "tree").c_str(), 1);
    return Play(dir, "step 5\nui\n", "LevelListEditor").To("ui");
}

// A right drag of the tile at `from` to `to`, as the editor takes one.
std::string RightDrag(const std::string& from, const std::string& to) {
    std::string script = "touch 0 move " + from + "\nbutton right down\n";
    for (int i = 0; i < 8; ++i) script += "touch 0 move " + to + "\n";
    return script + "button right up\nstep 2\n";
}

}  // namespace

TEST(LobbyMorePlay, ASuggestionChosenFromTheSearchNarrowsTheList) {
    const auto dir = FreshGameFolder("frostory-search");
    const auto lines =
        Play(dir, kOnboard +
                      "wait 1\nclick SearchButton\nwait 0.5\ntext berry\nwait 0.2\nui\n"
                      "click Suggestion/Label\nwait 0.5\nui\nstate\n");
    for (const auto& line : lines) EXPECT_TRUE(line["ok"]) << line;
    const Json &typed = lines.To("ui"), &chosen = lines.To("ui", 2), &state = lines.To("state");
    const auto offered = Nodes(typed, "Suggestion/Label");
    ASSERT_FALSE(offered.empty()) << typed;
    const std::string first = offered[0]["text"];
    EXPECT_NE(first.find("<COLOR=AAA>BERRY</COLOR>"), std::string::npos) << first;
    EXPECT_TRUE(Nodes(chosen, "Suggestion/Label").empty()) << "the lines go once one is chosen";
    const auto titles = Nodes(chosen, "Header/Title");
    ASSERT_FALSE(titles.empty());
    for (const auto& title : titles) {
        std::string text = title["text"];
        if (text.empty()) continue;  // the lockup's box
        for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_NE(text.find("berry"), std::string::npos)
            << "only matching episodes are listed: " << text;
    }
    EXPECT_TRUE(state["errors"].empty()) << state;
}

// While a search is typed the veil over the list takes the whole finger: a drag on it moves
// nothing under it and leaves the suggestion up, and a tap still puts the suggestion away, after
// which the list scrolls by a drag again.
TEST(LobbyMorePlay, ADragOnTheSearchVeilLeavesTheListWhereItIs) {
    const auto dir = FreshGameFolder("frostory-search-veil");
    const std::string drag = "drag 135 400 135 750 0.4\nwait 0.5\nui\n";
    const auto lines = Play(dir, kOnboard + "wait 1\nclick SearchButton\nwait 0.5\ntext ber\nwait 1\nui\n" +
                                     drag + "tap 135 600\nwait 0.5\nui\n" + drag + "state\n");
    for (const auto& line : lines) EXPECT_TRUE(line["ok"]) << line;
    const Json &typed = lines.To("ui"), &dragged = lines.To("ui", 2), &tapped = lines.To("ui", 3),
               &scrolled = lines.To("ui", 4);
    const auto firstCard = [](const Json& ui) {
        const auto cards = Nodes(ui, "List/Content/EpisodeTemplate");
        return cards.empty() ? Json() : cards[0]["rect"];
    };
    ASSERT_FALSE(firstCard(typed).is_null()) << typed;
    EXPECT_EQ(firstCard(dragged), firstCard(typed)) << "the veiled list does not move";
    EXPECT_EQ(Nodes(dragged, "Suggestion/Label").size(), 1u) << "and the suggestion stays up";
    EXPECT_TRUE(Nodes(tapped, "Suggestion/Label").empty()) << "a tap on the veil puts it away";
    EXPECT_NE(firstCard(scrolled), firstCard(tapped)) << "the unveiled list follows a drag";
    EXPECT_TRUE(lines.To("state")["errors"].empty()) << lines.To("state");
}

TEST(LobbyMorePlay, TheEditorSwapsTwoLevelsByARightDragAndApplyMovesTheirFiles) {
    const auto dir = FreshGameFolder("frostory-editor");
    const auto data = dir / "tree";
    const Json shown = OpenEditor(dir);
    // The newest episode is on top; its first two tiles.
    const auto first = Nodes(shown, "Level: ep2_1");
    const auto second = Nodes(shown, "Level: ep2_2");
    ASSERT_EQ(first.size(), 1u) << shown;
    ASSERT_EQ(second.size(), 1u);
    const std::string from = Centre(first[0]), to = Centre(second[0]);

    // A left drag only scrolls the row; a right drag moves the tile.
    const auto lines =
        Play(dir, "step 5\n" + RightDrag(from, to) + "ui\nclick ApplyButton\nstep 2\nstate\n",
             "LevelListEditor");
    for (const auto& line : lines) EXPECT_TRUE(line["ok"]) << line;
    const Json& after = lines.To("ui");
    const auto moved = Nodes(after, "LevelCell_2/Level: ep2_1");
    EXPECT_EQ(moved.size(), 1u) << "the dragged tile sits in the other slot";
    EXPECT_TRUE(lines.To("state")["errors"].empty()) << lines.To("state");

    EXPECT_EQ(Read(data / "Resources/HCLevels/ep2/1/cake.json"), "cake ep2_2");
    EXPECT_EQ(Read(data / "Resources/HCLevels/ep2/2/cake.json"), "cake ep2_1");
    EXPECT_EQ(Read(data / "Predeploy/HCLevels/ep2/1/preview.png"), "color ep2_2");
    EXPECT_EQ(Read(data / "Predeploy/HCLevels/ep2/2/preview_bw.png"), "outline ep2_1");
    // Written in the catalogue's own form, which the game's reader takes back.
    const auto written = engine::JsonNode::Parse(Read(data / "Resources/HCLevels/levels.json"));
    ASSERT_TRUE(written);
    const auto& swapped = (*written)["episodes"][2]["levels"];
    EXPECT_EQ(swapped[0]["andSum"].AsInt(), 22);
    EXPECT_EQ(swapped[0]["id"].AsString(), "1");
    EXPECT_EQ(swapped[1]["andSum"].AsInt(), 21);
    EXPECT_EQ(swapped[1]["id"].AsString(), "2");
    ::unsetenv("FROSTORY_LEVEL_EDITOR_DATA");
}

TEST(LobbyMorePlay, TilesParkedInTheEditorLieSideBySideUnderTheAreasLabel) {
    const auto dir = FreshGameFolder("frostory-editor-parking");
    const Json shown = OpenEditor(dir);
    const auto first = Nodes(shown, "Level: ep2_1"), second = Nodes(shown, "Level: ep2_2");
    const auto area = Nodes(shown, "LeftDumpArea"), label = Nodes(shown, "LeftDumpArea/Label");
    ASSERT_TRUE(first.size() == 1 && second.size() == 1 && area.size() == 1 && label.size() == 1)
        << shown;
    // Both dropped low in the area's right half, where the first one then does not lie.
    const auto& a = area[0]["rect"];
    const std::string drop = std::to_string(a[0].get<float>() + a[2].get<float>() * 0.8f) + " " +
                             std::to_string(a[1].get<float>() + a[3].get<float>() * 0.85f);
    const auto lines = Play(dir,
                            "step 5\n" + RightDrag(Centre(first[0]), drop) +
                                RightDrag(Centre(second[0]), drop) + "ui\nstate\n",
                            "LevelListEditor");
    for (const auto& line : lines) EXPECT_TRUE(line["ok"]) << line;
    const Json& ui = lines.To("ui");
    const auto parked = Nodes(ui, "LeftDumpArea/Level: ep2_1"),
               parkedToo = Nodes(ui, "LeftDumpArea/Level: ep2_2");
    ASSERT_EQ(parked.size(), 1u) << ui;
    ASSERT_EQ(parkedToo.size(), 1u) << ui;
    const auto& l = label[0]["rect"];
    const float labelBottom = l[1].get<float>() + l[3].get<float>();
    std::vector<std::array<float, 4>> boxes;
    for (const auto& tile : {parked[0], parkedToo[0]}) {
        const auto& r = tile["rect"];
        const std::array<float, 4> box{r[0].get<float>(), r[1].get<float>(),
                                       r[0].get<float>() + r[2].get<float>(),
                                       r[1].get<float>() + r[3].get<float>()};
        EXPECT_GE(box[1], labelBottom) << tile["path"] << " leaves the label in view";
        EXPECT_GE(box[0], a[0].get<float>()) << tile["path"];
        EXPECT_LE(box[2], a[0].get<float>() + a[2].get<float>())
            << tile["path"] << " stays in the area";
        EXPECT_LE(box[3], a[1].get<float>() + a[3].get<float>())
            << tile["path"] << " stays in the area";
        boxes.push_back(box);
    }
    const bool apart = boxes[0][2] <= boxes[1][0] || boxes[1][2] <= boxes[0][0] ||
                       boxes[0][3] <= boxes[1][1] || boxes[1][3] <= boxes[0][1];
    EXPECT_TRUE(apart) << "neither parked tile hides the other";
    EXPECT_TRUE(lines.To("state")["errors"].empty()) << lines.To("state");
    ::unsetenv("FROSTORY_LEVEL_EDITOR_DATA");
}

TEST(LobbyMorePlay, TheChosenCategorysNameShowsOverItsTabAndClearOfTheCards) {
    const auto dir = FreshGameFolder("frostory-tooltip");
    const auto before = Play(dir, "step 2\nonboard\nwait 1\nui\n");
    Json tab;
    for (const auto& label : Nodes(before.To("ui"), "Tab/Label"))
        if (label["text"] == "To color") tab = label;
    ASSERT_FALSE(tab.is_null()) << before.To("ui");
    // The name is a note on the tab, not a second tab: its ground is not the chosen tab's.
    engine::Color tipGround{0.f}, tabGround{1.f};
    int exitCode = 0;
    const auto lines = PlayScript(
        dir, "until scene LevelList\nwait 2\ntap " + Centre(tab) + "\nwait 0.3\nui\n", &exitCode,
        {}, [&] {
            if (FilterPanel* panel = FilterPanel::GetCurrentInstance()) {
                if (panel->tabTooltip)
                    if (auto* ground = panel->tabTooltip->GetComponent<engine::UiImage>())
                        tipGround = ground->color();
                if (CategoryTab* chosen = panel->GetTab(EpisodeCategory::Uncompleted);
                    chosen && chosen->back)
                    tabGround = chosen->back->color();
            }
            Profile::Reset();
        });
    const Json& shown = lines.To("ui");
    const glm::vec3 tipRgb(tipGround.r, tipGround.g, tipGround.b),
        tabRgb(tabGround.r, tabGround.g, tabGround.b);
    EXPECT_GT(glm::length(tipRgb - tabRgb), 0.3f)
        << "the name stands in the chosen tab's own colour";
    const auto tips = Nodes(shown, "Tooltip/Label");
    ASSERT_EQ(tips.size(), 1u) << shown;
    EXPECT_EQ(tips[0]["text"], "To color");
    const auto& tip = tips[0]["rect"];
    const float tipBottom = tip[1].get<float>() + tip[3].get<float>();
    const float tabTop = tab["rect"][1].get<float>();
    EXPECT_LE(tipBottom, tabTop) << "the name sits above the tab row";
    EXPECT_NEAR(tip[0].get<float>() + tip[2].get<float>() / 2.f,
                tab["rect"][0].get<float>() + tab["rect"][2].get<float>() / 2.f, 2.f);
    bool cards = false;
    for (const auto& title : Nodes(shown, "Header/Title")) {
        if (title["text"] == "") continue;  // the lockup's box
        cards = true;
        EXPECT_GE(title["rect"][1].get<float>(), tipBottom)
            << "no card's header is covered: " << title;
    }
    EXPECT_TRUE(cards) << shown;
}

TEST(LobbyMorePlay, DraggingTheListSlidesTheHeaderAwayAndBackWithTheFinger) {
    const auto dir = FreshGameFolder("frostory-header");
    // 540 x 960: one canvas unit is 0.48 pixels, so the header's 211 units of travel are 101
    // pixels.
    const auto lines =
        Play(dir,
             "step 2\nonboard\nwait 1\nui\ndrag 270 800 270 300 0.3\nwait 1\nui\n"
             "drag 270 300 270 800 0.3\nwait 0.5\ndrag 270 300 270 800 0.3\nwait 2\nui\n");
    for (const auto& line : lines) EXPECT_TRUE(line["ok"]) << line;
    // The search button rides in the header's tab row.
    const auto top = [](const Json& ui) {
        const auto buttons = Nodes(ui, "Header/Tabs/SearchButton");
        return buttons.empty() ? -1000.f : buttons[0]["rect"][1].get<float>();
    };
    const float open = top(lines.To("ui"));
    ASSERT_GT(open, 0.f) << lines.To("ui");
    EXPECT_NEAR(top(lines.To("ui", 2)), open - 211.f * 0.48f, 1.f)
        << "a long drag up hides it as far as it goes";
    EXPECT_NEAR(top(lines.To("ui", 3)), open, 0.5f)
        << "back at the top of the list it is open again";
}

// The overlay that covers a change of scene stands in the scheme the player chose, not in the
// one the game started in: no cream flash between two dark screens.
TEST(LobbyMorePlay, TheSceneChangeOverlayTakesTheChosenSchemesGround) {
    const auto dir = FreshGameFolder("frostory-overlay-scheme");
    DevCommands::Register("overlay", [](DevDriver&, const DevLine&) {
        ScenesManager* manager = ScenesManager::existing();
        const engine::UiImage* back =
            manager && manager->fade ? manager->fade->back.get() : nullptr;
        const engine::Color shown = back ? back->color() : engine::Color{0.f};
        const engine::Color ground = UIPalette::GetColor("Background");
        return DevAnswer::Ok(
            {{"covered", back && back->node().activeInHierarchy() && shown.a > 0.5f},
             {"off", std::abs(shown.r - ground.r) + std::abs(shown.g - ground.g) +
                         std::abs(shown.b - ground.b)}});
    });
    // The first level's card, tapped in the dark lobby.
    std::string lines = kToTheThemeChoice + kChooseDark + "wait 2\ntap 130 515\n";
    for (int i = 0; i < 40; ++i) lines += "step 1\noverlay\n";
    const auto answers = Play(dir, lines + "state\n");
    std::filesystem::remove_all(dir);
    int covered = 0;
    for (const auto& a : answers) {
        if (!a.contains("covered") || !a["covered"].get<bool>()) continue;
        ++covered;
        EXPECT_LT(a["off"].get<float>(), 0.02f) << "the overlay's ground is the dark scheme's";
    }
    EXPECT_GT(covered, 0) << "the level opened behind the overlay";
}

// The list's scroll bar shows while the player scrolls and is gone a few seconds after.
TEST(LobbyMorePlay, TheListsScrollBarShowsOnlyWhileTheListIsScrolled) {
    const auto dir = FreshGameFolder("frostory-scrollbar");
    DevCommands::Register("bar", [](DevDriver&, const DevLine&) {
        float alpha = -1.f;
        for (engine::Node* root : engine::Engine::Get().scenes().activeScene()->roots())
            for (auto* hideable : root->GetComponentsInChildren<HideableScrollbar>())
                if (hideable->canvasGroup) alpha = hideable->canvasGroup->alpha;
        return DevAnswer::Ok({{"alpha", alpha}});
    });
    const auto lines = Play(
        dir,
        "step 2\nonboard\nwait 1\nbar\ndrag 270 800 270 300 0.4\nwait 0.3\nbar\nwait 6.5\nbar\n");
    std::filesystem::remove_all(dir);
    std::vector<float> seen;
    for (const auto& line : lines)
        if (line.contains("alpha")) seen.push_back(line["alpha"].get<float>());
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], 0.f) << "no bar at rest";
    EXPECT_GT(seen[1], 0.5f) << "the bar shows while the list moves";
    EXPECT_EQ(seen[2], 0.f) << "and is gone after";
}

// A category left while it was empty has no place in its list to come back to: once a heart fills
// it, its one card opens from the top with its title and heart in view, as a list too short to
// scroll always stands, rather than pushed up under the tabs where no drag can bring it back.
TEST(LobbyMorePlay, ACategoryLeftEmptyOpensItsFirstCardFromTheTop) {
    const auto dir = FreshGameFolder("frostory-loved-top");
    const auto lines = Play(dir, kOnboard + "wait 1\nui\n");
    std::string loved, all;
    for (const auto& label : Nodes(lines.To("ui"), "Tab/Label")) {
        if (label["text"] == "Loved") loved = Centre(label);
        if (label["text"] == "All") all = Centre(label);
    }
    const auto hearts = Nodes(lines.To("ui"), "EpisodeTemplate/Header/Favorite");
    ASSERT_FALSE(loved.empty() || all.empty() || hearts.empty()) << lines.To("ui");
    const auto after =
        Play(dir, "until scene LevelList\nwait 2\ntap " + loved + "\nwait 2\ntap " + all +
                      "\nwait 2\ntap " + Centre(hearts[0]) + "\nwait 1\ntap " + loved +
                      "\nwait 3\nui\ndrag 270 400 270 700 0.4\nwait 2\nui\n");
    ASSERT_EQ(after.All("ui").size(), 2u);
    for (const Json& ui : after.All("ui")) {
        const auto list = Nodes(ui, "LevelList/Page/List");
        const auto titles = Nodes(ui, "EpisodeTemplate/Header/Title");
        ASSERT_EQ(list.size(), 1u) << ui;
        ASSERT_EQ(titles.size(), 1u) << "the card's title is in view: " << ui;
        EXPECT_GE(titles[0]["rect"][1].get<float>(), list[0]["rect"][1].get<float>()) << titles[0];
        EXPECT_GT(titles[0]["rect"][3].get<float>(), 60.f) << "whole, not clipped: " << titles[0];
    }
}

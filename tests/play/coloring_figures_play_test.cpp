// The coloring level's figures in the real game, played by taps: the palette
// entries' order and sizes as parts are filled, the hint button's count and
// its rewarded ad, and the win window's score, timings and speed-ups. A line
// of this test ("figures") reads what the screen cannot show: the stored
// hint count and score, the game's speed and each entry's layout width.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/look/ui_palette.h"
#include "app/profile.h"
#include "app/windows/window.h"
#include "app/windows/windows_manager.h"
#include "cake/live/cake_model.h"
#include "cake/live/outline_object.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/palette/hc_decors_list.h"
#include "coloring/palette/hc_list_item.h"
#include "coloring/win/episode_complete_mark.h"
#include "coloring/win/score_progress.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"
#include "dev/level_solver.h"
#include "engine/core/clock.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/support/temp_dir.h"
#include "engine/text/unicode.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "levels/game_data.h"
#include "levels/level_profile.h"
#include "play_script.h"

namespace {

using Json = nlohmann::json;

HCDecorsList* Strip() {
    HCUIManager* ui = HCUIManager::instance();
    return ui ? ui->decorsList.get() : nullptr;
}

// An entry index of a line: a number, or "last" for the last entry with parts left.
int EntryIndex(const DevLine& line, HCDecorsList& list) {
    if (line.args.empty()) throw std::invalid_argument("an entry index is needed");
    if (line.args[0] != "last") return DevInteger(line.args[0], "an entry index");
    for (int i = static_cast<int>(list.items().size()) - 1; i >= 0; --i)
        if (list.item(i) && list.item(i)->count() > 0) return i;
    return -1;
}

void RegisterFigures() {
    // "entry N": a tap on entry N's card, the strip scrolled to it first. "empty N": taps on the
    // cake until entry N has no parts left.
    DevCommands::Register("entry", [](DevDriver& dev, const DevLine& line) {
        auto* editor = dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse());
        HCDecorsList* list = Strip();
        if (!editor || !list) return DevAnswer::Fail("no level is open");
        LevelSolver solver(dev, *editor, *list);
        const int index = EntryIndex(line, *list);
        if (!solver.SelectEntry(index)) return DevAnswer::Fail("the entry cannot be selected");
        return DevAnswer::Ok({{"entry", index}});
    });
    DevCommands::Register("empty", [](DevDriver& dev, const DevLine& line) {
        auto* editor = dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse());
        HCDecorsList* list = Strip();
        if (!editor || !list) return DevAnswer::Fail("no level is open");
        const int index = EntryIndex(line, *list);
        const engine::Ref<HCDecorsList> strip(list);
        int fills = 0;
        while (strip && strip->item(index) && strip->item(index)->count() > 0 && fills < 100) {
            LevelSolver solver(dev, *editor, *strip);
            if (solver.FillEntry(index) != LevelSolver::Fill::Done) return DevAnswer::Fail("a part cannot be reached");
            ++fills;
        }
        return DevAnswer::Ok({{"entry", index}, {"fills", fills}});
    });
    // "fills": the reveals running on the cake: each one's mask scale, and the viewport point it
    // spreads from; with the pointer's last place in the viewport.
    DevCommands::Register("fills", [](DevDriver& dev, const DevLine&) {
        auto* editor = dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse());
        if (!editor || !editor->cakeModel) return DevAnswer::Fail("no level is open");
        Json fills = Json::array();
        for (auto* renderer : editor->cakeModel->node().GetComponentsInChildren<engine::MeshRenderer>(false))
            for (const auto& m : renderer->sharedMaterials()) {
                if (!m || m->GetTexture("_BaseMap") != OutlineObject::mask()) continue;
                const glm::vec2 scale = m->GetTextureScale("_BaseMap"), offset = m->GetTextureOffset("_BaseMap");
                fills.push_back({{"scale", scale.x},
                                 {"from", {(0.5f - offset.x) / scale.x, (0.5f - offset.y) / scale.y}},
                                 {"part", renderer->node().name()}});
            }
        const glm::vec2 at = dev.ToEngine(dev.pointer());
        return DevAnswer::Ok({{"fills", fills},
                              {"pointer", {at.x / static_cast<float>(engine::Screen::width()),
                                           at.y / static_cast<float>(engine::Screen::height())}}});
    });
    // "complete E L": marks a level completed, as an earlier win would have.
    DevCommands::Register("complete", [](DevDriver&, const DevLine& line) {
        const auto level = Profile::gameData()->GetLevel(DevInteger(line.args.at(0), "an episode"),
                                                         DevInteger(line.args.at(1), "a level"));
        if (!level) return DevAnswer::Fail("no such level");
        level->SetIsCompleted(true);
        return DevAnswer::Ok({});
    });
    // "badge": the open win window's episode badge: its fill and the colour of its unfilled track,
    // with the palette's soft accent to hold it against.
    DevCommands::Register("badge", [](DevDriver&, const DevLine&) {
        for (Window* window : WindowsManager::GetOpenedWindows()) {
            auto* mark = window->node().GetComponentInChildren<EpisodeCompleteMark>();
            engine::Node* track = mark ? mark->node().Find("Track") : nullptr;
            auto* image = track ? track->GetComponent<engine::UiImage>() : nullptr;
            if (!image || !mark->markImage) continue;
            const auto json = [](engine::Color c) { return Json::array({c.r, c.g, c.b}); };
            return DevAnswer::Ok({{"fill", mark->markImage->fillAmount()},
                                  {"track", json(image->drawColor())},
                                  {"accentSoft", json(UIPalette::GetColor("AccentSoft"))}});
        }
        return DevAnswer::Fail("no episode badge is open");
    });
    // "shine": the open win window's level badge: its disc's and its number's colors, and each
    // flash star passing beneath the number, with its color and the alpha it is drawn at.
    DevCommands::Register("shine", [](DevDriver&, const DevLine&) {
        const auto json = [](engine::Color c) { return Json::array({c.r, c.g, c.b}); };
        for (Window* window : WindowsManager::GetOpenedWindows()) {
            auto* badge = window->node().GetComponentInChildren<ScoreLevelLabel>();
            auto* disc = badge ? badge->GetComponent<engine::UiImage>() : nullptr;
            if (!disc || !badge->level) continue;
            Json stars = Json::array();
            for (auto* star : badge->node().GetComponentsInChildren<engine::Text>())
                if (star->node().name() == "FlashStar")
                    stars.push_back({{"color", json(star->drawColor())},
                                     {"alpha", engine::CanvasGroup::EffectiveAlpha(star->node())}});
            return DevAnswer::Ok({{"disc", json(disc->drawColor())},
                                  {"number", json(badge->level->drawColor())},
                                  {"stars", stars}});
        }
        return DevAnswer::Fail("no level badge is open");
    });
    DevCommands::Register("figures", [](DevDriver&, const DevLine&) {
        Json entries = Json::array();
        if (HCUIManager* ui = HCUIManager::instance(); ui && ui->decorsList)
            for (const auto& ref : ui->decorsList->items())
                if (HCListItem* item = ref.get())
                    entries.push_back({{"kind", static_cast<int>(item->kind())},
                                       {"count", item->count()},
                                       {"selected", item->isSelected()},
                                       {"width", item->layout ? item->layout->preferredWidth() : -1.f}});
        return DevAnswer::Ok({{"hints", Profile::hintsCount()},
                              {"showFill", Profile::isShowFill()},
                              {"score", Profile::score()},
                              {"timeScale", engine::Time().timeScale()},
                              {"entries", entries}});
    });
}

PlayAnswers Play(const std::string& name, const std::string& script) {
    const auto dir = FreshGameFolder(name);
    RegisterFigures();
    int exitCode = 0;
    auto lines = PlayScript(dir, script, &exitCode, {}, {}, 540, 960);
    Profile::Reset();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(exitCode, 0) << (lines.empty() ? Json() : lines.back());
    return lines;
}

// The text of the first visible node whose path ends with `suffix`, or none.
std::optional<std::string> TextOf(const Json& ui, const std::string& suffix) {
    for (const auto& n : ui["nodes"]) {
        const std::string path = n["path"];
        if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            return n["text"].get<std::string>();
    }
    return std::nullopt;
}

bool Shows(const Json& ui, const std::string& suffix) { return TextOf(ui, suffix).has_value(); }

// A player's lobby with the first episode's other levels completed before, so that winning its
// first level finishes the episode.
std::string FirstLevelLeftOpen() {
    std::string script = kOnboard + "levels\n";
    for (int level = 1; level < 10; ++level) script += "complete 0 " + std::to_string(level) + "\n";
    return script;
}

bool IsOpen(const Json& state, const std::string& window) {
    const auto& open = state["windows"];
    return std::find(open.begin(), open.end(), window) != open.end();
}

}  // namespace

// The strip lists decorations, garnishes, ribbons, toppings, bases, plate, table and background in
// that order; the selected entry is 290 wide against 230; an entry whose parts are all filled
// collapses to nothing and the next one is selected, the first when it was the last.
TEST(ColoringFigures, TheStripOrdersGrowsCollapsesAndWrapsTheSelection) {
    const auto lines = Play("frostory-strip", kWinterLevel +
                                                  "figures\nentry 0\nwait 0.5\nfigures\nempty 1\nwait 0.6\nfigures\n"
                                                  "empty last\nwait 0.6\nfigures\nstate\n");
    const auto& start = lines.To("figures")["entries"];
    ASSERT_GE(start.size(), 4u);
    for (std::size_t i = 0; i < start.size(); ++i) {
        EXPECT_EQ(start[i]["width"], 230.f) << i;
        if (i) {
            EXPECT_LE(start[i - 1]["kind"].get<int>(), start[i]["kind"].get<int>()) << i;
        }
    }
    EXPECT_EQ(start.front()["kind"], 0) << "decorations first";
    EXPECT_EQ(start.back()["kind"], 7) << "the background last";

    const auto& picked = lines.To("figures", 2)["entries"];
    EXPECT_TRUE(picked[0]["selected"]);
    EXPECT_EQ(picked[0]["width"], 290.f);
    EXPECT_EQ(picked[1]["width"], 230.f);

    const auto& emptied = lines.To("figures", 3)["entries"];
    EXPECT_EQ(emptied[1]["count"], 0);
    EXPECT_EQ(emptied[1]["width"], 0.f);
    EXPECT_TRUE(emptied[2]["selected"]) << "the next entry";
    EXPECT_EQ(emptied[2]["width"], 290.f);
    EXPECT_EQ(emptied[0]["width"], 230.f);

    const int last = lines.To("empty last")["entry"];
    const auto& wrapped = lines.To("figures", 4)["entries"];
    EXPECT_EQ(wrapped[last]["width"], 0.f);
    EXPECT_TRUE(wrapped[0]["selected"]) << "round to the first entry with parts left";
    EXPECT_EQ(wrapped[0]["width"], 290.f);
    EXPECT_EQ(LoggedErrors(lines.Last("state")), Json::array());
}

// Five hints: a new part takes one, the same part again none; at none the button offers "+1", and
// an ad watched to the end gives "∞" half a second after it closes, stores one hint, and every
// further hint of the level is free.
TEST(ColoringFigures, HintsCountDownThenAWatchedAdMakesThemFree) {
    const std::string hint = "click HintButton\nwait 1\n";
    std::string script = kFirstLevel + "entry 0\nfigures\n" + hint + "ui\nfigures\n" + hint + "figures\n";
    for (int entry = 1; entry <= 4; ++entry) script += "entry " + std::to_string(entry) + "\n" + hint;
    script += "ui\nfigures\n";
    // A part not hinted yet: at no hints left that asks for the ad.
    script += "entry 5\n" + hint + "state\nclick WatchButton\nwait 6\nclick Close\nwait 0.3\nui\nwait 0.5\nui\nfigures\n";
    script += "entry 6\n" + hint + "figures\nui\nstate\n";
    const auto lines = Play("frostory-hints", script);
    const std::string label = "HintButton/Counter/Count";
    EXPECT_EQ(lines.To("figures")["hints"], 5);
    EXPECT_EQ(TextOf(lines.To("ui"), label), "4");
    EXPECT_EQ(lines.To("figures", 2)["hints"], 4);
    EXPECT_EQ(lines.To("figures", 3)["hints"], 4) << "the same part again is free";
    EXPECT_EQ(TextOf(lines.To("ui", 2), label), "+1") << lines.To("ui", 2);
    EXPECT_EQ(lines.To("figures", 4)["hints"], 0);
    EXPECT_TRUE(IsOpen(lines.To("state"), "AdPrompt")) << lines.To("state");
    EXPECT_NE(TextOf(lines.To("ui", 3), label), "∞") << "not yet";
    EXPECT_EQ(TextOf(lines.To("ui", 4), label), "∞");
    EXPECT_EQ(lines.To("figures", 5)["hints"], 1);
    EXPECT_EQ(lines.To("figures", 6)["hints"], 1) << "free after the ad";
    EXPECT_EQ(TextOf(lines.To("ui", 5), label), "∞");
    EXPECT_EQ(LoggedErrors(lines.Last("state")), Json::array());
}

// A first win takes the score from 1 to 1.07 and holds the level-complete message for 2.1 s before
// it fades in half a second; then the buttons come, and once shown they stay.
TEST(ColoringFigures, AFirstWinRaisesTheScoreAndHoldsTheMessage) {
    const std::string held = "WinWindowWithAnimation/container/topBand/levelCompleteMessage";
    const std::string buttons = "aboveBanner/buttonsPanel";
    std::string script = kFirstLevel + "figures\nsolve\nuntil window WinWindowWithAnimation\nfigures\n"
                                       "wait 2.05\nui\nwait 0.35\n";  // 2.4 s
    constexpr int kSamples = 40;
    for (int i = 0; i < kSamples; ++i) script += "step 1\nui\n";
    const auto lines = Play("frostory-win", script);
    EXPECT_FLOAT_EQ(lines.To("figures")["score"].get<float>(), 1.f);
    EXPECT_NEAR(lines.To("figures", 2)["score"].get<float>(), 1.07f, 1e-5f);
    EXPECT_TRUE(Shows(lines.To("ui"), held)) << lines.To("ui");
    EXPECT_FALSE(Shows(lines.To("ui"), buttons));
    // Frame by frame from 2.4 s.
    const auto samples = lines.After("wait 0.35").All("ui");
    ASSERT_EQ(samples.size(), std::size_t{kSamples});
    int shownAt = -1;
    for (int i = 0; i < kSamples; ++i) {
        const Json& ui = samples[i];
        const bool shown = Shows(ui, buttons);
        if (shown && shownAt < 0) shownAt = i;
        if (shownAt >= 0) {
            EXPECT_TRUE(shown) << "the buttons vanished again " << i - shownAt << " frames after they showed";
            EXPECT_FALSE(Shows(ui, held)) << "the message is gone before the buttons come";
        }
    }
    EXPECT_GE(shownAt, 0) << "the buttons came";
}

// The stars that flash from the level badge as the score rises grow and fade on the top panel's
// card: none reaches past the card's edge over the cake or the screen's top.
TEST(ColoringFigures, TheScoresFlashingStarsStayOnTheTopPanelsCard) {
    const std::string card = "WinWindowWithAnimation/container/topBand/topPanel/Card";
    const auto isCard = [&](const std::string& path) {
        return path.size() >= card.size() &&
               path.compare(path.size() - card.size(), card.size(), card) == 0;
    };
    std::string script = kFirstLevel + "solve\nuntil window WinWindowWithAnimation\nwait 3\n";
    constexpr int kSamples = 30;  // 3 to 6 s into the win, past the last star's flash
    for (int i = 0; i < kSamples; ++i) script += "wait 0.1\nui\n";
    const auto lines = Play("frostory-win-stars", script);
    const auto samples = lines.All("ui");
    ASSERT_EQ(samples.size(), std::size_t{kSamples});
    int stars = 0;
    for (int i = 0; i < kSamples; ++i) {
        const Json& ui = samples[i];
        Json panel;
        for (const auto& n : ui["nodes"])
            if (isCard(n["path"])) panel = n["rect"];
        for (const auto& n : ui["nodes"]) {
            const std::string path = n["path"];
            if (path.find("FlashingStars/FlashStar") == std::string::npos) continue;
            ASSERT_TRUE(panel.is_array()) << "a star shows without its card: " << ui;
            ++stars;
            const auto& r = n["rect"];
            EXPECT_GE(r[0].get<float>(), panel[0].get<float>() - 0.5f) << i << ": " << r;
            EXPECT_GE(r[1].get<float>(), panel[1].get<float>() - 0.5f) << i << ": " << r;
            EXPECT_LE(r[0].get<float>() + r[2].get<float>(),
                      panel[0].get<float>() + panel[2].get<float>() + 0.5f)
                << i << ": " << r;
            EXPECT_LE(r[1].get<float>() + r[3].get<float>(),
                      panel[1].get<float>() + panel[3].get<float>() + 0.5f)
                << i << ": " << r << " below the card " << panel;
        }
    }
    EXPECT_GT(stars, 0) << "the stars flashed";
}

// The level badge's flash stars read on its disc and its white number stays legible while they
// shine beneath it: a shine lightens the disc's pink by at least one and a half to one, and over
// the disc with the brightest star passing under it the number still stands out three to one, in
// either scheme.
TEST(ColoringFigures, TheBadgesNumberStaysLegibleThroughItsFlashingStars) {
    // The contrast of two colors as written, by their relative luminance.
    const auto luminance = [](const Json& c) {
        float l = 0.f;
        for (int i = 0; i < 3; ++i) {
            const float v = c[i].get<float>();
            const float linear = v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
            l += std::array{0.2126f, 0.7152f, 0.0722f}[i] * linear;
        }
        return l;
    };
    const auto contrast = [&](const Json& a, const Json& b) {
        const float la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
    };
    std::string samples;
    constexpr int kSamples = 30;  // 3 to 6 s into the win, through the stars' flashes
    for (int i = 0; i < kSamples; ++i) samples += "wait 0.1\nshine\n";
    for (const auto& [scheme, opening] :
         {std::pair{"light", kOnboard},
          {"dark", kOnboard +
                       "click Settings\nwait 1\nclick ThemeRow\nuntil window ThemesWindow\n"
                       "wait 1\n" +
                       kChooseDark + "wait 1\nclick CloseButton\nwait 1\n"}}) {
        SCOPED_TRACE(scheme);
        const auto lines =
            Play("frostory-win-shine", opening +
                                           "level 0 0\nsolve\nuntil window WinWindowWithAnimation\n"
                                           "wait 3\n" +
                                           samples);
        const auto shines = lines.All("shine");
        ASSERT_EQ(shines.size(), std::size_t{kSamples});
        int shining = 0;
        for (int i = 0; i < kSamples; ++i) {
            const Json& shine = shines[i];
            ASSERT_TRUE(shine["ok"]) << shine;
            for (const auto& star : shine["stars"]) {
                const float a = star["alpha"];
                if (a <= 0.f) continue;
                ++shining;
                for (int c = 0; c < 3; ++c)
                    EXPECT_GE(star["color"][c].get<float>(), shine["disc"][c].get<float>())
                        << "a shine lightens the disc's own pink: " << star;
                EXPECT_GE(contrast(star["color"], shine["disc"]), 1.5f)
                    << "a star as it flashes stands out on the disc: " << shine;
                Json under = Json::array();
                for (int c = 0; c < 3; ++c)
                    under.push_back(
                        shine["disc"][c].get<float>() +
                        (star["color"][c].get<float>() - shine["disc"][c].get<float>()) * a);
                EXPECT_GE(contrast(shine["number"], under), 3.f) << i << ": " << shine;
            }
        }
        EXPECT_GT(shining, 0) << "the stars flashed";
    }
}

// Taps during the win sequence run it at 1.5, 2 and 2.25 times the speed, no faster, and the speed
// is 1 again when it ends.
TEST(ColoringFigures, TapsSpeedTheWinSequenceUpInStepsUntilItEnds) {
    const auto fast = Play("frostory-win-taps", kFirstLevel +
                                                    "solve\nuntil window WinWindowWithAnimation\nstep 2\nfigures\n"
                                                    "tap 270 300\nstep 1\nfigures\ntap 270 300\nstep 1\nfigures\n"
                                                    "tap 270 300\nstep 1\nfigures\ntap 270 300\nstep 1\nfigures\n"
                                                    "wait 8\nfigures\n");
    EXPECT_FLOAT_EQ(fast.To("figures")["timeScale"].get<float>(), 1.f);
    EXPECT_FLOAT_EQ(fast.To("figures", 2)["timeScale"].get<float>(), 1.5f);
    EXPECT_FLOAT_EQ(fast.To("figures", 3)["timeScale"].get<float>(), 2.f);
    EXPECT_FLOAT_EQ(fast.To("figures", 4)["timeScale"].get<float>(), 2.25f);
    EXPECT_FLOAT_EQ(fast.To("figures", 5)["timeScale"].get<float>(), 2.25f) << "no faster";
    EXPECT_FLOAT_EQ(fast.Last("figures")["timeScale"].get<float>(), 1.f)
        << "back after the sequence";
}

// Winning the last open level of an episode adds 0.4 to the level's 0.07, shows the episode's title
// in upper case for 6.5 s, and Continue opens the level list.
TEST(ColoringFigures, TheLastLevelOfAnEpisodeAddsItsBonusShowsItsTitleAndContinuesToTheList) {
    std::string script = FirstLevelLeftOpen();
    script += "level 0 0\nfigures\nsolve\nuntil window WinWindowWithAnimation\nfigures\n"
              "wait 6.4\nui\nwait 1\nui\nclick ContinueButton\nuntil scene LevelList\nstate\n";
    const auto lines = Play("frostory-episode", script);
    ASSERT_EQ(lines.To("levels")["episodes"][0], 10) << "ten levels in the first episode";
    const float before = lines.To("figures")["score"];
    EXPECT_NEAR(lines.To("figures", 2)["score"].get<float>() - before, 0.47f, 1e-5f);
    const auto title = TextOf(lines.To("ui"), "episodeCompleteMessage/EpisodeItems/episodeTitle");
    ASSERT_TRUE(title) << lines.To("ui");
    EXPECT_FALSE(title->empty());
    EXPECT_EQ(*title, engine::ToUpper(*title));
    EXPECT_FALSE(Shows(lines.To("ui", 2), "episodeCompleteMessage"));
    EXPECT_EQ(lines.Last("state")["scene"], "LevelList");
    EXPECT_EQ(LoggedErrors(lines.Last("state")), Json::array());
}

// The finale's row of dots reads as a whole episode done: every dot stands in the accent, the
// ones of earlier levels at once and the last one once it has lit, as the screen shows them.
TEST(ColoringFigures, TheLastLevelsWinShowsEveryDotOfTheEpisodeLit) {
    const engine::testing::TempDir dir;
    const auto shot = dir / "finale-dots.png";
    std::string script = FirstLevelLeftOpen();
    script += "level 0 0\nsolve\nuntil window WinWindowWithAnimation\nwait 2\nscreenshot " +
              shot.string() + "\nui\n";
    const auto lines = Play("frostory-finale-dots", script);
    std::ifstream in(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    engine::Image image;
    engine::DecodePng(bytes, image);
    ASSERT_FALSE(image.empty());
    int dots = 0;
    for (const auto& n : lines.Last("ui")["nodes"]) {
        const std::string path = n["path"];
        if (path.find("points/Point") == std::string::npos) continue;
        const auto& r = n["rect"];
        const int x = static_cast<int>(r[0].get<float>() + r[2].get<float>() / 2.f);
        const int y = static_cast<int>(r[1].get<float>() + r[3].get<float>() / 2.f);
        const std::uint8_t* p = image.At(x, image.height - 1 - y);
        // The accent is a strong rose; a grey or a dimmed dot is not.
        EXPECT_GT(p[0] - p[1], 100) << path << " is " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
        ++dots;
    }
    EXPECT_EQ(dots, 10) << "a dot for each of the episode's levels";
}

// The finale's row of dots gives way to the episode's title at the swap and stays away while the
// message fades out: the fade of the message does not bring the hidden row back over the title.
TEST(ColoringFigures, TheFinalesDotsStayHiddenFromTheSwapThroughTheMessagesFade) {
    std::string script = FirstLevelLeftOpen();
    script += "level 0 0\nsolve\nuntil window WinWindowWithAnimation\nwait 3.4\n";
    constexpr int kSamples = 38;  // 3.5 to 7.2 s into the win: past the swap, through the fade
    for (int i = 0; i < kSamples; ++i) script += "wait 0.1\nui\n";
    const auto lines = Play("frostory-finale-fade", script);
    const auto samples = lines.All("ui");
    ASSERT_EQ(samples.size(), std::size_t{kSamples});
    int titled = 0;
    for (int i = 0; i < kSamples; ++i) {
        const Json& ui = samples[i];
        if (Shows(ui, "episodeCompleteMessage/EpisodeItems/episodeTitle")) ++titled;
        for (const auto& n : ui["nodes"])
            EXPECT_EQ(n["path"].get<std::string>().find("points/Point"), std::string::npos)
                << "a dot shows " << 3.5 + 0.1 * i << " s into the win: " << n;
    }
    EXPECT_GT(titled, 0) << "the title showed";
}

// The finale's trophy badge waits to fill in the accent's soft tint, not in the grey of an empty
// progress bar, so that for the second before it fills it reads as about to light, not as off.
TEST(ColoringFigures, TheFinalesTrophyWaitsToFillInTheAccentsSoftTint) {
    std::string script = FirstLevelLeftOpen();
    script += "level 0 0\nsolve\nuntil window WinWindowWithAnimation\nwait 3.6\nbadge\n";
    const auto lines = Play("frostory-finale-badge", script);
    const auto& badge = lines.Last("badge");
    EXPECT_LT(badge["fill"].get<float>(), 0.05f) << "not yet filled: " << badge;
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(badge["track"][i].get<float>(), badge["accentSoft"][i].get<float>(), 0.01f)
            << badge;
}

// A fill reveals the real colors from the touch point outward: the mask shrinks from 50 to 0.25 in
// half a second, over the touched piece alone, and then the reveal is gone. (The level's first
// fill is the snowfield round the small table; its reveal is over before the measured one.)
TEST(ColoringFigures, AFillRevealsFromTheTouchPointInHalfASecond) {
    const auto lines = Play("frostory-reveal", kWinterLevel + "solve 1\nwait 1\nsolve 1\nfills\nstep 6\n"
                                                              "fills\nwait 0.5\nfills\n");
    const auto& first = lines.To("fills");
    ASSERT_EQ(first["fills"].size(), 1u) << "one piece fills: " << first;
    const auto& reveal = first["fills"][0];
    EXPECT_GT(reveal["scale"].get<float>(), 10.f) << first;
    for (int axis = 0; axis < 2; ++axis)
        EXPECT_NEAR(reveal["from"][axis].get<float>(), first["pointer"][axis].get<float>(), 0.01f) << first;
    const auto& later = lines.To("fills", 2)["fills"];
    ASSERT_EQ(later.size(), 1u) << lines.To("fills", 2);
    EXPECT_LT(later[0]["scale"].get<float>(), reveal["scale"].get<float>());
    EXPECT_GT(later[0]["scale"].get<float>(), 0.25f);
    EXPECT_EQ(lines.To("fills", 3)["fills"].size(), 0u)
        << "done after half a second: " << lines.To("fills", 3);
}

// With the reveal switched off in the settings, a fill shows its colors at once.
TEST(ColoringFigures, WithTheRevealSwitchedOffAFillIsInstant) {
    const auto lines = Play("frostory-no-reveal", kOnboard + "click Settings\nwait 1\nclick ShowFillRow/Switch\nwait 0.5\n"
                                                             "figures\nlevel 0 0\nsolve 1\nfills\nstate\n");
    EXPECT_FALSE(lines.To("figures")["showFill"]) << lines.To("figures");
    EXPECT_EQ(lines.To("solve 1")["filled"], 1) << lines.To("solve 1");
    EXPECT_EQ(lines.To("fills")["fills"].size(), 0u) << lines.To("fills");
    EXPECT_EQ(LoggedErrors(lines.Last("state")), Json::array());
}

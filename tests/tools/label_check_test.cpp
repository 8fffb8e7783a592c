// The label check's verdict on a level's shown labels: two labels whose digits come closer than
// a word's space read as one number ("6" beside "10" reads "610") and are named; a label with
// more of its ink off its part than the antialiased rim is named, and so is a decoration's
// label too small to read, a number of the scene among the top buttons, and a number that runs
// onto a line, off its part, into another or shrinks to a speck at the lowest tilt; labels apart,
// well inside their parts, large enough and in the picture pass. In the
// live game, a part of the scene behind the cake that the player sees with its number out of
// view is named, and so is a ribbon in sight that shows no number, and the number a hint's view
// cuts at the strip; a room's wall and tiles show their one number apart.

#include "content/label_check.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <tuple>
#include <utility>

#include "../play/play_script.h"
#include "app/profile.h"
#include "cake/cake_info.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/environment_parts.h"
#include "cake/live/outline_number.h"
#include "cake/live/outline_object.h"
#include "cake/live/tier_parts.h"
#include "camera/game_camera.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/palette/hc_decors_list.h"
#include "content/label_fit.h"
#include "designer/cake_editor_base.h"
#include "dev/dev_commands.h"
#include "dev/dev_probe.h"
#include "dev/level_solver.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace content {
namespace {

// A label 20 pixels high whose digits ink a block `width` pixels wide at (x, y), `off` of whose
// columns (from the right) show something other than its part.
ShownLabel At(const char* part, const char* number, int x, int y, int width = 14, int off = 0) {
    ShownLabel l;
    l.part = part;
    l.number = number;
    l.box = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), 20.f};
    for (int row = 0; row < 20; ++row)
        for (int col = 0; col < width; ++col) {
            l.ink.push_back({x + col, y + row});
            if (col >= width - off) ++l.offPart;
        }
    return l;
}

// A decoration's label whose digits stand `height` pixels high.
ShownLabel Decoration(const char* part, const char* number, float height) {
    ShownLabel l = At(part, number, 0, 0, 8);
    l.box.height = height;
    l.leastHeight = kReadableHeight;
    return l;
}

TEST(LabelCheck, NamesLabelsThatReadAsOneAndLabelsOffTheirPartAndPassesTheRest) {
    struct Case {
        const char* what;
        std::vector<ShownLabel> labels;
        std::vector<std::string> problems;
    };
    const std::vector<Case> cases = {
        {"a clear space apart", {At("Cookie", "6", 0, 0), At("Panel2", "10", 26, 0, 22)}, {}},
        {"a digit's gap apart: \"610\"",
         {At("Cookie", "6", 0, 0), At("Panel2", "10", 17, 0, 22)},
         {"\"6\" on Cookie touches \"10\" on Panel2"}},
        {"overlapping",
         {At("Strawberry", "4", 0, 0), At("Strawberry", "5", 8, 6)},
         {"\"4\" on Strawberry touches \"5\" on Strawberry"}},
        {"stacked with no paper between",
         {At("Bear", "1", 0, 0), At("Truffle", "2", 0, 22)},
         {"\"1\" on Bear touches \"2\" on Truffle"}},
        {"stacked a thin line apart",
         {At("Layer1", "11", 0, 0, 16), At("Layer2", "11", 0, 26, 16)},
         {}},
        {"a third off its part: cut by the silhouette's edge",
         {At("Swirl", "7", 0, 0, 15, 5)},
         {"\"7\" spills outside Swirl (33% of its ink)"}},
        {"its rim on the part's ink line", {At("Swirl", "7", 0, 0, 15, 1)}, {}},
        {"a decoration's digits a speck",
         {Decoration("Cake/candycane", "3", 4.5f)},
         {"\"3\" on Cake/candycane is 4.5 px tall, under 6"}},
        {"a decoration's digits just tall enough", {Decoration("Cake/star", "2", 6.f)}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(LabelProblems(c.labels), c.problems) << c.what;
}

TEST(LabelCheck, NamesATierBodyWithNoNumberAndATierPartsNumberTooSmallToRead) {
    // A tier's body that shows no number is named, and so is a tier's body, glaze or ribbon
    // whose digits stand under the height held for them.
    auto Tall = [](ShownLabel l, float height) {
        l.box.height = height;
        l.leastHeight = LeastHeight(LabelPart::Tier);
        return l;
    };
    struct Case {
        const char* what;
        std::vector<ShownLabel> labels;
        std::vector<std::string> unshown;
        std::vector<std::string> problems;
    };
    const std::vector<Case> cases = {
        {"a tier's body behind the tier above",
         {},
         {"gloss_brown/Layer1 (behind gold_white/Layer1)"},
         {"gloss_brown/Layer1 (behind gold_white/Layer1) shows no number"}},
        {"a short tier's number of 5 px, a blot at rest on a phone",
         {Tall(At("fondantshort_white/Layer1", "9", 0, 0), 5.f)},
         {},
         {"\"9\" on fondantshort_white/Layer1 is 5.0 px tall, under 7"}},
        {"a glaze's number only as tall as a decoration's must be",
         {Tall(At("Layer0/glazedrip_short", "6", 0, 0), kReadableHeight)},
         {},
         {"\"6\" on Layer0/glazedrip_short is 6.0 px tall, under 7"}},
        {"a glaze's number just tall enough",
         {Tall(At("Layer0/glazedrip_short", "6", 0, 0), kTierReadableHeight)},
         {},
         {}},
        {"a ribbon's number just under it",
         {Tall(At("satinribbon_short/Strip", "5", 0, 0), kTierReadableHeight - 0.2f)},
         {},
         {"\"5\" on satinribbon_short/Strip is 6.8 px tall, under 7"}},
    };
    for (const Case& c : cases) EXPECT_EQ(LabelProblems(c.labels, c.unshown), c.problems) << c.what;
}

// A number of the scene whose digits reach up into the top controls' row (the buttons and a
// little under them), or in under the hint button or its counter, reads as part of the chrome and
// is named; one wholly under the row or beside the button is in the picture, and a cake's number
// is not held to the buttons.
TEST(LabelCheck, NamesANumberOfTheSceneAmongTheButtons) {
    auto Scene = [](ShownLabel l) {
        l.backdrop = true;
        return l;
    };
    // The buttons stand 67 px high with their foot 86 px under the top of a 960 px screen.
    const std::vector<DevUiNode> controls = {
        {"ColoringUI/BackButton", "BackButton", "", {19.f, 806.f, 67.f, 67.f}},
        {"ColoringUI/Controls/CakeInfoButton", "CakeInfoButton", "", {367.f, 806.f, 67.f, 67.f}},
        {"ColoringUI/Controls/FullViewButton", "FullViewButton", "", {453.f, 806.f, 67.f, 67.f}},
        {"ColoringUI/Controls/HintButton", "HintButton", "", {439.f, 272.f, 82.f, 82.f}},
        {"ColoringUI/Controls/HintButton/Counter", "Counter", "", {492.f, 326.f, 35.f, 35.f}}};
    const float row = ControlsRow(controls, 960.f);
    EXPECT_FLOAT_EQ(row, 806.f - kControlsRowMargin * 67.f);
    EXPECT_FLOAT_EQ(ControlsRow({}, 960.f), 960.f) << "no buttons, no row";
    const engine::Rect hint = HintButtonArea(controls);
    EXPECT_EQ(hint, (engine::Rect{439.f, 272.f, 88.f, 89.f})) << "the button and its counter";
    EXPECT_EQ(HintButtonArea({}), engine::Rect{}) << "no button, nothing covered";
    struct Case {
        const char* what;
        ShownLabel label;
        std::vector<std::string> problems;
    };
    const std::vector<Case> cases = {
        {"between the back and info buttons",
         Scene(At("grassglade/Grass", "9", 180, 880)),
         {"\"9\" on grassglade/Grass stands among the top buttons"}},
        {"its top just under the buttons' foot",
         Scene(At("kitchen/Wall", "8", 200, static_cast<int>(row) - 12)),
         {"\"8\" on kitchen/Wall stands among the top buttons"}},
        {"wholly under the row",
         Scene(At("kitchen/Wall", "8", 200, static_cast<int>(row) - 21)),
         {}},
        {"a cake's number up there", At("Layer1/Base", "4", 200, 880), {}},
        {"its right side in under the button",
         Scene(At("stripes_mint/Wall", "7", 430, 300)),
         {"\"7\" on stripes_mint/Wall stands under the hint button"}},
        {"over the button, on its counter",
         Scene(At("stripes_mint/Wall", "7", 500, 350)),
         {"\"7\" on stripes_mint/Wall stands under the hint button"}},
        {"just left of the button", Scene(At("stripes_mint/Wall", "7", 424, 300)), {}},
        {"just over the counter", Scene(At("stripes_mint/Wall", "7", 500, 361)), {}},
        {"a cake's number on the button", At("Layer1/Base", "3", 450, 300), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LabelProblems({c.label}, {}, row, hint), c.problems) << c.what;
}

// Tilted as low as it goes, the eye sees the plate's faces as narrow bands: a plate's number
// that runs onto their lines, off its face or shrinks to a speck there is named; one that reads
// clear passes, and what stands on the plate is not held to the plate's rule.
TEST(LabelCheck, NamesAPlatesNumberAtTheLowestTiltOnALineOffItsFaceOrASpeck) {
    const auto Plate = [](ShownLabel l, float height, float lineGap) {
        l.plate = l.plateOrTable = true;
        l.box.height = height;
        l.lineGap = lineGap;
        return l;
    };
    const float clear = std::numeric_limits<float>::infinity();
    ShownLabel tier = At("fondantshort_white/Layer1", "9", 0, 0);
    tier.box.height = 5.f;
    struct Case {
        const char* what;
        std::vector<ShownLabel> labels;
        std::vector<std::string> problems;
    };
    const std::vector<Case> cases = {
        {"a stand's foot and top that read",
         {Plate(At("platedouble_1/Foot", "11", 0, 0), 8.f, 3.f),
          Plate(At("platedouble_1/Top", "11", 0, 40), 11.f, clear)},
         {}},
        {"a foot's number a speck on its face",
         {Plate(At("platedouble_1/Foot", "11", 0, 0), 5.3f, clear)},
         {"\"11\" on platedouble_1/Foot is 5.3 px tall, under 7"}},
        {"a top's number on the rim's line",
         {Plate(At("platemint_1/Top", "9", 0, 0), 10.f, 0.5f)},
         {"\"9\" on platemint_1/Top touches an ink line (10.0 px, 0.5 off)"}},
        {"a board's number run off its edge",
         {Plate(At("woodboard_1/Board", "6", 0, 0, 15, 5), 9.f, clear)},
         {"\"6\" spills outside woodboard_1/Board (33% of its ink)"}},
        {"a tier's small number above the plate", {tier}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(LowestTiltProblems(c.labels), c.problems) << c.what;
}

// From the lowest tilt the table's top is a line and what stands on the cake is seen from under
// its rim: every number is held to the opening view's rules there, a table's on its top's edge
// line, a decoration's cut by the rim, two that run together and a tier's speck are named, one
// that reads passes; the plate's rule alone lets all but the plate's go.
TEST(LabelCheck, NamesAnyNumberAtTheLowestTiltOnALineOffItsPartTouchingAnotherOrASpeck) {
    const float clear = std::numeric_limits<float>::infinity();
    const auto Seen = [](ShownLabel l, float least, float lineGap) {
        l.leastHeight = least;
        l.lineGap = lineGap;
        return l;
    };
    ShownLabel table = Seen(At("kitchentable_wood/Top", "12", 0, 0, 16), 0.f, 0.f);
    table.plateOrTable = true;
    ShownLabel tier =
        Seen(At("fondantshort_white/Layer1", "9", 0, 100), kTierReadableHeight, clear);
    tier.box.height = 5.f;
    const std::vector<ShownLabel> low = {
        table,
        Seen(At("Cake/snowman", "1", 0, 40, 8, 3), kReadableHeight, clear),
        Seen(At("rosettes_square/Rosette7", "8", 100, 0), kTierReadableHeight, clear),
        Seen(At("rosettes_square/Rosette6", "8", 117, 0), kTierReadableHeight, clear),
        tier,
        Seen(At("Cake/star", "5", 200, 200), kReadableHeight, 6.f)};
    EXPECT_EQ(LowestTiltProblems(low),
              (std::vector<std::string>{
                  "\"8\" on rosettes_square/Rosette7 touches \"8\" on rosettes_square/Rosette6",
                  "\"12\" on kitchentable_wood/Top touches an ink line (20.0 px, 0.0 off)",
                  "\"1\" spills outside Cake/snowman (37% of its ink)",
                  "\"9\" on fondantshort_white/Layer1 is 5.0 px tall, under 7"}));
    EXPECT_TRUE(LowestTiltProblems(low, false).empty());
}

// Opens the level at `level` ("E N") and reads its labels, moves every ribbon of its cake by
// `move` and reads them again: how many problems name a part as `hidden` in each reading.
std::pair<int, int> HiddenBeforeAndAfter(const std::string& level, void (*move)(CakeRibbon&),
                                         const std::string& hidden) {
    DevCommands::Register("moveribbons", [move](DevDriver&, const DevLine&) {
        CakeEditorBase* editor = CakeEditorBase::instanse();
        CakeModel* cake = editor ? editor->cakeModel.get() : nullptr;
        if (!cake) return DevAnswer::Fail("no cake");
        for (auto& layer : cake->cakeLayers)
            if (CakeRibbon* ribbon = layer ? layer->cakeRibbon.get() : nullptr) {
                move(*ribbon);
                ribbon->RefreshScaleAndRotation();
            }
        return DevAnswer::Ok();
    });
    RegisterLabelCheckDevLine();
    const auto dir = FreshGameFolder("frostory-labels-ribbons");
    int exitCode = 0;
    const auto lines = PlayScript(
        dir, kOnboard + "level " + level + "\nwait 4\nlabels\nmoveribbons\nwait 1\nlabels\n",
        &exitCode);
    std::filesystem::remove_all(dir);
    if (exitCode != 0) {
        ADD_FAILURE() << lines.back();
        return {-1, -1};
    }
    auto count = [&](const nlohmann::json& answer) {
        int n = 0;
        for (const auto& problem : answer["problems"])
            if (problem.get<std::string>().find(hidden) != std::string::npos) ++n;
        return n;
    };
    return {count(lines.To("labels")), count(lines.To("labels", 2))};
}

// A ring of pearls leaves a gap at its tier's front, where the ribbon's bow stands. Turned off
// that gap, the bow stands in front of pearls, which then show no number: the check names each
// one behind the bow, and none while the bow stands in its gap.
TEST(LabelCheck, NamesABeadThatABowHidesInFrontOfThePlayer) {
    // Winter Wonder's sixth cake: a ribbon round its lower tier and pearls at that tier's foot.
    const auto [before, after] = HiddenBeforeAndAfter(
        "2 5", [](CakeRibbon& ribbon) { ribbon.rotationAngle += 40.f; },
        "pearls_round (behind the bow of ");
    EXPECT_EQ(before, 0);
    EXPECT_GT(after, 0);
}

// Seaside Summer's seventh cake rings its lower tier's foot with shells, under a ribbon tied low
// enough to leave them in sight. Raised back to the tier's foot, the band stands in front of the
// shells, which then show no number: the check names each one behind the band, and none before.
TEST(LabelCheck, NamesAShellThatARibbonsBandHidesInFrontOfThePlayer) {
    const auto [before, after] = HiddenBeforeAndAfter(
        "4 6", [](CakeRibbon& ribbon) { ribbon.heightOffset = 0.f; },
        "shell_round (behind the band of ");
    EXPECT_EQ(before, 0);
    EXPECT_GT(after, 0);
}

// Sweet Start's sixth cake shows its ribbon's number beside the bow. Turned about, bow and
// number to the back, the band still runs across the front in sight but says no number: the check
// names the ribbon, with the tier that hides its number.
TEST(LabelCheck, NamesARibbonInSightThatShowsNoNumber) {
    const auto [before, after] = HiddenBeforeAndAfter(
        "0 5", [](CakeRibbon& ribbon) { ribbon.rotationAngle += 180.f; },
        "satinribbon_round/Strip (behind ");
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 1);
}

// The first cake's paper roll shows its number at the opening. Put back where the old fit put it,
// a few metres off to the side of the scene, the paper still fills the view and its number is
// named as out of view; put inside the cake, as hidden behind it.
TEST(LabelCheck, NamesAPartOfTheSceneInViewWhoseNumberIsOutOfViewOrHidden) {
    // "movescene X Y Z": the paper's number pivot moved to (X, Y, Z) in the scene.
    DevCommands::Register("movescene", [](DevDriver&, const DevLine& line) {
        auto* editor = dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse());
        CakeBackground* scene =
            editor && editor->cakeModel ? editor->cakeModel->cakeBackground.get() : nullptr;
        if (!scene) return DevAnswer::Fail("movescene: no scene");
        for (const auto& piece : scene->children())
            if (piece && piece->node().name() == "Paper" && piece->numberPivot) {
                piece->numberPivot->transform().SetLocalPosition({std::stof(line.args.at(0)),
                                                                  std::stof(line.args.at(1)),
                                                                  std::stof(line.args.at(2))});
                return DevAnswer::Ok();
            }
        return DevAnswer::Fail("movescene: no paper");
    });
    RegisterLabelCheckDevLine();
    const auto dir = FreshGameFolder("frostory-scene-labels");
    int exitCode = 0;
    const auto lines = PlayScript(dir,
                                  kFirstLevel +
                                      "wait 3\nlabels\nmovescene -2.55 -0.06 0.1\nwait 1\nlabels\n"
                                      "movescene 0 0.05 0\nwait 1\nlabels\n",
                                  &exitCode);
    ::Profile::Reset();
    std::filesystem::remove_all(dir);
    ASSERT_EQ(exitCode, 0);
    const auto problems = [&](int nth) {
        return lines.To("labels", nth).value("problems", nlohmann::json()).dump();
    };
    EXPECT_EQ(problems(1), "[]");
    EXPECT_NE(problems(2).find("roll/Paper (its number out of view) shows no number"),
              std::string::npos)
        << problems(2);
    EXPECT_NE(problems(3).find("roll/Paper (behind "), std::string::npos) << problems(3);
}

// A hint on the scene flies to its paper's number and looks at it from low: there it reads whole
// above the strip. With the camera held so that the hint's view cannot follow it, the number moved
// down and aside on the paper stands under the strip and is named; moved far aside, the view shows
// no number on the paper at all, and the paper and the screen's size are named.
TEST(LabelCheck, NamesTheNumberAHintsViewCutsAtTheStripOrDoesNotShow) {
    // "pincamera": the camera's limits closed on one view, from pitch 15, the rest pan and the
    // present distance.
    DevCommands::Register("pincamera", [](DevDriver&, const DevLine&) {
        GameCamera* cam = GameCamera::instance();
        if (!cam) return DevAnswer::Fail("pincamera: no camera");
        cam->minPanX = cam->maxPanX = cam->initPan.x;
        cam->minPanY = cam->maxPanY = cam->initPan.y;
        cam->minDistance = cam->maxDistance = cam->destDistance;
        cam->minVerticalAngle = cam->maxVerticalAngle = 15.f;
        return DevAnswer::Ok();
    });
    // "paperlabel X Y": the paper's number pivot moved by (X, Y) in the scene.
    DevCommands::Register("paperlabel", [](DevDriver&, const DevLine& line) {
        auto* editor = dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse());
        CakeBackground* scene =
            editor && editor->cakeModel ? editor->cakeModel->cakeBackground.get() : nullptr;
        if (!scene) return DevAnswer::Fail("paperlabel: no scene");
        for (const auto& piece : scene->children())
            if (piece && piece->node().name() == "Paper" && piece->numberPivot) {
                glm::vec3 at = piece->numberPivot->transform().localPosition();
                at.x += std::stof(line.args.at(0));
                at.y += std::stof(line.args.at(1));
                piece->numberPivot->transform().SetLocalPosition(at);
                return DevAnswer::Ok();
            }
        return DevAnswer::Fail("paperlabel: no paper");
    });
    RegisterLabelCheckDevLine();
    const auto dir = FreshGameFolder("frostory-hint-labels");
    int exitCode = 0;
    const std::pair<const char*, const char*> moves[] = {
        {"0.2 -0.15",
         "the scene, \\\"7\\\" on roll/Paper is cut by the screen's edge or the strip"},
        {"1.5 0", "the scene: no number shows on roll/Paper at 540x960"}};
    std::string script = kFirstLevel + "wait 3\nlabels hints\n";
    for (const auto& move : moves)
        script += fmt::format("level 0 0\nwait 3\npincamera\npaperlabel {}\nwait 1\nlabels hints\n",
                              move.first);
    const auto lines = PlayScript(dir, script, &exitCode);
    ::Profile::Reset();
    std::filesystem::remove_all(dir);
    ASSERT_EQ(exitCode, 0);
    const auto problems = [&](int nth) {
        return lines.To("labels hints", nth).value("problems", nlohmann::json()).dump();
    };
    EXPECT_EQ(problems(1), "[]");
    for (int k = 0; k < 2; ++k)
        EXPECT_NE(problems(k + 2).find(moves[k].second), std::string::npos) << problems(k + 2);
}

// Every entry's hint is looked at, not the scene's and the table's alone: on the first cake,
// whose hints all show their numbers whole on their parts, numbers grown to three times their
// size run off the ribbon in the view of the hint on it, and the piece is named. Those problems
// are listed apart from the scene's and the table's, which fail the level.
TEST(LabelCheck, NamesANumberOffItsPartInTheViewOfAHintOnAnyEntry) {
    DevCommands::Register("grownumbers", [](DevDriver&, const DevLine&) {
        if (!OutlineNumberManager::Instance) return DevAnswer::Fail("grownumbers: no labels");
        for (const auto& ref : OutlineNumberManager::Instance->numbers())
            if (OutlineNumber* label = ref.get()) {
                label->targetScale *= 3.f;
                label->DefineScale();
            }
        return DevAnswer::Ok();
    });
    RegisterLabelCheckDevLine();
    const auto dir = FreshGameFolder("frostory-hint-touching");
    int exitCode = 0;
    const auto lines = PlayScript(dir,
                                  kFirstLevel + "wait 3\nlabels hints\nlevel 0 0\nwait 3\n"
                                                "grownumbers\nwait 1\nlabels hints\n",
                                  &exitCode);
    ::Profile::Reset();
    std::filesystem::remove_all(dir);
    ASSERT_EQ(exitCode, 0);
    const auto& apart = lines.To("labels hints");
    const auto& grown = lines.To("labels hints", 2);
    EXPECT_EQ(apart.value("others", nlohmann::json()).dump(), "[]") << apart;
    const std::string others = grown.value("others", nlohmann::json()).dump();
    EXPECT_NE(others.find("satinribbon_round/Strip, \\\"3\\\" spills outside satinribbon_round/Strip"),
              std::string::npos)
        << others;
}

// The content tool fits a scene's number for the view a hint on it flies to, and foresees that
// view by the camera's own rule: from the camera's framing as the level opened, the foreseen eye
// is where the flight ends, the banner's lowering, the limits and the room the controls leave
// included.
TEST(LabelCheck, AHintOnThePartOfTheSceneEndsWhereTheFitForesawIt) {
    static glm::vec3 foreseen(0.f);
    // "foreseescenehint": chooses the scene's palette card and foresees its hint's eye.
    DevCommands::Register("foreseescenehint", [](DevDriver& dev, const DevLine&) {
        auto* editor = dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse());
        HCUIManager* ui = HCUIManager::instance();
        HCDecorsList* list = ui ? ui->decorsList.get() : nullptr;
        GameCamera* cam = GameCamera::instance();
        if (!editor || !list || !cam || !editor->cakeModel || !editor->cakeModel->cakeBackground)
            return DevAnswer::Fail("foreseescenehint: no level");
        LevelSolver solver(dev, *editor, *list);
        if (!solver.SelectEntry(list->IndexOfBackground()))
            return DevAnswer::Fail("foreseescenehint: no scene card");
        OutlineObject* hinted = nullptr;
        engine::Node* target = nullptr;
        GameCamera::FocusMode mode{};
        float deltaY = 0.f;
        editor->GetHintTargetAndMode(hinted, target, mode, deltaY);
        if (mode != GameCamera::FocusMode::BackgroundPart)
            return DevAnswer::Fail("foreseescenehint: the hint is not on a part of the scene");
        const engine::Node& scene = editor->cakeModel->cakeBackground->node();
        const float s = scene.transform().lossyScale().x;
        const glm::vec3 origin = scene.transform().position(), rig = cam->transform().position();
        const auto view = cam->CurrentHintView();
        if (!view || glm::length(glm::vec2(rig.x - origin.x, rig.z - origin.z)) > 1e-4f)
            return DevAnswer::Fail("foreseescenehint: no room, or the rig off the scene's middle");
        SceneHintCamera seen;
        seen.sceneId = editor->cakeModel->cakeInfo->backgroundId;
        seen.sceneScale = s;
        seen.opensAt = cam->destDistance / s;
        seen.framedAt = cam->cakeDistance / s;
        seen.rigHeight = (rig.y - origin.y) / s;
        seen.panSide = cam->maxPanX * 0.8f / cam->cakeDistance;
        seen.panUp = cam->maxPanY * 0.8f / cam->cakeDistance;
        const glm::vec2 half =
            GameCamera::hintLookups().numberHalfSizeOf(*target) / GameCamera::kNumberRim;
        const SceneHintPose pose = SceneHintEye(seen, (target->transform().position() - origin) / s,
                                                target->transform().localPosition(), half, &*view);
        foreseen = origin + pose.from * s;
        return DevAnswer::Ok();
    });
    DevCommands::Register("hintlanded", [](DevDriver&, const DevLine&) {
        GameCamera* cam = GameCamera::instance();
        if (!cam || !cam->camera) return DevAnswer::Fail("hintlanded: no camera");
        return DevAnswer::Ok(
            {{"off", glm::distance(cam->camera->transform().position(), foreseen)}});
    });
    const auto dir = FreshGameFolder("frostory-scene-hint");
    int exitCode = 0;
    // Birthday Party 8 and Winter Wonder 4: a wall behind a tall cake and a ground low in front.
    const auto lines = PlayScript(dir,
                                  kOnboard +
                                      "level 5 7\nwait 4\nforeseescenehint\nclick HintButton\nwait "
                                      "2\nhintlanded\nlevel 2 3\nwait 4\nforeseescenehint\nclick "
                                      "HintButton\nwait 2\nhintlanded\n",
                                  &exitCode);
    ::Profile::Reset();
    ASSERT_EQ(exitCode, 0);
    int landed = 0;
    for (const auto& l : lines)
        if (l.contains("off")) {
            EXPECT_LT(l["off"].get<float>(), 1e-3f) << l;
            ++landed;
        }
    EXPECT_EQ(landed, 2);
}

// A hint on the tea room's wall flies low and near, to a view from which only some of the
// cameras the fit foresaw see the wall's number: it still grows for that view, and reads there
// 16 px high at least, on both of the tea room's cakes.
TEST(LabelCheck, AHintOnTheSceneShowsItsNumberLargeWhereOnlySomeViewsWereForeseen) {
    RegisterLabelCheckDevLine();
    const auto dir = FreshGameFolder("frostory-scene-hint-size");
    int exitCode = 0;
    // Royal Tea 5 and 7.
    const auto lines = PlayScript(
        dir, kOnboard + "level 3 4\nwait 3\nlabels hints\nlevel 3 6\nwait 3\nlabels hints\n",
        &exitCode);
    ::Profile::Reset();
    std::filesystem::remove_all(dir);
    ASSERT_EQ(exitCode, 0);
    for (int nth = 1; nth <= 2; ++nth) {
        const auto answer = lines.To("labels hints", nth);
        EXPECT_EQ(answer.value("problems", nlohmann::json()).dump(), "[]") << answer;
        // The table's hinted number comes among them too.
        int walls = 0;
        for (const auto& h : answer.value("heights", nlohmann::json::array())) {
            // "\"11\" on tearoom/Wall 19.7 px"
            const std::string text = h;
            if (text.find("tearoom/Wall ") == std::string::npos) continue;
            ++walls;
            const std::string px = text.substr(0, text.rfind(" px"));
            EXPECT_GE(std::stof(px.substr(px.rfind(' ') + 1)), 16.f) << text;
        }
        EXPECT_GT(walls, 0) << answer;
    }
}

// A scene whose cakes stand on their plate alone shows only its floor round the plate at the
// opening, where a hint's eye comes close: its number reads there as large as the other scenes'
// do behind their tables, and not as a speck in the corner. One level for each such scene, and
// the kitchen beside them.
TEST(LabelCheck, AScenesNumberReadsAtTheOpeningOnEveryFloorAndWall) {
    RegisterLabelCheckDevLine();
    const std::pair<const char*, const char*> scenes[] = {
        {"0 0", "roll/Paper"},      {"0 1", "roll_lilac/Paper"}, {"0 4", "stripes_mint/Wall"},
        {"0 5", "roll_mint/Paper"}, {"5 0", "stripes/Wall"},     {"5 1", "stripes_lemon/Wall"},
        {"5 2", "confetti/Paper"},  {"3 0", "kitchen/Wall"}};
    std::string script = kOnboard;
    for (const auto& [level, part] : scenes)
        script += fmt::format("level {}\nwait 4\nlabels\n", level);
    const auto dir = FreshGameFolder("frostory-scene-number-size");
    int exitCode = 0;
    const auto lines = PlayScript(dir, script, &exitCode);
    ::Profile::Reset();
    std::filesystem::remove_all(dir);
    ASSERT_EQ(exitCode, 0);
    int nth = 0;
    for (const auto& [level, part] : scenes) {
        const auto answer = lines.To("labels", ++nth);
        float height = 0.f;
        for (const auto& l : answer.value("labels", nlohmann::json::array()))
            if (l["part"] == part) height = std::max(height, l["box"][3].get<float>());
        EXPECT_GE(height, 12.f) << level << " " << part << ": " << answer;
    }
}

// The scene's parts all say its one palette entry. In a kitchen the wall and its tiles each
// show a number at the opening, and on either side of the cake rather than side by side, where
// they would read as one part's number said twice; so do the flower wall's.
TEST(LabelCheck, TheWallAndItsTilesShowTheirNumberApart) {
    RegisterLabelCheckDevLine();
    const auto dir = FreshGameFolder("frostory-scene-pairs");
    int exitCode = 0;
    const auto lines = PlayScript(
        dir, kOnboard + "level 3 0\nwait 3\nlabels\nlevel 1 6\nwait 3\nlabels\n", &exitCode);
    ::Profile::Reset();
    std::filesystem::remove_all(dir);
    ASSERT_EQ(exitCode, 0);
    int scenes = 0;
    for (const auto& answer : lines) {
        if (!answer.contains("labels")) continue;
        ++scenes;
        std::vector<std::pair<std::string, glm::vec2>> wall;
        for (const auto& l : answer["labels"]) {
            const std::string part = l["part"];
            if (part.ends_with("/Wall") || part.ends_with("/Pattern"))
                wall.push_back({part,
                                {l["box"][0].get<float>() + l["box"][2].get<float>() * 0.5f,
                                 l["box"][1].get<float>() + l["box"][3].get<float>() * 0.5f}});
        }
        ASSERT_EQ(wall.size(), 2u) << answer;
        EXPECT_GE(glm::distance(wall[0].second, wall[1].second), 120.f) << answer;
    }
    EXPECT_EQ(scenes, 2);
}

// Seen from low in the full view, the decorations on a wide square top stand in a band:
// royaltea/3's meringues, truffles and crown keep their numbers apart and on their own parts there
// too, on a phone and on a tablet.
TEST(LabelCheck, AWideSquareTopsNumbersReadApartInTheFullView) {
    RegisterLabelCheckDevLine();
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{768, 1024}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const auto dir = FreshGameFolder("frostory-full-view-labels");
        int exitCode = 0;
        const auto lines =
            PlayScript(dir, kOnboard + "level 3 2\nwait 3\nclick FullViewButton\nwait 3\nlabels\n",
                       &exitCode, {}, {}, width, height);
        ::Profile::Reset();
        std::filesystem::remove_all(dir);
        ASSERT_EQ(exitCode, 0);
        ASSERT_TRUE(lines.back().contains("problems")) << lines.back();
        EXPECT_GE(lines.back()["labels"].size(), 15u) << lines.back();
        for (const auto& p : lines.back()["problems"]) {
            const std::string problem = p;
            EXPECT_EQ(problem.find(" touches "), std::string::npos) << problem;
            EXPECT_EQ(problem.find(" spills outside "), std::string::npos) << problem;
        }
    }
}

// A picture of the outline's lines, 8 pixels square, with a line down its seventh column and a
// faint soft edge at (3, 2): how near a label's digits come to a line, and whether they touch it.
TEST(LabelCheck, MeasuresHowNearALabelsDigitsComeToTheOutlinesLines) {
    InkLines lines{8, 8, std::vector<float>(64, 0.f)};
    for (int y = 0; y < 8; ++y) lines.cover[y * 8 + 6] = 1.f;
    lines.cover[2 * 8 + 3] = 0.3f;
    const float none = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::vector<glm::ivec2> ink;
        float gap;
    };
    const std::vector<Case> cases = {
        {"across the line", {{1, 4}, {6, 4}}, 0.f},
        {"beside it", {{5, 7}}, 1.f},
        {"the nearest pixel counts", {{2, 0}, {4, 5}}, 2.f},
        {"the faint edge is no line", {{3, 2}}, 3.f},
        {"past the reach", {{0, 0}}, none},
    };
    for (const Case& c : cases) EXPECT_EQ(NearestLine(c.ink, lines, 3), c.gap) << c.what;
    // A 20 px digit keeps two pixels of paper to the line; a small one a pixel and a half.
    ShownLabel label = At("Cake/macaron_pink", "1", 0, 0);
    for (const auto& [height, gap, touches] : {std::tuple{20.f, 1.9f, true},
                                               {20.f, 2.f, false},
                                               {8.f, 1.4f, true},
                                               {8.f, 2.f, false},
                                               {8.f, none, false}}) {
        label.box.height = height;
        label.lineGap = gap;
        EXPECT_EQ(TouchesALine(label), touches) << height << " px, " << gap << " px off";
    }
}

// Royal Tea's fourth cake rings its top with macarons turned to the player: each one's number
// stands on its face, clear of the lines of its shells' rims and its filling.
TEST(LabelCheck, AMacaronsNumberStandsClearOfItsShellsLines) {
    RegisterLabelCheckDevLine();
    const auto dir = FreshGameFolder("frostory-macaron-labels");
    int exitCode = 0;
    const auto lines = PlayScript(dir, kOnboard + "level 3 3\nwait 4\nlabels\n", &exitCode);
    ::Profile::Reset();
    std::filesystem::remove_all(dir);
    ASSERT_EQ(exitCode, 0);
    ASSERT_TRUE(lines.back().contains("labels")) << lines.back();
    int macarons = 0;
    for (const auto& l : lines.back()["labels"])
        if (l["part"].get<std::string>().find("macaron") != std::string::npos) {
            ++macarons;
            EXPECT_FALSE(l["touchesLine"].get<bool>()) << l;
        }
    EXPECT_EQ(macarons, 8);
}

// Piped rings seen a few pixels across: a shell drawn as a cone stood its number in a corner of
// a triangle, and a swirl at the size its number needed crowded it against the tier's side and
// the next swirl round. On these cakes each ring's numbers stand clear of every line.
TEST(LabelCheck, APipedRingsNumbersStandClearOfTheirLines) {
    RegisterLabelCheckDevLine();
    const struct {
        const char* level;
        const char* ring;
    } kRings[] = {{"level 3 9", "shell_round"},
                  {"level 4 4", "shell_round"},
                  {"level 2 4", "creamswirl_round"},
                  {"level 1 9", "pinkswirl_round"}};
    std::string script = kOnboard;
    for (const auto& r : kRings) script += std::string(r.level) + "\nwait 4\nlabels\n";
    const auto dir = FreshGameFolder("frostory-ring-labels");
    int exitCode = 0;
    const auto lines = PlayScript(dir, script, &exitCode);
    ::Profile::Reset();
    std::filesystem::remove_all(dir);
    ASSERT_EQ(exitCode, 0);
    std::vector<const nlohmann::json*> answers;
    for (const auto& line : lines)
        if (line.contains("labels")) answers.push_back(&line);
    ASSERT_EQ(answers.size(), std::size(kRings));
    for (std::size_t i = 0; i < answers.size(); ++i) {
        int shown = 0;
        for (const auto& l : (*answers[i])["labels"])
            if (l["part"].get<std::string>().find(kRings[i].ring) != std::string::npos) {
                ++shown;
                EXPECT_FALSE(l["touchesLine"].get<bool>()) << kRings[i].level << ": " << l;
            }
        EXPECT_GT(shown, 0) << kRings[i].level;
    }
}

}  // namespace
}  // namespace content

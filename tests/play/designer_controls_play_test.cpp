// The designer's controls and tools through real input in the running game:
// a topping's rotate handle, a decoration's scale and shift handles with their
// limits, the line tool's end point picked on the cake, the colour window, the
// duplicate check after a duplicate in place, the matching score, and a save
// that the folder refuses.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "designer_script.h"
#include "play_script.h"
#include "app/profile.h"
#include "cake/datas.h"
#include "designer/tools/cake_matcher.h"
#include "designer/tools/serialization_manager.h"
#include "dev/dev_commands.h"
#include "engine/assets/resources.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"

using designer_script::ApplyColour;
using designer_script::Cake;
using designer_script::kSeededChallenge;
using designer_script::kSelectedDecoration;
using designer_script::TypeChannel;

namespace {

bool ShowsNodeUnder(const nlohmann::json& ui, const std::string& prefix) {
    for (const auto& node : ui["nodes"])
        if (node.value("path", "").starts_with(prefix)) return true;
    return false;
}

// The `interactable` of the visible node whose path ends in `name`, or null when none shows.
nlohmann::json InteractableOf(const nlohmann::json& ui, const std::string& name) {
    for (const auto& node : ui["nodes"])
        if (node.value("path", "").ends_with("/" + name)) return node["interactable"];
    return nullptr;
}

PlayAnswers Play(const std::string& name, const std::string& scene, const std::string& lines) {
    const auto dir = FreshGameFolder(name);
    int exitCode = 0;
    auto answers = PlayScript(dir, lines, &exitCode, scene, {}, 540, 960);
    Profile::Reset();
    SerializationManager::Reset();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(exitCode, 0) << (answers.empty() ? nlohmann::json() : answers.back());
    return answers;
}

// Two round tiers, each with a glaze topping, the lower one with a ribbon as well.
const std::string kToppedCake =
    R"({"layers":[{"sh":"Round","sc":1.0,"hg":0.11,"baseId":4,"toppingId":1,"toppingAngle":0,"ribbonId":1,)"
    R"("garnitures":[],"LFInid":0},{"sh":"Round","sc":1.25,"hg":0.1375,"rot":90,"baseId":1,"toppingId":1,)"
    R"("toppingAngle":0,"garnitures":[],"LFInid":0}],"decors":[],"LDInid":0,"plateId":3,"backgroundId":"roll",)"
    R"("tableId":0})";

// The texts of the colour window's three channel fields.
std::vector<std::string> ChannelTexts(const nlohmann::json& ui) {
    std::vector<std::string> out;
    for (const char* field : {"RedField/Text", "GreenField/Text", "BlueField/Text"})
        for (const auto& node : ui["nodes"])
            if (node.value("path", "").ends_with(field)) out.push_back(node["text"]);
    return out;
}

}  // namespace

// Half the screen width dragged to the left on a topping's rotate handle turns it by
// 5 x 57.29578 x 0.5 degrees, and one undo takes the whole drag back.
TEST(DesignerControlsPlay, ATurnedToppingIsOneUndoStepOfHalfTheScreenWidth) {
    const auto lines = Play("frostory-topping-turn", "RandomLevel",
                            kSeededChallenge + "clipboard " + kToppedCake +
                                "\n"
                                "click PasteButton\n"
                                "wait 2\n"
                                "click SwitchModeButton\n"  // the reduced editor
                                "wait 2\n"
                                "click \"Item (Topping)\"\n"
                                "wait 2\n"
                                "tap 165 360\n"  // the lower tier's glaze
                                "wait 1\n"
                                "ui\n"
                                "drag 222 252 492 252 1\n"  // its rotate handle
                                "wait 0.5\n"
                                "click CopyButton\n"
                                "clipboard\n"
                                "click UndoButton\n"
                                "wait 0.5\n"
                                "click CopyButton\n"
                                "clipboard\n"
                                "state\n");
    EXPECT_TRUE(ShowsNodeUnder(lines.To("ui"),
                               "ContextMenusUI/ContextMenus/ToppingContextMenu/Content/Row/Rotate"))
        << lines.To("ui");
    // The cake copied after the drag, then after the undo.
    const auto turned = Cake(lines.To("clipboard"));
    ASSERT_EQ(turned["layers"].size(), 2u);
    EXPECT_NEAR(turned["layers"][1]["toppingAngle"].get<double>(), 216.7605, 1e-3);
    EXPECT_EQ(turned["layers"][0]["toppingAngle"], 0) << "only the touched tier's topping";
    EXPECT_EQ(Cake(lines.To("clipboard", 2))["layers"][1]["toppingAngle"], 0)
        << "one undo takes the whole drag back";
    EXPECT_TRUE(lines.To("state")["errors"].empty()) << lines.To("state");
}

// A decoration's scale handle stops at 0.2 and 3, its shift handle at -0.015 and 0.02, or at
// -0.09 and 0.1 with the increased shift on; left Control held through a drag lifts each limit.
TEST(DesignerControlsPlay, ScaleAndShiftHandlesStopAtTheirLimitsUnlessLeftControlIsHeld) {
    // The drags on the selected decoration's handles, each followed by a copy of the cake.
    const auto dragged = [](std::initializer_list<const char*> drags) {
        std::string out;
        for (const char* drag : drags)
            out += std::string(drag) + "wait 0.5\nclick CopyButton\nclipboard\n";
        return out;
    };
    const auto lines =
        Play("frostory-decor-limits", "LevelDesign",
             kSelectedDecoration + "ui\n" +
                 dragged({
                     "drag 304 338 304 38 1\n",   // the scale up
                     "drag 304 338 304 938 1\n",  // down
                     "key left ctrl down\ndrag 304 338 304 38 1\nkey left ctrl up\n",
                     "drag 304 338 304 938 1\ndrag 304 338 304 638 1\n",  // to 0.2
                     "drag 369 338 369 38 1\n",                           // the shift up
                     "drag 369 338 369 938 1\n",                          // down
                     "key left ctrl down\ndrag 369 338 369 38 1\nkey left ctrl up\n",
                 }) +
                 "click DropButton\nwait 1\n"  // the column opens
                 "click IncreasedShift\nwait 0.5\n"
                 "ui\n" +  // the menu stands off it
                 dragged({
                     "drag 432 536 432 36 1\n",                           // up
                     "drag 432 536 432 956 1\ndrag 432 536 432 956 1\n",  // down
                     "key left ctrl down\ndrag 432 536 432 956 1\nkey left ctrl up\n",
                 }) +
                 "state\n");
    const std::string menu = "ContextMenusUI/ContextMenus/DecorContextMenu/Content/Row/Transform/";
    ASSERT_TRUE(ShowsNodeUnder(lines.To("ui"), menu + "Scale")) << lines.To("ui");
    ASSERT_TRUE(ShowsNodeUnder(lines.To("ui", 2), menu + "Shift")) << lines.To("ui", 2);
    // The decoration as copied after the n-th of the drags above.
    const auto scale = [&](int n) {
        return Cake(lines.To("clipboard", n))["decors"][0]["scl"]["y"].get<double>();
    };
    const auto shift = [&](int n) {
        return Cake(lines.To("clipboard", n))["decors"][0]["dst"].get<double>();
    };
    EXPECT_DOUBLE_EQ(scale(1), 3.0);
    EXPECT_DOUBLE_EQ(scale(2), 0.2);
    EXPECT_NEAR(scale(3), 0.2 + 0.025 * 5 * 57.29578 * 300 / 540, 1e-3)
        << "no upper limit with left Control";
    EXPECT_DOUBLE_EQ(scale(4), 0.2) << "and the limit again without it";
    EXPECT_NEAR(shift(5), 0.02, 1e-7);
    EXPECT_NEAR(shift(6), -0.015, 1e-7);
    EXPECT_NEAR(shift(7), -0.015 + 5 * 57.29578 * 300 / 540 / 2000, 1e-4)
        << "past 0.02 with left Control";
    EXPECT_NEAR(shift(8), 0.1, 1e-7);
    EXPECT_NEAR(shift(9), -0.09, 1e-7);
    EXPECT_LT(shift(10), -0.09 - 0.05) << "past -0.09 with left Control";
    EXPECT_TRUE(lines.To("state")["errors"].empty()) << lines.To("state");
}

// The line tool ignores a tap on the table, so Confirm stays disabled; a tap on the lower tier's
// ledge sets the end, and five items stand at quarter steps from the decoration to it, the last
// where the tap was: a tap there afterwards selects it rather than placing another.
TEST(DesignerControlsPlay, TheLineToolIgnoresTheTableAndEndsOnTheTappedLedge) {
    // A heart on the lower tier, which leaves the strip on the hearts.
    const std::string kitchenCake =
        R"({"layers":[{"baseId":1,"sh":"Round","sc":1,"hg":0.11,"garnitures":[],"LFInid":0},)"
        R"({"baseId":1,"sh":"Round","sc":1.25,"hg":0.1375,"rot":90,"garnitures":[],"LFInid":0}],)"
        R"("decors":[{"id":17,"pos":{"x":0,"y":0.002500117,"z":-0.1068423},"rot":{"x":0,"y":0,"z":0},)"
        R"("pvt":{"x":0,"y":0,"z":0},"scl":{"x":1,"y":1,"z":1},"dst":0,"l":1,"inid":1}],"LDInid":1,)"
        R"("plateId":1,"backgroundId":"kitchen","tableId":2})";
    const auto lines = Play("frostory-line-tool", "LevelDesign",
                            "wait 2\n"
                            "clipboard " +
                                kitchenCake +
                                "\n"
                                "click PasteButton\n"
                                "wait 3\n"
                                "click \"Item (Decor)\"\n"
                                "wait 1\n"
                                "tap 185 795\n"  // the heart in the strip
                                "wait 1\n"
                                "tap 270 330\n"  // placed on the upper tier
                                "wait 1\n"
                                "tap 270 330\n"  // selected
                                "wait 1\n"
                                "click LinePlacementButton\n"
                                "until window LinePlacementWindow\n"
                                "tap 80 650\n"  // the table
                                "wait 0.5\n"
                                "ui\n"
                                "tap 310 412\n"  // the lower tier's ledge
                                "wait 0.5\n"
                                "ui\n"
                                "click ConfirmButton\n"
                                "wait 1\n"
                                "click CopyButton\n"
                                "clipboard\n"
                                "tap 450 250\n"  // beside: none selected
                                "wait 1\n"
                                "tap 310 412\n"  // the line's end again
                                "wait 1\n"
                                "ui\n"
                                "click CopyButton\n"
                                "clipboard\n"
                                "state\n");
    EXPECT_EQ(InteractableOf(lines.To("ui"), "ConfirmButton"), false)
        << "a tap on the table sets no end";
    EXPECT_EQ(InteractableOf(lines.To("ui", 2), "ConfirmButton"), true) << "a tap on the cake does";

    const auto decors = Cake(lines.To("clipboard"))["decors"];
    ASSERT_EQ(decors.size(), 6u) << "the pasted heart, the placed one and its four copies";
    const std::vector<nlohmann::json> line(decors.begin() + 1, decors.end());
    for (const char* axis : {"x", "y", "z"}) {
        const double step = line[1]["pos"][axis].get<double>() - line[0]["pos"][axis].get<double>();
        for (std::size_t k = 2; k < 5; ++k)
            EXPECT_NEAR(line[k]["pos"][axis].get<double>() - line[k - 1]["pos"][axis].get<double>(), step, 1e-5)
                << axis << " step " << k;
    }
    EXPECT_LT(line[4]["pos"]["y"].get<double>() - line[0]["pos"]["y"].get<double>(), -0.05) << "down to the ledge";

    EXPECT_TRUE(
        ShowsNodeUnder(lines.To("ui", 3), "ContextMenusUI/ContextMenus/DecorContextMenu/Content"))
        << lines.To("ui", 3);
    EXPECT_EQ(Cake(lines.To("clipboard", 2))["decors"].size(), 6u)
        << "the tap at the end found the last copy there";
    EXPECT_TRUE(lines.To("state")["errors"].empty()) << lines.To("state");
}

// Red applied, then the sliders moved to blue: the parts show blue while the window is open, and
// closing puts back the applied red, which is what the cake holds. A typed 300 is refused and the
// field shows the channel again; red full, green at the middle of its slider copies as #FF8000.
TEST(DesignerControlsPlay, TheColourWindowKeepsTheAppliedRedAndCopiesTheEditedColourAsText) {
    const std::string panel = "ColorizeWindow/container/ColorEditPanel/";
    const auto lines = Play("frostory-colour-window", "LevelDesign",
                            kSelectedDecoration +
                                "click ColorizeButton\n"
                                "until window ColorizeWindow\n"
                                "wait 0.5\n" +
                                TypeChannel("RedField", 255) + TypeChannel("GreenField", 0) +
                                TypeChannel("BlueField", 0) +
                                "click ApplyButton\n"
                                "wait 0.5\n"
                                "drag 349 643 120 643 0.3\n"  // red to 0
                                "drag 208 748 470 748 0.3\n"  // blue to 1
                                "wait 0.5\n"
                                "ui\n" +
                                TypeChannel("RedField", 300) +
                                "ui\n"
                                "drag 391 748 120 748 0.3\n"  // blue to 0
                                "drag 190 643 470 643 0.3\n"  // red to 1
                                "click " +
                                panel +
                                "GreenSlider\n"  // green to the middle
                                "click " +
                                panel +
                                "CopyButton\n"
                                "clipboard\n"
                                "click CloseButton\n"
                                "wait 1\n"
                                "click RightButtons/CopyButton\n"
                                "clipboard\n"
                                "state\n");
    EXPECT_EQ(ChannelTexts(lines.To("ui")), (std::vector<std::string>{"0", "0", "255"}))
        << "slid to blue";
    EXPECT_EQ(ChannelTexts(lines.To("ui", 2)), (std::vector<std::string>{"0", "0", "255"}))
        << "300 is no channel value";
    // The colour window's copy, then the cake's once the window is closed.
    EXPECT_EQ(lines.To("clipboard")["text"], "#FF8000");
    const auto decors = Cake(lines.To("clipboard", 2))["decors"];
    ASSERT_EQ(decors.size(), 1u);
    ASSERT_TRUE(decors[0].contains("colors")) << decors;
    for (const auto& c : decors[0]["colors"]) EXPECT_EQ(c["c"], "#FF0000") << "the applied red, not the blue";
    EXPECT_TRUE(lines.To("state")["windows"].empty());
    EXPECT_TRUE(lines.To("state")["errors"].empty()) << lines.To("state");
}

// A rose's bloom is one color: the color a cake gives its "Petals" shows on the bud and on every
// petal, and the colour window's red, applied, is held once for the bloom and once for its leaves.
TEST(DesignerControlsPlay, ARosesPetalsColorTakesTheWholeBloom) {
    // royaltea's pink rose on a tall tier, its "Petals" (the first slot) blue.
    const std::string rose =
        R"({"layers":[{"sh":"High","sc":1.1,"hg":0.176,"rot":0,"baseId":10,"toppingId":0,)"
        R"("ribbonId":0}],"decors":[{"id":12,"pos":{"x":0,"y":0.176,"z":0},"rot":{"x":0,"y":0,"z":0},)"
        R"("pvt":{"x":0,"y":180,"z":0},"scl":{"x":1.6,"y":1.6,"z":1.6},"l":0,"inid":1,)"
        R"("colors":[{"r":0,"m":0,"c":"#2050E0"}]}]})";
    const auto dir = FreshGameFolder("frostory-rose-colour");
    const auto blue = dir / "blue.png", red = dir / "red.png";
    int exitCode = 0;
    const auto lines = PlayScript(dir,
                                  "step 5\n"
                                  "clipboard " +
                                      rose +
                                      "\n"
                                      "click PasteButton\n"
                                      "wait 2\n"
                                      "screenshot " +
                                      blue.string() +
                                      "\n"
                                      "click \"Item (Decor)\"\n"
                                      "wait 1\n"
                                      "tap 270 318\n"
                                      "wait 1\n"
                                      "tap 270 318\n"  // selects it
                                      "wait 1\n" +
                                      ApplyColour(230, 30, 30) +
                                      "wait 0.5\n"
                                      "click CloseButton\n"
                                      "wait 1\n"
                                      "screenshot " +
                                      red.string() +
                                      "\n"
                                      "click RightButtons/CopyButton\n"
                                      "clipboard\n",
                                  &exitCode, "LevelDesign", {}, 540, 960);
    Profile::Reset();
    SerializationManager::Reset();
    EXPECT_EQ(exitCode, 0) << lines.back();

    // The bloom stands on the tier's top at the designer's opening view: its bud, and petals to the
    // left, to the right and at the front, each read over a few pixels.
    struct Spot {
        const char* what;
        int x, y;
    };
    constexpr Spot kPetals[] = {
        {"the left petal", 238, 337}, {"the right petal", 318, 332}, {"a front petal", 295, 345}};
    const auto colorAt = [](const engine::Image& image, int x, int y) {
        glm::ivec3 sum(0);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const std::uint8_t* p = image.At(x + dx, image.height - 1 - (y + dy));
                sum += glm::ivec3(p[0], p[1], p[2]);
            }
        return sum / 9;
    };
    const engine::Image blueShot = ReadScreenshot(blue), redShot = ReadScreenshot(red);
    ASSERT_FALSE(blueShot.empty());
    ASSERT_FALSE(redShot.empty());
    const glm::ivec3 bud = colorAt(blueShot, 270, 310);
    EXPECT_GT(bud.b, bud.r + 100) << "the bud takes the blue";
    for (const Spot& petal : kPetals) {
        const glm::ivec3 c = colorAt(blueShot, petal.x, petal.y);
        EXPECT_GT(c.b, c.r + 100) << petal.what << " takes the blue, not its own pink";
        const glm::ivec3 r = colorAt(redShot, petal.x, petal.y);
        EXPECT_GT(r.r, r.b + 100) << petal.what << " takes the applied red";
        EXPECT_GT(r.r, r.g + 100) << petal.what << " takes the applied red";
    }
    const auto decors = Cake(lines.To("clipboard"))["decors"];
    ASSERT_EQ(decors.size(), 1u);
    std::set<int> slots;
    for (const auto& c : decors[0]["colors"]) {
        EXPECT_EQ(c["c"], "#E61E1E");
        slots.insert(c["m"].get<int>());
    }
    EXPECT_EQ(slots, (std::set<int>{0, 1})) << "the bloom and the leaves: " << decors[0]["colors"];
    std::filesystem::remove_all(dir);
}

// A duplicate in place lies on its source; the check finds it, says so and selects the copy, whose
// shift handle then moves only it.
TEST(DesignerControlsPlay, ADuplicateInPlaceIsFoundByTheCheckAndSelected) {
    const auto lines = Play("frostory-duplicate-check", "LevelDesign",
                            kSelectedDecoration +
                                "click DropButton\n"
                                "wait 1\n"
                                "click Duplicate\n"
                                "wait 1\n"
                                "click CheckDuplicatesButton\n"
                                "wait 1\n"
                                "ui\n"
                                "state\n"
                                "click OkButton\n"
                                "wait 1\n"
                                "drag 432 536 432 236 1\n"  // the selection's shift
                                "wait 0.5\n"
                                "click CopyButton\n"
                                "clipboard\n"
                                "state\n");
    bool found = false;
    for (const auto& node : lines.To("ui")["nodes"])
        if (node.value("path", "").ends_with("MessageDialog/container/message"))
            found = node["text"] == "Found 1 dublicates";
    EXPECT_TRUE(found) << lines.To("ui");
    EXPECT_EQ(lines.To("state")["windows"], nlohmann::json::parse(R"(["MessageDialog"])"));
    const auto decors = Cake(lines.To("clipboard"))["decors"];
    ASSERT_EQ(decors.size(), 2u);
    EXPECT_EQ(decors[0]["dst"], 0) << "the source stays";
    EXPECT_NEAR(decors[1]["dst"].get<double>(), 0.02, 1e-7) << "the copy was the one selected";
    EXPECT_TRUE(lines.Last("state")["errors"].empty()) << lines.Last("state");
}

namespace {
// The shipped target `id`, every decoration turned by `degrees` about the cake's axis.
std::string TurnedTarget(const std::string& id, float degrees) {
    std::ifstream in(engine::Resources::SourceTree() / "resources/CakeMatching/Jsons" / (id + ".json"));
    nlohmann::json cake = nlohmann::json::parse(in);
    const double a = degrees * M_PI / 180.0;
    for (auto& d : cake["decors"]) {
        const double x = d["pos"]["x"], z = d["pos"]["z"];
        d["pos"]["x"] = x * std::cos(a) + z * std::sin(a);  // +90 about y takes +z to +x
        d["pos"]["z"] = -x * std::sin(a) + z * std::cos(a);
        d["rot"]["y"] = d["rot"]["y"].get<double>() + degrees;
    }
    return cake.dump();
}

double ScoreShown(const nlohmann::json& ui) {
    for (const auto& node : ui["nodes"])
        if (node.value("path", "").ends_with("CakeMatching/Container/Score/ScoreLabel")) {
            const std::string text = node["text"];
            if (!text.starts_with("Matching: ") || !text.ends_with("%")) return -1.0;
            return std::stod(text.substr(10, text.size() - 11));
        }
    return -1.0;
}
}  // namespace

// The matcher draws its target at random; the line `target ID` stands for that draw here, so
// that the script knows what it is scored against. The edits are real input: pastes and an undo.
TEST(DesignerControlsPlay, TheMatchingScoreFollowsEditsHalfASecondLateAndCountsUp) {
    DevCommands::Register("target", [](DevDriver&, const DevLine& line) {
        for (std::size_t i = 0; i < Datas::targetCakes.size(); ++i) {
            if (Datas::targetCakes[i].id != line.args.at(0)) continue;
            CakeMatcher::currTargetIndex = static_cast<int>(i);
            for (engine::Node* root : engine::Engine::Get().scenes().activeScene()->roots())
                if (auto* matcher = root->GetComponentInChildren<CakeMatcher>()) matcher->LoadTargetCake();
            return DevAnswer::Ok({{"target", line.args[0]}});
        }
        return DevAnswer::Fail("no such target");
    });
    // The plain target's two tiers with their bases, but no toppings and a ribbon on the wrong tier.
    const std::string wrongFinish =
        R"({"layers":[{"sh":"Round","sc":1.0,"hg":0.11,"baseId":4,"toppingId":0,"ribbonId":0,"garnitures":[]},)"
        R"({"sh":"Round","sc":1.25,"hg":0.1375,"rot":90,"baseId":1,"toppingId":0,"ribbonId":1,"garnitures":[]}],)"
        R"("decors":[],"plateId":3,"backgroundId":"roll","tableId":0})";
    const auto lines = Play("frostory-matching", "LevelDesign",
                            "wait 2\n"
                            "target target_plain\n"
                            "clipboard " +
                                TurnedTarget("target_royal", 50.f) +
                                "\n"
                                "click PasteButton\n"
                                "wait 1.5\n"
                                "ui\n"
                                "clipboard " +
                                wrongFinish +
                                "\n"
                                "click PasteButton\n"
                                "step 25\n"  // 0.42 s
                                "ui\n"
                                "step 9\n"  // 0.57 s
                                "ui\n"
                                "wait 1\n"
                                "ui\n"
                                "target target_royal\n"
                                "click UndoButton\n"  // the turned cake
                                "wait 1.5\n"
                                "ui\n"
                                "state\n");
    // The score after the first paste, 0.42 s and 0.57 s after the second, a second later, and
    // after the undo.
    EXPECT_EQ(ScoreShown(lines.To("ui")), 0.0) << "one tier against two scores nothing";
    EXPECT_EQ(ScoreShown(lines.To("ui", 2)), 0.0) << "not yet scored";
    EXPECT_GT(ScoreShown(lines.To("ui", 3)), 0.0) << "counting up";
    EXPECT_LT(ScoreShown(lines.To("ui", 3)), 40.0);
    EXPECT_EQ(ScoreShown(lines.To("ui", 4)), 40.0) << "right bases, wrong finishes: 0.4 a tier";
    EXPECT_EQ(ScoreShown(lines.To("ui", 5)), 100.0)
        << "the target turned as a whole about the axis";
    EXPECT_TRUE(lines.To("state")["errors"].empty()) << lines.To("state");
}

namespace {
// Sets or clears the immutable flag of `path`, which stops even the superuser from writing into a
// folder; false where the file system or the process's rights do not allow it.
bool SetImmutable(const std::filesystem::path& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

// A save over a stored cake in a folder that cannot be written says so, keeps the window open for
// another try and leaves the stored cake and the list as they were.
TEST(DesignerControlsPlay, ASaveIntoAReadOnlyFolderSaysSoAndKeepsTheEarlierCopy) {
    const auto dir = FreshGameFolder("frostory-readonly-save");
    int exitCode = 0;
    const auto first = PlayScript(dir,
                                  "step 10\nclick AddLayer\nstep 3\nclick SaveButton\nuntil window SaveCakeWindow\n"
                                  "click EmptyItem\nuntil window InputDialog\nclick inputField\ntext Kept\n"
                                  "click OkButton\nwait 0.5\nstate\n",
                                  &exitCode, "LevelDesign", {}, 540, 960);
    ASSERT_EQ(exitCode, 0) << first.back();
    Profile::Reset();
    SerializationManager::Reset();
    const auto saved = SerializationManager::saveFolder();
    std::vector<std::filesystem::path> folders{saved};
    for (const auto& entry : std::filesystem::directory_iterator(saved))
        if (entry.is_directory()) folders.push_back(entry.path());
    ASSERT_EQ(folders.size(), 2u) << "one saved cake";
    const std::string cake = FileText(folders[1] / "cake.json");
    const std::string manifest = FileText(saved / "manifest.json");
    ASSERT_FALSE(cake.empty());

    std::size_t locked = 0;
    while (locked < folders.size() && SetImmutable(folders[locked], true)) ++locked;
    if (locked < folders.size()) {
        for (std::size_t i = 0; i < locked; ++i) SetImmutable(folders[i], false);
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "this file system cannot make a folder read-only for this process";
    }
    const auto second = PlayScript(dir,
                                   "step 10\n"
                                   "click AddLayer\n"
                                   "step 3\n"
                                   "click SaveButton\n"
                                   "until window SaveCakeWindow\n"
                                   "wait 0.5\n"
                                   "click Item\n"  // "Kept"
                                   "wait 0.5\n"
                                   "click YesButton\n"  // overwrite it
                                   "wait 1\n"
                                   "ui\n"
                                   "state\n",
                                   &exitCode, "LevelDesign", {}, 540, 960);
    for (const auto& folder : folders) SetImmutable(folder, false);
    Profile::Reset();
    SerializationManager::Reset();
    const std::string cakeAfter = FileText(folders[1] / "cake.json");
    const std::string manifestAfter = FileText(saved / "manifest.json");
    std::filesystem::remove_all(dir);

    std::string message;
    for (const auto& node : second.To("ui")["nodes"])
        if (node.value("path", "").ends_with("MessageDialog/container/message")) message = node["text"];
    EXPECT_EQ(message, "The cake \"Kept\" could not be saved; the earlier copy is kept");
    EXPECT_EQ(second.To("state")["windows"],
              nlohmann::json::parse(R"(["SaveCakeWindow","MessageDialog"])"))
        << "the save window stays for another try";
    EXPECT_EQ(cakeAfter, cake);
    EXPECT_EQ(manifestAfter, manifest);
}

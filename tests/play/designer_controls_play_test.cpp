// The designer's controls and tools through real input in the running game:
// a topping's rotate handle, a decoration's scale and shift handles with their
// limits, and the line tool's end point picked on the cake.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "play_script.h"
#include "app/profile.h"
#include "designer/tools/serialization_manager.h"

namespace {

// These plays read the cake, not the frames.
constexpr bool kDrawn = false;

// The copied cake as JSON; the game's writer leaves a comma before each closing bracket.
nlohmann::json Cake(const nlohmann::json& clipboard) {
    static const std::regex trailingComma(",(\\s*[}\\]])");
    return nlohmann::json::parse(std::regex_replace(clipboard["text"].get<std::string>(), trailingComma, "$1"));
}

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

std::vector<nlohmann::json> Play(const std::string& name, const std::string& scene, const std::string& lines) {
    const auto dir = FreshGameFolder(name);
    int exitCode = 0;
    auto answers = PlayScript(dir, lines, &exitCode, scene, {}, 540, 960, kDrawn);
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

// The challenge scene starts from a random challenge, and its camera frames that cake; a typed
// seed makes the start, and so every place on screen, the same on each run (4 + 9 answers).
const std::string kSeededChallenge =
    "wait 3\nclick SeedButton\nwait 1\nclick SeedInput\n"
    "key backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\n"
    "text 7\nclick ApplySeedButton\nwait 3\n";

}  // namespace

// Half the screen width dragged to the left on a topping's rotate handle turns it by
// 5 x 57.29578 x 0.5 degrees, and one undo takes the whole drag back.
TEST(DesignerControlsPlay, ATurnedToppingIsOneUndoStepOfHalfTheScreenWidth) {
    const auto lines = Play("frostory-topping-turn", "RandomLevel",
                            kSeededChallenge +                                       // 0-13
                                "clipboard " + kToppedCake + "\n"                    // 14
                                "click PasteButton\n"                                // 15
                                "wait 2\n"                                           // 16
                                "click SwitchModeButton\n"                           // 17: the reduced editor
                                "wait 2\n"                                           // 18
                                "click \"Item (Topping)\"\n"                         // 19
                                "wait 2\n"                                           // 20
                                "tap 120 300\n"                                      // 21: the lower tier's glaze
                                "wait 1\n"                                           // 22
                                "ui\n"                                               // 23
                                "drag 321 123 51 123 1\n"                            // 24: its rotate handle
                                "wait 0.5\n"                                         // 25
                                "click CopyButton\n"                                 // 26
                                "clipboard\n"                                        // 27
                                "click UndoButton\n"                                 // 28
                                "wait 0.5\n"                                         // 29
                                "click CopyButton\n"                                 // 30
                                "clipboard\n"                                        // 31
                                "state\n");                                          // 32
    ASSERT_EQ(lines.size(), 33u);
    EXPECT_TRUE(ShowsNodeUnder(lines[23], "ContextMenusUI/ContextMenus/ToppingContextMenu/Content/Row/Rotate"))
        << lines[23];
    const auto turned = Cake(lines[27]);
    ASSERT_EQ(turned["layers"].size(), 2u);
    EXPECT_NEAR(turned["layers"][1]["toppingAngle"].get<double>(), 143.2394, 1e-3);
    EXPECT_EQ(turned["layers"][0]["toppingAngle"], 0) << "only the touched tier's topping";
    EXPECT_EQ(Cake(lines[31])["layers"][1]["toppingAngle"], 0) << "one undo takes the whole drag back";
    EXPECT_TRUE(lines[32]["errors"].empty()) << lines[32];
}

// A decoration's scale handle stops at 0.2 and 3, its shift handle at -0.015 and 0.02, or at
// -0.09 and 0.1 with the increased shift on; left Control held through a drag lifts each limit.
TEST(DesignerControlsPlay, ScaleAndShiftHandlesStopAtTheirLimitsUnlessLeftControlIsHeld) {
    const std::string copy = "wait 0.5\nclick CopyButton\nclipboard\n";
    const auto lines = Play("frostory-decor-limits", "LevelDesign",
                            "wait 2\n"                                               // 0
                            "click \"Item (Decor)\"\n"                               // 1
                            "wait 1\n"                                               // 2
                            "click DesignerUI/EditModePanel/Content/Item4\n"         // 3
                            "wait 2\n"                                               // 4
                            "click DesignerUI/EditSubModePanel/Content/Item0\n"      // 5
                            "wait 1\n"                                               // 6
                            "tap 270 410\n"                                          // 7: placed
                            "wait 1\n"                                               // 8
                            "tap 270 410\n"                                          // 9: selected
                            "wait 1\n"                                               // 10
                            "ui\n"                                                   // 11
                            "drag 304 338 304 38 1\n" + copy +                       // 12-15: scale up
                            "drag 304 338 304 938 1\n" + copy +                      // 16-19: down
                            "key left ctrl down\ndrag 304 338 304 38 1\nkey left ctrl up\n" + copy +  // 20-25
                            "drag 304 338 304 938 1\ndrag 304 338 304 638 1\n" + copy +  // 26-30: to 0.2
                            "drag 369 338 369 38 1\n" + copy +                       // 31-34: shift up
                            "drag 369 338 369 938 1\n" + copy +                      // 35-38: down
                            "key left ctrl down\ndrag 369 338 369 38 1\nkey left ctrl up\n" + copy +  // 39-44
                            "click DropButton\n"                                     // 45: the column opens
                            "wait 1\n"                                               // 46
                            "click IncreasedShift\n"                                 // 47
                            "wait 0.5\n"                                             // 48
                            "ui\n"                                                   // 49: the menu stands off it
                            "drag 432 536 432 36 1\n" + copy +                       // 50-53: up
                            "drag 432 536 432 956 1\ndrag 432 536 432 956 1\n" + copy +  // 54-58: down
                            "key left ctrl down\ndrag 432 536 432 956 1\nkey left ctrl up\n" + copy +  // 59-64
                            "state\n");                                              // 65
    ASSERT_EQ(lines.size(), 66u);
    const std::string menu = "ContextMenusUI/ContextMenus/DecorContextMenu/Content/Row/Transform/";
    ASSERT_TRUE(ShowsNodeUnder(lines[11], menu + "Scale")) << lines[11];
    ASSERT_TRUE(ShowsNodeUnder(lines[49], menu + "Shift")) << lines[49];
    const auto scale = [&](std::size_t i) { return Cake(lines[i])["decors"][0]["scl"]["y"].get<double>(); };
    const auto shift = [&](std::size_t i) { return Cake(lines[i])["decors"][0]["dst"].get<double>(); };
    EXPECT_DOUBLE_EQ(scale(15), 3.0);
    EXPECT_DOUBLE_EQ(scale(19), 0.2);
    EXPECT_NEAR(scale(25), 0.2 + 0.025 * 5 * 57.29578 * 300 / 540, 1e-3) << "no upper limit with left Control";
    EXPECT_DOUBLE_EQ(scale(30), 0.2) << "and the limit again without it";
    EXPECT_NEAR(shift(34), 0.02, 1e-7);
    EXPECT_NEAR(shift(38), -0.015, 1e-7);
    EXPECT_NEAR(shift(44), -0.015 + 5 * 57.29578 * 300 / 540 / 2000, 1e-4) << "past 0.02 with left Control";
    EXPECT_NEAR(shift(53), 0.1, 1e-7);
    EXPECT_NEAR(shift(58), -0.09, 1e-7);
    EXPECT_LT(shift(64), -0.09 - 0.05) << "past -0.09 with left Control";
    EXPECT_TRUE(lines[65]["errors"].empty()) << lines[65];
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
                            "wait 2\n"                                   // 0
                            "clipboard " + kitchenCake + "\n"            // 1
                            "click PasteButton\n"                        // 2
                            "wait 3\n"                                   // 3
                            "click \"Item (Decor)\"\n"                   // 4
                            "wait 1\n"                                   // 5
                            "tap 185 795\n"                              // 6: the heart in the strip
                            "wait 1\n"                                   // 7
                            "tap 270 330\n"                              // 8: placed on the upper tier
                            "wait 1\n"                                   // 9
                            "tap 270 330\n"                              // 10: selected
                            "wait 1\n"                                   // 11
                            "click LinePlacementButton\n"                // 12
                            "until window LinePlacementWindow\n"         // 13
                            "tap 80 650\n"                               // 14: the table
                            "wait 0.5\n"                                 // 15
                            "ui\n"                                       // 16
                            "tap 310 412\n"                              // 17: the lower tier's ledge
                            "wait 0.5\n"                                 // 18
                            "ui\n"                                       // 19
                            "click ConfirmButton\n"                      // 20
                            "wait 1\n"                                   // 21
                            "click CopyButton\n"                         // 22
                            "clipboard\n"                                // 23
                            "tap 450 250\n"                              // 24: beside: none selected
                            "wait 1\n"                                   // 25
                            "tap 310 412\n"                              // 26: the line's end again
                            "wait 1\n"                                   // 27
                            "ui\n"                                       // 28
                            "click CopyButton\n"                         // 29
                            "clipboard\n"                                // 30
                            "state\n");                                  // 31
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_EQ(InteractableOf(lines[16], "ConfirmButton"), false) << "a tap on the table sets no end";
    EXPECT_EQ(InteractableOf(lines[19], "ConfirmButton"), true) << "a tap on the cake does";

    const auto decors = Cake(lines[23])["decors"];
    ASSERT_EQ(decors.size(), 6u) << "the pasted heart, the placed one and its four copies";
    const std::vector<nlohmann::json> line(decors.begin() + 1, decors.end());
    for (const char* axis : {"x", "y", "z"}) {
        const double step = line[1]["pos"][axis].get<double>() - line[0]["pos"][axis].get<double>();
        for (std::size_t k = 2; k < 5; ++k)
            EXPECT_NEAR(line[k]["pos"][axis].get<double>() - line[k - 1]["pos"][axis].get<double>(), step, 1e-5)
                << axis << " step " << k;
    }
    EXPECT_LT(line[4]["pos"]["y"].get<double>() - line[0]["pos"]["y"].get<double>(), -0.05) << "down to the ledge";

    EXPECT_TRUE(ShowsNodeUnder(lines[28], "ContextMenusUI/ContextMenus/DecorContextMenu/Content")) << lines[28];
    EXPECT_EQ(Cake(lines[30])["decors"].size(), 6u) << "the tap at the end found the last copy there";
    EXPECT_TRUE(lines[31]["errors"].empty()) << lines[31];
}

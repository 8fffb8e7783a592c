// The level designer in the real game, driven through the developer driver by
// taps, keys and the clipboard: it opens on the template with its seven tabs,
// refuses pasted text that is no cake, stores a camera pan with left Control,
// and a copy, reset, paste and one undo give back the reset cake; the tabs fill
// the option strips, and a tier, a shape and a decoration are added by taps, each
// one undo step.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "play_script.h"
#include "app/profile.h"

namespace {

bool ShowsText(const nlohmann::json& ui, const std::string& text) {
    for (const auto& node : ui["nodes"])
        if (node.value("text", "") == text) return true;
    return false;
}
}  // namespace

TEST(DesignerPlay, PasteCameraOverridesAndUndoThroughRealInput) {
    const auto dir = FreshGameFolder("frostory-designer");

    int exitCode = 0;
    const auto lines = PlayScript(dir,
                            "step 5\n"                                         // 0
                            "ui\n"                                             // 1
                            "clipboard {}\n"                                   // 2
                            "click PasteButton\n"                              // 3
                            "wait 0.5\n"                                       // 4
                            "ui\n"                                             // 5
                            "key escape\n"                                     // 6
                            "wait 0.5\n"                                       // 7
                            "click MenuButton\n"                               // 8
                            "step 2\n"                                         // 9
                            "key left ctrl down\n"                             // 10
                            "click SetCameraButton\n"                          // 11
                            "key left ctrl up\n"                               // 12
                            "click CopyButton\n"                               // 13
                            "clipboard\n"                                      // 14
                            "click ResetButton\n"                              // 15
                            "step 2\n"                                         // 16
                            "click CopyButton\n"                               // 17
                            "clipboard\n"                                      // 18
                            "clipboard {\"layers\":[{\"sc\":1},{\"sc\":1.25},{\"sc\":1.5}]}\n"  // 19
                            "click PasteButton\n"                              // 20
                            "step 2\n"                                         // 21
                            "click UndoButton\n"                               // 22
                            "step 2\n"                                         // 23
                            "click CopyButton\n"                               // 24
                            "clipboard\n"                                      // 25
                            "state\n",                                         // 26
                            &exitCode, "LevelDesign");
    Profile::Reset();
    std::filesystem::remove_all(dir);

    ASSERT_EQ(lines.size(), 27u);
    EXPECT_EQ(exitCode, 0) << lines.back();
    for (const char* tab : {"Layers", "Base", "Decor", "Garniture", "Plate", "Background"})
        EXPECT_TRUE(ShowsText(lines[1], tab)) << tab;
    EXPECT_TRUE(ShowsText(lines[5], "Cannot process text from clipboard"));

    const std::string withPan = lines[14]["text"];
    EXPECT_NE(withPan.find("\"overridePan\":1"), std::string::npos) << withPan;
    EXPECT_NE(withPan.find("\"cameraPan\":{\"x\":0,"), std::string::npos) << withPan;

    const std::string reset = lines[18]["text"];
    EXPECT_NE(reset, lines[14]["text"].get<std::string>()) << "the reset drops the stored pan";
    EXPECT_EQ(lines[25]["text"], reset) << "one undo takes the paste back";
    EXPECT_EQ(lines[26]["scene"], "LevelDesign");
}

namespace {
// The copied cake as JSON; the game's writer leaves a comma before each closing bracket.
nlohmann::json Cake(const nlohmann::json& clipboard) {
    static const std::regex trailingComma(",(\\s*[}\\]])");
    return nlohmann::json::parse(std::regex_replace(clipboard["text"].get<std::string>(), trailingComma, "$1"));
}
}  // namespace

TEST(DesignerPlay, TabsFillTheStripsAndTapsEditTheCakeOneUndoStepEach) {
    const auto dir = FreshGameFolder("frostory-designer-edit");

    int exitCode = 0;
    const auto lines = PlayScript(dir,
                            "step 10\n"                                          // 0
                            "click AddLayer\n"                                   // 1
                            "step 3\n"                                           // 2
                            "click CopyButton\n"                                 // 3
                            "clipboard\n"                                        // 4
                            "click DesignerUI/EditModePanel/Content/Item3\n"     // 5: the fourth shape
                            "step 5\n"                                           // 6
                            "tap 270 300\n"                                      // 7: the top tier
                            "step 10\n"                                          // 8
                            "click CopyButton\n"                                 // 9
                            "clipboard\n"                                        // 10
                            "click \"Item (Decor)\"\n"                           // 11
                            "step 30\n"                                          // 12
                            "click DesignerUI/EditModePanel/Content/Item4\n"     // 13: a folder
                            "step 30\n"                                          // 14
                            "ui\n"                                               // 15
                            "tap 270 560\n"                                      // 16: the bottom tier's side
                            "step 10\n"                                          // 17
                            "click CopyButton\n"                                 // 18
                            "clipboard\n"                                        // 19
                            "click UndoButton\n"                                 // 20
                            "step 3\n"                                           // 21
                            "click CopyButton\n"                                 // 22
                            "clipboard\n"                                        // 23
                            "state\n",                                           // 24
                            &exitCode, "LevelDesign");
    Profile::Reset();
    std::filesystem::remove_all(dir);

    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(exitCode, 0) << lines.back();

    const auto grown = Cake(lines[4]);
    ASSERT_EQ(grown["layers"].size(), 3u) << "the template's two tiers and one added";
    const auto& last = grown["layers"][2];
    const auto& before = grown["layers"][1];
    EXPECT_NEAR(last["sc"].get<double>(), 1.25 * before["sc"].get<double>(), 1e-4);
    EXPECT_NEAR(last["hg"].get<double>(), 1.25 * before["hg"].get<double>(), 1e-4);

    const auto reshaped = Cake(lines[10]);
    ASSERT_EQ(reshaped["layers"].size(), 3u);
    auto shapes = [](const nlohmann::json& cake) {
        std::vector<std::string> out;
        for (const auto& tier : cake["layers"]) out.push_back(tier["sh"]);
        return out;
    };
    EXPECT_NE(shapes(reshaped), shapes(grown)) << "a shape, then a tap on a tier";

    bool subStripShown = false;
    for (const auto& node : lines[15]["nodes"])
        if (node.value("path", "").starts_with("DesignerUI/EditSubModePanel/Content/Item")) subStripShown = true;
    EXPECT_TRUE(subStripShown) << "a folder fills the second strip with its items";

    const auto decorated = Cake(lines[19]);
    ASSERT_EQ(decorated["decors"].size(), 1u) << "a tap on the side places the folder's item";
    EXPECT_NE(decorated["decors"][0]["id"].get<int>(), 0);
    EXPECT_EQ(Cake(lines[23])["decors"].size(), 0u) << "one undo takes it off";
    EXPECT_EQ(shapes(Cake(lines[23])), shapes(reshaped)) << "and only it";
    EXPECT_TRUE(lines[24]["errors"].empty()) << lines[24];
}

// A selected decoration dragged onto another stands on it, and dragged on to
// the plate leaves it, belonging then to the bottom tier.
TEST(DesignerPlay, ADraggedDecorationStacksOnAnotherAndLeavesItOnThePlate) {
    const auto dir = FreshGameFolder("frostory-designer-stack");

    int exitCode = 0;
    const auto lines = PlayScript(dir,
                            "wait 2\n"                                        // 0
                            "click \"Item (Decor)\"\n"                        // 1
                            "wait 1\n"                                        // 2
                            "drag 100 800 500 800 0.3\n"                      // 3: the strip back to its start
                            "wait 1\n"                                        // 4
                            "click DesignerUI/EditModePanel/Content/Item1\n"  // 5: the second folder
                            "wait 2\n"                                        // 6
                            "click DesignerUI/EditSubModePanel/Content/Item2\n"  // 7
                            "wait 1\n"                                        // 8
                            "tap 270 540\n"                                   // 9: the lower one
                            "wait 1\n"                                        // 10
                            "tap 400 200\n"                                   // 11: nothing, so none is selected
                            "wait 1\n"                                        // 12
                            "tap 180 540\n"                                   // 13: the upper one
                            "wait 1\n"                                        // 14
                            "tap 400 200\n"                                   // 15
                            "wait 1\n"                                        // 16
                            "tap 180 540\n"                                   // 17: selects it
                            "wait 1\n"                                        // 18
                            "step 1\n"                                        // 19
                            "drag 180 540 268 538 1.0\n"                      // 20: onto the lower one
                            "wait 1\n"                                        // 21
                            "click CopyButton\n"                              // 22
                            "clipboard\n"                                     // 23
                            "drag 268 536 470 545 1.0\n"                      // 24: on to the plate
                            "wait 1\n"                                        // 25
                            "click CopyButton\n"                              // 26
                            "clipboard\n"                                     // 27
                            "state\n",                                        // 28
                            &exitCode, "LevelDesign");
    Profile::Reset();
    std::filesystem::remove_all(dir);

    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(exitCode, 0) << lines.back();
    const auto stacked = Cake(lines[23]);
    ASSERT_EQ(stacked["decors"].size(), 2u) << stacked.dump();
    const auto& lower = stacked["decors"][0];
    const auto& upper = stacked["decors"][1];
    EXPECT_EQ(upper.value("conInid", 0), lower["inid"].get<int>()) << stacked.dump();
    ASSERT_TRUE(lower.contains("stInids")) << stacked.dump();
    EXPECT_EQ(lower["stInids"], nlohmann::json::parse("[{\"id\":" + std::to_string(upper["inid"].get<int>()) + "}]"));

    const auto onPlate = Cake(lines[27]);
    ASSERT_EQ(onPlate["decors"].size(), 2u);
    EXPECT_FALSE(onPlate["decors"][0].contains("stInids")) << onPlate.dump();
    EXPECT_FALSE(onPlate["decors"][1].contains("conInid")) << onPlate.dump();
    EXPECT_EQ(onPlate["decors"][1]["l"], static_cast<int>(onPlate["layers"].size()) - 1);
    EXPECT_NE(onPlate["decors"][1]["pos"], stacked["decors"][1]["pos"]) << "it moved";
    EXPECT_TRUE(lines[28]["errors"].empty()) << lines[28];
}

TEST(DesignerPlay, TheSaveButtonStoresTheCakeAndTheLoadButtonBringsItBack) {
    const auto dir = FreshGameFolder("frostory-designer-save");

    int exitCode = 0;
    const auto lines = PlayScript(dir,
                            "step 10\n"                           // 0
                            "click AddLayer\n"                    // 1
                            "step 3\n"                            // 2
                            "click SaveButton\n"                  // 3
                            "until window SaveCakeWindow\n"       // 4
                            "click EmptyItem\n"                   // 5
                            "until window InputDialog\n"          // 6
                            "click inputField\n"                  // 7
                            "text Three tiers\n"                  // 8
                            "click OkButton\n"                    // 9
                            "wait 0.5\n"                          // 10
                            "state\n"                             // 11
                            "click AddLayer\n"                    // 12
                            "step 3\n"                            // 13
                            "click LoadButton\n"                  // 14
                            "until window LoadCakeWindow\n"       // 15
                            "ui\n"                                // 16
                            "click Item\n"                        // 17
                            "wait 0.5\n"                          // 18
                            "click CopyButton\n"                  // 19
                            "clipboard\n"                         // 20
                            "state\n",                            // 21
                            &exitCode, "LevelDesign");
    Profile::Reset();
    std::filesystem::remove_all(dir);

    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(exitCode, 0) << lines.back();
    EXPECT_TRUE(lines[11]["windows"].empty()) << "the window closes once the cake is stored: " << lines[11];
    EXPECT_TRUE(ShowsText(lines[16], "Three tiers")) << "the saved cake is listed under its name";
    EXPECT_EQ(Cake(lines[20])["layers"].size(), 3u) << "the saved three tiers, not the four after it";
    EXPECT_TRUE(lines[21]["errors"].empty()) << lines[21];
}

// The level designer in the real game, driven through the developer driver by
// taps, keys and the clipboard: it opens on the template with its seven tabs,
// refuses pasted text that is no cake, stores a camera pan with left Control,
// and a copy, reset, paste and one undo give back the reset cake; the tabs fill
// the option strips, and a tier, a shape and a decoration are added by taps, each
// one undo step.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/profile.h"
#include "cake/item_defs.h"
#include "cake/live/background_holder.h"
#include "cake/live/environment_parts.h"
#include "designer/tools/serialization_manager.h"
#include "designer_script.h"
#include "engine/assets/resources.h"
#include "engine/render/image.h"
#include "play_script.h"

using designer_script::ApplyColour;
using designer_script::Cake;

namespace {

bool ShowsText(const nlohmann::json& ui, const std::string& text) {
    for (const auto& node : ui["nodes"])
        if (node.value("text", "") == text) return true;
    return false;
}

// The share of dark (chocolate) pixels in the one saved cake's preview, or -1 when there is none.
double ChocolateShareOfSavedPreview() {
    const auto saved = SerializationManager::saveFolder();
    if (!std::filesystem::is_directory(saved)) return -1.0;
    for (const auto& folder : std::filesystem::directory_iterator(saved)) {
        const auto file = folder.path() / "preview.png";
        if (!std::filesystem::exists(file)) continue;
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        engine::Image image;
        if (!engine::DecodePng(bytes, image) || image.empty()) return -1.0;
        // Chocolate is a warm brown in light and shade: darker than the cream ground, the plate
        // and the cream tiers, and redder than it is blue.
        std::size_t chocolate = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t* p = image.At(x, y);
                if (p[0] + p[1] + p[2] < 420 && p[0] > p[2] + 20) ++chocolate;
            }
        return static_cast<double>(chocolate) / (static_cast<double>(image.width) * image.height);
    }
    return -1.0;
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
                            &exitCode, "LevelDesign", {}, 540, 960);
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
                            "tap 270 490\n"                                      // 16: the bottom tier's side
                            "step 10\n"                                          // 17
                            "click CopyButton\n"                                 // 18
                            "clipboard\n"                                        // 19
                            "click UndoButton\n"                                 // 20
                            "step 3\n"                                           // 21
                            "click CopyButton\n"                                 // 22
                            "clipboard\n"                                        // 23
                            "state\n",                                           // 24
                            &exitCode, "LevelDesign", {}, 540, 960);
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
                            "tap 270 470\n"                                   // 9: the lower one
                            "wait 1\n"                                        // 10
                            "tap 400 200\n"                                   // 11: nothing, so none is selected
                            "wait 1\n"                                        // 12
                            "tap 200 470\n"                                   // 13: the upper one
                            "wait 1\n"                                        // 14
                            "tap 400 200\n"                                   // 15
                            "wait 1\n"                                        // 16
                            "tap 200 472\n"                                   // 17: selects it
                            "wait 1\n"                                        // 18
                            "step 1\n"                                        // 19
                            "drag 200 472 268 476 1.0\n"                      // 20: onto the lower one
                            "wait 1\n"                                        // 21
                            "click CopyButton\n"                              // 22
                            "clipboard\n"                                     // 23
                            "drag 268 474 392 492 1.0\n"                      // 24: on to the plate
                            "wait 1\n"                                        // 25
                            "click CopyButton\n"                              // 26
                            "clipboard\n"                                     // 27
                            "state\n",                                        // 28
                            &exitCode, "LevelDesign", {}, 540, 960);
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
                            &exitCode, "LevelDesign", {}, 540, 960);
    const double cakeShare = ChocolateShareOfSavedPreview();
    Profile::Reset();
    SerializationManager::Reset();
    std::filesystem::remove_all(dir);

    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(exitCode, 0) << lines.back();
    EXPECT_TRUE(lines[11]["windows"].empty()) << "the window closes once the cake is stored: " << lines[11];
    EXPECT_TRUE(ShowsText(lines[16], "Three tiers")) << "the saved cake is listed under its name";
    EXPECT_EQ(Cake(lines[20])["layers"].size(), 3u) << "the saved three tiers, not the four after it";
    EXPECT_TRUE(lines[21]["errors"].empty()) << lines[21];
    // The stored picture sees the cake as the author does, not from afar: its chocolate tiers
    // cover a good part of it.
    EXPECT_GT(cakeShare, 0.03) << "the saved preview shows the cake large";
}

namespace {
bool Shows(const nlohmann::json& ui, const std::string& path) {
    for (const auto& node : ui["nodes"])
        if (node.value("path", "") == path) return true;
    return false;
}

// The lobby's events page opens the layer constructor.
const std::string kToTheConstructor =
    "onboard\n"
    "click Events\n"
    "wait 1\n"
    "click Event0\n"
    "until scene LevelConstructor\n"
    "wait 1\n";
}  // namespace

// The whole road of a cake by real input alone: a stack built in the layer constructor,
// decorated, copied round the tier and along a line, recoloured and saved; after a restart
// the saved cake is loaded, play-tested to the win, and the designer comes back with it.
TEST(DesignerPlay, ACakeBuiltDecoratedSavedAndLoadedAfterARestartIsPlayedToTheWinAndComesBack) {
    const auto dir = FreshGameFolder("frostory-designer-road");

    int exitCode = 0;
    const auto first = PlayScript(dir,
                            kToTheConstructor +                                   // 0-5
                            "click AddLayerButton\n"                              // 6
                            "wait 0.5\n"                                          // 7
                            "click AddLayerButton\n"                              // 8
                            "wait 0.5\n"                                          // 9
                            "click NextButton\n"                                  // 10
                            "until scene LevelDesign\n"                           // 11
                            "wait 3\n"                                            // 12
                            "click CopyButton\n"                                  // 13
                            "clipboard\n"                                         // 14: the stack
                            "click \"Item (Decor)\"\n"                            // 15
                            "wait 1\n"                                            // 16
                            "click DesignerUI/EditModePanel/Content/Item4\n"      // 17: a folder
                            "wait 2\n"                                            // 18
                            "click DesignerUI/EditSubModePanel/Content/Item0\n"   // 19
                            "wait 1\n"                                            // 20
                            "tap 270 400\n"                                       // 21: on the middle tier
                            "wait 1\n"                                            // 22
                            "tap 270 400\n"                                       // 23: selects it
                            "wait 1\n"                                            // 24
                            "click CircularPatternButton\n"                       // 25
                            "until window InputDialog\n"                          // 26
                            "click inputField\n"                                  // 27
                            "text 4\n"                                            // 28
                            "click OkButton\n"                                    // 29
                            "wait 1\n"                                            // 30
                            "click CopyButton\n"                                  // 31
                            "clipboard\n"                                         // 32: round the tier
                            "tap 450 250\n"                                       // 33: beside: none selected
                            "wait 1\n"                                            // 34
                            "tap 270 402\n"                                       // 35: the first one
                            "wait 1\n"                                            // 36
                            "click LinePlacementButton\n"                         // 37
                            "until window LinePlacementWindow\n"                  // 38
                            "tap 300 490\n"                                       // 39: the line's end, on the bottom tier
                            "wait 1\n"                                            // 40
                            "click ConfirmButton\n"                               // 41
                            "wait 1\n"                                            // 42
                            "click CopyButton\n"                                  // 43
                            "clipboard\n" +                                       // 44: along the line
                            ApplyColour(255, 0, 0) +                              // 45-65
                            "wait 0.5\n"                                          // 66
                            "click CloseButton\n"                                 // 67
                            "wait 1\n"                                            // 68
                            "click CopyButton\n"                                  // 69
                            "clipboard\n"                                         // 70: recoloured
                            "click SaveButton\n"                                  // 71
                            "until window SaveCakeWindow\n"                       // 72
                            "click EmptyItem\n"                                   // 73
                            "until window InputDialog\n"                          // 74
                            "click inputField\n"                                  // 75
                            "text Road cake\n"                                    // 76
                            "click OkButton\n"                                    // 77
                            "wait 0.5\n"                                          // 78
                            "state\n",                                            // 79
                            &exitCode, "", {}, 540, 960);
    ASSERT_EQ(first.size(), 80u);
    EXPECT_EQ(exitCode, 0) << first.back();

    const auto stack = Cake(first[14]);
    ASSERT_EQ(stack["layers"].size(), 3u) << "the designer opens the stack just built";
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(stack["layers"][i]["sh"], "Round");
        EXPECT_NEAR(stack["layers"][i]["sc"].get<double>(), std::pow(1.25, static_cast<double>(i)), 1e-4);
    }
    EXPECT_TRUE(stack["decors"].empty());

    const auto round = Cake(first[32]);
    ASSERT_EQ(round["decors"].size(), 4u) << "four in all, the placed one among them";
    for (const auto& d : round["decors"]) {
        EXPECT_EQ(d["l"], round["decors"][0]["l"]) << "all round one tier";
        EXPECT_NEAR(d["pos"]["y"].get<double>(), round["decors"][0]["pos"]["y"].get<double>(), 1e-4);
    }

    const auto lined = Cake(first[44]);
    ASSERT_EQ(lined["decors"].size(), 8u) << "four more along the line";
    // The first one and its copies at equal steps down to the bottom tier.
    const auto& line = lined["decors"];
    const double step = line[7]["pos"]["y"].get<double>() - line[6]["pos"]["y"].get<double>();
    EXPECT_LT(step, -0.005);
    EXPECT_NEAR(line[4]["pos"]["y"].get<double>() - line[0]["pos"]["y"].get<double>(), step, 1e-4);
    EXPECT_NEAR(line[5]["pos"]["y"].get<double>() - line[4]["pos"]["y"].get<double>(), step, 1e-4);

    const auto recoloured = Cake(first[70]);
    ASSERT_EQ(recoloured["decors"].size(), 8u);
    int red = 0;
    for (const auto& d : recoloured["decors"])
        if (d.contains("colors") && d["colors"][0]["c"] == "#FF0000") ++red;
    EXPECT_EQ(red, 5) << "the line's five: its first and the four copies";
    EXPECT_TRUE(first[79]["windows"].empty()) << "the save window closes once the cake is stored";
    EXPECT_TRUE(LoggedErrors(first[79]).empty()) << first[79];

    // A new start of the game on the same data.
    Profile::Reset();
    SerializationManager::Reset();
    const auto second = PlayScript(dir,
                             kToTheConstructor +                                  // 0-5
                             "click NextButton\n"                                 // 6
                             "until scene LevelDesign\n"                          // 7
                             "wait 2\n"                                           // 8
                             "click LoadButton\n"                                 // 9
                             "until window LoadCakeWindow\n"                      // 10
                             "wait 0.5\n"                                         // 11
                             "ui\n"                                               // 12
                             "click Item\n"                                       // 13
                             "wait 2\n"                                           // 14
                             "click CopyButton\n"                                 // 15
                             "clipboard\n"                                        // 16: loaded
                             "click PlaytestButton\n"                             // 17
                             "until scene HCSilhouetteLevel\n"                    // 18
                             "wait 3\n"                                           // 19
                             "solve\n"                                            // 20
                             "until window WinWindowWithAnimation\n"              // 21
                             "wait 1\n"                                           // 22
                             "click ExitButton\n"                                 // 23
                             "until scene LevelDesign\n"                          // 24
                             "wait 3\n"                                           // 25
                             "click CopyButton\n"                                 // 26
                             "clipboard\n"                                        // 27: back
                             "ui\n"                                               // 28
                             "state\n",                                           // 29
                             &exitCode, "", {}, 540, 960);
    Profile::Reset();
    SerializationManager::Reset();
    std::filesystem::remove_all(dir);

    ASSERT_EQ(second.size(), 30u);
    EXPECT_EQ(exitCode, 0) << second.back();
    EXPECT_TRUE(ShowsText(second[12], "Road cake")) << "the saved cake is listed after the restart";
    EXPECT_EQ(Cake(second[16]), recoloured) << "the load brings back the saved cake whole";
    EXPECT_EQ(second[20].value("remaining", -1), 0) << second[20];
    EXPECT_EQ(Cake(second[27]), recoloured) << "the play-test returns the same cake";
    EXPECT_TRUE(Shows(second[28], "DesignerUI/ModeSelectionPanel/Content/Item (Decor)/Selection"))
        << "in the decoration mode";
    EXPECT_EQ(second[29]["scene"], "LevelDesign");
    EXPECT_TRUE(LoggedErrors(second[29]).empty()) << second[29];
}

namespace {
// A cake of the template's two tiers with `hearts` plain decorations round the bottom one.
std::string CakeWithHearts(int hearts) {
    nlohmann::json decors = nlohmann::json::array();
    for (int i = 0; i < hearts; ++i) {
        const double a = 2.0 * 3.14159265358979 * i / hearts;
        decors.push_back({{"id", 17},
                          {"pos", {{"x", 0.13 * std::cos(a)}, {"y", -0.137}, {"z", 0.13 * std::sin(a)}}},
                          {"rot", {{"x", 0}, {"y", 0}, {"z", 0}}},
                          {"l", 1},
                          {"inid", i + 1}});
    }
    auto tier = [](double scale, double height, int turn) {
        return nlohmann::json{{"baseId", 1}, {"sh", "Round"}, {"sc", scale}, {"hg", height},
                              {"rot", turn},  {"garnitures", nlohmann::json::array()}};
    };
    return nlohmann::json{{"layers", {tier(1.0, 0.11, 0), tier(1.25, 0.1375, 90)}},
                          {"decors", decors},
                          {"LDInid", hearts},
                          {"plateId", 1},
                          {"backgroundId", "roll"}}
        .dump();
}
}  // namespace

// The size warning in the running designer: a pasted cake one part short of the
// limit gives none, the decoration that reaches it does, and the next one, closer
// than twenty parts, does not.
TEST(DesignerPlay, TheDecorationThatMakesThreeHundredPartsBringsTheSizeWarning) {
    const auto dir = FreshGameFolder("frostory-designer-size");

    int exitCode = 0;
    const auto lines = PlayScript(dir,
                            "wait 2\n"                                           // 0
                            "clipboard " + CakeWithHearts(295) + "\n"            // 1
                            "click PasteButton\n"                                // 2
                            "wait 3\n"                                           // 3
                            "click \"Item (Decor)\"\n"                           // 4
                            "wait 1\n"                                           // 5
                            "click DesignerUI/EditModePanel/Content/Item4\n"     // 6
                            "wait 2\n"                                           // 7
                            "click DesignerUI/EditSubModePanel/Content/Item0\n"  // 8
                            "wait 1\n"                                           // 9
                            "state\n"                                            // 10
                            "tap 265 350\n"                                      // 11: on the top tier
                            "wait 1\n"                                           // 12
                            "state\n"                                            // 13
                            "click OkButton\n"                                   // 14
                            "wait 0.5\n"                                         // 15
                            "tap 265 460\n"                                      // 16: on the bottom tier
                            "wait 1\n"                                           // 17
                            "state\n",                                           // 18
                            &exitCode, "LevelDesign", {}, 540, 960);
    Profile::Reset();
    std::filesystem::remove_all(dir);

    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(exitCode, 0) << lines.back();
    EXPECT_EQ(lines[10]["parts"], 299) << lines[10];
    EXPECT_TRUE(lines[10]["windows"].empty()) << lines[10];
    EXPECT_EQ(lines[13]["parts"], 300) << lines[13];
    EXPECT_EQ(lines[13]["windows"], nlohmann::json::parse("[\"MessageForArtists\"]")) << lines[13];
    EXPECT_EQ(lines[18]["parts"], 301) << lines[18];
    EXPECT_TRUE(lines[18]["windows"].empty()) << lines[18];
    EXPECT_TRUE(lines[18]["errors"].empty()) << lines[18];
}

// Each mode of the events page leads back to the lobby: the layer constructor at once (by its
// button and by the back key), the designer and the random challenge only once the player says
// yes, since what is not saved there is lost.
TEST(DesignerPlay, EveryEventModeLeadsBackToTheLobby) {
    const auto dir = FreshGameFolder("frostory-designer-exit");

    const std::string toTheRandomChallenge =
        "click Events\nwait 1\nclick Event1\nuntil scene RandomLevel\nwait 1\n";
    const std::string backToTheEvents = "until scene LevelList\nwait 1\nclick Events\nwait 1\nclick Event0\n"
                                        "until scene LevelConstructor\nwait 2\n";
    int exitCode = 0;
    const auto lines = PlayScript(dir,
                            kToTheConstructor +                                   // 0-5
                            "click ExitButton\n" + backToTheEvents +              // 6, 7-13
                            "key escape\n" + backToTheEvents +                    // 14, 15-21
                            "click NextButton\n"                                  // 22
                            "until scene LevelDesign\n"                           // 23
                            "wait 1\n"                                            // 24
                            "key escape\n"                                        // 25
                            "until window ConfirmDialog\n"                        // 26: asked
                            "wait 0.5\n"                                          // 27
                            "key escape\n"                                        // 28
                            "wait 1\n"                                            // 29
                            "state\n"                                             // 30: stays
                            "click MenuButton\n"                                  // 31
                            "wait 0.5\n"                                          // 32
                            "click ExitButton\n"                                  // 33
                            "until window ConfirmDialog\n"                        // 34
                            "wait 0.5\n"                                          // 35
                            "click NoButton\n"                                    // 36
                            "wait 1\n"                                            // 37
                            "state\n"                                             // 38: stays
                            "key escape\n"                                        // 39
                            "until window ConfirmDialog\n"                        // 40
                            "wait 0.5\n"                                          // 41
                            "click YesButton\n"                                   // 42
                            "until scene LevelList\n"                             // 43
                            "wait 1\n" +                                          // 44
                            toTheRandomChallenge +                                // 45-49
                            "click ExitButton\n"                                  // 50
                            "until window ConfirmDialog\n"                        // 51
                            "wait 0.5\n"                                          // 52
                            "click YesButton\n"                                   // 53
                            "until scene LevelList\n"                             // 54
                            "state\n",                                            // 55
                            &exitCode, "", {}, 540, 960);
    Profile::Reset();
    SerializationManager::Reset();
    std::filesystem::remove_all(dir);

    ASSERT_EQ(lines.size(), 56u) << lines.back();
    EXPECT_EQ(exitCode, 0) << lines.back();
    for (const std::size_t i : {7u, 15u, 26u, 34u, 43u, 54u}) EXPECT_TRUE(lines[i]["ok"]) << i << ": " << lines[i];
    EXPECT_EQ(lines[30]["scene"], "LevelDesign") << "the back key closes the question first";
    EXPECT_TRUE(lines[30]["windows"].empty()) << lines[30];
    EXPECT_EQ(lines[38]["scene"], "LevelDesign") << "no keeps the designer";
    EXPECT_EQ(lines[55]["scene"], "LevelList");
    EXPECT_TRUE(LoggedErrors(lines[55]).empty()) << lines[55];
}

// The random challenge, a player's event, speaks the player's language: its items button, the
// items list, the seed card and the saved cakes' panel have no English left under Russian.
TEST(DesignerPlay, TheRandomChallengesOwnWordsAreInThePlayersLanguage) {
    const auto dir = FreshGameFolder("frostory-random-words");
    int exitCode = 0;
    const auto lines =
        PlayScript(dir,
                   kOnboard +                                                  // 0-1
                       "click Settings\nwait 1\nclick LanguageRow\nwait 1\n"   // 2-5
                       "click \"LanguageItem (ru)\"\nwait 1\n"                 // 6-7
                       "click CloseButton\nwait 1\n"                           // 8-9
                       "click Events\nwait 1\nclick Event1\n"                  // 10-12
                       "until scene RandomLevel\nwait 2\nui\n"                 // 13-15
                       "click ItemsButton\nwait 1\nui\ntap 270 100\nwait 1\n"  // 16-20
                       "click SeedButton\nwait 1\nui\ntap 270 900\nwait 1\n"   // 21-25
                       "click SavedCakesButton\nwait 1\nui\n",                 // 26-28
                   &exitCode);
    ASSERT_EQ(lines.size(), 29u) << lines.back();
    EXPECT_EQ(exitCode, 0) << lines.back();
    EXPECT_TRUE(ShowsText(lines[15], "Элементы")) << lines[15];
    EXPECT_TRUE(ShowsText(lines[18], "Элементы")) << "the items list's title";
    EXPECT_TRUE(ShowsText(lines[23], "Номер набора")) << lines[23];
    EXPECT_TRUE(ShowsText(lines[23], "Применить")) << lines[23];
    EXPECT_TRUE(ShowsText(lines[28], "Сохранённые торты")) << lines[28];
    for (const std::size_t i : {15u, 18u, 23u, 28u})
        for (const char* english : {"Items", "Seed", "Apply", "Saved cakes"})
            EXPECT_FALSE(ShowsText(lines[i], english)) << i << ": " << english;
}

// The developer's background menu puts the background pressed behind the designer's cake, and the
// row of the one shown turns blue.
TEST(DesignerPlay, TheBackgroundMenuShowsThePressedBackground) {
    const auto dir = FreshGameFolder("frostory-designer-background");
    int exitCode = 0;
    std::string shown;
    bool hasObject = false;
    const auto lines = PlayScript(
        dir,
        "wait 2\nwindow BackgroundMenu\nwait 1\nclick \"BackgroundItem (kitchen)\"\nwait "
        "3\nstate\n",
        &exitCode, "LevelDesign",
        [&] {
            BackgroundHolder* holder = BackgroundHolder::instance;
            if (!holder) return;
            if (holder->currentBackgroundDef()) shown = holder->currentBackgroundDef()->name;
            hasObject = holder->currentBackground && holder->node().Find("kitchen");
        },
        540, 960);
    Profile::Reset();
    std::filesystem::remove_all(dir);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(exitCode, 0) << lines.back();
    EXPECT_EQ(shown, "kitchen");
    EXPECT_TRUE(hasObject) << "the background stands under the holder";
    EXPECT_TRUE(lines[5]["errors"].empty()) << lines[5];
}

TEST(DesignerPlay, TheShapeStripsLastShapeMakesAHeartTierOnItsOwnBase) {
    const auto dir = FreshGameFolder("frostory-designer-heart");
    int exitCode = 0;
    const auto lines = PlayScript(dir,
                                  "step 10\n"                                       // 0
                                  "click DesignerUI/EditModePanel/Content/Item5\n"  // 1: the heart
                                  "step 5\n"                                        // 2
                                  "tap 270 300\n"                                   // 3: the top tier
                                  "step 10\n"                                       // 4
                                  "click CopyButton\n"                              // 5
                                  "clipboard\n"                                     // 6
                                  "state\n",                                        // 7
                                  &exitCode, "LevelDesign", {}, 540, 960);
    Profile::Reset();
    std::filesystem::remove_all(dir);

    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(exitCode, 0) << lines.back();
    const auto cake = Cake(lines[6]);
    ASSERT_GE(cake["layers"].size(), 1u);
    const auto& top = cake["layers"][0];
    EXPECT_EQ(top["sh"], "Heart") << lines[6];
    // The tier takes a base made for the heart.
    std::ifstream in(engine::Resources::SourceTree() / "resources/Cake/Jsons/DatasAssetPack.json");
    const auto catalogue = nlohmann::json::parse(in);
    std::string baseShape;
    for (const auto& def : catalogue["baseDefs"])
        if (def["id"] == top["baseId"]) baseShape = def["shape"];
    EXPECT_EQ(baseShape, "Heart") << lines[6];
    EXPECT_TRUE(lines[7]["errors"].empty()) << lines[7];
}

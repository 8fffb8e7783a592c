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

// The match is on a node's whole text, not on a part of it: "Items" is found only where a node
// says exactly that. A node with no text reads as an empty string and is passed over for any real
// search word. The answer must hold a nodes array, since a lookup in a const json does not create
// a missing key.
bool ShowsText(const nlohmann::json& ui, const std::string& text) {
    for (const auto& node : ui["nodes"])
        if (node.value("text", "") == text) return true;
    return false;
}

// The share of dark (chocolate) pixels in the one saved cake's preview, or -1 when there is none.
double ChocolateShareOfSavedPreview() {
    // The folder is read from disk, so this has to be called after the run that saved the cake and
    // before the test removes its game folder. A folder that was never made gives -1, which fails
    // a check for a positive share.
    const auto saved = SerializationManager::saveFolder();
    if (!std::filesystem::is_directory(saved)) return -1.0;
    // The first entry holding a preview.png decides the result, and entries without one are
    // skipped. Directory order is unspecified, so the answer is definite only while a single cake
    // is saved.
    for (const auto& folder : std::filesystem::directory_iterator(saved)) {
        const auto file = folder.path() / "preview.png";
        if (!std::filesystem::exists(file)) continue;
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses round the first iterator keep this a variable; without them the
        // line would declare a function. Binary mode keeps the PNG bytes unchanged on platforms
        // that translate line ends.
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        engine::Image image;
        // A picture that cannot be decoded, or has no pixels, gives -1 as well, so a broken
        // preview is told apart from a good one without chocolate, which gives 0. The empty test
        // also keeps the division at the end from meeting a zero area.
        if (!engine::DecodePng(bytes, image) || image.empty()) return -1.0;
        // Chocolate is a warm brown in light and shade: darker than the cream ground, the plate
        // and the cream tiers, and redder than it is blue.
        std::size_t chocolate = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t* p = image.At(x, y);
                // Both conditions are needed. A brown of 120, 70, 40 sums to 230 and its red
                // passes 40 + 20, so it counts. A cream of 250, 235, 210 sums to 695 and is too
                // light. A grey shadow of 90, 90, 90 is dark enough at 270, but its red does not
                // pass 110. The bytes are promoted to int, so the sums cannot wrap at 255.
                if (p[0] + p[1] + p[2] < 420 && p[0] > p[2] + 20) ++chocolate;
            }
        // The width is made a double before the multiplication, so the area is not computed in int
        // and the division is not a whole-number one, which would give 0 for nearly every picture.
        return static_cast<double>(chocolate) / (static_cast<double>(image.width) * image.height);
    }
    // Reached when the save folder exists but no entry in it has a preview.
    return -1.0;
}
}  // namespace

// The three bare clipboard commands read the clipboard back and are numbered 1 to 3 in the checks.
// The two that carry text set it, and they are not counted, because an answer is looked up by its
// whole command.
TEST(DesignerPlay, PasteCameraOverridesAndUndoThroughRealInput) {
    const auto dir = FreshGameFolder("frostory-designer");

    int exitCode = 0;
    // Each copy is followed by a clipboard read before the next command overwrites the text. The
    // cake pasted near the end gives only a scale for its three layers, so it differs plainly from
    // the reset cake that the undo has to bring back.
    const auto lines = PlayScript(dir,
                                  "step 5\n"
                                  "ui\n"
                                  "clipboard {}\n"
                                  "click PasteButton\n"
                                  "wait 0.5\n"
                                  "ui\n"
                                  "key escape\n"
                                  "wait 0.5\n"
                                  "click MenuButton\n"
                                  "step 2\n"
                                  "key left ctrl down\n"
                                  "click SetCameraButton\n"
                                  "key left ctrl up\n"
                                  "click CopyButton\n"
                                  "clipboard\n"
                                  "click ResetButton\n"
                                  "step 2\n"
                                  "click CopyButton\n"
                                  "clipboard\n"
                                  "clipboard {\"layers\":[{\"sc\":1},{\"sc\":1.25},{\"sc\":1.5}]}\n"
                                  "click PasteButton\n"
                                  "step 2\n"
                                  "click UndoButton\n"
                                  "step 2\n"
                                  "click CopyButton\n"
                                  "clipboard\n"
                                  "state\n",
                                  &exitCode, "LevelDesign", {}, 540, 960);
    // The checks below use only the answers kept in lines, so the folder can go first. In this
    // order a failed check cannot leave it behind for a later run.
    Profile::Reset();
    std::filesystem::remove_all(dir);

    EXPECT_EQ(exitCode, 0) << lines.back();
    // The first ui answer was taken before any click, so these titles belong to the designer as it
    // opens.
    for (const char* tab : {"Layers", "Base", "Decor", "Garniture", "Plate", "Background"})
        EXPECT_TRUE(ShowsText(lines.To("ui"), tab)) << tab;
    // The pasted {} is well-formed JSON and is still refused, so the message depends on what the
    // object holds and not merely on whether it parses.
    EXPECT_TRUE(ShowsText(lines.To("ui", 2), "Cannot process text from clipboard"));

    // The cake copied with the pan set, after the reset, and after the paste and its undo.
    const std::string withPan = lines.To("clipboard")["text"];
    // These searches run on the raw text, so they also pin how it is written: no space after a
    // colon, x as the first key of the pan, and a zero written as 0 and not 0.0.
    EXPECT_NE(withPan.find("\"overridePan\":1"), std::string::npos) << withPan;
    EXPECT_NE(withPan.find("\"cameraPan\":{\"x\":0,"), std::string::npos) << withPan;

    const std::string reset = lines.To("clipboard", 2)["text"];
    // This inequality gives the next check its weight: if the reset changed nothing, equal texts
    // before and after the paste would say little about which state the undo returned to.
    EXPECT_NE(reset, withPan) << "the reset drops the stored pan";
    // The whole text is compared, so the undo must restore every field the copy writes, not only
    // the number of layers.
    EXPECT_EQ(lines.To("clipboard", 3)["text"], reset) << "one undo takes the paste back";
    EXPECT_EQ(lines.Last("state")["scene"], "LevelDesign");
}

TEST(DesignerPlay, TabsFillTheStripsAndTapsEditTheCakeOneUndoStepEach) {
    const auto dir = FreshGameFolder("frostory-designer-edit");

    int exitCode = 0;
    // Strip items are numbered from 0, which is why Item3 is the fourth shape. A shape is first
    // picked in the strip and then given to a tier by a tap on it. The window is 540 wide, so x =
    // 270 is its middle, where the cake stands.
    const auto lines =
        PlayScript(dir,
                   "step 10\n"
                   "click AddLayer\n"
                   "step 3\n"
                   "click CopyButton\n"
                   "clipboard\n"
                   "click DesignerUI/EditModePanel/Content/Item3\n"  // the fourth shape
                   "step 5\n"
                   "tap 270 300\n"  // the top tier
                   "step 10\n"
                   "click CopyButton\n"
                   "clipboard\n"
                   "click \"Item (Decor)\"\n"
                   "step 30\n"
                   "click DesignerUI/EditModePanel/Content/Item4\n"  // a folder
                   "step 30\n"
                   "ui\n"
                   "tap 270 490\n"  // the bottom tier's side
                   "step 10\n"
                   "click CopyButton\n"
                   "clipboard\n"
                   "click UndoButton\n"
                   "step 3\n"
                   "click CopyButton\n"
                   "clipboard\n"
                   "state\n",
                   &exitCode, "LevelDesign", {}, 540, 960);
    Profile::Reset();
    std::filesystem::remove_all(dir);

    EXPECT_EQ(exitCode, 0) << lines.back();

    // The cake copied after the added tier, the new shape, the placed item and the undo.
    const auto grown = Cake(lines.To("clipboard"));
    // An assertion and not an expectation, because the lines below index the third layer, and a
    // failed ASSERT leaves the test before they run.
    ASSERT_EQ(grown["layers"].size(), 3u) << "the template's two tiers and one added";
    // Layers are listed from the top down, so the added tier, at index 2, is the new bottom one
    // and index 1 is the tier that was at the bottom before it.
    const auto& last = grown["layers"][2];
    const auto& before = grown["layers"][1];
    // A new tier grows by a quarter from the one above it, in scale and in height alike. Under a
    // tier of scale 1.25 and height 0.1375 it would get 1.5625 and 0.171875. The tolerance takes
    // up the rounding of numbers that went through text.
    EXPECT_NEAR(last["sc"].get<double>(), 1.25 * before["sc"].get<double>(), 1e-4);
    EXPECT_NEAR(last["hg"].get<double>(), 1.25 * before["hg"].get<double>(), 1e-4);

    const auto reshaped = Cake(lines.To("clipboard", 2));
    ASSERT_EQ(reshaped["layers"].size(), 3u);
    // Gives the shape names from the top tier down. Comparing these lists leaves out the other
    // fields, so a change elsewhere in the cake does not disturb the checks on shapes.
    auto shapes = [](const nlohmann::json& cake) {
        std::vector<std::string> out;
        for (const auto& tier : cake["layers"]) out.push_back(tier["sh"]);
        return out;
    };
    // The lists differ if at least one tier changed its shape; which tier it was is not checked
    // here.
    EXPECT_NE(shapes(reshaped), shapes(grown)) << "a shape, then a tap on a tier";

    // The second strip's items are found by the start of their path, so neither their number nor
    // their names matter. The one ui answer was taken after the folder was clicked.
    bool subStripShown = false;
    for (const auto& node : lines.To("ui")["nodes"])
        if (node.value("path", "").starts_with("DesignerUI/EditSubModePanel/Content/Item")) subStripShown = true;
    EXPECT_TRUE(subStripShown) << "a folder fills the second strip with its items";

    const auto decorated = Cake(lines.To("clipboard", 3));
    // The script clicks the folder but no item of the second strip, so this also shows that
    // opening a folder already leaves an item ready to be placed.
    ASSERT_EQ(decorated["decors"].size(), 1u) << "a tap on the side places the folder's item";
    // An id of 0 would mean that a decoration was stored without naming a real item.
    EXPECT_NE(decorated["decors"][0]["id"].get<int>(), 0);
    const auto undone = Cake(lines.To("clipboard", 4));
    EXPECT_EQ(undone["decors"].size(), 0u) << "one undo takes it off";
    // The shape was changed one step before the decoration. If the undo went back two steps, the
    // shapes would match the grown cake and not the reshaped one.
    EXPECT_EQ(shapes(undone), shapes(reshaped)) << "and only it";
    EXPECT_TRUE(lines.Last("state")["errors"].empty()) << lines.Last("state");
}

// A selected decoration dragged onto another stands on it, and dragged on to
// the plate leaves it, belonging then to the bottom tier.
TEST(DesignerPlay, ADraggedDecorationStacksOnAnotherAndLeavesItOnThePlate) {
    const auto dir = FreshGameFolder("frostory-designer-stack");

    int exitCode = 0;
    // A tap on a bare tier places the chosen item, while a tap on a decoration selects it, so the
    // empty taps at 400, 200 clear the selection in between. The first drag ends at 268, 476,
    // close to the lower decoration placed at 270, 470. The second starts at 268, 474, where the
    // upper one now stands. The waits let each step settle before the next position is used.
    const auto lines =
        PlayScript(dir,
                   "wait 2\n"
                   "click \"Item (Decor)\"\n"
                   "wait 1\n"
                   "drag 100 800 500 800 0.3\n"  // the strip back to its start
                   "wait 1\n"
                   "click DesignerUI/EditModePanel/Content/Item1\n"  // the second folder
                   "wait 2\n"
                   "click DesignerUI/EditSubModePanel/Content/Item2\n"
                   "wait 1\n"
                   "tap 270 470\n"  // the lower one
                   "wait 1\n"
                   "tap 400 200\n"  // nothing, so none is selected
                   "wait 1\n"
                   "tap 200 470\n"  // the upper one
                   "wait 1\n"
                   "tap 400 200\n"
                   "wait 1\n"
                   "tap 200 472\n"  // selects it
                   "wait 1\n"
                   "step 1\n"
                   "drag 200 472 268 476 1.0\n"  // onto the lower one
                   "wait 1\n"
                   "click CopyButton\n"
                   "clipboard\n"
                   "drag 268 474 392 492 1.0\n"  // on to the plate
                   "wait 1\n"
                   "click CopyButton\n"
                   "clipboard\n"
                   "state\n",
                   &exitCode, "LevelDesign", {}, 540, 960);
    Profile::Reset();
    std::filesystem::remove_all(dir);

    EXPECT_EQ(exitCode, 0) << lines.back();
    const auto stacked = Cake(lines.To("clipboard"));
    // The size is asserted before the two are taken by index. Decorations are listed in the order
    // they were placed, so index 0 is the lower one and index 1 the one dragged onto it.
    ASSERT_EQ(stacked["decors"].size(), 2u) << stacked.dump();
    const auto& lower = stacked["decors"][0];
    const auto& upper = stacked["decors"][1];
    // The link is kept at both ends. With a lower inid of 1 and an upper inid of 2, the upper one
    // carries conInid 1 and the lower one carries stInids [{"id":2}]. A change to one side must be
    // matched on the other.
    EXPECT_EQ(upper.value("conInid", 0), lower["inid"].get<int>()) << stacked.dump();
    // Asserted first because the next line reads the key from a const json, where a missing key
    // must not be looked up with brackets.
    ASSERT_TRUE(lower.contains("stInids")) << stacked.dump();
    EXPECT_EQ(lower["stInids"], nlohmann::json::parse("[{\"id\":" + std::to_string(upper["inid"].get<int>()) + "}]"));

    const auto onPlate = Cake(lines.To("clipboard", 2));
    ASSERT_EQ(onPlate["decors"].size(), 2u);
    // Once the two are parted the keys themselves are gone; an empty stInids list or a conInid of
    // 0 left behind would fail here.
    EXPECT_FALSE(onPlate["decors"][0].contains("stInids")) << onPlate.dump();
    EXPECT_FALSE(onPlate["decors"][1].contains("conInid")) << onPlate.dump();
    // Tiers are counted from 0 at the top, so the last index is the bottom tier. For a cake of two
    // tiers this is 2 - 1 = 1.
    EXPECT_EQ(onPlate["decors"][1]["l"], static_cast<int>(onPlate["layers"].size()) - 1);
    // Without this a drag that only cut the link and left the decoration in its place would pass.
    EXPECT_NE(onPlate["decors"][1]["pos"], stacked["decors"][1]["pos"]) << "it moved";
    EXPECT_TRUE(lines.Last("state")["errors"].empty()) << lines.Last("state");
}

TEST(DesignerPlay, TheSaveButtonStoresTheCakeAndTheLoadButtonBringsItBack) {
    const auto dir = FreshGameFolder("frostory-designer-save");

    int exitCode = 0;
    // The fourth tier is added after the save so that the load has something to undo: the cake in
    // the designer then differs from the stored one, and a load that did nothing would show. The
    // until commands wait for a window to appear, so the next click does not depend on a fixed
    // pause.
    const auto lines = PlayScript(dir,
                                  "step 10\n"
                                  "click AddLayer\n"
                                  "step 3\n"
                                  "click SaveButton\n"
                                  "until window SaveCakeWindow\n"
                                  "click EmptyItem\n"
                                  "until window InputDialog\n"
                                  "click inputField\n"
                                  "text Three tiers\n"
                                  "click OkButton\n"
                                  "wait 0.5\n"
                                  "state\n"
                                  "click AddLayer\n"
                                  "step 3\n"
                                  "click LoadButton\n"
                                  "until window LoadCakeWindow\n"
                                  "ui\n"
                                  "click Item\n"
                                  "wait 0.5\n"
                                  "click CopyButton\n"
                                  "clipboard\n"
                                  "state\n",
                                  &exitCode, "LevelDesign", {}, 540, 960);
    // The preview is measured here because the lines below remove the folder it lies in.
    const double cakeShare = ChocolateShareOfSavedPreview();
    Profile::Reset();
    SerializationManager::Reset();
    std::filesystem::remove_all(dir);

    EXPECT_EQ(exitCode, 0) << lines.back();
    // This is the first of two state answers, taken half a second after the name was confirmed and
    // before the load window was opened.
    const nlohmann::json& saved = lines.To("state");
    EXPECT_TRUE(saved["windows"].empty()) << "the window closes once the cake is stored: " << saved;
    EXPECT_TRUE(ShowsText(lines.To("ui"), "Three tiers"))
        << "the saved cake is listed under its name";
    // The template's two tiers and one added make the three that were saved; the later click makes
    // four. Getting three back shows that the load replaced the cake on the table.
    EXPECT_EQ(Cake(lines.To("clipboard"))["layers"].size(), 3u)
        << "the saved three tiers, not the four after it";
    EXPECT_TRUE(lines.Last("state")["errors"].empty()) << lines.Last("state");
    // The stored picture sees the cake as the author does, not from afar: its chocolate tiers
    // cover a good part of it.
    EXPECT_GT(cakeShare, 0.03) << "the saved preview shows the cake large";
}

namespace {
// The whole path has to match, so a node with the same last name in another panel is not mistaken
// for the one asked about.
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
    // Two runs share this folder, and it is removed only after the second. The files in it are
    // what carries the saved cake over the restart.
    const auto dir = FreshGameFolder("frostory-designer-road");

    int exitCode = 0;
    // No starting scene is given, so the script has to walk from the lobby through the constructor
    // to the designer. The clipboard is read four times, once after each stage: the bare stack,
    // the ring, the line and the new colour. The checks below take them by these numbers.
    const auto first = PlayScript(dir,
                                  kToTheConstructor +
                                      "click AddLayerButton\n"
                                      "wait 0.5\n"
                                      "click AddLayerButton\n"
                                      "wait 0.5\n"
                                      "click NextButton\n"
                                      "until scene LevelDesign\n"
                                      "wait 3\n"
                                      "click CopyButton\n"
                                      "clipboard\n"  // the stack
                                      "click \"Item (Decor)\"\n"
                                      "wait 1\n"
                                      "click DesignerUI/EditModePanel/Content/Item4\n"  // a folder
                                      "wait 2\n"
                                      "click DesignerUI/EditSubModePanel/Content/Item0\n"
                                      "wait 1\n"
                                      "tap 270 400\n"  // on the middle tier
                                      "wait 1\n"
                                      "tap 270 400\n"  // selects it
                                      "wait 1\n"
                                      "click CircularPatternButton\n"
                                      "until window InputDialog\n"
                                      "click inputField\n"
                                      "text 4\n"
                                      "click OkButton\n"
                                      "wait 1\n"
                                      "click CopyButton\n"
                                      "clipboard\n"    // round the tier
                                      "tap 450 250\n"  // beside: none selected
                                      "wait 1\n"
                                      "tap 270 402\n"  // the first one
                                      "wait 1\n"
                                      "click LinePlacementButton\n"
                                      "until window LinePlacementWindow\n"
                                      "tap 300 490\n"  // the line's end, on the bottom tier
                                      "wait 1\n"
                                      "click ConfirmButton\n"
                                      "wait 1\n"
                                      "click CopyButton\n"
                                      "clipboard\n" +  // along the line
                                      ApplyColour(255, 0, 0) +
                                      "wait 0.5\n"
                                      "click CloseButton\n"
                                      "wait 1\n"
                                      "click CopyButton\n"
                                      "clipboard\n"  // recoloured
                                      "click SaveButton\n"
                                      "until window SaveCakeWindow\n"
                                      "click EmptyItem\n"
                                      "until window InputDialog\n"
                                      "click inputField\n"
                                      "text Road cake\n"
                                      "click OkButton\n"
                                      "wait 0.5\n"
                                      "state\n",
                                  &exitCode, "", {}, 540, 960);
    // Checked before the second run, which writes its own result into the same variable.
    EXPECT_EQ(exitCode, 0) << first.back();

    const auto stack = Cake(first.To("clipboard"));
    // Two clicks on the add button give three tiers, so the constructor itself starts with one.
    ASSERT_EQ(stack["layers"].size(), 3u) << "the designer opens the stack just built";
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(stack["layers"][i]["sh"], "Round");
        // Each tier is a quarter wider than the one above: 1, 1.25 and 1.5625 for i = 0, 1 and 2.
        // The shapes and scales must come through the change of scene unaltered.
        EXPECT_NEAR(stack["layers"][i]["sc"].get<double>(), std::pow(1.25, static_cast<double>(i)), 1e-4);
    }
    EXPECT_TRUE(stack["decors"].empty());

    const auto round = Cake(first.To("clipboard", 2));
    // The number typed into the dialog is the total, not the number of copies: 4 means the placed
    // decoration and three more.
    ASSERT_EQ(round["decors"].size(), 4u) << "four in all, the placed one among them";
    // Copies made round the tier's upright axis keep their height, so tier and y must agree with
    // the first one's, while x and z are free to differ.
    for (const auto& d : round["decors"]) {
        EXPECT_EQ(d["l"], round["decors"][0]["l"]) << "all round one tier";
        EXPECT_NEAR(d["pos"]["y"].get<double>(), round["decors"][0]["pos"]["y"].get<double>(), 1e-4);
    }

    const auto lined = Cake(first.To("clipboard", 3));
    // The new copies are appended after the ring, so they take the indices 4 to 7. The line itself
    // is index 0, where it starts, followed by 4, 5, 6 and 7.
    ASSERT_EQ(lined["decors"].size(), 8u) << "four more along the line";
    // The first one and its copies at equal steps down to the bottom tier.
    const auto& line = lined["decors"];
    // The step is measured between the last two copies and then compared with the steps at the
    // start of the line. With a step of -0.01 the heights below the first would be -0.01, -0.02,
    // -0.03 and -0.04.
    const double step = line[7]["pos"]["y"].get<double>() - line[6]["pos"]["y"].get<double>();
    // The sign shows that the line runs downwards. The limit also rules out a step of zero, with
    // which copies lying on one spot would pass the two equalities that follow.
    EXPECT_LT(step, -0.005);
    EXPECT_NEAR(line[4]["pos"]["y"].get<double>() - line[0]["pos"]["y"].get<double>(), step, 1e-4);
    EXPECT_NEAR(line[5]["pos"]["y"].get<double>() - line[4]["pos"]["y"].get<double>(), step, 1e-4);

    const auto recoloured = Cake(first.To("clipboard", 4));
    ASSERT_EQ(recoloured["decors"].size(), 8u);
    // The decorations of the line are still selected together after it is confirmed, so one colour
    // change reaches all five. The ring's other three must stay as they were; a count of 8 would
    // mean that the colour went to the whole cake.
    int red = 0;
    for (const auto& d : recoloured["decors"])
        if (d.contains("colors") && d["colors"][0]["c"] == "#FF0000") ++red;
    EXPECT_EQ(red, 5) << "the line's five: its first and the four copies";
    EXPECT_TRUE(first.Last("state")["windows"].empty())
        << "the save window closes once the cake is stored";
    EXPECT_TRUE(LoggedErrors(first.Last("state")).empty()) << first.Last("state");

    // A new start of the game on the same data.
    Profile::Reset();
    // Both managers are reset while the folder is left in place, so the second run has to get the
    // cake from the saved files and not from what the first run held in memory.
    SerializationManager::Reset();
    // This time no tier is added in the constructor, so the designer opens on a different stack
    // and the saved cake can only come in through the load. The script never clicks the decoration
    // tab either, which matters for the mode checked at the end.
    const auto second = PlayScript(dir,
                                   kToTheConstructor +
                                       "click NextButton\n"
                                       "until scene LevelDesign\n"
                                       "wait 2\n"
                                       "click LoadButton\n"
                                       "until window LoadCakeWindow\n"
                                       "wait 0.5\n"
                                       "ui\n"
                                       "click Item\n"
                                       "wait 2\n"
                                       "click CopyButton\n"
                                       "clipboard\n"  // loaded
                                       "click PlaytestButton\n"
                                       "until scene HCSilhouetteLevel\n"
                                       "wait 3\n"
                                       "solve\n"
                                       "until window WinWindowWithAnimation\n"
                                       "wait 1\n"
                                       "click ExitButton\n"
                                       "until scene LevelDesign\n"
                                       "wait 3\n"
                                       "click CopyButton\n"
                                       "clipboard\n"  // back
                                       "ui\n"
                                       "state\n",
                                   &exitCode, "", {}, 540, 960);
    Profile::Reset();
    SerializationManager::Reset();
    std::filesystem::remove_all(dir);

    EXPECT_EQ(exitCode, 0) << second.back();
    EXPECT_TRUE(ShowsText(second.To("ui"), "Road cake"))
        << "the saved cake is listed after the restart";
    // The two are compared as parsed json, so the order of keys plays no part, but each tier,
    // position, colour and link has to be equal. This relies on the size and colour checks above
    // having shown what the saved cake holds.
    EXPECT_EQ(Cake(second.To("clipboard")), recoloured)
        << "the load brings back the saved cake whole";
    // The fallback of -1 makes an answer without the field fail, where a fallback of 0 would look
    // like a solved level.
    EXPECT_EQ(second.To("solve").value("remaining", -1), 0) << second.To("solve");
    EXPECT_EQ(Cake(second.To("clipboard", 2)), recoloured) << "the play-test returns the same cake";
    // The second ui answer was taken after the return from the level. The Selection node under the
    // Decor tab marks that tab as the active one.
    EXPECT_TRUE(
        Shows(second.To("ui", 2), "DesignerUI/ModeSelectionPanel/Content/Item (Decor)/Selection"))
        << "in the decoration mode";
    EXPECT_EQ(second.Last("state")["scene"], "LevelDesign");
    EXPECT_TRUE(LoggedErrors(second.Last("state")).empty()) << second.Last("state");
}

namespace {
// A cake of the template's two tiers with `hearts` plain decorations round the bottom one.
std::string CakeWithHearts(int hearts) {
    // With no hearts the loop does not run, so the division by the count is never reached with
    // zero, and the decorations stay an empty array.
    nlohmann::json decors = nlohmann::json::array();
    for (int i = 0; i < hearts; ++i) {
        // Spreads the hearts evenly over a full turn. With 4 of them, i = 1 gives a quarter turn,
        // so x is about 0 and z is 0.13.
        const double a = 2.0 * 3.14159265358979 * i / hearts;
        // Since decors is an array, the braces add one object to it. The tier index 1 is the
        // second and lowest tier. The inid starts at 1, so 295 hearts get 1 to 295, each used
        // once, and LDInid below repeats the highest one given.
        decors.push_back({{"id", 17},
                          {"pos", {{"x", 0.13 * std::cos(a)}, {"y", -0.137}, {"z", 0.13 * std::sin(a)}}},
                          {"rot", {{"x", 0}, {"y", 0}, {"z", 0}}},
                          {"l", 1},
                          {"inid", i + 1}});
    }
    // The empty garniture list is made with array(), because empty braces do not give a json
    // array. The two calls below keep the step of 1.25 between tiers: 1.0 to 1.25 in scale and
    // 0.11 to 0.1375 in height.
    auto tier = [](double scale, double height, int turn) {
        return nlohmann::json{{"baseId", 1}, {"sh", "Round"}, {"sc", scale}, {"hg", height},
                              {"rot", turn},  {"garnitures", nlohmann::json::array()}};
    };
    // The inner braces round the two tiers become an array, as their elements are not pairs that
    // begin with a string key. The plain dump puts the text on one line, which the script needs: a
    // line break inside it would end the clipboard command early.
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
    // The item is chosen before the first state, so between two states nothing but a tap adds to
    // the cake. The message is closed with its button before the second tap; otherwise it would
    // still be listed in the third state.
    const auto lines = PlayScript(dir,
                                  "wait 2\n"
                                  "clipboard " +
                                      CakeWithHearts(295) +
                                      "\n"
                                      "click PasteButton\n"
                                      "wait 3\n"
                                      "click \"Item (Decor)\"\n"
                                      "wait 1\n"
                                      "click DesignerUI/EditModePanel/Content/Item4\n"
                                      "wait 2\n"
                                      "click DesignerUI/EditSubModePanel/Content/Item0\n"
                                      "wait 1\n"
                                      "state\n"
                                      "tap 265 350\n"  // on the top tier
                                      "wait 1\n"
                                      "state\n"
                                      "click OkButton\n"
                                      "wait 0.5\n"
                                      "tap 265 460\n"  // on the bottom tier
                                      "wait 1\n"
                                      "state\n",
                                  &exitCode, "LevelDesign", {}, 540, 960);
    Profile::Reset();
    std::filesystem::remove_all(dir);

    EXPECT_EQ(exitCode, 0) << lines.back();
    // Before the first tap, after it and after the second.
    const nlohmann::json &pasted = lines.To("state"), &reached = lines.To("state", 2),
                         &past = lines.To("state", 3);
    // The 295 hearts and four further parts make 299. If the cake began with a different number of
    // other parts, the count of hearts would have to change so that the first tap still lands
    // exactly on 300.
    EXPECT_EQ(pasted["parts"], 299) << pasted;
    EXPECT_TRUE(pasted["windows"].empty()) << pasted;
    EXPECT_EQ(reached["parts"], 300) << reached;
    // The whole list is compared, so the warning must be the only window open.
    EXPECT_EQ(reached["windows"], nlohmann::json::parse("[\"MessageForArtists\"]")) << reached;
    EXPECT_EQ(past["parts"], 301) << past;
    // At 301 the cake is still over the limit, yet no window opens, so the warning does not return
    // with each further decoration.
    EXPECT_TRUE(past["windows"].empty()) << past;
    EXPECT_TRUE(past["errors"].empty()) << past;
}

// Each mode of the events page leads back to the lobby: the layer constructor at once (by its
// button and by the back key), the designer and the random challenge only once the player says
// yes, since what is not saved there is lost.
TEST(DesignerPlay, EveryEventModeLeadsBackToTheLobby) {
    const auto dir = FreshGameFolder("frostory-designer-exit");

    const std::string toTheRandomChallenge =
        "click Events\nwait 1\nclick Event1\nuntil scene RandomLevel\nwait 1\n";
    // It starts by waiting for the lobby and ends in the constructor again, so it fits after
    // either way of leaving the constructor and puts the second way in the same position as the
    // first.
    const std::string backToTheEvents = "until scene LevelList\nwait 1\nclick Events\nwait 1\nclick Event0\n"
                                        "until scene LevelConstructor\nwait 2\n";
    int exitCode = 0;
    // The joined text begins with a std::string, which is what lets the later pieces be added with
    // a plus. The two states marked as staying are taken after the question was turned down, first
    // by the back key and then by the button, and the last one after the final return to the
    // lobby.
    const auto lines = PlayScript(dir,
                                  kToTheConstructor + "click ExitButton\n" + backToTheEvents +
                                      "key escape\n" + backToTheEvents +
                                      "click NextButton\n"
                                      "until scene LevelDesign\n"
                                      "wait 1\n"
                                      "key escape\n"
                                      "until window ConfirmDialog\n"  // asked
                                      "wait 0.5\n"
                                      "key escape\n"
                                      "wait 1\n"
                                      "state\n"  // stays
                                      "click MenuButton\n"
                                      "wait 0.5\n"
                                      "click ExitButton\n"
                                      "until window ConfirmDialog\n"
                                      "wait 0.5\n"
                                      "click NoButton\n"
                                      "wait 1\n"
                                      "state\n"  // stays
                                      "key escape\n"
                                      "until window ConfirmDialog\n"
                                      "wait 0.5\n"
                                      "click YesButton\n"
                                      "until scene LevelList\n"
                                      "wait 1\n" +
                                      toTheRandomChallenge +
                                      "click ExitButton\n"
                                      "until window ConfirmDialog\n"
                                      "wait 0.5\n"
                                      "click YesButton\n"
                                      "until scene LevelList\n"
                                      "state\n",
                                  &exitCode, "", {}, 540, 960);
    Profile::Reset();
    SerializationManager::Reset();
    std::filesystem::remove_all(dir);

    EXPECT_EQ(exitCode, 0) << lines.back();
    // The same command occurs several times in the script, so every answer to it is gone through
    // and not just the first. Each of the two is given four times: the lobby after two exits from
    // the constructor, one from the designer and one from the challenge, and the question three
    // times in the designer and once in the challenge.
    for (const char* reached : {"until scene LevelList", "until window ConfirmDialog"})
        for (const auto& answer : lines.All(reached))
            EXPECT_TRUE(answer["ok"]) << reached << ": " << answer;
    const nlohmann::json &asked = lines.To("state"), &no = lines.To("state", 2);
    // Two presses of the back key in a row must not act as a yes: the first asks, and the second
    // only takes the question away.
    EXPECT_EQ(asked["scene"], "LevelDesign") << "the back key closes the question first";
    EXPECT_TRUE(asked["windows"].empty()) << asked;
    EXPECT_EQ(no["scene"], "LevelDesign") << "no keeps the designer";
    EXPECT_EQ(lines.Last("state")["scene"], "LevelList");
    EXPECT_TRUE(LoggedErrors(lines.Last("state")).empty()) << lines.Last("state");
}

// The random challenge, a player's event, speaks the player's language: its items button, the
// items list, the seed card and the saved cakes' panel have no English left under Russian.
TEST(DesignerPlay, TheRandomChallengesOwnWordsAreInThePlayersLanguage) {
    const auto dir = FreshGameFolder("frostory-random-words");
    int exitCode = 0;
    // The language is switched in the settings before the challenge is opened, so its screens are
    // built with Russian already chosen. The ui command is given four times, once for each screen,
    // with the panels opened one after another.
    const auto lines = PlayScript(dir,
                                  kOnboard +
                                      "click Settings\nwait 1\nclick LanguageRow\nwait 1\n"
                                      "click \"LanguageItem (ru)\"\nwait 1\n"
                                      "click CloseButton\nwait 1\n"
                                      "click Events\nwait 1\nclick Event1\n"
                                      "until scene RandomLevel\nwait 2\nui\n"
                                      "click ItemsButton\nwait 1\nui\ntap 270 100\nwait 1\n"
                                      "click SeedButton\nwait 1\nui\ntap 270 900\nwait 1\n"
                                      "click SavedCakesButton\nwait 1\nui\n",
                                  &exitCode);
    EXPECT_EQ(exitCode, 0) << lines.back();
    // The challenge, its items list, its seed card and its saved cakes' panel.
    const auto screens = lines.All("ui");
    // The checks below index the screens from 0 to 3, so a missing answer has to stop the test
    // here.
    ASSERT_EQ(screens.size(), 4u);
    EXPECT_TRUE(ShowsText(screens[0], "Элементы")) << screens[0];
    EXPECT_TRUE(ShowsText(screens[1], "Элементы")) << "the items list's title";
    EXPECT_TRUE(ShowsText(screens[2], "Номер набора")) << screens[2];
    EXPECT_TRUE(ShowsText(screens[2], "Применить")) << screens[2];
    EXPECT_TRUE(ShowsText(screens[3], "Сохранённые торты")) << screens[3];
    // Each English word is looked for on each of the four screens, not only on the one it belongs
    // to. The comparison is with a node's whole text, so this covers labels that consist of the
    // word alone.
    for (std::size_t i = 0; i < screens.size(); ++i)
        for (const char* english : {"Items", "Seed", "Apply", "Saved cakes"})
            EXPECT_FALSE(ShowsText(screens[i], english)) << i << ": " << english;
}

// The developer's background menu puts the background pressed behind the designer's cake, and the
// row of the one shown turns blue.
TEST(DesignerPlay, TheBackgroundMenuShowsThePressedBackground) {
    const auto dir = FreshGameFolder("frostory-designer-background");
    int exitCode = 0;
    // Filled in by the function handed to PlayScript, which captures these two by reference. They
    // are declared before the run and start with values that fail the checks, so a function that
    // finds no holder cannot let the test pass.
    std::string shown;
    bool hasObject = false;
    const auto lines = PlayScript(
        dir,
        "wait 2\nwindow BackgroundMenu\nwait 1\nclick \"BackgroundItem (kitchen)\"\nwait "
        "3\nstate\n",
        &exitCode, "LevelDesign",
        [&] {
            // The holder is asked from inside the run and its answers are copied out, so the
            // checks afterwards work on plain values and do not touch the scene's objects.
            BackgroundHolder* holder = BackgroundHolder::instance;
            if (!holder) return;
            if (holder->currentBackgroundDef()) shown = holder->currentBackgroundDef()->name;
            // The definition's name alone shows only what was chosen. This also asks for the
            // object itself and for a node called kitchen under the holder, so a background that
            // was picked but not built does not count.
            hasObject = holder->currentBackground && holder->node().Find("kitchen");
        },
        540, 960);
    Profile::Reset();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(exitCode, 0) << lines.back();
    EXPECT_EQ(shown, "kitchen");
    EXPECT_TRUE(hasObject) << "the background stands under the holder";
    EXPECT_TRUE(lines.To("state")["errors"].empty()) << lines.To("state");
}

TEST(DesignerPlay, TheShapeStripsLastShapeMakesAHeartTierOnItsOwnBase) {
    const auto dir = FreshGameFolder("frostory-designer-heart");
    int exitCode = 0;
    // Strip items are numbered from 0, so Item5 is the sixth shape. As with the other shapes, the
    // click only picks it, and the tap on the top tier applies it.
    const auto lines = PlayScript(dir,
                                  "step 10\n"
                                  "click DesignerUI/EditModePanel/Content/Item5\n"  // the heart
                                  "step 5\n"
                                  "tap 270 300\n"  // the top tier
                                  "step 10\n"
                                  "click CopyButton\n"
                                  "clipboard\n"
                                  "state\n",
                                  &exitCode, "LevelDesign", {}, 540, 960);
    Profile::Reset();
    std::filesystem::remove_all(dir);

    EXPECT_EQ(exitCode, 0) << lines.back();
    const auto cake = Cake(lines.To("clipboard"));
    ASSERT_GE(cake["layers"].size(), 1u);
    // Index 0 is the top tier, the one the script taps at 270, 300.
    const auto& top = cake["layers"][0];
    EXPECT_EQ(top["sh"], "Heart") << cake;
    // The tier takes a base made for the heart.
    std::ifstream in(engine::Resources::SourceTree() / "resources/Cake/Jsons/DatasAssetPack.json");
    // The catalogue is read from the source tree and not from the game folder, which is already
    // gone at this point. A file that is missing or malformed makes parse throw, and the test
    // fails with that exception.
    const auto catalogue = nlohmann::json::parse(in);
    // Stays empty when no base has the tier's baseId, so an unknown base fails the check below
    // just as a base of another shape does.
    std::string baseShape;
    for (const auto& def : catalogue["baseDefs"])
        if (def["id"] == top["baseId"]) baseShape = def["shape"];
    // The tier's shape and its base are two separate fields, so a heart tier left on a round base
    // would pass the first check and fail this one.
    EXPECT_EQ(baseShape, "Heart") << cake;
    EXPECT_TRUE(lines.To("state")["errors"].empty()) << lines.To("state");
}

// The designer's strips, menus and selection through real input: strip pictures
// that survive a quick refill, the menu of several decorations kept off the
// strips with its badge shown, a mode tab closing the decoration menu, undo of
// drags that change tiers and stacking, and one decoration for each pick in
// the random challenge, and a new cake from a picked template.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/profile.h"
#include "designer/touch/cake_touch_controller.h"
#include "dev/dev_answer.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"
#include "designer/strip/edit_mode_panel.h"
#include "designer/tools/serialization_manager.h"
#include "designer/ui/template_selection_panel.h"
#include "cake/template_data.h"
#include "designer_script.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "play_script.h"

using designer_script::Cake;
using designer_script::kSeededChallenge;
using designer_script::kSelectedDecoration;
using designer_script::NodeEndingIn;
using designer_script::Overlap;

namespace {

PlayAnswers Play(const std::string& name, const std::string& scene,
                                 const std::string& lines,
                                 const std::function<void()>& atEnd = {}) {
    const auto dir = FreshGameFolder(name);
    int exitCode = 0;
    auto answers = PlayScript(dir, lines, &exitCode, scene, atEnd, 540, 960);
    Profile::Reset();
    SerializationManager::Reset();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(exitCode, 0) << (answers.empty() ? nlohmann::json() : answers.back());
    return answers;
}

// The tiles of a strip of the level designer, by name, that show no picture: their image hidden,
// without a sprite, or with a texture that holds nothing.
std::vector<std::string> BlankTiles(const std::string& strip, int* tiles) {
    std::vector<std::string> blank;
    *tiles = 0;
    engine::Node* content = nullptr;
    for (engine::Node* root : engine::Engine::Get().scenes().activeScene()->roots())
        for (auto* panel : root->GetComponentsInChildren<EditModePanel>(true))
            if (panel->node().name() == strip) content = panel->node().Find("Content");
    if (!content) return {"no strip " + strip};
    for (auto* item : content->GetComponentsInChildren<EditModePanelItem>()) {
        if (!item->node().activeInHierarchy() || item->node().parent() != content) continue;
        ++*tiles;
        const engine::UiImage* image = item->image.get();
        const bool shown = image && image->node().activeInHierarchy() && image->sprite() &&
                           image->sprite()->texture() && !image->sprite()->texture()->isDestroyed();
        if (!shown) blank.push_back(item->node().name());
    }
    return blank;
}

}  // namespace

// A strip filled again while the pictures of its last filling are still fresh shows every
// picture: the search "b" refined to "be" a second later, and a background picked and undone
// a sixth of a second later. The search field shows its magnifier at its start.
TEST(DesignerSelectionPlay, StripTilesShowTheirPicturesTwoSecondsAfterAQuickRefill) {
    struct Case {
        const char* name;
        std::string lines;
    };
    const std::vector<Case> cases{
        {"search refined",
         "wait 2\nclick \"Item (Decor)\"\nwait 1\nclick "
         "DesignerUI/EditModePanel/Content/Item7\nwait 1\n"
         "click DesignerUI/Search/SearchInput\ntext b\nstep 60\ntext e\nwait 2\nui\n"},
        {"background undone",
         "wait 2\nclick \"Item (Background)\"\nwait 2\nclick "
         "DesignerUI/EditSubModePanel/Content/Item1\nstep 10\n"
         "click UndoButton\nwait 2\n"},
    };
    for (const Case& c : cases) {
        int tiles = 0;
        std::vector<std::string> blank;
        const auto lines = Play("frostory-strip-refill", "LevelDesign", c.lines,
                                [&] { blank = BlankTiles("EditSubModePanel", &tiles); });
        EXPECT_GE(tiles, 3) << c.name;
        EXPECT_TRUE(blank.empty()) << c.name << ": " << testing::PrintToString(blank);
        if (!c.lines.ends_with("ui\n")) continue;
        // The search field's magnifier stands at its start, before the typed text.
        const auto field = NodeEndingIn(lines.back(), "Search/SearchInput");
        const auto glyph = NodeEndingIn(lines.back(), "Search/SearchInput/Glyph");
        ASSERT_FALSE(field.is_null() || glyph.is_null()) << lines.back();
        EXPECT_LT(glyph["rect"][0].get<double>(), field["rect"][0].get<double>() + 0.1 * field["rect"][2].get<double>())
            << glyph << field;
    }
}

// Duplicate and Select all leave two decorations selected: their menu stands clear of both item
// strips, so a tap on a strip's tile reaches the strip and deletes nothing; the badge shows
// beside the matching panel, and a tap on it turns multiselection off and closes the menu.
TEST(DesignerSelectionPlay, TheMenuOfSeveralDecorationsKeepsOffTheStripsAndTheBadgeTurnsItOff) {
    const std::string buttons = "ContextMenusUI/ContextMenus/RightSideButtons/";
    const auto lines =
        Play("frostory-multi-menu", "LevelDesign",
             kSelectedDecoration +  // 0-10
                 "click " + buttons +
                 "DropButton\nwait 1\n"  // 11-12
                 "click " +
                 buttons +
                 "Grid/Duplicate\nwait 1\n"  // 13-14
                 "click " +
                 buttons +
                 "Grid/SelectAll\nwait 1\n"                           // 15-16
                 "ui\n"                                               // 17
                 "click DesignerUI/EditSubModePanel/Content/Item1\n"  // 18: a strip tile
                 "wait 1\n"                                           // 19
                 "ui\n"                                               // 20
                 "click CopyButton\nclipboard\n"                      // 21-22
                 "click MultiselectionIndicator\nwait 0.5\n"          // 23-24
                 "ui\nstate\n");                                      // 25-26
    ASSERT_EQ(lines.size(), 27u);
    for (int at : {17, 20}) {
        const auto menu = NodeEndingIn(lines[at], "DecorContextMenu/Content");
        ASSERT_FALSE(menu.is_null()) << at;
        for (const char* strip : {"DesignerUI/EditModePanel", "DesignerUI/EditSubModePanel"}) {
            const auto rect = NodeEndingIn(lines[at], strip);
            ASSERT_FALSE(rect.is_null()) << strip;
            EXPECT_FALSE(Overlap(menu["rect"], rect["rect"]))
                << at << " " << strip << " " << menu << rect;
        }
        const auto badge = NodeEndingIn(lines[at], "DesignerUI/MultiselectionIndicator");
        ASSERT_FALSE(badge.is_null()) << "the badge shows the first time multiselection turns on";
        const auto panel = NodeEndingIn(lines[at], "CakeMatching/Container");
        ASSERT_FALSE(panel.is_null());
        EXPECT_FALSE(Overlap(badge["rect"], panel["rect"])) << badge << panel;
    }
    EXPECT_EQ(Cake(lines[22])["decors"].size(), 2u) << "the tap on the strip deleted nothing";
    EXPECT_TRUE(NodeEndingIn(lines[25], "DesignerUI/MultiselectionIndicator").is_null());
    EXPECT_TRUE(NodeEndingIn(lines[25], "DecorContextMenu/Content").is_null());
    EXPECT_TRUE(lines[26]["errors"].empty()) << lines[26];
}

// Any press on the mode tabs closes the open decoration menu, that of the mode already on too,
// which changes no mode.
TEST(DesignerSelectionPlay, AModeTabPressClosesTheDecorationMenu) {
    const auto lines = Play("frostory-tab-menu", "LevelDesign",
                            kSelectedDecoration +                   // 0-10
                                "ui\n"                              // 11
                                "click \"Item (Decor)\"\nwait 1\n"  // 12-13
                                "ui\nstate\n");                     // 14-15
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_FALSE(NodeEndingIn(lines[11], "DecorContextMenu/Content").is_null());
    EXPECT_TRUE(NodeEndingIn(lines[14], "DecorContextMenu/Content").is_null()) << lines[14];
    EXPECT_TRUE(lines[15]["errors"].empty()) << lines[15];
}

// One undo of a drag gives back the very cake from before it, tier and stacking links
// included: a drag onto another decoration, onto the other tier, and off a decoration onto
// the plate.
TEST(DesignerSelectionPlay, OneUndoOfADecorationDragGivesBackTheCakeFromBeforeIt) {
    const std::string copy = "click CopyButton\nclipboard\n";
    struct Drag {
        const char* name;
        std::string before;  // lines that lead to the drag's start, unrecorded
        std::string drag;
    };
    // Two decorations on the lower tier, the left one selected, as the stacking play leaves them.
    const std::string setup =
        "wait 2\nclick \"Item (Decor)\"\nwait 1\ndrag 100 800 500 800 0.3\nwait 1\n"
        "click DesignerUI/EditModePanel/Content/Item1\nwait 2\nclick "
        "DesignerUI/EditSubModePanel/Content/Item2\n"
        "wait 1\ntap 270 470\nwait 1\ntap 400 200\nwait 1\ntap 200 470\nwait 1\ntap 400 200\nwait "
        "1\n"
        "tap 200 472\nwait 1\nstep 1\n";
    const std::vector<Drag> drags{
        {"onto the other decoration", "", "drag 200 472 268 476 1.0\n"},
        {"onto the upper tier", "", "drag 200 472 236 350 1.0\n"},
        {"off the other decoration onto the plate", "drag 200 472 268 476 1.0\nwait 1\n",
         "drag 268 474 392 492 1.0\n"},
    };
    std::string lines = setup;
    // One answer a line: the index of the answer to the last line added.
    const auto last = [&lines] {
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n')) - 1;
    };
    std::vector<std::size_t> at;  // per drag: the copies before it, after it and after its undo
    for (const Drag& d : drags) {
        lines += d.before + copy;
        at.push_back(last());
        lines += d.drag + "wait 1\n" + copy;
        at.push_back(last());
        lines += "click UndoButton\nwait 1\n" + copy;
        at.push_back(last());
    }
    lines += "state\n";
    const auto played = Play("frostory-drag-undo", "LevelDesign", lines);
    ASSERT_EQ(played.size(), last() + 1);
    for (std::size_t i = 0; i < drags.size(); ++i) {
        const auto before = Cake(played[at[3 * i]]);
        const auto dragged = Cake(played[at[3 * i + 1]]);
        const auto undone = Cake(played[at[3 * i + 2]]);
        ASSERT_EQ(before["decors"].size(), 2u) << drags[i].name << before.dump();
        EXPECT_NE(dragged["decors"], before["decors"]) << drags[i].name << ": the drag moved it";
        EXPECT_EQ(undone, before) << drags[i].name << "\nbefore " << before.dump() << "\nundone "
                                  << undone.dump();
    }
    EXPECT_TRUE(played.back()["errors"].empty()) << played.back();
}

// In the random challenge a picked decoration is placed once: the second tap on the cake
// places nothing.
TEST(DesignerSelectionPlay, EachPickInTheRandomChallengePlacesOneDecoration) {
    const auto lines =
        Play("frostory-random-pick", "RandomLevel",
             kSeededChallenge +                                               // 0-13
                 "click RandomUI/RandomControls/ItemsButton\nwait 1.5\n"      // 14-15
                 "click RandomUI/ItemsList/Container/Scroll/Content/Item7\n"  // 16: the cherry
                 "wait 1\ntap 270 330\nwait 1\ntap 240 360\nwait 1\n"         // 17-21
                 "click CopyButton\nclipboard\nstate\n");                     // 22-24
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(Cake(lines[23])["decors"].size(), 1u) << Cake(lines[23]).dump();
    EXPECT_TRUE(lines[24]["errors"].empty()) << lines[24];
}

// The templates button under the menu opens the template picker, one picture for each template
// of the catalogue; a pick starts a new cake from it, one undo step.
TEST(DesignerSelectionPlay, APickedTemplateStartsANewCakeThatOneUndoTakesBack) {
    std::vector<std::string> pictures;
    const auto lines = Play("frostory-templates", "LevelDesign",
                            "wait 2\n"                                          // 0
                            "click MenuButton\nwait 0.5\n"                      // 1-2
                            "click TemplatesButton\nwait 0.5\n"                 // 3-4
                            "ui\n"                                              // 5
                            "click TemplatePicker/Row/item_1\nwait 2\n"         // 6-7
                            "ui\n"                                              // 8
                            "click CopyButton\nclipboard\n"                     // 9-10
                            "click UndoButton\nwait 1\n"                        // 11-12
                            "click CopyButton\nclipboard\nstate\n",             // 13-15
                            [&] {
                                for (engine::Node* root : engine::Engine::Get().scenes().activeScene()->roots())
                                    for (auto* item : root->GetComponentsInChildren<TemplateSelectionPanelItem>(true))
                                        if (item->templateData && item->icon && item->icon->sprite())
                                            pictures.push_back(item->templateData->id);
                            });
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_FALSE(NodeEndingIn(lines[5], "TemplatePicker/Row/item_0").is_null()) << lines[5];
    EXPECT_FALSE(NodeEndingIn(lines[5], "TemplatePicker/Row/item_1").is_null());
    EXPECT_EQ(pictures.size(), 2u) << "each template shows its picture";
    EXPECT_TRUE(NodeEndingIn(lines[8], "TemplatePicker").is_null()) << "a pick closes the picker";
    EXPECT_EQ(Cake(lines[10])["layers"].size(), 3u) << "the three-tier template";
    EXPECT_EQ(Cake(lines[14])["layers"].size(), 2u) << "one undo gives back the cake from before";
    EXPECT_TRUE(lines[15]["errors"].empty()) << lines[15];
}

// A paste and the undo of a paste replace every decoration of the cake: the selection lets go of
// the ones that went, so neither list holds a part that no longer exists.
TEST(DesignerSelectionPlay, AWholeCakeChangeAndItsUndoLeaveNoDeadPartSelected) {
    DevCommands::Register("selection", [](DevDriver&, const DevLine&) {
        int decors = 0, deadDecors = 0, garnitures = 0, deadGarnitures = 0;
        for (engine::Node* root : engine::Engine::Get().scenes().activeScene()->roots())
            for (auto* touch : root->GetComponentsInChildren<CakeTouchController>(true)) {
                for (const auto& d : touch->selectedDecors) ++(d ? decors : deadDecors);
                for (const auto& g : touch->selectedGarnitures) ++(g ? garnitures : deadGarnitures);
            }
        return DevAnswer::Ok({{"decors", decors},
                              {"deadDecors", deadDecors},
                              {"garnitures", garnitures},
                              {"deadGarnitures", deadGarnitures}});
    });
    const auto lines =
        Play("frostory-whole-cake-selection", "LevelDesign",
             kSelectedDecoration +
                 "click CopyButton\nselection\n"
                 "click PasteButton\nwait 1\nselection\ntap 270 410\nwait 1\nselection\n"
                 "click UndoButton\nwait 1\nselection\nstate\n");
    std::vector<nlohmann::json> selections;
    for (const auto& line : lines)
        if (line.contains("deadDecors")) selections.push_back(line);
    ASSERT_EQ(selections.size(), 4u);
    EXPECT_EQ(selections[0]["decors"], 1) << "the tapped decoration is selected";
    EXPECT_EQ(selections[2]["decors"], 1) << "a decoration of the pasted cake is selected";
    for (const auto& s : {selections[1], selections[3]}) {
        EXPECT_EQ(s["decors"], 0) << s;
        EXPECT_EQ(s["deadDecors"], 0) << s;
        EXPECT_EQ(s["deadGarnitures"], 0) << s;
    }
    EXPECT_TRUE(lines.back()["errors"].empty()) << lines.back();
}

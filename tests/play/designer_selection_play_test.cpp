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
        const auto& ui = lines.Last("ui");
        const auto field = NodeEndingIn(ui, "Search/SearchInput");
        const auto glyph = NodeEndingIn(ui, "Search/SearchInput/Glyph");
        ASSERT_FALSE(field.is_null() || glyph.is_null()) << ui;
        EXPECT_LT(glyph["rect"][0].get<double>(), field["rect"][0].get<double>() + 0.1 * field["rect"][2].get<double>())
            << glyph << field;
    }
}

// Duplicate and Select all leave two decorations selected: their menu stands clear of both item
// strips, so a tap on a strip's tile reaches the strip and deletes nothing; the badge shows
// beside the matching panel, and a tap on it turns multiselection off and closes the menu.
TEST(DesignerSelectionPlay, TheMenuOfSeveralDecorationsKeepsOffTheStripsAndTheBadgeTurnsItOff) {
    const std::string buttons = "ContextMenusUI/ContextMenus/RightSideButtons/";
    const auto lines = Play("frostory-multi-menu", "LevelDesign",
                            kSelectedDecoration + "click " + buttons +
                                "DropButton\nwait 1\n"
                                "click " +
                                buttons +
                                "Grid/Duplicate\nwait 1\n"
                                "click " +
                                buttons +
                                "Grid/SelectAll\nwait 1\n"
                                "ui\n"
                                "click DesignerUI/EditSubModePanel/Content/Item1\n"  // a strip tile
                                "wait 1\n"
                                "ui\n"
                                "click CopyButton\nclipboard\n"
                                "click MultiselectionIndicator\nwait 0.5\n"
                                "ui\nstate\n");
    // With both selected, then after the tap on the strip.
    for (int at : {1, 2}) {
        const auto& ui = lines.To("ui", at);
        const auto menu = NodeEndingIn(ui, "DecorContextMenu/Content");
        ASSERT_FALSE(menu.is_null()) << at;
        for (const char* strip : {"DesignerUI/EditModePanel", "DesignerUI/EditSubModePanel"}) {
            const auto rect = NodeEndingIn(ui, strip);
            ASSERT_FALSE(rect.is_null()) << strip;
            EXPECT_FALSE(Overlap(menu["rect"], rect["rect"]))
                << at << " " << strip << " " << menu << rect;
        }
        const auto badge = NodeEndingIn(ui, "DesignerUI/MultiselectionIndicator");
        ASSERT_FALSE(badge.is_null()) << "the badge shows the first time multiselection turns on";
        const auto panel = NodeEndingIn(ui, "CakeMatching/Container");
        ASSERT_FALSE(panel.is_null());
        EXPECT_FALSE(Overlap(badge["rect"], panel["rect"])) << badge << panel;
    }
    EXPECT_EQ(Cake(lines.To("clipboard"))["decors"].size(), 2u)
        << "the tap on the strip deleted nothing";
    const auto& off = lines.To("ui", 3);
    EXPECT_TRUE(NodeEndingIn(off, "DesignerUI/MultiselectionIndicator").is_null());
    EXPECT_TRUE(NodeEndingIn(off, "DecorContextMenu/Content").is_null());
    EXPECT_TRUE(lines.To("state")["errors"].empty()) << lines.To("state");
}

// Any press on the mode tabs closes the open decoration menu, that of the mode already on too,
// which changes no mode.
TEST(DesignerSelectionPlay, AModeTabPressClosesTheDecorationMenu) {
    const auto lines = Play("frostory-tab-menu", "LevelDesign",
                            kSelectedDecoration +
                                "ui\n"
                                "click \"Item (Decor)\"\nwait 1\n"
                                "ui\nstate\n");
    EXPECT_FALSE(NodeEndingIn(lines.To("ui"), "DecorContextMenu/Content").is_null());
    EXPECT_TRUE(NodeEndingIn(lines.To("ui", 2), "DecorContextMenu/Content").is_null())
        << lines.To("ui", 2);
    EXPECT_TRUE(lines.To("state")["errors"].empty()) << lines.To("state");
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
    // Per drag, three copies: before it, after it and after its undo.
    std::string lines = setup;
    for (const Drag& d : drags)
        lines += d.before + copy + d.drag + "wait 1\n" + copy + "click UndoButton\nwait 1\n" + copy;
    lines += "state\n";
    const auto played = Play("frostory-drag-undo", "LevelDesign", lines);
    const auto copies = played.All("clipboard");
    ASSERT_EQ(copies.size(), 3 * drags.size());
    for (std::size_t i = 0; i < drags.size(); ++i) {
        const auto before = Cake(copies[3 * i]);
        const auto dragged = Cake(copies[3 * i + 1]);
        const auto undone = Cake(copies[3 * i + 2]);
        ASSERT_EQ(before["decors"].size(), 2u) << drags[i].name << before.dump();
        EXPECT_NE(dragged["decors"], before["decors"]) << drags[i].name << ": the drag moved it";
        EXPECT_EQ(undone, before) << drags[i].name << "\nbefore " << before.dump() << "\nundone "
                                  << undone.dump();
    }
    EXPECT_TRUE(played.Last("state")["errors"].empty()) << played.Last("state");
}

// In the random challenge a picked decoration is placed once: the second tap on the cake
// places nothing.
TEST(DesignerSelectionPlay, EachPickInTheRandomChallengePlacesOneDecoration) {
    const auto lines =
        Play("frostory-random-pick", "RandomLevel",
             kSeededChallenge +
                 "click RandomUI/RandomControls/ItemsButton\nwait 1.5\n"
                 "click RandomUI/ItemsList/Container/Scroll/Content/Item7\n"  // the cherry
                 "wait 1\ntap 270 330\nwait 1\ntap 240 360\nwait 1\n"
                 "click CopyButton\nclipboard\nstate\n");
    const auto cake = Cake(lines.To("clipboard"));
    EXPECT_EQ(cake["decors"].size(), 1u) << cake.dump();
    EXPECT_TRUE(lines.To("state")["errors"].empty()) << lines.To("state");
}

// The templates button under the menu opens the template picker, one picture for each template
// of the catalogue; a pick starts a new cake from it, one undo step.
TEST(DesignerSelectionPlay, APickedTemplateStartsANewCakeThatOneUndoTakesBack) {
    std::vector<std::string> pictures;
    const auto lines = Play("frostory-templates", "LevelDesign",
                            "wait 2\n"
                            "click MenuButton\nwait 0.5\n"
                            "click TemplatesButton\nwait 0.5\n"
                            "ui\n"
                            "click TemplatePicker/Row/item_1\nwait 2\n"
                            "ui\n"
                            "click CopyButton\nclipboard\n"
                            "click UndoButton\nwait 1\n"
                            "click CopyButton\nclipboard\nstate\n",
                            [&] {
                                for (engine::Node* root : engine::Engine::Get().scenes().activeScene()->roots())
                                    for (auto* item : root->GetComponentsInChildren<TemplateSelectionPanelItem>(true))
                                        if (item->templateData && item->icon && item->icon->sprite())
                                            pictures.push_back(item->templateData->id);
                            });
    const auto& picker = lines.To("ui");
    EXPECT_FALSE(NodeEndingIn(picker, "TemplatePicker/Row/item_0").is_null()) << picker;
    EXPECT_FALSE(NodeEndingIn(picker, "TemplatePicker/Row/item_1").is_null());
    EXPECT_EQ(pictures.size(), 2u) << "each template shows its picture";
    EXPECT_TRUE(NodeEndingIn(lines.To("ui", 2), "TemplatePicker").is_null())
        << "a pick closes the picker";
    EXPECT_EQ(Cake(lines.To("clipboard"))["layers"].size(), 3u) << "the three-tier template";
    EXPECT_EQ(Cake(lines.To("clipboard", 2))["layers"].size(), 2u)
        << "one undo gives back the cake from before";
    EXPECT_TRUE(lines.To("state")["errors"].empty()) << lines.To("state");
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
    const auto selections = lines.All("selection");
    ASSERT_EQ(selections.size(), 4u);
    EXPECT_EQ(selections[0]["decors"], 1) << "the tapped decoration is selected";
    EXPECT_EQ(selections[2]["decors"], 1) << "a decoration of the pasted cake is selected";
    for (const auto& s : {selections[1], selections[3]}) {
        EXPECT_EQ(s["decors"], 0) << s;
        EXPECT_EQ(s["deadDecors"], 0) << s;
        EXPECT_EQ(s["deadGarnitures"], 0) << s;
    }
    EXPECT_TRUE(lines.To("state")["errors"].empty()) << lines.To("state");
}

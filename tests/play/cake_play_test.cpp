// The live cake in the real game, through the designer's clipboard: a cake
// pasted with tiers of heights 1, 0.8 and 0.6 at scale 1 stands them at
// y 0, -0.798 and -1.396, turned 0, 90 and 180 degrees (the lowest 15 more, as
// its own turn asks), with the plate and the
// table under the lowest; copying it gives the stored layout back byte for
// byte. A line of this test ("stack") turns the designer's own copied cake into
// that stack; "tiers" reads where the tiers stand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/profile.h"
#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/decor_info.h"
#include "cake/item_defs.h"
#include "cake/layer_info.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/tier_parts.h"
#include "camera/game_camera.h"
#include "designer/cake_editor_base.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"
#include "dev/dev_target.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "play_script.h"

namespace {

using Json = nlohmann::json;

CakeModel* LiveCake() {
    CakeEditorBase* editor = CakeEditorBase::instanse();
    return editor ? editor->cakeModel.get() : nullptr;
}

// The first decoration standing relative to the scene's controller (on the table), and the one on
// the cake farthest from its axis, each with its parent and its world position; the camera's turn.
Json TableDecor() {
    CakeModel* cake = LiveCake();
    Json out = Json::object();
    if (!cake) return out;
    float farthest = -1.f;
    for (const auto& ref : cake->cakeDecors) {
        CakeDecor* decor = ref.get();
        if (!decor || !decor->decorInfo) continue;
        const bool onTable = decor->decorInfo->relatedLayer == DecorInfo::kRelativeToController;
        const glm::vec3 p = decor->transform().position();
        engine::Node* parent = decor->node().parent();
        const Json entry = {{"parent", parent ? parent->name() : ""}, {"world", {p.x, p.y, p.z}}};
        const float radius = glm::length(
            glm::vec2(decor->transform().localPosition().x, decor->transform().localPosition().z));
        if (onTable && !out.contains("table")) out["table"] = entry;
        if (!onTable && radius > farthest) {
            farthest = radius;
            out["cake"] = entry;
        }
    }
    if (GameCamera* camera = GameCamera::instance()) out["yaw"] = camera->angles.y;
    return out;
}

void RegisterCakeLines() {
    DevCommands::Register("decors",
                          [](DevDriver&, const DevLine&) { return DevAnswer::Ok(TableDecor()); });
    // The shipped cake whose last decoration stands on the table, on the clipboard to paste.
    DevCommands::Register("tablecake", [](DevDriver& dev, const DevLine&) {
        const auto text = engine::Engine::Get().resources().LoadText("HCLevels/sweetstart/3/cake");
        if (!text) return DevAnswer::Fail("no cake sweetstart/3");
        dev.target().SetClipboard(*text);
        return DevAnswer::Ok();
    });
    DevCommands::Register("stack", [](DevDriver& dev, const DevLine&) {
        std::string error;
        auto cake = CakeInfo::FromJSON(dev.target().clipboard(), &error);
        if (!cake || cake->layerInfos.size() < 3) return DevAnswer::Fail("the copied cake has not three tiers: " + error);
        cake->layerInfos.resize(3);
        const float heights[] = {1.f, 0.8f, 0.6f};
        for (std::size_t i = 0; i < 3; ++i) {
            cake->layerInfos[i]->scale = 1.f;
            cake->layerInfos[i]->height = heights[i];
            cake->layerInfos[i]->rotation = 0.f;
            cake->layerInfos[i]->tilt = 0.f;
        }
        // The lowest tier turned 15 degrees more, the top one first in the base order.
        cake->layerInfos[2]->rotation = 15.f;
        cake->layerInfos[0]->baseOrderPriority = 3;
        const std::string text = cake->GetJSON();
        dev.target().SetClipboard(text);
        return DevAnswer::Ok({{"text", text}});
    });
    DevCommands::Register("tiers", [](DevDriver&, const DevLine&) {
        CakeModel* cake = LiveCake();
        if (!cake) return DevAnswer::Fail("no cake");
        Json tiers = Json::array();
        for (auto& layer : cake->cakeLayers)
            if (layer)
                tiers.push_back({{"y", layer->transform().localPosition().y},
                                 {"yaw", layer->transform().localEulerAngles().y}});
        auto y = [](const engine::Ref<engine::Node>& n) { return n ? n->transform().localPosition().y : 1e9f; };
        return DevAnswer::Ok({{"tiers", tiers}, {"plate", y(cake->plateParent)}, {"table", y(cake->tableParent)}});
    });
}

// "ribbon IGNORE": the copied cake's top tier gets its shape's first topping, made 0.3 thick in
// the catalogue, and first ribbon, set 0.5 above its height range and ignoring the thickness when
// IGNORE is 1. "ribbonscale": the live top tier's ribbon width.
void RegisterRibbonLines() {
    DevCommands::Register("ribbon", [](DevDriver& dev, const DevLine& line) {
        std::string error;
        auto cake = CakeInfo::FromJSON(dev.target().clipboard(), &error);
        if (!cake || cake->layerInfos.empty()) return DevAnswer::Fail("no copied cake: " + error);
        LayerInfo& top = *cake->layerInfos[0];
        const auto base = Datas::GetBaseById(top.baseId);
        if (!base) return DevAnswer::Fail("the top tier has no base");
        for (auto& topping : Datas::toppingDefs)
            if (topping->shape == base->shape) {
                auto thick = std::make_shared<ToppingDef>(*topping);
                thick->thickness = 0.3f;
                topping = thick;
                top.toppingId = thick->id;
                break;
            }
        for (const auto& ribbon : Datas::ribbonDefs)
            if (ribbon->shape == base->shape) {
                top.ribbonId = ribbon->id;
                top.ribbonOffset = ribbon->heightOffset.max + 0.5f;
                break;
            }
        if (top.toppingId == 0 || top.ribbonId == 0)
            return DevAnswer::Fail("no topping or ribbon for " + base->shape);
        top.ribbonIgnoreThickness = DevInteger(line.args.at(0), "0 or 1") == 1;
        dev.target().SetClipboard(cake->GetJSON());
        const auto ribbon = Datas::GetRibbonById(top.ribbonId);
        return DevAnswer::Ok({{"max", ribbon->heightOffset.max}});
    });
    DevCommands::Register("ribbonscale", [](DevDriver&, const DevLine&) {
        CakeModel* cake = LiveCake();
        CakeLayer* top = cake && !cake->cakeLayers.empty() ? cake->cakeLayers[0].get() : nullptr;
        CakeRibbon* ribbon = top ? top->cakeRibbon.get() : nullptr;
        if (!ribbon || !ribbon->scaleNode) return DevAnswer::Fail("the top tier has no ribbon");
        return DevAnswer::Ok({{"scale", ribbon->scaleNode->transform().localScale().x},
                              {"height", ribbon->scaleNode->transform().localPosition().y}});
    });
}

}  // namespace

// A decoration placed relative to the scene's controller stands on the table, which stays still
// when the camera turns the cake: in the coloring level, and in the designer after the cake was
// pasted and after a whole-cake undo and redo built it again.
TEST(CakePlay, ADecorationOnTheTableStaysWhenTheCakeTurns) {
    RegisterCakeLines();
    auto moved = [](const Json& before, const Json& after, const char* key) {
        float most = 0.f;
        for (int i = 0; i < 3; ++i)
            most = std::max(most, std::abs(after[key]["world"][i].get<float>() -
                                           before[key]["world"][i].get<float>()));
        return most;
    };
    const std::string turn = "drag 100 450 450 450 1\nwait 2\n";
    {
        const auto dir = FreshGameFolder("frostory-cake-table-level");
        int exitCode = 0;
        const auto lines =
            PlayScript(dir, kOnboard + "level 0 2\nwait 3\ndecors\n" + turn + "decors\nstate\n",
                       &exitCode, {}, {}, 540, 960);
        Profile::Reset();
        std::filesystem::remove_all(dir);
        const Json &before = lines.To("decors"), &after = lines.To("decors", 2);
        ASSERT_TRUE(before.contains("table") && before.contains("cake")) << before;
        EXPECT_EQ(before["table"]["parent"], "HCSilhouetteEditor");
        EXPECT_GT(moved(before, after, "cake"), 0.01f) << "the cake turned";
        EXPECT_LT(moved(before, after, "table"), 1e-4f) << after;
        EXPECT_EQ(LoggedErrors(lines.Last("state")), Json::array());
    }
    {
        const auto dir = FreshGameFolder("frostory-cake-table-designer");
        int exitCode = 0;
        const auto lines = PlayScript(
            dir,
            "step 10\ntablecake\nclick PasteButton\nwait 1\ndecors\n" + turn +
                "decors\nclick UndoButton\nwait 1\nclick RedoButton\nwait 1\ndecors\nstate\n",
            &exitCode, "LevelDesign", {}, 540, 960);
        Profile::Reset();
        std::filesystem::remove_all(dir);
        const Json &pasted = lines.To("decors"), &turned = lines.To("decors", 2),
                   &redone = lines.To("decors", 3);
        ASSERT_TRUE(pasted.contains("table") && redone.contains("table")) << pasted << redone;
        EXPECT_EQ(pasted["table"]["parent"], "CakeEditor");
        EXPECT_GT(moved(pasted, turned, "cake"), 0.01f) << "the cake turned";
        EXPECT_LT(moved(pasted, turned, "table"), 1e-4f) << turned;
        EXPECT_EQ(redone["table"]["parent"], pasted["table"]["parent"]);
        EXPECT_LT(moved(pasted, redone, "table"), 1e-4f) << redone;
        EXPECT_EQ(LoggedErrors(lines.Last("state")), Json::array());
    }
}

TEST(CakePlay, PastedTiersStackByTheirHeightsAndCopyBackByteForByte) {
    const auto dir = FreshGameFolder("frostory-cake-stack");
    RegisterCakeLines();
    int exitCode = 0;
    const auto lines =
        PlayScript(dir,
                   "step 10\nclick AddLayer\nstep 3\nclick AddLayer\nstep 3\nclick CopyButton\n"
                   "stack\nclick PasteButton\nwait 1\ntiers\nclick CopyButton\nclipboard\nstate\n",
                   &exitCode, "LevelDesign", {}, 540, 960);
    Profile::Reset();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(exitCode, 0) << lines.back();

    const auto& stacked = lines.To("tiers");
    const auto& tiers = stacked["tiers"];
    ASSERT_EQ(tiers.size(), 3u) << stacked;
    const float ys[] = {0.f, -0.798f, -1.396f}, yaws[] = {0.f, 90.f, 180.f + 15.f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(tiers[i]["y"].get<float>(), ys[i], 1e-5f);
        // The angle read back may come as -180 for 180.
        EXPECT_NEAR(std::remainder(tiers[i]["yaw"].get<float>() - yaws[i], 360.f), 0.f, 1e-3f);
    }
    EXPECT_NEAR(stacked["plate"].get<float>(), -1.396f, 1e-5f);
    EXPECT_NEAR(stacked["table"].get<float>(), -1.396f, 1e-5f);

    const std::string pasted = lines.To("stack")["text"], copied = lines.To("clipboard")["text"];
    EXPECT_EQ(copied, pasted) << "copied back byte for byte";
    EXPECT_NE(copied.find("\"rot\":15\n,"), std::string::npos) << copied;
    EXPECT_NE(copied.find("\"baseOrderPriority\":\"3\",\n"), std::string::npos) << copied;
    EXPECT_EQ(LoggedErrors(lines.Last("state")), Json::array());
}

// In the designer's background strip: a background that wants a table, chosen for a cake without
// one, brings the catalogue's outdoor table; one that does not takes the table away again.
TEST(CakePlay, ABackgroundThatWantsATableBringsOneAndAnotherTakesItAway) {
    const auto dir = FreshGameFolder("frostory-cake-table");
    int exitCode = 0, tableId = 0;
    const std::string folders = "DesignerUI/EditModePanel/Content/", backgrounds = "DesignerUI/EditSubModePanel/Content/";
    const auto lines = PlayScript(
        dir,
        "step 10\nclick CopyButton\nclipboard\nclick \"Item (Background)\"\nstep 30\n"
        "click " +
            folders + "Item1\nstep 30\nclick " + backgrounds +
            "Item0\nstep 60\n"
            "click CopyButton\nclipboard\n"
            "click " +
            folders + "Item0\nstep 30\nclick " + backgrounds +
            "Item0\nstep 60\n"
            "click CopyButton\nclipboard\nstate\n",
        &exitCode, "LevelDesign",
        [&tableId] {
            if (auto table = Datas::GetTableByName("outsidetable_white")) tableId = table->id;
        },
        540, 960);
    Profile::Reset();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(exitCode, 0) << lines.back();
    auto member = [](const Json& line, const std::string& name) -> std::string {
        const std::string text = line["text"];
        const auto at = text.find("\"" + name + "\":");
        if (at == std::string::npos) return {};
        return text.substr(at, text.find('\n', at) - at);
    };
    // The cake as it starts, then with the first background of folder 1, then of folder 0.
    const auto &start = lines.To("clipboard"), &wanting = lines.To("clipboard", 2),
               &without = lines.To("clipboard", 3);
    EXPECT_EQ(member(start, "tableId"), "\"tableId\":0,") << "a cake without a table";
    ASSERT_NE(tableId, 0) << "the catalogue's outdoor table";
    EXPECT_EQ(member(wanting, "backgroundId"), "\"backgroundId\":\"grassglade\",");
    EXPECT_EQ(member(wanting, "tableId"), "\"tableId\":" + std::to_string(tableId) + ",");
    EXPECT_EQ(member(without, "backgroundId"), "\"backgroundId\":\"roll\",");
    EXPECT_EQ(member(without, "tableId"), "\"tableId\":0,");
    EXPECT_EQ(member(without, "tableColors"), "") << without["text"];
    EXPECT_EQ(LoggedErrors(lines.Last("state")), Json::array());
}

// A ribbon on a topping 0.3 thick is 1.3 times as wide, or 1 when it ignores the thickness; a
// height offset above the ribbon's range is stored at the top of the range.
TEST(CakePlay, ARibbonWidensWithItsToppingAndItsOffsetIsStoredWithinRange) {
    const auto dir = FreshGameFolder("frostory-cake-ribbon");
    RegisterRibbonLines();
    int exitCode = 0;
    const auto lines = PlayScript(dir,
                                  "step 10\nclick CopyButton\nribbon 0\nclick PasteButton\nwait 1\n"
                                  "ribbonscale\nclick CopyButton\nclipboard\n"
                                  "ribbon 1\nclick PasteButton\nwait 1\nribbonscale\nstate\n",
                                  &exitCode, "LevelDesign", {}, 540, 960);
    Profile::Reset();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(exitCode, 0) << lines.back();
    EXPECT_NEAR(lines.To("ribbonscale")["scale"].get<float>(), 1.3f, 1e-5f);
    EXPECT_NEAR(lines.To("ribbonscale", 2)["scale"].get<float>(), 1.f, 1e-5f)
        << "ignoring the thickness";
    const float max = lines.To("ribbon 0")["max"];
    EXPECT_NEAR(lines.To("ribbonscale")["height"].get<float>(), max, 1e-6f);
    std::string error;
    const auto saved = CakeInfo::FromJSON(lines.To("clipboard")["text"].get<std::string>(), &error);
    ASSERT_TRUE(saved && !saved->layerInfos.empty()) << error;
    EXPECT_FLOAT_EQ(saved->layerInfos[0]->ribbonOffset, max);
    EXPECT_EQ(LoggedErrors(lines.Last("state")), Json::array());
}

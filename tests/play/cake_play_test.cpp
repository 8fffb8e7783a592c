// The live cake in the real game, through the designer's clipboard: a cake
// pasted with tiers of heights 1, 0.8 and 0.6 at scale 1 stands them at
// y 0, -0.798 and -1.396, turned 0, 90 and 180 degrees (the lowest 15 more, as
// its own turn asks), with the plate and the
// table under the lowest; copying it gives the stored layout back byte for
// byte. A line of this test ("stack") turns the designer's own copied cake into
// that stack; "tiers" reads where the tiers stand.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "play_script.h"
#include "app/profile.h"
#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/layer_info.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "designer/cake_editor_base.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"
#include "dev/dev_target.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"

namespace {

using Json = nlohmann::json;

CakeModel* LiveCake() {
    CakeEditorBase* editor = CakeEditorBase::instanse();
    return editor ? editor->cakeModel.get() : nullptr;
}

void RegisterCakeLines() {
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

}  // namespace

TEST(CakePlay, PastedTiersStackByTheirHeightsAndCopyBackByteForByte) {
    const auto dir = FreshGameFolder("frostory-cake-stack");
    RegisterCakeLines();
    int exitCode = 0;
    const auto lines = PlayScript(dir,
                                  "step 10\nclick AddLayer\nstep 3\nclick AddLayer\nstep 3\nclick CopyButton\n"  // 0..5
                                  "stack\nclick PasteButton\nwait 1\ntiers\nclick CopyButton\nclipboard\nstate\n",
                                  &exitCode, "LevelDesign", {}, 540, 960, true);
    Profile::Reset();
    std::filesystem::remove_all(dir);
    ASSERT_EQ(lines.size(), 13u) << lines.back();
    EXPECT_EQ(exitCode, 0) << lines.back();

    const auto& tiers = lines[9]["tiers"];
    ASSERT_EQ(tiers.size(), 3u) << lines[9];
    const float ys[] = {0.f, -0.798f, -1.396f}, yaws[] = {0.f, 90.f, 180.f + 15.f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(tiers[i]["y"].get<float>(), ys[i], 1e-5f);
        // The angle read back may come as -180 for 180.
        EXPECT_NEAR(std::remainder(tiers[i]["yaw"].get<float>() - yaws[i], 360.f), 0.f, 1e-3f);
    }
    EXPECT_NEAR(lines[9]["plate"].get<float>(), -1.396f, 1e-5f);
    EXPECT_NEAR(lines[9]["table"].get<float>(), -1.396f, 1e-5f);

    const std::string pasted = lines[6]["text"], copied = lines[11]["text"];
    EXPECT_EQ(copied, pasted) << "copied back byte for byte";
    EXPECT_NE(copied.find("\"rot\":15\n,"), std::string::npos) << copied;
    EXPECT_NE(copied.find("\"baseOrderPriority\":\"3\",\n"), std::string::npos) << copied;
    EXPECT_EQ(LoggedErrors(lines[12]), Json::array());
}

// In the designer's background strip: a background that wants a table, chosen for a cake without
// one, brings the catalogue's outdoor table; one that does not takes the table away again.
TEST(CakePlay, ABackgroundThatWantsATableBringsOneAndAnotherTakesItAway) {
    const auto dir = FreshGameFolder("frostory-cake-table");
    int exitCode = 0, tableId = 0;
    const std::string folders = "DesignerUI/EditModePanel/Content/", backgrounds = "DesignerUI/EditSubModePanel/Content/";
    const auto lines = PlayScript(dir,
                                  "step 10\nclick CopyButton\nclipboard\nclick \"Item (Background)\"\nstep 30\n"  // 0..4
                                  "click " + folders + "Item1\nstep 30\nclick " + backgrounds + "Item0\nstep 60\n"  // 5..8
                                  "click CopyButton\nclipboard\n"                                                 // 9, 10
                                  "click " + folders + "Item0\nstep 30\nclick " + backgrounds + "Item0\nstep 60\n"  // 11..14
                                  "click CopyButton\nclipboard\nstate\n",                                         // 15..17
                                  &exitCode, "LevelDesign", [&tableId] {
                                      if (auto table = Datas::GetTableByName("outsidetable_white")) tableId = table->id;
                                  }, 540, 960, true);
    Profile::Reset();
    std::filesystem::remove_all(dir);
    ASSERT_EQ(lines.size(), 18u) << lines.back();
    EXPECT_EQ(exitCode, 0) << lines.back();
    auto member = [](const Json& line, const std::string& name) -> std::string {
        const std::string text = line["text"];
        const auto at = text.find("\"" + name + "\":");
        if (at == std::string::npos) return {};
        return text.substr(at, text.find('\n', at) - at);
    };
    EXPECT_EQ(member(lines[2], "tableId"), "\"tableId\":0,") << "a cake without a table";
    ASSERT_NE(tableId, 0) << "the catalogue's outdoor table";
    EXPECT_EQ(member(lines[10], "backgroundId"), "\"backgroundId\":\"grassglade\",");
    EXPECT_EQ(member(lines[10], "tableId"), "\"tableId\":" + std::to_string(tableId) + ",");
    EXPECT_EQ(member(lines[16], "backgroundId"), "\"backgroundId\":\"roll\",");
    EXPECT_EQ(member(lines[16], "tableId"), "\"tableId\":0,");
    EXPECT_EQ(member(lines[16], "tableColors"), "") << lines[16]["text"];
    EXPECT_EQ(LoggedErrors(lines[17]), Json::array());
}

// The cake JSON: the stored layout must come back byte for byte, and the
// reader's leniency must hold for every value form.
#include <gtest/gtest.h>

#include "cake/cake_info.h"
#include "cake_test_support.h"

namespace {

TEST(CakeJson, StoredCakeReadsAndWritesBackByteForByte) {
    const std::string stored = ReadFixture("two_tier_cake.json");
    // Stops at once if the fixture yields no text, so the comparison below has something real to
    // compare.
    ASSERT_FALSE(stored.empty());
    auto cake = ReadCake(stored);
    // The whole text is compared, so member order, tabs, line breaks and number forms are part of
    // the contract, not just the values.
    EXPECT_EQ(cake->GetJSON(), stored);
    // A second generation is as stable as the first.
    EXPECT_EQ(ReadCake(cake->GetJSON())->GetJSON(), stored);
}

TEST(CakeJson, StoredCakeReadsIntoTheDescription) {
    auto cake = ReadCake(ReadFixture("two_tier_cake.json"));
    ASSERT_EQ(cake->layerInfos.size(), 2u);
    const LayerInfo& top = *cake->layerInfos[0];
    EXPECT_FLOAT_EQ(top.rotation, 15.f);
    EXPECT_FLOAT_EQ(top.tilt, 2.5f);
    EXPECT_EQ(top.baseOrderPriority, 3);
    EXPECT_TRUE(top.ribbonIgnoreThickness);
    EXPECT_EQ(top.hiddenBaseParts, (std::vector<int>{4, 9, 17}));
    ASSERT_EQ(top.garnitureInfos.size(), 2u);
    EXPECT_EQ(top.garnitureInfos[0]->scale, glm::vec3(0.f));
    EXPECT_FLOAT_EQ(top.garnitureInfos[1]->snapOverride.heightOffset, -0.005f);
    EXPECT_TRUE(cake->layerInfos[1]->baseNonColorizable);
    EXPECT_EQ(cake->layerInfos[1]->offset, glm::vec3(0.01f, 0.f, -0.004f));
    ASSERT_EQ(cake->decorInfos.size(), 2u);
    // Stacking is stored at both ends: the lower decoration lists the ids on top of it, and the
    // next line checks the upper one's link back.
    EXPECT_EQ(cake->decorInfos[0]->stackedDecorsInstanceIds, (std::vector<int>{2, 5}));
    EXPECT_EQ(cake->decorInfos[1]->connectedDecorInstanceId, 1);
    ASSERT_EQ(cake->garnitureGroups.size(), 1u);
    // The first number is the tier and the second the garnish's instance id within it.
    EXPECT_EQ(cake->garnitureGroups[0]->garnitures[1], GarnitureKey(0, 3));
    EXPECT_TRUE(cake->overrideEnvironmentScale);
    EXPECT_FLOAT_EQ(cake->numberScale, 1.2f);
    // Fill flags are run-time state: never stored, all clear after reading.
    EXPECT_FALSE(top.isPiecesColorized[0]);
    EXPECT_FALSE(cake->decorInfos[0]->isColorized);
}

TEST(CakeJson, FillFlagsAreNeverWritten) {
    const std::string stored = ReadFixture("two_tier_cake.json");
    auto cake = ReadCake(stored);
    // Sets the flags throughout the cake, then adds two hints, so a flag that slipped into the
    // output would make it differ from the stored text.
    cake->SetColorized();
    cake->decorInfos[0]->isHinted = true;
    cake->layerInfos[0]->isPiecesHinted[3] = true;
    EXPECT_EQ(cake->GetJSON(), stored);
}

TEST(CakeJson, EmptyCakeHasExactlyTheAlwaysWrittenMembers) {
    // Built from an empty object rather than by default, because a default cake may take its plate
    // from the catalogue and the plate id would then depend on other data.
    CakeInfo cake(*engine::JsonNode::Parse("{}"));
    // Empty lists are still written, with their brackets on separate lines, and the last member
    // keeps its comma. Strict JSON forbids that comma, so the output needs a reader that accepts
    // it. The number scale is absent because it is one.
    EXPECT_EQ(cake.GetJSON(),
              "{\n"
              "\t\"layers\":[\n"
              "\t],\n"
              "\t\"decors\":[\n"
              "\t],\n"
              "\t\"LDInid\":0,\n"
              "\t\"plateId\":0,\n"
              "\t\"backgroundId\":\"roll\",\n"
              "\t\"tableId\":0,\n"
              "}");
}

TEST(CakeJson, TierRotationCarriesItsCommaOnTheNextLineAndPriorityIsQuoted) {
    LayerInfo layer(1);
    // The rotation must not be zero here, so that the member and its unusual line break show up in
    // the text.
    layer.rotation = 15.f;
    layer.height = 0.11f;
    layer.baseOrderPriority = 3;
    const std::string json = layer.GetJSON();
    EXPECT_NE(json.find("\t\t\"hg\":0.11,\n\t\t\"rot\":15\n,\t\t\"garnitures\":[\n"),
              std::string::npos)
        << json;
    // The number is written as a quoted text, while the reader takes both forms, as the unquoted 4
    // in the leniency cases shows.
    EXPECT_NE(json.find("\t\t\"baseOrderPriority\":\"3\",\n\t}"), std::string::npos) << json;

    // The tier is wrapped in a cake because the read helper starts from a complete cake text.
    CakeInfo cake;
    cake.layerInfos.push_back(std::make_shared<LayerInfo>(layer));
    auto back = ReadCake(cake.GetJSON());
    EXPECT_FLOAT_EQ(back->layerInfos[0]->rotation, 15.f);
    EXPECT_EQ(back->layerInfos[0]->baseOrderPriority, 3);
    EXPECT_EQ(back->GetJSON(), cake.GetJSON());
}

TEST(CakeJson, FloatsUseTheInvariantGeneralFormAtSevenDigits) {
    // Seven significant digits turn 123456789 into 1.234568E+08. The switch to an exponent on the
    // small side lies between 0.0001, which stays plain, and 0.00001, which does not. Negative
    // zero loses its sign.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.5f, "0.5"}, {1.f / 3.f, "0.3333333"}, {123456789.f, "1.234568E+08"}, {0.00001f, "1E-05"},
        {-0.f, "0"},   {-22.5f, "-22.5"},        {0.0001f, "0.0001"},
    };
    for (const auto& c : cases) {
        LayerInfo layer;
        // The topping angle just serves as a carrier for the value. The search includes the key
        // and the closing comma, so a longer number that begins with the same digits would not
        // pass.
        layer.toppingAngle = c.value;
        EXPECT_NE(layer.GetJSON().find(std::string("\"toppingAngle\":") + c.text + ",\n"),
                  std::string::npos)
            << c.text;
    }
}

TEST(CakeJson, NumberScaleIsKeptToThreeDecimalsAndLeftOutNearOne) {
    // The test for being near one uses the value before rounding: 1.00005 is left out, while
    // 1.0004 is far enough away to be written and then rounds to 1. The value 0.8125 is exact in
    // binary, so it is a true tie and becomes 0.812, not 0.813.
    const struct {
        float scale;
        const char* written;  // null: not written
        float readBack;
    } cases[] = {
        {1.00005f, nullptr, 1.f},
        {1.2f, "1.2", 1.2f},
        {1.0004f, "1", 1.f},
        {0.8125f, "0.812", 0.812f},  // the tie goes to the even neighbour
    };
    for (const auto& c : cases) {
        CakeInfo cake;
        cake.numberScale = c.scale;
        const std::string json = cake.GetJSON();
        const auto at = json.find("\"numberScale\":");
        if (!c.written) {
            EXPECT_EQ(at, std::string::npos) << c.scale;
        } else {
            // Includes the closing brace, which also fixes the number scale as the last member of
            // the cake.
            EXPECT_NE(json.find(std::string("\"numberScale\":") + c.written + ",\n}"),
                      std::string::npos)
                << json;
        }
        // Reading back gives the rounded value, so a scale such as 0.8125 changes once on its
        // first save.
        EXPECT_FLOAT_EQ(ReadCake(json)->numberScale, c.readBack) << c.scale;
    }
}

TEST(CakeJson, ReaderIsLenientWithEveryValueForm) {
    // Each row brings its own check, so a new value form needs just a text and the fields it
    // should affect.
    const struct {
        const char* text;
        std::function<void(const CakeInfo&)> check;
    } cases[] = {
        {R"({"backgroundId":"Roll"})",
         [](const CakeInfo& c) { EXPECT_EQ(c.backgroundId, "roll"); }},
        {R"({"backgroundId":""})", [](const CakeInfo& c) { EXPECT_EQ(c.backgroundId, "roll"); }},
        {R"({})",
         [](const CakeInfo& c) {
             EXPECT_EQ(c.backgroundId, "roll");
             EXPECT_EQ(c.plateId, 0);  // no catalogue default for stored cakes
             EXPECT_FLOAT_EQ(c.numberScale, 1.f);
         }},
        {R"({"numberScale":""})", [](const CakeInfo& c) { EXPECT_FLOAT_EQ(c.numberScale, 1.f); }},
        {R"({"layers":[{}]})",
         [](const CakeInfo& c) {
             EXPECT_EQ(c.layerInfos[0]->shape, "Round");
             EXPECT_FLOAT_EQ(c.layerInfos[0]->scale, 1.f);
         }},
        {R"({"layers":[{"sh":"","sc":""}]})",
         [](const CakeInfo& c) {
             // Empty texts behave like missing members and fall back to the defaults of the row
             // above.
             EXPECT_EQ(c.layerInfos[0]->shape, "Round");
             EXPECT_FLOAT_EQ(c.layerInfos[0]->scale, 1.f);
         }},
        {R"({"layers":[{"sc":"1.5e0","baseId":"2.5","toppingId":"7","hg":"abc"}]})",
         [](const CakeInfo& c) {
             EXPECT_FLOAT_EQ(c.layerInfos[0]->scale, 1.5f);  // quoted floats read too
             EXPECT_EQ(c.layerInfos[0]->baseId, 0);          // not an integer
             // A quoted integer is accepted, while the quoted 2.5 in the same tier is not cut down
             // to 2 but gives 0.
             EXPECT_EQ(c.layerInfos[0]->toppingId, 7);
             // Text that is no number reads as zero without an error, and the other members of the
             // tier are still read.
             EXPECT_FLOAT_EQ(c.layerInfos[0]->height, 0.f);
         }},
        {R"({"layers":[{"baseOrderPriority":4}]})",
         [](const CakeInfo& c) { EXPECT_EQ(c.layerInfos[0]->baseOrderPriority, 4); }},
        {R"({"overrideCamera":2,"overrideEnvironmentScale":2,"isPlateWhole":"1"})",
         [](const CakeInfo& c) {
             EXPECT_FALSE(c.overrideCamera);  // flags are true only for 1 ...
             EXPECT_TRUE(
                 c.overrideEnvironmentScale);  // ... except this one, true for any non-zero integer
             EXPECT_TRUE(c.isPlateWhole);
         }},
        {R"({"layers":[{"baseWhole":true}]})",
         [](const CakeInfo& c) { EXPECT_FALSE(c.layerInfos[0]->baseWhole); }},
        {R"({"plateColors":[{"c":"#FFFFFF"},{"r":2,"m":1}]})",
         [](const CakeInfo& c) {
             // Missing indices become -1 and not 0, because 0 is a valid index. A missing color
             // text stays absent, which is different from an empty one.
             EXPECT_EQ(c.plateColors[0].rendererIndex, -1);
             EXPECT_EQ(c.plateColors[0].materialIndex, -1);
             EXPECT_FALSE(c.plateColors[1].colorHexString.has_value());
         }},
        {R"({"decors":[{"id":3}]})",
         [](const CakeInfo& c) {
             EXPECT_EQ(c.decorInfos[0]->scale,
                       glm::vec3(0.f));  // a missing "scl" is the zero scale
         }},
        {R"({"decors":[{"pos":{"x":1}}]})",
         [](const CakeInfo& c) { EXPECT_EQ(c.decorInfos[0]->pos, glm::vec3(1.f, 0.f, 0.f)); }},
        {R"({"layers":[{"garnitures":[{"snapOvrd":{"ao":3}}]}]})",
         [](const CakeInfo& c) {
             // A partly given object is filled up with zeros; the missing height offset does not
             // discard the angle.
             EXPECT_FLOAT_EQ(c.layerInfos[0]->garnitureInfos[0]->snapOverride.angleOffset, 3.f);
             EXPECT_FLOAT_EQ(c.layerInfos[0]->garnitureInfos[0]->snapOverride.heightOffset, 0.f);
         }},
        {R"({"garnitureGroups":[{"id":2,"garnitures":[{"l":1},{"i":4}]}]})",
         [](const CakeInfo& c) {
             // The missing half of a key reads as 0, in either position.
             EXPECT_EQ(c.garnitureGroups[0]->garnitures[0], GarnitureKey(1, 0));
             EXPECT_EQ(c.garnitureGroups[0]->garnitures[1], GarnitureKey(0, 4));
         }},
        // Member order does not matter and unknown members are ignored.
        {R"({"tableId":2,"unknown":[1,2,{"x":1}],"plateId":3})",
         [](const CakeInfo& c) {
             EXPECT_EQ(c.tableId, 2);
             EXPECT_EQ(c.plateId, 3);
         }},
        // Blanks anywhere, trailing commas and a comma starting a line.
        {"{ \"layers\" : [ { \"rot\" : 15 \r\n , \"sh\":\"High\" , } , ] , }",
         [](const CakeInfo& c) {
             // These forms are not just tolerance: the writer itself puts a comma at the start of
             // a line after a rotation and leaves commas before closing brackets.
             EXPECT_FLOAT_EQ(c.layerInfos[0]->rotation, 15.f);
             EXPECT_EQ(c.layerInfos[0]->shape, "High");
         }},
    };
    for (const auto& c : cases) {
        // Adds the row's text to a failure message, as the checks inside the lambdas do not say
        // which row they belong to.
        SCOPED_TRACE(c.text);
        c.check(*ReadCake(c.text));
    }
}

TEST(CakeJson, OptionalMembersAreLeftOutWhenEmptyOrDefault) {
    // No colors, scale, group or snap values are given, so the text below is the smallest form of
    // a garnish.
    GarnitureInfo garniture(2, 30.f, 0.01f, 1, 4);
    const std::string json = garniture.GetJSON();
    EXPECT_EQ(json,
              "\t\t{\n"
              "\t\t\t\"id\":2,\n"
              "\t\t\t\"a\":30,\n"
              "\t\t\t\"h\":0.01,\n"
              "\t\t\t\"l\":1,\n"
              "\t\t\t\"inid\":4,\n"
              "\t\t}");

    DecorInfo decor(5, {0.f, 0.1f, 0.f}, {0.f, 90.f, 0.f}, 0, 1);
    // The ids are written as small objects in one line, not as plain numbers.
    decor.stackedDecorsInstanceIds = {4, 9};
    EXPECT_NE(decor.GetJSON().find("\t\t\"stInids\":[{\"id\":4},{\"id\":9}],\n"),
              std::string::npos);
    // The unit scale has to be written out: the reader takes a missing "scl" as zero, so a
    // decoration saved without it would come back with no size.
    EXPECT_NE(decor.GetJSON().find("\t\t\"scl\":{\"x\":1,\"y\":1,\"z\":1},\n"), std::string::npos);

    // Below the threshold an offset counts as none.
    LayerInfo layer;
    // One millionth is not exactly zero, so this shows that the writer compares against a small
    // threshold.
    layer.offset = {1e-6f, 0.f, 0.f};
    EXPECT_EQ(layer.GetJSON().find("\"off\""), std::string::npos);
}

TEST(CakeJson, TextsAreEscapedAndOrdinaryTextsComeOutUnchanged) {
    CakeInfo cake;
    auto layer = std::make_shared<LayerInfo>(1);
    // Puts a quote, a backslash, a line break and a tab into one text; left unescaped, the quote
    // would end the text early and damage the rest of the cake.
    layer->shape = "Ro\"und\\ \n\ttier";
    layer->baseThumbnailColor = "#FF00AA";
    cake.layerInfos.push_back(layer);
    cake.backgroundId = "сад/grass";  // non-ASCII and a slash pass as they are
    // Color texts are stored as given, without a check for hex digits, so they need escaping just
    // like names.
    cake.plateColors.emplace_back(0, 0, std::string("#12\"34"));

    const std::string json = cake.GetJSON();
    EXPECT_NE(json.find("\"sh\":\"Ro\\\"und\\\\ \\n\\ttier\","), std::string::npos) << json;
    EXPECT_NE(json.find("\"backgroundId\":\"сад/grass\","), std::string::npos) << json;
    EXPECT_NE(json.find("\"baseThumbnailColor\":\"#FF00AA\","), std::string::npos) << json;

    auto back = ReadCake(json);
    // Comparing with the original text shows that reading undoes the escaping exactly; the
    // writer's output alone could not show that.
    EXPECT_EQ(back->layerInfos[0]->shape, layer->shape);
    EXPECT_EQ(back->plateColors[0].colorHexString, std::string("#12\"34"));
    // Writing again must not escape a second time, or backslashes would pile up with each save.
    EXPECT_EQ(back->GetJSON(), json);
}

}  // namespace

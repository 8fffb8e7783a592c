// The fill recording's text: what is written, what reads back, and what a
// read refuses.

#include <gtest/gtest.h>

#include <stdexcept>

#include "coloring/recorder/hc_record.h"

namespace {

// One record of every kind, with values that a float must carry exactly.
HCRecordsList AllKinds() {
    // The order of the pushes matters: the round-trip test reaches into the list by position, with
    // the base at 0, the decor at 3, the garniture at 4, the group at 5 and the background at 8. A
    // new kind belongs at the end, and the expected size of 9 grows with it.
    HCRecordsList list;
    auto base = std::make_shared<HCBaseRecord>();
    // 12.5 and -33.25 are exact in binary, while 0.1, 0.025 and 0.4567 are not, so the text must
    // carry enough digits to give the same float back.
    base->cameraAngles = {12.5f, -33.25f, 0.f};
    base->cameraPan = {0.1f, 0.025f, -0.3f};
    base->cameraDistance = 0.4567f;
    base->layerIndex = 1;
    base->partIndex = 3;
    list.records.push_back(base);
    auto topping = std::make_shared<HCToppingRecord>();
    topping->layerIndex = 2;
    list.records.push_back(topping);
    auto ribbon = std::make_shared<HCRibbonRecord>();
    ribbon->partIndex = 0;
    list.records.push_back(ribbon);
    auto decor = std::make_shared<HCDecorRedord>();
    decor->decorIndex = 2;
    list.records.push_back(decor);
    auto garniture = std::make_shared<HCGarnitureRecord>();
    garniture->layerIndex = 1;
    garniture->garnitureIndex = 4;
    list.records.push_back(garniture);
    auto group = std::make_shared<HCDecorGroupRecord>();
    group->decorGroupIndex = 7;
    list.records.push_back(group);
    list.records.push_back(std::make_shared<HCPlateRecord>());
    list.records.push_back(std::make_shared<HCTableRecord>());
    list.records.push_back(std::make_shared<HCBackgroundRecord>());
    return list;
}

TEST(HCRecordsList, AnEmptyListWritesTheBareFrameAndReadsBackEmpty) {
    EXPECT_EQ(HCRecordsList().ToJSON(), "{\"records\":[]}");
    EXPECT_TRUE(HCRecordsList("{\"records\":[]}").records.empty());
    // A missing "records" key counts as an empty list and does not throw.
    EXPECT_TRUE(HCRecordsList("{}").records.empty());
}

TEST(HCRecordsList, EveryKindReadsBackAsItselfWithTheSameText) {
    const std::string text = AllKinds().ToJSON();
    // Any blank written earlier, such as one after a colon, would be found first and break the
    // equality, so this holds the text before the tag to the compact form.
    EXPECT_EQ(text.find(' '), text.find(", Frostory") + 1) << "the first blank is the type tag's own";
    // The nested camera objects close with a brace, a comma and a quote, so the first "},{" is the
    // seam between records 0 and 1; the + 1 keeps the closing brace of record 0.
    const std::string first = text.substr(0, text.find("},{") + 1);
    EXPECT_EQ(first,
              "{\"records\":[{\"typeStr\":\"HCBaseRecord, Frostory.Coloring\",\"cameraAngles\":{\"x\":12.5,\"y\":-33.25,"
              "\"z\":0},\"cameraPan\":{\"x\":0.1,\"y\":0.025,\"z\":-0.3},\"cameraDistance\":0.4567,\"layerIndex\":1,"
              "\"partIndex\":3}");
    HCRecordsList read(text);
    ASSERT_EQ(read.records.size(), 9u);
    // Comparing the whole text again covers the written fields of all nine records, including
    // those not checked one by one below.
    EXPECT_EQ(read.ToJSON(), text);
    auto* base = dynamic_cast<HCBaseRecord*>(read.records[0].get());
    ASSERT_NE(base, nullptr);
    // Exact equality on purpose: a tolerance would hide digits lost in the text.
    EXPECT_EQ(base->cameraPan.y, 0.025f);
    EXPECT_EQ(base->cameraDistance, 0.4567f);
    EXPECT_NE(dynamic_cast<HCDecorRedord*>(read.records[3].get()), nullptr);
    auto* garniture = dynamic_cast<HCGarnitureRecord*>(read.records[4].get());
    ASSERT_NE(garniture, nullptr);
    EXPECT_EQ(garniture->garnitureIndex, 4);
    EXPECT_EQ(dynamic_cast<HCDecorGroupRecord*>(read.records[5].get())->decorGroupIndex, 7);
    EXPECT_NE(dynamic_cast<HCBackgroundRecord*>(read.records[8].get()), nullptr);
}

// Only a kind the reader does not know refuses the whole recording; a position that names
// nothing (a negative one too) reads as it stands and is left to the replay.
TEST(HCRecordsList, AReadRefusesUnknownKindsWholeAndKeepsPositionsThatNameNothing) {
    const std::string good = "{\"typeStr\":\"HCPlateRecord, Frostory.Coloring\",\"partIndex\":-1}";
    EXPECT_EQ(HCRecordsList("{\"records\":[" + good + "]}").records.size(), 1u);
    // The second tag has the right suffix but names the list, not a record, so a matching suffix
    // alone must not pass. The valid record in front shows that one good entry does not save the
    // rest.
    for (const char* record : {"{\"typeStr\":\"System.IO.File, mscorlib\"}",
                               "{\"typeStr\":\"HCRecordsList, Frostory.Coloring\"}"})
        EXPECT_ANY_THROW(HCRecordsList("{\"records\":[" + good + "," + record + "]}")) << record;
    EXPECT_ANY_THROW(HCRecordsList("not json"));

    const HCRecordsList read(
        "{\"records\":[" + good +
        ",{\"typeStr\":\"HCBaseRecord, Frostory.Coloring\",\"layerIndex\":-1,\"partIndex\":0},"
        "{\"typeStr\":\"HCDecorRedord, Frostory.Coloring\",\"decorIndex\":-2},"
        "{\"typeStr\":\"HCTableRecord, Frostory.Coloring\",\"partIndex\":-5}]}");
    ASSERT_EQ(read.records.size(), 4u);
    // The -2 and -5 below differ from -1, so a reader that clamped negatives to -1 would fail
    // here.
    EXPECT_EQ(dynamic_cast<HCBaseRecord*>(read.records[1].get())->layerIndex, -1);
    EXPECT_EQ(dynamic_cast<HCDecorRedord*>(read.records[2].get())->decorIndex, -2);
    EXPECT_EQ(dynamic_cast<HCTableRecord*>(read.records[3].get())->partIndex, -5);
}

}  // namespace

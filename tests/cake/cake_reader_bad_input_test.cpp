// Whatever text reaches the cake reader ends as a cake or as a clear error:
// truncated and corrupted stored cakes, hostile nesting and values of the
// wrong type never crash it.
#include <gtest/gtest.h>

#include <random>

#include "cake/cake_info.h"
#include "cake_test_support.h"

namespace {

// Reads `text`; a rejected text must say why. Returns whether a cake came out.
bool ReadsOrExplains(const std::string& text) {
    std::string error;
    auto cake = CakeInfo::FromJSON(text, &error);
    if (!cake) {
        EXPECT_FALSE(error.empty());
        return false;
    }
    // Whatever was read can be written and read again.
    EXPECT_TRUE(CakeInfo::FromJSON(cake->GetJSON()));
    return true;
}

TEST(CakeReaderBadInput, EveryTruncationOfAStoredCakeIsACakeOrAnError) {
    const std::string stored = ReadFixture("two_tier_cake.json");
    ASSERT_FALSE(stored.empty());
    int rejected = 0;
    for (std::size_t length = 0; length < stored.size(); ++length)
        if (!ReadsOrExplains(stored.substr(0, length))) ++rejected;
    // Almost every prefix is unbalanced, so nearly all must be refused rather than misread.
    EXPECT_GT(rejected, static_cast<int>(stored.size()) - 3);
}

TEST(CakeReaderBadInput, CorruptedBytesNeverCrashTheReader) {
    const std::string stored = ReadFixture("two_tier_cake.json");
    std::mt19937 random(20261228);
    const char noise[] = {'{',  '}',  '[', ']', ',', ':', '"',
                          '\\', '\0', 'x', '1', '-', 'e', '\xff'};
    for (int round = 0; round < 400; ++round) {
        std::string text = stored;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e)
            text[random() % text.size()] = noise[random() % sizeof noise];
        ReadsOrExplains(text);
    }
}

TEST(CakeReaderBadInput, DeepNestingIsAnErrorNotACrash) {
    const std::string deep =
        "{\"layers\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    std::string error;
    EXPECT_FALSE(CakeInfo::FromJSON(deep, &error));
    EXPECT_FALSE(error.empty());

    // Nesting the reader allows is read, the extra levels ignored.
    const std::string nested =
        "{\"layers\":[[[[{\"baseId\":1}]]]],\"decors\":[{\"pos\":{\"x\":{\"y\":[1]}}}]}";
    auto cake = ReadCake(nested);
    EXPECT_EQ(cake->layerInfos.size(), 1u);
    EXPECT_EQ(cake->layerInfos[0]->baseId, 0);
    EXPECT_EQ(cake->decorInfos[0]->pos, glm::vec3(0.f));
}

TEST(CakeReaderBadInput, ValuesOfTheWrongTypeReadAsDefaults) {
    const char* texts[] = {
        R"({"layers":5,"decors":"x","decorGroups":{"id":1},"garnitureGroups":true})",
        R"({"layers":[1,"a",null,[]],"decors":[false]})",
        R"({"layers":[{"garnitures":{"id":1},"baseColors":"red","sc":{},"sh":[1],"off":7,"hiddenBaseParts":"1, 2"}]})",
        R"({"decors":[{"stInids":[1,{"id":"x"}],"colors":[1,[2]],"rot":"up","scl":null}]})",
        R"({"numberScale":"big","plateId":1e3,"tableId":-2147483649,"backgroundId":{"a":1}})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        auto cake = ReadCake(text);
        for (const auto& layer : cake->layerInfos) {
            EXPECT_EQ(layer->shape, "Round");
            EXPECT_TRUE(layer->garnitureInfos.empty());
        }
        EXPECT_EQ(cake->backgroundId, "roll");
        EXPECT_EQ(cake->tableId, 0);
        EXPECT_TRUE(CakeInfo::FromJSON(cake->GetJSON()));
    }
}

TEST(CakeReaderBadInput, TextsThatAreNotCakesAreRefusedWithAReason) {
    const char* texts[] = {"",           "   ",    "[]", "42", "\"cake\"", "null", "{\"layers\":[}",
                           "{\"a\":1}}", "{'a':1}"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(CakeInfo::FromJSON(text, &error));
        EXPECT_NE(error.find("CakeInfo: "), std::string::npos) << error;
    }
}

}  // namespace

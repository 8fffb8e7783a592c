#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/collection_extensions.h"
#include "base/folder_data.h"
#include "base/json_utils.h"
#include "base/my_utils.h"
#include "base/range2.h"
#include "base/string_extension.h"
#include "base/vector_extension.h"

namespace {

// Compared by all three fields, like the cake's color overrides.
struct Override {
    int renderer = 0;
    int material = 0;
    std::string color;
    bool operator==(const Override&) const = default;
};

engine::JsonNode Parse(std::string_view text) {
    return *engine::JsonNode::Parse(text);
}

}  // namespace

TEST(MyUtils, RoundToIsSinglePrecisionHalfToEven) {
    struct Case {
        float value;
        int digits;
        float expected;
    };
    const Case cases[] = {
        {2.675f, 2, 2.68f}, {0.125f, 2, 0.12f}, {2.5f, 0, 2.f},       {3.5f, 0, 4.f},
        {-2.5f, 0, -2.f},   {-3.5f, 0, -4.f},   {1.2345f, 3, 1.234f}, {7.f, 2, 7.f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MyUtils::RoundTo(c.value, c.digits), c.expected) << c.value;
    EXPECT_EQ(MyUtils::RoundTo(glm::vec3(2.675f, 0.125f, -2.5f), 2),
              glm::vec3(2.68f, 0.12f, -2.5f));
    const glm::quat q = MyUtils::RoundTo(glm::quat(0.70710677f, 0.f, 0.70710677f, 0.f), 3);
    EXPECT_EQ(q.w, 0.707f);
    EXPECT_EQ(q.y, 0.707f);
}

TEST(MyUtils, GetUnitsPicksThePluralForm) {
    const std::string one = "one", two = "two", five = "five";
    const std::pair<int, const std::string*> cases[] = {
        {11, &five}, {12, &five}, {14, &five}, {111, &five}, {1, &one},  {21, &one},  {101, &one},
        {2, &two},   {23, &two},  {104, &two}, {0, &five},   {5, &five}, {25, &five}, {-3, &two},
    };
    for (const auto& [num, form] : cases)
        EXPECT_EQ(MyUtils::GetUnits(num, one, two, five), *form) << num;
}

TEST(MyUtils, HexColors) {
    EXPECT_EQ(MyUtils::ColorToHex(engine::Color(1.f, 0.5f, 0.f, 0.3f)), "FF7F00");
    EXPECT_EQ(MyUtils::ColorToHex(engine::Color(1.5f, -0.2f, 0.0039f, 1.f)), "FF0000");
    EXPECT_EQ(MyUtils::ColorToHex(glm::u8vec4(0x12, 0xAB, 0x0F, 0x00)), "12AB0F");

    const engine::Color c = MyUtils::HexToColor("FF8000");
    EXPECT_EQ(c, engine::Color(1.f, 128 / 255.f, 0.f, 1.f));
    EXPECT_FLOAT_EQ(MyUtils::HexToColor("00000080").a, 128 / 255.f);
    // Seven characters: the seventh is ignored, alpha stays 1.
    EXPECT_EQ(MyUtils::HexToColor("ff80007"), engine::Color(1.f, 128 / 255.f, 0.f, 1.f));
    EXPECT_EQ(MyUtils::HexToColor32("10203040"), glm::u8vec4(0x10, 0x20, 0x30, 255));
    for (const char* bad : {"#FF8000", "FF80", "GG0000", ""})
        EXPECT_THROW(MyUtils::HexToColor(bad), std::invalid_argument) << bad;
    EXPECT_EQ(MyUtils::HexToColor(MyUtils::ColorToHex(glm::u8vec4(1, 2, 3, 4))),
              engine::Color(1 / 255.f, 2 / 255.f, 3 / 255.f, 1.f));
}

TEST(Collections, ArrayFunctions) {
    const std::vector<int> a = {3, 1, 4};
    EXPECT_TRUE(ArrayExtension::Contains(a, 4));
    EXPECT_FALSE(ArrayExtension::Contains(a, 5));
    EXPECT_TRUE(ArrayExtension::Contains(a, [](int v) { return v > 3; }));
    EXPECT_FALSE(ArrayExtension::Exists(a, [](int v) { return v > 4; }));
    EXPECT_EQ(ArrayExtension::CreateExtendedArray(a, 1), (std::vector<int>{3, 1, 4, 1}));
    EXPECT_EQ(ArrayExtension::CreateExtendedArray(a, std::vector<int>{5, 9}),
              (std::vector<int>{3, 1, 4, 5, 9}));
    EXPECT_EQ(ArrayExtension::GetNewArrayWithoutElement(a, 1), (std::vector<int>{3, 4}));
    EXPECT_THROW(ArrayExtension::GetNewArrayWithoutElement(a, 3), std::out_of_range);
    EXPECT_EQ(ArrayExtension::FirstOrDefault(a), 3);
    EXPECT_EQ(ArrayExtension::LastOrDefault(std::vector<bool>{}), false);
    EXPECT_EQ(ArrayExtension::FirstOrDefault(std::vector<std::string>{}), "");
}

TEST(Collections, ListFunctions) {
    std::vector<int> list = {5, 6, 7};
    EXPECT_EQ(ListExtensions::First(list), 5);
    EXPECT_EQ(ListExtensions::Last(list), 7);
    ListExtensions::RemoveFirst(list);
    ListExtensions::RemoveLast(list);
    EXPECT_EQ(list, std::vector<int>{6});
    ListExtensions::RemoveLast(list);
    EXPECT_TRUE(ListExtensions::IsEmpty(list));
    EXPECT_THROW(ListExtensions::First(list), std::out_of_range);
    EXPECT_THROW(ListExtensions::Last(list), std::out_of_range);
    EXPECT_THROW(ListExtensions::RemoveFirst(list), std::out_of_range);
    EXPECT_EQ(ListExtensions::FirstOrDefault(list), 0);

    struct Item {
        std::string name;
        int score;
    };
    const std::vector<Item> items = {{"a", 2}, {"b", 9}, {"c", 9}, {"d", -1}};
    EXPECT_EQ(ListExtensions::Max(
                  items, [](const Item& i) { return i.score; }, 0),
              9);
    EXPECT_EQ(ListExtensions::Min(
                  items, [](const Item& i) { return i.score; }, 0),
              -1);
    int calls = 0;
    const std::vector<Item> none;
    EXPECT_EQ(ListExtensions::Max(
                  none,
                  [&](const Item& i) {
                      ++calls;
                      return i.score;
                  },
                  42),
              42);
    EXPECT_EQ(calls, 0);
}

TEST(Collections, SameElementsIgnoresMultiplicity) {
    const Override a{0, 0, "#FF0000"}, b{0, 1, "#FF0000"}, a2{0, 0, "#FF0001"};
    const std::vector<Override> aab = {a, a, b}, abb = {a, b, b}, ab = {a, b}, ba = {b, a},
                                aa2 = {a, a2};
    EXPECT_TRUE(ListExtensions::SameElements(aab, abb));
    EXPECT_FALSE(ListExtensions::SameSequence(aab, abb));
    EXPECT_TRUE(ListExtensions::SameElements(ab, ba));
    EXPECT_FALSE(ListExtensions::SameSequence(ab, ba));
    EXPECT_TRUE(ListExtensions::SameSequence(ab, ab));
    EXPECT_FALSE(ListExtensions::SameElements(ab, aa2));
    EXPECT_FALSE(ListExtensions::SameElements(ab, aab));
    EXPECT_FALSE(ListExtensions::SameElements<Override>(nullptr, &ab));
    EXPECT_FALSE(ListExtensions::SameSequence<Override>(&ab, nullptr));
}

TEST(Collections, TryGetSubValue) {
    const std::map<std::string, std::map<int, std::string>> bundles = {
        {"cakes", {{1, "base"}, {2, "cream"}}}};
    std::string value = "stale";
    EXPECT_TRUE(DictionaryExtensions::TryGetSubValue(bundles, std::string("cakes"), 2, value));
    EXPECT_EQ(value, "cream");
    EXPECT_FALSE(DictionaryExtensions::TryGetSubValue(bundles, std::string("cakes"), 3, value));
    EXPECT_EQ(value, "");
    value = "stale";
    EXPECT_FALSE(DictionaryExtensions::TryGetSubValue(bundles, std::string("plates"), 1, value));
    EXPECT_EQ(value, "");
}

TEST(StringExtension, OneOfAndBlanks) {
    EXPECT_TRUE(StringExtension::IsOneOf("Tier", "Decor", "Tier"));
    EXPECT_FALSE(StringExtension::IsOneOf("tier", "Decor", "Tier"));
    EXPECT_TRUE(StringExtension::IsOneOf("b", {"a", "b"}));
    const std::pair<const char*, const char*> cases[] = {
        {"  two   words ", "two words"},
        {"one", "one"},
        {"", ""},
        {"    ", ""},
        {"tab\there  x", "tab\there x"},
        {"line\n  break", "line\n break"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(StringExtension::RemoveMultiWhiteSpaces(in), out) << in;
}

TEST(VectorExtension, Approximately) {
    EXPECT_EQ(VectorExtension::MulComponents({1, 2, 3}, {4, 5, -6}), glm::vec3(4, 10, -18));
    EXPECT_EQ(VectorExtension::SetY({1, 2, 3}, 9), glm::vec3(1, 9, 3));
    EXPECT_TRUE(VectorExtension::Approximately({1000.f, 0.f, 1.f}, {1000.0005f, 0.f, 1.f}));
    EXPECT_FALSE(VectorExtension::Approximately({1000.f, 0.f, 1.f}, {1000.01f, 0.f, 1.f}));
    EXPECT_FALSE(VectorExtension::Approximately({0.f, 0.f, 0.f}, {0.f, 1e-30f, 0.f}));
    EXPECT_TRUE(VectorExtension::Approximately({0.124f, 1.f, 2.f}, {0.1201f, 1.f, 2.f}, 2));
    EXPECT_FALSE(VectorExtension::Approximately({0.126f, 1.f, 2.f}, {0.1201f, 1.f, 2.f}, 2));
}

TEST(Range2, InRangeAndClamp) {
    const Tortavia::Range2 r{1.f, 3.f};
    EXPECT_TRUE(r.InRange(1.f));
    EXPECT_TRUE(r.InRange(3.f));
    EXPECT_FALSE(r.InRange(3.01f));
    EXPECT_EQ(r.Clamp(5.f), 3.f);
    EXPECT_EQ(r.Clamp(-5.f), 1.f);
    EXPECT_EQ(r.Clamp(2.f), 2.f);
    const Tortavia::Range2 inverted{3.f, 1.f};
    // Inverted: above max wins over below min.
    EXPECT_EQ(inverted.Clamp(2.f), 1.f);
    EXPECT_EQ(inverted.Clamp(5.f), 1.f);
    EXPECT_EQ(inverted.Clamp(0.f), 3.f);
}

TEST(JSONUtils, ReadsTolerantlyAndWritesCompactly) {
    const engine::JsonNode node =
        Parse(R"({"p":{"x":"1.5","y":2,},"r":{"min":0.25,"max":"bad"},"n":null})");
    EXPECT_EQ(JSONUtils::GetVector3(node["p"]), glm::vec3(1.5f, 2.f, 0.f));
    EXPECT_EQ(JSONUtils::GetVector3(node["missing"]), glm::vec3(0.f));
    EXPECT_EQ(JSONUtils::GetVector3(node["n"], {1, 1, 1}), glm::vec3(1.f));
    EXPECT_EQ(JSONUtils::GetVector3(node["p"], {7, 7, 7}), glm::vec3(1.5f, 2.f, 0.f));
    EXPECT_EQ(JSONUtils::GetRange(node["r"]), (Tortavia::Range2{0.25f, 0.f}));
    EXPECT_EQ(JSONUtils::GetRange(node["missing"]), (Tortavia::Range2{0.f, 0.f}));

    EXPECT_EQ(JSONUtils::GetJSON(glm::vec3(1.f, -0.5f, 123456789.f)),
              R"({"x":1,"y":-0.5,"z":1.234568E+08})");
    EXPECT_EQ(JSONUtils::GetJSON(Tortavia::Range2{0.1f, 2.f}), R"({"min":0.1,"max":2})");
    const glm::vec3 v(0.3f, 1e-7f, -42.125f);
    EXPECT_EQ(JSONUtils::GetVector3(Parse(JSONUtils::GetJSON(v))), v);

    EXPECT_EQ(FolderData(Parse(R"({"name":"Flowers"})")).id, "Flowers");
    EXPECT_STREQ(FolderData::emptyFolder, "None");
}

/*
 * Pins down a JSON reader that is looser than the standard and a writer that is strict. Parsing
 * accepts trailing commas, a member without a value and booleans in odd letter case, yet refuses
 * broken structure with a reason. Lookups chain through missing members as null nodes, and scalars
 * are converted when read, giving the caller's fallback where they do not fit. The writer is
 * checked against nlohmann::json as an independent strict reader.
 */
#include "engine/storage/json_node.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace engine {
namespace {

// A failed parse is reported, but the test goes on with a null node: ASSERT macros cannot be used
// in a function that returns a value.
JsonNode ParseOk(std::string_view text) {
    std::string error;
    auto node = JsonNode::Parse(text, &error);
    EXPECT_TRUE(node.has_value()) << error << " in " << text;
    return node.value_or(JsonNode());
}

// The layout the game's hand-written writers produce: tabs, a comma after
// every last member, a comma at the start of a line, a quoted integer.
TEST(JsonNode, ReadsTheHandWrittenRecordLayout) {
    const JsonNode root = ParseOk(
        "{\n\t\"layers\":[\n\t{\n\t\t\"sh\":\"Round\",\n\t\t\"rot\":15\n,\t\t\"baseOrderPriority\":\"3\",\n\t},\n\t],\n"
        "\t\"hidden\":True,\n\t\"empty\":,\n\t\"last\":\"x\",\n}");
    ASSERT_TRUE(root.isObject());
    const JsonNode& layer = root["layers"][0];
    EXPECT_EQ(layer["sh"].AsString(), "Round");
    EXPECT_EQ(layer["rot"].AsFloat(), 15.f);
    EXPECT_EQ(layer["baseOrderPriority"].AsInt(), 3);
    EXPECT_TRUE(root["hidden"].AsBool());
    // Has tells a member without a value from one that is absent, as both read as null.
    EXPECT_TRUE(root.Has("empty"));
    EXPECT_TRUE(root["empty"].isNull());
    EXPECT_EQ(root["empty"].AsInt(7), 7);
    EXPECT_EQ(root["last"].AsString(), "x");
    // The comma after the only layer adds no second, null element.
    EXPECT_EQ(root["layers"].size(), 1u);
}

TEST(JsonNode, KeepsMemberOrderAndFindsMissingAsNull) {
    const JsonNode root = ParseOk(R"({"z":1,"a":2,"m":{"q":[1,2,3,],},})");
    ASSERT_EQ(root.members().size(), 3u);
    // Order is that of the text; a map sorted by key would put "a" first.
    EXPECT_EQ(root.members()[0].first, "z");
    EXPECT_EQ(root.members()[1].first, "a");
    EXPECT_EQ(root.members()[2].first, "m");
    EXPECT_TRUE(root["nope"].isNull());
    EXPECT_TRUE(root["nope"]["deeper"][3].isNull());
    EXPECT_EQ(root["m"]["q"][2].AsInt(), 3);
    // Index 3 is one past the three elements and reads as null.
    EXPECT_TRUE(root["m"]["q"][3].isNull());
    EXPECT_EQ(root["nope"].AsString("fallback"), "fallback");
}

TEST(JsonNode, ConvertsScalarsOnRead) {
    // One text read four ways. An integer read never truncates or wraps: 2.5 gives the fallback
    // -1, not 2, and 4294967295 fits the unsigned read but not the int, while one more gives the
    // unsigned fallback 7. Exponent form is refused too, though 1.234568E+08 is a whole number.
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
        std::uint32_t asUInt;
        // Nonzero numbers are true even when too large for an int; text that is neither number nor
        // boolean gives the fallback.
        bool asBool;
    };
    // Fallbacks are -1 / -1 / 7 / false, so a bad number shows as its default.
    const Case cases[] = {
        {"\"12\"", 12, 12.f, 12u, true},
        {"12", 12, 12.f, 12u, true},
        {"2.5", -1, 2.5f, 7u, true},
        {"\"abc\"", -1, -1.f, 7u, false},
        {"\"\"", -1, -1.f, 7u, false},
        {"4294967295", -1, 4294967295.f, 4294967295u, true},
        {"4294967296", -1, 4294967296.f, 7u, true},
        {"-1", -1, -1.f, 7u, true},
        {"1.234568E+08", -1, 123456800.f, 7u, true},
        {"1E-05", -1, 1e-5f, 7u, true},
        {"FALSE", -1, -1.f, 7u, false},
        {"tRuE", -1, -1.f, 7u, true},
        {"0", 0, 0.f, 0u, false},
    };
    for (const Case& c : cases) {
        // The text is pasted in unquoted, so a case that means a string brings its own quotes:
        // {"v":"12"} against {"v":12}.
        const std::string doc = std::string("{\"v\":") + c.text + "}";
        // Held by value, because the parsed tree is a temporary that is gone after this statement.
        const JsonNode v = ParseOk(doc)["v"];
        EXPECT_EQ(v.AsInt(-1), c.asInt) << c.text;
        EXPECT_FLOAT_EQ(v.AsFloat(-1.f), c.asFloat) << c.text;
        EXPECT_EQ(v.AsUInt(7u), c.asUInt) << c.text;
        EXPECT_EQ(v.AsBool(false), c.asBool) << c.text;
    }
}

TEST(JsonNode, DecodesEscapesToUtf8) {
    // In a raw string the escapes reach the parser undecoded; the last element holds a real tab,
    // which strict JSON forbids.
    const JsonNode root = ParseOk(R"(["a\"b\\c\/d\n\t", "\u0416\u00e9", "\ud83c\udf82", "\ud800x", "raw	tab"])");
    EXPECT_EQ(root[0].AsString(), "a\"b\\c/d\n\t");
    EXPECT_EQ(root[1].AsString(), "\xD0\x96\xC3\xA9");
    // The surrogate pair joins into one code point: 0x10000 + 0x3C * 0x400 + 0x382 = U+1F382, four
    // bytes in UTF-8.
    EXPECT_EQ(root[2].AsString(), "\xF0\x9F\x8E\x82");
    EXPECT_EQ(root[3].AsString(), "\xEF\xBF\xBDx");  // a lone surrogate becomes U+FFFD
    EXPECT_EQ(root[4].AsString(), "raw\ttab");
}

TEST(JsonNode, RejectsMalformedTextWithAReason) {
    // Marks where the tolerance ends: a comma may follow the last element, as in [1,2,3,], but
    // "[,]" has no element before it.
    const char* bad[] = {"", "{", "[1,2", "{\"a\":1 \"b\":2}", "{\"a\":\"unterminated}", "{a:1}",
                         "[1] 2", "{\"a\":[}]", "\"\\u12\"", ",", "[,]"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(JsonNode::Parse(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(JsonNode, DeepNestingIsAnErrorNotACrash) {
    for (const char open : {'[', '{'}) {
        std::string text;
        // The brackets are never closed, so the search for "deep" below shows that depth stopped
        // the parser and not the missing end.
        for (int i = 0; i < 100'000; ++i) text += open == '[' ? "[" : "{\"a\":";
        std::string error;
        EXPECT_FALSE(JsonNode::Parse(text, &error).has_value());
        EXPECT_NE(error.find("deep"), std::string::npos) << error;
    }
    // Up to the limit is fine.
    std::string ok(JsonNode::kMaxDepth, '[');
    // Closed properly, so this text and the next differ by one level only and depth alone decides.
    ok += std::string(JsonNode::kMaxDepth, ']');
    EXPECT_TRUE(JsonNode::Parse(ok).has_value());
    std::string over(JsonNode::kMaxDepth + 1, '[');
    over += std::string(JsonNode::kMaxDepth + 1, ']');
    EXPECT_FALSE(JsonNode::Parse(over).has_value());
}

// The serializer's output is strict JSON that any reader accepts, and reading
// it back gives the same tree.
TEST(JsonNode, WritesCompactOrderedStrictJson) {
    JsonNode root = JsonNode::MakeObject();
    root.Set("sc", JsonNode::MakeNumber("1.07"));
    root.Set("name", JsonNode::MakeString("Tort \"Napoleon\"\n\x01"));
    root.Set("td", JsonNode::MakeBool(true));
    root.Set("list", JsonNode::MakeArray());
    // Text that is not a number is written as 0, which keeps the output valid.
    root.Set("bad", JsonNode::MakeNumber("abc"));
    root.Set("nothing", JsonNode());
    root.Set("sc", JsonNode::MakeNumber("2"));  // replaced in place
    // Set returns the stored node, so the nested object and its list are filled in place.
    JsonNode& nested = root.Set("o", JsonNode::MakeObject());
    JsonNode& list = nested.Set("k", JsonNode::MakeArray());
    list.Push(JsonNode::MakeNumber("1"));
    list.Push(JsonNode::MakeNumber("-2.5"));

    const std::string text = root.ToJson();
    EXPECT_EQ(text,
              "{\"sc\":2,\"name\":\"Tort \\\"Napoleon\\\"\\n\\u0001\",\"td\":true,\"list\":[],\"bad\":0,"
              "\"nothing\":null,\"o\":{\"k\":[1,-2.5]}}");
    const auto strict = nlohmann::json::parse(text);  // throws on invalid JSON
    EXPECT_EQ(strict["name"], "Tort \"Napoleon\"\n\x01");
    // Parsing and writing again must give the same bytes, so order and values both survive.
    EXPECT_EQ(ParseOk(text).ToJson(), text);
}

TEST(JsonNode, EscapeCoversEveryControlCharacter) {
    for (int c = 0; c < 0x20; ++c) {
        // Built by length, so that character 0 gives a string of one character and not an empty
        // one.
        const std::string s(1, static_cast<char>(c));
        // JsonEscape leaves out the surrounding quotes. A control character it missed would make
        // the strict parser throw below.
        const std::string quoted = "\"" + JsonEscape(s) + "\"";
        EXPECT_EQ(nlohmann::json::parse(quoted).get<std::string>(), s) << c;
    }
    EXPECT_EQ(JsonEscape("\xD0\x96"), "\xD0\x96");  // UTF-8 passes through
}

}  // namespace
}  // namespace engine

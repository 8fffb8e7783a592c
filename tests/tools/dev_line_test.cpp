/*
 * Tables of inputs and expected results pin down two parsers: one cuts a script line into command,
 * arguments and remaining text, the other reads the command line's options. Refusals are covered
 * beside the accepted forms, and the usage text is searched for the commands it must list.
 */
#include "dev/dev_line.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "dev/dev_options.h"

TEST(DevLine, SplitsCommandWordsAndRest) {
    struct Case {
        const char* raw;
        const char* command;
        std::vector<std::string> args;
        const char* rest;
        const char* text;
    };
    // The rest keeps quotes, escapes and inner spacing as typed, without the spaces at either end.
    // The text is unquoted only when the rest is one quoted string: "Play Button" loses its
    // quotes, but "a" "b" keeps them, though its args are a and b.
    const std::vector<Case> cases = {
        {"tap 10 20", "tap", {"10", "20"}, "10 20", "10 20"},
        {"  step   3  ", "step", {"3"}, "3", "3"},
        {"state", "state", {}, "", ""},
        {"click \"Play Button\"", "click", {"Play Button"}, "\"Play Button\"", "Play Button"},
        {"text hello  wide world",
         "text",
         {"hello", "wide", "world"},
         "hello  wide world",
         "hello  wide world"},
        {"text \"say \\\"hi\\\"\\n\"",
         "text",
         {"say \"hi\"\n"},
         "\"say \\\"hi\\\"\\n\"",
         "say \"hi\"\n"},
        {"text \"a\" \"b\"", "text", {"a", "b"}, "\"a\" \"b\"", "\"a\" \"b\""},
        {"key left ctrl down", "key", {"left", "ctrl", "down"}, "left ctrl down", "left ctrl down"},
    };
    for (const auto& c : cases) {
        const auto line = ParseDevLine(c.raw);
        ASSERT_TRUE(line) << c.raw;
        EXPECT_EQ(line->command, c.command) << c.raw;
        EXPECT_EQ(line->args, c.args) << c.raw;
        EXPECT_EQ(line->rest, c.rest) << c.raw;
        EXPECT_EQ(DevLineText(*line), c.text) << c.raw;
    }
}

// A line with nothing to run gives an empty result, while an unclosed quote or an unknown escape
// throws, so callers can tell skipping from failure.
TEST(DevLine, BlankLinesAndCommentsAreNoLines) {
    for (const char* raw : {"", "   ", "\t", "# a comment", "   # indented"})
        EXPECT_FALSE(ParseDevLine(raw)) << raw;
    EXPECT_THROW(ParseDevLine("click \"open"), std::invalid_argument);
    EXPECT_THROW(ParseDevLine("text \"bad \\q escape\""), std::invalid_argument);
}

TEST(DevOptions, CommandLines) {
    struct Case {
        std::vector<std::string> args;
        bool parses;
        int width, height;
        bool headless;
        const char* scene;
        const char* script;
    };
    // In refused rows the values after the flag are fillers, never compared. Headless is refused
    // alone but accepted with a script, and a size needs exactly two numbers within bounds: 0x960
    // and 99999x960 both fail.
    const std::vector<Case> cases = {
        {{}, true, 540, 960, false, "", ""},
        {{"--headless", "--script", "-"}, true, 540, 960, true, "", "-"},
        {{"--size", "1080x2400", "--scene", "LevelDesign", "--script", "a.txt"},
         true,
         1080,
         2400,
         false,
         "LevelDesign",
         "a.txt"},
        {{"--headless"}, false, 0, 0, false, "", ""},
        {{"--size", "540"}, false, 0, 0, false, "", ""},
        {{"--size", "0x960"}, false, 0, 0, false, "", ""},
        {{"--size", "540x960x3"}, false, 0, 0, false, "", ""},
        {{"--size", "99999x960"}, false, 0, 0, false, "", ""},
        {{"--scene"}, false, 0, 0, false, "", ""},
        {{"--fast"}, false, 0, 0, false, "", ""},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto o = ParseDevOptions(c.args, &error);
        // Stopping here on a mismatch keeps the field checks below from reading an empty result.
        ASSERT_EQ(o.has_value(), c.parses) << ::testing::PrintToString(c.args) << " " << error;
        if (!o) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(o->width, c.width);
        EXPECT_EQ(o->height, c.height);
        EXPECT_EQ(o->headless, c.headless);
        EXPECT_EQ(o->scene, c.scene);
        EXPECT_EQ(o->script, c.script);
    }
    // Help parses with no error string supplied.
    const auto help = ParseDevOptions({"--help"}, nullptr);
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->help);
    const std::string usage = DevUsage();
    for (const char* line : {"step N", "until scene NAME", "click NAME",
                             "touch ID down|move|up X Y", "clock +SECONDS"})
        EXPECT_NE(usage.find(line), std::string::npos) << line;
}

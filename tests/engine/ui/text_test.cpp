#include "engine/ui/text.h"

#include "engine/text/font.h"
#include "engine/text/rich_text.h"
#include "engine/text/unicode.h"
#include "engine/text/text_layout.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

TextSettings Settings(float size = 40.f) {
    TextSettings s;
    s.font = Font::Default();
    s.fontSize = size;
    return s;
}

std::string Line(const std::string& text, const TextLayout& l, std::size_t i) {
    // Lines by their start indices, as the game splits a label for its underlines.
    const std::u32string u = DecodeUtf8(text);
    const int start = l.lines[i].startChar;
    const int end = i + 1 < l.lines.size() ? l.lines[i + 1].startChar : static_cast<int>(u.size());
    return EncodeUtf8(u.substr(start, end - start));
}

TEST(TextLayoutTest, WrapsAtSpacesAndReportsLineStarts) {
    ASSERT_TRUE(Font::Default());
    const TextSettings s = Settings();
    const std::string text = "Sweet cakes for every day";
    const float full = PreferredTextWidth(text, s);
    ASSERT_GT(full, 100.f);
    // Wide enough for about half of the text: two or three lines, each breaking after a space.
    const TextLayout l = LayoutText(text, s, Rect{0, 0, full * 0.55f, 1000});
    ASSERT_GE(l.lines.size(), 2u);
    EXPECT_EQ(l.lines[0].startChar, 0);
    std::string joined;
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        const std::string line = Line(text, l, i);
        if (i + 1 < l.lines.size()) {
            EXPECT_EQ(line.back(), ' ') << line;
        }
        EXPECT_LE(l.lines[i].width, full * 0.55f + 0.01f);
        joined += line;
    }
    EXPECT_EQ(joined, text);

    // A hard break always starts a line; a word longer than the width is cut.
    const TextLayout hard = LayoutText("one\ntwo", s, Rect{0, 0, 1000, 1000});
    ASSERT_EQ(hard.lines.size(), 2u);
    EXPECT_EQ(hard.lines[1].startChar, 4);
    const TextLayout cut = LayoutText("Торттортторт", s, Rect{0, 0, 60, 1000});
    EXPECT_GE(cut.lines.size(), 3u);
    for (const auto& line : cut.lines) EXPECT_LE(line.width, 60.01f);
}

TEST(TextLayoutTest, QuadsSkipWhiteSpaceButNotTheNoBreakSpace) {
    const TextSettings s = Settings();
    // "a b\u00A0c  d": two plain spaces before d.
    const std::string text = "a b\u00A0c  d";
    const TextLayout l = LayoutText(text, s, Rect{0, 0, 2000, 200});
    const auto quads = l.quads();
    ASSERT_EQ(quads.size(), 5u);  // a, b, nbsp, c, d
    const int expectedChars[] = {0, 2, 3, 4, 7};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(quads[i]->charIndex, expectedChars[i]);
    // The no-break space holds its place: a quad as wide as its advance.
    EXPECT_GT(quads[2]->quad.width, 0.f);
    EXPECT_NEAR(quads[2]->quad.width, quads[2]->advance, 1e-4f);
    // Every character advances the pen, spaces included, as the font says unshaped.
    EXPECT_EQ(l.glyphs.size(), 8u);
    for (const auto& g : l.glyphs) EXPECT_GT(g.advance, 0.f);
    EXPECT_NEAR(l.glyphs[0].advance, s.font->Advance(U'a', 40.f), 0.5f);
    EXPECT_EQ(s.font->Advance(U'\uE87D', 40.f), 0.f);  // an icon the text font lacks adds nothing
}

TEST(TextLayoutTest, RichTagsInAnyCaseStyleTheTextAndNeverShow) {
    const TextSettings s = Settings();
    struct Case {
        const char* text;
        int visible;  // quads
        bool colored;
    } cases[] = {
        {"<color=red>ab</color>", 2, true},
        {"<COLOR=RED>ab</COLOR>", 2, true},
        {"<Color=#FF00FF>ab</color>", 2, true},
        {"<COLOR=AAA>ab</COLOR>", 2, true},       // an upper-cased label: still a highlight
        {"<color=nonsense>ab</color>", 2, true},  // no color at all: the fixed highlight
        {"<B>ab</B>", 2, false},
        {"a<i>b", 5, false},  // unknown tags stay text
    };
    for (const auto& c : cases) {
        const TextLayout l = LayoutText(c.text, s, Rect{0, 0, 2000, 200});
        const auto quads = l.quads();
        EXPECT_EQ(static_cast<int>(quads.size()), c.visible) << c.text;
        for (const auto* q : quads) {
            EXPECT_EQ(q->richColor, c.colored) << c.text;
            if (c.colored) {
                EXPECT_GT(std::max({q->color.r, q->color.g, q->color.b}), 0.3f) << c.text;
            }
        }
    }
    // Bold comes from the bold face.
    const TextLayout bold = LayoutText("<b>a</b>a", s, Rect{0, 0, 2000, 200});
    ASSERT_EQ(bold.glyphs.size(), 2u);
    EXPECT_NE(bold.glyphs[0].face, bold.glyphs[1].face);
    // Indices count source characters: the second 'a' is character 8.
    EXPECT_EQ(bold.glyphs[1].charIndex, 8);
}

TEST(TextLayoutTest, AlignmentTruncationAndBestFit) {
    TextSettings s = Settings();
    const Rect box{0, 0, 600, 100};
    s.alignment = TextAnchor::MiddleCenter;
    const TextLayout centred = LayoutText("Cake", s, box);
    ASSERT_EQ(centred.lines.size(), 1u);
    const float w = centred.lines[0].width;
    EXPECT_NEAR(centred.glyphs.front().origin.x, (600.f - w) * 0.5f, 1.f);
    s.alignment = TextAnchor::LowerRight;
    const TextLayout right = LayoutText("Cake", s, box);
    EXPECT_NEAR(right.glyphs.back().origin.x + right.glyphs.back().advance, 600.f, 1.f);

    // Lines that do not fit a truncating box go; overflow keeps them.
    s.alignment = TextAnchor::UpperLeft;
    const TextLayout truncated = LayoutText("a\nb\nc\nd", s, Rect{0, 0, 600, 100});
    EXPECT_TRUE(truncated.truncated);
    EXPECT_LT(truncated.lines.size(), 4u);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(LayoutText("a\nb\nc\nd", s, Rect{0, 0, 600, 100}).lines.size(), 4u);

    // Best fit shrinks a long title until it fits on its line.
    s.bestFit = true;
    s.minSize = 10;
    s.maxSize = 80;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Truncate;
    const TextLayout fit = LayoutText("A rather long episode title", s, Rect{0, 0, 300, 100});
    EXPECT_LT(fit.fontSize, 40.f);
    EXPECT_GE(fit.fontSize, 10.f);
    EXPECT_LE(fit.extents.x, 300.01f);

    // A wrapping label with room for two lines shrinks its one long word rather than cutting it.
    s.horizontalOverflow = HorizontalWrapMode::Wrap;
    s.minSize = 24;
    s.maxSize = 44;
    const std::string word = "Раскрасить";
    const float wide = PreferredTextWidth(word, Settings(44.f));
    const Rect narrow{0, 0, wide * 0.9f, 44.f * 2.6f};
    const TextLayout whole = LayoutText(word, s, narrow);
    EXPECT_EQ(whole.lines.size(), 1u);
    EXPECT_LE(whole.extents.x, narrow.width + 0.01f);
    EXPECT_GT(whole.fontSize, 24.f);
    // With no size in the range that keeps it whole, the smallest is used and the word is cut.
    const TextLayout cut = LayoutText(word, s, Rect{0, 0, wide * 0.3f, 200.f});
    EXPECT_EQ(cut.fontSize, 24.f);
    EXPECT_GT(cut.lines.size(), 1u);
}

TEST(TextLayoutTest, IconFontDrawsIconsByCodePointAndByName) {
    TextSettings s = Settings(64);
    s.font = Font::Icons();
    ASSERT_TRUE(s.font);
    // U+E87D and the ligature "favorite" are the same heart.
    const TextLayout byCode = LayoutText("\uE87D", s, Rect{0, 0, 500, 100});
    const TextLayout byName = LayoutText("favorite", s, Rect{0, 0, 500, 100});
    ASSERT_EQ(byCode.quads().size(), 1u);
    ASSERT_EQ(byName.quads().size(), 1u);
    EXPECT_EQ(byCode.quads()[0]->glyph, byName.quads()[0]->glyph);
    EXPECT_NEAR(byName.quads()[0]->advance, 64.f, 0.5f);  // icons are square, one em
    // Characters the text font lacks come from its fallback rather than as empty boxes.
    const TextLayout arrow = LayoutText("\u21BA", Settings(), Rect{0, 0, 500, 100});
    ASSERT_EQ(arrow.quads().size(), 1u);
    EXPECT_NE(arrow.quads()[0]->glyph, 0u);
}

TEST(TextCaseTest, UnicodeCaseSearchAndCollation) {
    EXPECT_EQ(ToUpper("торт Éclair"), "ТОРТ ÉCLAIR");
    EXPECT_EQ(ToLower("ТОРТ"), "торт");
    EXPECT_EQ(FindIgnoreCase("Шоколадный ТОРТ", "торт"), std::string("Шоколадный ").size());
    EXPECT_TRUE(ContainsIgnoreCase("Strawberry Cake", "CAKE"));
    EXPECT_FALSE(ContainsIgnoreCase("Strawberry", "cake"));
    // Byte order would put "Éclair" after "Zebra" and "ёлка" after "яблоко".
    EXPECT_LT(CollationCompare("Éclair", "Zebra"), 0);
    EXPECT_LT(CollationCompare("ёлка", "яблоко"), 0);
    EXPECT_EQ(CollationCompare("a", "a"), 0);
}

TEST(Utf8Test, MalformedBytesBecomeReplacementCharacters) {
    const std::u32string u = DecodeUtf8(std::string("a\xC0\xAF"
                                                    "b\xE2\x82") +
                                        "\xF0\x9F\x8E\x82");
    // Each byte that starts no valid sequence stands for one replacement.
    const std::u32string expected{U'a',      U'\uFFFD', U'\uFFFD',    U'b',
                                  U'\uFFFD', U'\uFFFD', U'\U0001F382'};
    EXPECT_EQ(u, expected);  // an overlong slash is no slash
}

using TextComponentTest = UiTest;

TEST_F(TextComponentTest, LabelSizesItselfAndFollowsItsRectangle) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt = Box(canvas.node(), "label", {300, 100});
    Text& label = rt.node().AddComponent<Text>();
    label.SetText("Chocolate dream cake");
    const float oneLine = label.preferredWidth();
    EXPECT_GT(oneLine, 300.f);
    const std::size_t linesNarrow = label.layout().lines.size();
    EXPECT_GE(linesNarrow, 2u);
    rt.SetSizeDelta({oneLine + 1.f, 100});
    EXPECT_EQ(label.layout().lines.size(), 1u);  // current at once
    EXPECT_EQ(label.lineStarts(), std::vector<int>{0});
    EXPECT_NEAR(label.preferredHeight(), Font::Default()->lineHeight() * label.fontSize(), 0.01f);
}

}  // namespace
}  // namespace engine::test

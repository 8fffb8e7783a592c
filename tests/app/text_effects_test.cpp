#include "app/ui/text_effects.h"

#include "app/ui/attention_effects.h"
#include "app/ui/matched_label_sizes.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

#include "app/look/strings.h"
#include "engine/core/node.h"
#include "engine/storage/json_node.h"
#include "look_fixture.h"

namespace {

using TextEffectsTest = LookTest;

TEST_F(TextEffectsTest, ATrackedSymbolSkipsPlainSpacesButCountsANoBreakSpace) {
    EXPECT_EQ(UICharacterTracker::GlyphNumber(U"a  \u00A0b$", U'$'), 5 - 2);
    EXPECT_EQ(UICharacterTracker::GlyphNumber(U"$", U'$'), 0);
    EXPECT_EQ(UICharacterTracker::GlyphNumber(U"none", U'$'), -1);
}

TEST_F(TextEffectsTest, UnderlinesAreRemadeOnePerLineAfterALanguageChange) {
    Strings::Load(*engine::JsonNode::Parse(
        R"({"languages":["en","ru"],"strings":[{"key":"K","en":"short words here","ru":"one two three four five six seven eight"}]})"));
    engine::Node& root = engine::CreateNode("Root");
    root.AddComponent<engine::RectTransform>().SetSizeDelta({400.f, 400.f});
    engine::Node& labelNode = root.AddChild("Label");
    labelNode.AddComponent<engine::RectTransform>().SetSizeDelta({260.f, 400.f});
    auto& label = labelNode.AddComponent<engine::Text>();
    label.SetFontSize(40.f);
    label.SetText(Tr("K"));
    engine::Node& lines = root.AddChild("Lines");
    lines.AddComponent<engine::RectTransform>();
    engine::Node& source = lines.AddChild("Underline");
    source.AddComponent<engine::RectTransform>();
    auto& underlines = root.AddComponent<UITextUnderlines>();
    underlines.textComponent.Reset(&label);
    underlines.underlineSource.Reset(source.GetComponent<engine::RectTransform>());
    Frames(4);
    const auto before = label.layout().lines.size();
    ASSERT_GE(before, 1u);
    EXPECT_EQ(underlines.underlines().size(), before);
    Localizing::SetCurrentLanguage("ru");
    label.SetText(Tr("K"));
    Frames(4);
    const auto after = label.layout().lines.size();
    EXPECT_GT(after, before);
    EXPECT_EQ(underlines.underlines().size(), after);
    EXPECT_EQ(lines.childCount(), after + 1);  // the copies and the inactive source
}

}  // namespace

namespace {

TEST_F(TextEffectsTest, AForcedCaretShowsAtOnceEvenInTheBlinksDarkHalf) {
    engine::Node& field = engine::CreateNode("Field");
    field.AddComponent<engine::RectTransform>().SetSizeDelta({400.f, 100.f});
    auto& label = field.AddChild("Text").AddComponent<engine::Text>();
    auto& input = field.AddComponent<engine::InputField>();
    input.SetTextComponent(&label);
    input.SetTextWithoutNotify("abc");
    Frames(1);
    ASSERT_FALSE(input.isFocused());
    TextExtensions::ForceCaretVisible(input);
    EXPECT_TRUE(input.isFocused());
    EXPECT_EQ(label.caret(), 3);
    // Into the blink's dark half, then forced again: the caret is back at once.
    Seconds(engine::InputField::kCaretBlinkSeconds * 0.75f);
    ASSERT_EQ(label.caret(), -1);
    TextExtensions::ForceCaretVisible(input);
    EXPECT_EQ(label.caret(), 3);
}

}  // namespace

namespace {

// Three tab labels of one width: a word that needs a smaller size shrinks all three alike, and a
// shorter one lets them grow back together.
TEST_F(TextEffectsTest, MatchedLabelsShareTheSizeTheLongestWordFitsAt) {
    engine::Node& row = engine::CreateNode("Row");
    row.AddComponent<engine::RectTransform>().SetSizeDelta({600.f, 100.f});
    auto& sizes = row.AddComponent<MatchedLabelSizes>();
    sizes.largest = 36.f;
    sizes.smallest = 12.f;
    std::vector<engine::Text*> labels;
    for (const char* text : {"All", "Done", "Loved"}) {
        engine::Node& n = row.AddChild(text);
        n.AddComponent<engine::RectTransform>().SetSizeDelta({160.f, 88.f});
        auto& label = n.AddComponent<engine::Text>();
        label.SetFontSize(36.f);
        label.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        label.SetText(text);
        labels.push_back(&label);
        sizes.labels.emplace_back(&label);
    }
    Frames(2);
    EXPECT_EQ(sizes.sharedSize(), 36.f);
    for (auto* label : labels) EXPECT_EQ(label->layout().fontSize, 36.f) << label->text();

    labels[2]->SetText("Lieblingstorten");
    Frames(2);
    const float shared = sizes.sharedSize();
    EXPECT_LT(shared, 36.f);
    EXPECT_GE(shared, 12.f);
    for (auto* label : labels) {
        EXPECT_EQ(label->layout().fontSize, shared) << label->text();
        EXPECT_LE(label->layout().extents.x, 160.f + 1.f) << label->text();
    }

    labels[2]->SetText("Loved");
    Frames(2);
    for (auto* label : labels) EXPECT_EQ(label->layout().fontSize, 36.f) << label->text();
}

}  // namespace

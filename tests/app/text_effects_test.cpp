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

// Three tabs, each a box with its label inside: a word too long for its box widens that box while
// the row has room; in a row without the room, a word that needs a smaller size shrinks all three
// labels alike. A shorter word lets them grow back together.
TEST_F(TextEffectsTest, MatchedLabelsWidenTheirBoxesWhileThereIsRoomElseShareOneSize) {
    engine::Node& row = engine::CreateNode("Row");
    auto& room = row.AddComponent<engine::RectTransform>();
    room.SetSizeDelta({1200.f, 100.f});
    auto& sizes = row.AddComponent<MatchedLabelSizes>();
    sizes.largest = 36.f;
    sizes.smallest = 12.f;
    sizes.room = &room;
    sizes.minBoxWidth = 160.f;
    std::vector<engine::Text*> labels;
    std::vector<engine::RectTransform*> boxes;
    for (const char* text : {"All", "Done", "Loved"}) {
        engine::Node& box = row.AddChild(text);
        boxes.push_back(&box.AddComponent<engine::RectTransform>());
        boxes.back()->SetSizeDelta({160.f, 88.f});
        engine::Node& n = box.AddChild("Label");
        auto& rect = n.AddComponent<engine::RectTransform>();
        rect.StretchToParent({12.f, 0.f}, {12.f, 0.f});
        auto& label = n.AddComponent<engine::Text>();
        label.SetFontSize(36.f);
        label.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        label.SetText(text);
        labels.push_back(&label);
        sizes.labels.emplace_back(&label);
    }
    const auto expectAllAt = [&](float size) {
        for (auto* label : labels) {
            EXPECT_EQ(label->layout().fontSize, size) << label->text();
            EXPECT_LE(label->layout().extents.x, label->rectTransform().rect().width + 1.f) << label->text();
        }
    };
    Frames(2);
    EXPECT_EQ(sizes.sharedSize(), 36.f);
    expectAllAt(36.f);
    for (auto* box : boxes) EXPECT_EQ(box->sizeDelta().x, 160.f);

    labels[2]->SetText("Lieblingstorten");
    Frames(2);
    EXPECT_GT(boxes[2]->sizeDelta().x, 160.f) << "the long word's tab widens";
    EXPECT_EQ(boxes[0]->sizeDelta().x, 160.f);
    expectAllAt(36.f);

    // Too little room for every word at full size: the boxes share the room by their words' needs,
    // and the labels shrink alike.
    room.SetSizeDelta({3 * 160.f + 20.f, 100.f});
    Frames(2);
    EXPECT_LE(boxes[0]->sizeDelta().x + boxes[1]->sizeDelta().x + boxes[2]->sizeDelta().x, 3 * 160.f + 20.f);
    EXPECT_GT(boxes[2]->sizeDelta().x, boxes[1]->sizeDelta().x);
    const float shared = sizes.sharedSize();
    EXPECT_LT(shared, 36.f);
    EXPECT_GE(shared, 12.f);
    expectAllAt(shared);

    // Too little room even at the smallest size: the labels stop there and their boxes still hold
    // them, so the row grows past its room rather than its print shrinking further.
    room.SetSizeDelta({120.f, 100.f});
    Frames(2);
    expectAllAt(12.f);
    EXPECT_GT(boxes[0]->sizeDelta().x + boxes[1]->sizeDelta().x + boxes[2]->sizeDelta().x, 120.f);

    room.SetSizeDelta({1200.f, 100.f});
    labels[2]->SetText("Loved");
    Frames(2);
    expectAllAt(36.f);
}

}  // namespace

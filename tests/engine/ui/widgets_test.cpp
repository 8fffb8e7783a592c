/*
 * Builds each widget out of plain nodes on a test canvas, drives it with simulated presses, drags
 * and keystrokes, and checks both the widget's state and the events it raised. Handlers are added
 * before the input and write to local counters or vectors, so a test can tell a silent change from
 * a notified one and count repeats. Down, Up, Move and ProcessKeyboard act at once, while colour
 * fades need Frame or Frames to advance. The tests share the fixture's helpers and one press
 * position, and each makes its own canvas.
 */
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

using WidgetsTest = UiTest;
// Pointer position that hits a panel placed with no offset. A widget moved away from the middle of
// its canvas needs its own press point.
const glm::vec2 kCentre{562.5f, 1000};

TEST_F(WidgetsTest, ButtonTintsFadeByStateAndClicksOnlyWhenInteractable) {
    Canvas& canvas = MakeCanvas();
    UiImage& img = Panel(canvas.node(), "button", {300, 120});
    auto& button = img.node().AddComponent<Button>();
    button.colors.pressedColor = {0.5f, 0.5f, 0.5f, 1.f};
    int clicks = 0;
    button.OnClick.Add([&] { ++clicks; });
    Frame();
    EXPECT_EQ(img.fadeColor(), Color(1.f));

    Down(kCentre);
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Pressed);
    // Stops inside the fade, so the tint must lie strictly between white and the pressed 0.5; a
    // tint that jumped straight to its target would fail here.
    Frames(3);  // about half of the 0.1 s fade
    EXPECT_GT(img.fadeColor().r, 0.5f);
    EXPECT_LT(img.fadeColor().r, 1.f);
    // Nine frames in all since the press, enough for the fade to end while the pointer is still
    // held.
    Frames(6);
    EXPECT_NEAR(img.fadeColor().r, 0.5f, 1e-4f);
    Up(kCentre);
    EXPECT_EQ(clicks, 1);

    // The fade to the disabled tint needs frames, but the block on clicks is checked separately: a
    // full press and release must leave the count at 1.
    button.SetInteractable(false);
    Frames(8);
    EXPECT_NEAR(img.fadeColor().a, button.colors.disabledColor.a, 1e-4f);
    Down(kCentre);
    Up(kCentre);
    EXPECT_EQ(clicks, 1);
    // No frame runs between this call and the press, so being interactable again has to take
    // effect immediately.
    button.SetInteractable(true);
    Down(kCentre);
    Up(kCentre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetsTest, TogglesInAGroupKeepOneOnAndSetWithoutNotifyIsSilent) {
    Canvas& canvas = MakeCanvas();
    auto& group = canvas.node().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        // The x offsets come out as -200, 0 and 200, which puts toggle 1 under kCentre and keeps
        // the other two clear of the press.
        UiImage& img = Panel(canvas.node(), "toggle", {100, 100}, {-200.f + 200.f * i, 0});
        auto& t = img.node().AddComponent<Toggle>();
        UiImage& mark = Panel(img.node(), "check", {50, 50});
        t.SetGraphic(&mark);
        // Toggle 0 is switched on before it joins the group and before the handler is added, so
        // the group starts with one on and the change counts start at zero.
        t.SetIsOnWithoutNotify(i == 0);
        t.SetGroup(&group);
        // The index is captured by value because the loop variable changes and then goes away; the
        // vector outlives the loop and is captured by reference.
        t.OnValueChanged.Add([&changes, i](bool) { ++changes[i]; });
        toggles.push_back(&t);
    }
    Frame();
    EXPECT_EQ(group.ActiveToggles(), std::vector<Toggle*>{toggles[0]});

    // Tapping the second turns the first off; both hear of it.
    Down(kCentre);
    Up(kCentre);
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_EQ(changes, (std::vector<int>{1, 1, 0}));
    // The state flips at once, but the check marks fade, so their alpha is read only after some
    // frames.
    Frames(8);
    EXPECT_NEAR(toggles[0]->graphic()->fadeColor().a, 0.f, 1e-4f);
    EXPECT_NEAR(toggles[1]->graphic()->fadeColor().a, 1.f, 1e-4f);

    // The only toggle on cannot go off unless the group allows it.
    Down(kCentre);
    Up(kCentre);
    EXPECT_TRUE(toggles[1]->isOn());
    group.allowSwitchOff = true;
    // The same toggle that refused the tap now goes off, leaving the group with none on.
    toggles[1]->SetIsOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());

    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes[2], 0);
}

TEST_F(WidgetsTest, SliderFollowsPressAndDragAndNotifies) {
    Canvas& canvas = MakeCanvas();
    UiImage& bar = Panel(canvas.node(), "slider", {1000, 50});
    auto& slider = bar.node().AddComponent<Slider>();
    RectTransform& fillArea = Box(bar.node(), "fill area", {0, 0});
    fillArea.StretchToParent();
    UiImage& fill = Panel(fillArea.node(), "fill", {0, 0});
    // Both anchors sit on the left edge, so the fill starts with no width; the slider has to widen
    // it as the value grows.
    fill.rectTransform().SetAnchors({0, 0}, {0, 1});
    slider.SetFillRect(&fill.rectTransform());
    slider.SetRange(0, 10);
    slider.SetWholeNumbers(true);
    std::vector<float> values;
    slider.OnValueChanged.Add([&](float v) { values.push_back(v); });

    // Press positions are measured from the bar's real left edge, so that an offset divided by the
    // 1000 width gives the fraction directly.
    const float left = bar.rectTransform().worldRect().x;
    Down({left + 300, 1000});
    EXPECT_EQ(slider.value(), 3.f);
    // 720 of 1000 on a 0 to 10 range is 7.2, which whole numbers round to 7.
    Move({left + 720, 1000});
    EXPECT_EQ(slider.value(), 7.f);
    // Releasing where the drag ended changes nothing, so the list must still hold just two values.
    Up({left + 720, 1000});
    EXPECT_EQ(values, (std::vector<float>{3.f, 7.f}));
    // The fill follows the rounded value, 7 of 10 of the 1000 width, and not the pointer at 720.
    EXPECT_NEAR(fill.rectTransform().size().x, 700.f, 1e-3f);

    slider.SetValueWithoutNotify(25.f);  // clamped, silent
    EXPECT_EQ(slider.value(), 10.f);
    EXPECT_EQ(values.size(), 2u);
}

TEST_F(WidgetsTest, InputFieldTakesFocusTextAndSubmit) {
    Canvas& canvas = MakeCanvas();
    UiImage& box = Panel(canvas.node(), "field", {600, 100});
    auto& field = box.node().AddComponent<InputField>();
    RectTransform& textRect = Box(box.node(), "text", {0, 0});
    textRect.StretchToParent();
    Text& label = textRect.node().AddComponent<Text>();
    field.SetTextComponent(&label);
    RectTransform& hintRect = Box(box.node(), "placeholder", {0, 0});
    Text& hint = hintRect.node().AddComponent<Text>();
    hint.SetText("Name your cake");
    field.SetPlaceholder(&hint);
    // Long enough for the first typed strings and short enough to cut the last one.
    field.characterLimit = 12;

    std::vector<std::string> changed, submitted, ended;
    std::vector<bool> focus;
    field.OnValueChanged.Add([&](const std::string& s) { changed.push_back(s); });
    field.OnSubmit.Add([&](const std::string& s) { submitted.push_back(s); });
    field.OnEndEdit.Add([&](const std::string& s) { ended.push_back(s); });
    field.OnFocusChanged.Add([&](bool f) { focus.push_back(f); });
    Frame();
    EXPECT_TRUE(hint.node().activeSelf());

    // A tap focuses; typed text arrives in UTF-8; the caret shows in the label.
    Down(kCentre);
    Up(kCentre);
    EXPECT_TRUE(field.isFocused());
    EXPECT_TRUE(ui().wantsTextInput());
    EXPECT_TRUE(hint.node().activeSelf()) << "the hint stays until something is typed";
    ui().ProcessKeyboard({"Торт", {}, false});
    EXPECT_FALSE(hint.node().activeSelf());
    ui().ProcessKeyboard({" <b>", {}, false});
    EXPECT_EQ(field.text(), "Торт <b>");
    EXPECT_EQ(label.text(), "Торт <b>");  // markup typed is shown as typed
    // Eight characters give seven quads, since the space draws nothing. If the tag were parsed as
    // markup, fewer would be left.
    EXPECT_EQ(label.layout().quads().size(), 7u);
    // The caret is a character index: four Cyrillic letters, a space and three more make 8, though
    // the UTF-8 text takes 12 bytes.
    EXPECT_EQ(label.caret(), 8);
    // Four backspaces in one call remove the space and the three characters of the tag, and no
    // letter of the word.
    ui().ProcessKeyboard(
        {"", {Key::Backspace, Key::Backspace, Key::Backspace, Key::Backspace}, false});
    EXPECT_EQ(field.text(), "Торт");
    // Four characters are already there, so 8 of these 11 fit: the space and the digits up to 7.
    // What overflows is cut, and the rest of the input is kept.
    ui().ProcessKeyboard({" 1234567890", {}, false});
    EXPECT_EQ(field.text(), "Торт 1234567");  // the limit counts characters, not bytes

    // Return submits and also ends the edit, so both events carry the text and focus is lost
    // exactly once.
    ui().ProcessKeyboard({"", {Key::Return}, false});
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(submitted, std::vector<std::string>{"Торт 1234567"});
    EXPECT_EQ(ended, std::vector<std::string>{"Торт 1234567"});
    EXPECT_EQ(focus, (std::vector<bool>{true, false}));
    // -1 means that no caret is shown.
    EXPECT_EQ(label.caret(), -1);

    // Code changes notify unless asked not to; focus can be given from code.
    const auto before = changed.size();
    field.SetText("Hi");
    EXPECT_EQ(changed.size(), before + 1);
    field.SetTextWithoutNotify("Ho");
    EXPECT_EQ(changed.size(), before + 1);
    field.ActivateInputField();
    EXPECT_TRUE(field.isFocused());
    // Pressing elsewhere ends the edit.
    Down({20, 20});
    Up({20, 20});
    EXPECT_FALSE(field.isFocused());
    // Losing focus ends the edit too, and reports the current text even though it was set
    // silently.
    EXPECT_EQ(ended.back(), "Ho");
}

TEST_F(WidgetsTest, DropdownListsOptionsByIdentityAndChoosesOne) {
    Canvas& canvas = MakeCanvas();
    UiImage& box = Panel(canvas.node(), "dropdown", {400, 100});
    auto& dd = box.node().AddComponent<Dropdown>();
    RectTransform& captionRect = Box(box.node(), "caption", {400, 100});
    Text& caption = captionRect.node().AddComponent<Text>();
    dd.SetCaptionText(&caption);
    // Template: a panel below the box, as wide as the box, with one item (toggle + label).
    UiImage& tmpl = Panel(box.node(), "Template", {0, 300}, {0, -200});
    // Anchors spanning the parent's full width turn the template's width of 0 into the box's 400.
    tmpl.rectTransform().SetAnchors({0, 0.5f}, {1, 0.5f});
    RectTransform& itemRect = Box(tmpl.node(), "Item", {400, 100}, {0, 100});
    itemRect.node().AddComponent<UiImage>();
    itemRect.node().AddComponent<Toggle>();
    RectTransform& itemLabelRect = Box(itemRect.node(), "Label", {400, 100});
    Text& itemLabel = itemLabelRect.node().AddComponent<Text>();
    dd.SetTemplate(&tmpl.rectTransform());
    dd.SetItemText(&itemLabel);
    // Switched off once it is wired up: the template is only a pattern, and its rect still serves
    // for comparison below.
    tmpl.node().SetActive(false);

    dd.AddOptions({"Round", "Square", "High"});
    const auto square = dd.options[1];
    // Callers reorder the shared records; identity survives.
    std::swap(dd.options[0], dd.options[1]);
    // The swap goes straight to the vector, so the caption is stale until this call. The value
    // stays index 0, which now means "Square".
    dd.RefreshShownValue();
    EXPECT_EQ(caption.text(), "Square");
    EXPECT_EQ(dd.options[0], square);

    int shown = 0;
    std::vector<int> values;
    dd.OnListShown.Add([&] { ++shown; });
    dd.OnValueChanged.Add([&](int v) { values.push_back(v); });
    Down(kCentre);
    Up(kCentre);
    // Fatal checks here and below, because the rows and the list node are used right after.
    ASSERT_TRUE(dd.isExpanded());
    EXPECT_EQ(shown, 1);
    const auto items = dd.shownItems();
    ASSERT_EQ(items.size(), 3u);
    // The list stands where the template was, at its size, on top of the canvas.
    Node* list = canvas.node().Find("Dropdown List");
    ASSERT_TRUE(list);
    const Rect shownRect = list->GetComponent<RectTransform>()->worldRect();
    const Rect templateRect = tmpl.rectTransform().worldRect();
    EXPECT_NEAR(shownRect.width, 400.f, 1e-3f);
    EXPECT_NEAR(shownRect.x, templateRect.x, 1e-3f);
    EXPECT_NEAR(shownRect.y, templateRect.y, 1e-3f);
    EXPECT_TRUE(items[0]->isOn());
    Frame();

    // Tap the third row.
    const glm::vec2 third = items[2]->GetComponent<RectTransform>()->worldRect().center();
    // Row 2 is "High", which the swap did not move. The tap must report the index, update the
    // caption and close the list.
    Down(third);
    Up(third);
    EXPECT_EQ(values, std::vector<int>{2});
    EXPECT_EQ(caption.text(), "High");
    EXPECT_FALSE(dd.isExpanded());
    Frame();

    // The caption follows a silent change, while the handler hears nothing.
    dd.SetValueWithoutNotify(0);
    EXPECT_EQ(caption.text(), "Square");
    EXPECT_EQ(values.size(), 1u);

    // Tapping outside the open list closes it without a choice.
    Down(kCentre);
    Up(kCentre);
    ASSERT_TRUE(dd.isExpanded());
    Down({20, 20});
    Up({20, 20});
    EXPECT_FALSE(dd.isExpanded());
    EXPECT_EQ(values.size(), 1u);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(WidgetsTest, ACopiedRowWiresItsOwnPartsAndHasNoSubscribers) {
    Canvas& canvas = MakeCanvas();
    UiImage& row = Panel(canvas.node(), "Row", {600, 120}, {0, 200});
    UiImage& background = Panel(row.node(), "Background", {600, 120});
    auto& button = row.node().AddComponent<Button>();
    // The target is a child and not the row itself, which gives the copy an inner reference to get
    // right.
    button.SetTargetGraphic(&background);
    int originalClicks = 0;
    // Subscribed before the copy is made, so a handler carried over by Instantiate would show up
    // in this count.
    button.OnClick.Add([&] { ++originalClicks; });

    Node& copy = Instantiate(row.node(), &canvas.node());
    auto* copyRect = copy.GetComponent<RectTransform>();
    // Moves the copy from 200 above the middle to 200 below, so that a tap on it cannot hit the
    // original.
    copyRect->SetAnchoredPosition({0, -200});
    auto* copyButton = copy.GetComponent<Button>();
    ASSERT_TRUE(copyButton);
    // The copied button must point at the background inside the copy, not at the original's.
    EXPECT_EQ(copyButton->targetGraphic(), copy.Find("Background")->GetComponent<UiImage>());
    EXPECT_EQ(copyRect->size(), glm::vec2(600, 120));
    int copyClicks = 0;
    copyButton->OnClick.Add([&] { ++copyClicks; });
    Frame();

    const glm::vec2 onCopy = copyRect->worldRect().center();
    Down(onCopy);
    Up(onCopy);
    EXPECT_EQ(copyClicks, 1);
    EXPECT_EQ(originalClicks, 0);
}

}  // namespace
}  // namespace engine::test

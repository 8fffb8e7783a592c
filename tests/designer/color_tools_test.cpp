// The colour override window and its RGB editor: live previews, what Apply
// and Clear write into the descriptions, what closing puts back, and the
// channel fields and colour text.

#include <engine/render/color_space.h>
#include <engine/ui/image.h>
#include <engine/ui/input_field.h>
#include <engine/ui/slider.h>
#include <gtest/gtest.h>

#include <cmath>

#include "designer/tools/color_edit_panel.h"
#include "designer/tools/colorize_window.h"
#include "tools_fixture.h"

namespace {

// Whole bytes, as the overrides' colour text keeps them.
const glm::vec4 kCream(1.f, 230.f / 255.f, 204.f / 255.f, 1.f);
const glm::vec4 kMint(153.f / 255.f, 1.f, 204.f / 255.f, 1.f);
const glm::vec4 kRed(1.f, 0.f, 0.f, 1.f);
const glm::vec4 kBlue(0.f, 0.f, 1.f, 1.f);

// A part made from a model shows its linear factor as an sRGB colour.
glm::vec4 Shown(glm::vec4 factor) {
    return engine::LinearToSrgb(factor);
}

// The same colour to within half a byte: a colour put back through its text keeps whole bytes.
::testing::AssertionResult SameColor(glm::vec4 actual, glm::vec4 expected) {
    // The tolerance is 0.5 / 255, about 0.002, so two colours one byte step apart, 1 / 255 or
    // about 0.004, still count as different. The first channel outside it ends the comparison and
    // is named in the failure.
    for (int i = 0; i < 4; ++i)
        if (std::abs(actual[i] - expected[i]) > 0.5f / 255.f)
            return ::testing::AssertionFailure()
                   << "channel " << i << ": " << actual[i] << " is not " << expected[i];
    return ::testing::AssertionSuccess();
}

class ColorToolsTest : public toolstest::ToolsTest {
  protected:
    ColorizeWindow& Open(std::vector<CakeDecor*> parts) {
        auto* w = dynamic_cast<ColorizeWindow*>(
            WindowsManager::ShowWindow(ColorizeWindow::kName, WindowsManager::WindowLayer::Window, false));
        EXPECT_NE(w, nullptr);
        // The parts join the window after it is shown, so the wait that follows lets it take in
        // their colours before a test reads the editor or moves a slider.
        for (CakeDecor* p : parts) w->coloredObjects.emplace_back(p);
        Seconds(0.3f);
        return *w;
    }
    void Close(ColorizeWindow& w) {
        w.Close();
        Seconds(0.4f);
        EXPECT_FALSE(WindowsManager::IsWindowOpened(ColorizeWindow::kName));
    }
    // Slides the panel to a colour as the author would, channel by channel.
    void Slide(ColorizeWindow& w, glm::vec4 c) {
        // Slider values run from 0 to 1. Only red, green and blue are moved, so the alpha of `c`
        // has no effect, and the frames afterwards let the preview reach the parts.
        ColorEditPanel& p = *w.colorEditPanel;
        p.redValueSlider->SetValue(c.r);
        p.greenValueSlider->SetValue(c.g);
        p.blueValueSlider->SetValue(c.b);
        Frames(3);
    }
};

TEST_F(ColorToolsTest, OnlyAppliedColoursAreStoredAndClosingPutsBackTheRest) {
    auto info = Decor(1, 1);
    CakeDecor& a = LiveDecor(info, kCream);
    ColorizeWindow& w = Open({&a});
    EXPECT_TRUE(SameColor(w.colorEditPanel->GetColor(), Shown(kCream)))
        << "the editor starts from the part's colour";

    Slide(w, kBlue);
    // While a preview runs, GetFirstColor still answers with the recorded colour. The colours on
    // show are read through currColors, which is what the check after closing looks at.
    EXPECT_TRUE(SameColor(a.GetFirstColor(), Shown(kCream))) << "a preview is not recorded";
    Close(w);
    EXPECT_TRUE(SameColor(a.currColors()[0][0], Shown(kCream)));
    EXPECT_TRUE(info->colors.empty());

    ColorizeWindow& again = Open({&a});
    Slide(again, kRed);
    again.OnColorizeClick();
    // Blue comes after Apply and is again only a preview, so closing has to return to the applied
    // red, not to the cream the window opened with.
    Slide(again, kBlue);
    Close(again);
    // Red has only channels of 0 and 1, which come through the colour conversion and the byte text
    // unchanged, so exact equality holds here where cream needs SameColor.
    EXPECT_EQ(a.currColors()[0][0], kRed);
    ASSERT_EQ(info->colors.size(), 1u);
    EXPECT_EQ(info->colors[0].colorHexString, "#FF0000");
    EXPECT_TRUE(a.enabled()) << "the part runs again once the window is gone";
}

TEST_F(ColorToolsTest, ApplyCommitsOnlyTheChannelBeingEdited) {
    auto info = Decor(1, 1);
    CakeDecor& a = LiveDecor(info, kCream);
    ColorizeWindow& w = Open({&a});
    // The sliders now drive the emission colour. Going back to base mode below leaves the blue
    // emission as an unapplied preview, so a click on Apply has one pending colour of each kind to
    // tell apart.
    w.OnEmmissionModeEnable(true);
    Slide(w, kBlue);
    w.OnBaseModeEnable(true);
    Slide(w, kRed);
    w.OnColorizeClick();
    EXPECT_EQ(info->colors.size(), 1u);
    EXPECT_TRUE(info->emissionColors.empty()) << "the emission preview was never applied";
    Close(w);
    EXPECT_TRUE(info->emissionColors.empty());
}

TEST_F(ColorToolsTest, ClearEmptiesTheOverridesAndEachPartShowsItsOwnColourAgain) {
    auto first = Decor(1, 1), second = Decor(1, 2);
    CakeDecor& a = LiveDecor(first, kCream);
    CakeDecor& b = LiveDecor(second, kMint);
    ColorizeWindow& w = Open({&a, &b});
    Slide(w, kRed);
    w.OnColorizeClick();
    // Without this check the test could pass with Apply never reaching the second part, as its
    // overrides would be empty before Clear was clicked.
    ASSERT_FALSE(second->colors.empty());
    w.OnClearClick();
    Frames(3);
    EXPECT_TRUE(first->colors.empty());
    EXPECT_TRUE(second->colors.empty());
    EXPECT_TRUE(SameColor(b.currColors()[0][0], Shown(kMint)));
    Close(w);
    EXPECT_TRUE(SameColor(a.currColors()[0][0], Shown(kCream)));
    EXPECT_TRUE(SameColor(b.currColors()[0][0], Shown(kMint))) << "not the first part's colour";
}

TEST_F(ColorToolsTest, ADeletedPartLeavesTheWindowAtOnce) {
    CakeDecor& a = LiveDecor(Decor(1, 1), kCream);
    CakeDecor& b = LiveDecor(Decor(1, 2), kMint);
    ColorizeWindow& w = Open({&a, &b});
    // The event is raised by hand and no frame runs before the checks, so the window has to drop
    // the part inside the event itself.
    cake->OnDecorDelete.Invoke(&a);
    ASSERT_EQ(w.coloredObjects.size(), 1u);
    EXPECT_EQ(w.coloredObjects[0].get(), &b);
    // The saved colours go with the parts one for one, so the deleted part's entry must leave as
    // well, or closing could give its colour to the part that stays.
    EXPECT_EQ(w.originalBaseColors.size(), 1u);
    Close(w);
}

TEST_F(ColorToolsTest, ChannelFieldsTakeWholeBytesAndTheColourTravelsAsText) {
    // Only the red field and slider are wired up, so the panel has to work with its other controls
    // left unset.
    auto& panel = engine::CreateNode("Panel").AddComponent<ColorEditPanel>();
    panel.redValueInputField = &engine::CreateNode("R").AddComponent<engine::InputField>();
    panel.redValueSlider = &engine::CreateNode("RS").AddComponent<engine::Slider>();
    panel.SetColor({0.3f, 0.5f, 0.7f, 0.9f});
    int changes = 0;
    panel.OnColorChanged.Add([&](engine::Color) { ++changes; });

    // 300 and -1 lie outside 0 to 255, and 1e2 is refused although it would read as 100. After
    // each refusal the field shows the old value again: 0.3 * 255 = 76.5, which goes to the even
    // 76.
    for (const char* refused : {"300", "-1", "abc", "", "1e2", "nan"}) {
        panel.OnRedCaptionChanged(refused);
        EXPECT_EQ(panel.redValueInputField->text(), "76") << refused;
    }
    EXPECT_EQ(changes, 0);
    // An accepted entry rounds the untouched channels too: blue 0.7 * 255 = 178.5 becomes 178 and
    // alpha 0.9 * 255 = 229.5 becomes 230.
    panel.OnRedCaptionChanged("128");
    EXPECT_EQ(changes, 1);
    // Every channel becomes a byte: 0.5 * 255 = 127.5 goes to the even 128.
    EXPECT_EQ(panel.GetColor(), glm::vec4(128.f, 128.f, 178.f, 230.f) / 255.f);
    EXPECT_FLOAT_EQ(panel.redValueSlider->value(), 128.f / 255.f);

    panel.UpdateColor({1.f, 0.5f, 0.f, 1.f});
    panel.OnCopyClick();
    // Half green is byte 128, hex 80, and a full alpha is left out of the text.
    EXPECT_EQ(eng().input().GetClipboard(), "#FF8000");
    // In the short form each digit is doubled, so 00F8 reads as 00, 00, FF and 88, and hex 88 is
    // 136.
    eng().input().SetClipboard("#00F8");
    panel.OnPasteClick();
    EXPECT_EQ(panel.GetColor(), glm::vec4(0.f, 0.f, 1.f, 136.f / 255.f));
    eng().input().SetClipboard("sky");
    panel.OnPasteClick();
    EXPECT_EQ(panel.GetColor(), glm::vec4(0.f, 0.f, 1.f, 136.f / 255.f));
    // Reset returns to the colour given to SetColor, with its unrounded floats. UpdateColor and
    // the paste changed the current colour but not this starting point.
    panel.OnResetClick();
    EXPECT_EQ(panel.GetColor(), glm::vec4(0.3f, 0.5f, 0.7f, 0.9f));
}

}  // namespace

#include "app/look/ui_palette.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/storage/json_node.h"
#include "engine/support/listening.h"
#include "look_fixture.h"

namespace {

using UIPaletteTest = LookTest;

engine::JsonNode Parse(const char* text) { return *engine::JsonNode::Parse(text); }

TEST_F(UIPaletteTest, ShippedSchemesAreDarkThenLightAndLightIsCurrentWhenNothingIsStored) {
    const auto& schemes = UIPalette::colorSchemes();
    ASSERT_EQ(schemes.size(), 2u);
    EXPECT_EQ(schemes[UIPalette::kDark].name, "Dark");
    EXPECT_EQ(schemes[UIPalette::kLight].name, "Light");
    EXPECT_EQ(UIPalette::colorSchemeIndex(), 1);
    EXPECT_FALSE(prefs().HasKey(UIPalette::kPrefsKey));
}

TEST_F(UIPaletteTest, SwitchingStoresTheIndexAndRaisesOnceAndIgnoresTheCurrentOrAMissingScheme) {
    int raised = 0;
    const engine::testing::Listening listening1(UIPalette::OnColorSchemeChanged(), [&] { ++raised; });
    for (int ignored : {1, 5, -1, 2}) UIPalette::SetColorScheme(ignored);
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(prefs().HasKey(UIPalette::kPrefsKey));

    UIPalette::SetColorScheme("Dark");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(prefs().GetInt(UIPalette::kPrefsKey), 0);
    EXPECT_EQ(UIPalette::colorScheme().name, "Dark");
    EXPECT_THROW(UIPalette::SetColorScheme(std::string("dark")), std::runtime_error);
    EXPECT_EQ(UIPalette::colorSchemeIndex(), 0);
}

TEST_F(UIPaletteTest, ColorsReadHexWithOptionalAlphaAndMissingOnesAreMagenta) {
    UIPalette::Load(Parse(R"({"schemes":[{"name":"Dark","colors":[
        {"key":"Half","value":"FF000080"},{"key":"Opaque","value":"FF000080","alpha":1},
        {"key":"Six","value":"336699"}]},{"name":"Light","colors":[]}]})"));
    EXPECT_NEAR(UIPalette::GetColor("Half", 0).a, 128.f / 255.f, 1e-6f);
    EXPECT_EQ(UIPalette::GetColor("Opaque", 0).a, 1.f);
    EXPECT_EQ(UIPalette::GetColor("Six", 0), engine::Color(0x33 / 255.f, 0x66 / 255.f, 0x99 / 255.f, 1.f));
    for (auto [key, scheme] : {std::pair{"Six", 1}, {"Six", -1}, {"Six", 2}, {"", 0}, {"Nope", 0}})
        EXPECT_EQ(UIPalette::GetColor(key, scheme), UIPalette::kMissing) << key << " in " << scheme;
}

TEST_F(UIPaletteTest, AStoredSchemeOutsideTheShippedOnesFallsBackToTheLast) {
    prefs().SetInt(UIPalette::kPrefsKey, 7);
    EXPECT_EQ(UIPalette::colorSchemeIndex(), 1);
    EXPECT_EQ(UIPalette::GetColor("Accent"), UIPalette::GetColor("Accent", 1));
}

TEST_F(UIPaletteTest, BothSchemesCarryTheSameKeys) {
    const auto& schemes = UIPalette::colorSchemes();
    for (const auto& [key, color] : schemes[0].colors) EXPECT_TRUE(schemes[1].colors.count(key)) << key;
    for (const auto& [key, color] : schemes[1].colors) EXPECT_TRUE(schemes[0].colors.count(key)) << key;
}

// Relative luminance of an sRGB color, as contrast ratios are reckoned.
float Luminance(engine::Color c) {
    auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Contrast(engine::Color a, engine::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// A secondary pill has no shadow: its face alone must set it off the card or the ground it sits
// on, and its label must read on it.
TEST_F(UIPaletteTest, ASecondaryPillStandsOffEveryGroundAndItsLabelReadsOnIt) {
    constexpr float kFaceOffGround = 1.15f;
    constexpr float kTextOnFace = 4.5f;
    for (int scheme : {UIPalette::kDark, UIPalette::kLight}) {
        const auto face = UIPalette::GetColor("PillButtonSecondary_Normal", scheme);
        for (const char* ground : {"Ground", "Card"})
            EXPECT_GE(Contrast(face, UIPalette::GetColor(ground, scheme)), kFaceOffGround)
                << UIPalette::colorSchemes()[scheme].name << " on " << ground;
        EXPECT_GE(Contrast(face, UIPalette::GetColor("Text", scheme)), kTextOnFace)
            << UIPalette::colorSchemes()[scheme].name;
    }
}

// A window's face stands clear of the cards the scrim dims behind it, in the dark scheme too,
// where both are deep plums: a card under the scrim must come out darker than the window.
TEST_F(UIPaletteTest, AWindowStandsClearOfTheDimmedCardsBehindIt) {
    constexpr float kWindowOffDimmedCard = 1.08f;
    for (int scheme : {UIPalette::kDark, UIPalette::kLight}) {
        SCOPED_TRACE(UIPalette::colorSchemes()[scheme].name);
        const auto scrim = UIPalette::GetColor("Scrim", scheme);
        const auto card = UIPalette::GetColor("Card", scheme);
        engine::Color dimmed = card;
        for (int i = 0; i < 3; ++i) dimmed[i] = card[i] + (scrim[i] - card[i]) * scrim.a;
        const auto window = UIPalette::GetColor("Ground", scheme);
        EXPECT_GT(Luminance(window), Luminance(dimmed));
        EXPECT_GE(Contrast(window, dimmed), kWindowOffDimmedCard);
    }
}

// A part's number must read at a glance on the paper, and the picked entry's numbers on the tint
// a picked part wears, in both schemes.
TEST_F(UIPaletteTest, NumberLabelsReadOnThePaperAndOnAPickedPart) {
    constexpr float kNumberOnPaper = 10.f;
    constexpr float kPickedOnTint = 7.f;
    for (int scheme : {UIPalette::kDark, UIPalette::kLight}) {
        const auto paper = UIPalette::GetColor("OutlineObject_Unselected", scheme);
        const auto& name = UIPalette::colorSchemes()[scheme].name;
        for (const char* label : {"OutlineObject_Number", "OutlineObject_NumberSelected"})
            EXPECT_GE(Contrast(UIPalette::GetColor(label, scheme), paper), kNumberOnPaper)
                << name << " " << label;
        EXPECT_GE(Contrast(UIPalette::GetColor("OutlineObject_NumberSelected", scheme),
                           UIPalette::GetColor("OutlineObject_Selected", scheme)),
                  kPickedOnTint)
            << name;
        // A hinted part pulses from the picked tint to the hint's and back: its number reads
        // as well at every step of the pulse.
        const auto picked = UIPalette::GetColor("OutlineObject_Selected", scheme);
        const auto hinted = UIPalette::GetColor("OutlineObject_Hinted", scheme);
        for (float k : {0.25f, 0.5f, 0.75f, 1.f})
            EXPECT_GE(Contrast(UIPalette::GetColor("OutlineObject_NumberSelected", scheme),
                               glm::mix(picked, hinted, k)),
                      kPickedOnTint)
                << name << " at " << k << " of the hint's pulse";
    }
}

// The coloring canvas belongs to the screen around it: in the light scheme it is the cream paper
// of the lobby's coloring-book pictures, in the dark one a plum paper hardly off the ground, with
// light ink. In both the ink reads on the paper, and the dark
// scheme's scene sinks its backdrop while the light one leaves it as authored.
TEST_F(UIPaletteTest, TheCanvasIsPaperOfItsOwnScheme) {
    constexpr float kInkOnPaper = 7.f;
    constexpr float kDarkPaperOffGround = 1.3f;
    const engine::Color lobbyPaper{1.f, 0.992f, 0.972f, 1.f};  // the lobby's outline pictures
    for (int scheme : {UIPalette::kDark, UIPalette::kLight}) {
        SCOPED_TRACE(UIPalette::colorSchemes()[scheme].name);
        const auto paper = UIPalette::GetColor("OutlineObject_Unselected", scheme);
        EXPECT_GE(Contrast(UIPalette::GetColor("OutlineObject_Outline", scheme), paper),
                  kInkOnPaper);
    }
    const auto lightPaper = UIPalette::GetColor("OutlineObject_Unselected", UIPalette::kLight);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(lightPaper[i], lobbyPaper[i], 1.f / 255.f) << i;
    EXPECT_EQ(UIPalette::GetColor("Scene_BackdropTint", UIPalette::kLight),
              engine::Color(1.f, 1.f, 1.f, 1.f));

    const auto darkPaper = UIPalette::GetColor("OutlineObject_Unselected", UIPalette::kDark);
    const auto ground = UIPalette::GetColor("Ground", UIPalette::kDark);
    EXPECT_LT(Luminance(darkPaper), Luminance(UIPalette::GetColor("TextMuted", UIPalette::kDark)));
    EXPECT_LE(Contrast(darkPaper, ground), kDarkPaperOffGround);
    EXPECT_LT(Luminance(UIPalette::GetColor("Scene_BackdropTint", UIPalette::kDark)), 0.2f);
}

}  // namespace

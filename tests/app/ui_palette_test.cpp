#include "app/look/ui_palette.h"

#include <stdexcept>

#include "engine/storage/json_node.h"
#include "look_fixture.h"
#include "engine/support/listening.h"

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

}  // namespace

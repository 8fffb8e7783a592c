/*
 * Checks how a skin is chosen by date and language, stored as an index and overridden by a
 * developer. Two tests load their own small JSON catalogue through UISkin::Load, and the last one
 * reads the shipped skins. UISkinTimeChecker makes the choice and UISkin reports it, both through
 * static calls, so within a test each expectation depends on the steps before it.
 */
#include "app/look/ui_skin.h"

#include "app/look/strings.h"
#include "app/look/ui_skin_time_checker.h"
#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/storage/json_node.h"
#include "look_fixture.h"
#include "engine/support/listening.h"

namespace {

using UISkinTest = LookTest;

engine::JsonNode Parse(const char* text) { return *engine::JsonNode::Parse(text); }

// A date without a time means midnight, so the inclusive end 2024-01-08 still holds at 00:00:00
// and is over one second later. A bound left unset leaves that side open, and empty language lists
// admit any language.
TEST_F(UISkinTest, ConditionsHoldWithinInclusiveDatesAndForTheirLanguages) {
    UISkin::Condition winter;
    winter.startDate = UISkin::ParseDate("2023-12-20");
    winter.endDate = UISkin::ParseDate("2024-01-08");
    UISkin::Condition russian;
    russian.langsOnly = {"ru"};
    UISkin::Condition conflicted;
    // A language in both lists is refused: the exception outweighs the permission.
    conflicted.langsOnly = {"ru"};
    conflicted.langsExcept = {"ru"};
    UISkin::Condition open;
    open.startDate = UISkin::ParseDate("2030-05-01 12:00");
    struct Case {
        const UISkin::Condition* condition;
        const char* date;
        const char* lang;
        bool holds;
    };
    for (const Case& c : {Case{&winter, "2023-12-19 23:59:59", "en", false}, Case{&winter, "2023-12-20", "en", true},
                          Case{&winter, "2024-01-08", "en", true}, Case{&winter, "2024-01-08 00:00:01", "en", false},
                          Case{&russian, "1999-01-01", "ru", true}, Case{&russian, "2077-01-01", "en", false},
                          Case{&conflicted, "2024-01-01", "ru", false}, Case{&open, "2030-05-01 11:59", "en", false},
                          Case{&open, "2999-12-31", "en", true}})
        EXPECT_EQ(c.condition->Match(UISkin::ParseDate(c.date), c.lang), c.holds) << c.date << " " << c.lang;
    EXPECT_THROW(UISkin::ParseDate("20.12.2023"), std::invalid_argument);
}

TEST_F(UISkinTest, TheFirstApplyingSkinWinsElseTheDefault) {
    UISkin::Load(Parse(R"({"skins":[{"name":"Default"},
        {"name":"Winter","conditions":[{"startDate":"2026-12-20","endDate":"2027-01-08"}]},
        {"name":"AlsoWinter","conditions":[{"startDate":"2026-12-01"}]}]})"));
    int raised = 0;
    const engine::testing::Listening listening1(UISkin::OnSkinChanged(), [&] { ++raised; });
    // Skin dates are local time while the frozen clock takes UTC, so the offset is subtracted: at
    // +120 minutes, 10:00 local is frozen as 08:00. Without this the results would depend on the
    // machine's time zone.
    auto at = [&](const char* date) {
        const auto local = UISkin::ParseDate(date) - engine_->clock().LocalOffsetMinutes() * 60;
        engine_->clock().FreezeWallClock(engine::Clock::WallTime(std::chrono::seconds(local)));
        UISkinTimeChecker::CheckSkin();
        return UISkin::currentSkin().name;
    };
    // Both winter skins hold on this date and the earlier entry, index 1, wins. Default has no
    // conditions and stands first, yet it loses: it is the fallback, not a match for every date.
    EXPECT_EQ(at("2026-12-24 10:00"), "Winter");
    EXPECT_EQ(prefs().GetInt(UISkin::kPrefsKey), 1);
    EXPECT_EQ(at("2027-01-09"), "AlsoWinter");
    EXPECT_EQ(at("2026-06-01"), "Default");
    // One event for each real change: to Winter, to AlsoWinter, to Default. The next check picks
    // Default again and raises nothing.
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(at("2026-06-02"), "Default");
    EXPECT_EQ(raised, 3);
}

TEST_F(UISkinTest, TheDeveloperOverridePinsASkinAndIgnoresAnUnknownOne) {
    UISkin::Load(Parse(R"({"skins":[{"name":"Default"},{"name":"Winter"},{"name":"Spring"}]})"));
    engine::Node& scene = engine::CreateNode("Lobby");
    scene.AddComponent<UISkinTimeChecker>();
    Frames(1);
    EXPECT_EQ(UISkin::skinIndex(), 0);
    UISkinTimeChecker::SetSelectedSkin(2);
    EXPECT_EQ(UISkin::skinIndex(), 0);  // not overriding yet
    UISkinTimeChecker::SetOverrideSkin(true);
    EXPECT_EQ(UISkin::currentSkin().name, "Spring");
    EXPECT_EQ(prefs().GetString(UISkinTimeChecker::kPrefsKey), R"({"overrideSkin":true,"selectedSkin":2})");
    // With three skins, 7 is out of range, so the pinned Spring stays current.
    UISkinTimeChecker::SetSelectedSkin(7);
    EXPECT_EQ(UISkin::currentSkin().name, "Spring");
}

TEST_F(UISkinTest, AStoredSkinIsClampedAndTheShippedSkinsHaveADatedSeason) {
    prefs().SetInt(UISkin::kPrefsKey, 9);
    ASSERT_GE(UISkin::skinsCount(), 2);
    // A stored index past the end reads as the last skin: with two skins, 9 reads as 1. The asset
    // path below follows that clamped skin.
    EXPECT_EQ(UISkin::skinIndex(), UISkin::skinsCount() - 1);
    EXPECT_EQ(UISkin::skins()[0].name, "Default");
    EXPECT_TRUE(UISkin::skins()[0].conditions.empty());
    EXPECT_FALSE(UISkin::skins()[1].conditions.empty());
    EXPECT_EQ(UISkin::AssetPath("Header"), "UISkin/" + UISkin::skins().back().name + "/Header");
}

}  // namespace

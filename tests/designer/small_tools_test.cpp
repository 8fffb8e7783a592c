// Cake matching, the three-number dialog and the colour swatch panel.

#include <gtest/gtest.h>

#include <engine/ui/image.h>
#include <engine/ui/input_field.h>
#include <engine/ui/text.h>

#include "cake/datas.h"
#include "designer/history/history_extensions.h"
#include "designer/tools/cake_matcher.h"
#include "designer/tools/colors_panel.h"
#include "designer/tools/matching_panel.h"
#include "designer/tools/vector_input_dialog.h"
#include "tools_fixture.h"

namespace {

// Small cakes, texts and swatches are fed to the designer's helper tools, and the results are
// compared with values worked out by hand. The scoring tests build cakes from tiers and
// decorations that differ in one respect at a time, so each share of the score can be told apart.
// The panel and dialog tests need the tools fixture, because they depend on its cake, history,
// windows and passing time.
std::shared_ptr<LayerInfo> TierOf(int base, int topping, int ribbon) {
    auto l = std::make_shared<LayerInfo>();
    l->baseId = base;
    l->toppingId = topping;
    l->ribbonId = ribbon;
    return l;
}

std::shared_ptr<DecorInfo> At(int id, glm::vec3 pos) {
    return std::make_shared<DecorInfo>(id, pos, glm::vec3(0.f), 0, 0);
}

// A target of two tiers and four decorations around the top.
CakeInfo Target() {
    // Two of the decorations share item 7, a quarter turn apart at the same radius. The last one
    // stands on the axis, where a turn does not move it.
    CakeInfo t;
    t.layerInfos = {TierOf(1, 2, 3), TierOf(4, 5, 6)};
    t.decorInfos = {At(7, {0.08f, 0.2f, 0.f}), At(7, {0.f, 0.2f, 0.08f}), At(8, {-0.05f, 0.21f, 0.02f}),
                    At(9, {0.f, 0.25f, 0.f})};
    return t;
}

// The target's decorations turned about the cake's axis by `degrees`, moved by `shift` along x.
CakeInfo Turned(const CakeInfo& t, float degrees, float shift = 0.f) {
    // Tiers and decorations are new objects rather than shared pointers, so a test can alter the
    // result without touching the target.
    CakeInfo c;
    for (auto& l : t.layerInfos) c.layerInfos.push_back(std::make_shared<LayerInfo>(*l));
    const float a = glm::radians(degrees);
    for (auto& d : t.decorInfos) {
        const glm::vec3 p = d->pos;
        // At 90 degrees (0.08, 0.2, 0) becomes (0, 0.2, 0.08). Height is kept, and the shift is
        // added after the turn.
        c.decorInfos.push_back(At(d->id, {p.x * std::cos(a) - p.z * std::sin(a) + shift, p.y,
                                          p.x * std::sin(a) + p.z * std::cos(a)}));
    }
    return c;
}

TEST(CakeMatcher, ScoresTiersByTheirPartsAndDecorationsByItemsAndPlaces) {
    const CakeInfo target = Target();
    EXPECT_FLOAT_EQ(CakeMatcher::CompareCakeWithTarget(target, Turned(target, 0.f)), 1.f);
    EXPECT_NEAR(CakeMatcher::CompareCakeWithTarget(target, Turned(target, 137.f)), 1.f, 1e-5f)
        << "the whole cake turned about its axis";

    CakeInfo plain;
    plain.layerInfos = {TierOf(1, 2, 3), TierOf(4, 5, 6)};
    CakeInfo wrongFinish;
    // Only the base ids match, and a matching base earns 0.4 of a tier. Two tiers at half weight
    // give 0.4 / 2 + 0.4 / 2 = 0.4. The extra decoration costs nothing because the target has
    // none.
    wrongFinish.layerInfos = {TierOf(1, 9, 9), TierOf(4, 9, 9)};
    wrongFinish.decorInfos = {At(7, {0.1f, 0.f, 0.f})};
    EXPECT_FLOAT_EQ(CakeMatcher::CompareCakeWithTarget(plain, wrongFinish), 0.4f) << "tiers alone, each 1 / n";
    CakeInfo extraTier = Turned(target, 0.f);
    extraTier.layerInfos.push_back(TierOf(1, 2, 3));
    // A different number of tiers brings the tier part to 0 while the decorations still match
    // fully, and the two parts weigh the same: (0 + 1) / 2 = 0.5.
    EXPECT_NEAR(CakeMatcher::CompareCakeWithTarget(target, extraTier), 0.5f, 1e-6f) << "no tier score at all";

    // A decoration 0.0225 off after the best turn scores half of its share.
    const CakeInfo off = Turned(target, 0.f);
    // The const covers the list, not the decorations it points to, so this write is allowed.
    // Decoration 3 stands on the axis and is moved in height only, so no turn can make up for the
    // offset.
    off.decorInfos[3]->pos.y += 0.0225f;
    const float d = 1.f / 4.f;
    // Item types carry 0.2 and places 0.8. Three exact places and one half place give 0.2 + 0.8 *
    // (0.75 + 0.125) = 0.9.
    EXPECT_NEAR(CakeMatcher::GetDecorsIdentityRate(target.decorInfos, off.decorInfos), 0.2f + 0.8f * (3 * d + d / 2),
                1e-5f);
}

TEST(CakeMatcher, TheTypeScoreCountsItemsAndNeverGoesBelowZero) {
    const std::vector<std::shared_ptr<DecorInfo>> target{At(1, {0.1f, 0.f, 0.f})};
    // Three of an item the target holds once: 1 - (3 - 1) gives nothing for that item.
    const std::vector<std::shared_ptr<DecorInfo>> three{At(1, {0.1f, 0.f, 0.f}), At(1, {0.f, 0.f, 0.1f}),
                                                         At(1, {-0.1f, 0.f, 0.f})};
    // The type part is held at 0, but the target's one place is still matched, which leaves 0.2 *
    // 0 + 0.8 * 1.
    EXPECT_NEAR(CakeMatcher::GetDecorsIdentityRate(target, three), 0.8f, 1e-6f);
    const std::vector<std::shared_ptr<DecorInfo>> strangers{At(1, {0.1f, 0.f, 0.f}), At(2, {0.f, 0.f, 0.1f}),
                                                             At(3, {0.f, 0.f, 0.1f})};
    EXPECT_NEAR(CakeMatcher::GetDecorsIdentityRate(target, strangers), 0.8f, 1e-6f) << "1 - 2, held at 0";
    EXPECT_FLOAT_EQ(CakeMatcher::GetDecorsIdentityRate(target, {}), 0.f);
}

TEST(MatchingPanel, TheScoreReadsInHundredthsOfAPercentHalvesToEven) {
    EXPECT_EQ(MatchingPanel::ScoreText(1.f), "Matching: 100%");
    EXPECT_EQ(MatchingPanel::ScoreText(0.5f), "Matching: 50%");
    EXPECT_EQ(MatchingPanel::ScoreText(0.4f), "Matching: 40%");
    // Both inputs are exact in binary, so these are true ties: 3.125 goes down to the even 3.12
    // and 9.375 up to the even 9.38. Rounding halves up would give 3.13 for the first.
    EXPECT_EQ(MatchingPanel::ScoreText(0.03125f), "Matching: 3.12%");
    EXPECT_EQ(MatchingPanel::ScoreText(0.09375f), "Matching: 9.38%");
    EXPECT_EQ(MatchingPanel::ScoreText(0.f), "Matching: 0%");
}

class MatchingPanelTest : public toolstest::ToolsTest {};

TEST_F(MatchingPanelTest, ChangesInQuickSuccessionAreScoredOnceAfterTheLastAndCountedUp) {
    auto& matcherNode = engine::CreateNode("Matcher");
    auto& matcher = matcherNode.AddComponent<CakeMatcher>();
    auto& panel = engine::CreateNode("Panel").AddComponent<MatchingPanel>();
    panel.cakeMatcher = matcher;
    panel.scoreLabel = &engine::CreateNode("Label").AddComponent<engine::Text>();
    cake->cakeInfo->layerInfos = {TierOf(9, 9, 9)};
    Frame();
    EXPECT_EQ(panel.scoreLabel->text(), "Matching: 0%");
    // The shell's catalogue ships no targets: this one is given by hand.
    matcher.targetCake = std::make_shared<CakeInfo>();
    matcher.targetCake->layerInfos = {TierOf(1, 2, 3)};

    // The base now matches while topping and ribbon stay wrong, so the single tier is worth 0.4,
    // the 40% expected at the end.
    cake->cakeInfo->layerInfos[0]->baseId = 1;
    for (int i = 0; i < 3; ++i) {
        // The recorded change serves only as a signal that the cake changed. Each one has to
        // restart the delay: 0.6 s pass in this loop, but only 0.2 s after the last change.
        HistoryExtensions::RegisterPlateChange(*editor->history, 0, 0);
        Seconds(0.2f);
    }
    EXPECT_EQ(panel.scoreLabel->text(), "Matching: 0%") << "nothing before 0.5 s after the last change";
    // This makes 0.55 s since the last change, so the label is just past the 0.5 s delay and still
    // between its old and new values.
    Seconds(0.35f);
    EXPECT_NE(panel.scoreLabel->text(), "Matching: 0%") << "counting";
    EXPECT_NE(panel.scoreLabel->text(), "Matching: 40%");
    Seconds(0.8f);
    EXPECT_EQ(panel.scoreLabel->text(), "Matching: 40%");
}

class VectorDialogTest : public toolstest::ToolsTest {};

TEST_F(VectorDialogTest, FieldsThatReadAsFiniteNumbersSetTheirComponentOkHandsTheVectorOver) {
    auto* dialog = dynamic_cast<VectorInputDialog*>(
        WindowsManager::ShowDialog(VectorInputDialog::kName, WindowsManager::WindowLayer::Dialog, false));
    ASSERT_NE(dialog, nullptr);
    Frame();
    dialog->SetMessage("Scale");
    dialog->SetValue({1.f, 2.f, 3.f});
    EXPECT_EQ(dialog->inputFieldX->text(), "1");
    EXPECT_EQ(dialog->inputFieldZ->text(), "3");
    std::vector<glm::vec3> confirmed;
    dialog->OnConfirm.Add([&](glm::vec3 v) { confirmed.push_back(v); });

    dialog->inputFieldX->SetText("1.5");
    EXPECT_EQ(dialog->value(), glm::vec3(1.5f, 2.f, 3.f));
    // The list mixes unfinished typing, plain words, spellings that some number parsers accept as
    // non-finite, and 1e39, which is beyond the largest float of about 3.4e38. Each must leave y
    // at its last good value, 2.
    for (const char* refused : {"", "-", "abc", "NaN", "Infinity", "-inf", "1e39"}) {
        dialog->inputFieldY->SetText(refused);
        EXPECT_EQ(dialog->value(), glm::vec3(1.5f, 2.f, 3.f)) << refused;
    }
    Seconds(0.3f);
    dialog->OnOkButtonClick();
    // Comparing the whole list also proves that the event was raised exactly once.
    EXPECT_EQ(confirmed, (std::vector<glm::vec3>{{1.5f, 2.f, 3.f}}));
    Seconds(0.4f);
    EXPECT_FALSE(WindowsManager::IsWindowOpened(VectorInputDialog::kName));
}

class ColorsPanelTest : public toolstest::ToolsTest {};

TEST_F(ColorsPanelTest, APickedSwatchIsReportedAndEnlargedWithEveryOneOfItsName) {
    engine::Node& root = engine::CreateNode("Colors");
    engine::Node& source = root.AddChild("Swatch");
    auto& item = source.AddComponent<ColorsPanelItem>();
    item.colorImage = &source.AddChild("Image").AddComponent<engine::UiImage>();
    auto& panel = root.AddComponent<ColorsPanel>();
    panel.itemSource = item;
    // The template lives in the same container as its copies, so clearing the panel has to spare
    // it.
    panel.container = root;
    std::vector<std::string> picked;
    panel.OnColorSelect.Add([&](const std::string& c) { picked.push_back(c); });

    // The repeated name shows that selection goes by name and not by index: swatches 0 and 2 are
    // enlarged together.
    panel.Setup("Colors/", {"red", "blue", "red"});
    Frame();
    ASSERT_EQ(panel.items.size(), 3u);
    EXPECT_EQ(panel.items[0]->node().name(), "Item_(red)");
    EXPECT_TRUE(picked.empty()) << "the first swatch is shown selected without a report";
    // The list is read at each call, so the index must be valid for the swatches present at that
    // moment.
    auto scale = [&](int i) { return panel.items[i]->colorImage->node().transform().localScale().x; };
    EXPECT_FLOAT_EQ(scale(0), 1.2f);
    EXPECT_FLOAT_EQ(scale(1), 1.f);
    EXPECT_FLOAT_EQ(scale(2), 1.2f);

    panel.items[1]->Select();
    EXPECT_EQ(picked, (std::vector<std::string>{"blue"}));
    EXPECT_FLOAT_EQ(scale(0), 1.f);
    EXPECT_FLOAT_EQ(scale(1), 1.2f);

    panel.Setup("Colors/", {});
    Frame();
    EXPECT_TRUE(panel.items.empty());
    EXPECT_EQ(root.childCount(), 1u) << "only the hidden template is left";
}

}  // namespace

/*
 * Checks which events hideable panels raise and where their animations start. Make() subscribes
 * before the first frame, so events raised by initialisation are recorded too. Each event adds a
 * letter to one string, capital for a start and small for an end, which fixes order and number
 * together.
 */
#include "app/ui/hideable_panel.h"

#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "look_fixture.h"

namespace {

class HideablePanelTest : public LookTest {
protected:
    template <class P>
    P& Make(bool initHidden) {
        engine::Node& n = engine::CreateNode("Panel");
        n.AddComponent<engine::CanvasGroup>();
        auto& p = n.AddComponent<P>();
        p.initHidden = initHidden;
        p.OnShowStart.Add([this] { events += "S"; });
        p.OnShowComplete.Add([this] { events += "s"; });
        p.OnHideStart.Add([this] { events += "H"; });
        p.OnHideComplete.Add([this] { events += "h"; });
        return p;
    }
    std::string events;
};

TEST_F(HideablePanelTest, AShowBeforeInitIsRememberedAndTheSidePanelSlidesInFromHidden) {
    auto& p = Make<HideableSidePanel>(true);
    p.node().transform().SetLocalPosition({10.f, 0.f, 0.f});
    p.hideDelta = {-300.f, 0.f, 0.f};
    p.Hide(false);  // ignored: not initialised
    p.Show(false);
    // This frame initialises the panel: it hides at once, giving H and h, then the remembered
    // Show() starts. The hidden place is 10 - 300 = -290.
    Frames(1);
    ASSERT_TRUE(p.initialized());
    EXPECT_EQ(events, "HhS");
    EXPECT_EQ(p.node().transform().localPosition().x, -290.f);
    Seconds(0.8f);
    EXPECT_EQ(events, "HhSs");
    EXPECT_FLOAT_EQ(p.node().transform().localPosition().x, 10.f);
}

TEST_F(HideablePanelTest, AHiddenSidePanelKeepsItsAlphaButTakesNoInput) {
    auto& p = Make<HideableSidePanel>(true);
    Frames(1);
    auto* g = p.GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(g->alpha, 1.f);
    EXPECT_FALSE(g->interactable);
    EXPECT_FALSE(g->blocksRaycasts);
    // Show(true) finishes inside the call: S and s are both there without another frame.
    p.Show(true);
    EXPECT_EQ(events, "HhSs");
    EXPECT_TRUE(g->interactable);
}

TEST_F(HideablePanelTest, AFadeInterruptedByShowRisesFromWhereItWas) {
    auto& p = Make<HideableCanvasGroup>(false);
    Frames(1);
    p.Hide(false);
    p.Hide(false);  // already hiding
    Seconds(0.15f);
    const float midway = p.showFactor;
    EXPECT_GT(midway, 0.f);
    EXPECT_LT(midway, 1.f);
    p.Show(false);
    // Starting shown raised nothing, the second Hide() added no H, and the interrupted hide never
    // reports h.
    EXPECT_EQ(events, "HS");
    Seconds(0.1f);  // inside the show delay the fade holds
    EXPECT_FLOAT_EQ(p.showFactor, midway);
    Seconds(1.f);
    EXPECT_EQ(p.GetComponent<engine::CanvasGroup>()->alpha, 1.f);
    EXPECT_EQ(events, "HSs");
}

}  // namespace

// The player level widgets: the win window's bar fills from the score it saw
// when it was made to the new one, through a level-up when the whole part grew.

#include <engine/core/engine.h>
#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <engine/ui/image.h>
#include <engine/ui/text.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/profile.h"
#include "coloring/win/score_widgets.h"

namespace {

class ScoreWidgetsTest : public ::testing::Test {
  protected:
    ScoreWidgetsTest() {
        engine::EngineOptions options;
        options.video = false;
        options.audio = false;
        options.fixedStep = 1.f / 60.f;
        engine_ = std::make_unique<engine::Engine>(options);
    }
    ~ScoreWidgetsTest() override { Profile::Reset(); }

    ScoreProgress& Make(float score) {
        Profile::SetScore(score);
        engine::Node& n = engine::Scenes().persistentScene().root().AddChild("Bar");
        auto& bar = n.AddComponent<ScoreProgress>();
        bar.progress = n.AddChild("Fill").AddComponent<engine::UiImage>();
        engine::Node& badge = n.AddChild("Badge");
        auto& label = badge.AddComponent<ScoreLevelLabel>();
        label.level = badge.AddChild("Level").AddComponent<engine::Text>();
        bar.scoreLevelLabel = label;
        fill = bar.progress.get();
        level = label.level.get();
        Run(0.f);
        return bar;
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f) + 1; ++i) engine_->RunFrame();
    }

    std::unique_ptr<engine::Engine> engine_;
    engine::UiImage* fill = nullptr;
    engine::Text* level = nullptr;
};

// From, to, when the bar is checked (seconds after the 1 s delay), what it shows then, and the
// level the badge ends on. The fills take min(distance x 5, 2) s.
struct Case {
    float from, to;
    float at;
    float shown;
    const char* badge;
};

TEST_F(ScoreWidgetsTest, TheBarFillsToTheNewScoreAndSwapsTheBadgeOnALevelUp) {
    const Case cases[] = {
        {2.30f, 2.37f, 0.40f, 0.37f, "2"},  // same level: 0.35 s
        {2.95f, 3.02f, 0.20f, 0.99f, "2"},  // still filling to the top (0.25 s)
        {2.95f, 3.02f, 3.00f, 0.02f, "3"},  // the badge has swapped and the bar started again
        {1.90f, 2.37f, 4.00f, 0.37f, "2"},  // level and episode bonus together: 0.5 s, then 1.85 s
        {1.10f, 1.95f, 1.00f, 0.74f, "1"},  // far from its target: half the 2 s, out-quad
        {1.10f, 1.95f, 2.05f, 0.95f, "1"},  // and never longer than 2 s
        {2.40f, 2.40f, 1.00f, 0.40f, "2"},  // the score seen at creation changes nothing
    };
    for (const Case& c : cases) {
        ScoreProgress& bar = Make(c.from);
        EXPECT_NEAR(fill->fillAmount(), c.from - static_cast<int>(c.from), 1e-4f);
        bar.ProgressTo(c.to, 1.f);
        Run(1.f + c.at);
        EXPECT_NEAR(fill->fillAmount(), c.shown, 0.03f) << c.from << " -> " << c.to << " at " << c.at;
        EXPECT_EQ(level->text(), c.badge) << c.from << " -> " << c.to;
        engine::DestroyImmediate(bar.node());
    }
}

TEST_F(ScoreWidgetsTest, TheIndicatorFollowsTheScore) {
    engine::Node& n = engine::Scenes().persistentScene().root().AddChild("Indicator");
    auto& indicator = n.AddComponent<ScoreIndicator>();
    indicator.title = n.AddChild("Title").AddComponent<engine::Text>();
    indicator.progress = n.AddChild("Fill").AddComponent<engine::UiImage>();
    Profile::SetScore(3.25f);
    Run(0.f);
    EXPECT_EQ(indicator.title->text(), "Level 3");
    EXPECT_NEAR(indicator.progress->fillAmount(), 0.25f, 1e-4f);
    Profile::SetScore(4.5f);
    EXPECT_EQ(indicator.title->text(), "Level 4");
    EXPECT_NEAR(indicator.progress->fillAmount(), 0.5f, 1e-4f);
}

}  // namespace

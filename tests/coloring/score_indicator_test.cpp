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
#include "coloring/win/score_indicator.h"

namespace {

class ScoreIndicatorTest : public ::testing::Test {
  protected:
    ScoreIndicatorTest() {
        engine::EngineOptions options;
        options.video = false;
        options.audio = false;
        options.fixedStep = 1.f / 60.f;
        engine_ = std::make_unique<engine::Engine>(options);
    }
    ~ScoreIndicatorTest() override { Profile::Reset(); }

    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f) + 1; ++i) engine_->RunFrame();
    }

    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(ScoreIndicatorTest, TheIndicatorFollowsTheScore) {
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

// The rating prompt as the player meets it: stars, Submit, and the thank-you that takes the prompt
// with it.
#include <gtest/gtest.h>

#include "../app/support/shell_fixture.h"
#include "app/windows/window.h"
#include "app/windows/windows_manager.h"
#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "services/rating/rate_app_dialog.h"
#include "services/service_host.h"

namespace {

// The constructor loads the scene, registers the window templates and points two of the host's
// callbacks at this fixture, so a test can read what the dialog reported from rated and sounds.
// The helpers work on the real window tree: Open brings the prompt up, TapOn presses a node by its
// path, and Filled reads the stars back.
class RatingViewTest : public shell_test::ShellTest {
  protected:
    RatingViewTest() {
        engine::Scenes().LoadScene(ScenesManager::kTransitScene);
        RegisterRatingTemplates();
        auto& host = ServiceHost::Get();
        host.setAppRated = [this](bool v) { rated = v; };
        host.playSound = [this](const std::string& s) { sounds.push_back(s); };
    }
    // The host outlives the test and its callbacks capture this, so a default host replaces it
    // before the fixture is gone.
    ~RatingViewTest() override { ServiceHost::Get() = ServiceHost{}; }
    Window& Open() {
        RateAppDialog::openWindow("RateAppDialog");
        Window* window = WindowsManager::GetOpenedWindow("RateAppDialog");
        EXPECT_NE(window, nullptr);
        Seconds(0.3f);
        return *window;
    }
    // Returns void because ASSERT_NE needs it; a missing path ends this helper only, and the
    // calling test carries on.
    void TapOn(Window& w, const char* path) {
        engine::Node* n = w.node().Find(path);
        ASSERT_NE(n, nullptr) << path;
        Tap(n->GetComponent<engine::RectTransform>()->worldRect().center());
    }
    // Star nodes are numbered from 1 to 5. A star counts when its own fill node is switched on,
    // whatever the state of its parents.
    int Filled(Window& w) {
        int n = 0;
        for (int v = 1; v <= 5; ++v)
            n += w.node().Find("container/Rating/Star" + std::to_string(v) + "/fill")->activeSelf()
                     ? 1
                     : 0;
        return n;
    }
    bool rated = false;
};

TEST_F(RatingViewTest, AStarEnablesSubmitAndALowRatingThanksAndCloses) {
    Window& window = Open();
    auto* submit = window.node().Find("container/SubmitButton")->GetComponent<engine::Button>();
    EXPECT_FALSE(submit->interactable());
    TapOn(window, "container/Rating/Star3");
    EXPECT_EQ(Filled(window), 3);
    EXPECT_TRUE(submit->interactable());
    // Choosing a lower star must take fills away as well as add them: the count goes from 3 back
    // to 1.
    TapOn(window, "container/Rating/Star1");
    EXPECT_EQ(Filled(window), 1);
    TapOn(window, "container/Rating/Star4");
    TapOn(window, "container/SubmitButton");
    EXPECT_TRUE(rated);
    EXPECT_TRUE(WindowsManager::IsWindowOpened("RateMessage"));
    // The two waits sit on either side of the automatic close: after 1.5 s the prompt is still up,
    // and after 3 s both it and the thanks are gone.
    Seconds(1.5f);
    EXPECT_TRUE(WindowsManager::IsWindowOpened("RateAppDialog"));
    Seconds(1.5f);
    EXPECT_FALSE(WindowsManager::IsWindowOpened("RateMessage"));
    EXPECT_FALSE(WindowsManager::IsWindowOpened("RateAppDialog"));
    // Star3, Star1, Star4 and Submit give one sound each; the automatic close adds none.
    EXPECT_EQ(sounds.size(), 4u) << "three stars and the submit";
}

TEST_F(RatingViewTest, ClosingDoesNotCountAsRated) {
    Window& window = Open();
    TapOn(window, "container/CloseButton");
    Seconds(0.5f);
    EXPECT_FALSE(WindowsManager::IsWindowOpened("RateAppDialog"));
    EXPECT_FALSE(rated);
    // Comparing the whole list shows that closing plays one tap sound and nothing more.
    EXPECT_EQ(sounds, std::vector<std::string>{"button_tap"});
}

}  // namespace

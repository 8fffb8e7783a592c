// The tutorial's course on the fixed-step clock: when it starts, what the
// turn step counts, and that skipping ends it for good.

#include "../win/win_fixture.h"
#include "app/templates.h"
#include "camera/game_camera.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/tutorial/tutorial.h"
#include "coloring/tutorial/tutorial_view.h"
#include "coloring/tutorial/tutorial_gesture.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "app/look/strings.h"

#include <algorithm>
#include <string>

namespace {

// Adds a camera rig and the tutorial layer to the shared window fixture. The tests call Open()
// first, because it is what sets camera; until then the pointer is null.
class TutorialTest : public win_testing::WinTest {
  protected:
    // Builds the GameCamera, Pivot and Camera chain under the persistent scene's root and wires
    // its references by hand, then puts the manager and the tutorial layer on the canvas. The
    // single frame at the end counts toward the tutorial's start delay, so a test that waits 2.4 s
    // has really run 145 frames, not 144.
    Tutorial& Open() {
        engine::Node& root = engine::Scenes().persistentScene().root();
        engine::Node& rig = root.AddChild("GameCamera");
        engine::Node& pivot = rig.AddChild("Pivot");
        auto& cam = pivot.AddChild("Camera").AddComponent<engine::Camera>();
        camera = &rig.AddComponent<GameCamera>();
        camera->pivot = pivot;
        camera->camera = cam;
        camera->cakePivot = root.AddChild("CakePivot");
        auto& ui = canvas->node().AddComponent<HCUIManager>();
        ui.backButton = canvas->node().AddChild("Back");
        Tutorial& tutorial = BuildTutorialLayer(canvas->node(), ui);
        Frames(1);
        return tutorial;
    }
    // Injects one edge of the pointer and runs the frame that takes it in, so a press and its
    // release never share a frame and a turn can be placed between them.
    void Press(bool down) {
        engine::InputEvent e;
        e.kind = down ? engine::InputEvent::Kind::MouseDown : engine::InputEvent::Kind::MouseUp;
        e.position = {560.f, 1000.f};
        engine_->input().Inject(e);
        Frames(1);
    }
    GameCamera* camera = nullptr;
};

TEST_F(TutorialTest, StartsAfterTwoAndAHalfSecondsOfRealTimeWithTheTurnStep) {
    Tutorial& tutorial = Open();
    EXPECT_FALSE(tutorial.skipButton->activeSelf());
    EXPECT_FALSE(tutorial.backButton->activeSelf());
    EXPECT_FALSE(camera->isInteractive);
    // With the time scale at zero, game time stands still while frames go on, so only a timer on
    // real time can start the course.
    engine::Time().SetTimeScale(0.f);
    // At 60 frames a second 2.5 s is 150 frames. This stops short of that and the next 12 frames
    // pass it, so the index must change between the two checks.
    RealSeconds(2.4f);
    EXPECT_EQ(tutorial.currentIndex(), -1);
    RealSeconds(0.2f);
    // Put back before the ASSERT below, which would leave the test at once if it failed.
    engine::Time().SetTimeScale(1.f);
    EXPECT_EQ(tutorial.currentIndex(), 0);
    EXPECT_TRUE(tutorial.skipButton->activeSelf());
    EXPECT_TRUE(camera->isInteractive);
    ASSERT_TRUE(tutorial.currentChapter->gestureAnimation);
    EXPECT_EQ(tutorial.currentChapter->gestureAnimation->name(), "RotateHorizontalGesture");
}

TEST_F(TutorialTest, TheTurnStepNeedsThirtyDegreesBeforeTheFingerLifts) {
    Tutorial& tutorial = Open();
    // Just past the 2.5 s start, so the turn step is the current one.
    RealSeconds(2.6f);
    ASSERT_EQ(tutorial.currentIndex(), 0);
    // The finger's turn, as the camera applies it: destination first, then the glide.
    auto turn = [this](float degrees) {
        // Both angles move by the same amount, so the whole turn is there within one frame and no
        // glide is left to add degrees after the release.
        camera->destAngles.y += degrees;
        camera->angles.y += degrees;
        Frames(1);
    };
    Press(true);
    // One degree short of the limit: the release that follows must leave the step at index 0.
    turn(29.f);
    Press(false);
    EXPECT_EQ(tutorial.currentIndex(), 0) << "29 degrees";
    Press(true);
    // This press makes the full 30 degrees by itself, so the result does not depend on the 29
    // turned before it.
    turn(30.f);
    EXPECT_FALSE(tutorial.currentChapter->gestureAnimation) << "the hand goes as soon as the turn is enough";
    EXPECT_EQ(tutorial.currentIndex(), 0) << "the step ends with the release";
    Press(false);
    EXPECT_EQ(tutorial.currentIndex(), 1);
}

TEST_F(TutorialTest, SkippingEndsItForGoodAndALaterLevelShowsNothing) {
    Tutorial& tutorial = Open();
    RealSeconds(2.6f);
    // Skipped in the middle of the first step, with the skip button showing and a gesture on
    // screen, so the checks below cover the cleaning up as well as the stored flag.
    tutorial.OnSkipButtonClick();
    EXPECT_TRUE(Profile::isTutorialCompleted());
    EXPECT_EQ(tutorial.currentIndex(), -1);
    EXPECT_FALSE(tutorial.skipButton->activeSelf());
    EXPECT_TRUE(tutorial.backButton->activeSelf());
    EXPECT_TRUE(camera->isInteractive);

    engine::Node& later = canvas->node().AddChild("Later");
    // A second tutorial, as a later level would have. Only its skip button is wired, as the
    // completed flag in the profile must keep it from building any chapters.
    auto& again = later.AddComponent<Tutorial>();
    again.skipButton = later.AddChild("Skip");
    Frames(1);
    // Longer than the 2.5 s start delay, so a course that still meant to start would have done so
    // by now.
    RealSeconds(3.f);
    EXPECT_EQ(again.currentIndex(), -1);
    EXPECT_TRUE(again.chapters.empty());
    EXPECT_FALSE(again.skipButton->activeSelf());
}

TEST_F(TutorialTest, ACaptionStaysOnScreenWhenItsHandPointsAtTheEdge) {
    Open();
    // Corner 0 is the lower left and corner 2 the upper right, which is how the comparisons below
    // read them.
    const auto screen = canvas->node().GetComponent<engine::RectTransform>()->worldCorners();
    // The hand stands 40 units inside the left edge, in the middle, and 40 units inside the right
    // edge. A caption simply centred on the hand would run over the side in the outer two cases if
    // it were wider than 80 units.
    for (float x : {screen[0].x + 40.f, (screen[0].x + screen[2].x) / 2.f, screen[2].x - 40.f}) {
        SCOPED_TRACE(x);
        engine::Node* gesture = Templates::Instantiate("Tutorial/SelectDecorGesture", &canvas->node());
        ASSERT_TRUE(gesture);
        gesture->transform().SetPosition({x, screen[0].y + 150.f, 0.f});
        // Frames() lays the UI out after each engine frame, so the second frame can already work
        // with the sizes that the first one produced.
        Frames(2);
        engine::Node* caption = gesture->Find("Caption");
        ASSERT_TRUE(caption);
        const auto box = caption->GetComponent<engine::RectTransform>()->worldCorners();
        EXPECT_GE(box[0].x, screen[0].x);
        EXPECT_LE(box[2].x, screen[2].x);
        EXPECT_GT(box[0].y, screen[0].y + 150.f) << "still above the hand";
        // Removed at once, so the next position starts without the previous gesture on the canvas.
        engine::DestroyImmediate(*gesture);
    }
}

// The fill step's caption leaves the part its hand points at visible: above the part when there is
// room under the top buttons, below it (over the palette's band) when the part reaches the top,
// and at the roomier edge when the part fills the screen.
TEST_F(TutorialTest, TheFillCaptionKeepsClearOfThePartItPointsAt) {
    Open();
    const auto screen = canvas->node().GetComponent<engine::RectTransform>()->worldCorners();
    const float bottom = screen[0].y, top = screen[2].y, height = top - bottom;
    const float middle = (screen[0].x + screen[2].x) / 2.f;
    struct Case {
        const char* name;
        float partBottom, partTop, handY;  // fractions of the screen's height
        // clear says whether the card must be free of the part, above whether the card's centre
        // must lie higher than the part's centre.
        bool clear, above;
    };
    // The first part leaves 0.3 of the height above it and 0.35 below, and the card still goes
    // above, so room on top wins even when there is more below. The second leaves only 0.05 above
    // and 0.4 below, so the card goes below. The third leaves 0.05 above and 0.04 below, so the
    // card overlaps it at the top, the roomier edge.
    for (const Case& c : {Case{"a tall part in the middle", 0.35f, 0.7f, 0.45f, true, true},
                          Case{"a part up to the top", 0.4f, 0.95f, 0.5f, true, false},
                          Case{"a part filling the screen", 0.04f, 0.95f, 0.5f, false, true}}) {
        SCOPED_TRACE(c.name);
        engine::Node* gesture = Templates::Instantiate("Tutorial/FillDecorGesture", &canvas->node());
        ASSERT_TRUE(gesture);
        gesture->transform().SetPosition({middle, bottom + height * c.handY, 0.f});
        const engine::Rect part{middle - 150.f, bottom + height * c.partBottom, 300.f,
                                height * (c.partTop - c.partBottom)};
        // Set before any frame runs, so the caption is placed with the part already known.
        gesture->GetComponent<TutorialGesture>()->keepClear = part;
        Frames(2);
        const auto box = gesture->Find("Caption")->GetComponent<engine::RectTransform>()->worldCorners();
        const engine::Rect card{box[0].x, box[0].y, box[2].x - box[0].x, box[2].y - box[0].y};
        EXPECT_EQ(!card.Overlaps(part), c.clear);
        EXPECT_GE(card.y, bottom);
        EXPECT_LE(card.yMax(), top);
        // Centres are compared rather than edges, because in the last case the card lies over the
        // part and only its centre tells which end it chose.
        EXPECT_EQ(card.center().y > part.center().y, c.above);
        engine::DestroyImmediate(*gesture);
    }
}

// A caption that does not fit on one line is broken into lines of about one length, so no word is
// left alone at the bottom, in every language and window shape.
TEST_F(TutorialTest, CaptionsThatWrapBreakIntoLinesOfAboutOneLength) {
    Open();
    for (const std::string& language : Localizing::availableLanguages()) {
        // Chosen before the gesture is made, so that its caption is created and laid out under
        // this language.
        Localizing::SetCurrentLanguage(language);
        for (const char* step : {"RotateHorizontalGesture", "RotateVerticalGesture", "ZoomGesture", "PanGesture",
                                 "SelectDecorGesture", "FillDecorGesture"}) {
            SCOPED_TRACE(language + " " + step);
            engine::Node* gesture = Templates::Instantiate(std::string("Tutorial/") + step, &canvas->node());
            ASSERT_TRUE(gesture);
            Frames(2);
            engine::Node* text = gesture->Find("Caption/Text");
            ASSERT_TRUE(text);
            const auto& label = *text->GetComponent<engine::Text>();
            const auto& layout = label.layout();
            ASSERT_FALSE(layout.lines.empty());
            EXPECT_FALSE(layout.truncated);
            float shortest = layout.lines[0].width, longest = shortest;
            for (const auto& line : layout.lines) {
                shortest = std::min(shortest, line.width);
                longest = std::max(longest, line.width);
            }
            EXPECT_GT(shortest, 0.6f * longest) << label.text() << " in " << layout.lines.size() << " lines";
            // Inside its card, clear of the card's rounded ends.
            EXPECT_LT(text->GetComponent<engine::RectTransform>()->sizeDelta().x,
                      gesture->Find("Caption")->GetComponent<engine::RectTransform>()->sizeDelta().x);
            engine::DestroyImmediate(*gesture);
        }
    }
    // The language is set through a static call and outlasts the gestures, so it is put back for
    // whatever runs next.
    Localizing::SetCurrentLanguage("en");
}

}  // namespace

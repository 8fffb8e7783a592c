/*
 * Plays animation clips frame by frame and checks the values they write and the events they raise.
 * The fixture puts a player on a node, binds two floats to it and gives it a 2 s clip; each frame
 * then moves time on by 1/64 s. Clip events and clip ends go into one list, so their order
 * relative to each other can be compared. The last test adds a state animator to the same node,
 * which starts clips through the player and moves on when they end.
 */
#include "engine/core/clip_player.h"

#include "engine/core/state_animator.h"
#include "engine_fixture.h"

namespace coretest {
namespace {

using engine::AnimationClip;
using engine::ClipPlayer;
using engine::Curve;
using engine::StateAnimator;

class ClipPlayerTest : public EngineTest {
  protected:
    ClipPlayerTest() {
        node = &engine::Scenes().persistentScene().root().AddChild("Clip");
        player = &node->AddComponent<ClipPlayer>();
        player->BindProperty("x", [this](float v) { x = v; });
        player->BindProperty("y", [this](float v) { y = v; });
        auto clip = std::make_shared<AnimationClip>("Temp");
        // The curves end at different times: x at 1 s, y at 0.5 s and the unbound one at 2 s. A
        // curve that has finished holds its last value while the clip runs on, and one with no
        // bound property is passed over.
        clip->SetCurve("x", Curve::Linear(0.f, 0.f, 1.f, 10.f));
        clip->SetCurve("y", Curve::Linear(0.f, 5.f, 0.5f, 7.f));
        clip->SetCurve("unbound", Curve::Linear(0.f, 0.f, 2.f, 1.f));
        // Added out of time order on purpose: "start" at 0 s must still be raised before "half".
        clip->AddEvent({0.5f, "half", {}});
        clip->AddEvent({0.f, "start", {}});
        // Sits at the very end of the clip, so lateCalls tells whether playback got that far.
        clip->AddEvent({2.f, "", [this] { ++lateCalls; }});
        player->AddClip(clip, "Temp");
        player->OnClipEvent.Add([this](const std::string& e) { events.push_back(e); });
        player->OnClipEnd.Add([this](const std::string& c) { events.push_back("end:" + c); });
    }

    engine::Node* node = nullptr;
    ClipPlayer* player = nullptr;
    float x = -1.f, y = -1.f;
    int lateCalls = 0;
    std::vector<std::string> events;
};

TEST_F(ClipPlayerTest, PlaysOnceWritingBoundFieldsAndRaisingEventsInOrder) {
    // Play writes the values at time 0 and raises the event there before it returns, with no frame
    // run yet.
    ASSERT_TRUE(player->Play());
    EXPECT_EQ(x, 0.f) << "first values are written at once";
    EXPECT_EQ(y, 5.f);
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));

    Frames(16);  // a quarter second
    EXPECT_FLOAT_EQ(x, 2.5f);
    // 32 frames are exactly 0.5 s, since 1/64 is exact in binary. An event is raised on the frame
    // that reaches its time, not the one after.
    Frames(16);
    EXPECT_FLOAT_EQ(x, 5.f);
    EXPECT_FLOAT_EQ(y, 7.f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "half"}));

    // 200 frames are 3.125 s, well past the end. The event at 2 s still fires, once, and the end
    // is reported last.
    Frames(200);
    EXPECT_FLOAT_EQ(x, 10.f) << "holds its last value";
    EXPECT_EQ(lateCalls, 1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(events, (std::vector<std::string>{"start", "half", "end:Temp"}));
    EXPECT_FALSE(player->Play("missing"));
}

TEST_F(ClipPlayerTest, PauseStopAndLoopingBehave) {
    player->Play("Temp");
    Frames(16);
    player->Pause();
    Frames(32);
    EXPECT_FLOAT_EQ(x, 2.5f);
    player->Resume();
    Frames(16);
    EXPECT_FLOAT_EQ(x, 5.f);
    // Stop leaves the bound fields as they were; it does not rewind them.
    player->Stop();
    Frames(16);
    EXPECT_FLOAT_EQ(x, 5.f);

    auto loop = std::make_shared<AnimationClip>("Loop");
    loop->loop = true;
    loop->SetCurve("x", Curve::Linear(0.f, 0.f, 1.f, 1.f));
    loop->AddEvent({0.f, "top", {}});
    player->AddClip(loop, "Loop");
    events.clear();
    player->Play("Loop");
    // 144 frames are 2.25 s: two full rounds and a quarter, so x is 0.25. "top" is raised at the
    // start and at both wraps, and a looping clip reports no end.
    Frames(64 * 2 + 16);
    EXPECT_NEAR(x, 0.25f, 1e-4f);
    EXPECT_EQ(events, (std::vector<std::string>{"top", "top", "top"}));
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(ClipPlayerTest, AnEventHandlerMayStartAnotherClip) {
    auto other = std::make_shared<AnimationClip>("Other");
    other->SetCurve("x", Curve::Linear(0.f, 100.f, 1.f, 200.f));
    player->AddClip(other, "Other");
    // Starts a clip from inside the player's own event dispatch. The rest of "Temp" must then be
    // dropped, or it would write x back to about 5 and later raise its last event.
    player->OnClipEvent.Add([this](const std::string& e) {
        if (e == "half") player->Play("Other");
    });
    player->Play("Temp");
    // "half" comes at frame 32, which leaves about 8 frames of "Other" and x near 112.
    Frames(40);
    EXPECT_EQ(player->playingName(), "Other");
    EXPECT_GT(x, 100.f);
    EXPECT_EQ(lateCalls, 0);
}

TEST_F(ClipPlayerTest, TheStateAnimatorFollowsTriggersAndClipEnds) {
    auto show = std::make_shared<AnimationClip>("Show");
    show->SetCurve("y", Curve::Linear(0.f, 0.f, 0.25f, 1.f));
    player->AddClip(show, "Show");
    auto& animator = node->AddComponent<StateAnimator>();
    animator.AddState("Hidden");
    // The arguments are the state, the clip it plays and the state entered when that clip ends.
    animator.AddState("Show", "Show", "Idle");
    animator.AddState("Idle");
    animator.AddState("Hide", "Temp", "Hidden");
    animator.AddTransition("Hidden", "show", "Show");
    animator.AddTransition("", "hide", "Hide");
    std::vector<std::string> entered;
    animator.OnStateEntered.Add([&](const std::string& s) { entered.push_back(s); });
    // The animator enters the state added first. The listener was added before this frame, so it
    // hears that entry too.
    Frames(1);
    EXPECT_EQ(animator.currentState(), "Hidden");

    // A trigger with no transition from here waits until one applies.
    animator.SetTrigger("nothing");
    animator.SetTrigger("show");
    EXPECT_EQ(animator.currentState(), "Show");
    // A trigger is used up by the transition it causes, while "nothing" stays set to the end of
    // the test.
    EXPECT_FALSE(animator.IsTriggerSet("show"));
    // 20 frames are 0.3125 s, past the 0.25 s clip. "Idle" has no clip, so y keeps its last value.
    Frames(20);
    EXPECT_EQ(animator.currentState(), "Idle");
    EXPECT_FLOAT_EQ(y, 1.f);

    animator.SetTrigger("hide");
    // 100 frames are 1.56 s, short of the clip's 2 s; the next 40 bring it to 2.19 s.
    Frames(100);
    EXPECT_EQ(animator.currentState(), "Hide") << "its clip runs 2 s";
    Frames(40);
    EXPECT_EQ(animator.currentState(), "Hidden");
    EXPECT_EQ(entered, (std::vector<std::string>{"Hidden", "Show", "Idle", "Hide", "Hidden"}));
    EXPECT_TRUE(animator.IsTriggerSet("nothing"));
    EXPECT_FALSE(animator.Play("Nowhere"));
    // Play enters a state directly, without a transition, and refuses a name it does not know.
    EXPECT_TRUE(animator.Play("Idle"));
    EXPECT_TRUE(animator.IsInState("Idle"));
}

}  // namespace
}  // namespace coretest

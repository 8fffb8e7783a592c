// Tweens and sequences: timing of the start value, callbacks, kills and owners.

#include "engine_fixture.h"

using namespace engine;
using namespace coretest;

namespace {
// Owns the tweens in these tests and offers fields for them to change. The scale here is a plain
// value, unconnected to the node's transform.
class Holder : public Cloneable<Holder> {
  public:
    float value = 0.f;
    glm::vec3 scale{1.f};
};
}  // namespace

class TweenTest : public EngineTest {
  protected:
    Holder& Make() { return CreateNode("h").AddComponent<Holder>(); }
};

TEST_F(TweenTest, DefaultEaseIsOutQuadOverGameTime) {
    Holder& h = Make();
    Tween t = h.Tweens().To(h.value, 8.f, 8 * kStep).Ease(Ease::Linear);
    // Sets no ease, so it shows the default beside the linear tween of the same length.
    Tween d = h.Tweens().To(h.scale, glm::vec3(3.f), 8 * kStep);
    Frames(4);
    EXPECT_FLOAT_EQ(h.value, 4.f);
    EXPECT_FLOAT_EQ(h.scale.x, 1.f + 2.f * 0.75f);  // out-quad at half time is 3/4
    EXPECT_FLOAT_EQ(t.Elapsed(), 4 * kStep);
    Frames(4);
    EXPECT_FLOAT_EQ(h.value, 8.f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Holder& h = Make();
    int started = 0;
    // The frames divide into 2 of delay and 4 of motion. The start value is read in the second
    // frame, so the change to 6 made after the first one counts.
    h.Tweens().To(h.value, 10.f, 4 * kStep).Ease(Ease::Linear).Delay(2 * kStep).OnStart([&] {
        ++started;
        EXPECT_FLOAT_EQ(h.value, 6.f);  // the value at the delay's end
    });
    Frames(1);
    EXPECT_EQ(started, 0);
    h.value = 6.f;  // changed during the delay
    Frames(1);
    EXPECT_EQ(started, 1);
    Frames(2);
    EXPECT_FLOAT_EQ(h.value, 8.f);  // halfway from 6 to 10
}

TEST_F(TweenTest, KillAndCompleteCallbacks) {
    Holder& h = Make();
    std::vector<std::string> calls;
    Tween a = h.Tweens()
                  .To(h.value, 1.f, 1.f)
                  .OnComplete([&] { calls.push_back("a complete"); })
                  .OnKill([&] { calls.push_back("a kill"); });
    Frames(1);
    const float midway = h.value;
    a.Kill();
    EXPECT_EQ(h.value, midway);  // killing does not complete
    EXPECT_EQ(calls, (std::vector<std::string>{"a kill"}));
    a.Kill();  // harmless twice
    EXPECT_EQ(calls.size(), 1u);

    calls.clear();
    float other = 0.f;
    Tween b = h.Tweens()
                  .To(other, 5.f, 1.f)
                  .OnComplete([&] { calls.push_back("b complete"); })
                  .OnKill([&] { calls.push_back("b kill"); });
    // Jumps to the end value without a frame passing, and reports completion before the kill.
    b.Complete();
    EXPECT_EQ(other, 5.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"b complete", "b kill"}));

    calls.clear();
    float third = 0.f;
    h.Tweens()
        .To(third, 1.f, 2 * kStep)
        .OnComplete([&] { calls.push_back("c complete"); })
        .OnKill([&] { calls.push_back("c kill"); });
    Frames(2);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"c complete", "c kill"}));  // OnKill also after completion
}

TEST_F(TweenTest, ZeroLengthCompletesOnTheNextStep) {
    Holder& h = Make();
    bool done = false;
    // Nothing happens inside the call itself, so callbacks chained onto it are attached before the
    // tween can finish.
    h.Tweens().To(h.value, 3.f, 0.f).OnComplete([&] { done = true; });
    EXPECT_FALSE(done);
    EXPECT_EQ(h.value, 0.f);
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(h.value, 3.f);
}

TEST_F(TweenTest, OwnerDeathKillsAndLinkTo) {
    Holder& h = Make();
    Holder& other = Make();
    int updates = 0, kills = 0, completes = 0;
    float linked = 0.f;
    h.Tweens()
        .To(h.value, 1.f, 1.f)
        .OnUpdate([&] { ++updates; })
        .OnKill([&] { ++kills; })
        .OnComplete([&] { ++completes; });
    // Starts without an owner, so only the link ties its life to the other holder.
    Tween l = Tweens(nullptr).To(linked, 1.f, 1.f).LinkTo(other);
    Frames(1);
    EXPECT_EQ(updates, 1);
    const float before = linked;
    DestroyImmediate(h.node());  // OnKill runs while the owner is still whole
    EXPECT_EQ(kills, 1);
    DestroyImmediate(other.node());
    // Frames after both deaths would reveal a tween that still ran, through the update count or
    // the linked value.
    Frames(2);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(linked, before);
    EXPECT_FALSE(l.IsActive());
    EXPECT_EQ(TweenRunner().count(), 0u);
}

TEST_F(TweenTest, OwnerDestroyedMidDispatchStopsItsTweens) {
    Holder& a = Make();
    Holder& b = Make();
    Ref<Node> victim(b.node());
    // The earlier tween destroys the later one's owner while the runner is still working through
    // the frame, so the later update must already be skipped. The reference is tested first
    // because the callback runs again in the second frame, when the node is gone.
    a.Tweens().To(a.value, 1.f, 1.f).OnUpdate([victim] {
        if (victim) DestroyImmediate(*victim);
    });
    int heard = 0;
    b.Tweens().To(b.value, 1.f, 1.f).OnUpdate([&] { ++heard; });
    Frames(2);
    EXPECT_EQ(heard, 0);
}

TEST_F(TweenTest, UnscaledRunsWhileGameTimeStands) {
    Holder& h = Make();
    float real = 0.f;
    h.Tweens().To(h.value, 1.f, 4 * kStep).Ease(Ease::Linear);
    h.Tweens().To(real, 1.f, 4 * kStep).Ease(Ease::Linear).Unscaled();
    Time().SetTimeScale(0.f);
    Frames(2);
    EXPECT_EQ(h.value, 0.f);
    // Two of four real steps have passed, which makes one half, while the tween on game time has
    // not moved.
    EXPECT_FLOAT_EQ(real, 0.5f);
}

TEST_F(TweenTest, SequenceAppendJoinInsertIntervalAndCallback) {
    Holder& h = Make();
    float joined = 0.f, inserted = 0.f;
    std::vector<std::string> calls;
    Tween s = h.Tweens().Sequence();
    // In steps, the first part runs 0 to 4 with the joined one at 0 to 2, the pause lasts from 4
    // to 6, the callback sits at 6 and the last part runs 6 to 10. Insert takes an absolute time,
    // so its part plays from 1 to 2 and does not lengthen the whole.
    s.Append(h.Tweens().To(h.value, 4.f, 4 * kStep).Ease(Ease::Linear))
        .Join(h.Tweens().To(joined, 1.f, 2 * kStep).Ease(Ease::Linear))
        .AppendInterval(2 * kStep)
        .AppendCallback([&] { calls.push_back("callback"); })
        .Append(h.Tweens().To(h.value, 0.f, 4 * kStep).Ease(Ease::Linear))
        .Insert(1 * kStep, h.Tweens().To(inserted, 1.f, 1 * kStep).Ease(Ease::Linear))
        .OnComplete([&] { calls.push_back("complete"); });
    EXPECT_FLOAT_EQ(s.Duration(), 10 * kStep);
    EXPECT_EQ(TweenRunner().count(), 1u);  // the parts play inside the sequence
    Frames(2);
    EXPECT_FLOAT_EQ(h.value, 2.f);
    EXPECT_FLOAT_EQ(joined, 1.f);
    EXPECT_FLOAT_EQ(inserted, 1.f);
    // Step 5 falls in the pause: the first part holds its end value and the callback is not yet
    // due.
    Frames(3);
    EXPECT_FLOAT_EQ(h.value, 4.f);
    EXPECT_TRUE(calls.empty());
    h.value = 8.f;  // the second part reads its start value only when it begins
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"callback"}));
    EXPECT_FLOAT_EQ(h.value, 8.f);
    // Two of the last part's four steps take the value halfway from 8 to 0, which is 4. Had it
    // used the first part's end value 4 as its start, it would read 2.
    Frames(2);
    EXPECT_FLOAT_EQ(h.value, 4.f);
    Frames(2);
    EXPECT_FLOAT_EQ(h.value, 0.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"callback", "complete"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    Holder& h = Make();
    float yoyo = 0.f;
    h.Tweens().To(h.value, 4.f, 4 * kStep).Ease(Ease::Linear).Loops(2);
    h.Tweens().To(yoyo, 4.f, 4 * kStep).Ease(Ease::Linear).Loops(2, LoopType::Yoyo);
    // Step 5 is one step into the second round. The restarting tween counts up again from 0 to 1,
    // while the yoyo comes back from 4 to 3.
    Frames(5);
    EXPECT_FLOAT_EQ(h.value, 1.f);
    EXPECT_FLOAT_EQ(yoyo, 3.f);
    Frames(3);
    EXPECT_FLOAT_EQ(h.value, 4.f);
    EXPECT_FLOAT_EQ(yoyo, 0.f);

    int rounds = 0;
    float pulse = 0.f;
    Tween s = h.Tweens().Sequence();
    s.Append(h.Tweens().To(pulse, 2.f, 2 * kStep).Ease(Ease::Linear))
        .AppendCallback([&] { ++rounds; })
        .Loops(-1);
    // Rounds of 2 steps end at 2, 4 and 6, which gives three callbacks. Step 7 is halfway through
    // the fourth round, so the value is 1.
    Frames(7);
    EXPECT_EQ(rounds, 3);
    EXPECT_FLOAT_EQ(pulse, 1.f);
    EXPECT_TRUE(s.IsActive());
    // An endless sequence does not finish by itself, and this one writes to locals of the test, so
    // it is ended before they go.
    s.Kill();
}

TEST_F(TweenTest, CallAndKillAllOfAnOwner) {
    Holder& h = Make();
    int called = 0;
    h.Tweens().Call(2 * kStep, [&] { ++called; });
    Frames(1);
    EXPECT_EQ(called, 0);
    Frames(1);
    EXPECT_EQ(called, 1);

    h.Tweens().To(h.value, 1.f, 1.f);
    h.Tweens().Call(1.f, [&] { ++called; });
    // With true, pending work is completed and not dropped: the value jumps to its end and the
    // waiting call runs at once, making the second call.
    h.Tweens().KillAll(true);
    EXPECT_EQ(h.value, 1.f);
    EXPECT_EQ(called, 2);
    EXPECT_EQ(TweenRunner().count(), 0u);
}

TEST_F(TweenTest, QuaternionsTakeTheShortWay) {
    Holder& h = Make();
    glm::quat q = EulerToQuat({0, 10, 0});
    const glm::quat end = -EulerToQuat({0, 350, 0});  // 20 degrees away, sign flipped
    h.Tweens().To(q, end, 2 * kStep).Ease(Ease::Linear);
    Frames(1);
    // Halfway from 10 to 350 degrees is 0 by the short way and would be 180 by the long one.
    EXPECT_NEAR(QuatToEuler(q).y, 0.f, 1e-3f);
}

TEST_F(TweenTest, PauseResumeAndRestart) {
    Holder& h = Make();
    Tween t = h.Tweens().To(h.value, 4.f, 4 * kStep).Ease(Ease::Linear);
    Frames(1);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // Paused frames do not count as elapsed time: the value stays at 1, and the first frame after
    // Play brings it to 2.
    Frames(2);
    EXPECT_FLOAT_EQ(h.value, 1.f);
    t.Play();
    Frames(1);
    EXPECT_FLOAT_EQ(h.value, 2.f);
    t.Restart();  // back to the start value read before, not the current one
    EXPECT_FLOAT_EQ(h.value, 0.f);
    Frames(4);
    EXPECT_FLOAT_EQ(h.value, 4.f);
    EXPECT_FALSE(t.IsActive());
    t.Restart();  // a finished tween stays finished
    // A handle that refers to no tween accepts calls without effect and reports a duration of 0.
    Tween none;
    none.Kill();
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(none.Duration(), 0.f);
}

TEST_F(TweenTest, YoyoSequenceAndNestedSequence) {
    Holder& h = Make();
    Tween s = h.Tweens().Sequence();
    s.Append(h.Tweens().To(h.value, 4.f, 4 * kStep).Ease(Ease::Linear)).Loops(2, LoopType::Yoyo);
    // Six of eight steps: four up to 4, then two of the four back down.
    Frames(6);
    EXPECT_FLOAT_EQ(h.value, 2.f);  // on the way back
    Frames(2);
    EXPECT_FLOAT_EQ(h.value, 0.f);
    EXPECT_FALSE(s.IsActive());

    float a = 0.f, b = 0.f;
    bool innerDone = false;
    Tween inner = h.Tweens().Sequence();
    inner.Append(h.Tweens().To(a, 1.f, 2 * kStep).Ease(Ease::Linear)).OnComplete([&] {
        innerDone = true;
    });
    Tween outer = h.Tweens().Sequence();
    // The inner sequence becomes a part of the outer one and follows its clock: the pause takes
    // step 0 to 1, inner 1 to 3 and the last tween 3 to 4.
    outer.AppendInterval(kStep).Append(inner).Append(
        h.Tweens().To(b, 1.f, kStep).Ease(Ease::Linear));
    EXPECT_FLOAT_EQ(outer.Duration(), 4 * kStep);
    // Inner has played one of its two steps by now, hence 0.5. Its own completion callback still
    // fires when its part ends, one step later.
    Frames(2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Frames(1);
    EXPECT_TRUE(innerDone);
    EXPECT_FLOAT_EQ(b, 0.f);
    Frames(1);
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenTest, EaseByCurveOrFunctionAndGetterSetter) {
    Holder& h = Make();
    float stored = 2.f;
    // The start value comes from the getter, so halfway along a straight curve from 2 to 6 the
    // setter has received 4.
    h.Tweens()
        .To([&] { return stored; }, [&](float v) { stored = v; }, 6.f, 4 * kStep)
        .Ease(Curve::Linear(0, 0, 1, 1));
    glm::vec2 p(0.f);
    // The function maps the elapsed fraction to progress: 0.5 becomes 0.25, a quarter of (4,8),
    // which is (1,2).
    h.Tweens().To(p, glm::vec2(4.f, 8.f), 4 * kStep).Ease([](float t) { return t * t; });
    Frames(2);
    EXPECT_NEAR(stored, 4.f, 1e-5f);
    EXPECT_FLOAT_EQ(p.x, 1.f);
    EXPECT_FLOAT_EQ(p.y, 2.f);
}

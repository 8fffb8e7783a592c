// Tweens and sequences: timing of the start value, callbacks, kills and owners.

#include "engine_fixture.h"

using namespace engine;
using namespace coretest;

namespace {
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
    Tween a = h.Tweens().To(h.value, 1.f, 1.f).OnComplete([&] { calls.push_back("a complete"); }).OnKill([&] {
        calls.push_back("a kill");
    });
    Frames(1);
    const float midway = h.value;
    a.Kill();
    EXPECT_EQ(h.value, midway);  // killing does not complete
    EXPECT_EQ(calls, (std::vector<std::string>{"a kill"}));
    a.Kill();  // harmless twice
    EXPECT_EQ(calls.size(), 1u);

    calls.clear();
    float other = 0.f;
    Tween b = h.Tweens().To(other, 5.f, 1.f).OnComplete([&] { calls.push_back("b complete"); }).OnKill([&] {
        calls.push_back("b kill");
    });
    b.Complete();
    EXPECT_EQ(other, 5.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"b complete", "b kill"}));

    calls.clear();
    float third = 0.f;
    h.Tweens().To(third, 1.f, 2 * kStep).OnComplete([&] { calls.push_back("c complete"); }).OnKill([&] {
        calls.push_back("c kill");
    });
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"c complete", "c kill"}));  // OnKill also after completion
}

TEST_F(TweenTest, ZeroLengthCompletesOnTheNextStep) {
    Holder& h = Make();
    bool done = false;
    h.Tweens().To(h.value, 3.f, 0.f).OnComplete([&] { done = true; });
    EXPECT_FALSE(done);
    EXPECT_EQ(h.value, 0.f);
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(h.value, 3.f);
}

TEST_F(TweenTest, OwnerDeathKillsSilentlyAndLinkTo) {
    Holder& h = Make();
    Holder& other = Make();
    int callbacks = 0;
    float linked = 0.f;
    h.Tweens().To(h.value, 1.f, 1.f).OnUpdate([&] { ++callbacks; });
    Tween l = Tweens(nullptr).To(linked, 1.f, 1.f).LinkTo(other);
    Frames(1);
    EXPECT_EQ(callbacks, 1);
    const float before = linked;
    DestroyImmediate(h.node());
    DestroyImmediate(other.node());
    Frames(2);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(linked, before);
    EXPECT_FALSE(l.IsActive());
    EXPECT_EQ(TweenRunner().count(), 0u);
}

TEST_F(TweenTest, OwnerDestroyedMidDispatchStopsItsTweens) {
    Holder& a = Make();
    Holder& b = Make();
    Ref<Node> victim(b.node());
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
    EXPECT_FLOAT_EQ(real, 0.5f);
}

TEST_F(TweenTest, SequenceAppendJoinInsertIntervalAndCallback) {
    Holder& h = Make();
    float joined = 0.f, inserted = 0.f;
    std::vector<std::string> calls;
    Tween s = h.Tweens().Sequence();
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
    Frames(3);
    EXPECT_FLOAT_EQ(h.value, 4.f);
    EXPECT_TRUE(calls.empty());
    h.value = 8.f;  // the second part reads its start value only when it begins
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"callback"}));
    EXPECT_FLOAT_EQ(h.value, 8.f);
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
    Frames(5);
    EXPECT_FLOAT_EQ(h.value, 1.f);
    EXPECT_FLOAT_EQ(yoyo, 3.f);
    Frames(3);
    EXPECT_FLOAT_EQ(h.value, 4.f);
    EXPECT_FLOAT_EQ(yoyo, 0.f);

    int rounds = 0;
    float pulse = 0.f;
    Tween s = h.Tweens().Sequence();
    s.Append(h.Tweens().To(pulse, 2.f, 2 * kStep).Ease(Ease::Linear)).AppendCallback([&] { ++rounds; }).Loops(-1);
    Frames(7);
    EXPECT_EQ(rounds, 3);
    EXPECT_FLOAT_EQ(pulse, 1.f);
    EXPECT_TRUE(s.IsActive());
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
    EXPECT_NEAR(QuatToEuler(q).y, 0.f, 1e-3f);
}

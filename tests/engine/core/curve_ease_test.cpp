// Curves (plain and weighted keys) and the ease functions.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/curve.h"
#include "engine/core/ease.h"

using namespace engine;

namespace {
// With the tangents left out the key is flat on both sides, so the curve eases into and out of it.
CurveKey Key(float t, float v, float inT = 0.f, float outT = 0.f) {
    CurveKey k;
    k.time = t;
    k.value = v;
    k.inTangent = inT;
    k.outTangent = outT;
    return k;
}
// Sets one weight for both sides and turns on both flags.
CurveKey Weighted(float t, float v, float w) {
    CurveKey k = Key(t, v);
    k.inWeight = k.outWeight = w;
    k.weightedIn = k.weightedOut = true;
    return k;
}
}  // namespace

TEST(CurveTest, ClampsAtTheEndsAndInterpolatesBetween) {
    const Curve line = Curve::Linear(1, 10, 3, 20);
    EXPECT_EQ(line.Evaluate(0), 10.f);
    EXPECT_EQ(line.Evaluate(5), 20.f);
    // The slope is 5 per unit of time: one unit past the first key gives 15, and one and a half
    // give 17.5.
    EXPECT_NEAR(line.Evaluate(2), 15.f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(2.5f), 17.5f, 1e-5f);
    const Curve s = Curve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(s.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(s.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3t^2 - 2t^3
    // A curve with no keys is zero everywhere, and one with a single key has that key's value
    // everywhere.
    EXPECT_EQ(Curve().Evaluate(3), 0.f);
    EXPECT_EQ(Curve({Key(2, 7)}).Evaluate(-1), 7.f);
}

TEST(CurveTest, KeysAtEqualTimesMakeAJump) {
    Curve c({Key(0, 0), Key(1, 1), Key(1, 5), Key(2, 5)});
    // The segment between the two keys at time 1 has no length, so dividing by it would give NaN.
    EXPECT_FALSE(std::isnan(c.Evaluate(1)));
    EXPECT_NEAR(c.Evaluate(0.999f), 1.f, 1e-2f);
    // At the shared time the later key wins; just before it the curve is still close to 1.
    EXPECT_EQ(c.Evaluate(1), 5.f);
    EXPECT_EQ(c.Evaluate(1.5f), 5.f);
    // AddKey puts the key in its place by time: 0.5 falls between 0 and 1, so it becomes the
    // second key.
    c.AddKey(Key(0.5f, 9));
    EXPECT_EQ(c.keys()[1].value, 9.f);
    EXPECT_EQ(c.Evaluate(0.5f), 9.f);
}

TEST(CurveTest, WeightedKeysBendTime) {
    // Weights of a third are the unweighted curve.
    Curve plain({Key(0, 0, 0, 2), Key(2, 1, -1, 0)});
    CurveKey a = Key(0, 0, 0, 2), b = Key(2, 1, -1, 0);
    // Only the flags are set here, so the test also relies on a new key's weights being one third.
    a.weightedOut = b.weightedIn = true;
    Curve third({a, b});
    for (float t : {0.1f, 0.5f, 1.f, 1.7f})
        EXPECT_NEAR(third.Evaluate(t), plain.Evaluate(t), 1e-4f) << t;

    // Flat keys with zero weights are a straight line; with full weights the
    // Bezier at u = 1/4 sits at time 0.4375 and value 0.15625.
    Curve zero({Weighted(0, 0, 0), Weighted(1, 1, 0)});
    // Zero weights put the control points on the keys themselves. Time and value then follow the
    // same function of u, and the value equals the time.
    for (float t : {0.2f, 0.5f, 0.9f}) EXPECT_NEAR(zero.Evaluate(t), t, 1e-4f) << t;
    Curve full({Weighted(0, 0, 1), Weighted(1, 1, 1)});
    // The control points sit at times 1 and 0, so time is 3u(1-u)^2 + u^3. At u = 1/4 that is
    // 0.421875 + 0.015625 = 0.4375, and the value is 3u^2 - 2u^3 = 0.15625. Evaluate has to find u
    // from the time first.
    EXPECT_NEAR(full.Evaluate(0.4375f), 0.15625f, 1e-4f);
    EXPECT_NEAR(full.Evaluate(0.5f), 0.5f, 1e-4f);
    // The replay camera's keys: weights 0.85 either side, still monotone.
    Curve replay({Weighted(0, 0, 0.85f), Weighted(1, 1, 0.85f)});
    // Lower than any value on the curve, so the first sample passes.
    float last = -1.f;
    for (int i = 0; i <= 20; ++i) {
        const float v = replay.Evaluate(i / 20.f);
        EXPECT_GE(v, last);
        last = v;
    }
}

TEST(CurveTest, InfiniteTangentHoldsTheValue) {
    // Infinity marks a stepped key: 1 is held until the next key's time is reached, then the value
    // jumps to 2. Put into the usual interpolation it would give infinity or NaN.
    Curve step({Key(0, 1, 0, std::numeric_limits<float>::infinity()), Key(1, 2)});
    EXPECT_EQ(step.Evaluate(0.9f), 1.f);
    EXPECT_EQ(step.Evaluate(1.f), 2.f);
}

TEST(EaseTest, EndsMidpointsAndOvershoot) {
    // Flash is left out because it ends at 0 and not at 1; it is checked on its own below.
    const Ease all[] = {Ease::Linear,    Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
                        Ease::InCubic,   Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,
                        Ease::OutSine,   Ease::InOutSine, Ease::InCirc,     Ease::OutCirc,
                        Ease::InOutCirc, Ease::InExpo,    Ease::OutExpo,    Ease::InOutExpo,
                        Ease::InBack,    Ease::OutBack,   Ease::InOutBack};
    for (Ease e : all) {
        EXPECT_NEAR(Evaluate(e, 0.f), 0.f, 1e-6f) << static_cast<int>(e);
        EXPECT_NEAR(Evaluate(e, 1.f), 1.f, 1e-6f) << static_cast<int>(e);
    }
    // These are symmetric about the middle, so half the time gives half the way.
    for (Ease e : {Ease::Linear, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutSine,
                   Ease::InOutCirc, Ease::InOutExpo, Ease::InOutBack})
        EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-6f) << static_cast<int>(e);
    // The quadratic ease-out at one half: 1 - 0.5^2.
    EXPECT_FLOAT_EQ(Evaluate(kDefaultEase, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InCubic, 0.5f), 0.125f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutCubic, 0.5f), 0.875f);
    // Back: t^2 ((s + 1) t - s) with s = 1.70158.
    EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f), 0.25f * (2.70158f * 0.5f - 1.70158f), 1e-6f);
    // The out form is the in form turned round, 1 - In(1 - t). InBack is about -0.088 here, below
    // its start, so OutBack is about 1.088, beyond its end.
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f), 1.f - Evaluate(Ease::InBack, 0.5f), 1e-6f);
    float peak = 0.f;
    // Samples in steps of 0.01 to find how far the overshoot goes, as the highest point is not at
    // the middle.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, Evaluate(Ease::OutBack, i / 100.f));
    EXPECT_GT(peak, 1.09f);
    // Flash goes out and comes back.
    EXPECT_EQ(Evaluate(Ease::Flash, 0.f), 0.f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::Flash, 0.5f), 1.f);
    EXPECT_EQ(Evaluate(Ease::Flash, 1.f), 0.f);
    EXPECT_EQ(Evaluate(Ease::OutQuad, 2.f), 1.f);  // progress beyond the ends is clamped
}

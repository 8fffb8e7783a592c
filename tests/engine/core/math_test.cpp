// Scalar helpers, half-to-even rounding and HTML colors.

#include "engine/core/math.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(RoundingTest, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float v;
        int expected;
    };
    // Exact halves are followed by values just beside a half, which go to the nearest neighbour.
    // 1234.5 and 1235.5 meet at 1234 and 1236, so the rule still holds for larger values.
    for (const Case& c : {Case{6.5f, 6}, Case{7.5f, 8}, Case{2.5f, 2}, Case{3.5f, 4},
                          Case{-2.5f, -2}, Case{-3.5f, -4}, Case{2.4999f, 2}, Case{2.5001f, 3},
                          Case{-0.5f, 0}, Case{1234.5f, 1234}, Case{1235.5f, 1236}})
        EXPECT_EQ(RoundToInt(c.v), c.expected) << c.v;
    EXPECT_EQ(RoundHalfEven(0.5f), 0.f);
}

TEST(RoundingTest, RoundToScalesInSinglePrecision) {
    struct Case {
        float v;
        int digits;
        float expected;
    };
    // The product by the power of ten is made in float. 2.675f is slightly below 2.675, but times
    // 100 it rounds to exactly 267.5, then to the even 268 and 2.68; in double it would stay below
    // the half and give 2.67. Negative digits round left of the point: 1250 becomes 12.5, then 12,
    // then 1200.
    for (const Case& c : {Case{2.675f, 2, 2.68f}, Case{0.125f, 2, 0.12f}, Case{0.375f, 2, 0.38f},
                          Case{2.5f, 0, 2.f}, Case{3.5f, 0, 4.f}, Case{0.7f, 1, 0.7f},
                          Case{-1.005f, 2, -1.f}, Case{1250.f, -2, 1200.f}})
        EXPECT_EQ(RoundTo(c.v, c.digits), c.expected) << c.v << " to " << c.digits;
}

TEST(ScalarTest, LerpClampsAndFriends) {
    EXPECT_EQ(Lerp(0, 10, 1.5f), 10.f);
    EXPECT_EQ(Lerp(0, 10, -1), 0.f);
    EXPECT_EQ(LerpUnclamped(0, 10, 1.5f), 15.f);
    EXPECT_EQ(InverseLerp(2, 4, 3), 0.5f);
    // An empty range gives 0 instead of a division by zero.
    EXPECT_EQ(InverseLerp(2, 2, 3), 0.f);
    EXPECT_EQ(Sign(0.f), 1.f);
    EXPECT_EQ(Sign(-0.1f), -1.f);
    // The short way round: 10 - 350 = -340, which is 20 after adding a full turn.
    EXPECT_EQ(DeltaAngle(350, 10), 20.f);
    EXPECT_EQ(DeltaAngle(10, 350), -20.f);
    // The result is not wrapped: 350 + 20 * 0.5 = 360, not 0.
    EXPECT_EQ(LerpAngle(350, 10, 0.5f), 360.f);
    EXPECT_EQ(Repeat(-1, 360), 359.f);
    // Goes up to 2 and comes back: 3 is one past the top, so 2 - 1 = 1.
    EXPECT_EQ(PingPong(3, 2), 1.f);
    EXPECT_EQ(MoveTowards(0, 10, 3), 3.f);
    EXPECT_EQ(MoveTowards(9, 10, 3), 10.f);
    EXPECT_TRUE(Approximately(1.f, 1.0000001f));
    EXPECT_FALSE(Approximately(1.f, 1.001f));
    EXPECT_TRUE(Approximately(0.f, 0.f));
    float velocity = 0.f, x = 0.f;
    // The velocity carries over from call to call. 200 steps of 1/60 s are over 30 smoothing
    // times, enough to settle, and the value must not end beyond the target.
    for (int i = 0; i < 200; ++i) x = SmoothDamp(x, 1.f, velocity, 0.1f, 1.f / 60.f);
    EXPECT_NEAR(x, 1.f, 1e-3f);
    EXPECT_LE(x, 1.f);
}

TEST(BoundsTest, EncapsulateAndTransform) {
    Bounds b = Bounds::FromMinMax({0, 0, 0}, {1, 1, 1});
    b.Encapsulate(glm::vec3(-1, 2, 0));
    EXPECT_EQ(b.min(), glm::vec3(-1, 0, 0));
    EXPECT_EQ(b.max(), glm::vec3(1, 2, 1));
    EXPECT_TRUE(b.Contains({0, 1, 0.5f}));
    EXPECT_FALSE(b.Intersects(Bounds::FromMinMax({2, 0, 0}, {3, 1, 1})));
    glm::mat4 m(1.f);
    // glm stores columns, so m[0] is where the x axis goes and m[2] where the z axis goes.
    m[0] = glm::vec4(0, 0, -2, 0);  // x goes to -2z
    m[2] = glm::vec4(1, 0, 0, 0);
    const Bounds t = Bounds::FromMinMax({0, 0, 0}, {1, 1, 1}).Transformed(m);
    // x from 0 to 1 becomes z from 0 to -2, so minimum and maximum trade places. Transforming the
    // two corners without sorting them again would give a negative size.
    EXPECT_EQ(t.size(), glm::vec3(1, 1, 2));
}

TEST(BoundsTest, ClipsALineToABox) {
    const glm::vec3 lo(0, 0, 0), hi(2, 1, 1);
    struct Case {
        glm::vec3 origin, dir;
        bool crosses;
        // Distances along the line in lengths of dir, not in units: from x = 3 with dir -2, the
        // face at 2 is reached at (3 - 2) / 2 = 0.5. They may be negative, since it is a line and
        // not a ray.
        float t0, t1;
        const char* what;
    };
    const Case cases[] = {
        {{-1, 0.5f, 0.5f}, {1, 0, 0}, true, 1.f, 3.f, "along x, through both faces"},
        {{3, 0.5f, 0.5f}, {-2, 0, 0}, true, 0.5f, 1.5f, "backwards, in lengths of dir"},
        {{1, 0.5f, 0.5f}, {1, 0, 0}, true, -1.f, 1.f, "from inside: entered behind"},
        {{-1, 0, 0.5f}, {1, 0, 0}, true, 1.f, 3.f, "grazing a face it runs along"},
        {{-1, 1.5f, 0.5f}, {1, 0, 0}, false, 0.f, 0.f, "parallel to a face, outside it"},
        {{-1, -1, 0.5f}, {1, 1, 0}, true, 1.f, 2.f, "across an edge"},
        {{-1, 0.5f, 0.5f}, {1, 2, 0}, false, 0.f, 0.f, "passing a corner by"},
    };
    for (const Case& c : cases) {
        float t0 = 0.f, t1 = 0.f;
        // A line crosses when its intervals on the three axes overlap. For the edge case x gives 1
        // to 3 and y gives 1 to 2, so 1 to 2 remains; for the corner case y gives -0.25 to 0.25,
        // which misses 1 to 3.
        ASSERT_EQ(ClipToBox(c.origin, c.dir, lo, hi, t0, t1), c.crosses) << c.what;
        if (!c.crosses) continue;
        EXPECT_FLOAT_EQ(t0, c.t0) << c.what;
        EXPECT_FLOAT_EQ(t1, c.t1) << c.what;
    }
}

TEST(ColorTest, ParsesHtmlForms) {
    struct Case {
        const char* text;
        Color expected;
    };
    const Case good[] = {
        {"#F80", {1.f, 0x88 / 255.f, 0.f, 1.f}},
        {"#F808", {1.f, 0x88 / 255.f, 0.f, 0x88 / 255.f}},
        {"#ff8800", {1.f, 0x88 / 255.f, 0.f, 1.f}},
        {"#FF880040", {1.f, 0x88 / 255.f, 0.f, 0x40 / 255.f}},
        {"red", {1, 0, 0, 1}},
        {"Cyan", {0, 1, 1, 1}},
    };
    for (const Case& c : good) {
        // Starts at a value no color has, so a channel the parser failed to write would show.
        // Short forms double each digit, 8 to 0x88, and a missing alpha is 1.
        Color out(-1.f);
        ASSERT_TRUE(ParseHtmlColor(c.text, out)) << c.text;
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(out[i], c.expected[i]) << c.text;
    }
    for (const char* bad : {"", "#", "#12", "#12345", "#GG0000", "FF0000", "reddish", "#FF00001"}) {
        // A preset value shows that a failed parse leaves the output as it was, even when the text
        // begins like a good color.
        Color out(0.25f);
        EXPECT_FALSE(ParseHtmlColor(bad, out)) << bad;
        EXPECT_EQ(out, Color(0.25f)) << bad;
    }
    EXPECT_EQ(ColorToHex({1.f, 0x88 / 255.f, 0.f, 0.5f}), "FF8800");
    // Alpha is written only when asked for: 0.5 * 255 = 127.5, which becomes 128, or 80 in hex.
    EXPECT_EQ(ColorToHex({1.f, 0x88 / 255.f, 0.f, 0.5f}, true), "FF880080");
    // Red is the highest byte and alpha the lowest.
    EXPECT_EQ(ColorFromHex(0x11223344u),
              Color(0x11 / 255.f, 0x22 / 255.f, 0x33 / 255.f, 0x44 / 255.f));
}

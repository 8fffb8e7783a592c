// Space conventions, Euler read-back and world placement through the hierarchy.

#include <glm/gtc/epsilon.hpp>

#include "engine_fixture.h"

using namespace engine;
using namespace coretest;

namespace {
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps) << "x";
    EXPECT_NEAR(a.y, b.y, eps) << "y";
    EXPECT_NEAR(a.z, b.z, eps) << "z";
}
// A quaternion and its negation are the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so this bound accepts
// a difference of about half a degree.
bool SameRotation(glm::quat a, glm::quat b) {
    return std::abs(glm::dot(a, b)) > 1.f - 1e-5f;
}
}  // namespace

TEST(EulerTest, AxesAndOrder) {
    struct Case {
        glm::vec3 euler, in, out;
    };
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // +90 about Y takes forward to right
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // +pitch looks down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // X before Y: pitching down stays down
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // Z first, then Y leaves up alone
    };
    for (const Case& c : cases) ExpectNear(EulerToQuat(c.euler) * c.in, c.out);
    const glm::vec3 e(30, 40, 50);
    // The product acts on a vector from right to left: 50 degrees about Z, then 30 about X, then
    // 40 about Y.
    EXPECT_TRUE(SameRotation(EulerToQuat(e), AngleAxis(40, {0, 1, 0}) * AngleAxis(30, {1, 0, 0}) *
                                                 AngleAxis(50, {0, 0, 1})));
}

TEST(EulerTest, QuatToEulerInvertsAndReadsZeroTo360) {
    const glm::vec3 cases[] = {
        {10, 20, 30}, {-30, 0, 0}, {80, 200, -170}, {0, 0, 0}, {359, 1, 181}};
    for (glm::vec3 e : cases) {
        const glm::vec3 back = QuatToEuler(EulerToQuat(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.f);
            EXPECT_LT(back[i], 360.f);
        }
        // Compares rotations and not angles, because different triples can describe the same
        // rotation and the read-back may pick another one than was set.
        EXPECT_TRUE(SameRotation(EulerToQuat(back), EulerToQuat(e)));
    }
    ExpectNear(QuatToEuler(EulerToQuat({-30, 0, 0})), {330, 0, 0});
    // Straight down: the turn about Y survives, Z reads 0.
    const glm::vec3 down = QuatToEuler(EulerToQuat({90, 30, 0}));
    // Near 90 degrees of pitch a tiny error in the quaternion becomes a much larger error in the
    // angle, so the tolerance is wider here.
    EXPECT_NEAR(down.x, 90.f, 1e-2f);
    EXPECT_TRUE(SameRotation(EulerToQuat(down), EulerToQuat({90, 30, 0})));
}

TEST(EulerTest, SignedAngleAgreesWithTurnsAboutY) {
    for (float a : {30.f, -45.f, 120.f, -170.f}) {
        const glm::vec3 to = EulerToQuat({0, a, 0}) * glm::vec3(0, 0, 1);
        // The sign follows the turn about the given axis: a turn of -45 about Y reads back as -45,
        // not as 45 or 315.
        EXPECT_NEAR(SignedAngle({0, 0, 1}, to, {0, 1, 0}), a, 1e-3f);
    }
    EXPECT_NEAR(Angle({1, 0, 0}, {0, 0, 1}), 90.f, 1e-4f);
    ExpectNear(LookRotation({1, 0, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    // Looking straight up leaves no sideways direction to derive from a +Y up vector, yet forward
    // must still arrive there.
    ExpectNear(LookRotation({0, 1, 0}) * glm::vec3(0, 0, 1), {0, 1, 0});
    // Opposite vectors have a zero cross product and so no unique axis of rotation. Only the end
    // point is checked, since any perpendicular axis would do.
    ExpectNear(FromToRotation({0, 0, 1}, {0, 0, -1}) * glm::vec3(0, 0, 1), {0, 0, -1});
}

class TransformTest : public EngineTest {};

TEST_F(TransformTest, SetAnglesReadBackAsSet) {
    Transform& t = CreateNode("n").transform();
    t.SetLocalEulerAngles({10, 380, -20});
    // Compared exactly: angles that were set come back as written, 380 and -20 included. Once a
    // quaternion is set, they are derived from it instead and -20 reads as 340.
    EXPECT_EQ(t.localEulerAngles(), glm::vec3(10, 380, -20));
    EXPECT_EQ(t.eulerAngles(), glm::vec3(10, 380, -20));
    t.SetLocalRotation(EulerToQuat({-20, 0, 0}));
    ExpectNear(t.localEulerAngles(), {340, 0, 0});
    t.Rotate({0, 0, 0});
    ExpectNear(t.localEulerAngles(), {340, 0, 0});
}

TEST_F(TransformTest, WorldValuesStayCurrentThroughTheHierarchy) {
    Node& parent = CreateNode("p");
    Node& child = parent.AddChild("c");
    child.transform().SetLocalPosition({0, 0, 1});
    // Taken before the parent moves. The child's own local values do not change afterwards, so the
    // higher version has to come from its parent.
    const std::uint64_t v0 = child.transform().version();
    parent.transform().SetLocalPosition({5, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    // The parent's turn takes the child's offset (0,0,1) to (1,0,0), and adding the parent's 5
    // gives 6. With scale 2 below, the offset doubles and the sum is 7.
    ExpectNear(child.transform().position(), {6, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});
    EXPECT_GT(child.transform().version(), v0);

    Node& grand = child.AddChild("g");
    parent.transform().SetLocalScale(2.f);
    ExpectNear(child.transform().position(), {7, 0, 0});
    ExpectNear(grand.transform().lossyScale(), {2, 2, 2});
    ExpectNear(child.transform().InverseTransformPoint(child.transform().TransformPoint({1, 2, 3})),
               {1, 2, 3});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocal) {
    Node& a = CreateNode("a");
    a.transform().SetLocalPosition({10, 0, 0});
    a.transform().SetLocalEulerAngles({0, 90, 0});
    a.transform().SetLocalScale(2.f);
    Node& n = CreateNode("n");
    n.transform().SetLocalPosition({1, 2, 3});

    // Keeping the world placement means new local values. The offset (-9,2,3) from a, turned back
    // by 90 degrees and halved, becomes (-1.5,1,-4.5).
    n.SetParent(&a, true);
    ExpectNear(n.transform().position(), {1, 2, 3});
    ExpectNear(n.transform().lossyScale(), {1, 1, 1});
    EXPECT_TRUE(SameRotation(n.transform().rotation(), glm::quat(1, 0, 0, 0)));

    // Now the local values stay and the world placement jumps: without a parent, the two positions
    // are equal.
    n.SetParent(nullptr, false);
    const glm::vec3 local = n.transform().localPosition();
    ExpectNear(n.transform().position(), local);
    n.SetParent(&a, false);
    ExpectNear(n.transform().localPosition(), local);
    ExpectNear(n.transform().position(), a.transform().TransformPoint(local));
}

TEST_F(TransformTest, NegativeScaleMirrors) {
    Node& m = CreateNode("mirror");
    m.transform().SetLocalScale({-1, 1, 1});
    Node& c = m.AddChild("c");
    c.transform().SetLocalPosition({1, 0, 2});
    ExpectNear(c.transform().position(), {-1, 0, 2});
    ExpectNear(c.transform().TransformVector({1, 0, 0}), {-1, 0, 0});
    ExpectNear(c.transform().InverseTransformPoint({-1, 0, 2}), {0, 0, 0});
    // Setting a world position has to go back through the mirror, so world -3 is stored as local
    // 3.
    c.transform().SetPosition({-3, 0, 0});
    ExpectNear(c.transform().localPosition(), {3, 0, 0});
}

TEST_F(TransformTest, MovesAndLookAt) {
    Transform& t = CreateNode("n").transform();
    t.SetLocalEulerAngles({0, 90, 0});
    t.Translate({0, 0, 1});  // forward, which is +X now
    ExpectNear(t.position(), {1, 0, 0});
    t.Translate({0, 0, 1}, Space::World);
    ExpectNear(t.position(), {1, 0, 1});
    // The position (1,0,1) lies at (1,0,0) from the pivot. A quarter turn about Y makes that
    // (0,0,-1), which lands on the origin.
    t.RotateAround({0, 0, 1}, {0, 1, 0}, 90);
    ExpectNear(t.position(), {0, 0, 0});
    // From the origin this looks straight down, parallel to the vertical axis, the case where an
    // up direction gives no help.
    t.LookAt({0, -5, 0});
    ExpectNear(t.forward(), {0, -1, 0});
    t.SetForward({0, 0, -1});
    ExpectNear(t.forward(), {0, 0, -1});
}

TEST_F(TransformTest, WorldAnglesUnderATurnedParentAndUp) {
    Node& p = CreateNode("p");
    p.transform().SetLocalEulerAngles({0, 90, 0});
    Node& c = p.AddChild("c");
    // A world angle of 180 under a parent turned by 90 has to be stored as a local 90.
    c.transform().SetEulerAngles({0, 180, 0});
    ExpectNear(c.transform().localEulerAngles(), {0, 90, 0});
    ExpectNear(c.transform().eulerAngles(), {0, 180, 0});
    c.transform().SetUp({1, 0, 0});
    ExpectNear(c.transform().up(), {1, 0, 0});
    p.SetTag("Plate");
    EXPECT_TRUE(p.CompareTag("Plate"));
    // Set on the parent but checked on the child, which is what the recursion is for.
    p.SetLayerRecursively(4);
    EXPECT_EQ(c.layer(), 4);
}

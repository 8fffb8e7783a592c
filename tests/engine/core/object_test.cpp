// Identity and weak references.

#include "engine_fixture.h"

using namespace engine;
using namespace coretest;

namespace {
class Plain : public Cloneable<Plain> {};
}  // namespace

class ObjectTest : public EngineTest {};

TEST_F(ObjectTest, IdsAreUniqueAndCopiesAreNewObjects) {
    Node& a = CreateNode("same");
    Node& b = CreateNode("same");
    EXPECT_NE(a.id(), b.id());
    Plain& p = a.AddComponent<Plain>();
    p.SetName("part");
    // The clone takes over the name but gets its own id and life, so references to the source do
    // not follow it. The caller owns it until it is attached to a node.
    std::unique_ptr<Component> copy = p.Clone();
    EXPECT_EQ(copy->name(), "part");
    EXPECT_NE(copy->id(), p.id());
    EXPECT_NE(copy->life(), p.life());
    EXPECT_FALSE(copy->enabled() && copy->isActiveAndEnabled());  // belongs to no node yet
}

TEST_F(ObjectTest, RefsCompareConvertAndDieWithTheirObject) {
    Node& n = CreateNode("n");
    Plain& p = n.AddComponent<Plain>();
    Ref<Plain> rp(p);
    // A reference to a derived type converts to one of its base and still tracks the same object,
    // so both go dead together below.
    Ref<Component> rc = rp;
    Ref<Node> none;
    EXPECT_TRUE(rc == &p);
    EXPECT_TRUE(rc == Ref<Component>(p));
    EXPECT_FALSE(none);
    EXPECT_THROW(*none, DeadReferenceError);
    Ref<Plain> other;
    EXPECT_TRUE(other == nullptr);

    DestroyImmediate(p);
    EXPECT_FALSE(rp);
    EXPECT_EQ(rc.get(), nullptr);
    EXPECT_THROW(rp->name(), DeadReferenceError);
    rp.Reset();
    EXPECT_FALSE(rp);
}

TEST_F(ObjectTest, CascadingDestroysSettleWithinTheFrame) {
    struct Chain : Cloneable<Chain> {
        Ref<Node> next;
        // Asks for another destruction while one is being carried out. The queue must be worked
        // until it is empty, or c would outlive the frame.
        void OnDestroy() override {
            if (next) Destroy(*next);
        }
    };
    Node& a = CreateNode("a");
    Node& b = CreateNode("b");
    Node& c = CreateNode("c");
    a.AddComponent<Chain>().next = &b;
    b.AddComponent<Chain>().next = &c;
    Ref<Node> rc(c);
    Destroy(a);
    Destroy(a);  // twice is once
    Frames(1);
    EXPECT_FALSE(rc);
    EXPECT_TRUE(Scenes().activeScene()->roots().empty());
    // The node that holds the scene's roots is not listed among them and refuses to be destroyed.
    EXPECT_THROW(DestroyImmediate(Scenes().activeScene()->root()), std::logic_error);
}

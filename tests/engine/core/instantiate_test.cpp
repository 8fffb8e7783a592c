// Copying a live subtree: fields, references inside it, and what is not copied.

#include "engine/core/event.h"
#include "engine_fixture.h"

using namespace engine;
using namespace coretest;

namespace {
// Holds references into and out of its subtree, an event and a counter of its hooks.
class Linker : public Cloneable<Linker> {
  public:
    Ref<Node> inner;
    Ref<Linker> peer;
    Ref<Node> outside;
    Event<int> changed;
    int value = 0;
    // Copying carries this count over, so a copy starts at the source's value and its own Awake
    // adds one. Comparisons therefore use the source's count as the base, not zero.
    int awakes = 0;
    bool innerWasRemappedAtAwake = false;
    Node* expectedInner = nullptr;

    // In the copy, a reference that had not been remapped would still lead to the original part,
    // whose root is the original, and the flag would be false. On the original, Awake runs inside
    // AddComponent while inner is still empty, so its flag stays false and cannot reach the copy
    // as true.
    void Awake() override {
        ++awakes;
        innerWasRemappedAtAwake = inner.get() && inner->IsChildOf(node().root());
    }
    // Offers each reference to the remap. Targets within the copied subtree are swapped for their
    // counterparts, while a target elsewhere, such as outside, keeps its value.
    void RemapRefs(const RefRemap& remap) override {
        inner.Remap(remap);
        peer.Remap(remap);
        outside.Remap(remap);
    }
};
}  // namespace

class InstantiateTest : public EngineTest {};

TEST_F(InstantiateTest, RefsInsideTheCopyPointAtTheCopyOthersStay) {
    Node& outsider = CreateNode("outsider");
    Node& original = CreateNode("prefab");
    original.SetTag("Cake");
    original.SetLayer(3);
    original.transform().SetLocalPosition({1, 2, 3});
    Node& part = original.AddChild("part");
    Linker& a = original.AddComponent<Linker>();
    Linker& b = part.AddComponent<Linker>();
    a.inner = &part;
    a.peer = &b;
    a.outside = &outsider;
    a.value = 42;
    // The two peers form a cycle across parent and child, so whichever is copied first refers to
    // one that comes later.
    b.peer = &a;
    int heard = 0;
    a.changed.Add([&](int) { ++heard; });

    Node& copy = Instantiate(original);
    Linker* ca = copy.GetComponent<Linker>();
    ASSERT_NE(ca, nullptr);
    Node* cpart = copy.Find("part");
    ASSERT_NE(cpart, nullptr);
    Linker* cb = cpart->GetComponent<Linker>();

    EXPECT_NE(&copy, &original);
    EXPECT_EQ(copy.tag(), "Cake");
    EXPECT_EQ(copy.layer(), 3);
    EXPECT_EQ(copy.transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(ca->value, 42);
    EXPECT_EQ(ca->inner.get(), cpart);
    EXPECT_EQ(ca->peer.get(), cb);
    EXPECT_EQ(cb->peer.get(), ca);
    EXPECT_EQ(ca->outside.get(), &outsider);
    EXPECT_TRUE(ca->innerWasRemappedAtAwake);  // Awake runs after remapping, synchronously
    EXPECT_EQ(ca->awakes, a.awakes + 1);       // fields are copied, then the copy wakes once
    EXPECT_TRUE(ca->changed.empty());          // no subscribers copied
    ca->changed.Invoke(1);
    EXPECT_EQ(heard, 0);
    // The original is untouched.
    EXPECT_EQ(a.inner.get(), &part);
    EXPECT_EQ(a.changed.size(), 1u);
}

TEST_F(InstantiateTest, CopiesNoRoutinesOrTweensAndAnInactiveCopySleeps) {
    Node& original = CreateNode("o");
    Linker& a = original.AddComponent<Linker>();
    float alpha = 0.f;
    a.Tweens().To(alpha, 1.f, 1.f);
    // The loop has no end, so the routine is still alive when the counts are taken.
    a.StartRoutine([]() -> Routine {
        for (;;) co_await NextFrame();
    }());
    // Taken after both were started on the original, so equal counts later mean the copy added
    // none of its own.
    const std::size_t tweens = TweenRunner().count(), routines = Routines().count();
    Instantiate(original);
    EXPECT_EQ(TweenRunner().count(), tweens);
    EXPECT_EQ(Routines().count(), routines);

    original.SetActive(false);
    Node& sleeping = Instantiate(original);
    EXPECT_FALSE(sleeping.activeSelf());
    // Equality with the source's count means only the copied value is there and Awake has not run.
    // Activation then adds exactly one.
    EXPECT_EQ(sleeping.GetComponent<Linker>()->awakes, a.awakes);
    sleeping.SetActive(true);
    EXPECT_EQ(sleeping.GetComponent<Linker>()->awakes, a.awakes + 1);
}

TEST_F(InstantiateTest, PlacementUnderAParentKeepsLocalOrWorld) {
    Node& original = CreateNode("o");
    original.transform().SetLocalPosition({1, 0, 0});
    Node& parent = CreateNode("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalScale(2.f);

    // Without the flag the local position is kept, which puts the copy at world x = 10 + 2 * 1 =
    // 12.
    Node& local = Instantiate(original, &parent);
    EXPECT_EQ(local.parent(), &parent);
    EXPECT_EQ(local.transform().localPosition(), glm::vec3(1, 0, 0));
    // With the flag the world placement is kept: x stays 1 and scale stays 1, so under this parent
    // the local values become (1 - 10) / 2 = -4.5 and 0.5.
    Node& world = Instantiate(original, &parent, true);
    const glm::vec3 p = world.transform().position();
    EXPECT_NEAR(p.x, 1.f, 1e-5f);
    EXPECT_NEAR(world.transform().lossyScale().x, 1.f, 1e-5f);
}

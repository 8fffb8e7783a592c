// Hook order and destruction: the rules every component relies on.

#include <algorithm>

#include "engine/core/world.h"
#include "engine_fixture.h"

using namespace engine;
using namespace coretest;
using Journal = std::vector<std::string>;

namespace {
// Keeps the journal entries of one hook, in their order. The dot is part of the suffix, so asking
// for Update does not also pick up a.FixedUpdate or a.LateUpdate.
Journal Only(const Journal& j, const std::string& hook) {
    Journal out;
    for (const auto& e : j)
        if (e.ends_with("." + hook)) out.push_back(e);
    return out;
}
}  // namespace

class Lifecycle : public EngineTest {};

TEST_F(Lifecycle, AwakeAndEnableRunInsideAddStartAfterTheMakerSetFields) {
    Journal& j = journal;
    Node& n = CreateNode("n");
    Probe& p = n.AddComponent<Probe>(&j, "a");
    // Both hooks have run by the time AddComponent returns, whereas Start waits for the next
    // frame. That gap lets the maker set fields which Start can rely on.
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
    p.field = 7;
    Frames(1);
    EXPECT_EQ(p.fieldAtStart, 7);
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                          "a.LateUpdate"}));
    Frames(1);
    // The second frame must not start it again.
    EXPECT_EQ(std::count(j.begin(), j.end(), "a.Start"), 1);
}

TEST_F(Lifecycle, InactiveNodeDefersCreationHooksToFirstActivation) {
    Journal& j = journal;
    Node& parent = CreateNode("parent");
    // Switched off before the child exists, so the Probe is added under an inactive ancestor even
    // though its own node is active.
    parent.SetActive(false);
    Node& child = parent.AddChild("child");
    child.AddComponent<Probe>(&j, "c");
    Frames(2);
    EXPECT_TRUE(j.empty());

    parent.SetActive(true);
    // Activation alone brings the two creation hooks, without a frame. The later off and on gives
    // OnDisable and OnEnable but no second Awake, and Start still waits for a frame.
    EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    parent.SetActive(true);
    Frames(1);
    EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable", "c.Start",
                          "c.FixedUpdate", "c.Update", "c.LateUpdate"}));
}

TEST_F(Lifecycle, StartAndUpdateFollowExecutionOrder) {
    Journal& j = journal;
    Node& n = CreateNode("n");
    n.AddComponent<Probe>(&j, "late", 5);
    n.AddComponent<Probe>(&j, "first", -3);
    // Order values apply across nodes: this Probe is added last, on another node, yet its 0 places
    // it between -3 and 5.
    CreateNode("m").AddComponent<Probe>(&j, "plain", 0);
    j.clear();
    Frames(1);
    EXPECT_EQ(Only(j, "Start"), (Journal{"first.Start", "plain.Start", "late.Start"}));
    EXPECT_EQ(Only(j, "Update"), (Journal{"first.Update", "plain.Update", "late.Update"}));
}

TEST_F(Lifecycle, DisabledBeforeItsFirstFrameStartsOnlyOnceEnabled) {
    Journal& j = journal;
    Probe& p = CreateNode("n").AddComponent<Probe>(&j, "p");
    // OnEnable has already run inside AddComponent, but no frame has passed, so Start is still
    // owed. It stays owed through the disabled frames instead of being dropped.
    p.SetEnabled(false);
    Frames(2);
    EXPECT_TRUE(Only(j, "Start").empty());
    EXPECT_TRUE(Only(j, "Update").empty());
    p.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Only(j, "Start"), Journal{"p.Start"});
    // One from AddComponent and one from SetEnabled(true).
    EXPECT_EQ(Only(j, "OnEnable").size(), 2u);
}

namespace {
// Adds a Probe in its first Update, to see when the new one starts.
class Spawner : public Cloneable<Spawner> {
  public:
    explicit Spawner(Journal* j) : j_(j) {}
    void Update() override {
        // Without this guard each frame would add another child, and the second frame's journal
        // would hold more than one Probe's hooks.
        if (done_) return;
        done_ = true;
        node().AddChild("spawned").AddComponent<Probe>(j_, "s");
    }

  private:
    // Not owned. The journal must outlive this component and the Probe it hands the pointer to.
    Journal* j_;
    bool done_ = false;
};
}  // namespace

TEST_F(Lifecycle, ComponentMadeDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    Journal& j = journal;
    CreateNode("n").AddComponent<Spawner>(&j);
    Frames(1);
    // The Spawner itself writes nothing here. The new Probe wakes inside AddComponent but gets
    // neither Start nor the LateUpdate of the frame it was made in.
    EXPECT_EQ(j, (Journal{"s.Awake", "s.OnEnable"}));
    Frames(1);
    EXPECT_EQ(j, (Journal{"s.Awake", "s.OnEnable", "s.Start", "s.FixedUpdate", "s.Update",
                          "s.LateUpdate"}));
}

TEST_F(Lifecycle, DeferredDestroyOfASubtreeDisablesAllThenDestroysAll) {
    Journal& j = journal;
    Node& root = CreateNode("root");
    root.AddComponent<Probe>(&j, "r");
    Node& kid = root.AddChild("kid");
    kid.AddComponent<Probe>(&j, "k");
    // Weak references, used to observe when the nodes die without keeping them alive.
    Ref<Node> rootRef(root), kidRef(kid);
    Frames(1);
    j.clear();

    Destroy(root);
    EXPECT_TRUE(root.isDestroying());
    EXPECT_TRUE(rootRef);  // carried out at the end of the frame
    Frames(1);
    // The subtree marked for destruction still takes part in this frame's walks, because the
    // destruction comes after them.
    EXPECT_EQ(Only(j, "Update"), (Journal{"r.Update", "k.Update"}));
    EXPECT_EQ(Only(j, "OnDisable"), (Journal{"r.OnDisable", "k.OnDisable"}));
    const auto lastDisable = std::find(j.begin(), j.end(), "k.OnDisable");
    const auto firstDestroy = std::find(j.begin(), j.end(), "r.OnDestroy");
    // The whole subtree is disabled before the first OnDestroy, so an OnDestroy hook here never
    // meets a sibling or child that is still enabled. Within each phase the parent goes before its
    // child.
    EXPECT_LT(lastDisable, firstDestroy);
    EXPECT_EQ(Only(j, "OnDestroy"), (Journal{"r.OnDestroy", "k.OnDestroy"}));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(kidRef);
    // Going through a dead reference throws, where a raw pointer would be undefined behaviour.
    EXPECT_THROW(rootRef->name(), DeadReferenceError);
    EXPECT_TRUE(Scenes().activeScene()->roots().empty());
}

TEST_F(Lifecycle, NodeNeverActivatedGetsNoDisableOrDestroyHooks) {
    Journal& j = journal;
    Node& n = CreateNode("n");
    n.SetActive(false);
    n.AddComponent<Probe>(&j, "p");
    // Awake never ran because the node was inactive when the Probe was added, so there is nothing
    // for OnDisable or OnDestroy to undo.
    DestroyImmediate(n);
    EXPECT_TRUE(j.empty());
}

namespace {
// Destroys a node at once from inside its own Update.
class SelfDestroyer : public Cloneable<SelfDestroyer> {
  public:
    Ref<Node> victim;
    int updates = 0;
    void Update() override {
        ++updates;
        // The reference turns false once its target is gone, so a later Update does not destroy it
        // a second time.
        if (victim) DestroyImmediate(*victim);
        // Touching members after destroying our own node must still be safe this frame.
        ++updates;
    }
};
}  // namespace

TEST_F(Lifecycle, DestroyImmediateDuringTheUpdateWalkSkipsTheDeadAndKeepsMemoryValid) {
    Journal& j = journal;
    Node& a = CreateNode("a");
    auto& killer = a.AddComponent<SelfDestroyer>();
    killer.victim = &a;  // itself
    // Creation order is walk order, so c must be made before b for its Update to reach b while b
    // is still waiting its turn.
    Node& c = CreateNode("c");
    auto& second = c.AddComponent<SelfDestroyer>();
    Node& b = CreateNode("b");
    b.AddComponent<Probe>(&j, "b");
    second.victim = &b;  // a later node in this walk
    Frames(1);
    // Node a goes first and removes itself, the walk carries on to c, and c removes b before b's
    // turn. So b gets OnDestroy but no Update, and c is the one root left.
    EXPECT_EQ(Only(j, "Update"), Journal{});
    EXPECT_EQ(Only(j, "OnDestroy"), Journal{"b.OnDestroy"});
    ASSERT_EQ(Scenes().activeScene()->roots().size(), 1u);
    EXPECT_EQ(Scenes().activeScene()->roots()[0], &c);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheNode) {
    Journal& j = journal;
    Node& n = CreateNode("n");
    Probe& p = n.AddComponent<Probe>(&j, "p");
    Ref<Probe> ref(p);
    // Destroys the component and not its node. The object itself lasts until the end of the frame,
    // although queries stop returning it at once.
    Destroy(p);
    EXPECT_EQ(n.GetComponent<Probe>(), nullptr);  // already hidden from queries
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(n.components().empty());
    EXPECT_EQ(Only(j, "OnDestroy"), Journal{"p.OnDestroy"});
}

namespace {
// Throws on each Update, to show that a failing component neither stops the others nor is switched
// off for it.
class Thrower : public Cloneable<Thrower> {
  public:
    void Update() override { throw std::runtime_error("boom"); }
};
}  // namespace

TEST_F(Lifecycle, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    Journal& j = journal;
    CreateNode("t").AddComponent<Thrower>();
    CreateNode("p").AddComponent<Probe>(&j, "p");
    Frames(2);
    EXPECT_EQ(Only(j, "Update").size(), 2u);
    // One error for each of the two frames: the thrower is still called after its first failure.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(Lifecycle, ActiveStateAndQueriesFollowTheHierarchy) {
    Journal& j = journal;
    Node& a = CreateNode("a");
    Node& b = a.AddChild("b");
    Node& c = b.AddChild("c");
    c.AddComponent<Probe>(&j, "c");
    EXPECT_EQ(a.Find("b/c"), &c);
    EXPECT_EQ(a.Find("b/x"), nullptr);
    // Find above follows a path from the node, while this looks for a bare name at any depth: c is
    // a grandchild.
    EXPECT_EQ(a.FindInChildren("c"), &c);
    EXPECT_EQ(a.GetComponentInChildren<Probe>(), c.GetComponent<Probe>());
    b.SetActive(false);
    EXPECT_FALSE(c.activeInHierarchy());
    EXPECT_TRUE(c.activeSelf());
    // By default the search passes over inactive nodes. The argument true includes them, which is
    // why the next two checks find the Probe again.
    EXPECT_EQ(a.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(a.GetComponentInChildren<Probe>(true), nullptr);
    EXPECT_EQ(a.GetComponentsInChildren<Probe>(true).size(), 1u);
    EXPECT_EQ(c.parent(), &b);
    EXPECT_EQ(a.parent(), nullptr);  // a root node has no parent
    EXPECT_EQ(&c.root(), &a);
    EXPECT_TRUE(c.IsChildOf(a));
    EXPECT_FALSE(a.IsChildOf(c));
}

TEST_F(Lifecycle, SiblingOrderAndReparenting) {
    Node& p = CreateNode("p");
    Node& x = p.AddChild("x");
    Node& y = p.AddChild("y");
    Node& z = p.AddChild("z");
    // The order goes from x, y, z to z, x, y, and after x is made last it is z, y, x. The
    // remaining siblings close the gap, so y ends at index 1.
    z.SetAsFirstSibling();
    EXPECT_EQ(&p.child(0), &z);
    EXPECT_EQ(x.siblingIndex(), 1);
    x.SetAsLastSibling();
    EXPECT_EQ(&p.child(2), &x);
    EXPECT_EQ(y.siblingIndex(), 1);

    // Allowing this would close a loop in the tree. The refused call leaves the children as they
    // were, so moving y out below leaves two.
    EXPECT_THROW(p.SetParent(&y), std::invalid_argument);  // under its own descendant
    y.SetParent(nullptr);
    EXPECT_EQ(y.parent(), nullptr);
    EXPECT_EQ(p.childCount(), 2u);
    // A null parent makes y a root of the scene, next to p.
    EXPECT_EQ(Scenes().activeScene()->roots().size(), 2u);
}

TEST_F(Lifecycle, MovingUnderAnInactiveParentDisablesAndBack) {
    Journal& j = journal;
    Node& off = CreateNode("off");
    off.SetActive(false);
    Node& n = CreateNode("n");
    n.AddComponent<Probe>(&j, "n");
    // Moving changes the active state at once and without a frame: off under the inactive parent,
    // on again as a root. Awake is not repeated and Start has not come due.
    n.SetParent(&off);
    n.SetParent(nullptr);
    EXPECT_EQ(j, (Journal{"n.Awake", "n.OnEnable", "n.OnDisable", "n.OnEnable"}));
}

namespace {
// Hides its content while it is created, as a window does before it is shown.
class HidesContent : public Cloneable<HidesContent> {
  public:
    // Runs on the parent before the child's creation hooks, so a child switched off here gets none
    // of them in the same activation.
    void Awake() override {
        if (Node* content = node().Find("content")) content->SetActive(false);
    }
};
}  // namespace

TEST_F(Lifecycle, ChildDeactivatedByItsParentsAwakeStartsOnlyWhenShown) {
    Journal& j = journal;
    Node& prefab = CreateNode("window");
    // Must come before AddComponent. On an active node Awake would run right there, before content
    // exists, and would find nothing to hide.
    prefab.SetActive(false);
    prefab.AddComponent<HidesContent>();
    prefab.AddChild("content").AddComponent<Probe>(&j, "content");
    prefab.SetActive(true);  // the template itself wakes the same way
    EXPECT_TRUE(j.empty());
    // Shown again so that the template's content is active when copied. The copy's content can
    // then be off only because the copy's own Awake hid it.
    prefab.Find("content")->SetActive(true);
    j.clear();

    Node& copy = Instantiate(prefab);
    // The copied Probe writes to the same journal, so an empty one shows that its hooks did not
    // run while it was created.
    EXPECT_TRUE(j.empty());
    EXPECT_FALSE(copy.Find("content")->activeSelf());
    copy.Find("content")->SetActive(true);
    EXPECT_EQ(j, (Journal{"content.Awake", "content.OnEnable"}));
}

namespace {
// Folds its panel away as it goes off, as a list closes its open entry's panel.
class FoldsPanelAsItGoes : public Cloneable<FoldsPanelAsItGoes> {
  public:
    // Changes the subtree while the walk that is switching it off is still under way.
    void OnDisable() override {
        if (Node* panel = node().Find("panel")) panel->SetActive(false);
    }
};
}  // namespace

// The panel is switched off after its parent went off and before the walk reached it: what it
// holds is still disabled, starts only once shown, and is enabled again when the panel opens.
TEST_F(Lifecycle, PanelFoldedByItsParentGoingOffIsDisabledAndEnabledWhenOpened) {
    Journal& j = journal;
    Node& list = CreateNode("list");
    list.AddComponent<FoldsPanelAsItGoes>();
    Node& panel = list.AddChild("panel");
    panel.AddChild("button").AddComponent<Probe>(&j, "button");
    j.clear();
    list.SetActive(false);
    Frames(1);
    // Exactly one OnDisable, though both the parent going off and the panel being folded would
    // call for it.
    EXPECT_EQ(j, Journal{"button.OnDisable"});
    list.SetActive(true);
    // The list is on again, but the panel was switched off itself, so its content stays disabled.
    EXPECT_EQ(j, Journal{"button.OnDisable"});
    panel.SetActive(true);
    Frames(1);
    // No second Awake, since the button woke when it was added. Start appears only now because no
    // frame had run before the list was hidden.
    EXPECT_EQ(j, (Journal{"button.OnDisable", "button.OnEnable", "button.Start",
                          "button.FixedUpdate", "button.Update", "button.LateUpdate"}));
}

namespace {
// Switches another component on in the middle of the Update walk.
class Enabler : public Cloneable<Enabler> {
  public:
    Ref<Component> target;
    void Update() override {
        if (target) target->SetEnabled(true);
    }
};
}  // namespace

TEST_F(Lifecycle, WalksFollowEveryChangeBetweenAndWithinFrames) {
    Journal& j = journal;
    Node& a = CreateNode("a");
    Node& b = CreateNode("b");
    a.AddComponent<Probe>(&j, "a");
    Probe& pb = b.AddComponent<Probe>(&j, "b");
    Frames(2);

    // Sibling order is walk order, from the next walk on.
    b.SetAsFirstSibling();
    j.clear();
    Frames(1);
    EXPECT_EQ(Only(j, "Update"), (Journal{"b.Update", "a.Update"}));

    // Enabled during Update: its LateUpdate runs in the same frame.
    pb.SetEnabled(false);
    // b is now ahead of a, so the Update walk has already passed it when a enables it. The
    // LateUpdate walk of that frame still picks it up, in its own place.
    a.AddComponent<Enabler>().target = &pb;
    j.clear();
    Frames(1);
    EXPECT_EQ(Only(j, "LateUpdate"), (Journal{"b.LateUpdate", "a.LateUpdate"}));

    // Replaced between frames: the old one is never called again, the new one starts.
    DestroyImmediate(b);
    CreateNode("c").AddComponent<Probe>(&j, "c");
    // With a off, its Probe and its Enabler both drop out of the walks, which leaves c as the only
    // one to log.
    a.SetActive(false);
    j.clear();
    Frames(1);
    EXPECT_EQ(Only(j, "Update"), (Journal{"c.Update"}));
    EXPECT_EQ(Only(j, "Start"), (Journal{"c.Start"}));
}

namespace {
class LateOnly : public Cloneable<LateOnly> {
  public:
    // Null until the test sets it after AddComponent, so no frame may run before that.
    Journal* journal = nullptr;
    void LateUpdate() override { journal->push_back(node().name() + ".LateUpdate"); }
};
class NoFrameHooks : public Cloneable<NoFrameHooks> {};
// Adds a hook to a type that has one.
class LateAndUpdate : public Cloneable<LateAndUpdate, LateOnly> {
  public:
    void Update() override { journal->push_back(node().name() + ".Update"); }
};
// Keeps what it derives from.
class LateInherited : public Cloneable<LateInherited, LateOnly> {};
// Derives further without a Cloneable of its own.
class FixedWithoutCloneable : public LateOnly {
  public:
    void FixedUpdate() override { journal->push_back(node().name() + ".FixedUpdate"); }
};
}  // namespace

TEST_F(Lifecycle, WalksCallTheHooksEachTypeOverridesAndFollowItsComings) {
    Journal& j = journal;
    // Single hooks that are combined with a bitwise or; 0 means that no frame walk calls the
    // component.
    constexpr unsigned kFixed = Component::kFixedUpdateHook, kUpdate = Component::kUpdateHook,
                       kLate = Component::kLateUpdateHook;
    Node& late = CreateNode("late");
    Node& both = CreateNode("both");
    Node& inherited = CreateNode("inherited");
    Node& fixed = CreateNode("fixed");
    Node& none = CreateNode("none");
    const std::vector<std::pair<Component*, unsigned>> table{
        {&late.AddComponent<LateOnly>(), kLate},
        {&both.AddComponent<LateAndUpdate>(), kLate | kUpdate},
        {&inherited.AddComponent<LateInherited>(), kLate},
        {&fixed.AddComponent<FixedWithoutCloneable>(), kFixed | kUpdate | kLate},
        {&none.AddComponent<NoFrameHooks>(), 0u}};
    for (const auto& [component, hooks] : table) {
        EXPECT_EQ(component->frameHooks(), hooks) << component->node().name();
        // NoFrameHooks is not a LateOnly, so the cast gives null and it is left without a journal.
        if (auto* l = dynamic_cast<LateOnly*>(component)) l->journal = &j;
    }
    Frames(1);
    // One walk finishes over the whole tree before the next begins. There is no fixed.Update
    // entry, since that call reaches the empty base hook.
    EXPECT_EQ(j, (Journal{"fixed.FixedUpdate", "both.Update", "late.LateUpdate", "both.LateUpdate",
                          "inherited.LateUpdate", "fixed.LateUpdate"}))
        << "each walk in its turn, in the tree's order";

    // Nodes with and without walked components come and go, between frames and back within one.
    late.SetActive(false);
    none.SetActive(false);
    // Off and on again with no frame between, so the next walk must contain it once and in its old
    // place.
    both.SetActive(false);
    both.SetActive(true);
    none.SetActive(true);
    j.clear();
    Frames(1);
    EXPECT_EQ(Only(j, "LateUpdate"),
              (Journal{"both.LateUpdate", "inherited.LateUpdate", "fixed.LateUpdate"}));
    late.SetActive(true);
    // This node has no hook to walk, so its going off must not disturb the order of the others
    // while late comes back.
    none.SetActive(false);
    j.clear();
    Frames(1);
    EXPECT_EQ(Only(j, "LateUpdate"), (Journal{"late.LateUpdate", "both.LateUpdate",
                                              "inherited.LateUpdate", "fixed.LateUpdate"}))
        << "a node shown again is walked again, in its place in the tree";
}

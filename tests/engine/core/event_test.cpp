// Event dispatch: order, re-entrancy, removal during dispatch and owner death.

#include "engine/core/event.h"

#include "engine_fixture.h"

using namespace engine;
using namespace coretest;

namespace {
// A component that records each value it hears and can, while being called, destroy a node or
// unsubscribe itself. Its pointers lead to members of the fixture and are filled in by Make.
class Listener : public Cloneable<Listener> {
  public:
    std::vector<int>* heard = nullptr;
    int id = 0;
    Event<int>* source = nullptr;
    Ref<Node> destroyOnHear;
    bool removeSelf = false;
    void OnValue(int v) {
        // Packs listener and value into one number: listener 2 hearing 5 records 205. The entry is
        // made before any destroying or removing, so it shows that the call took place.
        heard->push_back(id * 100 + v);
        if (destroyOnHear) DestroyImmediate(*destroyOnHear);
        if (removeSelf) source->Remove(this, &Listener::OnValue);
    }
    // Gives the same object a second method to subscribe, so removal can be shown to match the
    // method and not just the object.
    void OnOther(int) {}
};
}  // namespace

class EventTest : public EngineTest {
  protected:
    Listener& Make(int id) {
        // Every listener gets a node of its own, so destroying one leaves the others alive.
        auto& l = CreateNode("l" + std::to_string(id)).AddComponent<Listener>();
        l.heard = &heard;
        l.id = id;
        l.source = &event;
        return l;
    }
    Event<int> event;
    std::vector<int> heard;
};

TEST_F(EventTest, CallsInOrderAndRemovesByObjectAndMethod) {
    Listener& a = Make(1);
    Listener& b = Make(2);
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    event.Add(&a, &Listener::OnOther);
    event.Invoke(5);
    EXPECT_EQ(heard, (std::vector<int>{105, 205}));
    event.Remove(&a, &Listener::OnValue);
    EXPECT_EQ(event.size(), 2u);  // OnOther of the same object stays
    heard.clear();
    event(6);
    EXPECT_EQ(heard, (std::vector<int>{206}));
}

TEST_F(EventTest, HandlerOfAnOwnerDestroyedMidDispatchIsNotCalled) {
    Listener& a = Make(1);
    Listener& b = Make(2);
    // The first listener destroys the second one's node while the dispatch is still on its way
    // there.
    a.destroyOnHear = &b.node();
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    event.Invoke(1);
    EXPECT_EQ(heard, (std::vector<int>{101}));
    EXPECT_EQ(event.size(), 1u);  // the dead handler was dropped
}

TEST_F(EventTest, RemovingDuringDispatch) {
    Listener& a = Make(1);
    Listener& b = Make(2);
    a.removeSelf = true;
    event.Add(&a, &Listener::OnValue);
    // Declared ahead of the handler that captures it by reference, and filled in below before the
    // event is raised.
    Subscription later;
    event.Add([&](int v) {
        heard.push_back(v);
        event.Remove(later);                           // a later handler, removed before its turn
        event.Add([&](int) { heard.push_back(-1); });  // added now: not called in this dispatch
    });
    later = event.Add([&](int) { heard.push_back(999); });
    event.Add(&b, &Listener::OnValue);
    event.Invoke(3);
    // The first listener records 103 and removes itself, the function records 3, the handler for
    // 999 is gone before its turn, and the second listener records 203.
    EXPECT_EQ(heard, (std::vector<int>{103, 3, 203}));
    heard.clear();
    event.Invoke(4);  // a removed itself; the handler added during dispatch now runs, last
    // Handling 4 adds another recorder of -1, but that one waits for the next dispatch too, so a
    // single -1 appears.
    EXPECT_EQ(heard, (std::vector<int>{4, 204, -1}));
}

TEST_F(EventTest, ReentrantInvokeAndOwnedFunctions) {
    Listener& owner = Make(1);
    int depth = 0, calls = 0;
    event.Add([&](int v) {
        ++calls;
        // The values run 3, 2, 1, 0 and the last one stops the nesting, which makes four
        // dispatches with two handlers each: 8 calls.
        if (v > 0 && depth++ < 3) event.Invoke(v - 1);
    });
    // A plain function has no object of its own, so the owner is passed along to tie its life to
    // that component.
    event.Add([&](int) { ++calls; }, &owner);
    event.Invoke(3);
    EXPECT_EQ(calls, 8);
    DestroyImmediate(owner.node());
    calls = 0;
    event.Invoke(0);
    // The owned function went with its node; the one without an owner still runs.
    EXPECT_EQ(calls, 1);
    Event<int> copy = event;  // copies no subscribers
    EXPECT_TRUE(copy.empty());
    event.RemoveOwner(&owner);
    event.Clear();
    EXPECT_TRUE(event.empty());
}

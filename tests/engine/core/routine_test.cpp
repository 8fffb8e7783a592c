// Routines: when each wait resumes, nesting, errors and the owner rule.

#include "engine/core/async_operation.h"
#include "engine_fixture.h"

using namespace engine;
using namespace coretest;

namespace {
// A component whose Update and LateUpdate mark the journal, so resumptions can be placed in the
// frame.
class Marker : public Cloneable<Marker> {
  public:
    explicit Marker(std::vector<std::string>* j) : j_(j) {}
    void Update() override { j_->push_back("Update"); }
    void LateUpdate() override { j_->push_back("LateUpdate"); }

  private:
    std::vector<std::string>* j_;
};

// The tag is taken by value so that the coroutine frame keeps its own copy. A reference to the
// caller's temporary would dangle after the first wait.
Routine Waiting(std::vector<std::string>* j, std::string tag) {
    j->push_back(tag + " start");
    co_await NextFrame();
    j->push_back(tag + " next");
    co_await EndOfFrame();
    j->push_back(tag + " end");
    // Made during end of frame: lasts until the next frame's end.
    co_await EndOfFrame();
    j->push_back(tag + " end2");
}
}  // namespace

class RoutineTest : public EngineTest {
  protected:
    Marker& MakeMarker() { return CreateNode("marker").AddComponent<Marker>(&journal); }
};

TEST_F(RoutineTest, RunsAtOnceThenEachWaitInItsPlaceInTheFrame) {
    Marker& m = MakeMarker();
    // Lets the marker pass its first frame, so that the journal below holds only what the
    // routine's frames add.
    Frames(1);
    journal.clear();
    m.StartRoutine(Waiting(&journal, "r"));
    EXPECT_EQ(journal, (std::vector<std::string>{"r start"}));
    Frames(1);
    // NextFrame resumes between Update and LateUpdate, EndOfFrame after LateUpdate. The second
    // EndOfFrame is not met by the end it was made in, so end2 falls into the following frame.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r start", "Update", "r next", "LateUpdate", "r end"}));
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Update", "LateUpdate", "r end2"}));
}

TEST_F(RoutineTest, SecondsFollowGameTimeRealSecondsDoNot) {
    Marker& m = MakeMarker();
    int game = 0, real = 0;
    // State comes in as parameters, which the coroutine frame copies. The lambda object is a
    // temporary that is gone after this statement, so captures would dangle at the first
    // resumption.
    m.StartRoutine([](int* n) -> Routine {
        co_await Seconds(0.125f);
        ++*n;
    }(&game));
    m.StartRoutine([](int* n) -> Routine {
        co_await RealSeconds(0.125f);
        ++*n;
    }(&real));
    // Stops game time while real time runs on, so only the second routine can finish in these ten
    // frames.
    Time().SetTimeScale(0.f);
    Frames(10);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    Time().SetTimeScale(1.f);
    // Seven frames of game time fall short of 0.125 s and the eighth reaches it. The frames at
    // scale 0 counted for nothing.
    Frames(7);
    EXPECT_EQ(game, 0);
    Frames(1);
    EXPECT_EQ(game, 1);
}

TEST_F(RoutineTest, UntilAndWhileAreCheckedEachFrame) {
    Marker& m = MakeMarker();
    bool open = false;
    int stage = 0;
    m.StartRoutine([](bool* open, int* stage) -> Routine {
        // A capture is fine here: this lambda is part of the co_await expression, so it lives in
        // the suspended coroutine frame along with the parameter it copies.
        co_await Until([open] { return *open; });
        *stage = 1;
        co_await While([open] { return *open; });
        *stage = 2;
    }(&open, &stage));
    Frames(3);
    EXPECT_EQ(stage, 0);
    open = true;
    Frames(1);
    // The routine has gone on to its While, which holds because open is still true.
    EXPECT_EQ(stage, 1);
    open = false;
    Frames(1);
    EXPECT_EQ(stage, 2);
}

namespace {
Routine Child(std::vector<std::string>* j, int* destroyed, bool fail) {
    // Counts its own destruction in destroyed, which shows when this coroutine frame is released.
    Sentinel s(destroyed);
    j->push_back("child start");
    co_await NextFrame();
    if (fail) throw std::runtime_error("child failed");
    j->push_back("child done");
}
Routine Parent(std::vector<std::string>* j, int* destroyed, bool fail) {
    j->push_back("parent start");
    // Runs the child at once up to its first wait. The parent continues when the child ends, and
    // an exception from the child comes out of this expression.
    co_await Child(j, destroyed, fail);
    j->push_back("parent after");
    co_await NextFrame();
    j->push_back("parent done");
}
}  // namespace

TEST_F(RoutineTest, NestedRoutineStartsAtOnceAndHandsBack) {
    int destroyed = 0;
    std::vector<std::string> j;
    Marker& m = MakeMarker();
    m.StartRoutine(Parent(&j, &destroyed, false));
    EXPECT_EQ(j, (std::vector<std::string>{"parent start", "child start"}));
    Frames(1);
    // The child finishes and the parent continues within the same frame. The parent's own
    // NextFrame then waits for the one after.
    EXPECT_EQ(j.back(), "parent after");
    EXPECT_EQ(destroyed, 1);
    Frames(1);
    EXPECT_EQ(j.back(), "parent done");
    EXPECT_EQ(Routines().count(), 0u);
}

TEST_F(RoutineTest, ExceptionTravelsUpIsLoggedOnceAndOthersGoOn) {
    int destroyed = 0, ticks = 0;
    std::vector<std::string> j;
    Marker& m = MakeMarker();
    m.StartRoutine(Parent(&j, &destroyed, true));
    m.StartRoutine([](int* t) -> Routine {
        for (;;) {
            ++*t;
            co_await NextFrame();
        }
    }(&ticks));
    Frames(2);
    // Neither done nor after appears: the exception leaves the child, passes through the parent's
    // co_await and ends the parent too.
    EXPECT_EQ(j, (std::vector<std::string>{"parent start", "child start"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("child failed"), std::string::npos);
    EXPECT_EQ(destroyed, 1);
    // One tick when started and one in each of the two frames, so the failure next to it cost no
    // turn.
    EXPECT_EQ(ticks, 3);
}

TEST_F(RoutineTest, StoppingTheParentEndsTheNestedOne) {
    int destroyed = 0;
    std::vector<std::string> j;
    Marker& m = MakeMarker();
    RoutineHandle h = m.StartRoutine(Parent(&j, &destroyed, false));
    EXPECT_TRUE(h.running());
    h.Stop();
    EXPECT_FALSE(h.running());
    // Stop releases the parent and the child waiting inside it immediately, before another frame
    // runs.
    EXPECT_EQ(destroyed, 1);
    Frames(2);
    EXPECT_EQ(j, (std::vector<std::string>{"parent start", "child start"}));
}

TEST_F(RoutineTest, OwnerDestroyedOrDeactivatedEndsItsRoutines) {
    int destroyedA = 0, destroyedB = 0, destroyedC = 0;
    std::vector<std::string> j;
    Marker& a = MakeMarker();
    Marker& b = MakeMarker();
    Marker& c = MakeMarker();
    auto loop = [](int* d, std::vector<std::string>* j, std::string tag) -> Routine {
        Sentinel s(d);
        for (;;) {
            co_await NextFrame();
            j->push_back(tag);
        }
    };
    // a's routine destroys b in mid-dispatch; b's routine must not run again.
    a.StartRoutine([](Ref<Node> victim, int* d) -> Routine {
        Sentinel s(d);
        co_await NextFrame();
        DestroyImmediate(*victim);
        co_await NextFrame();
    }(Ref<Node>(b.node()), &destroyedA));
    b.StartRoutine(loop(&destroyedB, &j, "b"));
    c.StartRoutine(loop(&destroyedC, &j, "c"));
    Frames(1);
    EXPECT_EQ(j, (std::vector<std::string>{"c"}));
    EXPECT_EQ(destroyedB, 1);
    c.node().SetActive(false);
    // Deactivation ends the routine inside SetActive, without waiting for a frame.
    EXPECT_EQ(destroyedC, 1);
    Frames(2);
    EXPECT_EQ(destroyedA, 1);
    EXPECT_EQ(Routines().count(), 0u);
    // A routine cannot start on an inactive node.
    EXPECT_FALSE(c.StartRoutine(loop(&destroyedC, &j, "c2")).running());
    // The refused start reports one error and returns a handle that is not running.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(RoutineTest, AwaitsTweensAndAsyncOperations) {
    Marker& m = MakeMarker();
    float v = 0.f;
    AsyncOperation op;
    int stage = 0;
    // The operation is passed by value, yet Finish on the test's own copy resumes the routine:
    // copies share one state.
    m.StartRoutine([](Marker* m, float* v, AsyncOperation op, int* stage) -> Routine {
        co_await m->Tweens().To(*v, 1.f, 5 * kStep);
        *stage = 1;
        co_await op;
        *stage = 2;
    }(&m, &v, op, &stage));
    Frames(4);
    EXPECT_EQ(stage, 0);  // the tween ends in the 5th frame's tween step, before its routines
    Frames(1);
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(v, 1.f);
    op.Finish();
    Frames(1);
    EXPECT_EQ(stage, 2);
}

TEST_F(RoutineTest, ProcessOwnedRoutineStopsItselfFromInside) {
    RoutineHandle self;
    int after = 0;
    self = Routines().Start(
        [](RoutineHandle* h, int* after) -> Routine {
            // The first wait also lets the assignment to self happen. Before Start returns, the
            // handle that h points to is still empty.
            co_await NextFrame();
            // The routine cannot be torn down while it is executing, so it runs on to its next
            // wait and is not resumed from there.
            h->Stop();
            co_await NextFrame();
            ++*after;
        }(&self, &after),
        nullptr);
    Frames(3);
    EXPECT_FALSE(self.running());
    EXPECT_EQ(after, 0);
}

TEST_F(RoutineTest, AThrowingConditionEndsOnlyThatRoutine) {
    Marker& m = MakeMarker();
    bool armed = false;
    int other = 0;
    RoutineHandle bad = m.StartRoutine([](bool* armed) -> Routine {
        co_await Until([armed]() -> bool {
            if (*armed) throw std::runtime_error("bad condition");
            return false;
        });
    }(&armed));
    m.StartRoutine([](int* n) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++*n;
        }
    }(&other));
    // Set only after the routine has begun to wait, so the exception arises while frames check the
    // condition and not inside StartRoutine.
    armed = true;
    Frames(2);
    EXPECT_FALSE(bad.running());
    EXPECT_EQ(other, 2);
    // Two frames but one error: the routine ended at the first throw and its condition is not
    // checked again.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bad condition"), std::string::npos);
}

namespace {
Routine Instant(int* n, bool fail) {
    ++*n;
    if (fail) throw std::runtime_error("instant failure");
    // Makes this function a coroutine although it never waits. The throw above is therefore kept
    // and rethrown where the caller awaits it.
    co_return;
}
}  // namespace

TEST_F(RoutineTest, NestedRoutineWithoutWaitsContinuesAtOnce) {
    Marker& m = MakeMarker();
    int n = 0;
    bool caught = false;
    m.StartRoutine([](int* n, bool* caught) -> Routine {
        co_await Instant(n, false);
        co_await Instant(n, false);
        try {
            co_await Instant(n, true);
        } catch (const std::runtime_error&) {
            *caught = true;
        }
    }(&n, &caught));
    // The failing call counts too, since it increments before it throws. All three ran inside
    // StartRoutine without a frame.
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(caught);
    // An exception caught by the awaiting routine is not logged.
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(Routines().count(), 0u);
}

namespace {
// Stops a routine from a destructor, as a scope guard in a routine might.
struct StopOnExit {
    RoutineHandle* handle;
    int* ran;
    // Runs while the coroutine frame holding it is being destroyed, so it calls back into the
    // routine system in the middle of a stop: Stop on the same handle again, then a new start.
    ~StopOnExit() {
        ++*ran;
        handle->Stop();
        Routines().Start(
            [](int* ran) -> Routine {
                ++*ran;
                co_return;
            }(ran),
            nullptr);
    }
};
}  // namespace

TEST_F(RoutineTest, AFrameWhoseDestructorStopsOrStartsRoutinesEndsCleanly) {
    Marker& m = MakeMarker();
    RoutineHandle h;
    int ran = 0;
    h = m.StartRoutine([](RoutineHandle* h, int* ran) -> Routine {
        // A local of the coroutine, so it lives in its frame and is destroyed when the routine is
        // stopped. The handle and counter it points to belong to the test and outlive it.
        StopOnExit guard{h, ran};
        for (;;) co_await NextFrame();
    }(&h, &ran));
    Frames(1);
    h.Stop();
    EXPECT_EQ(ran, 2);  // the guard ran once and its new routine ran at once
    EXPECT_FALSE(h.running());
    Frames(1);
    // The routine started from the destructor has finished and left nothing behind.
    EXPECT_EQ(Routines().count(), 0u);
}

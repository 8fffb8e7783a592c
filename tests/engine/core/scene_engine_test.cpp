// Scenes by name and the order of one engine frame.

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/core/world.h"
#include "engine_fixture.h"

using namespace engine;
using namespace coretest;
using Journal = std::vector<std::string>;

namespace {
// The builders write through the pointer they captured, so the journal has to outlive any scene
// built from them. Broken throws before it makes a node, to exercise the path where a build fails.
void RegisterScenes(Journal* j) {
    SceneManager::Register(
        "A", [j](Scene& s) { s.root().AddChild("a-root").AddComponent<Probe>(j, "a"); });
    // Ignores the scene it is handed. CreateNode has to place the node in the scene under
    // construction, which the roots() checks on B confirm.
    SceneManager::Register("B", [j](Scene&) { CreateNode("b-root").AddComponent<Probe>(j, "b"); });
    SceneManager::Register("Broken", [](Scene&) { throw std::runtime_error("cannot build"); });
}
}  // namespace

class SceneTest : public EngineTest {};

TEST_F(SceneTest, SingleLoadReplacesAdditiveAddsPersistentSurvives) {
    Journal& j = journal;
    RegisterScenes(&j);
    std::vector<std::string> loaded;
    Scenes().OnSceneLoaded.Add([&](Scene& s) { loaded.push_back(s.name()); });

    Scene* a = Scenes().LoadScene("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Scenes().activeScene(), a);
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));  // built synchronously
    Node& keeper = CreateNode("keeper");
    keeper.AddComponent<Probe>(&j, "k");
    // Moves the node out of A into the persistent scene, so the single load below, which tears A
    // down, passes it by.
    Scenes().DontDestroyOnLoad(keeper);
    EXPECT_EQ(keeper.scene(), &Scenes().persistentScene());

    j.clear();
    Scene* b = Scenes().LoadScene("B");
    EXPECT_EQ(Scenes().activeScene(), b);
    // The old scene is torn down completely before the new one is built. The absence of any k
    // entry shows that the keeper was neither disabled nor destroyed.
    EXPECT_EQ(j, (Journal{"a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable"}));
    EXPECT_EQ(b->roots().size(), 1u);
    EXPECT_EQ(b->roots()[0]->name(), "b-root");

    Scenes().LoadScene("A", LoadSceneMode::Additive);
    // B and the added A. The persistent scene is not part of this count, and an additive load
    // leaves the active scene alone.
    EXPECT_EQ(Scenes().scenes().size(), 2u);
    EXPECT_EQ(Scenes().activeScene(), b);
    EXPECT_EQ(loaded, (std::vector<std::string>{"A", "B", "A"}));
    Frames(1);
    EXPECT_NE(std::find(j.begin(), j.end(), "k.Update"), j.end());  // the persistent node lives on

    // An unknown name throws to the caller, whereas an exception from a builder is caught and
    // logged, and its scene still becomes the active one.
    EXPECT_THROW(Scenes().LoadScene("Missing"), std::invalid_argument);
    EXPECT_TRUE(SceneManager::IsRegistered("B"));
    Scenes().LoadScene("Broken");
    EXPECT_EQ(Scenes().activeScene()->name(), "Broken");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot build"), std::string::npos);
}

TEST_F(SceneTest, AsyncLoadBuildsNextFrameAndCanBeHeld) {
    Journal& j = journal;
    RegisterScenes(&j);
    AsyncOperation op = Scenes().LoadSceneAsync("A");
    EXPECT_FALSE(op.isDone());
    EXPECT_TRUE(j.empty());
    int completed = 0;
    // Subscribing after the call is early enough, because the load waits for the next frame before
    // it builds anything.
    op.Completed().Add([&] { ++completed; });
    Frames(1);
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Scenes().activeScene()->name(), "A");

    AsyncOperation held = Scenes().LoadSceneAsync("B");
    // Has to come before the next frame, which would otherwise finish the load as it did for A.
    // While held, progress stops at 0.9 however many frames pass.
    held.SetAllowActivation(false);
    Frames(3);
    EXPECT_FALSE(held.isDone());
    EXPECT_FLOAT_EQ(held.progress(), 0.9f);
    held.SetAllowActivation(true);
    Frames(1);
    EXPECT_TRUE(held.isDone());
    EXPECT_EQ(Scenes().activeScene()->name(), "B");
}

namespace {
// Marks every step of the frame it can see.
class FrameWitness : public Cloneable<FrameWitness> {
  public:
    explicit FrameWitness(Journal* j) : j_(j) {}
    void Start() override {
        j_->push_back("Start");
        // One second is longer than the two frames the test runs, so the tween reports in both of
        // them.
        Tweens().To(value_, 1.f, 1.f).OnUpdate([this] { j_->push_back("tween"); });
        StartRoutine(Watch());
        // The destroy is only requested here. The doomed probe still gets Start and one round of
        // updates before OnDisable and OnDestroy close the first frame.
        Destroy(node().AddChild("doomed").AddComponent<Probe>(j_, "doomed"));
    }
    void FixedUpdate() override { j_->push_back("FixedUpdate"); }
    void Update() override { j_->push_back("Update"); }
    void LateUpdate() override { j_->push_back("LateUpdate"); }

  private:
    // Adds nothing in the first frame, since it begins by waiting for the next. From then on each
    // pass writes one pair: after the tweens but before LateUpdate, and again after LateUpdate.
    Routine Watch() {
        for (;;) {
            co_await NextFrame();
            j_->push_back("routine");
            co_await EndOfFrame();
            j_->push_back("end of frame");
        }
    }
    Journal* j_;
    float value_ = 0.f;
};
}  // namespace

TEST_F(SceneTest, FrameRunsItsStepsInOrder) {
    Journal& j = journal;
    CreateNode("w").AddComponent<FrameWitness>(&j);
    Frames(1);
    // A component made in a Start starts in the same frame; a deferred destroy waits for the
    // frame's end.
    EXPECT_EQ(j, (Journal{"Start", "doomed.Awake", "doomed.OnEnable", "doomed.Start", "FixedUpdate",
                          "doomed.FixedUpdate", "Update", "doomed.Update", "tween", "LateUpdate",
                          "doomed.LateUpdate", "doomed.OnDisable", "doomed.OnDestroy"}));
    // With the one-time entries cleared, the second frame shows the steady order, now including
    // the routine and without the doomed probe.
    j.clear();
    Frames(1);
    EXPECT_EQ(j,
              (Journal{"FixedUpdate", "Update", "tween", "routine", "LateUpdate", "end of frame"}));
}

TEST_F(SceneTest, FocusAndQuitReachActiveComponents) {
    struct Listener : Cloneable<Listener> {
        std::vector<std::string>* j = nullptr;
        void OnFocus(bool f) override { j->push_back(f ? "focus" : "blur"); }
        void OnPause(bool p) override { j->push_back(p ? "pause" : "resume"); }
        void OnQuit() override { j->push_back("quit"); }
    };
    Listener& l = CreateNode("l").AddComponent<Listener>();
    l.j = &journal;
    // Shares the journal with the active listener, so a delivery to the inactive node would show
    // up as a doubled entry.
    Node& off = CreateNode("off");
    off.AddComponent<Listener>().j = &journal;
    off.SetActive(false);
    int quitting = 0;
    engine().OnQuitting.Add([&] { ++quitting; });
    // Losing focus reports twice, first as a blur and then as a pause.
    engine().DeliverFocus(false);
    engine().DeliverQuit();
    // The second delivery must change nothing: one quit entry and one OnQuitting call are expected
    // for both.
    engine().DeliverQuit();
    EXPECT_EQ(journal, (Journal{"blur", "pause", "quit"}));
    EXPECT_EQ(quitting, 1);
    engine().Quit();
    engine().Run();  // returns at once: quit was asked for
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(SceneTest, AbsentSystemsSayWhatIsMissing) {
    EXPECT_NO_THROW(engine().input());
    EXPECT_NO_THROW(engine().physics());
    EXPECT_FALSE(engine().hasVideo());
    EXPECT_THROW(engine().display(), std::logic_error);
    EXPECT_THROW(engine().renderer(), std::logic_error);
    EngineOptions second;
    second.video = false;
    // The constructor itself throws, and the failed attempt must leave the first engine as the one
    // that Get returns.
    EXPECT_THROW(Engine{second}, std::logic_error);  // one at a time
    EXPECT_EQ(&Engine::Get(), &engine());
}

// Uses plain TEST, because the fixture brings an engine of its own and the first checks need none
// to exist.
TEST(EngineGlobalTest, NoEngineMeansClearErrors) {
    EXPECT_FALSE(Engine::Exists());
    EXPECT_THROW(Engine::Get(), std::logic_error);
    EXPECT_THROW(Time(), std::logic_error);
    EXPECT_THROW(CreateNode("x"), std::logic_error);
    int quits = 0;
    {
        EngineOptions o;
        o.video = false;
        Engine e(o);
        EXPECT_TRUE(Engine::Exists());
        // The counter is declared outside the block, so it is still alive when the engine's
        // destructor raises the event.
        e.OnQuitting.Add([&] { ++quits; });
    }
    EXPECT_EQ(quits, 1);  // a shutdown without Run still says quit, once
    EXPECT_FALSE(Engine::Exists());
}

TEST(EngineGlobalTest, StateMadeForAnEngineIsForgottenOnceAtItsShutdown) {
    static int kept = 0;
    int forgets = 0;
    EngineOptions o;
    o.video = false;
    for (int round = 0; round < 2; ++round) {
        Engine e(o);
        // Three requests under one key count as one. With the other key's 10, each engine adds 1 +
        // 10 = 11 at shutdown; if repeats were kept it would add 13.
        for (int ask = 0; ask < 3; ++ask) e.ForgetAtShutDown(&kept, [&] { ++forgets; });
        e.ForgetAtShutDown(&forgets, [&] { forgets += 10; });
        // Reads 0 in the first round and 11 in the second, which is what the first engine left
        // when it went out of scope.
        EXPECT_EQ(forgets, round * 11);  // nothing runs while the engine lives
    }
    // Each engine ran each key's forget once: a later engine asks afresh.
    EXPECT_EQ(forgets, 22);
}

TEST_F(SceneTest, UnloadingAnAdditiveSceneDestroysItsNodes) {
    Journal& j = journal;
    RegisterScenes(&j);
    Scene* a = Scenes().LoadScene("A", LoadSceneMode::Additive);
    std::string unloaded;
    const Subscription sub = Scenes().OnSceneUnloaded.Add([&](Scene& s) { unloaded = s.name(); });
    // Does not keep the node alive: the reference turns false once the unload has destroyed the
    // node.
    Ref<Node> root(a->roots().front());
    Scenes().UnloadScene(*a);
    Scenes().OnSceneUnloaded.Remove(
        sub);  // the engine's own teardown unloads more, after `unloaded` is gone
    EXPECT_EQ(unloaded, "A");
    EXPECT_FALSE(root);
    EXPECT_EQ(Scenes().scenes().size(), 1u);
    EXPECT_THROW(Scenes().UnloadScene(Scenes().persistentScene()), std::logic_error);
    EXPECT_EQ(SceneManager::RegisteredNames(), (std::vector<std::string>{"A", "B", "Broken"}));
}

TEST_F(SceneTest, NonStandardExceptionsAreLoggedToo) {
    struct Odd : Cloneable<Odd> {
        // An int carries no what() text, so the log can only say that the exception was unknown.
        // The frame still completes and the test goes on.
        void Update() override { throw 42; }
    };
    CreateNode("odd").AddComponent<Odd>();
    Frames(1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("unknown exception"), std::string::npos);
}

TEST_F(SceneTest, FixedStepsFollowGameTimeWithABoundPerFrame) {
    struct Counter : Cloneable<Counter> {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    Counter& c = CreateNode("c").AddComponent<Counter>();
    Frames(1);
    // Taken as a baseline, so the later checks do not depend on how many steps the first frame
    // ran.
    const int first = c.fixed;
    Time().SetFixedDeltaTime(kStep / 4);
    Frames(2);
    // A quarter of the frame step gives 4 fixed steps a frame, hence 8 in two frames. At time
    // scale 0 no game time passes and the count stands still.
    EXPECT_EQ(c.fixed - first, 8);
    Time().SetTimeScale(0.f);
    Frames(2);
    EXPECT_EQ(c.fixed - first, 8);
    Time().SetTimeScale(1.f);
    Time().SetFixedDeltaTime(kStep / 1000);  // far too fine: capped, not a stall
    Frames(1);
    // One frame owes 1000 steps but runs 64, so the total since the baseline is 8 + 64 = 72.
    EXPECT_EQ(c.fixed - first, 8 + 64);
}

namespace {
// The first two fields of statm are the total and the resident size, both in pages. If the file
// cannot be read, the result is 0.
long ResidentPages() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident;
}
}  // namespace

// What a scene or a level made and dropped stays with the allocator until the engine lets go of
// unused assets, or a settled level asks for the free memory alone to go back: then the freed
// heap goes back to the system, so each level does not leave the process bigger than the last.
TEST_F(SceneTest, UnloadingUnusedAssetsGivesTheFreedHeapBackToTheSystem) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "only the system's own allocator gives freed pages back this way";
#endif
    constexpr std::size_t kBlock = 16 * 1024, kBlocks = 4096;  // 64 MB in blocks the heap serves
    const long pageBytes = ::sysconf(_SC_PAGESIZE);
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"unused assets", [&] {
             // This way needs a frame after the request before its effect is measured, while the
             // static call below is measured directly.
             engine().UnloadUnusedAssets();
             Frames(1);
         }},
        {"free memory alone", [] { Engine::ReturnFreeMemory(); }},
    };
    for (const auto& [way, release] : ways) {
        std::vector<std::unique_ptr<char[]>> blocks(kBlocks);
        for (auto& b : blocks) {
            b = std::make_unique<char[]>(kBlock);
            std::memset(b.get(), 1, kBlock);  // touched, so resident
        }
        // The last block stays in use above the rest, so freeing them cannot shrink the heap by
        // itself.
        for (std::size_t i = 0; i + 1 < kBlocks; ++i) blocks[i].reset();
        // Measured after the frees and before the release, so the difference counts only what the
        // release gave back.
        const long freedButKept = ResidentPages();

        release();
        const long released = (freedButKept - ResidentPages()) * pageBytes;
        // Asks for half, 32 MB of the 64, which leaves room for pages the allocator keeps and for
        // other changes in the process.
        EXPECT_GT(released, static_cast<long>(kBlock * kBlocks / 2)) << way;
    }
}

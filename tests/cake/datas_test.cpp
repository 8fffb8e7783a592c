// Loading the item catalogue: one load however many callers ask, callers
// served in order, a load that outlives its runner's death, and the shipped
// pack itself.
#include "cake/datas.h"
#include "cake/bundle_def.h"

#include <engine/core/component.h>
#include <engine/core/engine.h>
#include <engine/core/log.h>
#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <engine/storage/json_node.h>
#include <engine/text/unicode.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>

#include "cake/cake_info.h"
#include "cake/datas_asset_pack.h"
#include "cake/def_extensions.h"

namespace {

// These tests drive the static catalogue loader through a real engine without picture or sound:
// they queue callers with Init, step frames, and check which callbacks ran and when. The state,
// the queue, the running load and the lists belong to the whole process, so each fixture makes its
// own engine and relies on the catalogue being reset when an engine ends. Runner is an empty
// component that gives a load something to live on; destroying its node stops the load. A second
// fixture points the engine at a temporary resource folder in order to feed the loader broken
// packs.
class Runner : public engine::Cloneable<Runner> {};

// Gives each test a fresh engine with an empty scene and records every logged message.
class DatasLoading : public ::testing::Test {
  protected:
    DatasLoading() {
        NewEngine();
        logged_ = engine::Log::OnMessage().Add(
            [this](const engine::LogEntry& e) { log_.push_back(e.message); });
    }
    // The handler has to go before the members do. Members die in reverse order, log_ before
    // engine_, so a message logged while the engine shuts down would otherwise be added to a
    // vector that no longer exists.
    ~DatasLoading() override { engine::Log::OnMessage().Remove(logged_); }

    // Ends the engine there is and starts another, as a second game in the process would.
    void NewEngine() {
        // The old engine has to be gone before the next is built. Assignment alone would construct
        // the new one first, and both would exist for a moment.
        engine_.reset();
        engine::EngineOptions options;
        options.video = false;
        options.audio = false;
        options.fixedStep = 1.f / 60.f;
        engine_ = std::make_unique<engine::Engine>(options);
        engine::SceneManager::Register("DatasTest", [](engine::Scene&) {});
        engine_->scenes().LoadScene("DatasTest");
    }
    // The component belongs to its node, so the reference dangles once that node is destroyed or
    // NewEngine has ended its engine.
    Runner& MakeRunner(const char* name) { return engine::CreateNode(name).AddComponent<Runner>(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_->RunFrame();
    }
    // Counts whole messages that are equal to the text, not messages that merely contain it.
    int Count(const std::string& message) const {
        return static_cast<int>(std::count(log_.begin(), log_.end(), message));
    }

    std::unique_ptr<engine::Engine> engine_;
    engine::Subscription logged_;
    std::vector<std::string> log_;
};

TEST_F(DatasLoading, CallersWhileLoadingShareOneLoadAndAreServedInOrder) {
    Runner& first = MakeRunner("LevelList");
    Runner& second = MakeRunner("Other");
    std::vector<int> served;
    // A null callback is allowed: it starts the load without adding anyone to serve.
    Datas::Init(&first, nullptr);
    Datas::Init(&second, [&] { served.push_back(1); });
    Datas::Init(&second, [&] { served.push_back(2); });
    EXPECT_EQ(Datas::state, Datas::State::Loading);
    EXPECT_FALSE(Datas::IsInited());
    // The load stays on the runner that started it. Later callers only join the queue while that
    // runner lives.
    EXPECT_EQ(Datas::runner.get(), &first);
    EXPECT_TRUE(served.empty());

    Frames(3);
    EXPECT_TRUE(Datas::IsInited());
    EXPECT_EQ(served, (std::vector<int>{1, 2}));
    // The finished load lets go of its runner and empties the queue, so nothing keeps pointing at
    // a node that may be destroyed later.
    EXPECT_FALSE(Datas::runner);
    EXPECT_FALSE(Datas::loader.running());
    EXPECT_TRUE(Datas::onLoadedCallbacks.empty());

    // Once loaded, a caller is served before Init returns.
    bool now = false;
    Datas::Init(&first, [&] { now = true; });
    EXPECT_TRUE(now);
    Frames(2);
    // Still two after further frames: the served callbacks are not run again.
    EXPECT_EQ(served.size(), 2u);
}

TEST_F(DatasLoading, ACallbackThatAsksAgainIsServedAtOnce) {
    Runner& runner = MakeRunner("LevelList");
    int inner = 0;
    // The inner Init is called while the queue is being served. Exactly one call has to come out
    // of it: 0 would mean the inner caller was queued and then forgotten, 2 that it was served
    // both directly and from the queue.
    Datas::Init(&runner, [&] { Datas::Init(&runner, [&] { ++inner; }); });
    Frames(3);
    EXPECT_EQ(inner, 1);
}

TEST_F(DatasLoading, TheNextInitRestartsALoadWhoseRunnerDied) {
    Runner& doomed = MakeRunner("LevelList");
    int served = 0;
    Datas::Init(&doomed, [&] { ++served; });
    // The node is destroyed before any frame has run, so the load cannot have finished by then.
    engine::DestroyImmediate(doomed.node());
    Frames(5);
    // The load died with its runner: still loading, the caller still waiting.
    EXPECT_EQ(Datas::state, Datas::State::Loading);
    EXPECT_EQ(served, 0);
    // The state alone cannot tell a live load from a dead one, as both say Loading. The difference
    // shows in the loader, which is no longer running.
    EXPECT_FALSE(Datas::loader.running());

    Runner& next = MakeRunner("Settings");
    // Adding 10 instead of 1 lets the sum tell the callers apart: 11 means each was served once,
    // 10 that the first was lost, 12 that the first was served twice.
    Datas::Init(&next, [&] { served += 10; });
    EXPECT_EQ(Datas::runner.get(), &next);
    Frames(3);
    EXPECT_TRUE(Datas::IsInited());
    EXPECT_EQ(served, 11);  // the first caller was kept and served once
}

TEST_F(DatasLoading, InitSyncStopsTheRunningLoadAndServesTheQueueOnce) {
    Runner& runner = MakeRunner("LevelList");
    int served = 0;
    Datas::Init(&runner, [&] { ++served; });
    // InitSync completes the load before it returns, so the queued caller is served without a
    // single frame.
    Datas::InitSync();
    EXPECT_TRUE(Datas::IsInited());
    EXPECT_EQ(served, 1);
    EXPECT_EQ(Count("Datas.InitSync was called"), 1);
    // Had the earlier load been left running, it would finish within these frames and serve the
    // caller a second time.
    Frames(5);
    EXPECT_EQ(served, 1);

    // It loads again even when loaded, and the records a caller holds stay valid.
    auto held = Datas::GetBaseByName("gloss_brown");
    Datas::InitSync();
    ASSERT_TRUE(held);
    EXPECT_EQ(held->name, "gloss_brown");
    // A reload makes new records, and the old one lives on only through the pointer held here.
    // Records from before and after a load therefore have to be compared by id or name, not by
    // pointer.
    EXPECT_NE(Datas::GetBaseByName("gloss_brown"), held);
}

TEST_F(DatasLoading, AFailingCallerDoesNotKeepTheOthersWaiting) {
    Runner& runner = MakeRunner("LevelList");
    bool later = false;
    // The exception may neither stop the walk through the queue nor escape from the frame that
    // serves it.
    Datas::Init(&runner, [] { throw std::runtime_error("caller broke"); });
    Datas::Init(&runner, [&] { later = true; });
    Frames(3);
    EXPECT_TRUE(later);
}

TEST_F(DatasLoading, TheCatalogueAndItsWaitingCallersEndWithTheEngine) {
    Datas::InitSync();
    const auto held = Datas::GetBaseByName("gloss_brown");
    NewEngine();
    EXPECT_EQ(Datas::state, Datas::State::NonInitialized);
    // With the lists emptied, a lookup by name quietly gives null. The pointer taken earlier keeps
    // its own record alive.
    EXPECT_FALSE(Datas::GetBaseByName("gloss_brown"));
    ASSERT_TRUE(held);
    EXPECT_EQ(held->name, "gloss_brown");

    // A caller of an engine that ended mid-load is not served by the next engine's load.
    int served = 0;
    // No frame runs before the engine is replaced, so this caller is still waiting when its engine
    // ends.
    Datas::Init(&MakeRunner("LevelList"), [&] { ++served; });
    NewEngine();
    EXPECT_EQ(Datas::state, Datas::State::NonInitialized);
    // A new runner is needed, since the previous one died with its engine. The sum then has to be
    // 10, not 11: a waiting caller outlives its runner, as the restart test shows, but not its
    // engine.
    Datas::Init(&MakeRunner("LevelList"), [&] { served += 10; });
    Frames(3);
    EXPECT_TRUE(Datas::IsInited());
    EXPECT_EQ(served, 10);
}

TEST_F(DatasLoading, ShippedCatalogueHoldsTheItemsCakesNeed) {
    Datas::InitSync();
    ASSERT_TRUE(Datas::IsInited());
    // The check on CakeInfo further down dereferences this plate, so the test stops here if it is
    // missing.
    ASSERT_TRUE(Datas::GetPlateByName("platedouble_1"));
    EXPECT_TRUE(Datas::GetTableByName("outsidetable_white"));
    for (const char* name : {"roll", "grassglade"})
        EXPECT_TRUE(Datas::GetBackgroundByName(name)) << name;
    for (const char* name : {"gloss_brown", "glosshigh_brown", "glossshort_brown",
                             "powdersquare_cocoa", "goldhigh_white", "velvetsquare_white"})
        EXPECT_TRUE(Datas::GetBaseByName(name)) << name;
    for (const char* name : {"Round", "High", "Short", "Square", "SquareShort"})
        EXPECT_TRUE(Datas::GetShapeById(name)) << name;
    EXPECT_FLOAT_EQ(Datas::GetShapeById("Round")->height, 0.11f);
    EXPECT_FALSE(Datas::templates.empty());
    // A default cake stands on this plate, so renaming it in the pack would change or break every
    // cake built without one.
    EXPECT_EQ(CakeInfo().plateId, Datas::GetPlateByName("platedouble_1")->id);

    // Every item's bundles are listed: the live cake indexes these dictionaries directly.
    auto check = [](const auto& defs, const Datas::BundleDictionary& bundles, const char* kind) {
        // The set is made anew for each call, so ids must be unique within a kind but may repeat
        // between kinds.
        std::set<int> ids;
        for (const auto& def : defs) {
            // Id 0 has to stay free: GetBaseById(0) below is expected to find nothing.
            EXPECT_NE(def->id, 0) << kind;
            // insert reports false for an id already seen. Lookups return the first match, so a
            // second item with the same id could never be reached by it.
            EXPECT_TRUE(ids.insert(def->id).second) << kind << " id " << def->id;
            EXPECT_TRUE(bundles.count(def->bundle)) << kind << " " << def->bundle;
            // Thumbnails of all kinds share one dictionary and are keyed by the item's name plus
            // "_th", while prefab bundles have a dictionary per kind and are keyed by the bundle.
            EXPECT_TRUE(Datas::thumbnailBundles.count(def->name + "_th"))
                << kind << " " << def->name;
        }
    };
    check(Datas::baseDefs, Datas::basePrefabBundles, "base");
    check(Datas::toppingDefs, Datas::toppingPrefabBundles, "topping");
    check(Datas::ribbonDefs, Datas::ribbonPrefabBundles, "ribbon");
    check(Datas::decorDefs, Datas::decorPrefabBundles, "decor");
    check(Datas::garnitureDefs, Datas::garniturePrefabBundles, "garniture");
    check(Datas::plateDefs, Datas::platePrefabBundles, "plate");
    check(Datas::tableDefs, Datas::tablePrefabBundles, "table");
    check(Datas::backgroundDefs, Datas::backgroundPrefabBundles, "background");
    // Each kind's lookups find its own entries.
    EXPECT_EQ(Datas::GetBaseById(Datas::baseDefs[1]->id), Datas::baseDefs[1]);
    EXPECT_EQ(Datas::GetToppingById(Datas::toppingDefs[0]->id), Datas::toppingDefs[0]);
    EXPECT_EQ(Datas::GetRibbonById(Datas::ribbonDefs[0]->id), Datas::ribbonDefs[0]);
    EXPECT_EQ(Datas::GetDecorById(Datas::decorDefs[0]->id), Datas::decorDefs[0]);
    EXPECT_EQ(Datas::GetDecorByName(Datas::decorDefs[0]->name), Datas::decorDefs[0]);
    EXPECT_EQ(Datas::GetGarnitureById(Datas::garnitureDefs[0]->id), Datas::garnitureDefs[0]);
    EXPECT_EQ(Datas::GetPlateById(Datas::plateDefs[0]->id), Datas::plateDefs[0]);
    EXPECT_EQ(Datas::GetTableById(Datas::tableDefs[0]->id), Datas::tableDefs[0]);
    EXPECT_EQ(Datas::GetBackgroundById(2)->name, "grassglade");
    EXPECT_FALSE(Datas::GetBaseById(0));
    // Background names are looked up with their case, so a shipped name containing a capital would
    // be missed by a lower-case request.
    for (const auto& background : Datas::backgroundDefs)
        EXPECT_EQ(background->name, engine::ToLower(background->name));
}

}  // namespace

namespace {

// A resource folder of the test's own, holding the pack text it is given.
class DatasFromBrokenPack : public ::testing::Test {
  protected:
    // The process id in the folder name keeps test processes running at the same time from
    // overwriting each other's pack. No pack is written yet, so a test that loads before calling
    // WritePack sees a missing file.
    DatasFromBrokenPack()
        : root_(std::filesystem::temp_directory_path() /
                ("frostory-datas-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(root_ / "Cake/Jsons");
        engine::EngineOptions options;
        options.video = false;
        options.audio = false;
        options.fixedStep = 1.f / 60.f;
        options.resourceDir = root_.string();
        engine_ = std::make_unique<engine::Engine>(options);
        engine::SceneManager::Register("DatasTest", [](engine::Scene&) {});
        engine_->scenes().LoadScene("DatasTest");
        // Only errors are kept, so the tests can count exactly one for each failed load.
        logged_ = engine::Log::OnMessage().Add([this](const engine::LogEntry& e) {
            if (e.level == engine::LogLevel::Error) errors_.push_back(e.message);
        });
    }
    // The order matters: first the handler, which writes to errors_, then the engine that uses the
    // folder, and the folder last.
    ~DatasFromBrokenPack() override {
        engine::Log::OnMessage().Remove(logged_);
        engine_.reset();
        std::filesystem::remove_all(root_);
    }
    void WritePack(const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is in
        // the file before the next load reads it. Opening it also discards the pack written
        // before.
        std::ofstream(root_ / "Cake/Jsons/DatasAssetPack.json", std::ios::binary) << text;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_->RunFrame();
    }

    std::filesystem::path root_;
    std::unique_ptr<engine::Engine> engine_;
    engine::Subscription logged_;
    std::vector<std::string> errors_;
};

TEST_F(DatasFromBrokenPack, AnUnreadablePackIsReportedAndTheNextInitTriesAgain) {
    auto& runner = engine::CreateNode("LevelList").AddComponent<Runner>();
    int served = 0;
    Datas::Init(&runner, [&] { ++served; });  // no pack at all
    Frames(3);
    // A failed load goes back to NonInitialized instead of staying in Loading, so the next Init
    // starts over. Its caller remains in the queue.
    EXPECT_EQ(Datas::state, Datas::State::NonInitialized);
    // ASSERT guards the index into errors_ on the next line.
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("\"Cake/Jsons/DatasAssetPack\" not found"), std::string::npos)
        << errors_[0];

    // The plates in this pack are good and the repeated name is in another list, so the test can
    // tell whether a pack is taken as a whole or list by list.
    WritePack(
        R"({"plateDefs":[{"id":1,"name":"a"},{"id":2,"name":"b"}],"platePrefabBundles":[{"name":"p"},{"name":"p"}]})");
    Datas::InitSync();
    EXPECT_FALSE(Datas::IsInited());
    ASSERT_EQ(errors_.size(), 2u);
    EXPECT_NE(errors_[1].find("\"platePrefabBundles\" holds \"p\" twice"), std::string::npos)
        << errors_[1];
    EXPECT_TRUE(Datas::plateDefs.empty());  // nothing of a broken pack is taken
    // A failure does not serve the waiting caller, who would otherwise go on to use an empty
    // catalogue.
    EXPECT_EQ(served, 0);

    WritePack(
        R"({"plateDefs":[{"id":4,"name":"platedouble_1","bundle":"p"}],"platePrefabBundles":[{"name":"p"}]})");
    Datas::Init(&runner, [&] { served += 10; });
    Frames(3);
    EXPECT_TRUE(Datas::IsInited());
    // 1 from the caller who waited through two failed loads and 10 from the one who asked last,
    // each served once.
    EXPECT_EQ(served, 11);
    EXPECT_EQ(Datas::GetDefaultPlate()->id, 4);
}

TEST(BundleDefJson, NumbersAreDecimalTextsAndAnEmptyOrMissingOneIsZero) {
    const auto json = engine::JsonNode::Parse(
        R"({"name":"round_b","androidChecksum":"4294967295","androidSize":"1234","iosChecksum":"","iosSize":"07"})");
    ASSERT_TRUE(json);
    const BundleDef def(*json);
    EXPECT_EQ(def.name, "round_b");
    // 4294967295 is the largest unsigned 32-bit value, so the upper limit itself still has to be
    // accepted.
    EXPECT_EQ(def.androidChecksum, 4294967295u);
    EXPECT_EQ(def.androidSize, 1234u);
    EXPECT_EQ(def.iosChecksum, 0u);
    // A leading zero is allowed and does not change the value.
    EXPECT_EQ(def.iosSize, 7u);
    EXPECT_EQ(BundleDef(*engine::JsonNode::Parse(R"({"name":"x"})")).androidSize, 0u);
    // Text that is no 32-bit decimal is refused rather than read as some other number.
    for (const char* bad : {"-1", "12ab", "4294967296", " 5"}) {
        SCOPED_TRACE(bad);
        // The pieces put the value between quotes, giving for example {"androidSize":"-1"}. The
        // JSON itself is well-formed, so the refusal has to come from BundleDef and not from the
        // parser.
        const auto wrong = engine::JsonNode::Parse(std::string(R"({"androidSize":")") + bad + R"("})");
        ASSERT_TRUE(wrong);
        // A lenient conversion would let each of these through: "-1" would wrap around to a huge
        // number, "12ab" would stop at 12, " 5" would skip the space, and 4294967296 cut to 32
        // bits would become 0. Throwing from the constructor means no half-read record is left
        // behind.
        EXPECT_THROW((void)BundleDef(*wrong), std::invalid_argument);
    }
}

}  // namespace

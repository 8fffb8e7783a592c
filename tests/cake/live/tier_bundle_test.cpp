// Tiers fetch their body, topping and ribbon from a content server through
// the bundle manager and build them under the tier, as a level does.

#include <engine/core/node.h>
#include <engine/physics/box_collider.h>
#include <engine/render/color_space.h>
#include <engine/render/material.h>
#include <engine/render/mesh_renderer.h>

#include <cmath>
#include <functional>

#include "bundles/asset_bundle_manager.h"
#include "bundles/content_server.h"
#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/def_extensions.h"
#include "cake/live/background_holder.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/cake_model_extensions.h"
#include "cake_models.h"
#include "engine/support/listening.h"
#include "glb_from_model.h"

using namespace engine;

namespace caketest {
namespace {

// Stands in for a loaded catalogue and a content server. A tier names an item by id, the id leads
// to a definition, and the definition leads to the bundle path under which Serve has put the
// model. Derived fixtures add further kinds of items in the same way.
class TierBundleTest : public deliverytest::DeliveryTest {
  protected:
    void SetUp() override {
        // OutlineLook keeps its settings in static members, so a palette or switch set by one test
        // would otherwise carry over into the next.
        OutlineLook::Reset();
        Tortavia::Bundles::AssetBundleManager::Init();
        base = std::make_shared<BaseDef>(1, "gloss_pink", "gloss_pink", "Round", "",
                                         ThumbnailSize::Max, false, std::vector<std::string>{});
        topping = std::make_shared<ToppingDef>(2, "cream_ring", "cream_ring", "Round", "", "", 0.3f,
                                               false, ThumbnailSize::Max, false);
        Tortavia::Range2 offsets;
        // The ribbon may shift by at most 0.01 either way. The first test asks for 0.05 and relies
        // on this range to see the value limited.
        offsets.min = -0.01f;
        offsets.max = 0.01f;
        ribbon = std::make_shared<RibbonDef>(3, "satin_red", "satin_red", "Round", "", offsets,
                                             ThumbnailSize::Max, false);
        Datas::baseDefs = {base};
        Datas::toppingDefs = {topping};
        Datas::ribbonDefs = {ribbon};
        // These entries must exist before Serve is called, because Serve looks them up by model
        // name to write the real download size over the zero given here.
        Datas::basePrefabBundles = {{"gloss_pink", BundleDef{"gloss_pink", 11, 0, 0, 0}}};
        Datas::toppingPrefabBundles = {{"cream_ring", BundleDef{"cream_ring", 12, 0, 0, 0}}};
        Datas::ribbonPrefabBundles = {{"satin_red", BundleDef{"satin_red", 13, 0, 0, 0}}};
        Datas::state = Datas::State::Loaded;
        Serve(DefExtensions::MakePrefabBundleUrl(*base),
              *TierBody("gloss_pink", 4, {1, 0.6f, 0.7f, 1}, {1, 0.9f, 0.8f, 1}));
        Serve(DefExtensions::MakePrefabBundleUrl(*topping),
              *ToppingRing("cream_ring", {1, 1, 0.9f, 1}));
        Serve(DefExtensions::MakePrefabBundleUrl(*ribbon),
              *RibbonBand("satin_red", {0.8f, 0.1f, 0.3f, 1}));
    }
    // The catalogue is static too. Entries left behind would be found by later tests, and a state
    // still marked as loaded would claim a catalogue that is no longer there.
    void TearDown() override {
        Datas::baseDefs.clear();
        Datas::toppingDefs.clear();
        Datas::ribbonDefs.clear();
        Datas::basePrefabBundles.clear();
        Datas::toppingPrefabBundles.clear();
        Datas::ribbonPrefabBundles.clear();
        Datas::state = Datas::State::NonInitialized;
    }
    // Serves the bundle and gives the catalogue its true size.
    void Serve(const std::string& path, const ModelData& model, const std::string& asset = {}) {
        auto bytes = engine::testing::MakeBundle(
            {{(asset.empty() ? model.name : asset) + ".glb", GlbFromModel(model)}});
        // Only bodies, toppings and ribbons are looked up, so for the other kinds the catalogue
        // size stays as the fixture set it. The size has to be read here, before the bytes are
        // moved into the server below.
        for (auto* dict :
             {&Datas::basePrefabBundles, &Datas::toppingPrefabBundles, &Datas::ribbonPrefabBundles})
            if (auto it = dict->find(model.name); it != dict->end())
                it->second.androidSize = static_cast<std::uint32_t>(bytes.size());
        content.Put(path, std::move(bytes));
    }
    // Wires up a cake without asking for any load, so each test decides what is requested and in
    // which order. The outline look is on by default; tests about colors switch bwMode off before
    // they load.
    CakeModel& Cake(std::vector<std::shared_ptr<LayerInfo>> tiers) {
        Node& root = CreateNode("Cake");
        auto& cake = root.AddComponent<CakeModel>();
        cake.cakeInfo = std::make_shared<CakeInfo>();
        cake.cakeInfo->layerInfos = std::move(tiers);
        cake.plateParent = &CreateNode("Plate");
        cake.tableParent = &CreateNode("Table");
        cake.bwMode = true;
        cake.OnLoadingError.Add([this](BundleErrorKind k) { loadingErrors.push_back(k); });
        return cake;
    }
    // An id of 0 means the tier has no such part, so Tier(1, 0, 0) is a bare body.
    static std::shared_ptr<LayerInfo> Tier(int baseId, int toppingId, int ribbonId) {
        auto info = std::make_shared<LayerInfo>();
        info->baseId = baseId;
        info->toppingId = toppingId;
        info->ribbonId = ribbonId;
        info->height = kHeight;
        return info;
    }

    std::shared_ptr<BaseDef> base;
    std::shared_ptr<ToppingDef> topping;
    std::shared_ptr<RibbonDef> ribbon;
    // Collects the errors of all the cakes a test makes, so a test that goes through several cases
    // has to clear it between them.
    std::vector<BundleErrorKind> loadingErrors;
};

TEST_F(TierBundleTest, ATierBuildsItsPartsFromTheirBundlesInTheLookOfTheCake) {
    auto plain = Tier(1, 2, 3);
    plain->ribbonOffset = 0.05f;  // beyond what the ribbon allows
    auto thin = Tier(1, 2, 3);
    thin->ribbonIgnoreThickness = true;
    CakeModel& cake = Cake({plain, thin});
    std::vector<int> baseChanges;
    cake.OnLayerBaseChange.Add([&](int i) { baseChanges.push_back(i); });

    cake.LoadLayers(false);
    EXPECT_FALSE(cake.IsAllElementsLoaded());
    // Both bodies are awaited before RefreshLayers is called, so the refresh works on tiers whose
    // bodies stand.
    ASSERT_TRUE(
        FramesUntil([&] { return cake.GetLayer(0)->cakeBase && cake.GetLayer(1)->cakeBase; }));
    EXPECT_EQ(content.hits(DefExtensions::MakePrefabBundleUrl(*base)), 1)
        << "both tiers share one request";
    cake.RefreshLayers();
    ASSERT_TRUE(FramesUntil([&] { return cake.IsAllElementsLoaded(); }));
    Frames(4);

    // One event per tier, in tier order: the later RefreshLayers keeps the bodies and does not
    // announce them again.
    EXPECT_EQ(baseChanges, (std::vector<int>{0, 1}));
    for (int i = 0; i < 2; ++i) {
        CakeLayer& layer = *cake.GetLayer(i);
        CakeBase& body = *layer.cakeBase;
        EXPECT_EQ(body.node().name(), "gloss_pink");
        EXPECT_EQ(body.node().parent(), &layer.node());
        EXPECT_EQ(body.baseId, 1);
        EXPECT_EQ(body.GetPartsCount(), 4);
        EXPECT_TRUE(body.isOutline());
        // The fill flags are sized from the parts that were built: four for a body of four pieces
        // and one for a topping that is a single leaf.
        EXPECT_EQ(layer.layerInfo->isPiecesColorized.size(), 4u);
        EXPECT_EQ(layer.layerInfo->isToppingColorized.size(), 1u);
        EXPECT_EQ(layer.cakeTopping->toppingId, 2);
        EXPECT_EQ(layer.cakeRibbon->ribbonId, 3);
    }
    // The topping's 0.3 widens the ribbon around it to 1 + 0.3 = 1.3. The second tier sets
    // ribbonIgnoreThickness and keeps the scale of 1.
    EXPECT_NEAR(cake.GetLayer(0)->cakeRibbon->scaleNode->transform().localScale().x, 1.3f, 1e-5f);
    EXPECT_NEAR(cake.GetLayer(1)->cakeRibbon->scaleNode->transform().localScale().x, 1.f, 1e-5f);
    // The limit is written back into the tier's description, not just applied to the live ribbon:
    // 0.05 becomes 0.01.
    EXPECT_FLOAT_EQ(plain->ribbonOffset, 0.01f) << "the offset is kept within the ribbon's range";
    EXPECT_TRUE(loadingErrors.empty());
}

TEST_F(TierBundleTest, ARepeatedRefreshWhileLoadingIsIgnoredAndAChangedOneWaitsForTheNewItem) {
    CakeModel& cake = Cake({Tier(1, 0, 0)});
    cake.LoadLayers(false);
    CakeLayer& layer = *cake.GetLayer(0);
    // LoadLayers has already asked for this body. While that request is under way, a refresh for
    // the same item only logs, which keeps the server's hit count at one.
    layer.RefreshBase();
    EXPECT_TRUE(Logged("Redundant call for RefreshBase. Already loading gloss_pink"));
    ASSERT_TRUE(FramesUntil([&] { return bool(layer.cakeBase); }));
    EXPECT_EQ(content.hits(DefExtensions::MakePrefabBundleUrl(*base)), 1);

    // An item the catalogue does not know removes the body and builds the rest.
    layer.layerInfo->baseId = 99;
    layer.RefreshBase();
    Frames(1);
    EXPECT_FALSE(layer.cakeBase);
    // A tier without a body does not count as loaded. This differs from an unknown plate, which
    // the cake simply stops waiting for.
    EXPECT_FALSE(layer.IsElementsLoaded());
}

TEST_F(TierBundleTest, ABundleWithoutTheModelOrAFailedDownloadIsReportedAndBuildsNothing) {
    // Each row breaks one stage. A bundle that opens but lacks a usable model is a ContentError, a
    // reply of not found is a LoadError, and data that cannot be opened as a bundle is a
    // ProcessError.
    const struct {
        const char* what;
        deliverytest::Fault fault;
        bool wrongAsset;
        BundleErrorKind kind;
        bool notANumber = false;
    } cases[] = {
        {"the bundle lacks the model", deliverytest::Fault::None, true,
         BundleErrorKind::ContentError},
        {"the model's collision mesh holds NaN", deliverytest::Fault::None, false,
         BundleErrorKind::ContentError, true},
        {"the download fails", deliverytest::Fault::NotFound, false, BundleErrorKind::LoadError},
        {"the data is no bundle", deliverytest::Fault::Garbage, false,
         BundleErrorKind::ProcessError},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets a fresh name and id, "broken0" with 10, "broken1" with 11 and so on. No
        // case can then reuse a bundle of an earlier one, and the log checks, above all the one
        // that a line is absent, cannot match an earlier case's output.
        const std::string name = "broken" + std::to_string(n);
        auto def = std::make_shared<BaseDef>(10 + n, name, name, "Round", "", ThumbnailSize::Max,
                                             false, std::vector<std::string>{});
        Datas::baseDefs.push_back(def);
        Datas::basePrefabBundles[name] = BundleDef{name, 20u + n, 0, 0, 0};
        auto model = TierBody(name, 2, {1, 1, 1, 1}, {1, 1, 1, 1});
        // A single coordinate of the last mesh is enough: one vertex that is not a number makes
        // the whole model unusable.
        if (c.notANumber) model->meshes.back().positions[1].y = std::nanf("");
        Serve(DefExtensions::MakePrefabBundleUrl(*def), *model, c.wrongAsset ? "other" : "");
        content.SetFault(DefExtensions::MakePrefabBundleUrl(*def), c.fault);
        loadingErrors.clear();
        CakeModel& cake = Cake({Tier(10 + n, 0, 0)});
        cake.LoadLayers(false);
        ASSERT_TRUE(FramesUntil([&] { return !loadingErrors.empty(); })) << c.what;
        // Compares the whole list, so a failure that is reported twice fails the test as well as
        // one of the wrong kind.
        EXPECT_EQ(loadingErrors, std::vector<BundleErrorKind>{c.kind}) << c.what;
        EXPECT_FALSE(cake.GetLayer(0)->cakeBase) << c.what;
        if (c.wrongAsset) {
            // The message also lists what the bundle does hold, here just "other", so that a
            // misnamed asset can be told from an empty bundle.
            EXPECT_TRUE(
                Logged("doesn't contain asset with name " + name + "\nPresents assets:\nother"));
        }
        if (c.notANumber) {
            // Says what is wrong with the model rather than that it is missing.
            EXPECT_TRUE(Logged("the asset " + name + " cannot be used")) << c.what;
            EXPECT_TRUE(Logged("is not a finite number")) << c.what;
            EXPECT_FALSE(Logged("doesn't contain asset with name " + name)) << c.what;
        }
        ++n;
    }
}

}  // namespace
}  // namespace caketest

namespace caketest {
namespace {

// Adds a plate, a table and two backgrounds to the tier catalogue. SetUp runs the base fixture
// first and TearDown runs it last, so the shared catalogue state is set before these entries are
// added and dropped after they are gone.
class EnvironmentBundleTest : public TierBundleTest {
  protected:
    void SetUp() override {
        TierBundleTest::SetUp();
        plate = std::make_shared<PlateDef>(4, "platedouble_1", "platedouble_1", "",
                                           ThumbnailSize::Max, false);
        table = std::make_shared<TableDef>(5, "outsidetable_white", "", "outsidetable_white",
                                           ThumbnailSize::Max, false);
        garden = std::make_shared<BackgroundDef>();
        garden->id = 6;
        garden->name = garden->bundle = "grassglade";
        // Only the garden asks for a table. "roll" leaves the flag at its default, which makes
        // switching between the two bring a table in or take it away.
        garden->useTable = true;
        roll = std::make_shared<BackgroundDef>();
        roll->id = 7;
        roll->name = roll->bundle = "roll";
        Datas::plateDefs = {plate};
        // The wooden table comes first and has no bundle entry. Code that took the first table
        // instead of the one named outsidetable_white would end with id 9 and nothing to download.
        Datas::tableDefs = {
            std::make_shared<TableDef>(9, "wooden", "", "wooden", ThumbnailSize::Max, false),
            table};
        Datas::backgroundDefs = {garden, roll};
        Datas::platePrefabBundles = {{"platedouble_1", BundleDef{"platedouble_1", 1, 0, 0, 0}}};
        Datas::tablePrefabBundles = {
            {"outsidetable_white", BundleDef{"outsidetable_white", 2, 0, 0, 0}}};
        Datas::backgroundPrefabBundles = {{"grassglade", BundleDef{"grassglade", 3, 0, 0, 0}},
                                          {"roll", BundleDef{"roll", 4, 0, 0, 0}}};
        Serve(DefExtensions::MakePrefabBundleUrl(*plate),
              *TierBody("platedouble_1", 3, {1, 1, 1, 1}, {1, 1, 1, 1}));
        Serve(DefExtensions::MakePrefabBundleUrl(*table), *Plate("outsidetable_white"));
        Serve(DefExtensions::MakePrefabBundleUrl(*garden), *Scenery("grassglade"));
        Serve(DefExtensions::MakePrefabBundleUrl(*roll), *Scenery("roll"));
    }
    void TearDown() override {
        Datas::plateDefs.clear();
        Datas::tableDefs.clear();
        Datas::backgroundDefs.clear();
        Datas::platePrefabBundles.clear();
        Datas::tablePrefabBundles.clear();
        Datas::backgroundPrefabBundles.clear();
        TierBundleTest::TearDown();
    }
    // A background item: it carries its own part component.
    static std::shared_ptr<ModelData> Scenery(const std::string& name) {
        auto model = Plate(name);
        model->nodes[0].extras = Extras(R"({"tag":"Background","components":["CakeBackground"]})");
        return model;
    }
    std::shared_ptr<PlateDef> plate;
    std::shared_ptr<TableDef> table;
    std::shared_ptr<BackgroundDef> garden, roll;
};

TEST_F(EnvironmentBundleTest, ABackgroundWithATableBringsTheDefaultTableAndOneWithoutTakesItAway) {
    CakeModel& cake = Cake({Tier(1, 0, 0)});
    CakeInfo& info = *cake.cakeInfo;
    info.tableId = 0;
    info.backgroundId = "grassglade";
    // One call is enough for both parts: refreshing a background that uses a table also picks the
    // default table when tableId is 0 and starts its load.
    cake.RefreshBackground();
    EXPECT_EQ(info.tableId, 5) << "the table named outsidetable_white, not the catalogue's first";
    ASSERT_TRUE(FramesUntil([&] { return cake.cakeBackground && cake.cakeTable; }));
    EXPECT_EQ(cake.cakeTable->node().name(), "outsidetable_white");
    EXPECT_EQ(cake.cakeTable->node().parent(), cake.tableParent.get());
    EXPECT_TRUE(cake.IsNeedToLimitCamera());

    // Gives the table a recolor, so the checks below can show that removing the table empties its
    // colors along with its id.
    info.tableColors.emplace_back(0, 0, std::string("#FF0000"));
    info.backgroundId = "roll";
    cake.RefreshBackground();
    // The description changes within the call, while the live table is only checked after a frame.
    EXPECT_EQ(info.tableId, 0);
    EXPECT_TRUE(info.tableColors.empty());
    EXPECT_TRUE(info.isTableColorized.empty());
    Frames(1);
    EXPECT_FALSE(cake.cakeTable);
    EXPECT_FALSE(cake.IsNeedToLimitCamera());
    // There is no refresh after this change, so the answer comes from the name in the description,
    // not from the live part, and letter case does not matter in it.
    info.backgroundId = "GrassGlade";
    EXPECT_TRUE(cake.IsNeedToLimitCamera());
}

// The coloring level counts the pieces once the cake reports itself loaded: a plate, table or
// background still on its way must hold that back, or its pieces are never counted.
TEST_F(EnvironmentBundleTest, TheCakeIsLoadedOnlyOnceItsPlateTableAndBackgroundHaveArrived) {
    CakeModel& cake = Cake({Tier(1, 0, 0)});
    CakeInfo& info = *cake.cakeInfo;
    info.plateId = 4;
    info.tableId = 0;
    info.backgroundId = "grassglade";
    // Held requests stay unanswered until ReleaseOne lets one through. The tier's body is not
    // among them, so it arrives normally and cannot be the reason why the cake is not yet loaded.
    for (const std::string& path :
         {DefExtensions::MakePrefabBundleUrl(*plate), DefExtensions::MakePrefabBundleUrl(*table),
          DefExtensions::MakePrefabBundleUrl(*garden)})
        content.SetFault(path, deliverytest::Fault::Hold);
    cake.LoadLayers(false);
    cake.RefreshPlate();
    // tableId is still 0 at this point, so it is the background refresh on the next line that
    // chooses the garden's table.
    cake.RefreshTable();
    cake.RefreshBackground();
    ASSERT_TRUE(FramesUntil([&] { return bool(cake.GetLayer(0)->cakeBase); }));
    // Extra frames after the body's arrival give a cake that ignores the held parts time to report
    // itself loaded too early.
    Frames(10);
    EXPECT_FALSE(cake.IsAllElementsLoaded()) << "plate, table and background are all held";
    for (int released = 1; released <= 3; ++released) {
        content.ReleaseOne();
        // Counts the live parts instead of naming them, so the test does not depend on which held
        // request is released first.
        const auto arrived = [&] {
            return int(bool(cake.cakePlate)) + int(bool(cake.cakeTable)) +
                   int(bool(cake.cakeBackground));
        };
        ASSERT_TRUE(FramesUntil([&] { return arrived() == released; })) << released;
        // After one and two arrivals the cake must still say no; only the third changes the
        // answer.
        EXPECT_EQ(cake.IsAllElementsLoaded(), released == 3) << released << " of 3 arrived";
    }

    // An item the catalogue lacks is never built, so it is not waited for.
    info.plateId = 99;
    cake.RefreshPlate();
    Frames(1);
    EXPECT_FALSE(cake.cakePlate);
    EXPECT_TRUE(cake.IsAllElementsLoaded());
}

TEST_F(EnvironmentBundleTest, APlateSizesItsFlagsAndADesignerRefreshHidesOnlyTheListedPieces) {
    CakeModel& cake = Cake({Tier(1, 0, 0)});
    cake.inDesigner = true;
    cake.bwMode = false;
    CakeInfo& info = *cake.cakeInfo;
    info.plateId = 4;
    info.hiddenPlateParts = {1};
    // A new description starts with eight plate flags. Once the plate stands they are cut to its
    // three pieces, so indices beyond the real pieces do not linger.
    ASSERT_EQ(info.isPlateColorized.size(), 8u);
    cake.RefreshPlate();
    cake.RefreshPlate();
    EXPECT_TRUE(Logged("Redundant call for RefreshPlate. Already loading platedouble_1"));
    ASSERT_TRUE(FramesUntil([&] { return bool(cake.cakePlate); }));
    EXPECT_EQ(info.isPlateColorized.size(), 3u);
    EXPECT_EQ(info.isPlateHinted.size(), 3u);
    EXPECT_FALSE(cake.cakePlate->children()[1]->node().activeSelf());

    info.hiddenPlateParts = {2};
    // The plate id has not changed, so this refresh keeps the live plate and applies the new
    // hidden list at once: piece 1 comes back and piece 2 goes, with no second download.
    cake.RefreshPlate();
    EXPECT_TRUE(cake.cakePlate->children()[1]->node().activeSelf())
        << "the piece the last cake hid is back";
    EXPECT_FALSE(cake.cakePlate->children()[2]->node().activeSelf());
    EXPECT_EQ(content.hits(DefExtensions::MakePrefabBundleUrl(*plate)), 1);

    // A recolor in the designer goes into the description, one entry per slot.
    cake.cakePlate->SetColor(Color{0.5f, 0.5f, 0.5f, 1});
    cake.cakePlate->CheckColor();
    ASSERT_FALSE(info.plateColors.empty());
    cake.cakePlate->SetColor(Color{0.25f, 0.5f, 0.5f, 1});
    // The first recolor has already written its entries. The second must overwrite them by slot,
    // because appending would make the list grow with each color tried.
    const auto before = info.plateColors.size();
    cake.cakePlate->CheckColor();
    EXPECT_EQ(info.plateColors.size(), before);

    info.plateId = 0;
    cake.RefreshPlate();
    // A plate id of 0 means no plate. The live part is gone by the next frame and its flags are
    // emptied with it.
    Frames(1);
    EXPECT_FALSE(cake.cakePlate);
    EXPECT_TRUE(info.isPlateColorized.empty());
}

// A cake swapped in over the same table or background (undo, a loaded cake) brings its own colors
// in the designer: the part forgets the last cake's recolors and takes the new overrides.
TEST_F(EnvironmentBundleTest, ADesignerRefreshOfAKeptTableOrBackgroundAppliesTheNewColors) {
    // Each row says how to reach the live part, its overrides in the description and the refresh
    // to call, so one test body covers both parts.
    struct Case {
        const char* part;
        std::function<ColoredObject*(CakeModel&)> live;
        std::function<std::vector<ColorOverrideData>&(CakeInfo&)> colors;
        std::function<void(CakeModel&)> refresh;
    };
    const std::vector<Case> cases = {
        {"table", [](CakeModel& c) -> ColoredObject* { return c.cakeTable.get(); },
         [](CakeInfo& i) -> std::vector<ColorOverrideData>& { return i.tableColors; },
         [](CakeModel& c) { c.RefreshTable(); }},
        {"background", [](CakeModel& c) -> ColoredObject* { return c.cakeBackground.get(); },
         [](CakeInfo& i) -> std::vector<ColorOverrideData>& { return i.backgroundColors; },
         [](CakeModel& c) { c.RefreshBackground(); }},
    };
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // The designer run expects the new override. Outside the designer a refresh of a kept part
    // leaves its colors alone, so the earlier red has to survive.
    for (const bool inDesigner : {true, false}) {
        for (const auto& c : cases) {
            CakeModel& cake = Cake({Tier(1, 0, 0)});
            cake.inDesigner = inDesigner;
            cake.bwMode = false;
            // The garden brings the default table with it, so one background choice provides both
            // parts.
            cake.cakeInfo->backgroundId = "grassglade";
            cake.RefreshBackground();
            ASSERT_TRUE(FramesUntil([&] { return cake.cakeBackground && cake.cakeTable; }));
            ColoredObject& part = *c.live(cake);
            // The reference is kept across the refresh, and its address is compared afterwards. A
            // rebuilt part would start with fresh colors and prove nothing about a kept one.
            part.SetColor(0, 0, red);
            part.CheckColor();

            // The override goes into a clone that then replaces the description as a whole, as an
            // undo does. The description that was loaded first is not edited.
            auto next = cake.cakeInfo->Clone();
            c.colors(*next) = {ColorOverrideData(0, 0, blue)};
            cake.cakeInfo = next;
            c.refresh(cake);
            ASSERT_EQ(c.live(cake), &part) << c.part << ": the same item is kept";
            EXPECT_EQ(part.currColors()[0][0], inDesigner ? blue : red) << c.part;
            Destroy(cake.node());
            Frames(1);
        }
    }
}

// The designer swaps in a whole new description (undo, a loaded cake) while the same plate stays
// shown: the next recolor and clear belong to the new description, not the one it replaced.
TEST_F(EnvironmentBundleTest, ColorEditsOnAKeptPlateGoIntoTheDescriptionShownNow) {
    CakeModel& cake = Cake({Tier(1, 0, 0)});
    cake.inDesigner = true;
    cake.bwMode = false;
    cake.cakeInfo->plateId = 4;
    cake.RefreshPlate();
    ASSERT_TRUE(FramesUntil([&] { return bool(cake.cakePlate); }));
    // The shared pointer keeps the first description alive after the swap, so the test can see
    // whether an edit still lands in it.
    auto before = cake.cakeInfo;

    auto next = before->Clone();
    next->plateColors.clear();
    cake.cakeInfo = next;
    // With the same plate id this loads nothing, but it is the step that ties the kept plate to
    // the new description.
    cake.RefreshPlate();
    ASSERT_EQ(content.hits(DefExtensions::MakePrefabBundleUrl(*plate)), 1) << "the plate is kept";

    cake.cakePlate->SetColor(Color{0.5f, 0.25f, 0.25f, 1});
    cake.cakePlate->CheckColor();
    EXPECT_FALSE(next->plateColors.empty());
    EXPECT_TRUE(before->plateColors.empty());

    // Both descriptions now hold the same entries. A clear that went to the wrong one would
    // therefore show, as one list must end empty and the other must not.
    before->plateColors = next->plateColors;
    cake.cakePlate->RemoveAllCollors();
    EXPECT_TRUE(next->plateColors.empty());
    EXPECT_FALSE(before->plateColors.empty());
}

}  // namespace
}  // namespace caketest

namespace caketest {
namespace {

TEST_F(EnvironmentBundleTest,
       WalksVisitEveryPartInCakeOrderAndTheColoredCopyKeepsOnlyWhatIsColored) {
    auto top = Tier(1, 2, 3);
    // An angle other than zero makes it visible that the copy drops the angle together with an
    // uncolored topping and keeps it with a colored one.
    top->toppingAngle = 30.f;
    auto bottom = Tier(1, 0, 0);
    bottom->baseNonColorizable = true;
    CakeModel& cake = Cake({top, bottom});
    CakeInfo& info = *cake.cakeInfo;
    info.plateId = 4;
    info.tableId = 0;
    info.backgroundId = "grassglade";
    cake.LoadLayers(true);
    cake.RefreshPlate();
    cake.RefreshTable();
    cake.RefreshBackground();
    ASSERT_TRUE(FramesUntil([&] {
        return cake.IsAllElementsLoaded() && cake.cakePlate && cake.cakeTable &&
               cake.cakeBackground;
    }));
    Frames(4);

    std::vector<OutlineObject*> seen;
    // The walk goes from the upper tier down, taking body, topping and ribbon in each, then plate,
    // table and background. Parts a tier does not have are skipped, so the lower one adds only its
    // body.
    CakeModelExtensions::ProcessAllItems(cake, [&](OutlineObject& o) { seen.push_back(&o); });
    CakeLayer& upper = *cake.GetLayer(0);
    const std::vector<OutlineObject*> expected{
        upper.cakeBase.get(),     upper.cakeTopping.get(),
        upper.cakeRibbon.get(),   cake.GetLayer(1)->cakeBase.get(),
        cake.cakePlate.get(),     cake.cakeTable.get(),
        cake.cakeBackground.get()};
    EXPECT_EQ(seen, expected);
    int garnishes = 0;
    CakeModelExtensions::ProcessAllGarnitures(cake, [&](ExtendedColoredObject&) { ++garnishes; });
    EXPECT_EQ(garnishes, 0);

    // A scheme change reaches the outlined parts, but not a body out of coloring.
    OutlineLook::palette = [](std::string_view key, int) {
        return key == "OutlineObject_Unselected" ? Color(0.9f, 0.8f, 1.f, 1.f) : Color(0, 0, 0, 1);
    };
    // Without this call the materials would keep the colors they took from the earlier palette;
    // replacing the palette function does not by itself reach live parts.
    cake.UpdateOutlineColors();
    EXPECT_EQ(upper.cakeTopping->outlineMaterials()[0]->GetColor("_BaseColor"),
              Color(0.9f, 0.8f, 1.f, 1.f));
    EXPECT_FALSE(cake.GetLayer(1)->cakeBase->isOutline())
        << "a non-colorizable body never takes the look";

    // Nothing has been filled yet, so the copy loses the topping with its angle and the ribbon,
    // while bodies and plate remain as the frame of the cake.
    auto uncolored = cake.GetInfoForColoredParts();
    EXPECT_EQ(uncolored->layerInfos[0]->toppingId, 0);
    EXPECT_EQ(uncolored->layerInfos[0]->toppingAngle, 0.f);
    EXPECT_EQ(uncolored->layerInfos[0]->ribbonId, 0);
    EXPECT_EQ(uncolored->layerInfos[0]->baseId, 1) << "bodies stay whatever their state";
    EXPECT_EQ(uncolored->plateId, 4);
    EXPECT_EQ(top->toppingId, 2) << "the live description is untouched";

    // No wait follows, because the topping counts as colored as soon as its outline look ends, and
    // that happens within the call.
    upper.cakeTopping->FadeOutline({0.5f, 0.5f}, nullptr);
    // Set by hand to show that the copy clears its fill flags while the live description keeps its
    // own.
    info.layerInfos[0]->isPiecesColorized[0] = true;
    auto colored = cake.GetInfoForColoredParts();
    EXPECT_EQ(colored->layerInfos[0]->toppingId, 2);
    EXPECT_FLOAT_EQ(colored->layerInfos[0]->toppingAngle, 30.f);
    EXPECT_EQ(colored->layerInfos[0]->ribbonId, 0);
    EXPECT_FALSE(colored->layerInfos[0]->isPiecesColorized[0]) << "fill flags are cleared";
}

}  // namespace
}  // namespace caketest

namespace caketest {
namespace {

TEST_F(EnvironmentBundleTest, AHolderFollowsTheChosenBackgroundAndDropsAnOutdatedFetch) {
    int changes = 0;
    const engine::testing::Listening listening1(BackgroundHolder::OnBackgroundChanged,
                                                [&] { ++changes; });
    // The chosen name is static and can be set before any holder exists; the holder created below
    // picks it up in its first frame.
    BackgroundHolder::SetBackgroundName("grassglade");
    BackgroundHolder::SetBackgroundName("grassglade");
    EXPECT_EQ(changes, 1) << "the same name again is no change";

    auto& holder = CreateNode("Holder").AddComponent<BackgroundHolder>();
    EXPECT_EQ(BackgroundHolder::instance, &holder);
    Frames(1);  // its first frame starts the fetch
    holder.RefreshBackground();
    EXPECT_TRUE(Logged("Redundant call for RefreshBackground. Already loading grassglade"));
    BackgroundHolder::SetBackgroundName("roll");  // before grassglade has arrived
    ASSERT_TRUE(FramesUntil([&] { return bool(holder.currentBackground); }));
    // The extra frames give the outdated grassglade fetch time to arrive, so the child count below
    // would show a background that it still built.
    Frames(10);
    EXPECT_EQ(holder.currentBackground->node().name(), "roll");
    EXPECT_EQ(holder.currentBackground->backgroundId, 7);
    EXPECT_EQ(holder.node().childCount(), 1u) << "the dropped fetch built nothing";

    // An unknown name is not an error that keeps the old background: the current one is removed
    // and nothing takes its place.
    BackgroundHolder::SetBackgroundName("nowhere");
    Frames(1);
    EXPECT_FALSE(holder.currentBackground);
    DestroyImmediate(holder.node());
    // Destroying the holder clears the static pointer, which would otherwise still refer to a node
    // that no longer exists.
    EXPECT_EQ(BackgroundHolder::instance, nullptr);
}

}  // namespace
}  // namespace caketest

namespace caketest {
namespace {

// Adds one decoration item to the tier catalogue. All decorations in these tests are made from it,
// so the hit count of its bundle tells whether they shared a download.
class DecorBundleTest : public TierBundleTest {
  protected:
    void SetUp() override {
        TierBundleTest::SetUp();
        berry = std::make_shared<DecorDef>(8, "B", "B", "Fruit", "", false, false,
                                           ThumbnailSize::Max, std::vector<std::string>{}, false);
        Datas::decorDefs = {berry};
        Datas::decorPrefabBundles = {{"B", BundleDef{"B", 5, 0, 0, 0}}};
        Serve(DefExtensions::MakePrefabBundleUrl(*berry), *Dome("B", {0.8f, 0.1f, 0.2f, 1}));
    }
    void TearDown() override {
        Datas::decorDefs.clear();
        Datas::decorPrefabBundles.clear();
        TierBundleTest::TearDown();
    }
    static std::shared_ptr<DecorInfo> Decor(int id, int instanceId, glm::vec3 pos = glm::vec3(0.f),
                                            int layer = 0) {
        auto d = std::make_shared<DecorInfo>(id, pos, glm::vec3(0.f), layer, instanceId);
        return d;
    }
    std::shared_ptr<DecorDef> berry;
};

TEST_F(DecorBundleTest,
       FiveDecorationsOfOneItemShareOneDownloadAndASixthIsACopyInTheItemsOwnColors) {
    CakeModel& cake = Cake({Tier(1, 0, 0)});
    cake.bwMode = false;
    for (int i = 1; i <= 5; ++i)
        cake.cakeInfo->decorInfos.push_back(Decor(8, i, {0.01f * i, 0.11f, 0}));
    cake.cakeInfo->decorInfos.push_back(Decor(0, 6));  // no item: never built, never waited for
    cake.LoadLayers(false);
    cake.LoadDecors();
    // Six entries are listed but only five wait, as the one with item id 0 never gets a handler.
    EXPECT_EQ(cake.decorsLoadingHandlers.size(), 5u);
    ASSERT_TRUE(FramesUntil([&] { return cake.cakeDecors.size() == 5; }));
    EXPECT_EQ(content.hits("Prefabs/Decors/B/android/B.bundle"), 1);
    EXPECT_TRUE(cake.decorsLoadingHandlers.empty());
    ASSERT_TRUE(FramesUntil([&] { return cake.IsAllElementsLoaded(); }, 50));
    Frames(3);
    EXPECT_NEAR(cake.GetDecor(3)->transform().localPosition().x, 0.03f, 1e-6f);
    CakeDecor& painted = *cake.cakeDecors.front();
    EXPECT_EQ(painted.node().name(), "B");

    // The group holds just this one decoration, so when the recolor takes it out, the empty group
    // has to vanish from the cake as well.
    auto group = std::make_shared<DecorGroupInfo>(1);
    cake.cakeInfo->decorGroups.push_back(group);
    group->Add(*painted.decorInfo);
    painted.SetColor(Color{0.1f, 0.6f, 0.2f, 1});
    painted.CheckColor();
    EXPECT_EQ(painted.decorInfo->colors.size(), 1u);
    EXPECT_TRUE(cake.cakeInfo->decorGroups.empty()) << "a recolored decoration leaves its group";

    // The next one of the item is copied at once, from the painted one, in the item's colors.
    std::vector<std::string> order;
    cake.OnDecorAdd.Add([&](CakeDecor*) { order.push_back("event"); });
    CakeDecor* added = nullptr;
    // The item is already live, so the new decoration is made inside this call and the callback
    // runs before it returns. The caller's callback comes first, the general event second.
    cake.AddDecor(Decor(8, 7, {0, 0.11f, 0.02f}), [&](CakeDecor* d) {
        added = d;
        order.push_back("callback");
    });
    ASSERT_NE(added, nullptr) << "a copy needs no download";
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "event"}));
    // The item's model holds a linear factor; its material, the sRGB colour shown.
    EXPECT_EQ(added->meshRenderers()[0]->sharedMaterials()[0]->GetColor("_BaseColor"),
              engine::LinearToSrgb(Color(0.8f, 0.1f, 0.2f, 1)));
    EXPECT_NEAR(added->transform().localPosition().z, 0.02f, 1e-6f);

    // Instance id 7 is already taken, so the entry is refused. The description stays at 5 + 1
    // without an item + 1 added = 7 entries.
    cake.AddDecor(Decor(8, 7), nullptr);
    EXPECT_TRUE(Logged("Attempt to add Decor with duplicated instance Id"));
    EXPECT_EQ(cake.cakeInfo->decorInfos.size(), 7u);
}

TEST_F(DecorBundleTest, DecorationsRemovedOrClearedWhileDownloadingNeverAppear) {
    CakeModel& cake = Cake({Tier(1, 0, 0), Tier(1, 0, 0)});
    auto onTop = Decor(8, 1, {0, 0.11f, 0}, 0);
    auto onLower = Decor(8, 2, {0.1f, 0.f, 0}, 1);
    auto removed = Decor(8, 3);
    cake.cakeInfo->decorInfos = {onTop, onLower, removed};
    auto group = std::make_shared<DecorGroupInfo>(4);
    // The decoration on the lower tier is the group's only member, so dropping its pending load
    // must also remove the group.
    group->Add(*onLower);
    cake.cakeInfo->decorGroups = {group};
    int deletes = 0;
    cake.OnDecorDelete.Add([&](CakeDecor*) { ++deletes; });
    cake.LoadDecors();

    // No frame has run since LoadDecors, so all three loads are pending. This call leaves two, and
    // removing the decorations of tier 1 leaves one.
    cake.RemoveDecor(3);
    cake.RemoveDecorsRelatedToLayer(1);
    EXPECT_EQ(cake.decorsLoadingHandlers.size(), 1u)
        << "pending loads of the tier are cancelled too";
    EXPECT_TRUE(cake.cakeInfo->decorGroups.empty()) << "and leave their groups";
    EXPECT_EQ(cake.cakeInfo->decorInfos, std::vector<std::shared_ptr<DecorInfo>>{onTop});
    ASSERT_TRUE(FramesUntil([&] { return !cake.cakeDecors.empty(); }));
    EXPECT_EQ(cake.cakeDecors.size(), 1u);
    // The delete event is for live decorations. Cancelling a load that never produced one raises
    // nothing.
    EXPECT_EQ(deletes, 0);

    // Clears the live decorations only. Their entries stay in the description, and the next
    // LoadDecors builds from them.
    cake.ClearDecors();
    cake.LoadDecors();  // the bundle is still loaded: the decoration comes back at once
    EXPECT_EQ(cake.cakeDecors.size(), 1u);
}

TEST_F(DecorBundleTest, ReseatingMovesAStackedDecorationByItsBasesOffsetInTheCakesSpace) {
    CakeModel& cake = Cake({Tier(1, 0, 0)});
    cake.bwMode = false;
    Node& surface = CreateNode("Surface");
    surface.AddComponent<BoxCollider>().SetSize({1, 0.02f, 1});
    surface.transform().SetPosition({0, -0.01f, 0});  // its top at y = 0

    auto base = Decor(8, 1, {0, 0.05f, 0});
    auto stacked = Decor(8, 2, {0, 0.07f, 0});
    stacked->rot = {90, 0, 0};  // turned on its side: its own axes are not the cake's
    stacked->connectedDecorInstanceId = 1;
    // The stacked decoration comes before the one it rests on, so the result must follow from the
    // connection and not from the order of the list.
    cake.cakeInfo->decorInfos = {stacked, base};  // listed top first
    cake.LoadDecors();
    ASSERT_TRUE(FramesUntil([&] { return cake.cakeDecors.size() == 2; }));
    Frames(2);
    // The base drops from 0.05 to the surface at 0, an offset of -0.05. The stacked one takes the
    // same offset, 0.07 - 0.05 = 0.02, instead of being dropped onto the surface itself.
    cake.AdjustDecorsPositions(0);
    EXPECT_NEAR(cake.GetDecor(1)->transform().localPosition().y, 0.f, 1e-4f);
    EXPECT_NEAR(base->pos.y, 0.f, 1e-4f);
    const glm::vec3 moved = cake.GetDecor(2)->transform().localPosition();
    EXPECT_NEAR(moved.y, 0.02f, 1e-4f);
    // The stacked decoration is turned 90 degrees about x, so its own y axis lies along the cake's
    // z. Moving it in its own axes would show up here as a shift in z.
    EXPECT_NEAR(moved.z, 0.f, 1e-4f);
    EXPECT_NEAR(stacked->pos.y, 0.02f, 1e-4f);

    // Asked for later, the re-seat waits three frame ends, for new colliders to stand.
    surface.transform().SetPosition({0, -0.04f, 0});  // its top at y = -0.03
    cake.AdjustDecorsPositionsLater(0);
    // After two frames nothing may have moved. The third applies the new surface height: the base
    // goes from 0 to -0.03 and the stacked one from 0.02 to -0.01.
    Frames(2);
    EXPECT_NEAR(base->pos.y, 0.f, 1e-4f);
    Frames(1);
    EXPECT_NEAR(base->pos.y, -0.03f, 1e-4f);
    EXPECT_NEAR(stacked->pos.y, -0.01f, 1e-4f);
}

}  // namespace
}  // namespace caketest

namespace caketest {
namespace {

// Adds one garnish item whose model is built with a snap point at {0, 0.2, 0.1}; the snap checks
// in the first test are worked out from that position.
class GarnitureBundleTest : public TierBundleTest {
  protected:
    void SetUp() override {
        TierBundleTest::SetUp();
        Tortavia::Range2 heights;
        rosette = std::make_shared<GarnitureDef>(
            9, "rosette", "rosette", "", "Round", "", heights, false, ThumbnailSize::Max, false,
            std::vector<std::string>{}, std::vector<std::string>{});
        Datas::garnitureDefs = {rosette};
        Datas::garniturePrefabBundles = {{"rosette", BundleDef{"rosette", 6, 0, 0, 0}}};
        Serve(DefExtensions::MakePrefabBundleUrl(*rosette),
              *Rosette("rosette", {1, 0.8f, 0.85f, 1}, {0.f, 0.2f, 0.1f}));
    }
    void TearDown() override {
        Datas::garnitureDefs.clear();
        Datas::garniturePrefabBundles.clear();
        TierBundleTest::TearDown();
    }
    std::shared_ptr<GarnitureDef> rosette;
};

TEST_F(GarnitureBundleTest,
       TwelveGarnishesWaitOnOneBundleAndALaterOneIsACopyThatStillReportsItsColors) {
    auto tier = Tier(1, 0, 0);
    // Instance ids run from 1 to 12 at steps of 30 degrees, so id 4 stands at 30 * 3 = 90 degrees,
    // which is checked on its pivot below.
    for (int i = 0; i < 12; ++i)
        tier->garnitureInfos.push_back(
            std::make_shared<GarnitureInfo>(9, 30.f * i, 0.01f, 0, i + 1));
    tier->garnitureInfos[0]->scale = {0.5f, 0.5f, 0.5f};
    tier->garnitureInfos[1]->snapOverride = {90.f, 0.05f};
    tier->garnitureInfos.push_back(
        std::make_shared<GarnitureInfo>(77, 0.f, 0.f, 0, 40));  // unknown item: left out
    CakeModel& cake = Cake({tier});
    cake.bwMode = false;
    cake.LoadLayers(true);
    CakeLayer& layer = *cake.GetLayer(0);
    // Thirteen garnishes are listed, but the unknown item 77 gets no handler, so it cannot keep
    // the cake from reporting itself loaded.
    EXPECT_EQ(layer.garnituresLoadingHandlers.size(), 12u);
    ASSERT_TRUE(FramesUntil([&] { return cake.IsAllElementsLoaded(); }));
    EXPECT_EQ(content.hits(DefExtensions::MakePrefabBundleUrl(*rosette)), 1);
    Frames(2);

    CakeGarniture& first = *layer.GetGarniture(1);
    // The entry's scale goes on the pivot, while originalScale still remembers the template's 1,
    // so a later rescale has the unscaled size to start from.
    EXPECT_NEAR(first.pivot->transform().localScale().x, 0.5f, 1e-6f);
    EXPECT_NEAR(first.originalScale.x, 1.f, 1e-6f);
    EXPECT_NEAR(layer.GetGarniture(2)->pivot->transform().localScale().x, 1.f, 1e-6f)
        << "a zero scale keeps the template's";
    EXPECT_NEAR(layer.GetGarniture(4)->pivot->transform().localEulerAngles().y, 90.f, 1e-3f);
    // The override of 90 degrees and 0.05 acts on the template's snap point: turning {0, 0.2, 0.1}
    // about y moves the 0.1 from z to x, and the height becomes 0.2 + 0.05 = 0.25.
    const glm::vec3 snap = layer.GetGarniture(2)->snap->transform().localPosition();
    EXPECT_NEAR(snap.x, 0.1f, 1e-5f);
    EXPECT_NEAR(snap.y, 0.25f, 1e-5f);
    EXPECT_NEAR(snap.z, 0.f, 1e-5f);

    auto group = std::make_shared<GarnitureGroupInfo>(3);
    cake.cakeInfo->garnitureGroups = {group};
    CakeGarniture* added = nullptr;
    int announced = 0;
    cake.OnGarnitureAdd.Add([&](CakeGarniture*) { ++announced; });
    auto extra = std::make_shared<GarnitureInfo>(9, 15.f, 0.f, 0, 13);
    group->Add(*extra);
    layer.AddGarniture(extra, [&](CakeGarniture* g) { added = g; });
    ASSERT_NE(added, nullptr) << "a copy of a started garnish, at once";
    EXPECT_EQ(announced, 1);
    // The copy gets two frames to start before it is recolored. The checks below then show that a
    // copied garnish, too, writes its color into its own entry and leaves its group.
    Frames(2);
    added->SetColor(Color{0.2f, 0.2f, 0.9f, 1});
    added->CheckColor();
    EXPECT_EQ(extra->colors.size(), 1u);
    EXPECT_TRUE(cake.cakeInfo->garnitureGroups.empty()) << "a recolored garnish leaves its group";
}

TEST_F(GarnitureBundleTest,
       AGarnishRemovedWhileDownloadingIsNeverMadeAndAClearedTierRebuildsOncePerEntry) {
    auto tier = Tier(1, 0, 0);
    tier->garnitureInfos = {std::make_shared<GarnitureInfo>(9, 0.f, 0.f, 0, 1),
                            std::make_shared<GarnitureInfo>(9, 90.f, 0.f, 0, 2)};
    CakeModel& cake = Cake({tier});
    cake.LoadLayers(true);
    CakeLayer& layer = *cake.GetLayer(0);
    // Removing a garnish that is still loading takes its entry out of the description and cancels
    // its load, so only id 1 is left to build.
    layer.RemoveGarniture(2);
    // The first load of id 1 is dropped here and asked for again on the next line. If clearing
    // left the old request alive, the tier would get two garnishes for one entry.
    layer.ClearGarnitures();
    layer.LoadGarnitures();
    ASSERT_TRUE(FramesUntil([&] { return !layer.cakeGarnitures.empty(); }));
    // Gives a cancelled load time to turn up before the garnishes are counted.
    Frames(5);
    EXPECT_EQ(layer.cakeGarnitures.size(), 1u);
    EXPECT_EQ(tier->garnitureInfos.size(), 1u);
    EXPECT_TRUE(cake.IsAllElementsLoaded());
}

}  // namespace
}  // namespace caketest

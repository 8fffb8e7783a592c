// Tiers fetch their body, topping and ribbon from a content server through
// the bundle manager and build them under the tier, as a level does.

#include <engine/core/node.h>

#include "bundles/asset_bundle_manager.h"
#include "bundles/content_server.h"
#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/def_extensions.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake_models.h"
#include "glb_from_model.h"

using namespace engine;

namespace caketest {
namespace {

class TierBundleTest : public deliverytest::DeliveryTest {
  protected:
    void SetUp() override {
        OutlineLook::Reset();
        Tortavia::Bundles::AssetBundleManager::Init();
        base = std::make_shared<BaseDef>(1, "gloss_pink", "gloss_pink", "Round", "", ThumbnailSize::Max, false,
                                         std::vector<std::string>{});
        topping = std::make_shared<ToppingDef>(2, "cream_ring", "cream_ring", "Round", "", "", 0.3f, false,
                                               ThumbnailSize::Max, false);
        Tortavia::Range2 offsets;
        offsets.min = -0.01f;
        offsets.max = 0.01f;
        ribbon = std::make_shared<RibbonDef>(3, "satin_red", "satin_red", "Round", "", offsets, ThumbnailSize::Max, false);
        Datas::baseDefs = {base};
        Datas::toppingDefs = {topping};
        Datas::ribbonDefs = {ribbon};
        Datas::basePrefabBundles = {{"gloss_pink", BundleDef{"gloss_pink", 11, 0, 0, 0}}};
        Datas::toppingPrefabBundles = {{"cream_ring", BundleDef{"cream_ring", 12, 0, 0, 0}}};
        Datas::ribbonPrefabBundles = {{"satin_red", BundleDef{"satin_red", 13, 0, 0, 0}}};
        Datas::state = Datas::State::Loaded;
        Serve(DefExtensions::MakePrefabBundleUrl(*base), *TierBody("gloss_pink", 4, {1, 0.6f, 0.7f, 1}, {1, 0.9f, 0.8f, 1}));
        Serve(DefExtensions::MakePrefabBundleUrl(*topping), *ToppingRing("cream_ring", {1, 1, 0.9f, 1}));
        Serve(DefExtensions::MakePrefabBundleUrl(*ribbon), *RibbonBand("satin_red", {0.8f, 0.1f, 0.3f, 1}));
    }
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
        auto bytes = engine::testing::MakeBundle({{(asset.empty() ? model.name : asset) + ".glb", GlbFromModel(model)}});
        for (auto* dict : {&Datas::basePrefabBundles, &Datas::toppingPrefabBundles, &Datas::ribbonPrefabBundles})
            if (auto it = dict->find(model.name); it != dict->end()) it->second.androidSize = static_cast<std::uint32_t>(bytes.size());
        content.Put(path, std::move(bytes));
    }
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
    ASSERT_TRUE(FramesUntil([&] { return cake.GetLayer(0)->cakeBase && cake.GetLayer(1)->cakeBase; }));
    EXPECT_EQ(content.hits(DefExtensions::MakePrefabBundleUrl(*base)), 1) << "both tiers share one request";
    cake.RefreshLayers();
    ASSERT_TRUE(FramesUntil([&] { return cake.IsAllElementsLoaded(); }));
    Frames(4);

    EXPECT_EQ(baseChanges, (std::vector<int>{0, 1}));
    for (int i = 0; i < 2; ++i) {
        CakeLayer& layer = *cake.GetLayer(i);
        CakeBase& body = *layer.cakeBase;
        EXPECT_EQ(body.node().name(), "gloss_pink");
        EXPECT_EQ(body.node().parent(), &layer.node());
        EXPECT_EQ(body.baseId, 1);
        EXPECT_EQ(body.GetPartsCount(), 4);
        EXPECT_TRUE(body.isOutline());
        EXPECT_EQ(layer.layerInfo->isPiecesColorized.size(), 4u);
        EXPECT_EQ(layer.layerInfo->isToppingColorized.size(), 1u);
        EXPECT_EQ(layer.cakeTopping->toppingId, 2);
        EXPECT_EQ(layer.cakeRibbon->ribbonId, 3);
    }
    EXPECT_NEAR(cake.GetLayer(0)->cakeRibbon->scaleNode->transform().localScale().x, 1.3f, 1e-5f);
    EXPECT_NEAR(cake.GetLayer(1)->cakeRibbon->scaleNode->transform().localScale().x, 1.f, 1e-5f);
    EXPECT_FLOAT_EQ(plain->ribbonOffset, 0.01f) << "the offset is kept within the ribbon's range";
    EXPECT_TRUE(loadingErrors.empty());
}

TEST_F(TierBundleTest, ARepeatedRefreshWhileLoadingIsIgnoredAndAChangedOneWaitsForTheNewItem) {
    CakeModel& cake = Cake({Tier(1, 0, 0)});
    cake.LoadLayers(false);
    CakeLayer& layer = *cake.GetLayer(0);
    layer.RefreshBase();
    EXPECT_TRUE(Logged("Redundant call for RefreshBase. Already loading gloss_pink"));
    ASSERT_TRUE(FramesUntil([&] { return bool(layer.cakeBase); }));
    EXPECT_EQ(content.hits(DefExtensions::MakePrefabBundleUrl(*base)), 1);

    // An item the catalogue does not know removes the body and builds the rest.
    layer.layerInfo->baseId = 99;
    layer.RefreshBase();
    Frames(1);
    EXPECT_FALSE(layer.cakeBase);
    EXPECT_FALSE(layer.IsElementsLoaded());
}

TEST_F(TierBundleTest, ABundleWithoutTheModelOrAFailedDownloadIsReportedAndBuildsNothing) {
    const struct {
        const char* what;
        deliverytest::Fault fault;
        bool wrongAsset;
        BundleErrorKind kind;
    } cases[] = {
        {"the bundle lacks the model", deliverytest::Fault::None, true, BundleErrorKind::ContentError},
        {"the download fails", deliverytest::Fault::NotFound, false, BundleErrorKind::LoadError},
        {"the data is no bundle", deliverytest::Fault::Garbage, false, BundleErrorKind::ProcessError},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = "broken" + std::to_string(n);
        auto def = std::make_shared<BaseDef>(10 + n, name, name, "Round", "", ThumbnailSize::Max, false,
                                             std::vector<std::string>{});
        Datas::baseDefs.push_back(def);
        Datas::basePrefabBundles[name] = BundleDef{name, 20u + n, 0, 0, 0};
        Serve(DefExtensions::MakePrefabBundleUrl(*def), *TierBody(name, 2, {1, 1, 1, 1}, {1, 1, 1, 1}),
              c.wrongAsset ? "other" : "");
        content.SetFault(DefExtensions::MakePrefabBundleUrl(*def), c.fault);
        loadingErrors.clear();
        CakeModel& cake = Cake({Tier(10 + n, 0, 0)});
        cake.LoadLayers(false);
        ASSERT_TRUE(FramesUntil([&] { return !loadingErrors.empty(); })) << c.what;
        EXPECT_EQ(loadingErrors, std::vector<BundleErrorKind>{c.kind}) << c.what;
        EXPECT_FALSE(cake.GetLayer(0)->cakeBase) << c.what;
        if (c.wrongAsset) {
            EXPECT_TRUE(Logged("doesn't contain asset with name " + name + "\nPresents assets:\nother"));
        }
        ++n;
    }
}

}  // namespace
}  // namespace caketest

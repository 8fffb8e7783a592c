// A palette entry as the coloring level builds it: progress against its
// largest count, the selected look, the collapse at zero, its tint, and its
// thumbnail fetched from a content server, with the failures a retry mends.

#include <engine/core/node.h>
#include <engine/ui/canvas.h>
#include <engine/ui/image.h>
#include <engine/ui/layout.h>
#include <engine/ui/rect_transform.h>

#include "bundles/asset_bundle_manager.h"
#include "bundles/content_server.h"
#include "cake/cake_info.h"
#include "cake/color_override_data.h"
#include "cake/datas.h"
#include "cake/decor_info.h"
#include "cake/def_extensions.h"
#include "coloring/palette/hc_decors_list.h"

HCDecorsList& MakeColoringPaletteStrip(engine::Node& parent);

namespace {

using Tortavia::Bundles::AssetBundleManager;

class PaletteEntryTest : public deliverytest::DeliveryTest {
  protected:
    void SetUp() override {
        AssetBundleManager::Init();
        def = std::make_shared<DecorDef>(7, "cherry", "cherry", "", "", false, false, ThumbnailSize::Small,
                                         std::vector<std::string>{}, false);
        Datas::decorDefs = {def};
        Datas::thumbnailBundles = {{"cherry_th", BundleDef{"cherry_th", 21, 0, 0, 0}}};
        Datas::state = Datas::State::Loaded;
        engine::Node& root = engine::CreateNode("UI");
        root.AddComponent<engine::RectTransform>();
        strip = &MakeColoringPaletteStrip(root);
    }
    void TearDown() override {
        Datas::decorDefs.clear();
        Datas::thumbnailBundles.clear();
        Datas::state = Datas::State::NonInitialized;
    }

    // One decoration entry, tinted red then green by its overrides.
    HCDecorItem& Build() {
        CakeInfo cake;
        auto decor = std::make_shared<DecorInfo>(7, glm::vec3(0), glm::vec3(0), 0, 1);
        decor->colors = {ColorOverrideData(0, 0, "#FF0000"), ColorOverrideData(1, 0, "#00FF00")};
        cake.decorInfos = {decor};
        strip->addOtherCakeElements = false;
        strip->Setup(cake);
        strip->OnLoadingError.Add([this](BundleErrorKind k) { failures.push_back(k); });
        return static_cast<HCDecorItem&>(*strip->item(0));
    }
    std::string Path() const { return DefExtensions::MakeThumbnailBundleUrl(*def); }
    void ServePicture(const std::string& asset) {
        content.Put(Path(), engine::testing::MakeBundle({{asset + ".png", engine::testing::TinyPng(250, 250, 250)}}));
    }

    std::shared_ptr<DecorDef> def;
    HCDecorsList* strip = nullptr;
    std::vector<BundleErrorKind> failures;
};

// Progress is measured against the largest count ever set; at zero the entry raises its event at
// once and folds away while keeping its place, its flag and its number.
TEST_F(PaletteEntryTest, ProgressFollowsTheLargestCountAndZeroCollapses) {
    HCListItem& e = Build();
    Frames(2);
    e.SetCount(3);
    e.DecreaseCount(false, 1);
    e.DecreaseCount(false, 1);
    Frames(10);
    EXPECT_NEAR(e.countIndicator->value(), 2.f / 3.f, 1e-4f);
    e.SetCount(5);
    Frames(10);
    EXPECT_EQ(e.maxCount(), 5);
    EXPECT_NEAR(e.countIndicator->value(), 0.f, 1e-4f);

    strip->SelectItem(0);
    Frames(30);
    int zeroes = 0;
    e.OnZeroCount.Add([&](HCListItem*) { ++zeroes; });
    for (int i = 0; i < 5; ++i) e.DecreaseCount(false, 1);
    EXPECT_EQ(zeroes, 1) << "raised at once, while the collapse still runs";
    EXPECT_GT(e.layout->preferredWidth(), 200.f);
    EXPECT_FALSE(e.content->interactable);
    Frames(40);
    EXPECT_EQ(e.layout->preferredWidth(), 0.f);
    EXPECT_EQ(e.content->alpha, 0.f);
    EXPECT_NEAR(e.countIndicator->value(), 1.f, 1e-4f);
    EXPECT_TRUE(e.isSelected()) << "a collapsed entry keeps its flag";
    EXPECT_EQ(strip->SelectedIndex(), -1);
    EXPECT_TRUE(e.node().activeSelf());
    e.DecreaseCount(false, 1);
    EXPECT_EQ(zeroes, 1);
}

// Selected, an entry widens to 290, its card grows to 1.25 and rises 66 and the underline and frame
// show; asking again starts nothing new. A locked entry, or one with nothing left, ignores taps.
TEST_F(PaletteEntryTest, SelectionGrowsLiftsAndIgnoresARepeat) {
    HCListItem& e = Build();
    Frames(2);
    e.SetCount(2);
    const float restY = e.body->anchoredPosition().y;
    e.SetSelected(true);
    Frames(10);
    e.SetSelected(true);
    Frames(11);  // 0.33 s after the first request: a restart would still be running
    EXPECT_FLOAT_EQ(e.layout->preferredWidth(), 290.f);
    EXPECT_FLOAT_EQ(e.body->localScale().x, 1.25f);
    EXPECT_NEAR(e.body->anchoredPosition().y - restY, 66.f, 1e-3f);
    EXPECT_NEAR(e.header->localScale().y, 1.f, 1e-4f);
    EXPECT_NEAR(e.point->alpha, 1.f, 1e-4f);

    int taps = 0;
    e.OnSelect.Add([&](HCListItem*) { ++taps; });
    e.Lock();
    e.OnButtonClick();
    e.Unlock();
    e.OnButtonClick();
    e.SetCount(0);
    e.OnButtonClick();
    EXPECT_EQ(taps, 1);
}

// The thumbnail color wins over the overrides when it parses and is not white; otherwise the last
// override that is not white tints the icon.
TEST_F(PaletteEntryTest, TheTintComesFromTheThumbnailColorOrTheLastOverride) {
    HCListItem& e = Build();
    const std::vector<ColorOverrideData> redGreen = {ColorOverrideData(0, 0, "#FF0000"),
                                                     ColorOverrideData(1, 0, "#00FF00")};
    const std::vector<ColorOverrideData> whiteOnly = {ColorOverrideData(0, 0, "#FFFFFF")};
    const engine::Color start{0.2f, 0.3f, 0.4f, 1.f};
    struct Case {
        const char* name;
        std::string thumbnail;
        const std::vector<ColorOverrideData>* overrides;
        engine::Color expected;
    };
    const Case cases[] = {
        {"overrides, the last wins", "", &redGreen, {0.f, 1.f, 0.f, 1.f}},
        {"thumbnail color", "#0000FF", &redGreen, {0.f, 0.f, 1.f, 1.f}},
        {"white thumbnail keeps it", "#FFFFFF", &redGreen, start},
        {"unreadable thumbnail keeps it", "pink", &redGreen, start},
        {"white overrides keep it", "", &whiteOnly, start},
        {"no overrides keep it", "", nullptr, start},
    };
    for (const Case& c : cases) {
        e.icon->SetColor(start);
        e.UpdateIconColorFromOverridenColor(c.thumbnail, c.overrides);
        const engine::Color got = e.icon->color();
        EXPECT_NEAR(got.r, c.expected.r, 1e-3f) << c.name;
        EXPECT_NEAR(got.g, c.expected.g, 1e-3f) << c.name;
        EXPECT_NEAR(got.b, c.expected.b, 1e-3f) << c.name;
    }
}

// The thumbnail arrives one frame after the strip is built, at its item's size and tinted; a second
// request while the download runs starts nothing.
TEST_F(PaletteEntryTest, TheThumbnailArrivesSizedAndTinted) {
    ServePicture("cherry_th");
    HCListItem& e = Build();
    EXPECT_FALSE(strip->IsAllIconsLoaded());
    Frames(1);
    e.LoadIcon();
    ASSERT_TRUE(FramesUntil([&] { return e.isIconLoaded(); }));
    EXPECT_EQ(content.hits(Path()), 1);
    EXPECT_TRUE(strip->IsAllIconsLoaded());
    EXPECT_TRUE(e.icon->sprite());
    EXPECT_TRUE(e.icon->node().activeSelf());
    EXPECT_FLOAT_EQ(e.icon->node().transform().localScale().x, 0.55f);
    EXPECT_NEAR(e.icon->color().g, 1.f, 1e-3f);
    EXPECT_NEAR(e.icon->color().r, 0.f, 1e-3f);
    EXPECT_FALSE(e.iconBundleEntity());
    EXPECT_TRUE(failures.empty());
}

// A bundle without the picture is reported as one that would not open and leaves nothing pending,
// so the loading window's retry fetches it anew; a missing bundle is a load error, also retried.
TEST_F(PaletteEntryTest, AFailedThumbnailIsReportedAndARetryFetchesItAgain) {
    ServePicture("something_else");
    HCListItem& e = Build();
    ASSERT_TRUE(FramesUntil([&] { return !failures.empty(); }));
    EXPECT_EQ(failures, std::vector<BundleErrorKind>{BundleErrorKind::ProcessError});
    EXPECT_FALSE(e.iconBundleEntity()) << "nothing blocks the retry";
    EXPECT_FALSE(strip->IsAllIconsLoaded());

    // The player's retry comes later, when the bundle that was opened has been let go.
    Seconds(2.f);
    ServePicture("cherry_th");
    strip->ReloadIcons();
    ASSERT_TRUE(FramesUntil([&] { return e.isIconLoaded(); }));
    EXPECT_EQ(content.hits(Path()), 2) << "the cached copy without the picture was dropped";

    Seconds(2.f);  // the loaded bundle is let go
    content.SetFault(Path(), deliverytest::Fault::NotFound);
    AssetBundleManager::RemoveBundleFromCache(Path(), 21);
    failures.clear();
    strip->ReloadIcons();
    ASSERT_TRUE(FramesUntil([&] { return !failures.empty(); }));
    EXPECT_EQ(failures, std::vector<BundleErrorKind>{BundleErrorKind::LoadError});
    EXPECT_FALSE(e.isIconLoaded());
    EXPECT_FALSE(e.iconBundleEntity());
}

}  // namespace

/*
 * Runs layout components frame by frame on a fake phone whose screen size, safe area and model a
 * test can change at will. Components pick up those values when they are added or when a frame
 * runs, move their rectangles, and the test reads back anchors, offsets and sizes. Frames last a
 * fixed 0.05 seconds, so tweens can be caught midway and again after they end. Rectangles are
 * written x, y, width, height, and the safe area counts y from the bottom edge.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/ui/dropdown_helpers.h"
#include "base/banner_space.h"
#include "base/layout_adjusters.h"
#include "base/rect_transform_utils.h"
#include "base/safe_area.h"
#include "base/support/headless_engine.h"
#include "base/tween_extensions.h"
#include "base/vector_extension.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace {

// A phone of our choosing.
class FakeDevice : public platform::DeviceInfo {
  public:
    glm::ivec2 size{1080, 1920};
    engine::Rect safe{0, 0, 1080, 1920};
    std::string model = "Google Pixel 7";

    glm::ivec2 screenSize() const override { return size; }
    engine::Rect safeArea() const override { return safe; }
    std::string deviceModel() const override { return model; }
    std::string deviceName() const override { return "phone"; }
    std::string operatingSystem() const override { return "Android OS 14"; }
    std::string localeLanguage() const override { return "en"; }
    std::string localeCountry() const override { return "US"; }
    int sdkLevel() const override { return 34; }
    int refreshRate() const override { return 60; }
    std::string advertisingId() const override { return "ad"; }
    std::string deviceId() const override { return "id"; }
    bool isNetworkReachable() const override { return true; }
    std::string temporaryFolder() const override { return "/tmp"; }
};

class ScreenLayout : public testing::Test {
  protected:
    void SetUp() override {
        // The engine comes first because the platform options take a pointer to its clock.
        engine_ = base_testing::HeadlessEngine(0.05f);
        // The process id keeps test processes running side by side out of each other's files.
        dir_ = std::filesystem::path(testing::TempDir()) / ("layout-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        platform::PlatformOptions p;
        p.clock = &engine::Time();
        p.dataDir = (dir_ / "data").string();
        p.cacheDir = (dir_ / "cache").string();
        auto registry = std::make_unique<platform::Platform>(p);
        auto fake = std::make_unique<FakeDevice>();
        // The plain pointer is taken before ownership moves to the registry, so that tests can go
        // on changing the phone. It must not be used once TearDown has replaced the platform.
        device_ = fake.get();
        registry->SetDevice(std::move(fake));
        platform::Platform::Install(std::move(registry));
        SetScreen(1080, 1920);
    }
    void TearDown() override {
        // The engine and its components go first, while the platform they read is still installed;
        // the directory goes last.
        engine_.reset();
        platform::Platform::Install(nullptr);
        std::filesystem::remove_all(dir_);
    }
    // Keeps the engine's screen and the device in step and resets the safe area to the full
    // screen, so a test sets its own safe area after this call.
    void SetScreen(int w, int h) {
        engine::Screen::SetSize({w, h});
        device_->size = {w, h};
        device_->safe = {0, 0, float(w), float(h)};
    }
    // A full-screen root rectangle standing in for the canvas.
    engine::RectTransform& Root() {
        engine::Node& root = engine::CreateNode("Canvas");
        auto& rect = root.AddComponent<engine::RectTransform>();
        // The size is read at the time of the call; a later SetScreen does not change this
        // rectangle.
        rect.SetSizeDelta({float(engine::Screen::width()), float(engine::Screen::height())});
        return rect;
    }
    engine::RectTransform& Child(engine::RectTransform& parent, const char* name) {
        auto& rect = parent.node().AddChild(name).AddComponent<engine::RectTransform>();
        rect.StretchToParent();
        return rect;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->RunFrame();
    }

    std::unique_ptr<engine::Engine> engine_;
    std::filesystem::path dir_;
    FakeDevice* device_ = nullptr;
};

}  // namespace

TEST_F(ScreenLayout, LongScreensKeepTheBottomStripFree) {
    SetScreen(1080, 2400);
    EXPECT_TRUE(SafeArea::isLong());
    // The device reports the full screen as safe, and 85 pixels are still kept free at the bottom:
    // 2400 - 85 = 2315.
    EXPECT_EQ(SafeArea::GetSafeArea(), (engine::Rect{0, 85, 1080, 2315}));
    SetScreen(1080, 1920);  // exactly 9:16
    EXPECT_FALSE(SafeArea::isLong());
    EXPECT_EQ(SafeArea::GetSafeArea(), (engine::Rect{0, 0, 1080, 1920}));
}

TEST_F(ScreenLayout, SafeAreaAnchorsThePanelAndReportsChanges) {
    engine::RectTransform& root = Root();
    engine::RectTransform& panel = Child(root, "Safe");
    device_->safe = {0, 100, 1080, 1720};
    // Adding the component applies the area at once; no frame has run before the anchors are read.
    // They are fractions of the screen height: 100 / 1920 below and (100 + 1720) / 1920 above.
    SafeArea& safe = panel.node().AddComponent<SafeArea>();
    EXPECT_EQ(panel.anchorMin(), glm::vec2(0.f, 100.f / 1920.f));
    EXPECT_EQ(panel.anchorMax(), glm::vec2(1.f, 1820.f / 1920.f));

    std::vector<engine::Rect> changes;
    // Added after the first placement, so the starting area is not heard.
    safe.OnAreaChanged.Add([&](engine::Rect r) { changes.push_back(r); });
    Frames(2);
    EXPECT_TRUE(changes.empty());  // unchanged: no event
    device_->safe = {0, 0, 1080, 1800};
    Frames(1);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], (engine::Rect{0, 0, 1080, 1800}));

    // With the bottom left alone the top still moves, to 60 + 1700 = 1760.
    safe.adjustBottom = false;
    device_->safe = {0, 60, 1080, 1700};
    Frames(1);
    EXPECT_EQ(panel.anchorMin().y, 0.f);  // keeps reaching the bottom
    EXPECT_EQ(panel.anchorMax().y, 1760.f / 1920.f);

    // Switching off puts the full screen back and announces it like another change.
    safe.SetEnabled(false);
    EXPECT_EQ(safe.lastSafeArea, (engine::Rect{0, 0, 1080, 1920}));
    EXPECT_EQ(changes.back(), (engine::Rect{0, 0, 1080, 1920}));
}

TEST_F(ScreenLayout, TopAdjustersFollowTheDevice) {
    EXPECT_EQ(TopPanelAdjuster::TopMargin("SAMSUNG SM-G991B"), 72.f);
    EXPECT_EQ(TopPanelAdjuster::TopMargin("Google Pixel 7"), 6.f);
    EXPECT_TRUE(TopCornersAdjuster::NeedAdjust("samsung SC-03L"));
    EXPECT_FALSE(TopCornersAdjuster::NeedAdjust("samsung sm-g99"));

    engine::RectTransform& root = Root();
    engine::RectTransform& panel = Child(root, "Safe");
    device_->safe = {0, 0, 1080, 1800};  // 120 px of notch strip on top
    device_->model = "samsung SM-G998B";
    panel.node().AddComponent<SafeArea>();
    engine::RectTransform& top = Child(panel, "Top");
    auto& adjuster = top.node().AddComponent<TopPanelAdjuster>();
    adjuster.adjustableRect = &top;
    Frames(1);
    // The strip is 1920 - 1800 = 120 high and 72 of it stays clear for this model, so the top edge
    // rises 48 into it.
    EXPECT_EQ(top.offsetMax().y, 1920.f - 1800.f - 72.f);
    // The strip is now 20, less than the margin, and 20 - 72 = -52 is held at 0.
    device_->safe = {0, 0, 1080, 1900};
    Frames(1);
    EXPECT_EQ(top.offsetMax().y, 0.f);  // never below zero

    // Without a SafeArea above it, nothing happens.
    engine::RectTransform& loose = Child(root, "Loose");
    auto& orphan = loose.node().AddComponent<TopPanelAdjuster>();
    orphan.adjustableRect = &loose;
    Frames(1);
    EXPECT_EQ(loose.offsetMax(), glm::vec2(0.f));

    // Corner cut-outs: the top edge moves down by the strip less the allowed reach.
    device_->model = "samsung SM-G973F";
    device_->safe = {0, 0, 1080, 1800};
    engine::RectTransform& corner = Child(root, "Corner");
    auto& corners = corner.node().AddComponent<TopCornersAdjuster>();
    // The panel may reach 20 into the 120 high strip, so its top edge goes down by 100. The offset
    // is negative, unlike that of TopPanelAdjuster above, because this rectangle hangs from the
    // full screen and not from the safe area.
    corners.topAreaIntersection = 20.f;
    Frames(1);
    EXPECT_EQ(corners.GetSafeAreaBottomOffset(), 120.f);
    EXPECT_EQ(corner.offsetMax(), glm::vec2(0.f, -100.f));
}

TEST_F(ScreenLayout, CanvasMatchAndGridCells) {
    struct Case {
        int w, h;
        float match;
    };
    // A screen taller than 9:16 gets 0; one at 9:16 or wider gets 1.
    for (const Case& c : {Case{1080, 1920, 1.f}, Case{1080, 2340, 0.f}, Case{1536, 2048, 1.f}}) {
        SetScreen(c.w, c.h);
        engine::Node& node = engine::CreateNode("Canvas");
        auto& scaler = node.AddComponent<engine::CanvasScaler>();
        // Starts at neither answer, so a result of 0 or 1 must come from the adjuster.
        scaler.matchWidthOrHeight = 0.5f;
        node.AddComponent<CanvasAdjuster>();
        Frames(1);
        EXPECT_EQ(scaler.matchWidthOrHeight, c.match) << c.w << "x" << c.h;
    }

    engine::RectTransform& root = Root();
    engine::RectTransform& grid = Child(root, "Grid");
    // With both anchors at one point the size delta is the size itself; stretched anchors would
    // add the parent's size.
    grid.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    grid.SetSizeDelta({500, 300});
    auto& layout = grid.node().AddComponent<engine::GridLayoutGroup>();
    layout.spacing = {10, 10};
    auto& cells = grid.node().AddComponent<GridLayoutCellAdjuster>();
    cells.gridRect = &grid;
    Frames(1);
    // Two cells each way by default: (500 - 10) / 2 = 245 and (300 - 10) / 2 = 145.
    EXPECT_EQ(layout.cellSize, glm::vec2(245, 145));
    cells.targetCellCount = {3, 1};
    grid.SetSizeDelta({620, 300});
    // Called directly, so the new cells are ready without a frame. Three columns have two gaps,
    // (620 - 20) / 3 = 200, and a single row has none, so it takes the full 300.
    cells.OnRectResized();
    EXPECT_EQ(layout.cellSize, glm::vec2(200, 300));
}

TEST_F(ScreenLayout, BannerLiftsAdjustedRectangles) {
    engine::RectTransform& root = Root();
    engine::RectTransform& panel = Child(root, "Panel");
    auto& adjuster = panel.node().AddComponent<RectTransformAdjuster>();
    Frames(1);
    EXPECT_EQ(panel.offsetMin(), glm::vec2(0.f));

    BannerSpace::SetBannerShown(150.f);
    Frames(2);  // 0.1 s: on the way up
    const float midway = panel.offsetMin().y;
    EXPECT_GT(midway, 0.f);
    EXPECT_LT(midway, 150.f);
    // Hidden before it arrived: the move restarts from where it is, towards zero.
    BannerSpace::SetBannerHidden();
    Frames(1);
    EXPECT_LT(panel.offsetMin().y, midway);
    EXPECT_GT(panel.offsetMin().y, 0.f);
    BannerSpace::SetBannerShown(150.f);
    // Five frames are 0.25 seconds, enough for the move to end, whereas the first two frames after
    // showing the banner were not.
    Frames(5);
    EXPECT_EQ(panel.offsetMin(), glm::vec2(0.f, 150.f));
    // The same target again does nothing.
    adjuster.SetOffset({0.f, 150.f}, false);
    EXPECT_FALSE(adjuster.offsetTween.IsActive());

    // Disabled while lifted: down at once.
    adjuster.SetEnabled(false);
    EXPECT_EQ(panel.offsetMin(), glm::vec2(0.f));
    // The banner is still shown, so switching on again lifts the panel back to 150 without a new
    // SetBannerShown.
    adjuster.SetEnabled(true);
    Frames(5);
    EXPECT_EQ(panel.offsetMin(), glm::vec2(0.f, 150.f));
    BannerSpace::SetBannerHidden();
    Frames(5);
    EXPECT_EQ(panel.offsetMin(), glm::vec2(0.f));

    // FocusRect switches both adjusters.
    auto& focus = panel.node().AddComponent<FocusRect>();
    auto& safe = panel.node().AddComponent<SafeArea>();
    focus.safeArea = &safe;
    focus.adjuster = &adjuster;
    focus.SetAdjusterAndSafeAreaEnabled(false);
    EXPECT_FALSE(safe.enabled());
    EXPECT_FALSE(adjuster.enabled());
    focus.SetAdjusterAndSafeAreaEnabled(true);
    EXPECT_TRUE(adjuster.enabled());
    EXPECT_EQ(focus.rectTransform(), &panel);
}

TEST_F(ScreenLayout, RectUtilitiesPlaceCornersAndResizeAboutThePivot) {
    engine::RectTransform& root = Root();
    auto& rect = root.node().AddChild("Box").AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({200, 100});
    rect.SetPivot({0.25f, 0.5f});
    // The given point is where the corner goes, and the pivot lands its share of the size away:
    // left and bottom give 10 + 0.25 * 200 = 60 and 20 + 0.5 * 100 = 70, right gives 10 - 0.75 *
    // 200 = -140 and top 20 - 0.5 * 100 = -30.
    RectTransformUtils::SetLeftBottomPosition(rect, {10, 20});
    EXPECT_EQ(rect.localPosition(), glm::vec3(60, 70, 0));
    RectTransformUtils::SetLeftTopPosition(rect, {10, 20});
    EXPECT_EQ(rect.localPosition(), glm::vec3(60, -30, 0));
    RectTransformUtils::SetRightBottomPosition(rect, {10, 20});
    EXPECT_EQ(rect.localPosition(), glm::vec3(-140, 70, 0));
    RectTransformUtils::SetRightTopPosition(rect, {10, 20});
    EXPECT_EQ(rect.localPosition(), glm::vec3(-140, -30, 0));
    RectTransformUtils::SetPivotPosition(rect, {5, 6});
    EXPECT_EQ(rect.localPosition(), glm::vec3(5, 6, 0));

    const glm::vec3 pivotBefore = rect.localPosition();
    RectTransformUtils::SetSize(rect, {400, 50});
    EXPECT_EQ(RectTransformUtils::GetSize(rect), glm::vec2(400, 50));
    EXPECT_EQ(rect.localPosition(), pivotBefore);  // grew around its pivot
    RectTransformUtils::SetWidth(rect, 100);
    RectTransformUtils::SetHeight(rect, 80);
    EXPECT_EQ(RectTransformUtils::GetWidth(rect), 100.f);
    EXPECT_EQ(RectTransformUtils::GetHeight(rect), 80.f);

    // One point goes to the pivot and to both anchors, which leaves the rectangle unstretched.
    RectTransformUtils::SetPivotAndAnchors(rect, {1, 0});
    EXPECT_EQ(rect.pivot(), glm::vec2(1, 0));
    EXPECT_EQ(rect.anchorMin(), glm::vec2(1, 0));
    EXPECT_EQ(rect.anchorMax(), glm::vec2(1, 0));
    rect.SetLocalScale({2, 2, 2});
    // The screen rectangle below relies on this too: at scale 2 the box would measure 200 x 160.
    RectTransformUtils::SetDefaultScale(rect);
    EXPECT_EQ(rect.localScale(), glm::vec3(1));

    // On screen from the top left: a 100 x 80 box whose lower-left corner is at (10, 20) from the
    // bottom left.
    RectTransformUtils::SetPivotAndAnchors(rect, {0, 0});
    // With the root's pivot in its lower-left corner, local positions count from there, matching
    // screen pixels. The box's top edge is then at 20 + 80 = 100 from the bottom, or 1920 - 100 =
    // 1820 from the top.
    root.SetPivot({0, 0});
    RectTransformUtils::SetLeftBottomPosition(rect, {10, 20});
    engine::Node& canvasNode = engine::CreateNode("ScreenCanvas");
    const engine::Rect onScreen =
        RectTransformUtils::GetScreenRect(rect, canvasNode.AddComponent<engine::Canvas>());
    EXPECT_EQ(onScreen, (engine::Rect{10, 1920 - 100, 100, 80}));
}

TEST_F(ScreenLayout, TransformExtensions) {
    engine::Node& cake = engine::CreateNode("Cake");
    cake.SetTag("Decor");
    auto& root = cake.AddComponent<engine::RectTransform>();
    engine::Node& hidden = cake.AddChild("Hidden");
    hidden.SetActive(false);
    auto& deep = hidden.AddComponent<SafeArea>();
    EXPECT_TRUE(TransformExtension::CompareTags(root, "Tier", "Decor"));
    EXPECT_FALSE(TransformExtension::CompareTags(root, "Tier", "Plate"));
    // The search enters inactive children, and a null root gives null instead of failing.
    EXPECT_EQ(TransformExtension::GetComponentInChildrenIfNotNull<SafeArea>(&root), &deep);
    EXPECT_EQ(TransformExtension::GetComponentInChildrenIfNotNull<SafeArea>(nullptr), nullptr);
    cake.transform().SetLocalPosition({1, 2, 3});
    TransformExtension::SetLocalX(cake.transform(), 9);
    EXPECT_EQ(cake.transform().localPosition(), glm::vec3(9, 2, 3));
}

TEST_F(ScreenLayout, TweensOfUiValues) {
    engine::RectTransform& root = Root();
    auto& rect = root.node().AddChild("Box").AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({100, 100});
    auto& image = rect.node().AddComponent<engine::UiImage>();
    auto& group = rect.node().AddComponent<engine::VerticalLayoutGroup>();
    group.spacing = 4;
    // At 0.05 seconds a frame these take two frames, so the first check falls midway and three
    // more frames carry them past the end.
    TweenExtensions::DoHeight(rect, 200, 0.1f).Ease(engine::Ease::Linear);
    TweenExtensions::DoOffsetMin(rect, {-10, -20}, 0.1f).Ease(engine::Ease::Linear);
    TweenExtensions::DoSpacing(group, 20, 0.1f).Ease(engine::Ease::Linear);
    Frames(1);
    EXPECT_GT(rect.height(), 100.f);
    Frames(3);
    EXPECT_EQ(group.spacing, 20.f);
    EXPECT_EQ(rect.offsetMin(), glm::vec2(-10, -20));
    // A separate rectangle, because the offset tween above also changes the height of the first
    // one.
    auto& tall = root.node().AddChild("Tall").AddComponent<engine::RectTransform>();
    tall.SetSizeDelta({100, 100});
    TweenExtensions::DoHeight(tall, 200, 0.1f);
    Frames(3);
    EXPECT_EQ(tall.height(), 200.f);
    EXPECT_EQ(tall.localPosition().y, 0.f);  // about its pivot

    image.SetColor({0.2f, 0.4f, 0.6f, 1.f});
    ImageExtensions::SetAlpha(image, 0.5f);
    EXPECT_EQ(image.color(), engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
    // Alpha is held between 0 and 1: 3 becomes 1 and -1 becomes 0.
    ImageExtensions::SetAlpha(image, 3.f);
    EXPECT_EQ(image.color().a, 1.f);
    ImageExtensions::SetAlpha(image, -1.f);
    EXPECT_EQ(image.color().a, 0.f);
}

TEST_F(ScreenLayout, SizeEventsAndDeferredLayout) {
    engine::RectTransform& root = Root();
    auto& box = root.node().AddChild("Box").AddComponent<engine::RectTransform>();
    auto& events = box.node().AddComponent<RectSizeEvent>();
    int heard = 0;
    events.onRectSizeChanged.Add([&](engine::RectTransform& r) {
        EXPECT_EQ(&r, &box);
        ++heard;
    });
    // Heard during the call itself, before a frame runs, and just once.
    box.SetSizeDelta({300, 40});
    EXPECT_EQ(heard, 1);

    auto& list = root.node().AddChild("List").AddComponent<engine::RectTransform>();
    list.SetSizeDelta({100, 300});
    auto& vertical = list.node().AddComponent<engine::VerticalLayoutGroup>();
    vertical.spacing = 10;
    for (const char* name : {"A", "B"}) {
        auto& item = list.node().AddChild(name).AddComponent<engine::RectTransform>();
        item.node().AddComponent<engine::LayoutElement>().SetPreferredHeight(50);
    }
    list.node().AddComponent<UILayoutResolver>();
    auto* b = list.node().Find("B")->GetComponent<engine::RectTransform>();
    auto* a = list.node().Find("A")->GetComponent<engine::RectTransform>();
    EXPECT_EQ(a->localPosition().y, b->localPosition().y);  // not laid out yet
    Frames(2);
    EXPECT_GT(a->height(), 0.f);
    // The pivots of the two rows lie one row height plus the spacing of 10 apart. The measured
    // height is used in place of 50, so the check holds even if the group resizes its rows.
    EXPECT_EQ(a->localPosition().y - b->localPosition().y, a->height() + 10.f);
}

TEST_F(ScreenLayout, InputFieldReportsItsFocus) {
    engine::RectTransform& root = Root();
    auto& field = root.node().AddChild("Name").AddComponent<InputFieldWithEvents>();
    std::vector<bool> heard;
    field.OnSelected.Add([&](bool selected) { heard.push_back(selected); });
    // As the UI system delivers selection.
    field.OnSelect();
    EXPECT_TRUE(field.isFocused());
    field.OnDeselect();
    EXPECT_FALSE(field.isFocused());
    // The count is a lower bound, so a repeated report is accepted; the first and the last are
    // what matter.
    ASSERT_GE(heard.size(), 2u);
    EXPECT_TRUE(heard.front());
    EXPECT_FALSE(heard.back());
}

namespace {

TEST_F(ScreenLayout, TheScreenPanelPrintsTheSizeAndSafeAreaEachTimeItShows) {
    engine::Node& panel = engine::CreateNode("ScreenParams");
    // Kept inactive while the labels are attached, because the panel fills them in as it is
    // switched on.
    panel.SetActive(false);
    auto label = [&](const char* name) -> engine::Text& {
        engine::Node& n = panel.AddChild(name);
        n.AddComponent<engine::RectTransform>();
        return n.AddComponent<engine::Text>();
    };
    auto& size = label("Size");
    auto& safe = label("Safe");
    auto& params = panel.AddComponent<ScreenParamsPanel>();
    params.labelScreenSize.Reset(&size);
    params.labelSafeArea.Reset(&safe);
    // The fraction shows the number format: 96.5 keeps its half and 1080 is printed without
    // decimals.
    device_->safe = {0.f, 96.5f, 1080.f, 1758.f};
    panel.SetActive(true);
    EXPECT_EQ(size.text(), "1080x1920");
    EXPECT_EQ(safe.text(), "x:0, w:1080\ny:96.5, h:1758");
    panel.SetActive(false);
    // Changed while the panel is hidden; the labels take the new size when it shows again.
    // SetScreen also drops the 96.5 inset, so the safe area is the full 1440 x 3120.
    SetScreen(1440, 3120);
    panel.SetActive(true);
    EXPECT_EQ(size.text(), "1440x3120");
    EXPECT_EQ(safe.text(), "x:0, w:1440\ny:0, h:3120");
}

}  // namespace

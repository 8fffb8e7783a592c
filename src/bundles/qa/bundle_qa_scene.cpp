#include "bundles/qa/bundle_qa_scene.h"

#include <functional>

#include "app/look/palette_widgets.h"
#include "app/look/ui_palette.h"
#include "app/shell_view.h"
#include "app/widgets/kit.h"
#include "bundles/asset_bundle_manager.h"
#include "bundles/qa/bundle_check.h"
#include "bundles/qa/picture_fit.h"
#include "bundles/qa/prefab_compare.h"
#include "cake/datas.h"
#include "camera/base_camera.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace {

constexpr float kButtonHeight = 110.f;
constexpr float kButtonGap = 24.f;
constexpr float kMargin = 36.f;
constexpr float kTabBarHeight = 130.f;
constexpr float kTabInset = 12.f;
constexpr float kLabelHeight = 70.f;
// The two builds' pictures stand on a card each, side by side from the status lines down to the
// foot of the page, with a caption above the picture.
constexpr float kCaptionHeight = 80.f;
constexpr float kPictureInset = 24.f;
// Where the model page shows the two builds of an item: world units in front of the camera.
constexpr float kModelSpacing = 0.14f;
constexpr float kModelHeight = -0.12f;
constexpr float kModelDepth = 0.75f;
// Each kind's copies are drawn at a scale that keeps the two builds apart, each within its half of
// the screen: a tier's size as it is, a garnish or decoration enlarged, a table or wall shrunk.
// Only the anchors are scaled; the copies under them are compared as they were built.
constexpr struct {
    const char* name;
    float scale;
} kModelKinds[] = {{"Base", 0.85f}, {"Topping", 0.85f}, {"Ribbon", 0.85f}, {"Garniture", 3.f},
                   {"Decor", 2.5f}, {"Plate", 0.6f},    {"Table", 0.3f},   {"Background", 0.012f}};

engine::RectTransform& Rect(engine::Node& node, glm::vec2 anchorMin, glm::vec2 anchorMax,
                            glm::vec2 offsetMin, glm::vec2 offsetMax) {
    auto& rt = node.AddComponent<engine::RectTransform>();
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetOffsetMin(offsetMin);
    rt.SetOffsetMax(offsetMax);
    return rt;
}

engine::Text& Label(engine::Node& parent, const char* name, glm::vec2 anchorMin,
                    glm::vec2 anchorMax, glm::vec2 offsetMin, glm::vec2 offsetMax,
                    float size = 44.f, const char* colorKey = "Text") {
    engine::Node& n = parent.AddChild(name);
    Rect(n, anchorMin, anchorMax, offsetMin, offsetMax);
    auto& text = n.AddComponent<engine::Text>();
    text.SetFont(engine::Font::Default());
    text.SetFontSize(size);
    text.SetColor(UIPalette::GetColor(colorKey));
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.raycastTarget = false;
    return text;
}

// The top of grid row `row`, from the top of its page.
float RowTop(int row) {
    return -kMargin - static_cast<float>(row) * (kButtonHeight + kButtonGap);
}

// A quiet pill of the grid: column `col` of two, row `row` from the top of `parent`.
engine::Button& GridButton(engine::Node& parent, const char* name, const char* caption, int col,
                           int row, std::function<void()> onClick) {
    engine::Node& cell = parent.AddChild(std::string(name) + "Cell");
    const float top = RowTop(row);
    Rect(cell, {0.5f * static_cast<float>(col), 1.f}, {0.5f * static_cast<float>(col + 1), 1.f},
         {col == 0 ? kMargin : kMargin * 0.5f, top - kButtonHeight},
         {col == 0 ? -kMargin * 0.5f : -kMargin, top});
    const float width = engine::CanvasScaler::kReferenceResolution.x * 0.5f - kMargin * 1.5f;
    auto& button = ShellView::PillButton(cell, name, {width, kButtonHeight}, {}, caption, false);
    button.OnClick.Add(std::move(onClick), &button);
    return button;
}

// The page's status under its grid, from `below` down: the bundle under test and a second line.
void StatusLines(engine::Node& page, float below, engine::Ref<engine::Text>& first,
                 engine::Ref<engine::Text>& second) {
    first = Label(page, "BundleName", {0, 1}, {1, 1}, {kMargin, below - kLabelHeight},
                  {-kMargin, below}, 44.f, "Text");
    second = Label(page, "Status", {0, 1}, {1, 1}, {kMargin, below - 2.f * kLabelHeight},
                   {-kMargin, below - kLabelHeight}, 40.f, "TextSecondary");
}

// One build's picture on its card, captioned with the build's platform.
engine::RawImage& PictureCard(engine::Node& page, const char* name, const char* caption, int side,
                              float top) {
    engine::Node& cardNode = page.AddChild(std::string(name) + "Card");
    auto& card = Rect(cardNode, {0.5f * static_cast<float>(side), 0.f},
                      {0.5f * static_cast<float>(side + 1), 1.f},
                      {side == 0 ? kMargin : kMargin * 0.5f, kMargin},
                      {side == 0 ? -kMargin * 0.5f : -kMargin, top});
    widgets::Card(card);
    Label(cardNode, "Caption", {0, 1}, {1, 1}, {0, -kCaptionHeight}, {0, 0}, 40.f, "TextSecondary")
        .SetText(caption);
    engine::Node& frame = cardNode.AddChild("Frame");
    Rect(frame, {0, 0}, {1, 1}, {kPictureInset, kPictureInset}, {-kPictureInset, -kCaptionHeight});
    frame.AddComponent<PictureFit>();
    engine::Node& n = frame.AddChild(name);
    auto& rt = n.AddComponent<engine::RectTransform>();
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetSizeDelta({512.f, 512.f});
    // The picture is shown as the bundle holds it, untinted in either scheme: it is what is
    // compared.
    auto& image = n.AddComponent<engine::RawImage>();
    image.SetEnabled(false);  // shown once a picture arrives
    return image;
}

// The model page: a button per item kind, the names under test, and the two builds' copies
// side by side in the lower half of the screen, Android left and iOS right.
void BuildModelsPage(engine::Scene& scene, engine::Node& page) {
    auto& check = page.AddComponent<BundleCheckPrefabs>();
    const struct {
        const char* name;
        const char* caption;
        void (BundleCheckPrefabs::*handler)();
    } kinds[] = {
        {"Bases", "Bases", &BundleCheckPrefabs::OnCheckBasePrefabsButtonClick},
        {"Toppings", "Toppings", &BundleCheckPrefabs::OnCheckToppingPrefabsButtonClick},
        {"Ribbons", "Ribbons", &BundleCheckPrefabs::OnCheckRibbonPrefabsButtonClick},
        {"Decors", "Decors", &BundleCheckPrefabs::OnCheckDecorPrefabsButtonClick},
        {"Garnitures", "Garnitures", &BundleCheckPrefabs::OnCheckGarnituresPrefabsButtonClick},
        {"Tables", "Tables", &BundleCheckPrefabs::OnCheckTablePrefabsButtonClick},
        {"Plates", "Plates", &BundleCheckPrefabs::OnCheckPlatePrefabsButtonClick},
        {"Backgrounds", "Backgrounds", &BundleCheckPrefabs::OnCheckBackgroundsPrefabsButtonClick},
    };
    int i = 0;
    for (const auto& k : kinds) {
        auto handler = k.handler;
        GridButton(page, k.name, k.caption, i % 2, i / 2,
                   [&check, handler] { (check.*handler)(); });
        ++i;
    }
    StatusLines(page, RowTop(4), check.bundleNameLabel, check.prefabNameLabel);

    engine::Node& pivots = scene.root().AddChild("ModelPivots");
    for (int side = 0; side < 2; ++side) {
        engine::Node& holderNode = pivots.AddChild(side == 0 ? "Android" : "IOS");
        holderNode.transform().SetLocalPosition(
            {side == 0 ? -kModelSpacing : kModelSpacing, kModelHeight, kModelDepth});
        BundleCheckPrefabs::PivotsHolder& holder =
            side == 0 ? check.androidHolder : check.iosHolder;
        engine::Ref<engine::Node>* anchors[] = {
            &holder.basePivot,  &holder.toppingPivot, &holder.ribbonPivot, &holder.garniturePivot,
            &holder.decorPivot, &holder.platePivot,   &holder.tablePivot,  &holder.backgroundPivot};
        for (int a = 0; a < 8; ++a) {
            *anchors[a] = holderNode.AddChild(kModelKinds[a].name);
            (*anchors[a])->transform().SetLocalScale(glm::vec3(kModelKinds[a].scale));
        }
    }
}

// The tab bar: the two pages' names on one card, the chosen one on the accent's soft tone. The
// tabs component makes the chosen tab the one that takes no taps, so its disabled look is the mark.
void BuildTabs(engine::Node& canvasNode, engine::Node& thumbs, engine::Node& models) {
    engine::Node& bar = canvasNode.AddChild("Tabs");
    widgets::Card(
        Rect(bar, {0, 1}, {1, 1}, {kMargin, -kMargin - kTabBarHeight}, {-kMargin, -kMargin}));
    auto& tabs = canvasNode.AddComponent<BundleCheckTabs>();
    const char* tabNames[] = {"Thumbnails", "Models"};
    engine::Node* pagesOf[] = {&thumbs, &models};
    for (int t = 0; t < 2; ++t) {
        engine::Node& n = bar.AddChild(std::string("Tab") + tabNames[t]);
        Rect(n, {0.5f * static_cast<float>(t), 0.f}, {0.5f * static_cast<float>(t + 1), 1.f},
             {kTabInset, kTabInset}, {-kTabInset, -kTabInset});
        auto& image = n.AddComponent<engine::UiImage>();
        image.cornerRadius = (kTabBarHeight - 2.f * kTabInset) * 0.5f;
        auto& button = n.AddComponent<engine::Button>();
        button.SetTargetGraphic(&image);
        n.AddComponent<UIPaletteButton>().colorKey = "StudioTab";
        button.OnClick.Add([&tabs, t] { tabs.OnTabSelect(t); }, &button);
        auto& caption = Label(n, "Caption", {0, 0}, {1, 1}, {0, 0}, {0, 0}, 44.f);
        caption.SetText(tabNames[t]);
        caption.SetBold(true);
        tabs.tabs.push_back({*pagesOf[t], button});
    }
}

void BuildBundleQA(engine::Scene& scene) {
    Tortavia::Bundles::AssetBundleManager::Init();
    // Opened on its own, the tool still needs the item catalogue that names what it checks.
    if (!Datas::IsInited()) Datas::InitSync();
    engine::Node& cam = scene.root().AddChild("Camera");
    cam.AddComponent<engine::Camera>().backgroundColor = UIPalette::GetColor("Ground");
    cam.AddComponent<BaseCamera>();

    engine::Node& canvasNode = scene.root().AddChild("Canvas");
    canvasNode.AddComponent<engine::Canvas>();
    canvasNode.AddComponent<engine::CanvasScaler>();

    engine::Node& pages = canvasNode.AddChild("Pages");
    Rect(pages, {0, 0}, {1, 1}, {0, 0}, {0, -kTabBarHeight - kMargin});
    engine::Node& thumbs = pages.AddChild("Thumbnails");
    Rect(thumbs, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    engine::Node& models = pages.AddChild("Models");
    Rect(models, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    BuildModelsPage(scene, models);

    auto& check = thumbs.AddComponent<BundleCheck>();
    const struct {
        const char* name;
        const char* caption;
        void (BundleCheck::*handler)();
    } kinds[] = {
        {"Bases", "Bases", &BundleCheck::OnCheckBaseThumbnailsButtonClick},
        {"Toppings", "Toppings", &BundleCheck::OnCheckToppingThumbnailsButtonClick},
        {"Ribbons", "Ribbons", &BundleCheck::OnCheckRibbonThumbnailsButtonClick},
        {"Decors", "Decors", &BundleCheck::OnCheckDecorThumbnailsButtonClick},
        {"Garnitures", "Garnitures", &BundleCheck::OnCheckGarnitureThumbnailsButtonClick},
        {"Tables", "Tables", &BundleCheck::OnCheckTableThumbnailsButtonClick},
        {"Plates", "Plates", &BundleCheck::OnCheckPlateThumbnailsButtonClick},
        {"Backgrounds", "Backgrounds", &BundleCheck::OnCheckBackgroundThumbnailsButtonClick},
        {"Levels", "Levels", &BundleCheck::OnCheckLevelThumbnailsButtonClick},
        {"Reports", "List reports", &BundleCheck::OnListReportsButtonClick},
    };
    int i = 0;
    for (const auto& k : kinds) {
        auto handler = k.handler;
        GridButton(thumbs, k.name, k.caption, i % 2, i / 2,
                   [&check, handler] { (check.*handler)(); });
        ++i;
    }
    StatusLines(thumbs, RowTop(5), check.bundleNameLabel, check.statusLabel);
    const float cardsTop = RowTop(5) - 2.f * kLabelHeight - kMargin * 0.5f;
    check.androidThumbnailImage = PictureCard(thumbs, "Android", "Android", 0, cardsTop);
    check.iosThumbnailImage = PictureCard(thumbs, "IOS", "iOS", 1, cardsTop);

    BuildTabs(canvasNode, thumbs, models);
}

}  // namespace

void RegisterBundleQAScene() {
    engine::SceneManager::Register(kBundleQAScene, BuildBundleQA);
}

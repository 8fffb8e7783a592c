#include "bundles/qa/bundle_qa_scene.h"

#include <functional>

#include "bundles/asset_bundle_manager.h"
#include "bundles/qa/bundle_check.h"
#include "bundles/qa/prefab_compare.h"
#include "camera/base_camera.h"
#include "cake/datas.h"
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

// Cream ground, cocoa text and raspberry buttons, as the game's screens.
constexpr engine::Color kGround{0.98f, 0.95f, 0.9f, 1.f};
constexpr engine::Color kCocoa{0.33f, 0.22f, 0.18f, 1.f};
constexpr engine::Color kRaspberry{0.85f, 0.25f, 0.42f, 1.f};
constexpr float kButtonHeight = 110.f;
constexpr float kMargin = 30.f;
// Where the model page shows the two builds of an item: world units in front of the camera.
constexpr float kModelSpacing = 0.14f;
constexpr float kModelHeight = -0.12f;
constexpr float kModelDepth = 0.75f;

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
                    float size = 44.f) {
    engine::Node& n = parent.AddChild(name);
    Rect(n, anchorMin, anchorMax, offsetMin, offsetMax);
    auto& text = n.AddComponent<engine::Text>();
    text.SetFont(engine::Font::Default());
    text.SetFontSize(size);
    text.SetColor(kCocoa);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    return text;
}

// A pill of the grid: column `col` of two, row `row` from the top of `parent`.
engine::Button& GridButton(engine::Node& parent, const char* name, const char* caption, int col,
                           int row, std::function<void()> onClick) {
    engine::Node& n = parent.AddChild(name);
    const float top = -kMargin - static_cast<float>(row) * (kButtonHeight + 20.f);
    Rect(n, {0.5f * static_cast<float>(col), 1.f}, {0.5f * static_cast<float>(col + 1), 1.f},
         {kMargin, top - kButtonHeight}, {-kMargin, top});
    auto& image = n.AddComponent<engine::UiImage>();
    image.SetColor(kRaspberry);
    auto& button = n.AddComponent<engine::Button>();
    button.SetTargetGraphic(&image);
    button.OnClick.Add(std::move(onClick), &button);
    auto& text = Label(n, "Caption", {0, 0}, {1, 1}, {0, 0}, {0, 0}, 40.f);
    text.SetText(caption);
    text.SetColor({1, 1, 1, 1});
    return button;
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
    const float below = -kMargin - 4.f * (kButtonHeight + 20.f);
    check.bundleNameLabel =
        Label(page, "BundleName", {0, 1}, {1, 1}, {kMargin, below - 70.f}, {-kMargin, below});
    check.prefabNameLabel =
        Label(page, "PrefabName", {0, 1}, {1, 1}, {kMargin, below - 140.f}, {-kMargin, below - 70.f});

    engine::Node& pivots = scene.root().AddChild("ModelPivots");
    for (int side = 0; side < 2; ++side) {
        engine::Node& holderNode = pivots.AddChild(side == 0 ? "Android" : "IOS");
        holderNode.transform().SetLocalPosition({side == 0 ? -kModelSpacing : kModelSpacing,
                                                 kModelHeight, kModelDepth});
        BundleCheckPrefabs::PivotsHolder& holder = side == 0 ? check.androidHolder : check.iosHolder;
        engine::Ref<engine::Node>* anchors[] = {
            &holder.basePivot,  &holder.toppingPivot, &holder.ribbonPivot,
            &holder.garniturePivot, &holder.decorPivot, &holder.platePivot,
            &holder.tablePivot, &holder.backgroundPivot};
        const char* names[] = {"Base",  "Topping", "Ribbon", "Garniture",
                               "Decor", "Plate",   "Table",  "Background"};
        for (int a = 0; a < 8; ++a) *anchors[a] = holderNode.AddChild(names[a]);
    }
}

void BuildBundleQA(engine::Scene& scene) {
    Tortavia::Bundles::AssetBundleManager::Init();
    // Opened on its own, the tool still needs the item catalogue that names what it checks.
    if (!Datas::IsInited()) Datas::InitSync();
    engine::Node& cam = scene.root().AddChild("Camera");
    cam.AddComponent<engine::Camera>().backgroundColor = kGround;
    cam.AddComponent<BaseCamera>();

    engine::Node& canvasNode = scene.root().AddChild("Canvas");
    canvasNode.AddComponent<engine::Canvas>();
    canvasNode.AddComponent<engine::CanvasScaler>();

    engine::Node& pages = canvasNode.AddChild("Pages");
    Rect(pages, {0, 0}, {1, 1}, {0, 0}, {0, -kButtonHeight - 2 * kMargin});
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
    const float below = -kMargin - 5.f * (kButtonHeight + 20.f);
    check.bundleNameLabel =
        Label(thumbs, "BundleName", {0, 1}, {1, 1}, {kMargin, below - 70.f}, {-kMargin, below});
    check.statusLabel =
        Label(thumbs, "Status", {0, 1}, {1, 1}, {kMargin, below - 140.f}, {-kMargin, below - 70.f});
    for (int side = 0; side < 2; ++side) {
        engine::Node& n = thumbs.AddChild(side == 0 ? "Android" : "IOS");
        auto& rt = n.AddComponent<engine::RectTransform>();
        rt.SetAnchors({0.25f + 0.5f * static_cast<float>(side), 0.f},
                      {0.25f + 0.5f * static_cast<float>(side), 0.f});
        rt.SetAnchoredPosition({0.f, 320.f});
        rt.SetSizeDelta({512.f, 512.f});
        auto& image = n.AddComponent<engine::RawImage>();
        image.SetEnabled(false);  // shown once a thumbnail arrives
        if (side == 0)
            check.androidThumbnailImage = image;
        else
            check.iosThumbnailImage = image;
    }

    auto& tabs = canvasNode.AddComponent<BundleCheckTabs>();
    const char* tabNames[] = {"Thumbnails", "Models"};
    engine::Node* pagesOf[] = {&thumbs, &models};
    for (int t = 0; t < 2; ++t) {
        engine::Node& n = canvasNode.AddChild(std::string("Tab") + tabNames[t]);
        Rect(n, {0.5f * static_cast<float>(t), 1.f}, {0.5f * static_cast<float>(t + 1), 1.f},
             {kMargin, -kMargin - kButtonHeight}, {-kMargin, -kMargin});
        auto& image = n.AddComponent<engine::UiImage>();
        image.SetColor(kCocoa);
        auto& button = n.AddComponent<engine::Button>();
        button.SetTargetGraphic(&image);
        button.OnClick.Add([&tabs, t] { tabs.OnTabSelect(t); }, &button);
        auto& caption = Label(n, "Caption", {0, 0}, {1, 1}, {0, 0}, {0, 0}, 40.f);
        caption.SetText(tabNames[t]);
        caption.SetColor({1, 1, 1, 1});
        tabs.tabs.push_back({*pagesOf[t], button});
    }
}

}  // namespace

void RegisterBundleQAScene() {
    engine::SceneManager::Register(kBundleQAScene, BuildBundleQA);
}

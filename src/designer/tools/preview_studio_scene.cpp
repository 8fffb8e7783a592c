// The item preview studio, the scene "PreviewStudio": the stand with the
// nine pivots, the live regular and side cameras with their screenshot
// twins, and the studio's UI - the tabs, the shape row, the two option strips
// and the view and picture buttons.
#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <engine/render/camera.h>
#include <engine/render/light.h>
#include <engine/ui/canvas.h>
#include <engine/ui/image.h>
#include <engine/ui/layout.h>
#include <engine/ui/mask.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/scroll_rect.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include <functional>
#include <memory>
#include <string>

#include "app/look_hooks.h"
#include "cake/datas.h"
#include "designer/editor_app.h"
#include "designer/tools/cake_preview.h"
#include "designer/tools/designer_tools_setup.h"
#include "designer/tools/studio_strips_panel.h"
#include "designer/tools/tool_view_kit.h"

namespace {

namespace kit = ToolViewKit;
constexpr float kStripHeight = 130.f;
constexpr float kOptionWidth = 250.f;
constexpr glm::vec3 kLookAt{0.f, 0.07f, 0.f};
constexpr float kViewDistance = 0.55f;

// A camera at `pitch` degrees above the stand, looking at its middle.
engine::Camera& StandCamera(engine::Node& root, const std::string& name, float pitch) {
    engine::Node& n = root.AddChild(name);
    const float a = glm::radians(pitch);
    n.transform().SetPosition(kLookAt + glm::vec3(0.f, std::sin(a), -std::cos(a)) * kViewDistance);
    n.transform().LookAt(kLookAt);
    auto& camera = n.AddComponent<engine::Camera>();
    camera.nearClipPlane = 0.01f;
    camera.fieldOfView = 40.f;
    camera.backgroundColor = LookHooks::Color("Background");
    return camera;
}

// A horizontal row of option entries in a scrolling strip; returns the row's content node.
engine::Node& Strip(engine::Node& canvas, const std::string& name, float bottom) {
    auto& strip = ShellView::Rect(&canvas, name);
    strip.SetAnchors({0.f, 0.f}, {1.f, 0.f});
    strip.SetPivot({0.5f, 0.f});
    strip.SetAnchoredPosition({0.f, bottom});
    strip.SetSizeDelta({-40.f, kStripHeight});
    ShellView::Fill(strip, LookHooks::Color("Card"), 36.f);
    strip.node().AddComponent<engine::RectMask2D>();
    auto& content = ShellView::Rect(&strip.node(), "Content");
    content.SetAnchors({0.f, 0.f}, {0.f, 1.f});
    content.SetPivot({0.f, 0.5f});
    auto& row = content.node().AddComponent<engine::HorizontalLayoutGroup>();
    row.childForceExpandWidth = false;
    row.spacing = 12.f;
    row.padding = {12.f, 12.f, 12.f, 12.f};
    row.childAlignment = engine::TextAnchor::MiddleLeft;
    content.node().AddComponent<engine::ContentSizeFitter>().horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& scroll = strip.node().AddComponent<engine::ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetViewport(&strip);
    scroll.vertical = false;
    return content.node();
}

engine::Button& Option(engine::Node& parent, const StudioOption& option, bool marked) {
    engine::Text* label = nullptr;
    auto& button = kit::SmallButton(parent, "Option_" + option.name, {kOptionWidth, kStripHeight - 30.f}, {},
                                    option.name, marked, &label);
    button.node().AddComponent<engine::LayoutElement>().SetPreferredWidth(kOptionWidth);
    if (label) label->SetFontSize(option.name.size() > 12 ? 24.f : 32.f);
    return button;
}

void BuildPreviewStudio(engine::Scene& scene) {
    engine::Node& root = scene.root();
    root.AddChild("EditorApp").AddComponent<EditorApp>();
    engine::Node& light = root.AddChild("KeyLight");
    light.transform().SetLocalEulerAngles({50.f, -30.f, 0.f});
    light.AddComponent<engine::Light>();

    engine::Node& stand = root.AddChild("PreviewStand");
    auto& studio = root.AddChild("CakePreview").AddComponent<CakePreview>();
    studio.basePivot = stand.AddChild("basePivot");
    studio.toppingPivot = stand.AddChild("toppingPivot");
    studio.decorPivot = stand.AddChild("decorPivot");
    studio.decorPivot->transform().SetLocalPosition({0.f, 0.04f, 0.f});
    studio.ribbonPivot = stand.AddChild("ribbonPivot");
    studio.powderPivot = stand.AddChild("powderPivot");
    studio.platePivot = stand.AddChild("platePivot");
    studio.backgroundPivot = stand.AddChild("backgroundPivot");
    studio.garniturePivot = stand.AddChild("garniturePivot");
    studio.tablePivot = stand.AddChild("tablePivot");

    studio.viewCamera = StandCamera(root, "PreviewCameraView", 25.f);
    studio.viewSideCamera = StandCamera(root, "PreviewSideCameraView", 0.f);
    studio.previewCamera = StandCamera(root, "PreviewCamera", 25.f);
    studio.previewSideCamera = StandCamera(root, "PreviewSideCamera", 0.f);

    auto& canvas = ShellView::Stretch(&root, "PreviewStudioUI");
    canvas.node().AddComponent<engine::Canvas>();
    canvas.node().AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.f;

    auto& strips = canvas.node().AddComponent<StudioStripsPanel>();
    strips.mainContent = Strip(canvas.node(), "ModePanel", 40.f + kStripHeight + 20.f);
    engine::Node& sub = Strip(canvas.node(), "SubModePanel", 40.f);
    strips.subContent = sub;
    strips.subStrip = sub.parent();
    strips.makeOption = Option;
    studio.strips = strips;

    // The tabs, then the shapes, across the top; each row is made again to mark its choice.
    engine::Ref<CakePreview> ref(&studio);
    engine::Ref<engine::Node> tabs(&Strip(canvas.node(), "ModeTabs", 2000.f - 60.f - kStripHeight));
    engine::Ref<engine::Node> shapes(&Strip(canvas.node(), "ShapeStrip", 2000.f - 80.f - 2 * kStripHeight));
    auto fillTabs = std::make_shared<std::function<void()>>();
    *fillTabs = [ref, tabs, self = std::weak_ptr<std::function<void()>>(fillTabs)] {
        static const std::pair<EditModeType, const char*> kTabs[] = {
            {EditModeType::Base, "Base"},     {EditModeType::Topping, "Topping"}, {EditModeType::Decor, "Decor"},
            {EditModeType::Ribbon, "Ribbon"}, {EditModeType::Powder, "Powder"},   {EditModeType::Plate, "Plate"},
            {EditModeType::Background, "Background"}, {EditModeType::Garniture, "Garnish"},
            {EditModeType::Table, "Table"}};
        if (!ref || !tabs) return;
        for (std::size_t i = tabs->childCount(); i-- > 0;) {
            tabs->child(i).SetActive(false);
            engine::Destroy(tabs->child(i));
        }
        for (const auto& [type, label] : kTabs) {
            const EditModeType t = type;
            std::weak_ptr<std::function<void()>> again = self;
            Option(*tabs, {label, static_cast<int>(type)}, type == ref->currentModeType).OnClick.Add([ref, t, again] {
                if (!ref || ref->currentModeType == t) return;
                ref->SetEditMode(t);
                if (auto f = again.lock()) (*f)();
            });
        }
    };
    (*fillTabs)();
    auto fillShapes = std::make_shared<std::function<void()>>();
    *fillShapes = [ref, shapes, self = std::weak_ptr<std::function<void()>>(fillShapes)] {
        if (!ref || !shapes) return;
        for (std::size_t i = shapes->childCount(); i-- > 0;) {
            shapes->child(i).SetActive(false);
            engine::Destroy(shapes->child(i));
        }
        for (const auto& shape : Datas::shapes) {
            if (!shape) continue;
            const std::string name = shape->name;
            std::weak_ptr<std::function<void()>> again = self;
            Option(*shapes, {name, 0}, name == CakePreview::layerShape).OnClick.Add([ref, name, again] {
                if (!ref) return;
                ref->OnShapeSelected(name);
                if (auto f = again.lock()) (*f)();
            });
        }
    };
    // The catalogue is read on the first frame: the shapes row is made then.
    studio.onStarted = [fillTabs, fillShapes] {
        (*fillTabs)();
        (*fillShapes)();
    };

    auto& side = kit::SmallButton(canvas.node(), "SideViewButton", {260.f, 110.f}, {}, "Side view", false);
    auto& sideRect = *side.node().GetComponent<engine::RectTransform>();
    sideRect.SetAnchors({0.f, 0.f}, {0.f, 0.f});
    sideRect.SetAnchoredPosition({170.f, 2 * kStripHeight + 130.f});
    side.OnClick.Add([ref] {
        if (ref) ref->TogglePreviewMode();
    });
    auto& shot = kit::SmallButton(canvas.node(), "ScreenshotButton", {260.f, 110.f}, {}, "Picture", true);
    auto& shotRect = *shot.node().GetComponent<engine::RectTransform>();
    shotRect.SetAnchors({1.f, 0.f}, {1.f, 0.f});
    shotRect.SetAnchoredPosition({-170.f, 2 * kStripHeight + 130.f});
    shot.OnClick.Add([ref] {
        if (ref) ref->ProcessScreenshotKey();
    });
}

}  // namespace

void RegisterPreviewStudioScene() { engine::SceneManager::Register(kPreviewStudioScene, BuildPreviewStudio); }

// The authoring placers' own stand, the scene "Placers": a sample item in the
// middle of a polygon, a circle above and a looping path below (the circle and
// the polygon drawn in green), and one button a placer that lays its copies
// out again. Nothing in the game opens it; the developer driver does.
#include <engine/assets/resources.h>
#include <engine/core/engine.h>
#include <engine/core/log.h>
#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <engine/render/camera.h>
#include <engine/ui/canvas.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include <cmath>

#include "app/look_hooks.h"
#include "app/shell_view.h"
#include "app/widgets/kit.h"
#include "cake/live/item_template.h"
#include "camera/cake_lighting.h"
#include "designer/tools/designer_tools_setup.h"
#include "designer/tools/object_placers.h"

namespace {

constexpr const char* kSampleModel = "Constructor/Shape/Round";
constexpr float kSampleScale = 0.25f;
constexpr float kCameraPitch = 55.f;
constexpr float kCameraDistance = 2.05f;
// A little in front of the middle, so that the lowest shape clears the buttons.
constexpr glm::vec3 kLookAt{0.f, 0.f, -0.1f};
constexpr float kRadius = 0.15f;
// The path's loop about the same radius: its four curves lie within a hair of a circle's.
constexpr float kLoopLength = 2.f * 3.14159265f * kRadius;
constexpr widgets::TextKey kNoKey{""};

// Four curves through the corners of a rounded square: anchor, handle, handle, anchor, ...
std::vector<glm::vec3> LoopPoints(float half) {
    const float h = half * 0.55f;
    return {{half, 0.f, 0.f}, {half, 0.f, h},    {h, 0.f, half},    {0.f, 0.f, half},
            {-h, 0.f, half},  {-half, 0.f, h},   {-half, 0.f, 0.f}, {-half, 0.f, -h},
            {-h, 0.f, -half}, {0.f, 0.f, -half}, {h, 0.f, -half},   {half, 0.f, -h},
            {half, 0.f, 0.f}};
}

engine::Button& PlaceButton(engine::Node& canvas, const char* name, const char* label, float x) {
    auto& button = widgets::PillButton(canvas, name, {330.f, 140.f}, {x, 0.f}, kNoKey);
    auto* rect = button.node().GetComponent<engine::RectTransform>();
    rect->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    rect->SetPivot({0.5f, 0.f});
    rect->SetAnchoredPosition({x, 80.f});
    button.node().Find("Label")->GetComponent<engine::Text>()->SetText(label);
    return button;
}

void BuildPlacers(engine::Scene& scene) {
    engine::Node& root = scene.root();
    engine::Node& rig = root.AddChild("PlacersCamera");
    const float a = glm::radians(kCameraPitch);
    rig.transform().SetPosition(kLookAt +
                                glm::vec3(0.f, std::sin(a), -std::cos(a)) * kCameraDistance);
    rig.transform().LookAt(kLookAt);
    auto& camera = rig.AddComponent<engine::Camera>();
    camera.fieldOfView = 40.f;
    camera.nearClipPlane = 0.01f;
    camera.backgroundColor = LookHooks::Color("Background");
    CakeLighting::AddKeyLight(root.AddChild("KeyLight"));

    // The sample stands in the middle; every placer copies it.
    engine::Node& sample = root.AddChild("Sample");
    if (auto model = engine::Engine::Get().resources().LoadModel(kSampleModel)) {
        ItemTemplate::Instantiate(model, sample);
        sample.transform().SetLocalScale(glm::vec3(kSampleScale));
    } else {
        engine::Log::Error("Placers: no sample model at {}", kSampleModel);
    }

    auto& circle = root.AddChild("CirclePlacer").AddComponent<CircleObjectsPlacer>();
    circle.node().transform().SetLocalPosition({0.f, 0.f, 0.42f});
    circle.sourceObject = sample;
    circle.mode = CircleObjectsPlacer::PlacingMode::Count;
    circle.count = 8;
    circle.radius = kRadius;
    circle.DrawOutline(true);

    auto& polygon = root.AddChild("PolygonPlacer").AddComponent<PolygonObjectsPlacer>();
    polygon.node().transform().SetLocalPosition({0.f, 0.f, 0.f});
    polygon.sourceObject = sample;
    polygon.mode = PolygonObjectsPlacer::PlacingMode::Count;
    polygon.count = 10;
    polygon.sides = 5;
    polygon.radius = kRadius;
    polygon.DrawOutline(true);

    engine::Node& pathNode = root.AddChild("PathPlacer");
    pathNode.transform().SetLocalPosition({0.f, 0.f, -0.42f});
    auto& path = pathNode.AddComponent<BezierPath>();
    path.SetPoints(LoopPoints(kRadius));
    auto& along = pathNode.AddComponent<PathObjectsPlacer>();
    along.sourceObject = sample;
    // Just over an eleventh of the loop, so that eleven copies ring it evenly and the last stands
    // clear of the first.
    along.spacing = kLoopLength / 10.9f;
    along.pathCreator = path;

    auto& canvas = ShellView::Stretch(&root, "PlacersUI");
    canvas.node().AddComponent<engine::Canvas>();
    // Wider screens than 9:16 keep the reference height, so the layout only widens.
    canvas.node().AddComponent<engine::CanvasScaler>().matchByAspect = true;
    engine::Ref<CircleObjectsPlacer> circleRef(&circle);
    engine::Ref<PolygonObjectsPlacer> polygonRef(&polygon);
    engine::Ref<PathObjectsPlacer> pathRef(&along);
    PlaceButton(canvas.node(), "CircleButton", "Circle", -360.f).OnClick.Add([circleRef] {
        if (circleRef) circleRef->PlaceObjects();
    });
    PlaceButton(canvas.node(), "PolygonButton", "Polygon", 0.f).OnClick.Add([polygonRef] {
        if (polygonRef) polygonRef->PlaceObjects();
    });
    PlaceButton(canvas.node(), "PathButton", "Path", 360.f).OnClick.Add([pathRef] {
        if (pathRef) pathRef->PlaceObjects();
    });
}

}  // namespace

void RegisterPlacersScene() {
    engine::SceneManager::Register(kPlacersScene, BuildPlacers);
}

// The layer constructor's scene: the turning stack under its camera on a
// plate and table, the tier list on the left, the add and remove buttons and
// Next above the strip of shapes.
#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <engine/render/camera.h>
#include <engine/render/material.h>
#include <engine/render/mesh.h>
#include <engine/render/mesh_renderer.h>
#include <engine/ui/canvas.h>
#include <engine/ui/image.h>
#include <engine/ui/layout.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include "app/scene_components.h"
#include "app/look_hooks.h"
#include "app/shell_view.h"
#include "app/widgets/kit.h"
#include "camera/cake_lighting.h"
#include "camera/preview_cameras.h"
#include "designer/editor_app.h"
#include "designer/tools/cake_constructor.h"
#include "designer/tools/constructor_model.h"
#include "designer/tools/shapes_list_item.h"
#include "designer/tools/shapes_list_item_view.h"
#include "designer/tools/tier_button_view.h"

namespace {

using engine::Node;
constexpr float kCameraPitch = 22.f;
// Only the starting distance: CakeConstructor works out its own at the end of its first frame and
// after each change to the stack.
constexpr float kCameraDistance = 1.f;
constexpr float kCameraFieldOfView = 30.f;
// Six shapes and their gaps fit a phone's width with a margin at each end.
constexpr float kCellSide = 150.f;
constexpr float kLayerButton = 120.f;

// A flat disc of `radius` metres and `thickness`, lit, in `color`.
Node& Disc(Node& parent, const std::string& name, float radius, float thickness, engine::Color color) {
    Node& disc = parent.AddChild(name);
    // The disc is a sphere of diameter 1 pressed flat, so the scale is its size: radius 0.16 and
    // thickness 0.012 give 0.32 across and 0.012 high at the centre, thinning towards the rim.
    // Moving it down by half the thickness puts its top at height 0.
    disc.transform().SetLocalScale({radius * 2.f, thickness, radius * 2.f});
    disc.transform().SetLocalPosition({0.f, -thickness * 0.5f, 0.f});
    auto& renderer = disc.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(engine::Mesh::Sphere(0.5f, 48));
    auto material = std::make_shared<engine::Material>("Lit");
    material->SetColor("_BaseColor", color);
    material->SetFloat("_Smoothness", 0.4f);
    renderer.SetSharedMaterial(material);
    return disc;
}

void BuildWorld(engine::Scene& scene, CakeConstructor& constructor) {
    Node& root = scene.root();
    Node& rig = root.AddChild("ConstructorCamera");
    Node& pivot = rig.AddChild("Pivot");
    // The tilt sits on the pivot and the distance on the camera below it, so the camera swings
    // about the pivot's origin and either can change without the other.
    pivot.transform().SetLocalEulerAngles({kCameraPitch, 0.f, 0.f});
    Node& cameraNode = pivot.AddChild("Camera");
    cameraNode.transform().SetLocalPosition({0.f, 0.f, -kCameraDistance});
    auto& camera = cameraNode.AddComponent<engine::Camera>();
    camera.backgroundColor = LookHooks::Color("Background");
    camera.fieldOfView = kCameraFieldOfView;

    // The turntable stands beside the camera rig, not under it. Plate and table hang below the
    // model and turn with the stack, while the camera and the key light, which have other parents,
    // do not.
    Node& turntable = root.AddChild("CakePivot");
    auto& orbit = rig.AddComponent<ConstructorCamera>();
    orbit.pivot = pivot;
    orbit.camera = camera;
    orbit.cakePivot = turntable;

    CakeLighting::AddKeyLight(root.AddChild("KeyLight"));

    Node& modelNode = turntable.AddChild("Model");
    auto& model = modelNode.AddComponent<ConstructorModel>();
    Node& plate = modelNode.AddChild("Plate");
    Disc(plate, "Disc", 0.16f, 0.012f, {0.98f, 0.97f, 0.95f, 1.f});
    Node& environment = modelNode.AddChild("Environment");
    Node& table = Disc(environment, "Table", 0.9f, 0.03f, {0.78f, 0.62f, 0.47f, 1.f});
    // Replaces the position set by Disc. The table is 0.03 thick, so its top lies at -0.027 +
    // 0.015 = -0.012, exactly the underside of the plate, whose top is at 0. A change to either
    // thickness has to be carried over here.
    table.transform().SetLocalPosition({0.f, -0.027f, 0.f});
    model.plate = plate;
    model.environment = environment;
    constructor.model = model;
}

// Lays out the widgets and records them in a ConstructorUIManager. The shape cell and the tier
// button are templates only: CakeConstructor hides them and fills shapeCells and layerButtons with
// copies, which land under the same parents and so in the same layout groups.
void BuildUi(engine::Scene& scene, CakeConstructor& constructor) {
    auto& root = ShellView::Stretch(&scene.root(), "ConstructorUI");
    root.node().AddComponent<engine::Canvas>();
    // Wider screens than 9:16 keep the reference height, so the layout only widens.
    root.node().AddComponent<engine::CanvasScaler>().matchByAspect = true;
    auto& ui = root.node().AddComponent<ConstructorUIManager>();

    // The shapes, along the bottom.
    auto& strip = ShellView::Rect(&root.node(), "ShapeStrip");
    strip.SetAnchors({0.f, 0.f}, {1.f, 0.f});
    strip.SetPivot({0.5f, 0.f});
    strip.SetSizeDelta({0.f, kCellSide + 80.f});
    strip.SetAnchoredPosition({0.f, 40.f});
    auto& shapes = strip.node().AddComponent<engine::HorizontalLayoutGroup>();
    // Six cells take 6 * 150 + 5 * 24 = 1020 units. With forced expansion off, fewer cells keep
    // their size and gather in the middle.
    shapes.spacing = 24.f;
    shapes.childAlignment = engine::TextAnchor::MiddleCenter;
    shapes.childForceExpandWidth = false;
    shapes.childForceExpandHeight = false;
    ui.shapeStrip = strip.node();
    ui.shapeCellSource = BuildShapeCell(strip.node(), "ShapeCell", kCellSide, {"Card"});

    // Add, remove and Next, along the top, clear of the stack.
    auto& bar = ShellView::Rect(&root.node(), "Buttons");
    bar.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    bar.SetPivot({0.5f, 1.f});
    bar.SetSizeDelta({0.f, 160.f});
    bar.SetAnchoredPosition({0.f, -60.f});
    ui.removeLayerButton = widgets::IconButton(bar.node(), "RemoveLayerButton", 140.f, {-420.f, 0.f}, "\uE15B");
    ui.addLayerButton = widgets::IconButton(bar.node(), "AddLayerButton", 140.f, {-250.f, 0.f}, "\uE145");
    // Back to the lobby: nothing is lost before Next.
    ExitButton::On(widgets::IconButton(bar.node(), "ExitButton", 140.f, {-60.f, 0.f}, "\uE88A"), false);
    auto& next = widgets::PillButton(bar.node(), "NextButton", {380.f, 140.f}, {300.f, 0.f},
                                     widgets::TextKey{"ConstructorUI_Next"});
    ui.nextButton = next;

    // The tiers, top first, down the left side.
    auto& list = ShellView::Rect(&root.node(), "LayerSelector");
    list.SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    list.SetPivot({0.f, 0.5f});
    // Room for six buttons, the number in kMaxLayers: 6 * 140 = 840 units, where six buttons of
    // 120 and five gaps of 20 need 820. Raising that limit calls for a taller list.
    list.SetSizeDelta({kLayerButton + 20.f, 6 * (kLayerButton + 20.f)});
    list.SetAnchoredPosition({40.f, 120.f});
    // Children run from top to bottom and button 0 stands for the top tier, so the list reads in
    // the same order as the stack.
    auto& column = list.node().AddComponent<engine::VerticalLayoutGroup>();
    column.spacing = 20.f;
    column.childAlignment = engine::TextAnchor::MiddleCenter;
    column.childForceExpandWidth = false;
    column.childForceExpandHeight = false;
    ui.layerSelector = list.node();
    ui.layerButtonSource = BuildTierButton(list.node(), kLayerButton);

    constructor.uiManager = ui;
}

void BuildLevelConstructor(engine::Scene& scene) {
    engine::Node& root = scene.root();
    root.AddChild("EditorApp").AddComponent<EditorApp>();
    Node& controller = root.AddChild("CakeConstructor");
    // Holds back the constructor's Start until the scene is complete. Start reads uiManager and
    // model; with both still unset it would make no shape cells, connect no buttons and leave the
    // model without its first tier.
    controller.SetActive(false);
    auto& constructor = controller.AddComponent<CakeConstructor>();
    BuildWorld(scene, constructor);
    BuildUi(scene, constructor);
    controller.SetActive(true);
}

}  // namespace

// Only stores the builder under the scene's name, so it has to run before anything loads that
// scene.
void RegisterLevelConstructorScene() { engine::SceneManager::Register(kLevelConstructorScene, BuildLevelConstructor); }

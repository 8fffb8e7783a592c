// The item preview studio, the scene "PreviewStudio": the stand with the
// nine pivots, the regular and side orbit rigs with the picture cameras
// riding on their live ones, and the studio's UI - the tabs, the shape row, the two option strips
// and the view and picture buttons.
#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <engine/render/camera.h>
#include <engine/ui/canvas.h>
#include <engine/ui/image.h>
#include <engine/ui/input_field.h>
#include <engine/ui/layout.h>
#include <engine/ui/mask.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/scroll_rect.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>
#include <engine/ui/toggle.h>

#include <functional>
#include <memory>
#include <string>

#include "app/look_hooks.h"
#include "app/widgets/kit.h"
#include "cake/datas.h"
#include "camera/cake_lighting.h"
#include "camera/preview_cameras.h"
#include "designer/cake_editor.h"
#include "designer/controls/context_menus_view.h"
#include "designer/controls/control_bases.h"
#include "designer/controls/decor_context_menu.h"
#include "designer/editor_app.h"
#include "designer/editor_ui_manager.h"
#include "designer/tools/cake_preview.h"
#include "designer/tools/designer_tools_setup.h"
#include "designer/tools/shapes_list_item.h"
#include "designer/tools/shapes_list_item_view.h"
#include "designer/tools/tool_view_kit.h"

namespace {

namespace kit = ToolViewKit;
constexpr float kShapeCell = 150.f;
// The view and picture buttons stand under the shape row.
constexpr float kButtonsTop = 40.f + kShapeCell + 30.f + 90.f;
constexpr float kSettingsWidth = 1000.f;
constexpr float kSettingWidth = kSettingsWidth * 0.5f - 40.f;  // one switch, two to a row
constexpr float kSettingRow = 96.f;
constexpr float kSettingBox = 60.f;
constexpr glm::vec3 kLookAt{0.f, 0.05f, 0.f};
constexpr float kViewPitch = 25.f;  // degrees above the stand
constexpr float kNearPlane = 0.01f;

// The live views stand back a little and look a little down, so that the item stands above the
// screen's middle, between the buttons and both strips; their picture cameras look level again, so
// pictures show the item in their middle. Being a turn, not a slide, the look down keeps the item
// in the same place on screen at any distance the view zooms to.
constexpr float kViewDistance = 1.1f;
constexpr float kViewLookDown = 2.76f;  // degrees
// The regular view may come close enough to fill the picture with a single decoration.
constexpr float kViewCloserBy = 0.85f;
// The side view is nearly flat: the narrow view seen from far enough to hold a tall tier. It looks
// down a little less, which leaves a tall tier room above the stand.
constexpr float kSideDistance = 5.6f;
constexpr float kSideLookDown = 0.31f;  // degrees
constexpr float kSideNearPlane = 0.1f;

engine::Camera& AddCamera(engine::Node& node, float nearPlane) {
    auto& camera = node.AddComponent<engine::Camera>();
    camera.nearClipPlane = nearPlane;
    camera.backgroundColor = LookHooks::Color("Background");
    return camera;
}

// A view's two cameras under its rig's joint: the live one at `distance` behind the stand's middle,
// looking down by `lookDown` degrees, and the picture camera riding on it, looking level at the
// middle. The stand is the item's turning joint.
void Equip(OrbitCameraBase& orbit, engine::Node& joint, const std::string& name, float distance,
           float lookDown, float nearPlane, engine::Node& stand) {
    engine::Node& live = joint.AddChild(name + "View");
    live.transform().SetLocalPosition({0.f, 0.f, -distance});
    live.transform().SetLocalEulerAngles({lookDown, 0.f, 0.f});
    engine::Node& picture = live.AddChild(name);
    picture.transform().SetLocalEulerAngles({-lookDown, 0.f, 0.f});
    orbit.camera = AddCamera(live, nearPlane);
    orbit.previewCamera = AddCamera(picture, nearPlane);
    orbit.cakePivot = stand;
    orbit.Adjust();
}

// The shape row across the top: a hidden cell that the studio copies once per shape.
engine::Node& ShapeRow(engine::Node& canvas) {
    auto& strip = ShellView::Rect(&canvas, "ShapeStrip");
    strip.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    strip.SetPivot({0.5f, 1.f});
    strip.SetAnchoredPosition({0.f, -40.f});
    strip.SetSizeDelta({-40.f, kShapeCell + 30.f});
    ShellView::Fill(strip, LookHooks::Color("Card"), 36.f);
    auto& row = strip.node().AddComponent<engine::HorizontalLayoutGroup>();
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    row.spacing = 16.f;
    row.padding = {16.f, 16.f, 15.f, 15.f};
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    return BuildShapeCell(strip.node(), "ShapeItem", kShapeCell, {"Ground"}).node();
}

// One switch of the settings panel: a check box and its caption, setting `field` of the studio.
void SettingSwitch(engine::Node& panel, const std::string& name, const std::string& caption,
                   glm::vec2 at, CakePreview& studio, bool CakePreview::*field) {
    auto& row = ShellView::Sized(&panel, name, {kSettingWidth, kSettingRow}, at);
    auto& box = ShellView::Sized(&row.node(), "Box", {kSettingBox, kSettingBox},
                                 {(kSettingBox - kSettingWidth) * 0.5f, 0.f});
    auto& back = ShellView::Fill(box, LookHooks::Color("Track"), 14.f);
    auto& check = widgets::Icon(box.node(), "Check", {}, widgets::icon::Check, kSettingBox * 0.8f);
    auto& toggle = box.node().AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&back);
    toggle.SetGraphic(&check);
    toggle.SetIsOnWithoutNotify(studio.*field);
    const float captionWidth = kSettingWidth - kSettingBox - 20.f;
    kit::Caption(row.node(), "Label", {captionWidth, kSettingRow},
                 {(kSettingWidth - captionWidth) * 0.5f, 0.f}, caption, ShellView::kBodySize, false)
        .SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::Ref<CakePreview> ref(&studio);
    toggle.OnValueChanged.Add(
        [ref, field](bool on) {
            if (ref) ref.get()->*field = on;
        },
        &toggle);
}

// A caption and a text field beside it; `apply` takes the field's text when editing ends.
engine::InputField& SettingField(engine::Node& panel, const std::string& name,
                                 const std::string& caption, glm::vec2 at, float fieldWidth,
                                 const std::string& text,
                                 std::function<void(const std::string&)> apply) {
    auto& row = ShellView::Sized(&panel, name, {kSettingsWidth - 60.f, kSettingRow}, at);
    const float captionWidth = kSettingsWidth - 80.f - fieldWidth;
    kit::Caption(row.node(), "Label", {captionWidth, kSettingRow},
                 {(captionWidth - (kSettingsWidth - 60.f)) * 0.5f, 0.f}, caption,
                 ShellView::kBodySize, false)
        .SetAlignment(engine::TextAnchor::MiddleLeft);
    auto& field = kit::NumberField(row.node(), "Field", {fieldWidth, kSettingRow - 8.f},
                                   {(kSettingsWidth - 60.f - fieldWidth) * 0.5f, 0.f});
    // One line that shrinks to fit: a long folder path stays readable in the field.
    if (engine::Text* shown = field.node().Find("Text")
                                  ? field.node().Find("Text")->GetComponent<engine::Text>()
                                  : nullptr) {
        shown->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        shown->SetBestFitRange(ShellView::kBodySize * 0.5f, ShellView::kBodySize);
    }
    field.SetTextWithoutNotify(text);
    field.OnEndEdit.Add([apply = std::move(apply)](const std::string& value) { apply(value); },
                        &field);
    return field;
}

engine::Node& PictureSettings(engine::Node& canvas, CakePreview& studio) {
    auto& card = ShellView::Rect(&canvas, "PictureSettings");
    card.SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    card.SetPivot({0.5f, 1.f});
    card.SetAnchoredPosition({0.f, -(kButtonsTop + 80.f)});
    card.SetSizeDelta({kSettingsWidth, 6.f * kSettingRow + 60.f});
    ShellView::Card(card);
    engine::Node& panel = card.node();
    const float left = -kSettingsWidth * 0.25f + 10.f, right = kSettingsWidth * 0.25f - 10.f;
    const auto rowY = [](int row) { return (2.5f - static_cast<float>(row)) * kSettingRow; };
    SettingSwitch(panel, "BackCutoutSwitch", "Transparent", {left, rowY(0)}, studio,
                  &CakePreview::backCutout);
    SettingSwitch(panel, "MaskSwitch", "Rounded mask", {right, rowY(0)}, studio,
                  &CakePreview::useMask);
    SettingSwitch(panel, "ScreenSizeSwitch", "Size in name", {left, rowY(1)}, studio,
                  &CakePreview::addScreenSize);
    SettingSwitch(panel, "DateTimeSwitch", "Date in name", {right, rowY(1)}, studio,
                  &CakePreview::addDateTime);
    SettingSwitch(panel, "MaterialNameSwitch", "Material name", {left, rowY(2)}, studio,
                  &CakePreview::peekNameFromMaterial);
    SettingSwitch(panel, "AppendThSwitch", "Add _th", {right, rowY(2)}, studio,
                  &CakePreview::appendTh);

    engine::Ref<CakePreview> ref(&studio);
    auto& name = SettingField(panel, "FileNameField", "File name", {0.f, rowY(3)}, 440.f,
                              studio.fileBaseName, [ref](const std::string& value) {
                                  if (ref && !value.empty()) ref->fileBaseName = value;
                              });
    SettingField(panel, "FolderField", "Folder", {0.f, rowY(4)}, 620.f, studio.folder.string(),
                 [ref](const std::string& value) {
                     if (ref && !value.empty()) ref->folder = value;
                 });
    engine::Ref<engine::InputField> nameField(&name);
    auto& peek = kit::SmallButton(panel, "NameFromItemButton", {400.f, 96.f}, {left, rowY(5)},
                                  "From item", false);
    peek.OnClick.Add(
        [ref, nameField] {
            if (!ref) return;
            ref->PeekNameFromShownItem();
            if (nameField) nameField->SetTextWithoutNotify(ref->fileBaseName);
        },
        &peek);
    engine::Text* keyLabel = nullptr;
    auto& key = kit::SmallButton(panel, "HotkeyButton", {400.f, 96.f}, {right, rowY(5)},
                                 "Key " + CakePreview::KeyName(studio.hotkey), false, &keyLabel);
    engine::Ref<engine::Text> keyText(keyLabel);
    key.OnClick.Add(
        [ref, keyText] {
            if (!ref) return;
            ref->StepHotkey();
            if (keyText) keyText->SetText("Key " + CakePreview::KeyName(ref->hotkey));
        },
        &key);
    return panel;
}

void BuildPreviewStudio(engine::Scene& scene) {
    engine::Node& root = scene.root();
    root.AddChild("EditorApp").AddComponent<EditorApp>();
    CakeLighting::AddKeyLight(root.AddChild("KeyLight"));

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

    // The regular view turns the stand and tilts on its own joint; the side view only turns the
    // stand.
    engine::Node& rig = root.AddChild("PreviewCameraRig");
    rig.transform().SetPosition(kLookAt);
    engine::Node& tilt = rig.AddChild("Pivot");
    tilt.transform().SetLocalEulerAngles({kViewPitch, 0.f, 0.f});
    auto& regular = rig.AddComponent<PreviewCamera>();
    regular.pivot = tilt;
    regular.minDistanceDelta = kViewCloserBy;
    Equip(regular, tilt, "PreviewCamera", kViewDistance, kViewLookDown, kNearPlane, stand);
    engine::Node& sideRig = root.AddChild("PreviewSideCameraRig");
    sideRig.transform().SetPosition(kLookAt);
    auto& sideView = sideRig.AddComponent<PreviewSideCamera>();
    Equip(sideView, sideRig, "PreviewSideCamera", kSideDistance, kSideLookDown, kSideNearPlane,
          stand);
    studio.previewCamera = regular.previewCamera;
    studio.previewSideCamera = sideView.previewCamera;

    auto& canvas = ShellView::Stretch(&root, "PreviewStudioUI");
    canvas.node().AddComponent<engine::Canvas>();
    // Wider screens than 9:16 keep the reference height, so the layout only widens.
    canvas.node().AddComponent<engine::CanvasScaler>().matchByAspect = true;

    // The decoration menu, over the strips. The studio has no cake of its own: the picker, which
    // needs the level designer's strips, and the free move, which needs a touch controller, are left out.
    auto& menus = ShellView::Stretch(&root, "ContextMenusUI");
    menus.node().AddComponent<engine::Canvas>().SetSortingOrder(1);
    // Wider screens than 9:16 keep the reference height, so the layout only widens.
    menus.node().AddComponent<engine::CanvasScaler>().matchByAspect = true;
    ContextMenuParts parts;
    parts.buttonColumn = false;
    parts.freeMove = false;
    parts.pickers = false;
    const ContextMenusView view =
        BuildContextMenus(menus.node(), nullptr, regular.camera.get(), parts);
    studio.decorContextMenu = *view.decor;

    // The designer's mode tabs and option strips, which the modes fill.
    auto& ui = studio.node().AddComponent<EditorUIManager>();
    studio.uiManager = ui;
    BuildDesignerStrips(root, ui);
    studio.sourceShapeItem = ShapeRow(canvas.node());
    engine::Ref<CakePreview> ref(&studio);

    auto& side = kit::SmallButton(canvas.node(), "SideViewButton", {260.f, 110.f}, {}, "Side view", false);
    auto& sideRect = *side.node().GetComponent<engine::RectTransform>();
    sideRect.SetAnchors({0.f, 1.f}, {0.f, 1.f});
    sideRect.SetAnchoredPosition({170.f, -kButtonsTop});
    side.OnClick.Add([ref] {
        if (ref) ref->TogglePreviewMode();
    });
    auto& shot = kit::SmallButton(canvas.node(), "ScreenshotButton", {260.f, 110.f}, {}, "Picture", true);
    auto& shotRect = *shot.node().GetComponent<engine::RectTransform>();
    shotRect.SetAnchors({1.f, 1.f}, {1.f, 1.f});
    shotRect.SetAnchoredPosition({-170.f, -kButtonsTop});
    shot.OnClick.Add([ref] {
        if (ref) ref->ProcessScreenshotKey();
    });

    // How the picture is taken and named, folded away under its own button.
    auto& settings = PictureSettings(canvas.node(), studio);
    settings.SetActive(false);
    auto& open = kit::SmallButton(canvas.node(), "PictureSettingsButton", {260.f, 110.f}, {},
                                  "Settings", false);
    auto& openRect = *open.node().GetComponent<engine::RectTransform>();
    openRect.SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    openRect.SetAnchoredPosition({0.f, -kButtonsTop});
    // The decoration menu stands clear of the studio's own buttons and of the settings while they
    // are open; opening them closes the menu, which a tap on the item brings back.
    if (DecorContextMenu* menu = studio.decorContextMenu.get())
        for (engine::Node* clear : {&settings, &side.node(), &shot.node(), &open.node()})
            menu->keepClearOf.emplace_back(*clear->GetComponent<engine::RectTransform>());
    engine::Node* panel = &settings;
    open.OnClick.Add(
        [panel, ref] {
            panel->SetActive(!panel->activeSelf());
            if (ref && panel->activeSelf()) ref->HideDecorMenu();
        },
        &open);
}

}  // namespace

void RegisterPreviewStudioScene() { engine::SceneManager::Register(kPreviewStudioScene, BuildPreviewStudio); }

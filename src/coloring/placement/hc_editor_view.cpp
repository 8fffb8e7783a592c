// The decoration-placement level's scene: the cake on its stand, the marker
// template, and the UI - the palette strip along the bottom, the back and
// full-view buttons. Only nodes and looks; the controller brings the behaviour.

#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <engine/ui/canvas.h>
#include <engine/ui/image.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include "app/look_hooks.h"
#include "app/scenes/scenes_manager.h"
#include "app/shell_view.h"
#include "cake/live/cake_model.h"
#include "camera/cake_stage.h"
#include "coloring/hc_app.h"
#include "coloring/palette/hc_decors_list.h"
#include "coloring/placement/hc_decor_marker.h"
#include "coloring/placement/hc_editor.h"
#include "designer/touch/cake_touch_controller.h"

HCDecorsList& MakeColoringPaletteStrip(engine::Node& parent);

namespace {
constexpr float kButtonSize = 140.f;
constexpr float kMargin = 40.f;
// The marker's ring, in metres: a little wider than the snap distance.
constexpr float kMarkerSize = 0.03f;

engine::Button& RoundButton(engine::Node& parent, const std::string& name, const std::string& icon, glm::vec2 anchor, glm::vec2 offset) {
    auto& rect = ShellView::Rect(&parent, name);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(offset);
    rect.SetSizeDelta({kButtonSize, kButtonSize});
    ShellView::Fill(rect, LookHooks::Color("Accent"), kButtonSize * 0.5f);
    auto& label = ShellView::Label(rect.node(), "Icon", {kButtonSize, kButtonSize}, {}, icon, 72.f, true);
    label.SetColor(LookHooks::Color("OnAccent"));
    return rect.node().AddComponent<engine::Button>();
}

void BuildRegularLevel(engine::Scene& scene) {
    engine::Node& root = scene.root();
    root.AddChild("HCApp").AddComponent<HCApp>();
    const CakeStage stage = BuildCakeStage(scene);
    CakeModel& cake = *stage.cake;
    cake.node().AddComponent<CakeTouchController>();
    engine::Node& platePivot = stage.turntable->AddChild("PlatePivot");
    engine::Node& environment = root.AddChild("Environment");

    // The marker template: a small upright plate at the target, shown while it accepts.
    engine::Node& marker = root.AddChild("DecorMarker");
    engine::Node& content = marker.AddChild("Content");
    content.transform().SetLocalScale(kMarkerSize);
    marker.AddComponent<HCDecorMarker>().content = content;

    engine::Node& controller = root.AddChild("HCEditor");
    auto& editor = controller.AddComponent<HCEditor>();
    editor.cakeModel = cake;
    editor.platePivot = platePivot;
    editor.environmentPivot = environment;
    editor.sourceDecorMarker = marker;

    auto& ui = ShellView::Stretch(&root, "PlacementUI");
    ui.node().AddComponent<engine::Canvas>();
    ui.node().AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.f;
    auto& controls = ShellView::Stretch(&ui.node(), "Controls");
    editor.uiComponents = controls.node().AddComponent<engine::CanvasGroup>();
    editor.decorsList = MakeColoringPaletteStrip(controls.node());
    auto& fullView = RoundButton(controls.node(), "FullViewButton", "[ ]", {1.f, 1.f}, {-kMargin, -kMargin});
    fullView.OnClick.Add([&editor] { editor.OnFullViewButtonClick(); }, &editor);
    auto& back = RoundButton(ui.node(), "BackButton", "<", {0.f, 1.f}, {kMargin, -kMargin});
    back.OnClick.Add([] { ScenesManager::LoadScene("LevelList"); }, &back);
}
}  // namespace

void RegisterRegularLevelScene() { engine::SceneManager::Register(kRegularLevelScene, BuildRegularLevel); }

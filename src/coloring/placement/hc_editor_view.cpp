// The decoration-placement level's scene: the cake on its stand, the marker
// template, and the UI - the palette strip along the bottom, the back and
// full-view buttons. Only nodes and looks; the controller brings the behaviour.

#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <engine/render/material.h>
#include <engine/ui/canvas.h>
#include <engine/ui/image.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>
#include <engine/ui/ui_system.h>

#include <algorithm>

#include "app/look_hooks.h"
#include "app/scene_components.h"
#include "app/screen_match.h"
#include "app/shell_view.h"
#include "app/widgets/kit.h"
#include "cake/live/cake_model.h"
#include "camera/cake_stage.h"
#include "camera/game_camera.h"
#include "coloring/hc_app.h"
#include "coloring/palette/hc_decors_list.h"
#include "coloring/placement/hc_decor_marker.h"
#include "coloring/placement/hc_editor.h"
#include "designer/touch/cake_touch_controller.h"
#include "designer/ui/cake_framing.h"

HCDecorsList& MakeColoringPaletteStrip(engine::Node& parent);

namespace {
constexpr float kButtonSize = 140.f;
constexpr float kIconSize = 80.f;
constexpr float kMargin = 40.f;
constexpr int kTransparentQueue = 3000;
// The palette strip's height above the screen's foot, as on the coloring level.
constexpr float kStripTop = 370.f;
// The cake stands between the top buttons and the strip, clear of the screen's sides.
constexpr CakeArea kCakeArea{kStripTop + kMargin, kMargin + kButtonSize, kMargin};

// Keeps the won cake's band, between the top buttons and the win card, in step with the screen.
// The card lives on the windows' canvas, which matches a wide screen by its height while this
// scene's canvas always matches the width, so the card's top is measured in the card's own units
// and brought into this canvas's. On a screen taller than 9:16 the cake is as wide as the screen
// lets it be already; the band's top comes down by a share of the extra height, so that the cake
// stands as close over the card as on a 9:16 screen instead of floating in the middle.
class WinBandFollower : public engine::Cloneable<WinBandFollower> {
  public:
    static constexpr float kTallShare = 0.3f;

    engine::Ref<GameCamera> camera;

    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }
    void RemapRefs(const engine::RefRemap& remap) override { camera.Remap(remap); }

  private:
    void Follow() {
        GameCamera* cam = camera.get();
        const engine::UiSystem* ui = engine::UiSystem::Current();
        if (!cam || !ui) return;
        const glm::vec2 screen = ui->screenSize();
        if (screen.x <= 0.f || screen.y <= 0.f) return;
        const glm::vec2 reference = engine::CanvasScaler::kReferenceResolution;
        const float unitsPerPixel = reference.x / screen.x;
        const float cardUnitsPerPixel = ScreenMatch::MatchFor(screen.x, screen.y) > 0.5f
                                            ? reference.y / screen.y
                                            : unitsPerPixel;
        const float cardTop = kPlacementWinCardTop / cardUnitsPerPixel * unitsPerPixel;
        const float extra = kTallShare * std::max(0.f, screen.y * unitsPerPixel - reference.y);
        cam->winBottomOffset = cardTop + kMargin;
        cam->winTopOffset = kCakeArea.top + kMargin + extra;
    }
};

// A see-through ghost of the expected decoration, drawn over nothing it hides.
std::shared_ptr<engine::Material> SilhouetteMaterial() {
    auto m = std::make_shared<engine::Material>("Unlit");
    m->SetColor("_BaseColor", {1.f, 1.f, 1.f, 0.45f});
    m->SetFloat("_Surface", 1.f);
    m->SetOverrideTag("RenderType", "Transparent");
    m->SetFloat("_SrcBlend", static_cast<float>(engine::BlendFactor::SrcAlpha));
    m->SetFloat("_DstBlend", static_cast<float>(engine::BlendFactor::OneMinusSrcAlpha));
    m->SetFloat("_ZWrite", 0.f);
    m->SetRenderQueue(kTransparentQueue);
    return m;
}

// The same round buttons as the coloring level's: the way back in the accent, full view on a card.
engine::Button& RoundButton(engine::Node& parent, const std::string& name, const char* glyph,
                            glm::vec2 anchor, glm::vec2 offset, bool accent) {
    auto& rect = ShellView::Rect(&parent, name);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(offset);
    rect.SetSizeDelta({kButtonSize, kButtonSize});
    widgets::Raise(widgets::Paint(rect, {accent ? "Accent" : "Card"}, kButtonSize * 0.5f));
    widgets::Icon(rect.node(), "Icon", {}, glyph, kIconSize, {accent ? "OnAccent" : "Accent"});
    return widgets::PressTint(rect.node().AddComponent<engine::Button>());
}

void BuildRegularLevel(engine::Scene& scene) {
    engine::Node& root = scene.root();
    root.AddChild("HCApp").AddComponent<HCApp>();
    const CakeStage stage = BuildCakeStage(scene, LookHooks::Color("Background"));
    CakeModel& cake = *stage.cake;
    cake.node().AddComponent<CakeTouchController>();
    engine::Node& platePivot = stage.turntable->AddChild("PlatePivot");
    engine::Node& environment = root.AddChild("Environment");

    // The marker template: a ghost of the expected decoration at its target place. The
    // marker already stands there, so the ghost inside keeps the decoration's own place
    // relative to the cake by undoing the marker's.
    engine::Node& marker = root.AddChild("DecorMarker");
    engine::Node& content = marker.AddChild("Content");
    auto& silhouette = marker.AddComponent<HCSilhouetteDecorMarker>();
    silhouette.content = content;
    silhouette.silhouetteMaterial = SilhouetteMaterial();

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
    HCDecorsList& palette = MakeColoringPaletteStrip(controls.node());
    // The player places decorations only: the cake's other parts are there already.
    palette.addOtherCakeElements = false;
    editor.decorsList = palette;
    auto& fullView = RoundButton(controls.node(), "FullViewButton", widgets::icon::FullView,
                                 {1.f, 1.f}, {-kMargin, -kMargin}, false);
    fullView.OnClick.Add([&editor] { editor.OnFullViewButtonClick(); }, &editor);
    auto& back = RoundButton(ui.node(), "BackButton", widgets::icon::Back, {0.f, 1.f},
                             {kMargin, -kMargin}, true);
    // The back key leaves by the same way, as it does from the coloring level.
    ExitButton::On(back, false);
    // Framed by its measured size, so a wide cake stays whole on a narrow screen.
    FrameCakeAboveControls(root, cake, "PlacementUI", kStripTop, kCakeArea);
    // The won cake stands between the back button and the win card at the screen's foot.
    if (engine::Node* rig = root.FindInChildren("GameCamera"))
        if (auto* camera = rig->GetComponent<GameCamera>()) {
            camera->topOffset = camera->winTopOffset = kCakeArea.top + kMargin;
            camera->winBottomOffset = kPlacementWinCardTop + kMargin;
            rig->AddComponent<WinBandFollower>().camera = camera;
        }
}
}  // namespace

void RegisterRegularLevelScene() {
    engine::SceneManager::Register(kRegularLevelScene, BuildRegularLevel);
    RegisterPlacementWinWindow();
}

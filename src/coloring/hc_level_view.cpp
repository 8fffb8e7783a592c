// The coloring level's UI: the palette strip along the bottom of the screen,
// its entries, and the back button. Only nodes and looks; the strip, the
// entries and the controller bring the behaviour.

#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <engine/ui/canvas.h>
#include <engine/ui/image.h>
#include <engine/ui/layout.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/scroll_rect.h>
#include <engine/ui/mask.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include "app/look_hooks.h"
#include "app/scenes/scenes_manager.h"
#include "app/shell_view.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/tutorial/tutorial_view.h"
#include "coloring/palette/hc_decors_list.h"
#include "app/ui/hideable_panel.h"
#include "app/widgets/kit.h"
#include "base/layout_adjusters.h"
#include "cake/layer_info.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/outline_number.h"
#include "cake/live/tier_parts.h"
#include "camera/game_camera.h"
#include "camera/game_camera_adjuster.h"
#include "coloring/hints/hc_side_panel.h"
#include "coloring/hints/hc_silhoutte_hint_button.h"
#include <engine/core/state_animator.h>
#include <engine/core/transform.h>
#include <engine/ui/slider.h>

namespace {
// Canvas units of the reference 1125 x 2000 screen.
constexpr float kStripHeight = 300.f;
constexpr float kStripBottom = 40.f;
constexpr float kPotSize = 200.f;
constexpr float kNumberSize = 84.f;
constexpr float kCountSize = 40.f;
constexpr float kBackButtonSize = 140.f;
constexpr float kMargin = 40.f;
constexpr float kRoundButtonSize = 170.f;
constexpr float kBadgeSize = 72.f;
constexpr float kSkipPanelWidth = 460.f;
// Material icons: lightbulb, play, skip-next, fullscreen.
constexpr const char* kBulbGlyph = "\uE0F0";
constexpr const char* kPlayGlyph = "\uE037";
constexpr const char* kSkipGlyph = "\uE044";
constexpr const char* kFullViewGlyph = "\uE5D0";
constexpr const char* kHintRunState = "HintRun";
constexpr const char* kSkipRunState = "PassButtonRun";

// One entry: a round pot with its number, and the count of parts left under it.
HCListItem& MakePaletteEntry(HCListItem::Kind kind, engine::Node& parent) {
    auto& rect = ShellView::Rect(&parent, "Entry");
    rect.SetSizeDelta({HCListItem::kWidth, kStripHeight});
    engine::Node& n = rect.node();
    auto& layout = n.AddComponent<engine::LayoutElement>();
    layout.SetPreferredWidth(HCListItem::kWidth);
    layout.SetPreferredHeight(kStripHeight);

    auto& pot = ShellView::Sized(&n, "Pot", {kPotSize, kPotSize}, {0.f, 20.f});
    ShellView::Card(pot);
    auto& number = ShellView::Label(pot.node(), "Number", {kPotSize, kPotSize}, {}, "", kNumberSize, true);
    number.SetColor(LookHooks::Color("Text"));
    auto& count = ShellView::Label(n, "Count", {HCListItem::kWidth, 60.f}, {0.f, -kStripHeight * 0.5f + 40.f}, "",
                              kCountSize);
    count.SetColor(LookHooks::Color("Text"));

    HCListItem& entry = HCListItem::AddTo(kind, n);
    entry.layout = layout;
    entry.numberLabel = number;
    entry.countLabel = count;
    entry.body = pot;
    auto& button = n.AddComponent<engine::Button>();
    button.OnClick.Add([&entry] { entry.Tap(); }, &entry);
    return entry;
}

HCDecorsList& MakeStrip(engine::Node& canvas) {
    auto& stripRect = ShellView::Rect(&canvas, "DecorsList");
    stripRect.SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    stripRect.SetPivot({0.5f, 0.f});
    stripRect.SetAnchoredPosition({0.f, kStripBottom});
    stripRect.SetSizeDelta({1125.f, kStripHeight});
    engine::Node& strip = stripRect.node();
    ShellView::Fill(stripRect, LookHooks::Color("Card"), ShellView::kCardRadius);
    strip.AddComponent<engine::RectMask2D>();

    auto& contentRect = ShellView::Rect(&strip, "Content");
    contentRect.SetAnchors({0.f, 0.f}, {0.f, 1.f});
    contentRect.SetPivot({0.f, 0.5f});
    contentRect.SetSizeDelta({0.f, 0.f});
    auto& row = contentRect.node().AddComponent<engine::HorizontalLayoutGroup>();
    row.childForceExpandWidth = false;
    row.childAlignment = engine::TextAnchor::MiddleLeft;
    contentRect.node().AddComponent<engine::ContentSizeFitter>().horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;

    auto& scroll = strip.AddComponent<engine::ScrollRect>();
    scroll.SetContent(&contentRect);
    scroll.SetViewport(&stripRect);
    scroll.vertical = false;

    // The tutorial keeps the strip below the screen until it asks for a palette entry.
    strip.AddComponent<HideableAnchoredPanel>().hideDelta = {0.f, -(kStripBottom + kStripHeight + kMargin), 0.f};

    auto& list = strip.AddComponent<HCDecorsList>();
    list.scrollRect = scroll;
    list.content = contentRect.node();
    list.makeEntry = MakePaletteEntry;
    return list;
}

// The round hint button above the strip's right end, with its count badge and the ad marker.
HCSilhoutteHintButton& MakeHintButton(engine::Node& controls) {
    auto& rect = ShellView::Rect(&controls, "HintButton");
    rect.SetAnchors({1.f, 0.f}, {1.f, 0.f});
    rect.SetPivot({1.f, 0.f});
    rect.SetAnchoredPosition({-kMargin, kStripBottom + kStripHeight + kMargin});
    rect.SetSizeDelta({kRoundButtonSize, kRoundButtonSize});
    engine::Node& n = rect.node();
    ShellView::Fill(rect, LookHooks::Color("Card"), kRoundButtonSize * 0.5f);
    auto& bulb = widgets::Icon(n, "Icon", {}, kBulbGlyph, 96.f, {"Accent"});

    auto& badge = ShellView::Sized(&n, "Counter", {kBadgeSize, kBadgeSize},
                                   {kRoundButtonSize * 0.36f, kRoundButtonSize * 0.36f});
    ShellView::Fill(badge, LookHooks::Color("Accent"), kBadgeSize * 0.5f);
    auto& count = ShellView::Label(badge.node(), "Count", {kBadgeSize, kBadgeSize}, {}, "", 44.f, true);
    count.SetColor(LookHooks::Color("OnAccent"));
    auto& plus = ShellView::Label(n, "Plus", {kBadgeSize, kBadgeSize}, {0.f, -kRoundButtonSize * 0.4f}, "+", 44.f, true);
    plus.node().SetActive(false);
    auto& ad = ShellView::Sized(&n, "AdIcon", {kBadgeSize, kBadgeSize}, {-kRoundButtonSize * 0.36f, kRoundButtonSize * 0.36f});
    ShellView::Fill(ad, LookHooks::Color("Card"), kBadgeSize * 0.5f);
    widgets::Icon(ad.node(), "Play", {}, kPlayGlyph, 48.f, {"Accent"});

    auto& animator = n.AddComponent<engine::StateAnimator>();
    animator.AddState(HCSilhoutteHintButton::kIdleState);
    animator.AddState(kHintRunState);
    animator.AddTransition("", HCSilhoutteHintButton::kRunTrigger, kHintRunState);
    animator.SetDefaultState(HCSilhoutteHintButton::kIdleState);
    // The attention look: the bulb nods until the button is back at rest.
    engine::Ref<engine::Text> icon = bulb;
    animator.OnStateEntered.Add(
        [icon, &animator](const std::string& state) {
            if (!icon) return;
            icon->transform().SetLocalScale(glm::vec3(1.f));
            if (state != kHintRunState) return;
            animator.Tweens()
                .To([icon] { return icon ? icon->transform().localScale().x : 1.f; },
                    [icon](float v) {
                        if (icon) icon->transform().SetLocalScale(glm::vec3(v, v, 1.f));
                    },
                    1.18f, 0.35f)
                .Ease(engine::Ease::InOutQuad)
                .Loops(6, engine::LoopType::Yoyo)
                .LinkTo(*icon);
        },
        &animator);

    auto& hint = n.AddComponent<HCSilhoutteHintButton>();
    hint.counterIcon = badge.node();
    hint.plusLabel = plus.node();
    hint.adIcon = ad.node();
    hint.countLabel = count;
    hint.animator = animator;
    auto& button = n.AddComponent<engine::Button>();
    button.OnClick.Add([&hint] { hint.OnButtonClick(); }, &hint);
    return hint;
}

// The countdown under the hint button: it empties while the skip panel waits to come in.
engine::Slider& MakeTimer(engine::Node& controls) {
    auto& rect = ShellView::Rect(&controls, "SkipTimer");
    rect.SetAnchors({1.f, 0.f}, {1.f, 0.f});
    rect.SetPivot({1.f, 0.f});
    rect.SetAnchoredPosition({-kMargin - 20.f, kStripBottom + kStripHeight + kMargin - 28.f});
    rect.SetSizeDelta({kRoundButtonSize - 40.f, 12.f});
    auto& fill = ShellView::Stretch(&rect.node(), "Fill");
    ShellView::Fill(fill, LookHooks::Color("Accent"), 6.f);
    auto& slider = rect.node().AddComponent<engine::Slider>();
    slider.SetFillRect(&fill);
    slider.SetRange(0.f, 1.f);
    slider.SetValueWithoutNotify(0.f);
    rect.node().AddComponent<engine::CanvasGroup>().interactable = false;
    return slider;
}

// The skip panel: slides in from the left edge with one button that offers to color the part.
HCSkipPanel& MakeSkipPanel(engine::Node& controls) {
    auto& rect = ShellView::Rect(&controls, "SkipPanel");
    rect.SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rect.SetPivot({0.f, 0.f});
    rect.SetAnchoredPosition({0.f, kStripBottom + kStripHeight + kMargin});
    rect.SetSizeDelta({kSkipPanelWidth, kRoundButtonSize});
    ShellView::Fill(rect, LookHooks::Color("Card"), kRoundButtonSize * 0.5f);
    auto& side = rect.node().AddComponent<HideableAnchoredPanel>();
    side.hideDelta = {-kSkipPanelWidth - kMargin, 0.f, 0.f};
    side.initHidden = true;
    auto& content = ShellView::Stretch(&rect.node(), "Content");
    auto& contentPanel = content.node().AddComponent<HideableCanvasGroup>();
    content.node().AddComponent<engine::CanvasGroup>();
    auto& icon = widgets::Icon(content.node(), "Icon", {kSkipPanelWidth * 0.5f - kRoundButtonSize * 0.5f - 10.f, 0.f},
                               kSkipGlyph, 96.f, {"Accent"});
    auto& label = ShellView::Label(content.node(), "Label", {kSkipPanelWidth - kRoundButtonSize - 40.f, kRoundButtonSize},
                                   {-kRoundButtonSize * 0.5f + 10.f, 0.f}, LookHooks::Text("SkipSingleItemPrompt_Button"),
                                   44.f, true);
    label.SetColor(LookHooks::Color("Text"));

    auto& animator = rect.node().AddComponent<engine::StateAnimator>();
    animator.AddState(HCSkipPanel::kIdleState);
    animator.AddState(kSkipRunState);
    animator.AddTransition("", HCSkipPanel::kRunTrigger, kSkipRunState);
    animator.SetDefaultState(HCSkipPanel::kIdleState);
    engine::Ref<engine::Text> glyph = icon;
    animator.OnStateEntered.Add(
        [glyph, &animator](const std::string& state) {
            if (!glyph) return;
            glyph->transform().SetLocalScale(glm::vec3(1.f));
            if (state != kSkipRunState) return;
            animator.Tweens()
                .To([glyph] { return glyph ? glyph->transform().localScale().x : 1.f; },
                    [glyph](float v) {
                        if (glyph) glyph->transform().SetLocalScale(glm::vec3(v, v, 1.f));
                    },
                    1.2f, 0.35f)
                .Ease(engine::Ease::InOutQuad)
                .Loops(-1, engine::LoopType::Yoyo)
                .LinkTo(*glyph);
        },
        &animator);

    auto& skip = rect.node().AddComponent<HCSkipPanel>();
    skip.mainPanel = side;
    skip.contentPanel = contentPanel;
    skip.animator = animator;
    auto& button = rect.node().AddComponent<engine::Button>();
    button.OnClick.Add([&skip] { skip.OnClick(); }, &skip);
    return skip;
}

// The region the camera fits the cake into: below the top buttons, above the strip and the hint row.
FocusRect& MakeFocusRect(engine::Node& root) {
    auto& rect = ShellView::Stretch(&root, "FocusRect");
    rect.SetOffsetMin({kMargin, kStripBottom + kStripHeight + kMargin});
    rect.SetOffsetMax({-kMargin, -(kMargin + kBackButtonSize)});
    return rect.node().AddComponent<FocusRect>();
}

engine::Node& MakeSelectMessage(engine::Node& root) {
    auto& rect = ShellView::Rect(&root, "SelectItemMessage");
    rect.SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    rect.SetPivot({0.5f, 0.f});
    rect.SetAnchoredPosition({0.f, kStripBottom + kStripHeight + kMargin * 1.5f + kRoundButtonSize});
    rect.SetSizeDelta({760.f, 120.f});
    ShellView::Fill(rect, LookHooks::Color("Card"), 60.f);
    auto& text = ShellView::Label(rect.node(), "Text", {720.f, 120.f}, {}, LookHooks::Text("SelectItemMessage"), 44.f);
    text.SetColor(LookHooks::Color("Text"));
    rect.node().SetActive(false);
    return rect.node();
}

engine::RectTransform& RoundButton(engine::Node& parent, const char* name, const char* glyph, glm::vec2 anchor,
                                   glm::vec2 position, bool accent) {
    auto& rect = ShellView::Rect(&parent, name);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta({kBackButtonSize, kBackButtonSize});
    ShellView::Fill(rect, LookHooks::Color(accent ? "Accent" : "Card"), kBackButtonSize * 0.5f);
    widgets::Icon(rect.node(), "Icon", {}, glyph, 80.f, {accent ? "OnAccent" : "Accent"});
    return rect;
}
}  // namespace

// The palette strip, for the other level types that show the same one.
HCDecorsList& MakeColoringPaletteStrip(engine::Node& parent) { return MakeStrip(parent); }

engine::Node& BuildColoringUi(engine::Scene& scene, HCUIManager& ui, HCSilhouetteEditor& editor) {
    auto& root = ShellView::Stretch(&scene.root(), "ColoringUI");
    root.node().AddComponent<engine::Canvas>();
    root.node().AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.f;
    FocusRect& focus = MakeFocusRect(root.node());
    auto& controls = ShellView::Stretch(&root.node(), "Controls");
    editor.uiComponents = controls.node().AddComponent<engine::CanvasGroup>();
    // The palette and the buttons stand above the advertising banner while it shows.
    controls.node().AddComponent<RectTransformAdjuster>().rectTransform = controls;

    ui.decorsList = MakeStrip(controls.node());
    ui.hintButton = MakeHintButton(controls.node());
    ui.timerSlider = MakeTimer(controls.node());
    ui.skipPanel = MakeSkipPanel(controls.node());
    ui.selectItemMessage = MakeSelectMessage(controls.node());
    auto& full = RoundButton(controls.node(), "FullViewButton", kFullViewGlyph, {1.f, 1.f}, {-kMargin, -kMargin}, false);
    full.node().AddComponent<engine::Button>().OnClick.Add([&editor] { editor.OnFullViewButtonClick(); }, &editor);

    // Outside the controls, so that a won level can still be left.
    auto& back = RoundButton(root.node(), "BackButton", widgets::icon::Back, {0.f, 1.f}, {kMargin, -kMargin}, true);
    back.node().AddComponent<engine::Button>().OnClick.Add([&editor] { editor.OnExitEventButtonClick(); }, &editor);
    ui.backButton = back.node();
    BuildTutorialLayer(root.node(), ui);

    if (GameCamera* camera = scene.root().GetComponentInChildren<GameCamera>()) {
        auto& adjuster = camera->node().AddComponent<GameCameraAdjuster>();
        adjuster.focusRect = focus;
        engine::Ref<HCSilhouetteEditor> owner = editor;
        adjuster.cakeParts = [owner] {
            GameCameraAdjuster::CakeParts parts;
            if (!owner || !owner->cakeModel) return parts;
            CakeModel& model = *owner->cakeModel;
            for (auto it = model.cakeLayers.rbegin(); it != model.cakeLayers.rend(); ++it)
                if (*it && (*it)->cakeBase) parts.tierBases.push_back(&(*it)->cakeBase->node());
            parts.cake = &model.node();
            parts.plateParent = owner->platePivot.get();
            if (!model.cakeLayers.empty() && model.cakeLayers.front() && model.cakeLayers.front()->layerInfo)
                parts.bottomShape = model.cakeLayers.front()->layerInfo->shape;
            return parts;
        };
        adjuster.carriesNumberLabel = [](const engine::Node& n) { return n.GetComponent<OutlineNumber>() != nullptr; };
        camera->adjuster = adjuster;
    }
    return root.node();
}

// The coloring level's UI: the palette strip along the bottom of the screen,
// its entries, and the back button. Only nodes and looks; the strip, the
// entries and the controller bring the behaviour.

#include <engine/core/engine.h>
#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <engine/core/state_animator.h>
#include <engine/core/transform.h>
#include <engine/ui/canvas.h>
#include <engine/ui/image.h>
#include <engine/ui/layout.h>
#include <engine/ui/mask.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/scroll_rect.h>
#include <engine/ui/selectable.h>
#include <engine/ui/slider.h>
#include <engine/ui/text.h>

#include "app/look/level_dark_material.h"
#include "app/look_hooks.h"
#include "app/scenes/scenes_manager.h"
#include "app/shell_view.h"
#include "app/ui/dropdown_helpers.h"
#include "app/ui/hideable_panel.h"
#include "app/widgets/kit.h"
#include "base/layout_adjusters.h"
#include "cake/layer_info.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/colored_object.h"
#include "cake/live/outline_number.h"
#include "cake/live/tier_parts.h"
#include "camera/bottom_rect_adjuster.h"
#include "camera/game_camera.h"
#include "camera/game_camera_adjuster.h"
#include "coloring/feedback/hc_message.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/hints/hc_side_panel.h"
#include "coloring/hints/hc_silhoutte_hint_button.h"
#include "coloring/palette/hc_decors_list.h"
#include "coloring/tutorial/tutorial_view.h"
#include "coloring/win/replay_mode_panel.h"
#include "coloring/win/win_view_parts.h"

namespace {
// Canvas units of the reference 1125 x 2000 screen.
constexpr float kStripHeight = 330.f;
constexpr float kStripBottom = 40.f;
// A palette entry: its card, the thumbnail with rounded corners, the number badge in the card's
// corner and the progress bar; the card grows and rises while selected and must stay inside the strip.
constexpr glm::vec2 kEntryCard{184.f, 204.f};
constexpr float kEntryRestY = -38.f;
constexpr float kEntryRadius = 36.f;
constexpr float kFrameWidth = 7.f;
constexpr float kIconSize = 160.f;
constexpr float kIconY = 12.f;
constexpr float kIconRadius = 22.f;
constexpr float kProgressWidth = 150.f;
constexpr float kProgressHeight = 12.f;
constexpr float kProgressY = -84.f;
constexpr float kNumberBadge = 60.f;
constexpr glm::vec2 kNumberBadgeAt{-68.f, 78.f};
constexpr float kNumberSize = 38.f;
constexpr float kHeaderWidth = 170.f;
constexpr float kHeaderHeight = 12.f;
constexpr float kHeaderY = -142.f;
constexpr float kBackButtonSize = 140.f;
constexpr float kMargin = 40.f;
// The framing guides' lines.
constexpr float kGuideWidth = 4.f;
constexpr float kRoundButtonSize = 170.f;
constexpr float kBadgeSize = 72.f;
constexpr float kSkipPanelWidth = 520.f;
constexpr float kFocusFrameInset = kMargin + kBackButtonSize;
// Material icons: lightbulb, play, skip-next, fullscreen.
constexpr const char* kBulbGlyph = "\uE0F0";
constexpr const char* kPlayGlyph = "\uE037";
constexpr const char* kSkipGlyph = "\uE044";
constexpr const char* kReplayGlyph = "\uE042";
constexpr const char* kInfoGlyph = "\uE88F";  // the level's info window
// Wide enough that every language's replay notice reads on one line.
constexpr float kReplayPanelWidth = 620.f;
constexpr const char* kHintRunState = "HintRun";
constexpr const char* kSkipRunState = "PassButtonRun";

// One entry: a card with the item's thumbnail, its number in a badge and a progress bar, over an
// accent frame that shows while it is selected.
HCListItem& MakePaletteEntry(HCListItem::Kind kind, engine::Node& parent) {
    auto& rect = ShellView::Rect(&parent, "Entry");
    rect.SetSizeDelta({HCListItem::kWidth, kStripHeight});
    engine::Node& n = rect.node();
    auto& layout = n.AddComponent<engine::LayoutElement>();
    layout.SetPreferredWidth(HCListItem::kWidth);
    layout.SetPreferredHeight(kStripHeight);

    auto& click = ShellView::Stretch(&n, "ClickArea");
    auto& clickImage = widgets::Paint(click, {"Card"});

    // The header keeps its place and its animation but draws nothing: the accent frame alone marks
    // the chosen entry, as one clear indicator rather than a frame and an underline at once.
    auto& header = ShellView::Sized(&n, "Header", {kHeaderWidth, kHeaderHeight}, {0.f, kHeaderY});

    auto& body = ShellView::Sized(&n, "Content", kEntryCard, {0.f, kEntryRestY});
    auto& content = body.node().AddComponent<engine::CanvasGroup>();
    auto& frame = ShellView::Sized(&body.node(), "Point", kEntryCard + glm::vec2(kFrameWidth * 2.f), {});
    widgets::Paint(frame, {"Accent"}, kEntryRadius + kFrameWidth);
    auto& point = frame.node().AddComponent<engine::CanvasGroup>();
    auto& card = ShellView::Stretch(&body.node(), "Card");
    widgets::Card(card).cornerRadius = kEntryRadius;
    auto& iconRect = ShellView::Sized(&body.node(), "Icon", {kIconSize, kIconSize}, {0.f, kIconY});
    auto& icon = iconRect.node().AddComponent<engine::UiImage>();
    icon.preserveAspect = true;
    icon.cornerRadius = kIconRadius;
    icon.raycastTarget = false;
    // A backdrop's picture shows a whole view rather than an item.
    LevelDarkMaterial::OnStudioPaper(iconRect.node(), kind == HCListItem::Kind::Background);
    // Shown once the thumbnail has arrived.
    iconRect.node().SetActive(false);

    auto& track = ShellView::Sized(&body.node(), "Progress", {kProgressWidth, kProgressHeight}, {0.f, kProgressY});
    widgets::Paint(track, {"ProgressBar_Back"}, kProgressHeight * 0.5f);
    auto& fillRect = ShellView::Stretch(&track.node(), "Fill");
    auto& fill = widgets::Paint(fillRect, {"ProgressBar_Fill"}, kProgressHeight * 0.5f);
    fill.type = engine::UiImage::Type::Filled;
    fill.fillMethod = engine::UiImage::FillMethod::Horizontal;
    fill.fillOrigin = engine::UiImage::Origin::Left;
    fill.SetFillAmount(0.f);
    auto& flashRect = ShellView::Stretch(&track.node(), "Flash");
    widgets::Paint(flashRect, {"OnAccent"}, kProgressHeight * 0.5f);
    auto& flash = flashRect.node().AddComponent<engine::CanvasGroup>();
    auto& indicator = track.node().AddComponent<HCCountIndicator>();
    indicator.fill = fill;
    indicator.flash = flash;

    auto& badge = ShellView::Sized(&body.node(), "ColorNumber", {kNumberBadge, kNumberBadge}, kNumberBadgeAt);
    widgets::Paint(badge, {"Accent"}, kNumberBadge * 0.5f);
    auto& number = widgets::Label(badge.node(), "Number", {kNumberBadge, kNumberBadge}, {}, {""}, kNumberSize,
                                  {"OnAccent"}, true, engine::TextAnchor::MiddleCenter);

    HCListItem& entry = HCListItem::AddTo(kind, n);
    entry.layout = layout;
    entry.content = content;
    entry.body = body;
    entry.header = header;
    entry.point = point;
    entry.icon = icon;
    entry.countIndicator = indicator;
    entry.colorNumber = badge.node();
    entry.numberLabel = number;
    entry.clickArea = clickImage;
    auto& button = n.AddComponent<engine::Button>();
    button.OnClick.Add([&entry] { entry.OnButtonClick(); }, &entry);
    return entry;
}

HCDecorsList& MakeStrip(engine::Node& canvas) {
    // Docked on the banner, or on the screen's bottom without one: the dock reaches down to
    // the controls' bottom, and a little under the banner's edge so that no row of pixels is left
    // half covered, so no band of the cake shows under it when the view comes close. Its entries
    // keep to the upper kStripHeight.
    constexpr float kTuck = 4.f;
    constexpr float kDockedHeight = kStripBottom + kTuck + kStripHeight;
    auto& dockRect = ShellView::Rect(&canvas, "DecorsList");
    dockRect.SetAnchors({0.f, 0.f}, {1.f, 0.f});
    dockRect.SetPivot({0.5f, 0.f});
    dockRect.SetAnchoredPosition({0.f, -kTuck});
    dockRect.SetSizeDelta({0.f, kDockedHeight});
    engine::Node& dock = dockRect.node();
    // Clear, but it keeps taps on the dock off the cake.
    dock.AddComponent<engine::UiImage>().SetColor({0.f, 0.f, 0.f, 0.f});
    // The sheet spans the screen however few entries are left, so that the last numbers stand in
    // the middle of the dock rather than on a small card of their own. Rounded at the top only:
    // its lower corners run on below the screen.
    auto& sheet = ShellView::Rect(&dock, "Sheet");
    sheet.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    sheet.SetOffsetMin({0.f, -ShellView::kCardRadius});
    sheet.SetOffsetMax({0.f, 0.f});
    widgets::Paint(sheet, {"Card"}, ShellView::kCardRadius).raycastTarget = false;

    // The strip itself, as wide as its entries up to the dock's width, in the dock's middle.
    auto& stripRect = ShellView::Rect(&dock, "Strip");
    stripRect.SetAnchors({0.5f, 0.f}, {0.5f, 1.f});
    stripRect.SetPivot({0.5f, 0.5f});
    stripRect.SetSizeDelta({1125.f, 0.f});
    engine::Node& strip = stripRect.node();
    strip.AddComponent<engine::RectMask2D>();

    auto& contentRect = ShellView::Rect(&strip, "Content");
    contentRect.SetAnchors({0.f, (kStripBottom + kTuck) / kDockedHeight}, {0.f, 1.f});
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

    // The tutorial keeps the dock below the screen until it asks for a palette entry.
    dock.AddComponent<HideableAnchoredPanel>().hideDelta = {
        0.f, -(kStripBottom + kStripHeight + kMargin), 0.f};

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
    widgets::Raise(widgets::Paint(rect, {"Card"}, kRoundButtonSize * 0.5f));
    auto& bulb = widgets::Icon(n, "Icon", {}, kBulbGlyph, 96.f, {"Accent"});

    auto& badge = ShellView::Sized(&n, "Counter", {kBadgeSize, kBadgeSize},
                                   {kRoundButtonSize * 0.36f, kRoundButtonSize * 0.36f});
    widgets::Paint(badge, {"Accent"}, kBadgeSize * 0.5f);
    auto& count = widgets::Label(badge.node(), "Count", {kBadgeSize, kBadgeSize}, {}, {""}, 44.f, {"OnAccent"}, true,
                                 engine::TextAnchor::MiddleCenter);
    auto& plus = widgets::Label(n, "Plus", {kBadgeSize, kBadgeSize}, {0.f, -kRoundButtonSize * 0.4f}, {""}, 44.f,
                                {"Accent"}, true, engine::TextAnchor::MiddleCenter);
    plus.SetText("+");
    plus.node().SetActive(false);
    auto& ad = ShellView::Sized(&n, "AdIcon", {kBadgeSize, kBadgeSize}, {-kRoundButtonSize * 0.36f, kRoundButtonSize * 0.36f});
    widgets::Paint(ad, {"Card"}, kBadgeSize * 0.5f);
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
    auto& button = widgets::PressTint(n.AddComponent<engine::Button>());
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
    // The wait empties along a soft track, so the bar reads as time running out; both show only
    // while the wait runs.
    widgets::Paint(ShellView::Stretch(&rect.node(), "Track"), {"AccentSoft"}, 6.f);
    auto& fill = ShellView::Stretch(&rect.node(), "Fill");
    widgets::Paint(fill, {"Accent"}, 6.f);
    auto& slider = rect.node().AddComponent<engine::Slider>();
    slider.SetFillRect(&fill);
    slider.SetRange(0.f, 1.f);
    slider.SetValueWithoutNotify(0.f);
    auto& group = rect.node().AddComponent<engine::CanvasGroup>();
    group.interactable = false;
    group.alpha = 0.f;
    return slider;
}

// The skip panel: slides in from the left edge with one button that offers to color the part.
HCSkipPanel& MakeSkipPanel(engine::Node& controls) {
    auto& rect = ShellView::Rect(&controls, "SkipPanel");
    rect.SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rect.SetPivot({0.f, 0.f});
    rect.SetAnchoredPosition({0.f, kStripBottom + kStripHeight + kMargin});
    rect.SetSizeDelta({kSkipPanelWidth, kRoundButtonSize});
    // Raised as the hint button beside it: on the canvas, which is the card's own colour in the
    // dark scheme, only the shadow shows the panel.
    widgets::Raise(widgets::Paint(rect, {"Card"}, kRoundButtonSize * 0.5f));
    auto& side = rect.node().AddComponent<HideableAnchoredPanel>();
    side.hideDelta = {-kSkipPanelWidth - kMargin, 0.f, 0.f};
    side.initHidden = true;
    auto& content = ShellView::Stretch(&rect.node(), "Content");
    auto& contentPanel = content.node().AddComponent<HideableCanvasGroup>();
    content.node().AddComponent<engine::CanvasGroup>();
    auto& icon = widgets::Icon(content.node(), "Icon", {kSkipPanelWidth * 0.5f - kRoundButtonSize * 0.5f - 10.f, 0.f},
                               kSkipGlyph, 96.f, {"Accent"});
    widgets::Label(content.node(), "Label", {kSkipPanelWidth - kRoundButtonSize - 40.f, kRoundButtonSize},
                   {-kRoundButtonSize * 0.5f + 10.f, 0.f}, {"SkipSingleItemPrompt_Button"}, 44.f, {"Text"}, true,
                   engine::TextAnchor::MiddleCenter);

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
    auto& button = widgets::PressTint(rect.node().AddComponent<engine::Button>());
    button.OnClick.Add([&skip] { skip.OnClick(); }, &skip);
    return skip;
}

// The replay-mode notice: slides in from the left edge under the back button; a tap explains it.
ReplayModePanel& MakeReplayModePanel(engine::Node& root) {
    auto& rect = ShellView::Rect(&root, "ReplayModePanel");
    rect.SetAnchors({0.f, 1.f}, {0.f, 1.f});
    rect.SetPivot({0.f, 1.f});
    rect.SetAnchoredPosition({0.f, -(kMargin * 2.f + kBackButtonSize)});
    rect.SetSizeDelta({kReplayPanelWidth, kBackButtonSize});
    widgets::Card(rect).cornerRadius = kBackButtonSize * 0.5f;
    auto& side = rect.node().AddComponent<HideableAnchoredPanel>();
    side.hideDelta = {-kReplayPanelWidth - kMargin, 0.f, 0.f};
    side.initHidden = true;
    widgets::Icon(rect.node(), "Icon", {kReplayPanelWidth * 0.5f - kBackButtonSize * 0.5f - 10.f, 0.f}, kReplayGlyph,
                  80.f, {"Accent"});
    widgets::Label(rect.node(), "Label", {kReplayPanelWidth - kBackButtonSize - 60.f, kBackButtonSize},
                   {-kBackButtonSize * 0.5f + 20.f, 0.f}, {"SilhoutteLevel_ReplayModeLabel"}, 44.f, {"Text"}, true,
                   engine::TextAnchor::MiddleCenter);
    auto& panel = rect.node().AddComponent<ReplayModePanel>();
    panel.mainPanel = side;
    rect.node().AddComponent<engine::Button>().OnClick.Add([&panel] { panel.OnClick(); }, &panel);
    return panel;
}

// The region the camera fits the cake into: below the top buttons, above the strip and the hint row.
// It lies in an area that rises with the controls while a banner shows, so the cake is framed
// above the lifted strip rather than behind it. Within that area a frame leaves the top buttons'
// height clear at the top and, to match, at the bottom: the frame's middle is the screen's, so a
// picture framed in the whole frame stands in the middle, and the camera's bottom margins are
// measured from the frame's bottom edge.
FocusRect& MakeFocusRect(engine::Node& root) {
    auto& area = ShellView::Stretch(&root, "FocusArea");
    auto& lift = area.node().AddComponent<RectTransformAdjuster>();
    lift.rectTransform = area;
    auto& frame = ShellView::Stretch(&area.node(), "FocusFrame");
    frame.SetOffsetMin({0.f, kFocusFrameInset});
    frame.SetOffsetMax({0.f, -kFocusFrameInset});
    auto& rect = ShellView::Stretch(&frame.node(), "FocusRect");
    rect.SetOffsetMin({kMargin, kStripBottom + kStripHeight + kMargin});
    rect.SetOffsetMax({-kMargin, -(kMargin + kBackButtonSize)});
    auto& focus = rect.node().AddComponent<FocusRect>();
    focus.adjuster = &lift;
    return focus;
}

HCMessage& MakeSelectMessage(engine::Node& root) {
    auto& rect = ShellView::Rect(&root, "SelectItemMessage");
    rect.SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    rect.SetPivot({0.5f, 0.f});
    rect.SetAnchoredPosition({0.f, kStripBottom + kStripHeight + kMargin * 1.5f + kRoundButtonSize});
    rect.SetSizeDelta({760.f, 120.f});
    // The message fades as a whole; its holder stays on to run the fades.
    auto& content = ShellView::Stretch(&rect.node(), "Content");
    // Drawn in the ink's colour with the paper's letters, like the lobby's tooltips: a pill of the
    // canvas's own colour would vanish into it and leave the words over the cake's lines.
    widgets::Raise(widgets::Paint(content, {"Text"}, 60.f));
    // One line in the pill: a long translation shrinks rather than wrapping past its rounded ends.
    widgets::Label(content.node(), "Text", {680.f, 120.f}, {}, {"SelectItemMessage"}, 44.f,
                   {"Card"}, false, engine::TextAnchor::MiddleCenter)
        .SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    auto& message = rect.node().AddComponent<HCMessage>();
    message.content = content.node().AddComponent<engine::CanvasGroup>();
    return message;
}

// A developer's framing guides for pictures of a level, on keys: G shows lines at the thirds and C
// a cross through the middle, each hiding the level's controls while it shows.
void MakeCompositionGuides(engine::Node& root, engine::Node& controls) {
    auto& guides = ShellView::Stretch(&root, "CompositionGuides");
    auto line = [](engine::Node& parent, const char* name, glm::vec2 at, bool vertical) {
        auto& rect = ShellView::Rect(&parent, name);
        rect.SetAnchors(vertical ? glm::vec2(at.x, 0.f) : glm::vec2(0.f, at.y),
                        vertical ? glm::vec2(at.x, 1.f) : glm::vec2(1.f, at.y));
        rect.SetSizeDelta(vertical ? glm::vec2(kGuideWidth, 0.f) : glm::vec2(0.f, kGuideWidth));
        widgets::Paint(rect, {"Accent"}).raycastTarget = false;
    };
    auto& grid = ShellView::Stretch(&guides.node(), "Grid");
    for (float third : {1.f / 3.f, 2.f / 3.f}) {
        line(grid.node(), "Column", {third, 0.f}, true);
        line(grid.node(), "Row", {0.f, third}, false);
    }
    auto& cross = ShellView::Stretch(&guides.node(), "Cross");
    line(cross.node(), "Column", {0.5f, 0.f}, true);
    line(cross.node(), "Row", {0.f, 0.5f}, false);
    auto& toggle = guides.node().AddComponent<CrossAndrGridToggle>();
    toggle.gridObj = grid.node();
    toggle.crossObj = cross.node();
    toggle.sceneUI = controls;
}

engine::RectTransform& RoundButton(engine::Node& parent, const char* name, const char* glyph, glm::vec2 anchor,
                                   glm::vec2 position, bool accent) {
    auto& rect = ShellView::Rect(&parent, name);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta({kBackButtonSize, kBackButtonSize});
    widgets::Raise(widgets::Paint(rect, {accent ? "Accent" : "Card"}, kBackButtonSize * 0.5f));
    widgets::Icon(rect.node(), "Icon", {}, glyph, 80.f, {accent ? "OnAccent" : "Accent"});
    return rect;
}
}  // namespace

// The palette strip, for the other level types that show the same one.
HCDecorsList& MakeColoringPaletteStrip(engine::Node& parent) { return MakeStrip(parent); }

engine::Node& BuildColoringUi(engine::Scene& scene, HCUIManager& ui, HCSilhouetteEditor& editor) {
    auto& root = ShellView::Stretch(&scene.root(), "ColoringUI");
    root.node().AddComponent<engine::Canvas>();
    // The banner's height is converted to canvas units by the same rule, so the controls rise by
    // exactly the banner's drawn height on any screen shape.
    root.node().AddComponent<engine::CanvasScaler>().matchByAspect = true;
    FocusRect& focus = MakeFocusRect(root.node());
    auto& controls = ShellView::Stretch(&root.node(), "Controls");
    editor.uiComponents = controls.node().AddComponent<engine::CanvasGroup>();
    // The palette and the buttons stand above the advertising banner while it shows, and above
    // the screen's bottom inset without one.
    controls.node().AddComponent<BottomRectAdjuster>();

    ui.decorsList = MakeStrip(controls.node());
    ui.hintButton = MakeHintButton(controls.node());
    ui.timerSlider = MakeTimer(controls.node());
    ui.skipPanel = MakeSkipPanel(controls.node());
    ui.selectItemMessage = MakeSelectMessage(controls.node());
    auto& full = RoundButton(controls.node(), "FullViewButton", widgets::icon::FullView, {1.f, 1.f}, {-kMargin, -kMargin}, false);
    widgets::PressTint(full.node().AddComponent<engine::Button>()).OnClick.Add([&editor] { editor.OnFullViewButtonClick(); }, &editor);
    // The studio's info window on the level (its ids, previews and tools) and the framing guides
    // are a developer's: beside the full view, in the top row that the cake's framing keeps clear.
    const bool developer = engine::Engine::Get().options().developer;
    if (developer) {
        auto& info = RoundButton(controls.node(), "CakeInfoButton", kInfoGlyph, {1.f, 1.f},
                                 {-(kMargin * 2.f + kBackButtonSize), -kMargin}, false);
        widgets::PressTint(info.node().AddComponent<engine::Button>()).OnClick.Add(
            [&editor] { editor.OnCakeInfoButtonClick(); }, &editor);
    }

    // Outside the controls, so that a won level can still be left.
    auto& back = RoundButton(root.node(), "BackButton", widgets::icon::Back, {0.f, 1.f}, {kMargin, -kMargin}, true);
    widgets::PressTint(back.node().AddComponent<engine::Button>())
        .OnClick.Add([&editor] { editor.OnExitEventButtonClick(); }, &editor);
    ui.backButton = back.node();
    ui.replayModePanel = MakeReplayModePanel(root.node());
    BuildTutorialLayer(root.node(), ui);
    if (developer) MakeCompositionGuides(root.node(), controls.node());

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
        adjuster.showsLater = &ColoredObject::ShowsLater;
        camera->adjuster = adjuster;
        // The cake is framed above the palette strip, not behind it, and once won between the
        // win window's message and its buttons, which would otherwise cover its top and foot.
        camera->bottomOffset = kStripBottom + kStripHeight - kFocusFrameInset;
        camera->winTopOffset = win_view::kTopBandBottom + kMargin * 0.5f - kFocusFrameInset;
        camera->winBottomOffset = win_view::kButtonsTop + kMargin * 4.f - kFocusFrameInset;
    }
    return root.node();
}

// The win window: a sunburst message with the row of level dots, the top
// panel with the player level, and the buttons at the bottom. There is no
// backdrop: the won cake turns behind it.
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "app/look/ui_palette.h"
#include "app/templates.h"
#include "app/ui/hideable_panel.h"
#include "app/widgets/kit.h"
#include "base/safe_area.h"
#include "coloring/win/coloring_windows.h"
#include "coloring/win/episode_complete_animation.h"
#include "coloring/win/episode_complete_mark.h"
#include "coloring/win/flash_image.h"
#include "coloring/win/flying_image.h"
#include "coloring/win/points.h"
#include "coloring/win/rays_animation.h"
#include "coloring/win/score_progress.h"
#include "coloring/win/win_view_parts.h"
#include "coloring/win/win_window_with_animation.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_particles.h"
#include "levels/designed_by_button.h"

namespace {

using engine::Node;
using widgets::TextKey;

// The message stands where the top panel follows it, in the band above the won cake's frame, so
// the player sees what they finished all the while the message shows.
constexpr float kMessageY = 0.f;  // in the top band
constexpr glm::vec2 kMessageSize{960.f, 260.f};
constexpr glm::vec2 kBadgeAt{-330.f, 0.f};  // the same place as the top panel's level badge
constexpr float kTextX = 110.f;
constexpr glm::vec2 kTextSize{560.f, 110.f};
constexpr float kRaysScale = 0.42f;
constexpr int kRays = 12;
constexpr int kDots = 10;
constexpr float kDot = 30.f;
constexpr float kDotSpacing = 22.f;
// The message waits while the camera flies back from the player's last view, which may be close
// in, so that it comes in over the top band once the finished cake has cleared it.
constexpr float kMessageDelay = 0.6f;

// A fan of white rays on an accent disc, turning behind the message's badge.
RaysAnimation& Sunburst(Node& parent) {
    auto& root = widgets::Box(parent, "Rays", {600.f, 600.f}, kBadgeAt);
    root.node().transform().SetLocalScale(glm::vec3(kRaysScale, kRaysScale, 1.f));
    auto& group = root.node().AddComponent<engine::CanvasGroup>();
    auto& disc = widgets::Box(root.node(), "Glow", {440.f, 440.f});
    auto& glow = widgets::Paint(disc, {"Accent"}, 220.f);
    glow.raycastTarget = false;
    auto& pivot = widgets::Box(root.node(), "Pivot", {0.f, 0.f});
    auto& rays = root.node().AddComponent<RaysAnimation>();
    // The rays start as the message comes in.
    rays.delay = kMessageDelay;
    rays.pivot = pivot.node();
    rays.canvasGroup = group;
    for (int i = 0; i < kRays; ++i) {
        auto& arm = widgets::Box(pivot.node(), "Arm" + std::to_string(i), {0.f, 0.f});
        arm.node().transform().SetLocalRotation(
            glm::quat(glm::radians(glm::vec3(0.f, 0.f, i * 360.f / kRays))));
        auto& ray = widgets::Box(arm.node(), "Ray", {56.f, 220.f}, {0.f, 0.f});
        ray.SetPivot({0.5f, 0.f});
        auto& image = ray.node().AddComponent<engine::UiImage>();
        image.cornerRadius = 28.f;
        image.raycastTarget = false;
        image.SetColor({1.f, 1.f, 1.f, 0.f});
        rays.rays.emplace_back(&image);
    }
    return rays;
}

// The card the message sits on, so that it reads over any cake.
void MessageCard(Node& panel) {
    auto& card = widgets::Box(panel, "Card", kMessageSize);
    widgets::Card(card).raycastTarget = false;
}

HideableCanvasGroup& Panel(Node& parent, const std::string& name, glm::vec2 size, glm::vec2 at) {
    auto& rt = widgets::Box(parent, name, size, at);
    // Invisible from the start: a panel shown in the frame that activates it is drawn once
    // before its first frame hides it for its show delay.
    rt.node().AddComponent<engine::CanvasGroup>().alpha = 0.f;
    auto& panel = rt.node().AddComponent<HideableCanvasGroup>();
    panel.initHidden = true;
    return panel;
}

// The row of level dots; a dot per level, hidden where the episode is shorter.
HideableCanvasGroup& DotsRow(Node& parent) {
    auto& panel = Panel(parent, "points", {kDots * kDot + (kDots - 1) * kDotSpacing, kDot * 2.f},
                        {kTextX, kMessageY - 75.f});
    panel.showDelay = kMessageDelay;
    panel.node().SetActive(false);
    auto& row = panel.node().AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = kDotSpacing;
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    auto& points = panel.node().AddComponent<Points>();
    points.completedColor = UIPalette::GetColor("Accent");
    for (int i = 0; i < kDots; ++i) {
        auto& dot = widgets::Box(panel.node(), "Point" + std::to_string(i), {kDot, kDot});
        // Plain images: the row sets their alpha itself. They wear the lit color, so that a done
        // level's dot reads as lit and a level still to play as the same dot, faint.
        auto& image = dot.node().AddComponent<engine::UiImage>();
        image.cornerRadius = kDot * 0.5f;
        image.raycastTarget = false;
        image.SetColor(points.completedColor);
        points.points.emplace_back(&image);
    }
    return panel;
}

HideableCanvasGroup& LevelMessage(Node& parent) {
    auto& panel = Panel(parent, "levelCompleteMessage", kMessageSize, {0.f, kMessageY});
    panel.showDelay = kMessageDelay;
    panel.node().SetActive(false);
    MessageCard(panel.node());
    RaysAnimation& rays = Sunburst(panel.node());
    auto& badge = widgets::Box(panel.node(), "Check", {110.f, 110.f}, kBadgeAt);
    auto& back = widgets::Paint(badge, {"Card"}, 55.f);
    back.raycastTarget = false;
    back.shadow.color = UIPalette::GetColor("CardShadow");
    back.shadow.blur = 14.f;
    back.shadow.offset = {0.f, -5.f};
    widgets::Icon(badge.node(), "Icon", {}, widgets::icon::Check, 70.f, {"Accent"});
    widgets::Label(panel.node(), "title", kTextSize, {kTextX, 35.f},
                   TextKey{"WinWindow_LevelComplete"}, 80.f, {"Text"}, true,
                   engine::TextAnchor::MiddleCenter);
    engine::Ref<RaysAnimation> ref(rays);
    panel.OnShowStart.Add(
        [ref] {
            if (!ref) return;
            ref->Show();
            ref->Play();
        },
        &rays);
    return panel;
}

HideableCanvasGroup& EpisodeMessage(Node& parent, engine::Text** titleOut,
                                    EpisodeCompleteAnimation** animOut) {
    auto& panel = Panel(parent, "episodeCompleteMessage", kMessageSize, {0.f, kMessageY});
    panel.showDelay = kMessageDelay;
    panel.node().SetActive(false);
    auto& anim = panel.node().AddComponent<EpisodeCompleteAnimation>();

    MessageCard(panel.node());
    auto& level = widgets::Box(panel.node(), "LevelItems", kMessageSize);
    anim.levelItemsCanvasGroup = level.node().AddComponent<engine::CanvasGroup>();
    RaysAnimation& rays = Sunburst(level.node());
    auto& check = widgets::Box(level.node(), "Check", {110.f, 110.f}, kBadgeAt);
    widgets::Paint(check, {"Card"}, 55.f).raycastTarget = false;
    widgets::Icon(check.node(), "Icon", {}, widgets::icon::Check, 70.f, {"Accent"});
    widgets::Label(level.node(), "title", kTextSize, {kTextX, 35.f},
                   TextKey{"WinWindow_LevelComplete"}, 80.f, {"Text"}, true,
                   engine::TextAnchor::MiddleCenter);

    auto& episode = widgets::Box(panel.node(), "EpisodeItems", kMessageSize);
    anim.episodeItemsCanvasGroup = episode.node().AddComponent<engine::CanvasGroup>();
    anim.episodeItemsCanvasGroup->alpha = 0.f;
    // The trophy waits to fill in the accent's soft tint: a finale about to light, not a badge
    // that is off.
    anim.completeMark = &win_view::EpisodeBadge(episode.node(), kBadgeAt, 190.f, "AccentSoft");
    widgets::Label(episode.node(), "subtitle", {kTextSize.x, 60.f}, {kTextX, 70.f},
                   TextKey{"WinWindow_EpisodeComplete"}, widgets::kBodySize, {"TextSecondary"},
                   true, engine::TextAnchor::MiddleCenter);
    *titleOut =
        &widgets::Label(episode.node(), "episodeTitle", {kTextSize.x, 100.f}, {kTextX, -5.f},
                        TextKey{""}, 72.f, {"Accent"}, true, engine::TextAnchor::MiddleCenter);
    engine::Ref<RaysAnimation> ref(rays);
    panel.OnShowStart.Add(
        [ref] {
            if (!ref) return;
            ref->Show();
            ref->Play();
        },
        &rays);
    *animOut = &anim;
    return panel;
}

// The top panel: the level badge, its caption and the bar, with the stars that celebrate a rise.
HideableCanvasGroup& TopPanel(Node& parent, WinWindowWithAnimation& window) {
    auto& panel = Panel(parent, "topPanel", {960.f, 250.f}, {0.f, kMessageY});
    auto& card = widgets::Box(panel.node(), "Card", {960.f, 250.f});
    widgets::Card(card);
    const glm::vec2 badgeAt{-330.f, 0.f};

    auto& flying = widgets::Box(card.node(), "FlyingStars", {0.f, 0.f}, badgeAt);
    window.flyingStarsGroup = flying.node().AddComponent<engine::CanvasGroup>();
    auto& flyer =
        widgets::Icon(flying.node(), "FlyingStar", {}, win_view::kStarGlyph, 70.f, {"Accent"});
    flyer.node().AddComponent<engine::CanvasGroup>();
    flyer.node().AddComponent<FlyingImage>();
    window.sourceFlyingStar = flyer.node();

    auto& sparks = widgets::Box(card.node(), "StarParticles", {10.f, 10.f}, badgeAt);
    auto& particles = sparks.node().AddComponent<engine::ParticleSystem>();
    particles.playOnAwake = false;
    particles.looping = false;
    particles.duration = 0.4f;
    particles.emissionRate = 0.f;
    particles.burstCount = 26;
    particles.coneAngle = 180.f;
    particles.startSpeed = 420.f;
    particles.startSize = 22.f;
    particles.startLifetime = 0.9f;
    particles.gravityModifier = 0.f;
    particles.startColor = UIPalette::GetColor("Accent");
    particles.endColor = {1.f, 0.85f, 0.4f, 0.f};
    sparks.node().AddComponent<engine::UiParticles>();
    window.starParticles = particles;

    constexpr float kBadge = 170.f;
    ScoreLevelLabel& badge = win_view::LevelBadge(card.node(), badgeAt, kBadge);
    // The flash stars shine on the badge, over its disc and under its number: fully grown, a
    // star's em is the badge's diameter, so the flash keeps to the badge and never reaches out
    // over the card's edge or the cake. The shine is a lighter pink, not white, so that the
    // white number stays legible while a star passes beneath it.
    constexpr float kFlashStar = kBadge / WinWindowWithAnimation::kFlashStarScale;
    auto& flashing = widgets::Box(badge.node(), "FlashingStars", {0.f, 0.f});
    flashing.node().SetAsFirstSibling();
    window.flashingStarsGroup = flashing.node().AddComponent<engine::CanvasGroup>();
    auto& star = widgets::Icon(flashing.node(), "FlashStar", {}, win_view::kStarGlyph, kFlashStar,
                               {"WinWindow_BadgeShine"});
    star.node().GetComponent<engine::RectTransform>()->SetSizeDelta({kFlashStar, kFlashStar});
    star.node().AddComponent<engine::CanvasGroup>();
    star.node().AddComponent<FlashImage>();
    window.sourceFlashStar = star.node();
    auto& bar = win_view::LevelBar(card.node(), {560.f, 40.f}, {110.f, -40.f});
    auto& caption = widgets::Label(card.node(), "label", {560.f, 80.f}, {110.f, 40.f}, TextKey{""},
                                   56.f, {"Text"}, true);
    auto progress = std::make_unique<ScoreProgress>();
    progress->scoreLevelLabel = badge;
    progress->label = caption;
    progress->progress = bar;
    window.scoreProgress =
        static_cast<ScoreProgress&>(card.node().AddComponent(std::move(progress)));
    return panel;
}

void Buttons(Node& parent, WinWindowWithAnimation& window, engine::Button** continueOut,
             engine::Button** exitOut, engine::Button** shareOut, engine::Button** saveOut,
             DesignedByButton** creditOut) {
    // The buttons and the designer's credit below them stand above the banner while one is shown.
    auto& aboveBanner = win_view::AboveBanner(parent);
    auto& panel = Panel(aboveBanner.node(), "buttonsPanel",
                        {1125.f, win_view::kButtonsTop - win_view::kButtonsBottom}, {});
    auto& rt = *panel.node().GetComponent<engine::RectTransform>();
    rt.SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    rt.SetPivot({0.5f, 0.f});
    rt.SetAnchoredPosition({0.f, win_view::kButtonsBottom});
    panel.node().SetActive(false);
    window.buttonsPanel = panel;
    auto& layout = panel.node().AddComponent<engine::VerticalLayoutGroup>();
    layout.childAlignment = engine::TextAnchor::LowerCenter;
    layout.spacing = win_view::kButtonsSpacing;
    layout.childControlWidth = layout.childControlHeight = false;
    layout.childForceExpandWidth = layout.childForceExpandHeight = false;
    window.bottomButtons = layout;

    *continueOut =
        &widgets::PillButton(panel.node(), "ContinueButton", {680.f, win_view::kContinueHeight}, {},
                             TextKey{"Button_Continue"});
    constexpr float kIcon = win_view::kIconButtonSize;
    constexpr float kIconStep = kIcon + 70.f;
    auto& icons = widgets::Box(panel.node(), "IconButtons", {680.f, kIcon});
    *exitOut = &widgets::IconButton(icons.node(), "ExitButton", kIcon, {-kIconStep, 0.f},
                                    win_view::kHomeGlyph);
    *shareOut =
        &widgets::IconButton(icons.node(), "ShareButton", kIcon, {0.f, 0.f}, win_view::kShareGlyph);
    *saveOut = &widgets::IconButton(icons.node(), "SaveButton", kIcon, {kIconStep, 0.f},
                                    win_view::kSaveGlyph);
    auto& line = widgets::Box(panel.node(), "designedByLine", {1000.f, win_view::kCreditHeight});
    window.designedByLine = line.node();
    *creditOut = &win_view::DesignedByRow(line.node());
}

Node& BuildWinWindow(Node* parent) {
    Node& rootNode = parent ? parent->AddChild(WinWindowWithAnimation::kName)
                            : engine::CreateNode(WinWindowWithAnimation::kName);
    auto& root = rootNode.AddComponent<engine::RectTransform>();
    root.StretchToParent();
    auto& back = widgets::Box(rootNode, "background", {});
    back.StretchToParent();
    back.node().AddComponent<SafeAreaBleed>();
    auto& backGroup = back.node().AddComponent<engine::CanvasGroup>();
    // Clear, but it keeps taps off the cake.
    back.node().AddComponent<engine::UiImage>().SetColor({0.f, 0.f, 0.f, 0.f});
    auto& outside = back.node().AddComponent<engine::Button>();
    outside.transition = engine::Selectable::Transition::None;
    auto& content = widgets::Box(rootNode, "container", {});
    content.StretchToParent();
    auto& contentGroup = content.node().AddComponent<engine::CanvasGroup>();

    auto made = std::make_unique<WinWindowWithAnimation>();
    WinWindowWithAnimation& window = *made;
    window.background = backGroup;
    window.container = contentGroup;
    // The message and the top panel hang from the top edge, whatever the screen's height.
    auto& band = widgets::Box(content.node(), "topBand", {0.f, win_view::kTopBandHeight});
    band.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    band.SetPivot({0.5f, 1.f});
    band.SetAnchoredPosition({0.f, -win_view::kTopBandMargin});
    window.levelCompleteMessagePanel = LevelMessage(band.node());
    engine::Text* episodeTitle = nullptr;
    EpisodeCompleteAnimation* anim = nullptr;
    window.episodeCompleteMessagePanel = EpisodeMessage(band.node(), &episodeTitle, &anim);
    window.episodeCompleteMessage = episodeTitle;
    window.episodeCompleteAnimation = anim;
    window.points = DotsRow(band.node());
    window.topPanel = TopPanel(band.node(), window);
    engine::Button *cont = nullptr, *exit = nullptr, *share = nullptr, *save = nullptr;
    DesignedByButton* credit = nullptr;
    Buttons(content.node(), window, &cont, &exit, &share, &save, &credit);
    rootNode.AddComponent(std::move(made));
    cont->OnClick.Add([&window] { window.OnContinueButtonClick(); }, &window);
    exit->OnClick.Add([&window] { window.OnExitButtonClick(); }, &window);
    share->OnClick.Add([&window] { window.OnShareButtonClick(); }, &window);
    save->OnClick.Add([&window] { window.OnSaveButtonClick(); }, &window);
    outside.OnClick.Add([&window] { window.OnOutsideClick(); }, &window);
    (void)credit;
    return rootNode;
}

}  // namespace

void RegisterWinWindowTemplate() {
    Templates::Register("Windows/WinWindowWithAnimation", BuildWinWindow);
}

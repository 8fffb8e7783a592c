#include "coloring/win/win_view_parts.h"

#include <memory>

#include "app/look/ui_palette.h"
#include "app/widgets/kit.h"
#include "base/layout_adjusters.h"
#include "coloring/win/episode_complete_mark.h"
#include "coloring/win/score_progress.h"
#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "levels/designed_by_button.h"

namespace win_view {

using widgets::TextKey;

ScoreLevelLabel& LevelBadge(engine::Node& parent, glm::vec2 at, float diameter) {
    auto& rt = widgets::Box(parent, "ScoreLevelLabel", {diameter, diameter}, at);
    // A deeper pink than the accent in Dark, so that the flash stars' lighter pink reads on the
    // disc while the white number keeps three to one over the brightest of them.
    auto& back = widgets::Paint(rt, {"WinWindow_BadgeDisc"}, diameter * 0.5f);
    back.raycastTarget = false;
    back.shadow.color = UIPalette::GetColor("CardShadow");
    back.shadow.blur = 24.f;
    back.shadow.offset = {0.f, -8.f};
    auto& number = widgets::Label(rt.node(), "level", {diameter, diameter}, {}, TextKey{""}, diameter * 0.45f,
                                  {"OnAccent"}, true, engine::TextAnchor::MiddleCenter);
    auto badge = std::make_unique<ScoreLevelLabel>();
    badge->level = number;
    return static_cast<ScoreLevelLabel&>(rt.node().AddComponent(std::move(badge)));
}

engine::UiImage& LevelBar(engine::Node& parent, glm::vec2 size, glm::vec2 at) {
    auto& track = widgets::Box(parent, "ProgressTrack", size, at);
    widgets::Paint(track, {"ProgressBar_Back"}, size.y * 0.5f).raycastTarget = false;
    auto& fillRect = widgets::Box(track.node(), "Progress", size);
    auto& fill = widgets::Paint(fillRect, {"ProgressBar_Fill"}, size.y * 0.5f);
    fill.raycastTarget = false;
    fill.type = engine::UiImage::Type::Filled;
    fill.fillMethod = engine::UiImage::FillMethod::Horizontal;
    fill.fillOrigin = engine::UiImage::Origin::Left;
    fill.SetFillAmount(0.f);
    return fill;
}

EpisodeCompleteMark& EpisodeBadge(engine::Node& parent, glm::vec2 at, float diameter,
                                  const char* track) {
    auto& rt = widgets::Box(parent, "EpisodeCompleteMark", {diameter, diameter}, at);
    auto radial = [&](const char* name, float size, widgets::ColorKey color, bool clockwise) -> engine::UiImage& {
        auto& r = widgets::Box(rt.node(), name, {size, size});
        auto& image = widgets::Paint(r, color, size * 0.5f);
        image.raycastTarget = false;
        image.type = engine::UiImage::Type::Filled;
        image.fillMethod = engine::UiImage::FillMethod::Radial360;
        image.fillOrigin = engine::UiImage::Origin::Top;
        image.fillClockwise = clockwise;
        return image;
    };
    auto& trackRect = widgets::Box(rt.node(), "Track", {diameter, diameter});
    widgets::Paint(trackRect, {track}, diameter * 0.5f).raycastTarget = false;
    auto& flash = radial("glowFlash", diameter + 36.f, {"AccentSoft"}, true);
    auto& mask = radial("glowMask", diameter, {track}, false);
    auto& mark = radial("markImage", diameter, {"Accent"}, true);
    widgets::Icon(rt.node(), "Trophy", {}, kTrophyGlyph, diameter * 0.5f, {"OnAccent"});
    auto badge = std::make_unique<EpisodeCompleteMark>();
    badge->markImage = mark;
    badge->glowMask = mask;
    badge->glowFlash = flash;
    auto& made = static_cast<EpisodeCompleteMark&>(rt.node().AddComponent(std::move(badge)));
    made.UpdateImages();
    return made;
}

engine::RectTransform& AboveBanner(engine::Node& parent) {
    auto& box = widgets::Box(parent, "aboveBanner", {});
    box.StretchToParent();
    // Windows stand inside the safe area already.
    box.node().AddComponent<RectTransformAdjuster>().insideSafeArea = true;
    return box;
}

// Between the credit's prefix and the designer's name, in canvas units.
constexpr float kCreditGap = 15.f;

DesignedByButton& DesignedByRow(engine::Node& parent) {
    // The row clips the credit and unrolls it from the middle each time it is shown.
    if (!parent.GetComponent<engine::RectMask2D>()) parent.AddComponent<engine::RectMask2D>();
    if (!parent.GetComponent<DesignedByButtonAnimator>()) parent.AddComponent<DesignedByButtonAnimator>();
    auto& pill = widgets::Box(parent, "DesignedByButton", {640.f, 90.f});
    auto& back = widgets::Paint(pill, {"PillButtonSecondary_Normal"}, 45.f);
    auto& button = pill.node().AddComponent<engine::Button>();
    button.SetTargetGraphic(&back);
    // The prefix and the name read as one line in the middle of the pill, however long the prefix
    // is in the player's language: the prefix takes its word's width, the name the width it is
    // resized to, and the row centres the two.
    auto& line = pill.node().AddComponent<engine::HorizontalLayoutGroup>();
    line.childAlignment = engine::TextAnchor::MiddleCenter;
    line.spacing = kCreditGap;
    line.childControlWidth = line.childControlHeight = false;
    line.childForceExpandWidth = line.childForceExpandHeight = false;
    auto& prefix = widgets::Label(pill.node(), "prefix", {300.f, 80.f}, {}, TextKey{"WinWindow_DesignedBy"},
                                  widgets::kSmallSize, {"TextSecondary"}, false, engine::TextAnchor::MiddleRight);
    prefix.node().AddComponent<engine::ContentSizeFitter>().horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& name = widgets::Label(pill.node(), "designerName", {300.f, 80.f}, {}, TextKey{""},
                                widgets::kSmallSize, {"Accent"}, true, engine::TextAnchor::MiddleLeft);
    auto credit = std::make_unique<DesignedByButton>();
    credit->designerName = name;
    credit->prefixLabel = prefix;
    auto& made = static_cast<DesignedByButton&>(pill.node().AddComponent(std::move(credit)));
    button.OnClick.Add([&made] { made.OpenPage(); }, &made);
    return made;
}

}  // namespace win_view

// The cake matching panel: the target's picture and the score, in the top
// left corner beside the tool column, sliding off to the left when hidden.
#include <engine/core/node.h>
#include <engine/ui/image.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include "app/look/level_dark_material.h"
#include "app/look/palette_widgets.h"
#include "app/look_hooks.h"
#include "designer/tools/cake_matcher.h"
#include "designer/tools/designer_tools_ui.h"
#include "designer/tools/matching_panel.h"
#include "designer/tools/tool_view_kit.h"

namespace {
namespace kit = ToolViewKit;
constexpr glm::vec2 kNormal{380.f, kMatchingPanelBottom - kMatchingPanelTop};
constexpr glm::vec2 kScaled{760.f, 800.f};
constexpr float kEdge = 30.f;
constexpr float kPeek = 90.f;              // what stays in view of a hidden panel
constexpr float kToolColumnRight = 150.f;  // the tool column's right edge
}  // namespace

MatchingPanel& BuildMatchingPanel(engine::Node& canvas) {
    auto& root = ShellView::Stretch(&canvas, "CakeMatching");
    root.node().AddComponent<CakeMatcher>();

    auto& container = ShellView::Rect(&root.node(), "Container");
    // Top left, beside the tool column, so that the designer's own buttons on the right stay free.
    container.SetAnchors({0.f, 1.f}, {0.f, 1.f});
    container.SetPivot({0.f, 1.f});
    const glm::vec2 shown{kToolColumnRight + kEdge, -kMatchingPanelTop};
    container.SetAnchoredPosition(shown);
    container.SetSizeDelta(kNormal);
    ShellView::Card(container);

    auto& picture = ShellView::Rect(&container.node(), "TargetThumbnail");
    picture.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    picture.SetOffsetMin({20.f, 84.f});
    picture.SetOffsetMax({-20.f, -20.f});
    auto& image = picture.node().AddComponent<engine::UiImage>();
    image.preserveAspect = true;
    // The target level's colored picture, seen at dusk in the dark scheme as the lobby shows it.
    picture.node().AddComponent<UIPaletteImageMaterial>().DarkMaterial = LevelDarkMaterial::Dusk();
    auto& thumbnailButton = picture.node().AddComponent<engine::Button>();
    thumbnailButton.transition = engine::Selectable::Transition::None;

    auto& score = ShellView::Rect(&container.node(), "Score");
    score.SetAnchors({0.f, 0.f}, {1.f, 0.f});
    score.SetPivot({0.5f, 0.f});
    score.SetSizeDelta({0.f, 74.f});
    score.SetAnchoredPosition({34.f, 8.f});
    auto& label = kit::Caption(score.node(), "ScoreLabel", {300.f, 64.f}, {}, "", 32.f, true);
    // The score stands on the panel's card, whose colour follows the scheme: so does the score's.
    label.node().AddComponent<UIPaletteText>().colorKey = "Text";
    label.rectTransform().SetAnchors({0.f, 0.f}, {1.f, 1.f});
    label.rectTransform().SetSizeDelta({-80.f, 0.f});
    score.node().SetActive(false);

    auto& refresh =
        kit::SmallButton(container.node(), "RefreshButton", {70.f, 70.f}, {0.f, 0.f}, "\u21BB");
    auto& refreshRect = *refresh.node().GetComponent<engine::RectTransform>();
    refreshRect.SetAnchors({0.f, 0.f}, {0.f, 0.f});
    refreshRect.SetAnchoredPosition({48.f, 44.f});
    auto& hide =
        kit::SmallButton(container.node(), "HideButton", {70.f, 70.f}, {0.f, 0.f}, "\u2039");
    auto& hideRect = *hide.node().GetComponent<engine::RectTransform>();
    hideRect.SetAnchors({1.f, 1.f}, {1.f, 1.f});
    hideRect.SetAnchoredPosition({-45.f, -45.f});
    auto& show =
        kit::SmallButton(container.node(), "ShowButton", {70.f, 70.f}, {0.f, 0.f}, "\u203A", true);
    auto& showRect = *show.node().GetComponent<engine::RectTransform>();
    showRect.SetAnchors({1.f, 1.f}, {1.f, 1.f});
    showRect.SetAnchoredPosition({-45.f, -45.f});

    auto& panel = container.node().AddComponent<MatchingPanel>();
    panel.cakeMatcher = *root.node().GetComponent<CakeMatcher>();
    panel.container = container;
    panel.shownPosition = shown;
    panel.hiddenPosition = {shown.x - (kNormal.x - kPeek), shown.y};
    panel.scaledHiddenPos = {shown.x - (kScaled.x - kPeek), shown.y};
    panel.normalSize = kNormal;
    panel.scaledSize = kScaled;
    panel.scoreLabel = label;
    panel.scoreObj = score.node();
    panel.targetThumbnail = image;
    panel.thumbnailButton = thumbnailButton;
    panel.refreshButton = refresh;
    panel.hideButton = hide;
    panel.showButton = show;
    return panel;
}

// The episode-complete window: a card with the episode badge, a title and the
// player's level bar, over a backdrop drawn for each color scheme.
#include "app/templates.h"
#include "app/widgets/kit.h"
#include "coloring/win/episode_complete_mark.h"
#include "coloring/win/episode_complete_window.h"
#include "coloring/win/score_progress.h"
#include "coloring/win/win_view_parts.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace {

using engine::Node;
using widgets::TextKey;

constexpr glm::vec2 kCard{940.f, 1000.f};

Node& BuildEpisodeCompleteWindow(Node* parent) {
    auto frame = widgets::MakeDialogFrame(parent, EpisodeCompleteWindow::kName, kCard);
    Node& card = frame.container->node();
    // One backdrop a scheme, behind the card's content. Each is the card's own shape in the
    // scheme's dialog surface, so the finale reads as the one card every other window is, with
    // no second panel or rim of another colour inside it.
    auto backdrop = [&card](const char* name) -> engine::RectTransform& {
        auto& rt = widgets::Box(card, name, kCard);
        widgets::Paint(rt, {"Ground"}, widgets::kCardRadius).raycastTarget = false;
        return rt;
    };
    auto& light = backdrop("lightBack");
    auto& dark = backdrop("darkBack");

    EpisodeCompleteMark& badge = win_view::EpisodeBadge(card, {0.f, 170.f}, 360.f);
    badge.SetValue(1.f);
    widgets::Title(card, {860.f, 120.f}, {0.f, -110.f}, TextKey{"WinWindow_EpisodeComplete"});
    ScoreLevelLabel& level = win_view::LevelBadge(card, {-300.f, -320.f}, 150.f);
    auto& caption =
        widgets::Label(card, "label", {520.f, 70.f}, {90.f, -285.f}, TextKey{""}, widgets::kBodySize, {"Text"}, true);
    auto& bar = win_view::LevelBar(card, {520.f, 36.f}, {90.f, -355.f});
    auto progress = std::make_unique<ScoreProgress>();
    progress->scoreLevelLabel = level;
    progress->label = caption;
    progress->progress = bar;
    auto& score = static_cast<ScoreProgress&>(card.AddComponent(std::move(progress)));

    auto made = std::make_unique<EpisodeCompleteWindow>();
    made->background = frame.background;
    made->container = frame.containerGroup;
    made->lightBack = light.node();
    made->darkBack = dark.node();
    made->progress = score;
    EpisodeCompleteWindow& window = *made;
    frame.root->node().AddComponent(std::move(made));
    frame.outside->OnClick.Add([&window] { window.OnOutsideClick(); }, &window);
    return window.node();
}

}  // namespace

void RegisterEpisodeCompleteWindowTemplate() {
    Templates::Register("Windows/EpisodeCompleteWindow", BuildEpisodeCompleteWindow);
}

// The replay window: a card at the bottom over the finished cake, above any
// banner, with the color-again pill, the share button and the designer credit.
#include "app/templates.h"
#include "app/widgets/kit.h"
#include "coloring/win/replay_window.h"
#include "coloring/win/win_view_parts.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "levels/designed_by_button.h"
#include "base/safe_area.h"

namespace {

using engine::Node;
using widgets::TextKey;

// Builds the node tree, then the window component, then the button handlers. Without a parent the
// root is created as a free-standing node.
Node& BuildReplayWindow(Node* parent) {
    Node& rootNode = parent ? parent->AddChild(ReplayWindow::kName) : engine::CreateNode(ReplayWindow::kName);
    auto& root = rootNode.AddComponent<engine::RectTransform>();
    root.StretchToParent();
    auto& back = widgets::Box(rootNode, "background", {});
    back.StretchToParent();
    back.node().AddComponent<SafeAreaBleed>();
    auto& backGroup = back.node().AddComponent<engine::CanvasGroup>();
    // The card and the credit stand above the banner while one is shown, as the win window's do.
    auto& content =
        widgets::Box(win_view::AboveBanner(rootNode).node(), "container", {1125.f, 620.f});
    // Both anchors and the pivot sit at the bottom center, so the box keeps its own size and its
    // lower edge stays 40 units above the bottom of its holder.
    content.SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    content.SetPivot({0.5f, 0.f});
    content.SetAnchoredPosition({0.f, 40.f});
    auto& contentGroup = content.node().AddComponent<engine::CanvasGroup>();
    auto& layout = content.node().AddComponent<engine::VerticalLayoutGroup>();
    // With the credit shown, the column needs 330 + 40 + 90 = 460 of the 620 units; lower
    // alignment leaves the spare 160 above the card.
    layout.childAlignment = engine::TextAnchor::LowerCenter;
    layout.spacing = 40.f;
    // The layout only places its children: card and row keep the sizes given to them below.
    layout.childControlWidth = layout.childControlHeight = false;
    layout.childForceExpandWidth = layout.childForceExpandHeight = false;

    auto& card = widgets::Box(content.node(), "Card", {980.f, 330.f});
    widgets::Card(card);
    widgets::Title(card.node(), {900.f, 100.f}, {0.f, 90.f}, TextKey{"ReplayWindow_Title"});
    // The shift to the left leaves room for the share button on the same line.
    auto& restart = widgets::PillButton(card.node(), "RestartButton", {600.f, 150.f}, {-110.f, -60.f},
                                        TextKey{"ReplayWindow_Restart"});
    auto& share = widgets::IconButton(card.node(), "ShareButton", 140.f, {320.f, -60.f}, win_view::kShareGlyph);
    auto& row = widgets::Box(content.node(), "designedByRow", {1000.f, 90.f});
    DesignedByButton& credit = win_view::DesignedByRow(row.node());

    // The references are filled in before the component joins the node, so they are in place for
    // whatever runs on attaching or starting.
    auto made = std::make_unique<ReplayWindow>();
    made->background = backGroup;
    made->container = contentGroup;
    made->minScale = 1.f;
    made->bottomButtons = layout;
    made->designedByRow = row.node();
    made->designedByButton = credit;
    // Taken before the move, which empties the pointer but leaves the window at the same address.
    ReplayWindow& window = *made;
    rootNode.AddComponent(std::move(made));
    // The handlers hold a bare reference, so they must not run once the window is gone.
    restart.OnClick.Add([&window] { window.OnRestartButtonClick(); }, &window);
    share.OnClick.Add([&window] { window.OnShareButtonClick(); }, &window);
    return rootNode;
}

}  // namespace

void RegisterReplayWindowTemplate() { Templates::Register("Windows/ReplayWindow", BuildReplayWindow); }

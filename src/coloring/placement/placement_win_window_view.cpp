// The placement level's win window: a card with a check, the win title and a
// Continue button back to the level list. Neither a tap outside nor the back
// key closes it: the level's own buttons are gone by then, so Continue is the
// way out.
#include <engine/core/node.h>
#include <engine/ui/canvas.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/selectable.h>

#include <memory>

#include "app/scenes/scenes_manager.h"
#include "app/templates.h"
#include "app/widgets/kit.h"
#include "app/windows/center_window.h"
#include "coloring/placement/hc_editor.h"

namespace {

using widgets::TextKey;

constexpr glm::vec2 kCard{900.f, 760.f};
constexpr glm::vec2 kPill{560.f, 140.f};

class PlacementWinWindow : public engine::Cloneable<PlacementWinWindow, CenterWindow> {
  public:
    void OnOutsideClick() override {}
};

engine::Node& BuildPlacementWinWindow(engine::Node* parent) {
    auto frame = widgets::MakeDialogFrame(parent, "WinWindow", kCard);
    engine::Node& card = frame.container->node();
    widgets::Icon(card, "Icon", {0.f, kCard.y / 2 - 150.f}, widgets::icon::Check, 150.f, {"Accent"});
    widgets::Title(card, {800.f, 120.f}, {0.f, 0.f}, TextKey{"WinWindow_LevelComplete"});
    auto& next = widgets::PillButton(card, "ContinueButton", kPill, {0.f, -kCard.y / 2 + 130.f},
                                     TextKey{"Button_Continue"}, true);
    auto made = std::make_unique<PlacementWinWindow>();
    made->background.Reset(frame.background);
    made->container.Reset(frame.containerGroup);
    PlacementWinWindow& window = *made;
    frame.root->node().AddComponent(std::move(made));
    next.OnClick.Add([] { ScenesManager::LoadScene("LevelList"); }, &window);
    frame.outside->OnClick.Add([&window] { window.OnOutsideClick(); }, &window);
    return window.node();
}

}  // namespace

void RegisterPlacementWinWindow() { Templates::Register("Windows/WinWindow", BuildPlacementWinWindow); }

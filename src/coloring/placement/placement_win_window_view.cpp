// The placement level's win window: a card along the screen's foot with a
// check, the win title and a Continue button back to the level list, under
// the finished cake, which no scrim dims. Neither a tap outside nor the back
// key closes it: the level's own buttons are gone by then, so Continue is the
// way out.
#include <engine/core/node.h>
#include <engine/ui/canvas.h>
#include <engine/ui/image.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/selectable.h>

#include <memory>

#include "app/look/palette_widgets.h"
#include "app/scenes/scenes_manager.h"
#include "app/templates.h"
#include "app/widgets/kit.h"
#include "app/windows/center_window.h"
#include "coloring/placement/hc_editor.h"

namespace {

using widgets::TextKey;

constexpr float kFootMargin = 40.f;
constexpr glm::vec2 kCard{900.f, kPlacementWinCardTop - kFootMargin};
constexpr glm::vec2 kPill{560.f, 140.f};

class PlacementWinWindow : public engine::Cloneable<PlacementWinWindow, CenterWindow> {
  public:
    void OnOutsideClick() override {}
};

engine::Node& BuildPlacementWinWindow(engine::Node* parent) {
    auto frame =
        widgets::MakeDialogFrame(parent, "WinWindow", kCard, {0.f, kFootMargin + kCard.y / 2});
    widgets::PinToBottom(*frame.container);
    // The backdrop still takes the taps outside the card, but shows nothing.
    engine::Node& backdrop = frame.background->node();
    if (auto* look = backdrop.GetComponent<UIPaletteImage>()) engine::DestroyImmediate(*look);
    if (auto* scrim = backdrop.GetComponent<engine::UiImage>())
        scrim->SetColor({0.f, 0.f, 0.f, 0.f});
    engine::Node& card = frame.container->node();
    // With no scrim between, the dialogs' ground would be the scene's own color round the cake:
    // the card takes the face of the cards that stand on a scene, as the coloring win's does.
    if (auto* face = card.GetComponent<UIPaletteImage>()) {
        face->colorKey = "Card";
        face->Refresh();
    }
    widgets::Icon(card, "Icon", {0.f, kCard.y / 2 - 80.f}, widgets::icon::Check, 100.f, {"Accent"});
    widgets::Title(card, {800.f, 110.f}, {0.f, 20.f}, TextKey{"WinWindow_LevelComplete"});
    auto& next = widgets::PillButton(card, "ContinueButton", kPill, {0.f, -kCard.y / 2 + 110.f},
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

void RegisterPlacementWinWindow() {
    Templates::Register("Windows/WinWindow", BuildPlacementWinWindow);
}

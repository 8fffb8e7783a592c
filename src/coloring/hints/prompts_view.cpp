// The prompts of the hint button and the skip panel: a card with a title, a
// message and one button that raises AdPrompt::OnWatchAd and closes it.

#include <engine/core/node.h>
#include <engine/ui/canvas.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include <memory>

#include "app/templates.h"
#include "app/widgets/kit.h"
#include "app/windows/center_window.h"
#include "coloring/hints/hc_side_panel.h"
#include "services/ads/ad_prompt.h"

namespace {
using widgets::TextKey;

constexpr glm::vec2 kCard{900.f, 700.f};
constexpr glm::vec2 kPill{520.f, 130.f};

// The texts arrive as localisation keys wrapped in TextKey, so callers pass key names and not
// display text. The returned node is the dialog root, which carries both the CenterWindow and the
// AdPrompt.
engine::Node& BuildPrompt(engine::Node* parent, const char* name, const char* title, const char* message,
                          const char* button, const char* glyph) {
    auto frame = widgets::MakeDialogFrame(parent, name, kCard);
    engine::Node& card = frame.container->node();
    // Vertical positions count from the card's centre, so with a height of 700 the top edge is at
    // 350: the icon sits at 230, the title at 100 and the watch button at -230.
    widgets::Icon(card, "Icon", {0.f, kCard.y / 2 - 120.f}, glyph, 110.f, {"Accent"});
    widgets::Title(card, {800.f, 110.f}, {0.f, kCard.y / 2 - 250.f}, TextKey{title});
    widgets::Label(card, "Message", {780.f, 160.f}, {0.f, -20.f}, TextKey{message}, widgets::kBodySize, {"Text"}, false,
                   engine::TextAnchor::MiddleCenter);
    auto& watch = widgets::PillButton(card, "WatchButton", kPill, {0.f, -kCard.y / 2 + 120.f}, TextKey{button}, true);
    auto& closeButton = widgets::IconButton(card, "CloseButton", 96.f, {kCard.x / 2 - 70.f, kCard.y / 2 - 70.f},
                                            widgets::icon::Close);

    // The window gets its background and container before it is attached. The reference is taken
    // before the move, because `made` is empty afterwards.
    auto made = std::make_unique<CenterWindow>();
    made->background.Reset(frame.background);
    made->container.Reset(frame.containerGroup);
    CenterWindow& window = *made;
    frame.root->node().AddComponent(std::move(made));
    auto& prompt = frame.root->node().AddComponent<AdPrompt>();
    // Window and prompt sit on the same root node, which is why the callbacks can hold plain
    // references to them.
    prompt.close = [&window] { window.Close(); };
    watch.OnClick.Add([&prompt] { prompt.OnWatchButtonClick(); }, &prompt);
    closeButton.OnClick.Add([&window] { window.Close(); }, &window);
    // A tap beside the card goes through OnOutsideClick, so the window decides what it does, while
    // the close button closes directly.
    frame.outside->OnClick.Add([&window] { window.OnOutsideClick(); }, &window);
    return window.node();
}
}  // namespace

// Call this after the ad services have registered their templates, since the check for an existing
// AdPrompt is made once, here.
void RegisterHintPrompts() {
    Templates::Register("Windows/SkipSingleItemPrompt", [](engine::Node* p) -> engine::Node& {
        return BuildPrompt(p, HCSkipPanel::kPrompt, "SkipSingleItemPrompt_Title", "SkipSingleItemPrompt_Message",
                           "SkipSingleItemPrompt_Button", "\uE044");
    });
    // The ad offer itself belongs to the ad services; this one stands in only while they register none.
    if (!Templates::Has("Windows/AdPrompt"))
        Templates::Register("Windows/AdPrompt", [](engine::Node* p) -> engine::Node& {
            return BuildPrompt(p, "AdPrompt", "AdPrompt_Title", "AdPrompt_Message", "AdPrompt_Button", "\uE037");
        });
}

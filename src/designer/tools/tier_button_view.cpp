/*
 * Builds one round button as a stack of circles: a card that takes the taps, an accent disc over
 * it, a smaller card disc inside that one so that just a rim of accent shows, and a centred label
 * on top. The button's node is left inactive, so a copy has to be activated before it appears.
 */
#include "designer/tools/tier_button_view.h"

#include <engine/core/node.h>
#include <engine/ui/image.h>
#include <engine/ui/layout.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include "app/look_hooks.h"
#include "app/widgets/kit.h"

namespace {
constexpr float kRing = 16.f;        // canvas units of the accent ring, both sides together
constexpr float kShadowBlur = 18.f;  // canvas units
}  // namespace

engine::Button& BuildTierButton(engine::Node& list, float side) {
    engine::Node& node = list.AddChild("LayerButton");
    node.SetActive(false);
    auto& rect = node.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({side, side});
    auto& element = node.AddComponent<engine::LayoutElement>();
    element.SetPreferredWidth(side);
    element.SetPreferredHeight(side);
    auto& back = widgets::Paint(rect, {"Card"}, side / 2);
    back.shadow.color = LookHooks::Color("CardShadow");
    back.shadow.blur = kShadowBlur;
    auto& selected = widgets::Box(node, "Selected", {side, side});
    widgets::Paint(selected, {"Accent"}, side / 2).raycastTarget = false;
    // The inner disc is a child of the accent disc, so both show and hide together. With a side of
    // 100 it is 84 across with a radius of 50 - 8 = 42, again a full circle, and leaves 8 units of
    // accent all round.
    auto& inner = widgets::Box(selected.node(), "Inner", {side - kRing, side - kRing});
    widgets::Paint(inner, {"Card"}, side / 2 - kRing / 2).raycastTarget = false;
    widgets::Label(node, "Label", {side, side}, {}, widgets::TextKey{""}, widgets::kBodySize, {"Text"}, true,
                   engine::TextAnchor::MiddleCenter);
    auto& button = node.AddComponent<engine::Button>();
    button.SetTargetGraphic(&back);
    return button;
}

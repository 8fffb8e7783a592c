// The decorations the seasonal skins bring ("UISkin/<skin>/<name>"): the
// winter skin scatters snowflakes behind the lobby's title. The default skin
// brings none, so its places stay empty.
#include "app/look/skin_decor_view.h"

#include "app/look/skin_widgets.h"
#include "app/templates.h"
#include "app/widgets/kit.h"
#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

constexpr const char* kSnowflake = "\uEB3B";

struct Flake {
    glm::vec2 anchor;  // across the place, 0..1
    float size;
};

// Loosely round the title, clear of its letters and of the player's level badge at the row's
// start: on the left they keep to the gap before the cake mark and the strip under the badge.
constexpr Flake kFlakes[] = {
    {{0.04f, 0.16f}, 30.f}, {{0.17f, 0.19f}, 40.f}, {{0.30f, 0.70f}, 44.f}, {{0.335f, 0.27f}, 30.f},
    {{0.78f, 0.58f}, 44.f}, {{0.83f, 0.86f}, 30.f}, {{0.88f, 0.42f}, 40.f}, {{0.95f, 0.74f}, 58.f},
};

engine::Node& BuildWinterLobbyHeaderDecor(engine::Node* parent) {
    auto& place = parent ? parent->AddChild(UISkinPrefab::kLobbyHeaderDecor)
                         : engine::CreateNode(UISkinPrefab::kLobbyHeaderDecor);
    place.AddComponent<engine::RectTransform>().StretchToParent();
    int i = 0;
    for (const Flake& f : kFlakes) {
        auto& flake = widgets::Icon(place, "Snowflake" + std::to_string(i++), {}, kSnowflake,
                                    f.size, {"Skin_Snowflake"});
        flake.rectTransform().SetAnchors(f.anchor, f.anchor);
        flake.rectTransform().SetAnchoredPosition({0.f, 0.f});
    }
    return place;
}

}  // namespace

void RegisterSkinDecorTemplates() {
    Templates::Register("UISkin/Winter/LobbyHeaderDecor", BuildWinterLobbyHeaderDecor);
}

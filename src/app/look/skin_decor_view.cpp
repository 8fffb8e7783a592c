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

constexpr const char* kSnowflake = "\uE3EB";

struct Flake {
    glm::vec2 anchor;  // across the place, 0..1
    float size;
};

// Loosely around the title, clear of its middle, and none below the place's lower third,
// where the category tabs sit.
constexpr Flake kFlakes[] = {
    {{0.06f, 0.78f}, 58.f}, {{0.15f, 0.52f}, 40.f}, {{0.24f, 0.86f}, 30.f}, {{0.30f, 0.60f}, 48.f},
    {{0.70f, 0.62f}, 46.f}, {{0.77f, 0.88f}, 32.f}, {{0.86f, 0.55f}, 40.f}, {{0.94f, 0.80f}, 56.f},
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
    Templates::Register(std::string("UISkin/Winter/") + UISkinPrefab::kLobbyHeaderDecor,
                        BuildWinterLobbyHeaderDecor);
}

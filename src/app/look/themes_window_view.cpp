// The themes window: a title, one preview card per scheme and the OK pill.
#include "app/look/themes_window.h"
#include "app/look/ui_palette.h"
#include "app/templates.h"
#include "app/widgets/kit.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace {

using engine::Node;
using widgets::TextKey;

constexpr glm::vec2 kCard{980.f, 1240.f};
constexpr glm::vec2 kItem{400.f, 660.f};
constexpr float kItemY = -30.f;
// The inner card behind the two items, a margin wider than they stand.
constexpr glm::vec2 kPanel{900.f, kItem.y + 80.f};
constexpr float kPanelRadius = 56.f;
constexpr const char* kBackKey = "ThemesWindow_Back";
constexpr float kBorder = 12.f;
// Where the lobby's Settings tab sits: the last of three tabs along the bottom (share of the width, units up).
constexpr float kSettingsTabX = 5.f / 6.f;
constexpr float kSettingsTabY = 90.f;

// A small picture of the game in one scheme: its ground, a card, a title bar and an accent pill.
void Preview(Node& parent, int scheme) {
    auto color = [scheme](const char* key) { return UIPalette::GetColor(key, scheme); };
    auto& screen = widgets::Box(parent, "Preview", {kItem.x - 2 * kBorder, kItem.y - 150.f}, {0.f, 60.f});
    auto& ground = screen.node().AddComponent<engine::UiImage>();
    ground.SetColor(color("Ground"));
    ground.cornerRadius = 36.f;
    ground.raycastTarget = false;
    auto paint = [&](const char* name, glm::vec2 size, glm::vec2 at, const char* key, float radius) {
        auto& rt = widgets::Box(screen.node(), name, size, at);
        auto& image = rt.node().AddComponent<engine::UiImage>();
        image.SetColor(color(key));
        image.cornerRadius = radius;
        image.raycastTarget = false;
        return &image;
    };
    auto* card = paint("Card", {300.f, 300.f}, {0.f, 20.f}, "Card", 28.f);
    card->shadow.color = color("CardShadow");
    card->shadow.blur = 18.f;
    card->shadow.offset = {0.f, -6.f};
    paint("Bar", {300.f, 36.f}, {0.f, 215.f}, "Text", 18.f);
    for (int i = 0; i < 3; ++i) paint("Line", {220.f, 22.f}, {-20.f, 110.f - i * 60.f}, "Divider", 11.f);
    paint("Pill", {220.f, 60.f}, {0.f, -195.f}, "Accent", 30.f);
}

Node& Item(Node& parent, const char* name, int scheme, float x, const char* glyph, TextKey label,
           ThemesWindowItem** out) {
    auto& rt = widgets::Box(parent, name, kItem, {x, kItemY});
    auto& border = rt.node().AddComponent<engine::UiImage>();
    border.cornerRadius = 48.f;
    auto& inner = widgets::Box(rt.node(), "Inner", kItem - glm::vec2(2 * kBorder), {});
    // Flat on its border: a shadow would dim the border's color.
    widgets::Card(inner).shadow = {};
    Preview(inner.node(), scheme);
    widgets::Icon(inner.node(), "Icon", {-120.f, -kItem.y / 2 + 60.f}, glyph, 56.f);
    widgets::Label(inner.node(), "Name", {230.f, 80.f}, {40.f, -kItem.y / 2 + 60.f}, label, widgets::kBodySize,
                   {"Text"}, true);
    auto& button = rt.node().AddComponent<engine::Button>();
    button.transition = engine::Selectable::Transition::None;
    auto& item = rt.node().AddComponent<ThemesWindowItem>();
    item.colorSchemeName = UIPalette::colorSchemes()[static_cast<std::size_t>(scheme)].name;
    item.border.Reset(&border);
    button.OnClick.Add([&item] { item.SetColorScheme(); }, &item);
    *out = &item;
    return rt.node();
}

Node& BuildThemesWindow(Node* parent) {
    auto frame = widgets::MakeDialogFrame(parent, ThemesWindow::kName, kCard);
    Node& card = frame.container->node();
    // The window is the dialog surface every window wears; behind the two schemes lies a light
    // picture in both schemes, which the dark scheme draws through its dark material as an inner
    // card. It casts no shadow: through that material a shadow would turn light.
    auto& backdrop =
        widgets::Paint(widgets::Box(card, "Back", kPanel, {0.f, kItemY}), {kBackKey}, kPanelRadius);
    backdrop.raycastTarget = false;
    widgets::Title(card, {880.f, 110.f}, {0.f, kCard.y / 2 - 110.f}, TextKey{"ThemesWindow_Title"});
    widgets::Label(card, "message", {860.f, 90.f}, {0.f, kCard.y / 2 - 210.f}, TextKey{"ThemesWindow_Message"},
                   widgets::kSmallSize, {"TextSecondary"}, false, engine::TextAnchor::MiddleCenter);
    ThemesWindowItem* light = nullptr;
    ThemesWindowItem* dark = nullptr;
    Item(card, "LightItem", UIPalette::kLight, -215.f, widgets::icon::LightMode, TextKey{"PaletteName_Light"}, &light);
    Item(card, "DarkItem", UIPalette::kDark, 215.f, widgets::icon::DarkMode, TextKey{"PaletteName_Dark"}, &dark);
    auto& ok = widgets::PillButton(card, "OkButton", {520.f, 140.f}, {0.f, -kCard.y / 2 + 120.f}, TextKey{"Button_Ok"});
    // The first-time window shrinks into the lobby's Settings tab, where the look can be changed later.
    auto& target = widgets::Box(frame.root->node(), "minimizeTarget", {10.f, 10.f});
    target.SetAnchors({kSettingsTabX, 0.f}, {kSettingsTabX, 0.f});
    target.SetAnchoredPosition({0.f, kSettingsTabY});

    auto made = std::make_unique<ThemesWindow>();
    made->background.Reset(frame.background);
    made->container.Reset(frame.containerGroup);
    made->backgroundImage.Reset(&backdrop);
    made->OkButtonLabel.Reset(ok.node().Find("Label")->GetComponent<engine::Text>());
    made->minimizeTarget.Reset(&target);
    ThemesWindow& window = *made;
    frame.root->node().AddComponent(std::move(made));
    ok.OnClick.Add([&window] { window.OnOKButtonClick(); }, &window);
    frame.outside->OnClick.Add([&window] { window.OnOutsideClick(); }, &window);
    return window.node();
}

}  // namespace

void RegisterThemesWindowTemplate() { Templates::Register("Windows/ThemesWindow", BuildThemesWindow); }

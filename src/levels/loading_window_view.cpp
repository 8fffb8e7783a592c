// The templates "Windows/LoadingWindowOld" (a card with a cake whose tiers
// light up in turn) and "Windows/LoadingWindow" (the whole screen, a cake
// filling with color), each with a spinner, the message, the bar and the
// Exit and Retry buttons.
#include <cstdint>
#include <vector>

#include "app/look/palette_widgets.h"
#include "app/look_hooks.h"
#include "app/shell_view.h"
#include "app/templates.h"
#include "app/widgets/cake_logo.h"
#include "app/widgets/kit.h"
#include "base/safe_area.h"
#include "engine/core/node.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "levels/level_list_view.h"
#include "levels/loading_window.h"

namespace {

using engine::Node;
using widgets::ColorKey;
using widgets::TextKey;

constexpr const char* kRefreshGlyph = "\uE863";
constexpr glm::vec2 kButton{380.f, 130.f};

// The spinner: a turning icon over "Loading" and its dots.
Node& Spinner(Node& parent, glm::vec2 offset) {
    auto& box = widgets::Box(parent, "LoadingIndicator", {600.f, 90.f}, offset);
    auto& spinner = box.node().AddComponent<LoadingIndicator>();
    // The icon and a word of about eight letters stand centred; the dots grow to the right.
    auto& icon = widgets::Icon(box.node(), "Icon", {-110.f, 0.f}, kRefreshGlyph, 72.f);
    spinner.icon.Reset(icon.node().GetComponent<engine::RectTransform>());
    spinner.text.Reset(&widgets::Label(box.node(), "Text", {360.f, 90.f}, {120.f, 0.f}, TextKey{""},
                                       widgets::kBodySize, {"Text"}, true));
    return box.node();
}

// Message, bar, and the two buttons, wired to `window`.
void Controls(Node& card, LoadingWindow& window, float top) {
    window.message.Reset(&widgets::Label(card, "message", {820.f, 140.f}, {0.f, top}, TextKey{""},
                                         widgets::kBodySize, {"Text"}, false,
                                         engine::TextAnchor::MiddleCenter));
    auto& bar = ShellView::ProgressBar(card, "Progress", {700.f, 40.f}, {0.f, top - 130.f});
    auto& updater = bar.node().AddComponent<LoadingWindowProgressUpdater>();
    updater.slider.Reset(&bar);
    window.progressObject.Reset(&bar.node());
    window.progressUpdater.Reset(&updater);
    // Exit and Retry side by side, or Exit alone in the middle.
    auto& row = widgets::Box(card, "Buttons", {820.f, kButton.y}, {0.f, top - 260.f});
    auto& layout = row.node().AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = 40.f;
    layout.childAlignment = engine::TextAnchor::MiddleCenter;
    layout.childControlWidth = layout.childControlHeight = false;
    layout.childForceExpandWidth = layout.childForceExpandHeight = false;
    auto& exit =
        widgets::PillButton(row.node(), "ExitButton", kButton, {}, TextKey{"Button_Exit"}, false);
    exit.OnClick.Add([&window] { window.OnExitButtonClick(); }, &window);
    auto& retry =
        widgets::PillButton(row.node(), "RetryButton", kButton, {}, TextKey{"Button_Retry"});
    retry.OnClick.Add([&window] { window.OnTryAgainButtonClick(); }, &window);
    window.exitButton.Reset(&exit.node());
    window.retryButton.Reset(&retry.node());
}

template <class T>
T& Attach(const widgets::DialogFrame& frame) {
    auto made = std::make_unique<T>();
    made->background.Reset(frame.background);
    made->container.Reset(frame.containerGroup);
    T& window = *made;
    frame.root->node().AddComponent(std::move(made));
    frame.outside->OnClick.Add([&window] { window.OnOutsideClick(); }, &window);
    return window;
}

// Gives `node` a fixed height in the card's column.
void ColumnHeight(Node& node, float height) {
    node.AddComponent<engine::LayoutElement>().SetPreferredHeight(height);
}

Node& BuildLoadingWindowOld(Node* parent) {
    // The card's height here is only its first; the column below sets it.
    constexpr glm::vec2 kCard{900.f, 860.f};
    // The cake's cherry stands this far above the mark's box.
    constexpr float kCherryRise = 52.f;
    constexpr float kMargin = 64.f, kGap = 40.f;
    const auto frame = widgets::MakeDialogFrame(parent, LoadingWindow::kOldName, kCard);
    Node& card = frame.container->node();
    auto& window = Attach<LoadingWindow>(frame);
    // The card is a column that hugs what it shows at the moment: the cake and the spinner while
    // loading, then the bar and Exit, or the message and the buttons, so it never stands half
    // empty. The buttons' row takes no height while both are hidden.
    auto& column = card.AddComponent<engine::VerticalLayoutGroup>();
    column.padding = {0.f, 0.f, kMargin + kCherryRise, kMargin - kGap / 2.f};
    column.spacing = kGap;
    column.childAlignment = engine::TextAnchor::UpperCenter;
    column.childControlWidth = false;
    column.childControlHeight = true;
    column.childForceExpandWidth = column.childForceExpandHeight = false;
    card.AddComponent<engine::ContentSizeFitter>().verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;

    // The game's cake, its tiers lit from the bottom up: each waits in the track's color with its
    // own color laid over it, which the animation shows in turn.
    auto logo = widgets::CakeLogo(card, "Cake", 400.f, {0.f, 210.f});
    auto& animation = logo.root->node().AddComponent<LoadingWindowCakeAnimation>();
    for (engine::UiImage* tier : logo.tiers) {
        auto& rect = *tier->node().GetComponent<engine::RectTransform>();
        auto* paint = tier->node().GetComponent<UIPaletteImage>();
        auto& lit = widgets::Box(tier->node(), "Lit", rect.sizeDelta());
        widgets::Paint(lit, {paint->colorKey.c_str()}, tier->cornerRadius).raycastTarget = false;
        paint->colorKey = "Track";
        paint->Refresh();
        animation.indicators.emplace_back(&lit.node());
    }
    window.loadingAnimation.Reset(&animation);
    ColumnHeight(logo.root->node(), 400.f * 0.8f);
    window.spinner.Reset(&Spinner(card, {}));
    ColumnHeight(*window.spinner, 90.f);
    Controls(card, window, 0.f);
    ColumnHeight(*window.progressObject, 40.f);
    return frame.root->node();
}

// A wipe: clear in its lower half, opaque above. Drawn in the ground's color over the colored cake,
// it hides the part still to fill; sliding its rectangle down uncovers the cake from the bottom.
std::shared_ptr<engine::Texture> WipeTexture() {
    constexpr int kWidth = 4, kHeight = 64;
    std::vector<std::uint8_t> pixels(kWidth * kHeight * 4, 255);
    for (int row = 0; row < kHeight; ++row)
        for (int x = 0; x < kWidth; ++x)
            pixels[(row * kWidth + x) * 4 + 3] = row < kHeight / 2 ? 0 : 255;
    return std::make_shared<engine::Texture>(kWidth, kHeight, std::move(pixels));
}

Node& BuildLoadingWindow(Node* parent) {
    const auto frame = widgets::MakeDialogFrame(parent, LoadingWindow::kName, {});
    frame.container->StretchToParent();
    // The loading screen covers the whole screen, the strips the safe area keeps free as well:
    // a ground with square corners, so the scene behind shows nowhere at its edges.
    frame.container->node().AddComponent<SafeAreaBleed>();
    frame.container->node().GetComponent<engine::UiImage>()->cornerRadius = 0.f;
    Node& screen = frame.container->node();
    auto& window = Attach<LoadingWindow>(frame);
    window.minScale = 1.f;

    // The cake in color, and over it the wipe in the screen's own color.
    auto& holder = widgets::Box(screen, "Cake", {520.f, 520.f}, {0.f, 300.f});
    widgets::CakeLogo(holder.node(), "Colored", 480.f);
    auto& fill = widgets::Box(holder.node(), "Wipe", {520.f, 520.f});
    auto& mask = fill.node().AddComponent<engine::RawImage>();
    mask.SetTexture(WipeTexture());
    mask.SetColor(LookHooks::Color("Ground") * engine::Color(1.f, 1.f, 1.f, 0.8f));
    mask.raycastTarget = false;
    auto& animation = holder.node().AddComponent<LoadingWindowColoringAnimation>();
    animation.mask.Reset(&mask);
    // The window opens on the cake in full color, as strong as the launch picture's: the wipe
    // waits where a fill ends, below the cake, until the first fill begins.
    mask.uvRect.x = animation.minX;
    mask.uvRect.y = animation.minY;
    mask.uvRect.width = animation.widthBase;
    window.loadingAnimation.Reset(&animation);
    window.spinner.Reset(&Spinner(screen, {0.f, -40.f}));
    Controls(screen, window, -200.f);
    return frame.root->node();
}

}  // namespace

void RegisterLoadingWindowTemplates() {
    Templates::Register("Windows/LoadingWindowOld", BuildLoadingWindowOld);
    Templates::Register("Windows/LoadingWindow", BuildLoadingWindow);
}

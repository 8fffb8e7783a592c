// The tutorial's layer over the coloring level: the skip pill, a full-screen
// rectangle for the fill step, and the animated hand of every step with its
// caption on a card.
#include "coloring/tutorial/tutorial_view.h"

#include <utility>

#include "app/look/localized_widgets.h"
#include "app/templates.h"
#include "app/ui/hideable_panel.h"
#include "app/widgets/kit.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/hints/hc_silhoutte_hint_button.h"
#include "coloring/palette/hc_decors_list.h"
#include "coloring/tutorial/balanced_caption.h"
#include "coloring/tutorial/tutorial.h"
#include "coloring/tutorial/tutorial_gesture.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace {

using engine::Node;
using widgets::TextKey;

constexpr float kHand = 150.f;
// Camera steps show their caption above the cake; palette steps just above the hand.
constexpr float kCaptionHigh = 640.f;
constexpr float kCaptionNear = 230.f;

Node& Hand(Node& parent, const char* name, glm::vec2 at) {
    auto& rt = widgets::Box(parent, name, {kHand, kHand}, at);
    // The hand fades in and out with each stroke on its own, apart from the step's caption.
    rt.node().AddComponent<engine::CanvasGroup>();
    auto& shadow = widgets::Icon(rt.node(), "Shadow", {6.f, -8.f}, widgets::icon::Touch, kHand, {"CardShadow"});
    shadow.raycastTarget = false;
    widgets::Icon(rt.node(), "Icon", {}, widgets::icon::Touch, kHand, {"Accent"});
    return rt.node();
}

// The skip pill and its length in the languages whose word is longer than the English one.
constexpr glm::vec2 kSkipPill{300.f, 120.f};
constexpr float kSkipPadding = 30.f;
constexpr std::pair<const char*, float> kSkipPillWidths[] = {{"ru", 420.f}, {"de", 440.f}};

constexpr glm::vec2 kCaptionCard{1000.f, 150.f};
constexpr glm::vec2 kCaptionPadding{60.f, 24.f};
// Above and below a caption's lines, on a card that grows for a second line.
constexpr float kCaptionMargin = 40.f;

Node& Gesture(Node* parent, const char* name, TextKey caption, float captionY, TutorialGesture::Kind kind,
              glm::vec2 direction, int fingers) {
    Node& root = parent ? parent->AddChild(name) : engine::CreateNode(name);
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.SetSizeDelta({kHand, kHand});
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.alpha = 0.f;
    group.blocksRaycasts = false;
    group.interactable = false;
    // Wide enough for a step's sentence on one line in English; a longer translation breaks into
    // two balanced lines, for which the card grows taller.
    auto& card = widgets::Box(root, "Caption", kCaptionCard, {0.f, captionY});
    widgets::Card(card).raycastTarget = false;
    auto& text = widgets::Label(card.node(), "Text", kCaptionCard - kCaptionPadding, {}, caption, widgets::kBodySize,
                                {"Text"}, true, engine::TextAnchor::MiddleCenter);
    auto& balance = text.node().AddComponent<BalancedCaption>();
    balance.card = card;
    balance.cardMargin = kCaptionMargin;
    auto& gesture = root.AddComponent<TutorialGesture>();
    gesture.kind = kind;
    gesture.direction = direction;
    gesture.group = group;
    gesture.caption = card.node();
    if (kind == TutorialGesture::Kind::Tap) {
        auto& ring = widgets::Box(root, "Ring", {kHand, kHand}, {-18.f, 40.f});
        auto& image = widgets::Paint(ring, {"Accent"}, kHand * 0.5f);
        image.raycastTarget = false;
        ring.node().AddComponent<engine::CanvasGroup>();
        gesture.ring = ring.node();
    }
    for (int i = 0; i < fingers; ++i) {
        const float spread = fingers > 1 && kind == TutorialGesture::Kind::TwoFingerSlide ? (i ? 70.f : -70.f) : 0.f;
        gesture.hands.emplace_back(&Hand(root, i ? "Hand2" : "Hand", {spread, 0.f}));
    }
    return root;
}

void RegisterGestures() {
    using K = TutorialGesture::Kind;
    Templates::Register("Tutorial/RotateHorizontalGesture", [](Node* p) -> Node& {
        return Gesture(p, "RotateHorizontalGesture", TextKey{"Tutorial_Rotate"}, kCaptionHigh, K::Swipe, {220.f, 0.f}, 1);
    });
    Templates::Register("Tutorial/RotateVerticalGesture", [](Node* p) -> Node& {
        return Gesture(p, "RotateVerticalGesture", TextKey{"Tutorial_Tilt"}, kCaptionHigh, K::Swipe, {0.f, 200.f}, 1);
    });
    Templates::Register("Tutorial/ZoomGesture", [](Node* p) -> Node& {
        return Gesture(p, "ZoomGesture", TextKey{"Tutorial_Zoom"}, kCaptionHigh, K::Pinch, {150.f, 150.f}, 2);
    });
    Templates::Register("Tutorial/PanGesture", [](Node* p) -> Node& {
        return Gesture(p, "PanGesture", TextKey{"Tutorial_Pan"}, kCaptionHigh, K::TwoFingerSlide, {0.f, 170.f}, 2);
    });
    Templates::Register("Tutorial/SelectDecorGesture", [](Node* p) -> Node& {
        return Gesture(p, "SelectDecorGesture", TextKey{"Tutorial_Select"}, kCaptionNear, K::Tap, {}, 1);
    });
    Templates::Register("Tutorial/FillDecorGesture", [](Node* p) -> Node& {
        return Gesture(p, "FillDecorGesture", TextKey{"Tutorial_Fill"}, kCaptionNear, K::Tap, {}, 1);
    });
}

}  // namespace

Tutorial& BuildTutorialLayer(Node& canvasRoot, HCUIManager& ui) {
    static bool registered = false;
    if (!registered) {
        RegisterGestures();
        registered = true;
    }
    auto& layer = widgets::Box(canvasRoot, "Tutorial", {});
    layer.StretchToParent();
    auto& full = widgets::Box(layer.node(), "FullScreen", {});
    full.StretchToParent();
    auto& skip = widgets::PillButton(layer.node(), "SkipButton", kSkipPill, {},
                                     TextKey{"Tutorial_Skip"}, false);
    auto& skipRect = *skip.node().GetComponent<engine::RectTransform>();
    // Where the back button stands (it is away during the tutorial), clear of the full-view button.
    skipRect.SetAnchors({0.f, 1.f}, {0.f, 1.f});
    skipRect.SetPivot({0.f, 1.f});
    skipRect.SetAnchoredPosition({widgets::kMargin, -widgets::kMargin - 10.f});
    // The pill is as long as its word needs in each language, so a longer translation keeps the
    // body size instead of shrinking; the label spans the pill inside its padding.
    auto& sized = skip.node().AddComponent<LocalizedRectSize>();
    sized.defaultRectSize = kSkipPill;
    for (const auto& [language, width] : kSkipPillWidths)
        sized.rectParams.push_back({language, {width, kSkipPill.y}});
    if (auto* label = skip.node().Find("Label")) {
        auto& labelRect = *label->GetComponent<engine::RectTransform>();
        labelRect.SetAnchors({0.f, 0.1f}, {1.f, 0.9f});
        labelRect.SetOffsetMin({kSkipPadding, 0.f});
        labelRect.SetOffsetMax({-kSkipPadding, 0.f});
    }
    auto& tutorial = layer.node().AddComponent<Tutorial>();
    tutorial.backButton = ui.backButton;
    if (ui.hintButton) tutorial.hintButton = ui.hintButton->node();
    // The palette's dock carries the panel that slides the strip in and out.
    if (ui.decorsList && ui.decorsList->node().parent())
        tutorial.decorsListPanel = ui.decorsList->node().parent()->GetComponent<HideablePanel>();
    tutorial.skipButton = skip.node();
    tutorial.fullScreenTransform = full;
    skip.OnClick.Add([&tutorial] { tutorial.OnSkipButtonClick(); }, &tutorial);
    return tutorial;
}

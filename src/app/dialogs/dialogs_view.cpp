// The templates of the standard dialogs and the pop-up notice, under "Windows/".
#include "app/dialogs/alert_dialog.h"
#include "app/dialogs/confirm_dialog.h"
#include "app/dialogs/message_dialog.h"
#include "app/dialogs/progress_dialog.h"
#include "app/look/palette_widgets.h"
#include "app/look_hooks.h"
#include "app/shell_view.h"
#include "app/templates.h"
#include "app/widgets/kit.h"
#include "app/windows/popup_window.h"
#include "coloring/win/episode_complete_mark.h"
#include "coloring/win/win_view_parts.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace {

using engine::Node;

using widgets::kDialogCard;
constexpr glm::vec2 kButton = widgets::kDialogAnswer;
constexpr glm::vec2 kTitle{820.f, 100.f};
constexpr glm::vec2 kMessage{800.f, 240.f};
constexpr float kCloseButton = 104.f;
constexpr float kMarkDiameter = 150.f;

// A window of kind W: a stretched root, the dimmed backdrop that reports taps
// outside, and a card as its content. The card is returned through `card`.
template <class W>
W& Frame(Node* parent, const char* name, glm::vec2 cardSize, Node*& card,
         glm::vec2 cardOffset = {}) {
    auto& root = ShellView::Stretch(parent, name);
    engine::CanvasGroup* backdrop = nullptr;
    engine::Button& outside = ShellView::Backdrop(root.node(), &backdrop);
    auto& content = ShellView::Sized(&root.node(), "container", cardSize, cardOffset);
    widgets::Card(content, {"Ground"});  // the one dialog surface, as the kit's dialog frame
    auto& group = content.node().AddComponent<engine::CanvasGroup>();
    card = &content.node();
    auto made = std::make_unique<W>();
    made->background.Reset(backdrop);
    made->container.Reset(&group);
    W& window = *made;
    root.node().AddComponent(std::move(made));
    outside.OnClick.Add([&window] { window.OnOutsideClick(); }, &window);
    return window;
}

// `width` narrower than the card's leaves the top corner to a close button.
engine::Text& Title(Node& card, float y, float width = kTitle.x) {
    return ShellView::Label(card, "title", {width, kTitle.y}, {0.f, y}, "", ShellView::kTitleSize,
                            true);
}
engine::Text& Message(Node& card, float y) {
    auto& t = ShellView::Label(card, "message", kMessage, {0.f, y}, "", ShellView::kBodySize);
    return t;
}

Node& BuildAlert(Node* parent) {
    Node* card = nullptr;
    auto& w = Frame<AlertDialog>(parent, AlertDialog::kName, kDialogCard, card);
    w.title.Reset(&Title(*card, 220.f));
    w.message.Reset(&Message(*card, 40.f));
    engine::Text* label = nullptr;
    ShellView::PillButton(*card, "OkButton", kButton, {0.f, -210.f}, LookHooks::Text("Button_Ok"),
                          true, &label)
        .OnClick.Add([&w] { w.Close(); }, &w);
    w.okButtonLabel.Reset(label);
    return w.node();
}

Node& BuildConfirm(Node* parent) {
    Node* card = nullptr;
    auto& w = Frame<ConfirmDialog>(parent, ConfirmDialog::kName, kDialogCard, card);
    w.title.Reset(&Title(*card, 220.f, kDialogCard.x - 2 * (kCloseButton + 60.f)));
    w.message.Reset(&Message(*card, 40.f));
    engine::Text* yes = nullptr;
    engine::Text* no = nullptr;
    ShellView::PillButton(*card, "YesButton", kButton, {widgets::kDialogAnswerX, -210.f},
                          LookHooks::Text("Button_Yes"), true, &yes)
        .OnClick.Add([&w] { w.SelectYes(); }, &w);
    ShellView::PillButton(*card, "NoButton", kButton, {-widgets::kDialogAnswerX, -210.f},
                          LookHooks::Text("Button_No"), false, &no)
        .OnClick.Add([&w] { w.SelectNo(); }, &w);
    widgets::IconButton(*card, "CloseButton", kCloseButton,
                        {kDialogCard.x / 2 - 80.f, kDialogCard.y / 2 - 80.f}, widgets::icon::Close)
        .OnClick.Add([&w] { w.OnCloseButtonClick(); }, &w);
    w.OkButtonLabel.Reset(yes);
    w.CancelButtonLabel.Reset(no);
    return w.node();
}

Node& BuildMessage(Node* parent) {
    Node* card = nullptr;
    auto& w = Frame<MessageDialog>(parent, MessageDialog::kName, kDialogCard, card);
    w.title.Reset(&Title(*card, 220.f));
    w.message.Reset(&Message(*card, 40.f));
    engine::Text* label = nullptr;
    ShellView::PillButton(*card, "OkButton", kButton, {0.f, -210.f}, LookHooks::Text("Button_Ok"),
                          true, &label)
        .OnClick.Add([&w] { w.OnOkButtonClick(); }, &w);
    w.buttonLabel.Reset(label);
    return w.node();
}

Node& BuildInput(Node* parent) {
    Node* card = nullptr;
    auto& w = Frame<InputDialog>(parent, InputDialog::kName, {920.f, 760.f}, card);
    w.title.Reset(&Title(*card, 280.f));
    w.message.Reset(&Message(*card, 130.f));
    auto& fieldRect = ShellView::Sized(card, "inputField", {780.f, 120.f}, {0.f, -60.f});
    ShellView::Fill(fieldRect, widgets::ColorKey{"Track"}, 30.f);
    auto& text = ShellView::Label(fieldRect.node(), "Text", {720.f, 100.f}, {}, "",
                                  ShellView::kBodySize, false, engine::TextAnchor::MiddleLeft);
    auto& field = fieldRect.node().AddComponent<engine::InputField>();
    field.SetTextComponent(&text);
    w.inputField.Reset(&field);
    ShellView::PillButton(*card, "OkButton", kButton, {0.f, -260.f}, LookHooks::Text("Button_Ok"))
        .OnClick.Add([&w] { w.OnOkButtonClick(); }, &w);
    return w.node();
}

// Where a progress dialog stands and how its card is laid out.
struct ProgressLayout {
    glm::vec2 offset;
    glm::vec2 card;
    float messageY;
    float barY;
    bool dimmed;  // start-up's bar stands over the launch picture, which it must not darken
};
// In the middle of the screen; the lower one, low and compact, is start-up's bar. Start-up waits
// without words, so the lower card holds the bar alone, evenly framed; a message, should one be
// given, stands just above the card, over the launch picture's ground.
constexpr ProgressLayout kProgressMiddle{{0.f, 0.f}, {860.f, 360.f}, 70.f, -60.f, true};
constexpr ProgressLayout kProgressLower{{0.f, -600.f}, {860.f, 120.f}, 120.f, 0.f, false};

Node& BuildProgress(Node* parent, const char* name, const ProgressLayout& layout) {
    Node* card = nullptr;
    auto& w = Frame<ProgressDialog>(parent, name, layout.card, card, layout.offset);
    if (!layout.dimmed) {
        // Clear for good: the palette would paint the dim back as the window shows.
        w.background->GetComponent<UIPaletteImage>()->isActive = false;
        w.background->GetComponent<engine::UiImage>()->SetColor(engine::Color(0.f));
    }
    w.messageLabel.Reset(&ShellView::Label(*card, "message", {760.f, 100.f}, {0.f, layout.messageY},
                                           "", ShellView::kBodySize));
    w.progressbar.Reset(
        &ShellView::ProgressBar(*card, "progressbar", {700.f, 44.f}, {0.f, layout.barY}));
    auto& inside = card->AddComponent<engine::Button>();
    inside.transition = engine::Selectable::Transition::None;
    inside.OnClick.Add([&w] { w.OnInsideClick(); }, &w);
    // The badge that fills when a long task is done (the settings screen's clearing).
    win_view::EpisodeBadge(*card, {0.f, layout.barY}, kMarkDiameter).node().SetActive(false);
    return w.node();
}

// A waiting window shows that something is under way even before it has a message.
Node& BuildWaiting(Node* parent) {
    Node* card = nullptr;
    auto& w = Frame<WaitingWindow>(parent, WaitingWindow::kName, {860.f, 400.f}, card);
    widgets::Spinner(*card, "Spinner", {0.f, 80.f});
    w.message.Reset(&ShellView::Label(*card, "message", {760.f, 160.f}, {0.f, -80.f}, "",
                                      ShellView::kBodySize));
    return w.node();
}

Node& BuildWaitingWithButton(Node* parent) {
    Node* card = nullptr;
    auto& w = Frame<WaitingWindowWithButton>(parent, WaitingWindowWithButton::kName, {860.f, 560.f},
                                             card);
    widgets::Spinner(*card, "Spinner", {0.f, 160.f});
    w.message.Reset(
        &ShellView::Label(*card, "message", {760.f, 160.f}, {0.f, 10.f}, "", ShellView::kBodySize));
    auto& button = ShellView::PillButton(*card, "m_button", kButton, {0.f, -170.f},
                                         LookHooks::Text("Button_Ok"));
    button.node().SetActive(false);
    w.m_button.Reset(&button);
    return w.node();
}

Node& BuildPopUp(Node* parent) {
    Node* card = nullptr;
    auto& w = Frame<PopUpWindow>(parent, "PopUpWindow", {860.f, 260.f}, card);
    w.message.Reset(
        &ShellView::Label(*card, "message", {760.f, 200.f}, {}, "", ShellView::kBodySize));
    return w.node();
}

}  // namespace

void RegisterDialogTemplates() {
    Templates::Register("Windows/AlertDialog", BuildAlert);
    Templates::Register("Windows/ConfirmDialog", BuildConfirm);
    Templates::Register("Windows/MessageDialog", BuildMessage);
    Templates::Register("Windows/InputDialog", BuildInput);
    Templates::Register("Windows/ProgressDialog", [](Node* p) -> Node& {
        return BuildProgress(p, "ProgressDialog", kProgressMiddle);
    });
    Templates::Register("Windows/ProgressDialogLower", [](Node* p) -> Node& {
        return BuildProgress(p, "ProgressDialogLower", kProgressLower);
    });
    Templates::Register("Windows/WaitingWindow", BuildWaiting);
    Templates::Register("Windows/WaitingWindowWithButton", BuildWaitingWithButton);
    Templates::Register("Windows/PopUpWindow", BuildPopUp);
}

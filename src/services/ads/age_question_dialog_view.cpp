// The template "Windows/AgeQuestionDialog": the question, the wheel of ages
// 1 to 99 behind a highlighted middle row, submit and "why".
#include "app/look_hooks.h"
#include "app/shell_view.h"
#include "app/templates.h"
#include "app/widgets/kit.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "services/ads/age_question_dialog.h"
#include "services/ads/age_selector.h"
#include "services/ads/age_wheel.h"

namespace {

constexpr float kRowHeight = 110.f;
constexpr float kWheelHeight = 3 * kRowHeight;
constexpr float kCardWidth = 940.f;
constexpr float kWhyWidth = kCardWidth - 2 * 70.f;
constexpr float kSubmitWidth = 520.f;

engine::Node& BuildAgeQuestionDialog(engine::Node* parent) {
    auto& root = ShellView::Stretch(parent, AgeQuestionDialog::kName);
    engine::CanvasGroup* backdrop = nullptr;
    ShellView::Backdrop(root.node(), &backdrop, ShellView::kGroundVeil);
    auto& card = ShellView::Sized(&root.node(), "container", {kCardWidth, 1000.f});
    widgets::Card(card, {"Ground"});  // the one dialog surface, as the kit's dialog frame
    auto& group = card.node().AddComponent<engine::CanvasGroup>();
    auto window = std::make_unique<AgeQuestionDialog>();
    window->background.Reset(backdrop);
    window->container.Reset(&group);
    AgeQuestionDialog& dialog = *window;
    root.node().AddComponent(std::move(window));

    ShellView::Label(card.node(), "title", {840.f, 110.f}, {0.f, 390.f},
                     LookHooks::Text("AgeQuestionDialog_Title"), ShellView::kTitleSize, true);

    // The wheel: a masked viewport over a column of rows; padding of one row
    // above and below puts row i in the middle at normalized position 1 - i/98.
    auto& wheel = ShellView::Sized(&card.node(), "Wheel", {400.f, kWheelHeight});
    wheel.SetAnchoredPosition({0.f, 80.f});
    auto& highlight = ShellView::Sized(&wheel.node(), "Selection", {400.f, kRowHeight});
    ShellView::Fill(highlight, LookHooks::Color("Track"), kRowHeight * 0.5f).raycastTarget = false;
    ShellView::Fill(wheel, engine::Color(1.f, 1.f, 1.f, 0.01f));
    wheel.node().AddComponent<engine::Mask>();
    auto& content = ShellView::Rect(&wheel.node(), "Content");
    content.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    content.SetPivot({0.5f, 1.f});
    const int rows = AgeWheel::kLastAge - AgeWheel::kFirstAge + 1;
    content.SetSizeDelta({0.f, kRowHeight * static_cast<float>(rows + 2)});
    content.SetAnchoredPosition({0.f, 0.f});
    auto& scroll = wheel.node().AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.SetContent(&content);
    scroll.SetViewport(&wheel);
    for (int age = AgeWheel::kFirstAge; age <= AgeWheel::kLastAge; ++age) {
        auto& row = ShellView::Label(content.node(), "Row(" + std::to_string(age - 1) + ")",
                                     {400.f, kRowHeight}, {0.f, 0.f}, std::to_string(age),
                                     ShellView::kTitleSize, true);
        auto& rect = *row.node().GetComponent<engine::RectTransform>();
        rect.SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
        rect.SetAnchoredPosition({0.f, -kRowHeight * (static_cast<float>(age) + 0.5f)});
        row.raycastTarget = false;
    }
    auto& selector = wheel.node().AddComponent<AgeSelector>();
    selector.scroll.Reset(&scroll);
    dialog.ageSelector.Reset(&selector);

    ShellView::PillButton(card.node(), "SubmitButton", {kSubmitWidth, 140.f}, {0.f, -250.f},
                          LookHooks::Text("Button_Ok"))
        .OnClick.Add([&dialog] { dialog.OnSubmitButton(); }, &dialog);
    // "Why" is a link under the answer, not a second button: a bare accent text, which reads as
    // the lesser choice however long the question runs in a language. It may take the card's
    // width, as one line that shrinks only when it must.
    auto& why = widgets::Box(card.node(), "WhyButton", {kWhyWidth, 110.f}, {0.f, -400.f});
    auto& whyLabel = widgets::Label(why.node(), "Label", {kWhyWidth, 110.f}, {},
                                    widgets::TextKey{"AgeQuestionDialog_Why"}, ShellView::kBodySize,
                                    {"Accent"}, true, engine::TextAnchor::MiddleCenter);
    whyLabel.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    whyLabel.raycastTarget = true;
    auto& whyButton = why.node().AddComponent<engine::Button>();
    whyButton.SetTargetGraphic(&whyLabel);
    whyButton.transition = engine::Selectable::Transition::None;
    whyButton.OnClick.Add([&dialog] { dialog.OnWhyButton(); }, &dialog);
    return root.node();
}

}  // namespace

void RegisterAgeQuestionDialogTemplate() {
    Templates::Register("Windows/AgeQuestionDialog", BuildAgeQuestionDialog);
}

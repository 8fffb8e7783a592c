// The template "Windows/TermsWindow".
#include "app/look_hooks.h"
#include "app/shell_view.h"
#include "app/templates.h"
#include "app/ui/matched_label_sizes.h"
#include "app/widgets/kit.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "services/ads/terms_window.h"

namespace {
engine::Node& BuildTermsWindow(engine::Node* parent) {
    auto& root = ShellView::Stretch(parent, TermsWindow::kName);
    engine::CanvasGroup* backdrop = nullptr;
    ShellView::Backdrop(root.node(), &backdrop, ShellView::kGroundVeil);
    // The card has the age question's size, so the second question takes the first one's place
    // on the same picture: the cake behind shows below both alike, its top tiers hidden, rather
    // than a thin band of a tier under this one.
    auto& card = ShellView::Sized(&root.node(), "container", {940.f, 1000.f});
    widgets::Card(card, {"Ground"});  // the one dialog surface, as the kit's dialog frame
    auto& group = card.node().AddComponent<engine::CanvasGroup>();
    auto window = std::make_unique<TermsWindow>();
    window->background.Reset(backdrop);
    window->container.Reset(&group);
    TermsWindow& terms = *window;
    root.node().AddComponent(std::move(window));
    // The message fills the room between the title and the two links, so short and long
    // translations alike stand evenly between them.
    ShellView::Label(card.node(), "title", {840.f, 110.f}, {0.f, 390.f},
                     LookHooks::Text("Terms_Title"), ShellView::kTitleSize, true);
    ShellView::Label(card.node(), "message", {820.f, 360.f}, {0.f, 140.f},
                     LookHooks::Text("Terms_Message"), ShellView::kBodySize);
    engine::Text* termsLabel = nullptr;
    engine::Text* privacyLabel = nullptr;
    ShellView::PillButton(card.node(), "TermsButton", {420.f, 110.f}, {-220.f, -140.f},
                          LookHooks::Text("Terms_TermsLink"), false, &termsLabel)
        .OnClick.Add([&terms] { terms.OnTermsClick(); }, &terms);
    ShellView::PillButton(card.node(), "PrivacyButton", {420.f, 110.f}, {220.f, -140.f},
                          LookHooks::Text("Terms_PrivacyLink"), false, &privacyLabel)
        .OnClick.Add([&terms] { terms.OnPrivacyClick(); }, &terms);
    // The two links are a pair: the longer name sets the size of both.
    auto& pair = card.node().AddComponent<MatchedLabelSizes>();
    pair.largest = termsLabel->fontSize();
    pair.smallest = termsLabel->fontSize() * 0.6f;
    pair.labels = {engine::Ref<engine::Text>(termsLabel), engine::Ref<engine::Text>(privacyLabel)};
    ShellView::PillButton(card.node(), "AcceptButton", {480.f, 140.f}, {0.f, -330.f},
                          LookHooks::Text("Terms_Accept"))
        .OnClick.Add([&terms] { terms.OnAcceptClick(); }, &terms);
    return root.node();
}
}  // namespace

void RegisterTermsWindowTemplate() {
    Templates::Register("Windows/TermsWindow", BuildTermsWindow);
}

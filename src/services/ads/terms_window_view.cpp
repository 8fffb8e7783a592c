// The template "Windows/TermsWindow".
#include "app/look_hooks.h"
#include "app/shell_view.h"
#include "app/templates.h"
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
    ShellView::Backdrop(root.node(), &backdrop);
    auto& card = ShellView::Sized(&root.node(), "container", {940.f, 820.f});
    ShellView::Card(card);
    auto& group = card.node().AddComponent<engine::CanvasGroup>();
    auto window = std::make_unique<TermsWindow>();
    window->background.Reset(backdrop);
    window->container.Reset(&group);
    TermsWindow& terms = *window;
    root.node().AddComponent(std::move(window));
    // The message fills the room between the title and the two links, so short and long
    // translations alike stand evenly between them.
    ShellView::Label(card.node(), "title", {840.f, 110.f}, {0.f, 310.f},
                     LookHooks::Text("Terms_Title"), ShellView::kTitleSize, true);
    ShellView::Label(card.node(), "message", {820.f, 280.f}, {0.f, 100.f},
                     LookHooks::Text("Terms_Message"), ShellView::kBodySize);
    ShellView::PillButton(card.node(), "TermsButton", {420.f, 110.f}, {-220.f, -110.f},
                          LookHooks::Text("Terms_TermsLink"), false)
        .OnClick.Add([&terms] { terms.OnTermsClick(); }, &terms);
    ShellView::PillButton(card.node(), "PrivacyButton", {420.f, 110.f}, {220.f, -110.f},
                          LookHooks::Text("Terms_PrivacyLink"), false)
        .OnClick.Add([&terms] { terms.OnPrivacyClick(); }, &terms);
    ShellView::PillButton(card.node(), "AcceptButton", {480.f, 140.f}, {0.f, -300.f},
                          LookHooks::Text("Terms_Accept"))
        .OnClick.Add([&terms] { terms.OnAcceptClick(); }, &terms);
    return root.node();
}
}  // namespace

void RegisterTermsWindowTemplate() {
    Templates::Register("Windows/TermsWindow", BuildTermsWindow);
}

// The language window: a title and one row per offered language, the current one ticked.
#include "app/look/language_window.h"
#include "app/look/palette_widgets.h"
#include "app/look/strings.h"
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

constexpr float kWidth = 900.f;
constexpr float kTop = 220.f;
constexpr float kBottom = 72.f;
// The rows lie on one card, inset from the window's edges; its own padding keeps a row's ends
// off the card's rounded corners.
constexpr float kListInset = 48.f, kListPadding = 24.f;

// Builds one template row from a navigation row. The chevron is hidden, and the label gets its
// words later, when LanguageItem::Start looks up the language's own name.
Node& Row(Node& list, const char* name, bool selected) {
    engine::Button* button = nullptr;
    Node& row = widgets::NavRow(list, name, widgets::icon::Language, TextKey{""}, &button);
    row.Find("Chevron")->SetActive(false);
    if (selected) {
        row.Find("Icon")->GetComponent<engine::Text>()->SetText(widgets::icon::Check);
        row.GetComponent<UIPaletteButton>()->colorKey = "LanguageRowSelected";
    }
    auto& item = row.AddComponent<LanguageItem>();
    // LanguageItem::RemapRefs remaps this reference for a cloned row, so that each copy writes to
    // its own label and not to the template's.
    item.label.Reset(row.Find("Label")->GetComponent<engine::Text>());
    return row;
}

// The card grows with the number of languages: 220 above the rows, 72 below them and one row
// height for each.
Node& BuildLanguageWindow(Node* parent) {
    const float rows = static_cast<float>(Strings::availableLanguages().size());
    const glm::vec2 card{kWidth, kTop + kBottom + rows * widgets::kRowHeight};
    auto frame = widgets::MakeDialogFrame(parent, LanguageWindow::kName, card);
    Node& content = frame.container->node();
    widgets::Title(content, {kWidth - 260.f, 110.f}, {0.f, card.y / 2 - 100.f}, TextKey{"LanguageWindow_Title"});
    auto& close = widgets::IconButton(content, "CloseButton", 100.f, {kWidth / 2 - 90.f, card.y / 2 - 90.f},
                                      widgets::icon::Close);
    auto& listBox = widgets::Box(content, "List", {});
    // The insets give the padding back to the list: 72 - 24 = 48 at the bottom and 220 - 24 = 196
    // at the top. The box is thus 48 taller than the rows together, which is exactly the padding
    // of 24 at both ends.
    listBox.StretchToParent({kListInset, kBottom - kListPadding},
                            {kListInset, kTop - kListPadding});
    widgets::Card(listBox);
    Node& list = widgets::RowList(listBox, kListPadding);
    // Both rows are templates that LanguageWindow::Awake hides and copies under the same list.
    Node& plain = Row(list, "LanguageItem", false);
    Node& selected = Row(list, "SelectedLanguageItem", true);

    auto made = std::make_unique<LanguageWindow>();
    // The references are filled in before the component joins the node, because Awake creates no
    // rows when either template is absent.
    made->background.Reset(frame.background);
    made->container.Reset(frame.containerGroup);
    made->sourceLanguageItem.Reset(&plain);
    made->sourceSelectedLanguageItem.Reset(&selected);
    // Taken before the move, which leaves `made` null; the window object itself keeps its address,
    // so the handlers below can hold this reference.
    LanguageWindow& window = *made;
    frame.root->node().AddComponent(std::move(made));
    close.OnClick.Add([&window] { window.Close(); }, &window);
    frame.outside->OnClick.Add([&window] { window.OnOutsideClick(); }, &window);
    return window.node();
}

}  // namespace

void RegisterLanguageWindowTemplate() {
    Templates::Register("Windows/LanguageWindow", BuildLanguageWindow);
}

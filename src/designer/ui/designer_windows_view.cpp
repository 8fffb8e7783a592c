// The designer's own windows: the note to artists about a large cake, the
// author picker, the tier picker and the background menu. Designer texts are
// written out here; only nodes and looks, the window classes bring the
// behaviour.

#include <engine/core/node.h>
#include <engine/ui/canvas.h>
#include <engine/ui/image.h>
#include <engine/ui/layout.h>
#include <engine/ui/mask.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/scroll_rect.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include "app/look/palette_widgets.h"
#include "app/look_hooks.h"
#include "app/shell_view.h"
#include "app/templates.h"
#include "app/widgets/kit.h"
#include "app/windows/center_window.h"
#include "app/windows/window_part_animator.h"
#include "designer/ui/author_selection_window.h"
#include "designer/ui/background_menu.h"
#include "designer/ui/cake_layer_selection_window.h"
#include "designer/ui/cake_size_checker.h"
#include "designer/ui/designer_windows.h"

namespace {
using engine::Node;

// A text in a palette colour that follows the scheme.
void Ink(engine::Text& text, const char* key) {
    // The colour is set here at once; the added component holds the key it came from.
    text.SetColor(LookHooks::Color(key));
    text.node().AddComponent<UIPaletteText>().colorKey = key;
}

constexpr glm::vec2 kNoteCard{920.f, 700.f};
constexpr glm::vec2 kListCard{820.f, 1200.f};
constexpr glm::vec2 kButton{400.f, 130.f};
constexpr float kRowHeight = 120.f;

// Builds the shell shared by the centred windows: a stretched root, a backdrop that takes presses
// outside, and a card in the middle. The window component W goes on the root, and the card comes
// back through `card` for the caller to fill. W needs the members `background`, `container` and
// `OnOutsideClick`.
template <class W>
W& Frame(Node* parent, const char* name, glm::vec2 cardSize, Node*& card) {
    auto& root = ShellView::Stretch(parent, name);
    engine::CanvasGroup* backdrop = nullptr;
    engine::Button& outside = ShellView::Backdrop(root.node(), &backdrop);
    auto& content = ShellView::Sized(&root.node(), "container", cardSize);
    widgets::Card(content);
    auto& group = content.node().AddComponent<engine::CanvasGroup>();
    card = &content.node();
    // The window gets its backdrop and container before it joins the node, so whatever runs on
    // joining finds them set.
    auto made = std::make_unique<W>();
    made->background.Reset(backdrop);
    made->container.Reset(&group);
    // Taken before the move, which empties `made`; the object itself stays at the same address, so
    // the reference holds.
    W& window = *made;
    root.node().AddComponent(std::move(made));
    outside.OnClick.Add([&window] { window.OnOutsideClick(); }, &window);
    return window;
}

engine::Text& Title(Node& card, glm::vec2 cardSize, const std::string& text) {
    // Offsets count from the card's centre. On a card 1200 high the title sits at 600 - 90 = 510
    // and covers 460 to 560.
    auto& title = ShellView::Label(card, "Title", {cardSize.x - 80.f, 100.f}, {0.f, cardSize.y * 0.5f - 90.f}, text,
                                   ShellView::kTitleSize, true);
    Ink(title, "Text");
    return title;
}

// A scrolling column in the card, below its title; rows go into the returned content.
Node& ListArea(Node& card, glm::vec2 cardSize) {
    // On the 820 by 1200 card the view is 740 by 980, centred at -50, so it runs from -540 to 440.
    // That leaves 20 units below the title and 60 above the card's lower edge.
    auto& view = ShellView::Sized(&card, "List", {cardSize.x - 80.f, cardSize.y - 220.f}, {0.f, -50.f});
    // Clips the rows that are scrolled out of the view.
    view.node().AddComponent<engine::RectMask2D>();
    auto& content = ShellView::Rect(&view.node(), "Content");
    // Anchored and pivoted at the top edge, the content grows downwards as rows are added and the
    // first row stays at the top.
    content.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    content.SetPivot({0.5f, 1.f});
    // With the anchors stretched sideways, a zero delta means the full width of the view. The
    // height is left to the fitter below.
    content.SetSizeDelta({0.f, 0.f});
    auto& column = content.node().AddComponent<engine::VerticalLayoutGroup>();
    // Rows keep their preferred height instead of sharing out spare space.
    column.childForceExpandHeight = false;
    column.spacing = 12.f;
    // The content becomes as tall as its rows and gaps, which tells the scroll rect how far it can
    // move. Three rows take 3 * 120 + 2 * 12 = 384 units.
    content.node().AddComponent<engine::ContentSizeFitter>().verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& scroll = view.node().AddComponent<engine::ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetViewport(&view);
    scroll.horizontal = false;
    return content.node();
}

// A pressable row with a label; returns its button and label. A row in the kit's secondary
// pill colours follows the scheme; one whose face is handed out is coloured, ink and all, by
// its owner.
engine::Button& Row(Node& list, const std::string& name, engine::Text** labelOut, engine::UiImage** backOut = nullptr) {
    auto& rect = ShellView::Rect(&list, name);
    rect.SetSizeDelta({0.f, kRowHeight});
    // The column lays rows out by preferred height, so the height is given here as well as on the
    // rect.
    rect.node().AddComponent<engine::LayoutElement>().SetPreferredHeight(kRowHeight);
    auto& back = rect.node().AddComponent<engine::UiImage>();
    // A radius of half the height, 60 units, makes the ends full half circles.
    back.cornerRadius = kRowHeight * 0.5f;
    auto& label = ShellView::Label(rect.node(), "Label", {600.f, kRowHeight}, {}, "",
                                   ShellView::kBodySize, true);
    // Presses pass through the text to the button's face behind it.
    label.raycastTarget = false;
    *labelOut = &label;
    auto& button = rect.node().AddComponent<engine::Button>();
    button.SetTargetGraphic(&back);
    // A caller that asks for the face gets no palette components on the row, so nothing else sets
    // the colours that BackgroundItem::UpdateColor chooses.
    if (backOut) {
        *backOut = &back;
    } else {
        Ink(label, "Text");
        rect.node().AddComponent<UIPaletteButton>().colorKey = "PillButtonSecondary";
    }
    return button;
}

Node& BuildMessageForArtists(Node* parent) {
    Node* card = nullptr;
    // A plain CenterWindow is enough here, as the note only needs closing. Its name is the one
    // CakeSizeChecker passes to ShowWindow.
    auto& window = Frame<CenterWindow>(parent, CakeSizeChecker::kWindowName, kNoteCard, card);
    Title(*card, kNoteCard, "A big cake");
    // The text covers -120 to 180 around the card's centre, between the title, which ends at 210,
    // and the OK button, whose top is at -175.
    auto& text = ShellView::Label(*card, "Message", {kNoteCard.x - 120.f, 300.f}, {0.f, 30.f}, kMessageForArtistsText,
                                  ShellView::kBodySize);
    Ink(text, "TextSecondary");
    ShellView::PillButton(*card, "OkButton", kButton, {0.f, -kNoteCard.y * 0.5f + 110.f}, "OK")
        .OnClick.Add([&window] { window.Close(); }, &window);
    return window.node();
}

Node& BuildAuthorSelection(Node* parent) {
    Node* card = nullptr;
    auto& window = Frame<AuthorSelectionWindow>(parent, AuthorSelectionWindow::kName, kListCard, card);
    Title(*card, kListCard, "Cake author");
    Node& list = ListArea(*card, kListCard);
    engine::Text* label = nullptr;
    auto& button = Row(list, "ItemSource", &label);
    // The item shares the button's node because its BindButton looks for the button there.
    auto& item = button.node().AddComponent<AuthorSelectionItem>();
    item.label = *label;
    // Start copies this row. RemapRefs lets each copy's label refer to its own text instead of the
    // template's.
    window.itemSource = item;
    button.node().SetActive(false);
    return window.node();
}

Node& BuildLayerSelection(Node* parent) {
    // Smaller than the shared list card; ListArea makes the view 620 by 780 from it.
    constexpr glm::vec2 kCard{700.f, 1000.f};
    Node* card = nullptr;
    auto& window = Frame<CakeLayerSelectionWindow>(parent, CakeLayerSelectionWindow::kName, kCard, card);
    Title(*card, kCard, "Tier");
    Node& list = ListArea(*card, kCard);
    engine::Text* label = nullptr;
    auto& button = Row(list, "ItemSource", &label);
    auto& item = button.node().AddComponent<CakeLayerSelectionItem>();
    item.label = *label;
    window.itemSource = item;
    button.node().SetActive(false);
    return window.node();
}

// The rows' colours (blue for the current background, green for the others) are the menu's own.
Node& BuildBackgroundMenu(Node* parent) {
    // The same shell as in Frame, but written out so that the template row exists before the menu
    // component is attached. The row is left active here; BackgroundMenu::Awake hides it.
    auto& root = ShellView::Stretch(parent, BackgroundMenu::kName);
    engine::CanvasGroup* backdrop = nullptr;
    engine::Button& outside = ShellView::Backdrop(root.node(), &backdrop);
    auto& content = ShellView::Sized(&root.node(), "container", kListCard);
    widgets::Card(content);
    auto& group = content.node().AddComponent<engine::CanvasGroup>();
    Title(content.node(), kListCard, "Backgrounds");
    Node& list = ListArea(content.node(), kListCard);
    engine::Text* label = nullptr;
    engine::UiImage* back = nullptr;
    auto& button = Row(list, "SourceBackgroundItem", &label, &back);
    // Only a starting colour: UpdateColor replaces it when a row starts.
    label->SetColor({1.f, 1.f, 1.f, 1.f});
    // Each copy has its own animator, which FillRows collects through partAnimator so that the
    // rows come in as window parts.
    auto& animator = button.node().AddComponent<WindowButtonAnimator>();
    auto& item = button.node().AddComponent<BackgroundItem>();
    item.label = *label;
    item.buttonColor = *back;
    item.partAnimator = animator;
    // The window does not exist yet, so the press is bound further down, where the button is found
    // again by this name. The two spellings must agree.
    ShellView::PillButton(content.node(), "CloseButton", kButton, {0.f, -kListCard.y * 0.5f + 90.f}, "Close", false);

    auto made = std::make_unique<BackgroundMenu>();
    made->background.Reset(backdrop);
    made->container.Reset(&group);
    made->sourceBackgroundItem = item;
    BackgroundMenu& window = *made;
    root.node().AddComponent(std::move(made));
    outside.OnClick.Add([&window] { window.OnOutsideClick(); }, &window);
    content.node().Find("CloseButton")->GetComponent<engine::Button>()->OnClick.Add([&window] { window.Close(); },
                                                                                    &window);
    return window.node();
}
}  // namespace

// The part after the slash equals the name each builder gives its root node. Those names come from
// the kName constants and CakeSizeChecker::kWindowName, but are written out here, so a renamed
// constant does not carry over.
void RegisterDesignerWindowTemplates() {
    Templates::Register("Windows/MessageForArtists", BuildMessageForArtists);
    Templates::Register("Windows/AuthorSelectionWindow", BuildAuthorSelection);
    Templates::Register("Windows/CakeLayerSelectionWindow", BuildLayerSelection);
    Templates::Register("Windows/BackgroundMenu", BuildBackgroundMenu);
}

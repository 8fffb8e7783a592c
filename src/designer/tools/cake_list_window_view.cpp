// The saved-cake windows' frame and rows.
#include "designer/tools/cake_list_window_view.h"

#include <engine/core/node.h>
#include <engine/ui/canvas.h>
#include <engine/ui/image.h>
#include <engine/ui/layout.h>
#include <engine/ui/mask.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/scroll_rect.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>
#include <engine/ui/toggle.h>

#include "app/ui/matched_label_sizes.h"
#include "app/widgets/kit.h"
#include "designer/tools/cake_list_window_base.h"

namespace cake_list_view {

namespace {
using widgets::TextKey;
constexpr TextKey kNoKey{""};
constexpr float kPreviewSide = 190.f;
constexpr float kSmallButton = 100.f;
constexpr float kMarkSide = 80.f;
constexpr float kDateSize = 30.f;
constexpr float kBulkSmallestText = 28.f;

// Three pills of this width and the two gaps between them come to 3 * 300 + 2 * 20 = 940, exactly
// the width of the row box.
constexpr float kBulkWidth = 300.f;

constexpr float kBulkGap = 20.f;
constexpr float kBulkHeight = 120.f;
constexpr float kBulkPadding = 30.f;

// A pill of the bulk row; its label spans the pill, so that the pill's width, set by the row's
// sizes, is the label's too.
engine::CanvasGroup& Bulk(engine::Node& row, const char* name, TextKey label,
                          engine::Button** out) {
    auto& button = widgets::PillButton(row, name, {kBulkWidth, kBulkHeight}, {}, label, false);
    // Relies on PillButton giving the button a child named Label with a Text on it; BuildFrame
    // looks it up the same way.
    auto* text = button.node().Find("Label")->GetComponent<engine::Text>();
    auto& box = text->rectTransform();
    // The label keeps 12 units free above and below in a pill 120 high, and kBulkPadding on both
    // sides: 240 of the 300 units are left for text.
    box.SetAnchors({0.f, 0.1f}, {1.f, 0.9f});
    box.SetOffsetMin({kBulkPadding, 0.f});
    box.SetOffsetMax({-kBulkPadding, 0.f});
    *out = &button;
    // RefreshBulkButtons dims and disables the pill through this group.
    return button.node().AddComponent<engine::CanvasGroup>();
}
}  // namespace

// Builds the nodes first, then hands their references to the window, then wires the clicks. It
// doesn't set window.itemSource: until the caller does, AddItem returns null and the list shows no
// rows.
Frame BuildFrame(engine::Node* parent, const std::string& name, TextKey title,
                 CakeListWindowBase& window) {
    auto dialog = widgets::MakeDialogFrame(parent, name, kCard);
    Frame f;
    f.root = &dialog.root->node();
    f.card = &dialog.container->node();
    engine::Node& card = *f.card;
    // Clear of the close button in the corner, however long the title runs.
    widgets::Title(card, {620.f, 110.f}, {0.f, kCard.y / 2 - 90.f}, title);
    auto& close = widgets::IconButton(card, "CloseButton", 100.f, {kCard.x / 2 - 90.f, kCard.y / 2 - 90.f},
                                      widgets::icon::Close);

    // The list spans from y = 640 down to -460, clear of the bulk row, whose top is at -690. It is
    // 40 wider than a row, which leaves 20 at each side.
    auto& viewport = widgets::Box(card, "Scroll", {kRowWidth + 40.f, kListHeight}, {0.f, kListTop - kListHeight / 2});
    // Clips the rows that stand partly outside the viewport; without it they could draw over the
    // title and the bulk buttons.
    viewport.node().AddComponent<engine::RectMask2D>();
    auto& scroll = viewport.node().AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    auto& content = widgets::Box(viewport.node(), "Content", {0.f, 0.f});
    // Anchored and pivoted at the top edge, the content grows downwards when the window sets its
    // height, and its width follows the viewport.
    content.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    content.SetPivot({0.5f, 1.f});
    scroll.SetViewport(&viewport);
    scroll.SetContent(&content);
    f.content = &content.node();

    engine::Button* markAll = nullptr;
    engine::Button* markNone = nullptr;
    engine::Button* removeMarked = nullptr;
    // The three stand in one row, each as wide as its name asks while the row has room.
    auto& row = widgets::Box(card, "BulkButtons", {kRowWidth + 40.f, kBulkHeight}, {0.f, -kCard.y / 2 + 110.f});
    auto& layout = row.node().AddComponent<engine::HorizontalLayoutGroup>();
    layout.childAlignment = engine::TextAnchor::MiddleCenter;
    layout.spacing = kBulkGap;
    // The group just places the pills; their widths belong to MatchedLabelSizes below, and two
    // owners would fight over them.
    layout.childControlWidth = layout.childControlHeight = false;
    layout.childForceExpandWidth = layout.childForceExpandHeight = false;
    auto& allGroup = Bulk(row.node(), "MarkAllButton", TextKey{"CakeListWindow_MarkAll"}, &markAll);
    auto& noneGroup =
        Bulk(row.node(), "MarkNoneButton", TextKey{"CakeListWindow_MarkNone"}, &markNone);
    auto& removeGroup = Bulk(row.node(), "RemoveMarkedButton",
                             TextKey{"CakeListWindow_RemoveMarked"}, &removeMarked);
    // They read as one row: a row too narrow for every name at full size shrinks them alike.
    auto& sizes = row.node().AddComponent<MatchedLabelSizes>();
    sizes.largest = widgets::kBodySize;
    sizes.smallest = kBulkSmallestText;
    sizes.room = &row;
    sizes.roomInsets = 2 * kBulkGap;
    for (engine::Button* button : {markAll, markNone, removeMarked})
        sizes.labels.emplace_back(button->node().Find("Label")->GetComponent<engine::Text>());
    f.markAll = markAll;
    f.markAllNode = &markAll->node();
    f.markNoneNode = &markNone->node();
    f.removeMarkedNode = &removeMarked->node();

    window.background.Reset(dialog.background);
    window.container.Reset(dialog.containerGroup);
    window.scrollRect.Reset(&scroll);
    window.markAllGroup.Reset(&allGroup);
    window.markNoneGroup.Reset(&noneGroup);
    window.removeMarkedGroup.Reset(&removeGroup);
    // The three bulk clicks go through virtual methods, so overrides in a derived window run. The
    // handlers hold the window by reference and are registered with it as their owner.
    markAll->OnClick.Add([&window] { window.MarkAll(); }, &window);
    markNone->OnClick.Add([&window] { window.MarkNone(); }, &window);
    removeMarked->OnClick.Add([&window] { window.RemoveMarked(); }, &window);
    close.OnClick.Add([&window] { window.Close(); }, &window);
    dialog.outside->OnClick.Add([&window] { window.OnOutsideClick(); }, &window);
    return f;
}

// Two cursors close in on the middle: x moves right past the mark and picture, right moves left
// past the buttons, and the text gets what lies between. With mark and rename, x ends at -124 and
// right at 198, so the text is 322 wide; with neither it is 534. The row node must already have a
// RectTransform.
void BuildRow(engine::Node& row, CakeWindowItemBase& item, bool withMark, bool withRename, const char* deleteGlyph) {
    auto* rect = row.GetComponent<engine::RectTransform>();
    widgets::Card(*rect, {"Card"}).cornerRadius = 36.f;
    auto& select = row.AddComponent<engine::Button>();
    select.transition = engine::Selectable::Transition::None;
    item.selectButton.Reset(&select);

    // Left to right: mark, picture, name and date, rename, delete.
    float x = -kRowWidth / 2 + 20.f;
    // Without a mark, item.markToggle is left unset; the same goes for renameButton below.
    if (withMark) {
        auto& box = widgets::Box(row, "MarkToggle", {kMarkSide, kMarkSide}, {x + kMarkSide / 2, 0.f});
        auto& back = widgets::Paint(box, {"Track"}, 18.f);
        auto& check = widgets::Icon(box.node(), "Check", {}, widgets::icon::Check, 56.f);
        auto& toggle = box.node().AddComponent<engine::Toggle>();
        toggle.SetTargetGraphic(&back);
        toggle.SetGraphic(&check);
        // Sets the starting state without an event, so that building a row doesn't pass for a
        // change of mark.
        toggle.SetIsOnWithoutNotify(false);
        item.markToggle.Reset(&toggle);
        x += kMarkSide + 16.f;
    }
    auto& frame = widgets::Box(row, "Preview", {kPreviewSide, kPreviewSide}, {x + kPreviewSide / 2, 0.f});
    // Neither the frame nor the picture takes touches, so a tap there reaches the select button on
    // the row itself.
    widgets::Paint(frame, {"Track"}, 24.f).raycastTarget = false;
    auto& picture = widgets::Box(frame.node(), "Picture", {kPreviewSide - 12.f, kPreviewSide - 12.f});
    auto& image = picture.node().AddComponent<engine::UiImage>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    item.previewImage.Reset(&image);
    x += kPreviewSide + 20.f;

    float right = kRowWidth / 2 - 20.f;
    item.deleteButton.Reset(&widgets::IconButton(row, "DeleteButton", kSmallButton, {right - kSmallButton / 2, 0.f}, deleteGlyph));
    right -= kSmallButton + 16.f;
    if (withRename) {
        item.renameButton.Reset(
            &widgets::IconButton(row, "RenameButton", kSmallButton, {right - kSmallButton / 2, 0.f}, "\uE3C9"));
        right -= kSmallButton + 16.f;
    }

    const float textWidth = right - x;
    // The name spans y from -30 to 100 and the date from -100 to -40, which leaves 10 between
    // them.
    auto& name = widgets::Label(row, "Name", {textWidth, 130.f}, {x + textWidth / 2, 35.f}, kNoKey,
                                widgets::kBodySize, {"Text"}, true);
    // Long names shrink to fit their two lines rather than lose words.
    name.SetBestFitRange(widgets::kSmallSize * 0.7f, widgets::kBodySize);
    item.nameLabel.Reset(&name);
    auto& date = widgets::Label(row, "Date", {textWidth, 60.f}, {x + textWidth / 2, -70.f}, kNoKey,
                                kDateSize, {"TextSecondary"});
    item.dateLabel.Reset(&date);
}

}  // namespace cake_list_view

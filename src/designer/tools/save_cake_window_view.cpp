// The save window: the saved cakes as rows, and below them the row that saves a new cake.
#include <engine/core/node.h>
#include <engine/ui/image.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include "app/templates.h"
#include "app/widgets/kit.h"
#include "designer/tools/cake_list_window_view.h"
#include "designer/tools/save_cake_window.h"

namespace {

using engine::Node;
namespace view = cake_list_view;

// The new-cake row: its plus icon's middle from the row's left end and its size, the gap to the
// words and the words' margin at the right end.
constexpr float kNewIconX = 90.f;
constexpr float kNewIcon = 72.f;
constexpr float kNewGap = 30.f;
constexpr float kNewMargin = 40.f;

Node& BuildSaveCakeWindow(Node* parent) {
    auto made = std::make_unique<SaveCakeWindow>();
    SaveCakeWindow& window = *made;
    const auto frame = view::BuildFrame(parent, SaveCakeWindow::kName,
                                        widgets::TextKey{"SaveCakeWindow_Title"}, window);

    Node& source = frame.content->AddChild("ItemSource");
    source.SetActive(false);
    source.AddComponent<engine::RectTransform>().SetSizeDelta({view::kRowWidth, view::kRowHeight});
    auto& row = source.AddComponent<SaveCakeWindowItem>();
    view::BuildRow(source, row, true, false, widgets::icon::Delete);
    window.itemSource.Reset(&row);

    // The new-cake row stands below the list, always in view.
    const float y = view::kListTop - view::kListHeight - 30.f - view::kRowHeight / 2;
    Node& empty = frame.card->AddChild("EmptyItem");
    empty.SetActive(false);
    auto& emptyRect = empty.AddComponent<engine::RectTransform>();
    emptyRect.SetSizeDelta({view::kRowWidth, view::kRowHeight * 0.7f});
    emptyRect.SetAnchoredPosition({0.f, y + view::kRowHeight * 0.15f});
    auto& emptyItem = empty.AddComponent<SaveCakeWindowItem>();
    widgets::Card(emptyRect, {"Card"}).cornerRadius = 36.f;
    auto& select = empty.AddComponent<engine::Button>();
    emptyItem.selectButton.Reset(&select);
    widgets::Icon(empty, "Icon", {-view::kRowWidth / 2 + kNewIconX, 0.f}, "\uE145", kNewIcon);
    // The words take the row from the icon to the right margin, on one line: a longer
    // translation shrinks a little rather than breaking.
    const float left = -view::kRowWidth / 2 + kNewIconX + kNewIcon / 2 + kNewGap;
    const float right = view::kRowWidth / 2 - kNewMargin;
    widgets::Label(empty, "Name", {right - left, 100.f}, {(left + right) / 2, 0.f},
                   widgets::TextKey{"SaveCakeWindow_SaveAsNew"}, widgets::kBodySize, {"Text"}, true)
        .SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    empty.SetActive(true);
    window.emptyItem.Reset(&emptyItem);

    Node& root = *frame.root;
    root.AddComponent(std::move(made));
    return root;
}

}  // namespace

void RegisterSaveCakeWindowTemplate() {
    Templates::Register("Windows/SaveCakeWindow", BuildSaveCakeWindow);
}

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
    widgets::Icon(empty, "Icon", {-view::kRowWidth / 2 + 90.f, 0.f}, "\uE145", 72.f);
    widgets::Label(empty, "Name", {640.f, 100.f}, {40.f, 0.f},
                   widgets::TextKey{"SaveCakeWindow_SaveAsNew"}, widgets::kBodySize, {"Text"},
                   true);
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

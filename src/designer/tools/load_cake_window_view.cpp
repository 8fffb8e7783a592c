// The load window: the autosave on top when there is one, then the saved cakes as rows.
#include <engine/core/node.h>
#include <engine/ui/image.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include "app/templates.h"
#include "app/widgets/kit.h"
#include "designer/tools/cake_list_window_view.h"
#include "designer/tools/load_cake_window.h"

namespace {

using engine::Node;
namespace view = cake_list_view;

// The window component is created before its node so that the frame and the rows can be tied to
// it, and it is moved onto the root last. The reference stays valid, because moving the unique_ptr
// does not move the object it owns.
Node& BuildLoadCakeWindow(Node* parent) {
    auto made = std::make_unique<LoadCakeWindow>();
    LoadCakeWindow& window = *made;
    const auto frame = view::BuildFrame(parent, LoadCakeWindow::kName,
                                        widgets::TextKey{"LoadCakeWindow_Title"}, window);
    // One row's height plus a gap of 30, kept for the autosave row; LoadCakeWindow::Start sets it
    // to 0 when there is no autosave.
    window.topOffset = view::kRowHeight + 30.f;

    Node& autoSave = frame.content->AddChild("AutoSaveItem");
    // Inactive until its row is fully built, then switched on again below.
    autoSave.SetActive(false);
    auto& autoRect = autoSave.AddComponent<engine::RectTransform>();
    autoRect.SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    autoRect.SetPivot({0.5f, 1.f});
    autoRect.SetSizeDelta({view::kRowWidth, view::kRowHeight});
    auto& autoItem = autoSave.AddComponent<LoadCakeWindowItem>();
    // The autosave's second button keeps it as a named cake.
    view::BuildRow(autoSave, autoItem, false, false, "\uE161");
    autoSave.SetActive(true);
    window.autoSaveItem.Reset(&autoItem);

    Node& source = frame.content->AddChild("ItemSource");
    // Unlike the autosave row, this one stays inactive: it serves as the window's itemSource.
    source.SetActive(false);
    source.AddComponent<engine::RectTransform>().SetSizeDelta({view::kRowWidth, view::kRowHeight});
    auto& row = source.AddComponent<LoadCakeWindowItem>();
    view::BuildRow(source, row, true, true, widgets::icon::Delete);
    window.itemSource.Reset(&row);

    Node& root = *frame.root;
    root.AddComponent(std::move(made));
    return root;
}

}  // namespace

void RegisterLoadCakeWindowTemplate() {
    Templates::Register("Windows/LoadCakeWindow", BuildLoadCakeWindow);
}

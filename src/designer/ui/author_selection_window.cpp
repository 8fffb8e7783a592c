/*
 * Clones a row template once per catalogue author and carries a press on a row out to the window's
 * listeners. Awake switches the template off, and Start gives each copy its handler and author
 * before switching it on. A press travels from the row's button to OnSelect, then through
 * OnItemSelect to OnAuthorSelect.
 */
#include "designer/ui/author_selection_window.h"

#include <engine/core/node.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include <algorithm>
#include <vector>

#include "cake/datas.h"

void AuthorSelectionItem::SetInfo(std::shared_ptr<const AuthorInfo> info) {
    authorInfo_ = std::move(info);
    // A null author empties the label, so a reused row never keeps the previous name.
    if (engine::Text* text = label.get()) text->SetText(authorInfo_ ? authorInfo_->name : std::string());
}

void AuthorSelectionWindow::RemapRefs(const engine::RefRemap& remap) {
    CenterWindow::RemapRefs(remap);
    itemSource.Remap(remap);
}

void AuthorSelectionWindow::Awake() {
    CenterWindow::Awake();
    if (AuthorSelectionItem* source = itemSource.get()) source->node().SetActive(false);
}

// The catalogue keeps authors by key; they are listed in the order of their keys.
void AuthorSelectionWindow::Start() {
    AuthorSelectionItem* source = itemSource.get();
    if (!source) return;
    // Sorting works on a copy, so the catalogue itself keeps its order. Keys compare as text: "10"
    // comes before "2".
    std::vector<std::pair<std::string, std::shared_ptr<const AuthorInfo>>> authors(Datas::cakeAuthors.begin(),
                                                                                    Datas::cakeAuthors.end());
    std::sort(authors.begin(), authors.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, info] : authors) {
        engine::Node& copy = engine::Instantiate(source->node(), source->node().parent());
        AuthorSelectionItem* row = copy.GetComponent<AuthorSelectionItem>();
        row->OnSelect.Add(this, &AuthorSelectionWindow::OnItemSelect);
        row->SetInfo(info);
        copy.SetActive(true);
    }
}

void AuthorSelectionWindow::OnItemSelect(std::shared_ptr<const AuthorInfo> info) {
    // Listeners hear of the pick before the window starts to close.
    OnAuthorSelect.Invoke(std::move(info));
    Close();
}

void AuthorSelectionItem::RemapRefs(const engine::RefRemap& remap) { label.Remap(remap); }

void AuthorSelectionItem::BindButton() {
    if (engine::Button* button = GetComponent<engine::Button>()) button->OnClick.Add(this, &AuthorSelectionItem::OnClick);
}

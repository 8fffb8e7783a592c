/*
 * Builds a list of tag buttons by copying a template node and keeps references to the copies in
 * tagItems. Filling only forgets the references it held, whereas clearing destroys the nodes
 * behind them, which is why the clear has to come first. A press on a copy hands its title to the
 * search field and toggles the whole list.
 */
#include "designer/ui/search_tags_list.h"

#include <engine/core/node.h>
#include <engine/ui/input_field.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include "camera/touch/camera_zoom_blocker.h"

void SearchTagsList::RemapRefs(const engine::RefRemap& remap) {
    tagSource.Remap(remap);
    tagItemsParent.Remap(remap);
    searchInputField.Remap(remap);
    for (auto& item : tagItems) item.Remap(remap);
}

void SearchTagsList::Awake() {
    if (engine::Node* source = tagSource.get()) source->SetActive(false);
    // A pinch over the list scrolls it, not the camera.
    if (!node().GetComponent<CameraZoomBlocker>()) node().AddComponent<CameraZoomBlocker>();
}

void SearchTagsList::Switch() { node().SetActive(!node().activeSelf()); }

void SearchTagsList::Clear() {
    for (auto& item : tagItems)
        if (engine::Node* button = item.get()) engine::Destroy(*button);
    tagItems.clear();
}

// Earlier buttons stay where they are: callers clear first.
void SearchTagsList::Fill(const std::vector<TagDef>& tags) {
    tagItems.clear();
    for (const TagDef& tag : tags) AddTag(tag);
}

void SearchTagsList::Fill(const std::vector<const TagDef*>& tags) {
    tagItems.clear();
    // Null entries are skipped and get no button.
    for (const TagDef* tag : tags)
        if (tag) AddTag(*tag);
}

void SearchTagsList::AddTag(const TagDef& tag) {
    engine::Node* source = tagSource.get();
    if (!source) return;
    // Without a set parent the copies become siblings of the template.
    engine::Node* parent = tagItemsParent ? tagItemsParent.get() : source->parent();
    engine::Node& copy = engine::Instantiate(*source, parent);
    // The template has been inactive since Awake, so its copy must be switched on.
    copy.SetActive(true);
    if (engine::Text* label = copy.GetComponentInChildren<engine::Text>(true)) label->SetText(tag.title);
    if (engine::Button* button = copy.GetComponentInChildren<engine::Button>(true)) {
        // The handler keeps its own copy of the title, since the tag reference is only good for
        // this call.
        const std::string title = tag.title;
        button->OnClick.Add([this, title] { OnTagPress(title); }, this);
    }
    tagItems.emplace_back(&copy);
}

void SearchTagsList::OnTagPress(const std::string& title) {
    if (engine::InputField* field = searchInputField.get()) field->SetText(title);
    // This is a toggle: it closes the list because a button can only be pressed while the list is
    // showing.
    Switch();
}

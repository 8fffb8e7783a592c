/*
 * Keeps a chosen index into a list of options, mirrors it in the caption, and builds the pop-up
 * list on demand. A click leads to Show, which puts a blocker and a copy of the template on the
 * root canvas and clones one item per option. A toggled item goes through OnItemChosen to Set,
 * which updates the caption and raises the event, and then to Hide, which tears both nodes down.
 * The reference to the list is also the expanded state, so Hide must run before Show can build
 * another.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {

namespace {

// Names from `ancestor` down to `n`, as Node::Find reads them; empty for the ancestor itself.
std::string PathBelow(const Node& ancestor, const Node& n) {
    std::vector<std::string> parts;
    // Names are gathered from the leaf upwards and joined in reverse: a node Label in Item in
    // Content gives "Content/Item/Label" below Content's parent.
    for (const Node* p = &n; p && p != &ancestor; p = p->parent()) parts.push_back(p->name());
    std::string out;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += *it;
    }
    return out;
}

template <class T>
T* FindCopy(Node& copyRoot, const Node& originalRoot, const T* original) {
    // Gives null for a missing original or one outside originalRoot, so callers simply skip that
    // part.
    if (!original || !original->node().IsChildOf(originalRoot)) {
        if (original && &original->node() == &originalRoot) return copyRoot.GetComponent<T>();
        return nullptr;
    }
    Node* n = copyRoot.Find(PathBelow(originalRoot, original->node()));
    return n ? n->GetComponent<T>() : nullptr;
}

}  // namespace

// The open list, its items and the event listeners are left out, so a copy starts closed and
// unheard. The option records themselves are shared with the source.
Dropdown::Dropdown(const Dropdown& other)
    : Cloneable<Dropdown, Selectable>(other),
      options(other.options),
      value_(other.value_),
      template_(other.template_),
      captionText_(other.captionText_),
      itemText_(other.itemText_),
      captionImage_(other.captionImage_),
      itemImage_(other.itemImage_) {}

void Dropdown::RemapRefs(const RefRemap& remap) {
    // Each reference copied by the constructor has to be remapped here as well.
    Selectable::RemapRefs(remap);
    template_.Remap(remap);
    captionText_.Remap(remap);
    itemText_.Remap(remap);
    captionImage_.Remap(remap);
    itemImage_.Remap(remap);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts)
        options.push_back(std::make_shared<DropdownOption>(DropdownOption{t, nullptr}));
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Resets the choice without raising OnValueChanged.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::SetValue(int v) {
    Set(v, true);
}
void Dropdown::SetValueWithoutNotify(int v) {
    Set(v, false);
}

void Dropdown::Set(int v, bool notify) {
    // With three options, 7 becomes 2 and -1 becomes 0. The empty list is handled apart because
    // clamp needs its upper bound not to be below the lower one.
    v = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    if (v == value_) {
        // The option's text or image may have changed even though the index did not.
        RefreshShownValue();
        return;
    }
    // Stored and shown before the event, so listeners already read the new value.
    value_ = v;
    RefreshShownValue();
    if (notify) OnValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    // Callers can shrink the public options without touching value_; an index out of range blanks
    // the caption.
    const DropdownOption* o =
        value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[value_].get() : nullptr;
    if (Text* t = captionText_.get()) t->SetText(o ? o->text : std::string());
    if (UiImage* i = captionImage_.get()) {
        i->SetSprite(o ? o->image : nullptr);
        i->SetEnabled(o && o->image);
    }
}

std::vector<Toggle*> Dropdown::shownItems() const {
    std::vector<Toggle*> out;
    for (const auto& r : items_)
        if (r) out.push_back(r.get());
    return out;
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != MouseButton::Left) return;
    Show();
}

void Dropdown::OnDisable() {
    // The list hangs under the root canvas, not under this node, so it has to be closed
    // explicitly.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Show() {
    if (!isActiveAndEnabled() || !IsInteractable() || isExpanded()) return;
    RectTransform* tmpl = template_.get();
    auto* canvas = GetComponentInParent<Canvas>();
    if (!tmpl || !canvas || !itemText_) return;
    Node& root = canvas->rootCanvas().node();
    Node& original = tmpl->node();
    Toggle* itemToggle = itemText_->GetComponentInParent<Toggle>(true);
    if (!itemToggle || !itemToggle->node().IsChildOf(original)) return;

    // The blocker covers the screen under the list and closes it when tapped.
    Node& blocker = root.AddChild("Blocker");
    auto& brt = blocker.AddComponent<RectTransform>();
    brt.StretchToParent();
    auto& bimg = blocker.AddComponent<UiImage>();
    bimg.SetColor({0, 0, 0, 0});
    auto& bbutton = blocker.AddComponent<Button>();
    bbutton.transition = Selectable::Transition::None;
    bbutton.OnClick.Add([this] { Hide(); }, this);
    // Recorded before the list is built, so that the early exit below can remove it through Hide.
    blocker_.Reset(&blocker);

    // The list: a copy of the template, moved to the root canvas where it was.
    Node& list = Instantiate(original, original.parent());
    list.SetName("Dropdown List");
    // Moved to the root canvas where it stands, at the size it has here: anchors
    // that stretched it over the drop-down would stretch it over the screen there.
    if (auto* lrt = list.GetComponent<RectTransform>()) {
        // Size and position are read before the anchors change. Once both anchors meet at one
        // point, the size delta is the whole size, and the position is put back after the move.
        const glm::vec2 size = lrt->size();
        const glm::vec3 at = list.transform().position();
        lrt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        lrt->SetSizeDelta(size);
        list.SetParent(&root, true);
        list.transform().SetPosition(at);
    } else {
        list.SetParent(&root, true);
    }
    list_.Reset(&list);
    // The path leaves out the root's own name, so renaming the list does not disturb the lookup.
    Node* itemOriginalInCopy = list.Find(PathBelow(original, itemToggle->node()));
    if (!itemOriginalInCopy) {
        Hide();
        return;
    }
    // The copy's own item stays as a hidden model; its clones are switched on one by one.
    itemOriginalInCopy->SetActive(false);
    Node* itemParent = itemOriginalInCopy->parent();
    items_.clear();
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        Node& item = Instantiate(*itemOriginalInCopy, itemParent);
        item.SetName("Item " + std::to_string(i) + ": " + options[i]->text);
        item.SetActive(true);
        auto* toggle = item.GetComponent<Toggle>();
        if (!toggle) continue;
        // Paths are taken from the toggle's node, not the template's, because each item is a clone
        // of that node alone.
        if (Text* t = FindCopy(item, itemToggle->node(), itemText_.get()))
            t->SetText(options[i]->text);
        if (UiImage* img = FindCopy(item, itemToggle->node(), itemImage_.get())) {
            img->SetSprite(options[i]->image);
            img->SetEnabled(static_cast<bool>(options[i]->image));
        }
        // Set silently and before the listener is added, or marking the current option would count
        // as a choice and close the list.
        toggle->SetIsOnWithoutNotify(i == value_);
        // The new state is ignored: switching the current item off also chooses it, which closes
        // the list without a change event.
        toggle->OnValueChanged.Add([this, i](bool) { OnItemChosen(i); }, this);
        items_.emplace_back(toggle);
    }
    list.SetActive(true);
    OnListShown.Invoke();
}

void Dropdown::OnItemChosen(int index) {
    // Value listeners run while the list is still open.
    SetValue(index);
    Hide();
}

void Dropdown::Hide() {
    items_.clear();
    if (Node* l = list_.get()) Destroy(*l);
    if (Node* b = blocker_.get()) Destroy(*b);
    // Cleared at once, so isExpanded is false on return. With nothing open, the whole call does
    // nothing.
    list_.Reset();
    blocker_.Reset();
}

}  // namespace engine

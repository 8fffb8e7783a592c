#pragma once
// Dropdown: a button that shows its current option (caption text and image)
// and, when tapped, a list of all options built from its template: one copy
// of the template's item (the toggle holding `itemText`) per option, in the
// options' order, over a full-screen blocker that closes it. Options are
// shared records, so callers keep and reorder them and compare by identity;
// after changing them call RefreshShownValue. The list lives on the root
// canvas so that it draws over everything there.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/selectable.h"

namespace engine {

class UiImage;
class RectTransform;
class Sprite;
class Text;
class Toggle;

struct DropdownOption {
    std::string text;
    std::shared_ptr<Sprite> image;
};

class Dropdown : public Cloneable<Dropdown, Selectable>, public IPointerClickHandler {
public:
    Dropdown() = default;
    Dropdown(const Dropdown& other);

    std::vector<std::shared_ptr<DropdownOption>> options;
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    int value() const { return value_; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void RefreshShownValue();

    RectTransform* templateRect() const { return template_.get(); }
    void SetTemplate(RectTransform* r) { template_.Reset(r); }
    Text* captionText() const { return captionText_.get(); }
    void SetCaptionText(Text* t) { captionText_.Reset(t); }
    UiImage* captionImage() const { return captionImage_.get(); }
    void SetCaptionImage(UiImage* i) { captionImage_.Reset(i); }
    Text* itemText() const { return itemText_.get(); }
    void SetItemText(Text* t) { itemText_.Reset(t); }
    UiImage* itemImage() const { return itemImage_.get(); }
    void SetItemImage(UiImage* i) { itemImage_.Reset(i); }

    void Show();
    void Hide();
    bool isExpanded() const { return static_cast<bool>(list_); }
    // The toggles of the shown list, one per option in order (empty when hidden).
    std::vector<Toggle*> shownItems() const;

    Event<int> OnValueChanged;
    // Raised once the list is built and shown.
    Event<> OnListShown;

    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override;
    void RemapRefs(const RefRemap& remap) override;

private:
    void Set(int v, bool notify);
    void OnItemChosen(int index);
    int value_ = 0;
    Ref<RectTransform> template_;
    Ref<Text> captionText_, itemText_;
    Ref<UiImage> captionImage_, itemImage_;
    Ref<Node> list_, blocker_;
    std::vector<Ref<Toggle>> items_;
};

}  // namespace engine

#pragma once
// CakeEditMode: what the designer's mode tabs switch between. While active a
// mode fills the two option strips from the designer inventory, tells the
// touch controller what a touch does and what it places, keeps its strips in
// step with the cake, and records the changes it makes itself. A plain
// object, not a component: its controller creates and owns it, activates at
// most one at a time and tells the active one when the cake changed under it.
// Every subscription is made in Activate and undone in Deactivate.

#include <engine/core/event.h>

#include <memory>
#include <string>
#include <vector>

#include "designer/edit_mode_type.h"

class CakeEditHistory;
class CakeEditorBase;
class CakeLayer;
class CakeModel;
class CakeTouchController;
class EditModePanel;
class LayerInfo;
class InventoryItemInfo;
class TagDef;
struct EditModeWidgets;
namespace engine {
class Button;
class CanvasGroup;
class InputField;
class Node;
}  // namespace engine

class CakeEditMode {
  public:
    // The search, shared by the base, decoration and garnish modes.
    enum class SearchKind { ByTags = 0, ByName = 1 };
    // Where the second strip stands, and while a search is on.
    static constexpr float kSubStripY = 522.f;
    static constexpr float kSubStripSearchY = 596.f;
    static constexpr const char* kSearch = "Search";
    static constexpr const char* kSearchPicture = "CakeEditor/Decor";

    CakeEditMode(CakeEditorBase& editor, EditModeWidgets* widgets);
    virtual ~CakeEditMode() = default;
    CakeEditMode(const CakeEditMode&) = delete;
    CakeEditMode& operator=(const CakeEditMode&) = delete;

    // Makes a mode of type `Mode` in `slot` unless one is there already.
    template <class Mode>
    static void Ensure(std::shared_ptr<CakeEditMode>& slot, CakeEditorBase& editor, EditModeWidgets* widgets) {
        if (!slot) slot = std::make_shared<Mode>(editor, widgets);
    }

    virtual void Activate() {}
    virtual void Deactivate() {}
    virtual void UpdateState() {}
    virtual void OnCakeChanged() {}
    // Tells the controller that the user is editing.
    void NotifyEditor();

    CakeEditorBase& editor;

  protected:
    EditModePanel* ModePanel() const;
    EditModePanel* SubModePanel() const;
    engine::Node* LayersButtons() const;
    engine::Node* LayersSelector() const;
    engine::InputField* SearchField() const;
    engine::CanvasGroup* SearchGroup() const;
    CakeModel* Model() const;
    CakeTouchController* TouchController() const;
    // The cake model's current tier; null when the index is past the last tier.
    CakeLayer* CurrentLayer() const;
    LayerInfo* CurrentLayerInfo() const;
    CakeEditHistory* History() const;
    EditModeWidgets* Widgets() const { return widgets_; }

    // Shows or hides a widget that may be missing.
    static void SetShown(engine::Node* node, bool shown);

    bool searchActive = false;
    // Turns the search on or off; `kindToggle` shows the by-tags / by-name switch.
    void SetSearch(bool on, bool kindToggle, SearchKind kind);
    virtual void RunSearchFilter(const std::string&) {}
    virtual void OnSearchModeClick() {}
    std::string SearchText() const;
    void UpdateKindToggle(SearchKind kind);
    // The tag whose title holds the text earliest; ties go to the title that sorts first.
    static const TagDef* ChooseTag(const std::string& text, const std::vector<TagDef>& tags);
    // Fills the second strip with search results, or hides it when there are none.
    void ShowResults(const std::vector<std::shared_ptr<InventoryItemInfo>>& results, const std::string& type, bool unfold,
                     const InventoryItemInfo* current);
    void FillTagsList(const std::vector<const TagDef*>& tags);
    void HideTagsList();
    // The tier list is worth showing only on a cake of several tiers.
    void ShowLayersSelectorForManyTiers();
    // The indicator of a shape-bound mode's tab: the current tier's shape,
    // shown when the cake's tiers do not all share the first tier's shape.
    void SetModeIndicator(EditModeType type, const std::string& shape, bool evaluateVisibility);
    void HideModeIndicator(EditModeType type);

  private:
    void OnSearchText(const std::string& text) { RunSearchFilter(text); }
    void OnKindToggleClick() { OnSearchModeClick(); }
    EditModeWidgets* widgets_;
    engine::Subscription searchSubscription_{};
    engine::Subscription kindSubscription_{};
    bool indicatorShown_ = false;
};

#pragma once
// FilterPanel: the category tabs above the level list and the search for
// episode titles. A tab's tap selects its category, which the panel keeps
// for the process (FilterPanelState), and tells the level list at the end of
// the frame, so one report follows every tab change. In search mode only the
// chosen category's tab stays, the search field widens over the others and
// up to five titles of that category that contain the typed text are
// offered under it; the list changes on submit, on a chosen suggestion, on a
// tab change and when search closes, never while typing. While search is on
// a touch mask over the list takes the taps, and a tap on it puts the
// suggestions away.
//
// CategoryTab is one tab: its category, its look when selected, pressed or
// flashing. Components of the lobby page; the page's view makes the tabs,
// the field and the lines and wires the panel's events to the level list.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"
#include "engine/ui/pointer_events.h"
#include "levels/episode_extension.h"
#include "levels/episode_suggestions.h"

namespace engine {
class Button;
class CanvasGroup;
class HorizontalLayoutGroup;
class Node;
class RectTransform;
class Text;
class UiImage;
}  // namespace engine
class HideableCanvasGroup;
class InputFieldWithEvents;
class EpisodeProfile;
class GameData;
class SearchSuggestion;

class CategoryTab : public engine::Cloneable<CategoryTab>,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
  public:
    static constexpr float kPressDelay = 0.1f;
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kBlinkSeconds = 0.15f;

    EpisodeCategory category = EpisodeCategory::All;
    engine::Ref<engine::UiImage> back;
    engine::Ref<engine::Text> graphic;
    engine::Ref<engine::UiImage> flash;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Button> button;
    engine::Color selectedBackColor{1.f}, normalBackColor{1.f}, pressedBackColor{1.f};
    engine::Color selectedLabelColor{0.f, 0.f, 0.f, 1.f}, normalLabelColor{0.f, 0.f, 0.f, 1.f};
    engine::Color flashColor{1.f};
    // Colors come from the palette when set (the lobby's tabs); a bare tab keeps the fields above.
    bool paletteColors = false;

    engine::Event<EpisodeCategory> onSelect;

    bool selected() const { return selected_; }
    void SetSelected(bool selected);
    void Blink(float delay);
    float alpha() const;
    void SetAlpha(float alpha);

    void Start() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void OnClick();
    void OnColorSchemeChanged();
    void FadeBack(engine::Color to, float delay);
    bool selected_ = false;
    bool subscribed_ = false;
    engine::Tween colorTween;
    engine::Tween flashTween_;
};

class FilterPanel : public engine::Cloneable<FilterPanel> {
  public:
    static constexpr int MAX_SUGGESTION_COUNT = EpisodeSuggestions::MAX_SUGGESTION_COUNT;
    static constexpr float kSwitchSeconds = 0.25f;
    static constexpr float kSearchSpacing = -88.f;
    static constexpr float kRegularSpacing = 35.f;
    static constexpr float kFieldMargin = 40.f;
    static constexpr float kTooltipHideDelay = 2.f;
    static constexpr float kTooltipHideSeconds = 0.5f;
    // The tooltip's room either side of its name, and the least gap to the screen's edge.
    static constexpr float kTooltipPadding = 36.f;
    static constexpr float kTooltipEdge = 24.f;

    float regularHeight = 128.f, extendedHeight = 128.f;
    engine::Ref<engine::RectTransform> panelRect, tabsParent, inputFieldRect;
    engine::Ref<engine::Node> searchButtonObj, closeButtonObj, inputFieldObj;
    std::vector<engine::Ref<CategoryTab>> categoryTabs;
    engine::Ref<InputFieldWithEvents> inputField;
    engine::Ref<SearchSuggestion> suggestionPrefab;
    engine::Ref<engine::Node> suggestionsParent, suggestionsEndSpace;
    // Over the list: takes every touch while search is on or an animation runs.
    engine::Ref<engine::CanvasGroup> filterTouchMask;
    engine::Ref<engine::CanvasGroup> searchGroup;
    float regularInputOffset = 0.f, extendedInputOffset = 0.f;
    engine::Ref<engine::HorizontalLayoutGroup> tabsLayout;
    engine::Ref<HideableCanvasGroup> tabTooltip;
    engine::Ref<engine::Text> tabTooltipLabel;

    // The progress store whose titles are suggested; the process's one when not set.
    std::shared_ptr<GameData> gameData;

    engine::Event<EpisodeCategory, const std::string&> onFilterChange;
    engine::Event<bool> onEnableSearch;

    static FilterPanel* GetCurrentInstance();
    CategoryTab* GetTab(EpisodeCategory category) const;
    engine::Event<bool>& GetSearchEvent() { return onEnableSearch; }

    void EnableSearch(bool enable);
    void OnTabSelected(EpisodeCategory category);
    void CallSubmit();
    void SetTouchMaskEnabled(bool enable, float targetAlpha);
    void BlockDragWithTouchMask(bool blockDrag);

    bool searchEnabled() const { return searchEnabled_; }
    const std::string& currentSearchStr() const { return currentSearchStr_; }
    const std::vector<engine::Ref<SearchSuggestion>>& suggestions() const { return suggestions_; }
    const EpisodeSuggestions& suggestionSets() const { return sets_; }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void DrawTabs();
    void FadeTooltipAsOne();
    void KeepTooltipOverItsTab();
    void UpdatePanelState(bool immediate);
    float OpenFieldInset() const;
    void FillSuggestionSets();
    void RefreshSuggestions();
    void GenerateSuggestions();
    void ClearSuggestions();
    void OnSuggestionSelected(const std::string& suggestion);
    void OnEdit(const std::string& text);
    void OnSubmit(const std::string& text);
    void OnFocus(bool selected);
    void OnOutsideClick();
    void VeilTheList();
    void OnLanguageChanged();
    void OnFavoriteChanged(EpisodeProfile& episode);
    void ShowTooltip(EpisodeCategory category);
    void PlaceTooltip(engine::RectTransform& tip, float tabCentre);
    void SetTabsSpacing(float spacing);
    engine::Routine ReportOnFilterChangeRoutine();
    engine::Routine SuggestionRoutine();
    engine::Routine FocusRoutine();
    engine::Routine RebuildTabsRoutine();

    std::vector<engine::Ref<SearchSuggestion>> suggestions_;
    EpisodeSuggestions sets_;
    bool searchEnabled_ = false;
    EpisodeCategory tooltipCategory_ = EpisodeCategory::All;
    bool subscribed_ = false;
    engine::Tween searchSwitchTween;
    std::string currentSearchStr_;
    engine::RoutineHandle suggestinRoutine;
};

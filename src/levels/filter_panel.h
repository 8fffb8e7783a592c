#pragma once
// FilterPanel: the category tabs above the level list. A tab's tap selects
// its category, which the panel keeps for the process (FilterPanelState), and
// tells the level list at the end of the frame, so one report follows every
// tab change. CategoryTab is one tab: its category, and its look when
// selected or not.
//
// Components of the lobby page; the page's view makes the tabs and wires the
// panel's events to the level list.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "levels/episode_extension.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
class UiImage;
}  // namespace engine

class CategoryTab : public engine::Cloneable<CategoryTab> {
  public:
    EpisodeCategory category = EpisodeCategory::All;
    engine::Ref<engine::UiImage> back;
    engine::Ref<engine::Text> graphic;
    engine::Ref<engine::Button> button;
    engine::Color selectedBackColor{1.f}, normalBackColor{1.f};
    engine::Color selectedLabelColor{0.f, 0.f, 0.f, 1.f}, normalLabelColor{0.f, 0.f, 0.f, 1.f};

    engine::Event<EpisodeCategory> onSelect;

    bool selected() const { return selected_; }
    void SetSelected(bool selected);

    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void OnClick() { onSelect(category); }
    bool selected_ = false;
};

class FilterPanel : public engine::Cloneable<FilterPanel> {
  public:
    std::vector<engine::Ref<CategoryTab>> categoryTabs;
    // Over the list: takes every touch while an animation runs.
    engine::Ref<engine::CanvasGroup> filterTouchMask;

    engine::Event<EpisodeCategory, const std::string&> onFilterChange;
    engine::Event<bool> onEnableSearch;

    static FilterPanel* GetCurrentInstance();
    CategoryTab* GetTab(EpisodeCategory category) const;
    void OnTabSelected(EpisodeCategory category);
    void SetTouchMaskEnabled(bool enable, float targetAlpha);
    const std::string& currentSearchStr() const { return currentSearchStr_; }

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void DrawTabs();
    engine::Routine ReportOnFilterChangeRoutine();
    std::string currentSearchStr_;
};

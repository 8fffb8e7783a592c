#include "levels/filter_panel.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "levels/filter_panel_state.h"

namespace {
FilterPanel*& CurrentInstance() {
    static FilterPanel* panel = nullptr;
    return panel;
}
}  // namespace

void CategoryTab::Start() {
    if (button) button->OnClick.Add(this, &CategoryTab::OnClick);
}

void CategoryTab::RemapRefs(const engine::RefRemap& remap) {
    back.Remap(remap);
    graphic.Remap(remap);
    button.Remap(remap);
}

void CategoryTab::SetSelected(bool selected) {
    selected_ = selected;
    if (back) back->SetColor(selected ? selectedBackColor : normalBackColor);
    if (graphic) graphic->SetColor(selected ? selectedLabelColor : normalLabelColor);
}

FilterPanel* FilterPanel::GetCurrentInstance() { return CurrentInstance(); }

void FilterPanel::Start() {
    CurrentInstance() = this;
    for (auto& tab : categoryTabs)
        if (tab) tab->onSelect.Add(this, &FilterPanel::OnTabSelected);
    DrawTabs();
    SetTouchMaskEnabled(false, 0.f);
}

void FilterPanel::OnDestroy() {
    if (CurrentInstance() == this) CurrentInstance() = nullptr;
}

void FilterPanel::RemapRefs(const engine::RefRemap& remap) {
    for (auto& tab : categoryTabs) tab.Remap(remap);
    filterTouchMask.Remap(remap);
}

CategoryTab* FilterPanel::GetTab(EpisodeCategory category) const {
    for (const auto& tab : categoryTabs)
        if (tab && tab->category == category) return tab.get();
    return nullptr;
}

void FilterPanel::DrawTabs() {
    for (auto& tab : categoryTabs)
        if (tab) tab->SetSelected(tab->category == FilterPanelState::currentCategory);
}

void FilterPanel::OnTabSelected(EpisodeCategory category) {
    FilterPanelState::currentCategory = category;
    DrawTabs();
    StartRoutine(ReportOnFilterChangeRoutine());
}

engine::Routine FilterPanel::ReportOnFilterChangeRoutine() {
    co_await engine::EndOfFrame();
    onFilterChange(FilterPanelState::currentCategory, currentSearchStr_);
}

void FilterPanel::SetTouchMaskEnabled(bool enable, float targetAlpha) {
    if (!filterTouchMask) return;
    filterTouchMask->blocksRaycasts = enable;
    filterTouchMask->interactable = enable;
    filterTouchMask->alpha = enable ? targetAlpha : 0.f;
}

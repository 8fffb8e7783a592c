/*
 * Runs the row of category tabs and the search field beside it, and reports the chosen category
 * and text through onFilterChange. A tab click writes FilterPanelState::currentCategory and
 * reports at the end of the frame. Typing changes currentSearchStr_ and the suggestion lines,
 * while submitting the text or picking a line reports at once. searchEnabled_ decides which of two
 * layouts UpdatePanelState aims for, so it is set before that call. Start registers the panel as
 * the current instance, through which FavoriteButtonAnimator finds it, and OnDestroy takes it
 * back.
 */
#include "levels/filter_panel.h"

#include <algorithm>

#include "app/look/palette_widgets.h"
#include "app/look/strings.h"
#include "app/look/ui_palette.h"
#include "app/look_hooks.h"
#include "app/sound/sound_manager.h"
#include "app/ui/hideable_panel.h"
#include "base/layout_adjusters.h"
#include "camera/touch/long_press_handler.h"
#include "engine/core/ease.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/text/format.h"
#include "engine/text/unicode.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "levels/episode_profile.h"
#include "levels/filter_panel_state.h"
#include "levels/game_data.h"
#include "levels/lobby_texts.h"
#include "levels/search_suggestion.h"

namespace {
// Returned by reference so that Start and OnDestroy can assign it as well as read it.
FilterPanel*& CurrentInstance() {
    static FilterPanel* panel = nullptr;
    return panel;
}
// These names are part of text keys: ShowTooltip turns Favorite into
// "LevelList_CategoryTabFavorite", so changing a word here changes the key that is looked up.
const char* CategoryName(EpisodeCategory category) {
    switch (category) {
        case EpisodeCategory::All: return "All";
        case EpisodeCategory::Completed: return "Completed";
        case EpisodeCategory::Uncompleted: return "Uncompleted";
        case EpisodeCategory::Favorite: return "Favorite";
        default: return "None";
    }
}
// Lines go at the end of the frame (a line may be the one being clicked); hidden at once.
void DropLine(const engine::Ref<SearchSuggestion>& line) {
    if (!line) return;
    line->node().SetActive(false);
    engine::Destroy(&line->node());
}
bool OnlyBlanks(const std::string& text) {
    // An empty string counts as blank, as all_of is true for no characters. The parameter is
    // unsigned char because std::isspace is undefined for negative values.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

// ---- CategoryTab ----

void CategoryTab::Start() {
    if (button) button->OnClick.Add(this, &CategoryTab::OnClick);
    if (paletteColors) {
        UIPalette::OnColorSchemeChanged().Add(this, &CategoryTab::OnColorSchemeChanged);
        // Remembered so that OnDestroy removes the palette handler only if it was added;
        // paletteColors could have changed since.
        subscribed_ = true;
        OnColorSchemeChanged();
    }
}

void CategoryTab::OnDestroy() {
    if (subscribed_) UIPalette::OnColorSchemeChanged().Remove(this, &CategoryTab::OnColorSchemeChanged);
    colorTween.Kill();
    flashTween_.Kill();
}

void CategoryTab::RemapRefs(const engine::RefRemap& remap) {
    back.Remap(remap);
    graphic.Remap(remap);
    flash.Remap(remap);
    canvasGroup.Remap(remap);
    button.Remap(remap);
}

void CategoryTab::OnColorSchemeChanged() {
    normalBackColor = UIPalette::GetColor("LevelList_CategoryTab_BackNormal");
    selectedBackColor = UIPalette::GetColor("LevelList_CategoryTab_BackSelected");
    pressedBackColor = UIPalette::GetColor("LevelList_CategoryTab_BackPressed");
    normalLabelColor = UIPalette::GetColor("LevelList_CategoryTab_LabelNormal");
    selectedLabelColor = UIPalette::GetColor("LevelList_CategoryTab_LabelSelected");
    flashColor = UIPalette::GetColor("LevelList_CategoryTab_Flash");
    // Paints the back and label again with the new colors, which also ends a fade still heading
    // for an old one.
    SetSelected(selected_);
    // Sets the hue at zero alpha; Blink later moves nothing but the alpha, so it flashes in this
    // color.
    if (flash) flash->SetColor(engine::Color(flashColor.r, flashColor.g, flashColor.b, 0.f));
}

void CategoryTab::SetSelected(bool selected) {
    selected_ = selected;
    // The fade goes first, or its next step would paint over the color set here.
    colorTween.Kill();
    if (back) back->SetColor(selected ? selectedBackColor : normalBackColor);
    if (graphic) graphic->SetColor(selected ? selectedLabelColor : normalLabelColor);
}

void CategoryTab::FadeBack(engine::Color to, float delay) {
    colorTween.Kill();
    if (!back) return;
    engine::UiImage* image = back.get();
    // The fade starts from the image's present color, so a release halfway through a press turns
    // back without a jump. The lambdas hold a plain pointer to the image, which is why OnDestroy
    // kills the tween.
    colorTween = Tweens()
                     .To([image] { return glm::vec4(image->color()); },
                         [image](glm::vec4 c) { image->SetColor(engine::Color(c)); }, glm::vec4(to), kFadeSeconds)
                     .Delay(delay)
                     .Ease(engine::Ease::OutCubic);
}

void CategoryTab::OnPointerDown(engine::PointerEventData&) {
    // The delay lets a quick tap pass unmarked: OnPointerUp replaces the waiting fade before it
    // darkens the tab.
    if (!selected_) FadeBack(pressedBackColor, kPressDelay);
}

void CategoryTab::OnPointerUp(engine::PointerEventData&) {
    if (!selected_) FadeBack(normalBackColor, 0.f);
}

void CategoryTab::OnClick() {
    // A click on the chosen tab does nothing, so it neither reports the filter again nor closes an
    // open search.
    if (selected_) return;
    onSelect(category);
    LookHooks::PlaySoundFX(SoundFX::ButtonTap);
}

void CategoryTab::Blink(float delay) {
    // A blink cut short leaves the flash at its current alpha, and the new one rises from there.
    flashTween_.Kill();
    if (!flash) return;
    engine::UiImage* image = flash.get();
    auto alphaOf = [image] { return image->color().a; };
    auto setAlpha = [image](float a) {
        engine::Color c = image->color();
        c.a = a;
        image->SetColor(c);
    };
    flashTween_ = Tweens().Sequence();
    flashTween_.AppendInterval(delay)
        .Append(Tweens().To(alphaOf, setAlpha, 1.f, kBlinkSeconds).Ease(engine::Ease::OutCubic))
        .Append(Tweens().To(alphaOf, setAlpha, 0.f, kBlinkSeconds).Ease(engine::Ease::OutCubic));
}

// A tab without a canvas group counts as opaque and ignores SetAlpha; it is then shown and hidden
// by its node's active state alone.
float CategoryTab::alpha() const { return canvasGroup ? canvasGroup->alpha : 1.f; }

void CategoryTab::SetAlpha(float alpha) {
    if (canvasGroup) canvasGroup->alpha = alpha;
}

// ---- FilterPanel ----

FilterPanel* FilterPanel::GetCurrentInstance() { return CurrentInstance(); }

void FilterPanel::Start() {
    CurrentInstance() = this;
    searchEnabled_ = false;
    if (inputField) {
        // Written without notifying, so putting the stored text into the field does not count as
        // typing.
        inputField->SetTextWithoutNotify(currentSearchStr_);
        inputField->OnValueChanged.Add(this, &FilterPanel::OnEdit);
        inputField->OnSubmit.Add(this, &FilterPanel::OnSubmit);
        inputField->OnSelected.Add(this, &FilterPanel::OnFocus);
    }
    for (auto& tab : categoryTabs)
        if (tab) tab->onSelect.Add(this, &FilterPanel::OnTabSelected);
    DrawTabs();
    // The closed layout is applied at once, with no tween, so the panel does not animate when it
    // first appears.
    UpdatePanelState(true);
    SetTouchMaskEnabled(false, 0.f);
    FillSuggestionSets();
    StartRoutine(RebuildTabsRoutine());
    Localizing::OnLanguageChange().Add(this, &FilterPanel::OnLanguageChanged);
    EpisodeProfile::OnEpisodeFavoriteChange().Add(this, &FilterPanel::OnFavoriteChanged);
    subscribed_ = true;
    if (suggestionsEndSpace) suggestionsEndSpace->SetActive(false);
    // The closed search group lets touches through; EnableSearch switches this together with the
    // mode.
    if (searchGroup) searchGroup->blocksRaycasts = false;
    if (filterTouchMask)
        if (auto* mask = filterTouchMask->GetComponent<engine::Button>())
            mask->OnClick.Add(this, &FilterPanel::OnOutsideClick);
    if (tabTooltip) {
        tabTooltip->hideDelay = kTooltipHideDelay;
        tabTooltip->hideDuration = kTooltipHideSeconds;
        // Finishing the show starts the hide, which uses the delay and duration set above, so the
        // name goes away without a second tap. The reference is captured by value and checked, as
        // the tooltip may be gone by then.
        tabTooltip->OnShowComplete.Add([tooltip = tabTooltip] {
            if (tooltip) tooltip->Hide(false);
        }, this);
    }
}

void FilterPanel::LateUpdate() {
    KeepTooltipOverItsTab();
    FadeTooltipAsOne();
}

// While the name shows, it stays over its tab, which moves along the row as the search field opens
// or closes beside it.
void FilterPanel::KeepTooltipOverItsTab() {
    // A fully faded tooltip is left where it is, which spares the layout reads while nothing
    // shows.
    if (!tabTooltip || engine::CanvasGroup::EffectiveAlpha(tabTooltip->node()) <= 0.f) return;
    const auto* tab = GetTab(tooltipCategory_);
    const auto* tabRect = tab ? tab->GetComponent<engine::RectTransform>() : nullptr;
    auto* tipRect = tabTooltip->GetComponent<engine::RectTransform>();
    if (tabRect && tipRect) PlaceTooltip(*tipRect, tabRect->worldRect().center().x);
}

// The tooltip's name lies on its bubble, the bubble on the header's ground. Faded by one alpha the
// name would fade twice over, itself and through the fading bubble beneath it, and go before the
// bubble. It stays opaque instead, in the color that the name and the bubble faded as one picture
// show there: the ground's, as far towards its own as the bubble's alpha.
void FilterPanel::FadeTooltipAsOne() {
    if (!tabTooltip || !tabTooltipLabel) return;
    auto* own = tabTooltipLabel->GetComponent<engine::CanvasGroup>();
    // This works only for a label that ignores its parents' groups; otherwise the bubble's alpha
    // would be multiplied in as well.
    if (!own || !own->ignoreParentGroups) return;
    const float a = engine::CanvasGroup::EffectiveAlpha(tabTooltip->node());
    // At zero the label must be hidden outright, or opaque words in the ground's color would stay
    // behind after the bubble.
    own->alpha = a > 0.f ? 1.f : 0.f;
    const auto* paint = tabTooltipLabel->GetComponent<UIPaletteText>();
    const engine::Color name = UIPalette::GetColor(paint ? paint->colorKey : "Card");
    // With the bubble at an alpha of 0.25, the words are three quarters ground color and one
    // quarter their own.
    engine::Color faded = glm::mix(UIPalette::GetColor("Ground"), name, a);
    // The mix blends the alphas too, so the label's own is put back.
    faded.a = name.a;
    if (tabTooltipLabel->color() != faded) tabTooltipLabel->SetColor(faded);
}

void FilterPanel::OnDestroy() {
    if (subscribed_) {
        Localizing::OnLanguageChange().Remove(this, &FilterPanel::OnLanguageChanged);
        EpisodeProfile::OnEpisodeFavoriteChange().Remove(this, &FilterPanel::OnFavoriteChanged);
    }
    // Another panel may have registered itself before this one is destroyed, and its entry must
    // stay.
    if (CurrentInstance() == this) CurrentInstance() = nullptr;
    // The tween's callbacks use this panel, so it must not outlive it.
    searchSwitchTween.Kill();
}

void FilterPanel::RemapRefs(const engine::RefRemap& remap) {
    for (auto& tab : categoryTabs) tab.Remap(remap);
    for (auto* ref : {&panelRect, &tabsParent, &inputFieldRect}) ref->Remap(remap);
    for (auto* ref : {&searchButtonObj, &closeButtonObj, &inputFieldObj, &suggestionsParent, &suggestionsEndSpace})
        ref->Remap(remap);
    inputField.Remap(remap);
    suggestionPrefab.Remap(remap);
    filterTouchMask.Remap(remap);
    searchGroup.Remap(remap);
    tabsLayout.Remap(remap);
    tabTooltip.Remap(remap);
    tabTooltipLabel.Remap(remap);
}

CategoryTab* FilterPanel::GetTab(EpisodeCategory category) const {
    // A tab that is switched off is returned as well; callers that need a visible one check that
    // themselves.
    for (const auto& tab : categoryTabs)
        if (tab && tab->category == category) return tab.get();
    return nullptr;
}

// The choice lives in FilterPanelState, not in the tabs, so the row is redrawn from there after
// each change.
void FilterPanel::DrawTabs() {
    for (auto& tab : categoryTabs)
        if (tab) tab->SetSelected(tab->category == FilterPanelState::currentCategory);
}

void FilterPanel::SetTabsSpacing(float spacing) {
    if (!tabsLayout) return;
    tabsLayout->spacing = spacing;
    // Laid out at once, so that code reading the tabs' places in the same frame, such as the
    // tooltip's, gets the new ones.
    if (tabsParent) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*tabsParent);
}

// The open field starts where the template lines it up with the first tab. The tab left beside it
// is the chosen one, and where its word makes it wider than the first tab (a longer name, or the
// same name in another language), the field and its suggestions move along by the difference.
float FilterPanel::OpenFieldInset() const {
    const CategoryTab* shown = GetTab(FilterPanelState::currentCategory);
    const CategoryTab* first = categoryTabs.empty() ? nullptr : categoryTabs.front().get();
    if (!shown || !first || shown == first) return extendedInputOffset;
    const auto* shownRect = shown->GetComponent<engine::RectTransform>();
    const auto* firstRect = first->GetComponent<engine::RectTransform>();
    if (!shownRect || !firstRect) return extendedInputOffset;
    // With a first tab 120 wide and a chosen tab 150 wide, the field moves 30 further in; a chosen
    // tab narrower than the first moves it by 0.
    return extendedInputOffset + std::max(0.f, shownRect->sizeDelta().x - firstRect->sizeDelta().x);
}

void FilterPanel::UpdatePanelState(bool immediate) {
    if (panelRect) panelRect->SetHeight(searchEnabled_ ? extendedHeight : regularHeight);
    if (inputFieldObj) inputFieldObj->SetActive(true);
    if (searchButtonObj) searchButtonObj->SetActive(!searchEnabled_);
    if (closeButtonObj) closeButtonObj->SetActive(searchEnabled_);
    // A switch still running would go on writing the old targets over the new ones.
    searchSwitchTween.Kill();

    const float inset = searchEnabled_ ? OpenFieldInset() : regularInputOffset;
    // Only the left edge of the suggestions follows the field. The closed layout leaves it alone,
    // since opening sets it again.
    if (searchEnabled_ && suggestionsParent)
        if (auto* lines = suggestionsParent->GetComponent<engine::RectTransform>())
            lines->SetOffsetMin({inset, lines->offsetMin().y});
    // Size and position together give the field's edges. With anchors stretched over the parent
    // and a centred pivot, an inset of 100 and a margin of 20 give a size of -120 and an x of 40,
    // which puts the left edge 100 in and the right edge 20 in.
    const float targetWidth = -(inset + kFieldMargin);
    const float pivotX = inputFieldRect ? inputFieldRect->pivot().x : 0.5f;
    const float targetX = (inset - kFieldMargin) * pivotX;
    const float targetSpacing = searchEnabled_ ? kSearchSpacing : kRegularSpacing;
    // The callbacks capture this copy, so a category chosen while the tween runs does not change
    // which tabs it fades.
    const EpisodeCategory shown = FilterPanelState::currentCategory;

    if (immediate) {
        if (inputFieldRect) {
            inputFieldRect->SetSizeDelta({targetWidth, inputFieldRect->sizeDelta().y});
            inputFieldRect->SetAnchoredPosition({targetX, inputFieldRect->anchoredPosition().y});
        }
        for (auto& tab : categoryTabs) {
            if (!tab) continue;
            // The closed panel keeps its whole row of tabs, the open one just the chosen tab.
            const bool keep = !searchEnabled_ || tab->category == shown;
            tab->node().SetActive(keep);
            tab->SetAlpha(keep ? 1.f : 0.f);
        }
        SetTabsSpacing(targetSpacing);
        return;
    }

    // Field and spacing start from where they are now, so reversing a switch halfway does not make
    // them jump.
    const glm::vec2 fromSize = inputFieldRect ? inputFieldRect->sizeDelta() : glm::vec2(0.f);
    const glm::vec2 fromPos = inputFieldRect ? inputFieldRect->anchoredPosition() : glm::vec2(0.f);
    const float fromSpacing = tabsLayout ? tabsLayout->spacing : targetSpacing;
    const bool on = searchEnabled_;
    // Tabs must be active before they can fade in. When search opens they are switched off in
    // OnComplete instead, so that the fade out is seen.
    if (!on)
        for (auto& tab : categoryTabs)
            if (tab) tab->node().SetActive(true);
    // The tween writes the factor long after this function returns; the update callback shares
    // ownership and keeps it alive.
    auto factor = std::make_shared<float>(0.f);
    searchSwitchTween =
        Tweens()
            .To(*factor, 1.f, kSwitchSeconds)
            .Ease(engine::Ease::OutCubic)
            .OnUpdate([this, factor, fromSize, fromPos, fromSpacing, targetWidth, targetX, targetSpacing, on, shown] {
                const float t = *factor;
                if (inputFieldRect) {
                    inputFieldRect->SetSizeDelta({fromSize.x + (targetWidth - fromSize.x) * t, fromSize.y});
                    inputFieldRect->SetAnchoredPosition({fromPos.x + (targetX - fromPos.x) * t, fromPos.y});
                }
                SetTabsSpacing(fromSpacing + (targetSpacing - fromSpacing) * t);
                for (auto& tab : categoryTabs)
                    if (tab && tab->category != shown) tab->SetAlpha(on ? 1.f - t : t);
            })
            .OnComplete([this, on, shown] {
                if (!on) return;
                for (auto& tab : categoryTabs)
                    if (tab && tab->category != shown) tab->node().SetActive(false);
                // The tabs just switched off no longer take room, so the row is laid out once more
                // for the one that is left.
                SetTabsSpacing(kSearchSpacing);
            });
}

void FilterPanel::EnableSearch(bool enable) {
    // Repeated calls change nothing, which lets OnLanguageChanged close the search without asking
    // whether it is open.
    if (searchEnabled_ == enable) return;
    // Set before UpdatePanelState and the routines below, which read it.
    searchEnabled_ = enable;
    if (searchGroup) searchGroup->blocksRaycasts = enable;
    UpdatePanelState(false);
    if (enable) {
        StartRoutine(FocusRoutine());
    } else {
        // Emptying the field empties the text and the suggestions through the edit handler.
        if (inputField) inputField->SetText({});
        StartRoutine(ReportOnFilterChangeRoutine());
    }
    if (enable)
        VeilTheList();
    else
        SetTouchMaskEnabled(false, 0.f);
    // Raised last, when the mode, the veil and the running switch are in place for the listeners;
    // FavoriteButtonAnimator drops its hearts here.
    onEnableSearch(enable);
}

engine::Routine FilterPanel::FocusRoutine() {
    co_await engine::EndOfFrame();
    if (inputFieldObj) inputFieldObj->SetActive(true);
    co_await engine::NextFrame();
    co_await engine::EndOfFrame();
    // Search may have been closed during the frames waited for, and the field must not take the
    // focus then.
    if (inputField && searchEnabled_) inputField->ActivateInputField();
}

void FilterPanel::OnTabSelected(EpisodeCategory category) {
    // Written before EnableSearch, because UpdatePanelState reads it to decide which tab stays
    // fully opaque while the others fade in.
    FilterPanelState::currentCategory = category;
    DrawTabs();
    // Closing the search starts the same report, so starting it here too would send the filter
    // twice.
    if (searchEnabled_)
        EnableSearch(false);
    else
        StartRoutine(ReportOnFilterChangeRoutine());
    ShowTooltip(category);
}

void FilterPanel::ShowTooltip(EpisodeCategory category) {
    if (!tabTooltip) return;
    // A name still showing for another tab is ended before the words and the place change.
    tabTooltip->Hide(true);
    if (tabTooltipLabel)
        tabTooltipLabel->SetText(LobbyTexts::Get(engine::Format("LevelList_CategoryTab{0}", CategoryName(category))));
    // LateUpdate follows the tab of this category while the name is visible.
    tooltipCategory_ = category;
    auto* tab = GetTab(category);
    auto* tabRect = tab ? tab->GetComponent<engine::RectTransform>() : nullptr;
    auto* tipRect = tabTooltip->GetComponent<engine::RectTransform>();
    // Needs the new words already in the label, since PlaceTooltip measures them for the bubble's
    // width.
    if (tabRect && tipRect) PlaceTooltip(*tipRect, tabRect->worldRect().center().x);
    tabTooltip->Show(false);
}

void FilterPanel::PlaceTooltip(engine::RectTransform& tip, float tabCentre) {
    // The bubble hugs its words, so a short name is not lost in a long pill.
    if (tabTooltipLabel) {
        const glm::vec2 size = tip.sizeDelta();
        // Words 100 wide get the padding added on both sides, and the bubble is at least twice as
        // wide as high: one 40 high never gets narrower than 80.
        tip.SetSizeDelta(
            {std::max(tabTooltipLabel->preferredWidth() + 2.f * kTooltipPadding, size.y * 2.f),
             size.y});
    }
    // Over its tab, but never closer to the screen's edge than the tabs stand.
    const engine::Rect r = tip.worldRect();
    // World units per local unit. A bubble with no width yields 1, which avoids dividing by zero.
    const float scale = tip.rect().width > 0.f ? r.width / tip.rect().width : 1.f;
    float centre = tabCentre;
    if (auto* parent = tip.node().parent()
                           ? tip.node().parent()->GetComponent<engine::RectTransform>()
                           : nullptr) {
        const engine::Rect bounds = parent->worldRect();
        const float edge = kTooltipEdge * scale + r.width / 2.f;
        // For a parent from 0 to 400, a bubble 100 wide and a margin of 10 at scale 1, the centre
        // stays within 60 to 340. The inner max keeps the upper bound from falling below the
        // lower, which std::clamp does not allow; a bubble too wide for its parent then keeps to
        // the left margin.
        centre =
            std::clamp(tabCentre, bounds.x + edge, std::max(bounds.x + edge, bounds.xMax() - edge));
    }
    glm::vec3 at = tip.node().transform().position();
    // Turns the centre into a pivot position: a pivot of 0.5 shifts nothing, a pivot of 0 shifts
    // by half the width to the left edge.
    at.x = centre - r.width / 2.f * (1.f - 2.f * tip.pivot().x);
    tip.node().transform().SetPosition(at);
    // Its point still shows the tab.
    if (auto* point = tip.node().Find("Point"))
        if (auto* pointRect = point->GetComponent<engine::RectTransform>())
            pointRect->SetAnchoredPosition(
                {(tabCentre - centre) / scale, pointRect->anchoredPosition().y});
}

engine::Routine FilterPanel::ReportOnFilterChangeRoutine() {
    // Category and text are read after the wait, so the report carries the values that stand at
    // the end of the frame.
    co_await engine::EndOfFrame();
    onFilterChange(FilterPanelState::currentCategory, currentSearchStr_);
}

void FilterPanel::SetTouchMaskEnabled(bool enable, float targetAlpha) {
    if (!filterTouchMask) return;
    filterTouchMask->blocksRaycasts = enable;
    filterTouchMask->interactable = enable;
    // A disabled mask is fully transparent whatever alpha was passed in.
    filterTouchMask->alpha = enable ? targetAlpha : 0.f;
}

void FilterPanel::BlockDragWithTouchMask(bool blockDrag) {
    if (!filterTouchMask) return;
    engine::Node& mask = filterTouchMask->node();
    // The blocker is looked for first, so repeated calls neither stack a second one nor remove one
    // that is not there.
    auto* blocker = mask.GetComponent<DragBlocker>();
    if (blockDrag && !blocker) mask.AddComponent<DragBlocker>();
    if (!blockDrag && blocker) engine::DestroyImmediate(*blocker);
}

// Goes the same way as a submit from the field itself; without a field it submits an empty text.
void FilterPanel::CallSubmit() { OnSubmit(inputField ? inputField->text() : std::string()); }

// ---- editing and suggestions ----

void FilterPanel::OnEdit(const std::string& text) {
    const std::string previous = currentSearchStr_;
    currentSearchStr_ = EpisodeSuggestions::Normalize(text);
    // Compared after normalizing and without regard to case, so going from "Moon" to "moon" or
    // adding a trailing blank does not rebuild the lines. An empty text always goes through,
    // because that is what clears them.
    if (currentSearchStr_.empty() || engine::ToLower(currentSearchStr_) != engine::ToLower(previous))
        RefreshSuggestions();
}

void FilterPanel::OnSubmit(const std::string& text) {
    currentSearchStr_ = EpisodeSuggestions::Normalize(text);
    // The tidied text is written back without notifying, or OnEdit would handle it as a new edit.
    if (inputField) inputField->SetTextWithoutNotify(currentSearchStr_);
    onFilterChange(FilterPanelState::currentCategory, currentSearchStr_);
    ClearSuggestions();
    // Tests the text as it came from the field: after a submit of nothing but blanks the veil
    // stays up.
    if (!OnlyBlanks(text)) SetTouchMaskEnabled(false, 0.f);
}

void FilterPanel::OnFocus(bool selected) {
    if (!selected) return;
    // Brings back the lines that a submit or a tap outside had cleared while the text stayed in
    // the field.
    RefreshSuggestions();
    if (searchEnabled_)
        VeilTheList();
    else
        EnableSearch(true);
}

void FilterPanel::OnOutsideClick() {
    // A tap on the veil ends typing but not the search: the text, the mode and the filter last
    // reported stay as they are.
    if (!searchEnabled_) return;
    SetTouchMaskEnabled(false, 0.f);
    ClearSuggestions();
}

// The veil over the list while a search is typed takes the whole finger: the mask lies inside the
// list's scroll view, and a drag that started on it would move the list under the veil. Left on
// once the veil is down, the blocker costs nothing, since the mask then takes no touches.
void FilterPanel::VeilTheList() {
    SetTouchMaskEnabled(true, 1.f);
    BlockDragWithTouchMask(true);
}

void FilterPanel::RefreshSuggestions() {
    // Stopping the waiting routine means several edits within one frame build the lines once, from
    // the last text.
    suggestinRoutine.Stop();
    if (currentSearchStr_.empty()) {
        ClearSuggestions();
        return;
    }
    suggestinRoutine = StartRoutine(SuggestionRoutine());
}

engine::Routine FilterPanel::SuggestionRoutine() {
    co_await engine::EndOfFrame();
    GenerateSuggestions();
}

void FilterPanel::GenerateSuggestions() {
    const auto titles = sets_.Generate(FilterPanelState::currentCategory, currentSearchStr_);
    // Existing lines are reused from the front: going from five titles to three drops the last two
    // and relabels the rest.
    while (suggestions_.size() > titles.size()) {
        DropLine(suggestions_.back());
        suggestions_.pop_back();
    }
    // The titles are stored in lower case and Label matches case exactly, so the highlighted part
    // has to be lower-cased too.
    const std::string core = engine::ToLower(currentSearchStr_);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // A slot can hold a line that has since been destroyed; it is then filled with a new copy
        // in the same place.
        if (i < suggestions_.size() && suggestions_[i]) {
            suggestions_[i]->suggestedString = titles[i];
            suggestions_[i]->Setup(core);
            continue;
        }
        if (!suggestionPrefab || !suggestionsParent) break;
        auto& copy = engine::Instantiate(suggestionPrefab->node(), suggestionsParent.get());
        copy.SetActive(true);
        auto* line = copy.GetComponent<SearchSuggestion>();
        line->suggestedString = titles[i];
        // Reused lines skip this step, as they were subscribed when they were made.
        line->onSelect.Add(this, &FilterPanel::OnSuggestionSelected);
        line->Setup(core);
        if (i < suggestions_.size())
            suggestions_[i] = line;
        else
            suggestions_.emplace_back(line);
    }
    if (suggestionsEndSpace) {
        // Lines may just have been added under the same parent, so the space is moved back behind
        // them.
        suggestionsEndSpace->SetSiblingIndex(static_cast<int>(suggestionsEndSpace->parent()->childCount()) - 1);
        suggestionsEndSpace->SetActive(!suggestions_.empty());
    }
}

void FilterPanel::ClearSuggestions() {
    // A routine still waiting would otherwise bring the lines back at the end of the frame.
    suggestinRoutine.Stop();
    for (auto& line : suggestions_) DropLine(line);
    suggestions_.clear();
    if (suggestionsEndSpace) suggestionsEndSpace->SetActive(false);
}

void FilterPanel::OnSuggestionSelected(const std::string& suggestion) {
    // The field shows the title in capitals, like the line that was tapped. Later searches still
    // match, because Generate lower-cases its text.
    currentSearchStr_ = engine::ToUpper(suggestion);
    if (inputField) inputField->SetTextWithoutNotify(currentSearchStr_);
    ClearSuggestions();
    onFilterChange(FilterPanelState::currentCategory, currentSearchStr_);
    if (inputField) inputField->DeactivateInputField();
    // Picking a title ends typing, so the veil is lifted while search mode itself stays on.
    SetTouchMaskEnabled(false, 0.f);
}

// ---- suggestion sets ----

void FilterPanel::FillSuggestionSets() {
    // The panel's own data comes before the current one; with neither, the sets keep what they
    // held.
    if (auto data = gameData ? gameData : GameData::current()) sets_.Fill(data->episodes());
}

void FilterPanel::OnFavoriteChanged(EpisodeProfile& episode) {
    if (auto data = gameData ? gameData : GameData::current()) sets_.OnFavoriteChanged(episode, data->episodes());
}

void FilterPanel::OnLanguageChanged() {
    // The typed text belongs to the old language's titles, so the search is closed before the sets
    // are filled with the new ones.
    EnableSearch(false);
    FillSuggestionSets();
    StartRoutine(RebuildTabsRoutine());
}

engine::Routine FilterPanel::RebuildTabsRoutine() {
    // Waits until the frame's text changes are done, so that the tabs are laid out to the width of
    // their final words.
    co_await engine::EndOfFrame();
    if (tabsParent) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*tabsParent);
}

/*
 * Setup builds one tab per mode, and each tab dresses itself in its own Start from the editMode it
 * was given. A press goes from the tab's Select to the panel's OnItemSelect and out as
 * OnModeSelect; UpdateSelection brings the answer back, sets every tab's look and starts a routine
 * that scrolls the chosen tab into view once the layout has settled. Separately, LateUpdate fades
 * the tabs near the strip's ends each frame. The scrolling and fading helpers share one
 * coordinate, the distance from the content's left edge, and count on Scrolls having been true.
 */
#include "designer/ui/mode_selection_panel.h"

#include <engine/assets/resources.h>
#include <engine/core/engine.h>
#include <engine/core/node.h>
#include <engine/core/tween.h>
#include <engine/ui/canvas.h>
#include <engine/ui/image.h>
#include <engine/ui/layout.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/scroll_rect.h>
#include <engine/ui/selectable.h>
#include <engine/ui/sprite.h>
#include <engine/ui/text.h>
#include <fmt/format.h>

#include <algorithm>
#include <tuple>

#include "app/look/strings.h"
#include "app/look/ui_palette.h"
#include "app/ui/matched_label_sizes.h"
#include "designer/controls/decor_context_menu.h"

// The name comes back capitalised. It serves as part of a string-table key, as a node name and,
// put through Lower, as part of an icon path, so rewording a case changes those lookups too. A
// value outside the enum comes back as its number, such as "42".
std::string EditModeTypeName(EditModeType type) {
    switch (type) {
        case EditModeType::None: return "None";
        case EditModeType::Base: return "Base";
        case EditModeType::Topping: return "Topping";
        case EditModeType::Decor: return "Decor";
        case EditModeType::Ribbon: return "Ribbon";
        case EditModeType::Layers: return "Layers";
        case EditModeType::Powder: return "Powder";
        case EditModeType::Particles: return "Particles";
        case EditModeType::Plate: return "Plate";
        case EditModeType::Background: return "Background";
        case EditModeType::Garniture: return "Garniture";
        case EditModeType::Table: return "Table";
    }
    return fmt::format("{}", static_cast<int>(type));
}

namespace {
// Material Icons code points standing in for a mode's picture.
const char* ModeGlyph(EditModeType mode) {
    // None, Powder and Particles have no case of their own and share Decor's glyph through the
    // default.
    switch (mode) {
        case EditModeType::Layers: return "\uE53B";
        case EditModeType::Base: return "\uE7E9";
        case EditModeType::Topping: return "\uE3A5";
        case EditModeType::Decor: return "\uE838";
        case EditModeType::Ribbon: return "\uE8F6";
        case EditModeType::Garniture: return "\uE545";
        case EditModeType::Plate: return "\uE836";
        case EditModeType::Background: return "\uE1BC";
        case EditModeType::Table: return "\uE8ED";
        default: return "\uE838";
    }
}

// The tab's word in the player's language; a mode the table does not name keeps its own name.
std::string ModeDisplayName(EditModeType mode) {
    // Base, for example, is looked up as "EditModeName_Base".
    const std::string key = "EditModeName_" + EditModeTypeName(mode);
    return Strings::Has(key) ? Tr(key) : EditModeTypeName(mode);
}

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char may hold.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

// ---- one tab

void ModeSelectionPanelItem::RemapRefs(const engine::RefRemap& remap) {
    selection.Remap(remap);
    image.Remap(remap);
    label.Remap(remap);
    glyph.Remap(remap);
    indicatorObj.Remap(remap);
    indicatorImg.Remap(remap);
    for (auto& group : fades_) group.Remap(remap);
}

void ModeSelectionPanelItem::Start() {
    BindButton();
    if (engine::UiImage* icon = image.get()) {
        // Layers gives "CakeEditor/Mode/mode_layers".
        const std::string path = "CakeEditor/Mode/mode_" + Lower(EditModeTypeName(editMode));
        // A missing picture keeps the template's own look: its glyph, when it has one.
        auto texture = engine::Engine::Get().resources().LoadTexture(path);
        if (texture) icon->SetSprite(engine::Sprite::Create(std::move(texture), {}, path));
        icon->SetEnabled(texture != nullptr || !glyph);
        if (engine::Text* g = glyph.get()) {
            g->SetText(ModeGlyph(editMode));
            g->node().SetActive(texture == nullptr);
        }
    }
    if (engine::Text* name = label.get()) name->SetText(ModeDisplayName(editMode));
    // The highlight starts fully transparent and is then driven by SetSelected's tween.
    if (engine::CanvasGroup* group = selection.get()) group->alpha = 0.f;
    SetEnableIndicator(false);
    // A group of its own on each part, apart from the highlight's, which its tween drives.
    for (engine::Node* part :
         {selection ? &selection->node() : nullptr, image ? &image->node() : nullptr,
          glyph ? &glyph->node() : nullptr, label ? &label->node() : nullptr, indicatorObj.get()})
        if (part) fades_.emplace_back(part->AddComponent<engine::CanvasGroup>());
    // With no palette key the tab never subscribes, and its colours stay as the fields have them.
    // With at least one, the handler is also called at once, since the event reports only later
    // changes.
    if (!normalColorKey.empty() || !selectedColorKey.empty()) {
        UIPalette::OnColorSchemeChanged().Add(this, &ModeSelectionPanelItem::OnColorSchemeChanged);
        OnColorSchemeChanged();
    }
}

std::shared_ptr<engine::Sprite> ModeSelectionPanelItem::IndicatorImage() const {
    engine::UiImage* img = indicatorImg.get();
    return img ? img->sprite() : nullptr;
}

void ModeSelectionPanelItem::SetIndicatorImage(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::UiImage* img = indicatorImg.get()) img->SetSprite(std::move(sprite));
}

// Reads the badge node's own switch, the one SetEnableIndicator sets; a tab without a badge
// answers false.
bool ModeSelectionPanelItem::EnableIndicator() const {
    engine::Node* badge = indicatorObj.get();
    return badge && badge->activeSelf();
}

void ModeSelectionPanelItem::SetEnableIndicator(bool enable) {
    if (engine::Node* badge = indicatorObj.get()) badge->SetActive(enable);
}

// The palette's event doesn't belong to the tab, so the handler has to be taken off before the tab
// is gone.
void ModeSelectionPanelItem::OnDestroy() {
    UIPalette::OnColorSchemeChanged().Remove(this, &ModeSelectionPanelItem::OnColorSchemeChanged);
}

// Each key counts by itself: a tint without a key keeps its current value. Repainting from
// selected_ keeps the chosen tab in its selected colour when the scheme changes.
void ModeSelectionPanelItem::OnColorSchemeChanged() {
    if (!normalColorKey.empty()) normalColor = UIPalette::GetColor(normalColorKey);
    if (!selectedColorKey.empty()) selectedColor = UIPalette::GetColor(selectedColorKey);
    Tint(selected_ ? selectedColor : normalColor);
}

// The tint changes at once while the highlight fades over kSelectionSeconds. selected_ is stored
// first so that a later change of scheme knows which tint applies. The tint is set before the test
// for a highlight, so a tab without one still shows its state by colour.
void ModeSelectionPanelItem::SetSelected(bool selected) {
    selected_ = selected;
    Tint(selected ? selectedColor : normalColor);
    // A fade still running is stopped first, or two tweens would write the same alpha when the
    // selection changes quickly.
    selectionTween.Kill();
    engine::CanvasGroup* group = selection.get();
    if (!group) return;
    selectionTween = Tweens()
                         .To(group->alpha, selected ? 1.f : 0.f, kSelectionSeconds)
                         .Ease(engine::Ease::OutCubic)
                         .Unscaled();
}

// fades_ is filled in Start, so a call before that has no effect; FadeAtEnds sets the value again
// every frame.
void ModeSelectionPanelItem::SetFade(float alpha) {
    for (auto& group : fades_)
        if (engine::CanvasGroup* g = group.get()) g->alpha = alpha;
}

void ModeSelectionPanelItem::Tint(const glm::vec4& color) {
    if (engine::UiImage* icon = image.get()) icon->SetColor(color);
    if (engine::Text* g = glyph.get()) g->SetColor(color);
    if (engine::Text* name = label.get()) name->SetColor(color);
}

// ---- the strip

void ModeSelectionPanel::RemapRefs(const engine::RefRemap& remap) {
    itemSource.Remap(remap);
    for (auto& item : items) item.Remap(remap);
    scrollRect.Remap(remap);
    labelSizes.Remap(remap);
    leftEnd.Remap(remap);
    rightEnd.Remap(remap);
}

void ModeSelectionPanel::Awake() {
    if (engine::Node* source = itemSource.get()) source->SetActive(false);
    items.clear();
}

// Replaces the whole strip. The old tabs go before the template is tested, so without a template
// the strip ends up empty.
void ModeSelectionPanel::Setup(const std::vector<EditModeType>& modes) {
    for (auto& item : items)
        if (ModeSelectionPanelItem* tab = item.get()) engine::Destroy(tab->node());
    items.clear();
    engine::Node* source = itemSource.get();
    if (!source) return;
    for (EditModeType mode : modes) {
        engine::Node& copy = engine::Instantiate(*source, source->parent());
        copy.SetName(fmt::format("Item ({})", EditModeTypeName(mode)));
        ModeSelectionPanelItem* tab = copy.GetComponent<ModeSelectionPanelItem>();
        if (!tab) {
            engine::Destroy(copy);
            continue;
        }
        // Set while the copy is still waiting to be activated, because the tab's Start picks its
        // icon and name from editMode.
        tab->editMode = mode;
        tab->OnSelect.Add(this, &ModeSelectionPanel::OnItemSelect);
        items.emplace_back(tab);
        copy.SetActive(true);
    }
    if (MatchedLabelSizes* sizes = labelSizes.get()) {
        sizes->labels.clear();
        // Space the names can't use: five tabs have four gaps, 4 * 5 = 20. The max keeps an empty
        // strip at 0 instead of -5.
        sizes->roomInsets = kItemSpacing * std::max(0.f, static_cast<float>(items.size()) - 1.f);
        // The row's own margins at its ends take room from the names too.
        if (const auto* row = source->parent()
                                  ? source->parent()->GetComponent<engine::HorizontalLayoutGroup>()
                                  : nullptr)
            sizes->roomInsets += row->padding.horizontal();
        for (const auto& item : items)
            if (engine::Text* name = item ? item->label.get() : nullptr) sizes->labels.emplace_back(name);
    }
    engine::ScrollRect* scroll = scrollRect.get();
    if (!scroll) return;
    // Worked out from the constants because the new tabs have not been laid out yet. Five tabs
    // need 5 * 194 + 4 * 5 = 990, so a strip 1000 wide stands still and one 900 wide scrolls.
    const float n = static_cast<float>(items.size());
    const float needed = n * kItemWidth + std::max(0.f, n - 1.f) * kItemSpacing;
    const float width = scroll->node().GetComponent<engine::RectTransform>()->width();
    if (width >= needed) {
        // Back to the start before scrolling goes off, so that a position left from a longer set
        // of modes doesn't stay.
        scroll->SetHorizontalNormalizedPosition(0.f);
        scroll->horizontal = false;
    } else {
        scroll->horizontal = true;
    }
}

// Every tab is set, so a mode without a tab leaves none selected. An inactive strip still gets its
// marks but starts no scrolling.
void ModeSelectionPanel::UpdateSelection(EditModeType selectedMode) {
    for (auto& item : items)
        if (ModeSelectionPanelItem* tab = item.get()) tab->SetSelected(tab->editMode == selectedMode);
    // The chosen tab stands whole in view, clear of the ends' markers, also when a scene opens on
    // a mode far along the strip.
    revealRoutine_.Stop();
    if (isActiveAndEnabled()) revealRoutine_ = StartRoutine(RevealSelection(selectedMode));
}

// Takes the mode, not a tab, because Setup may replace the tabs during the waits; the tab is
// looked up only afterwards, and if there is none nothing scrolls.
engine::Routine ModeSelectionPanel::RevealSelection(EditModeType selectedMode) {
    // The tabs take their widths from their names when the layout runs, at the end of the frame.
    while (engine::LayoutRebuilder::isRebuilding()) co_await engine::NextFrame();
    co_await engine::EndOfFrame();
    if (const ModeSelectionPanelItem* tab = GetItem(selectedMode)) ScrollIntoView(*tab);
}

// Guards EdgesOf, ShownFrom and Reveal, which use the scroll rect, its content or its viewport
// without testing them. The strict comparison also keeps Reveal's divisor, content width minus
// view width, above zero.
bool ModeSelectionPanel::Scrolls() const {
    const engine::ScrollRect* scroll = scrollRect.get();
    return scroll && scroll->horizontal && scroll->content() && scroll->viewport() &&
           scroll->content()->width() > scroll->viewport()->width();
}

// localPosition places the pivot and rect().x is the left edge measured from it, so the sum works
// for any pivot. In a content 1000 wide with a centred pivot, a tab 194 wide centred at -403
// starts at -403 - 97 + 500 = 0 and ends at 194. It relies on the tabs' parent sharing the
// content's origin.
std::pair<float, float> ModeSelectionPanel::EdgesOf(const ModeSelectionPanelItem& tab) const {
    const engine::RectTransform* content = scrollRect->content();
    const auto* rect = tab.node().GetComponent<engine::RectTransform>();
    if (!rect) return {0.f, 0.f};
    const float left = rect->localPosition().x + rect->rect().x - content->rect().x;
    return {left, left + rect->width()};
}

// Turns the 0 to 1 scroll position into a distance: 0.5 with a content of 1600 and a view of 1000
// gives 300.
float ModeSelectionPanel::ShownFrom() const {
    engine::ScrollRect* scroll = scrollRect.get();
    return scroll->horizontalNormalizedPosition() *
           (scroll->content()->width() - scroll->viewport()->width());
}

void ModeSelectionPanel::ScrollIntoView(const ModeSelectionPanelItem& tab) {
    if (!Scrolls()) return;
    // The tabs either side come into view with it where the strip has room, so that the next
    // tab along is always there to tap, up to the strip's ends.
    auto [left, right] = EdgesOf(tab);
    // The inset is taken off both ends: a view of 1000 with revealInset 50 leaves 900.
    const float room = scrollRect->viewport()->width() - 2.f * revealInset;
    const auto at = std::find_if(items.begin(), items.end(),
                                 [&](const auto& item) { return item.get() == &tab; });
    if (at != items.end()) {
        const std::size_t k = static_cast<std::size_t>(at - items.begin());
        const ModeSelectionPanelItem* before = k > 0 ? items[k - 1].get() : nullptr;
        const ModeSelectionPanelItem* after = k + 1 < items.size() ? items[k + 1].get() : nullptr;
        const float from = before ? EdgesOf(*before).first : left;
        const float to = after ? EdgesOf(*after).second : right;
        // It is both neighbours or neither. Tabs 194 wide with gaps of 5 span 592 in threes, so a
        // room of 900 takes all three, while a room of 500 falls back to the chosen tab alone. At
        // the first or last tab the missing neighbour's side is the tab's own edge.
        if (to - from <= room) std::tie(left, right) = std::pair{from, to};
    }
    Reveal(left, right);
}

void ModeSelectionPanel::Reveal(float left, float right) {
    engine::ScrollRect* scroll = scrollRect.get();
    const float view = scroll->viewport()->width();
    const float scrollable = scroll->content()->width() - view;
    const float shown = ShownFrom();
    float target = shown;
    // With a content of 1600, a view of 1000, revealInset 50 and the strip at 0, a span from 900
    // to 1200 passes 950, so the target is 1200 - 1000 + 50 = 250. The left edge is tested first
    // and wins when a span overruns both ends.
    if (left < shown + revealInset)
        target = left - revealInset;
    else if (right > shown + view - revealInset)
        target = right - view + revealInset;
    // An exact float comparison is enough: target is a plain copy of shown unless a branch above
    // changed it.
    if (target == shown) return;
    revealTween_.Kill();
    // The tween works in normalised positions, so 250 of a scrollable 600 becomes about 0.417. The
    // clamp matters at the ends, where the inset pushes the target past the content: 650 of 600
    // becomes 1. The lambdas hold the raw scroll pointer, hence the link to that object.
    revealTween_ = Tweens()
                       .To([scroll] { return scroll->horizontalNormalizedPosition(); },
                           [scroll](float v) { scroll->SetHorizontalNormalizedPosition(v); },
                           std::clamp(target / scrollable, 0.f, 1.f), kRevealSeconds)
                       .Ease(engine::Ease::OutCubic)
                       .Unscaled()
                       .LinkTo(*scroll);
}

// Recomputed every frame from the current scroll position, so no drag, tween or layout change has
// to announce itself.
void ModeSelectionPanel::LateUpdate() {
    FadeAtEnds();
}

namespace {
// How far a tab's edge is from the nearest of its pictures: its name's box and its icon.
float ContentInset(const ModeSelectionPanelItem& tab, float tabWidth) {
    // Takes the wider of the two and treats it as centred: a tab 194 wide with a name of 118 and
    // an icon of 80 has 0.5 * (194 - 118) = 38 free on each side. Content wider than the tab gives
    // 0.
    float widest = 0.f;
    if (const engine::Text* name = tab.label.get())
        widest = std::max(widest, name->rectTransform().width());
    if (const engine::UiImage* icon = tab.image.get())
        if (const auto* rect = icon->node().GetComponent<engine::RectTransform>())
            widest = std::max(widest, rect->width());
    return std::max(0.f, 0.5f * (tabWidth - widest));
}
}  // namespace

void ModeSelectionPanel::FadeAtEnds() {
    // A strip that doesn't scroll leaves every tab at full opacity, which also undoes a fade from
    // when it did.
    const bool scrolls = Scrolls();
    const float shown = scrolls ? ShownFrom() : 0.f;
    const float view = scrolls ? scrollRect->viewport()->width() : 0.f;
    const engine::Node* left = leftEnd.get();
    const engine::Node* right = rightEnd.get();
    // The part of the strip the markers leave open, from the content's left edge.
    const float from = shown + (left && left->activeInHierarchy() ? revealInset : 0.f);
    // A marker that isn't showing takes no room, so tabs on that side stay whole up to the view's
    // edge.
    const float to = shown + view - (right && right->activeInHierarchy() ? revealInset : 0.f);
    for (const auto& item : items) {
        ModeSelectionPanelItem* tab = item.get();
        if (!tab) continue;
        float alpha = 1.f;
        const auto [l, r] = scrolls ? EdgesOf(*tab) : std::pair{0.f, 0.f};
        // A tab out of the strip's view is hidden by its mask already; one clear of the markers
        // shows whole; one that reaches under a marker fades out by the time its name's box or
        // its icon would meet the marker's edge. A faded tab still takes a tap, so that the tab
        // beyond a marker stays a tap away.
        if (scrolls && r > shown && l < shown + view) {
            // How far the tab reaches past the open part on its worse side. With the open part
            // ending at 950, a tab from 775 to 969 overhangs by 19; with 38 free beside its name,
            // alpha is 1 - 19 / 38 = 0.5.
            const float overhang = std::max({0.f, from - l, r - to});
            const float inset = ContentInset(*tab, r - l);
            // With no free space at the sides there is nothing to fade across, and the division
            // would be by zero, so the tab is either whole or hidden.
            alpha = inset > 0.f ? std::clamp(1.f - overhang / inset, 0.f, 1.f)
                                : (overhang > 0.f ? 0.f : 1.f);
        }
        tab->SetFade(alpha);
    }
}

// Returns the first match, or null when no live tab has the mode, so callers must test the result.
ModeSelectionPanelItem* ModeSelectionPanel::GetItem(EditModeType modeType) const {
    for (const auto& item : items)
        if (ModeSelectionPanelItem* tab = item.get(); tab && tab->editMode == modeType) return tab;
    return nullptr;
}

void ModeSelectionPanel::OnItemSelect(ModeSelectionPanelItem& item) {
    // The menu's controls belong to the mode being left, and a press on the mode already on
    // closes it as well.
    DecorContextMenu::HideMenu();
    // Both events go out for every press, even on the tab already selected. OnTabPress is static
    // and carries no argument, so its listeners hear all strips without knowing which one was
    // pressed.
    OnTabPress.Invoke();
    OnModeSelect.Invoke(item.editMode);
}

// The handler is added on each call, so a second call on the same tab would report each press
// twice. Without a Button on its node the tab shows but can't be pressed.
void ModeSelectionPanelItem::BindButton() {
    if (engine::Button* button = GetComponent<engine::Button>()) button->OnClick.Add(this, &ModeSelectionPanelItem::Select);
}

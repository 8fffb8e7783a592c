/*
 * Turns a cake description into a row of countable entries and keeps selection, width, backdrop
 * and scroll position in step with their counts. Setup fills items_ and subscribes to each entry;
 * picks then run through OnItemSelect, which marks the entry, raises the event of its kind and
 * refits the strip. Count changes arrive through the Decrease methods, which look up an index and
 * end in DecreaseCountInternal. Emptied entries stay in items_ with a count of zero, so indices
 * and numbers hold for the whole level, and the searches for a selectable entry skip them. Clear
 * undoes Setup.
 */
#include "coloring/palette/hc_decors_list.h"

#include <engine/core/ease.h>
#include <engine/core/log.h>
#include <engine/core/node.h>
#include <engine/core/routine.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/scroll_rect.h>

#include <algorithm>
#include <cmath>

#include "base/assert.h"
#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/decor_info.h"
#include "cake/garniture_info.h"
#include "cake/layer_info.h"
#include "cake/layer_info_extensions.h"
#include "cake/palette_groups.h"

namespace {
// The strip's width and its backdrop share this duration and the same easing, so they move
// together.
constexpr float kWidthTweenSeconds = 0.3f;
constexpr float kScrollSeconds = 0.5f;
// Horizontal reach of the backdrop past the entries: beside a selected first or last entry it
// leaves room for the grown one.
constexpr float kBackLeft = -5.f;
constexpr float kBackLeftSelectedFirst = -50.f;
constexpr float kBackRight = 5.f;
// Added up for a selected last entry: 65 for being selected plus 45 for being last gives a reach
// of 110.
constexpr float kBackRightSelected = 65.f;
constexpr float kBackRightSelectedLast = 45.f;
}  // namespace

// An index out of range gives null, so the -1 of a failed search can be passed straight in.
HCListItem* HCDecorsList::item(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
    return items_[index].get();
}

// Creates and counts one entry, but does not subscribe to it; Setup does that in one loop once the
// row is complete. Without a `content` node the entries go directly under this one.
HCListItem& HCDecorsList::Add(HCListItem::Kind kind, int count) {
    engine::Node& parent = content ? *content : node();
    HCListItem& entry = makeEntry(kind, parent);
    entry.node().SetActive(true);
    entry.SetCount(count);
    items_.emplace_back(&entry);
    return entry;
}

// The order of the blocks below fixes each entry's index and therefore its number, so moving a
// block renumbers the palette. The casts rely on makeEntry returning the class that belongs to the
// requested kind.
void HCDecorsList::Setup(const CakeInfo& cake) {
    // This drops the references only. Destroying earlier entries and removing their listeners is
    // done by Clear, which has to run before a repeated Setup.
    items_.clear();

    for (auto& g : PaletteGroups::Decors(cake)) {
        auto& e = static_cast<HCDecorItem&>(Add(HCListItem::Kind::Decor, g.count));
        e.decorInfo = g.info;
        e.decorDef = Datas::GetDecorById(g.info->id);
    }

    // With this switched off the strip holds decorations alone, without even the background entry.
    if (addOtherCakeElements) {
        for (auto& g : PaletteGroups::Garnitures(cake)) {
            auto& e = static_cast<HCGarnitureItem&>(Add(HCListItem::Kind::Garniture, g.count));
            e.garnitureInfo = g.info;
            e.garnitureDef = Datas::GetGarnitureById(g.info->id);
        }
        for (auto& g : PaletteGroups::Ribbons(cake)) {
            auto& e = static_cast<HCRibbonItem&>(Add(HCListItem::Kind::Ribbon, g.count));
            e.layerInfo = g.info;
            e.ribbonDef = Datas::GetRibbonById(g.info->ribbonId);
        }
        for (auto& g : PaletteGroups::Toppings(cake)) {
            auto& e = static_cast<HCToppingItem&>(Add(HCListItem::Kind::Topping, g.count));
            e.layerInfo = g.info;
            e.toppingDef = Datas::GetToppingById(g.info->toppingId);
        }
        for (auto& g : PaletteGroups::Bases(cake)) {
            auto& e = static_cast<HCBaseItem&>(Add(HCListItem::Kind::Base, g.count));
            e.layerInfo = g.info;
            e.baseDef = Datas::GetBaseById(g.info->baseId);
        }

        // The cake's own description, shared read-only by the environment entries.
        auto cakeCopy = std::make_shared<CakeInfo>(cake);
        // An id of 0 means the cake has no plate, and no number is used up for it. The table
        // follows the same rule, while the background gets its entry unconditionally.
        if (cake.plateId != 0) {
            auto& e = static_cast<HCPlateItem&>(Add(HCListItem::Kind::Plate, 1));
            e.cakeInfo = cakeCopy;
            e.plateDef = Datas::GetPlateById(cake.plateId);
            e.plateId = cake.plateId;
        }
        if (cake.tableId != 0) {
            auto& e = static_cast<HCTableItem&>(Add(HCListItem::Kind::Table, 1));
            e.cakeInfo = cakeCopy;
            e.tableDef = Datas::GetTableById(cake.tableId);
            e.tableId = cake.tableId;
        }
        auto& e = static_cast<HCBackgroundItem&>(Add(HCListItem::Kind::Background, 1));
        e.cakeInfo = cakeCopy;
        e.backgroundDef = Datas::GetBackgroundByName(cake.backgroundId);
    }

    for (std::size_t i = 0; i < items_.size(); ++i) {
        HCListItem& e = *items_[i];
        e.OnSelect.Add(this, &HCDecorsList::OnItemSelect);
        e.OnZeroCount.Add(this, &HCDecorsList::OnItemZeroCount);
        e.OnLoadingError.Add(this, &HCDecorsList::OnItemLoadingError);
        // Index 0 is shown as 1. The number is set once and stays right because emptied entries
        // are not removed from items_.
        if (showColorNumbers) e.SetNumber(static_cast<int>(i) + 1);
    }
    // Both routines wait for the end of the frame, so the caller can still attach its own
    // listeners, for example to OnLoadingError, before the first icon is requested.
    StartRoutine(LoadIconsAtEndOfFrame());
    StartRoutine(InitialWidth());
}

engine::Routine HCDecorsList::LoadIconsAtEndOfFrame() {
    co_await engine::EndOfFrame();
    ReloadIcons();
}

// Entries without an icon do not hold this back, and an empty strip counts as loaded.
bool HCDecorsList::IsAllIconsLoaded() const {
    for (auto& ref : items_)
        if (const HCListItem* e = ref.get(); e && e->hasIcon() && !e->isIconLoaded()) return false;
    return true;
}

void HCDecorsList::ReloadIcons() {
    // A copy: a failure reported at once may rebuild what listens.
    const auto entries = items_;
    for (auto& ref : entries)
        if (HCListItem* e = ref.get()) e->LoadIcon();
}

// Listeners learn the kind of failure but not which entry failed; ReloadIcons accordingly asks
// every entry again.
void HCDecorsList::OnItemLoadingError(HCListItem*, BundleErrorKind kind) { OnLoadingError.Invoke(kind); }

void HCDecorsList::Clear() {
    for (auto& ref : items_) {
        HCListItem* e = ref.get();
        if (!e) continue;
        // The listeners go before the node does, so nothing an entry raises while being destroyed
        // reaches this list.
        e->OnSelect.RemoveOwner(this);
        e->OnZeroCount.RemoveOwner(this);
        e->OnLoadingError.RemoveOwner(this);
        engine::Destroy(e->node());
    }
    items_.clear();
}

void HCDecorsList::Start() {
    if (engine::ScrollRect* scroll = scrollRect.get())
        scroll->OnValueChanged.Add(this, &HCDecorsList::OnScrollValueChanged);
}

// A position that is no number (content of no width, a tween gone wrong) would keep the entries
// off the strip for good: they go back to the start instead.
void HCDecorsList::OnScrollValueChanged(glm::vec2 normalized) {
    if (!std::isnan(normalized.x)) return;
    engine::ScrollRect* scroll = scrollRect.get();
    if (engine::RectTransform* content = scroll ? scroll->content() : nullptr)
        content->SetAnchoredPosition({0.f, 0.f});
}

// The scroll view is a separate object, so its listener has to be taken off by hand. The tweens
// are killed because their callbacks hold raw pointers; the width tween is not linked to any node,
// so this is what ends it.
void HCDecorsList::OnDestroy() {
    if (engine::ScrollRect* scroll = scrollRect.get())
        scroll->OnValueChanged.Remove(this, &HCDecorsList::OnScrollValueChanged);
    widthTween_.Kill();
    backTween_.Kill();
    scrollTween_.Kill();
}

// The single path for picks by tap, by index and by automatic advance. `automatically` is only
// handed on to the listeners, so they can tell a player's pick from the strip's own.
void HCDecorsList::OnItemSelect(HCListItem* selected, bool automatically) {
    if (!selected) return;
    // Picking the selected entry again only announces the wish to deselect. The entry stays marked
    // until someone calls ClearSelection.
    if (selected->isSelected()) {
        OnClearSelection.Invoke();
        return;
    }
    // Marking comes before the event, so a listener that asks for SelectedItem already gets the
    // new entry, and at most one entry is marked at a time.
    for (auto& ref : items_)
        if (HCListItem* e = ref.get()) e->SetSelected(e == selected);
    RaiseSelection(*selected, automatically);
    // The fit has to follow the marking, since the selected entry counts as wider, and scrolling
    // comes last because it works from the new widths.
    AdjustWidth(false);
    ScrollToSelection();
}

// The kind decides the cast, so an entry's kind() must agree with its class. Plate, table and
// background events carry the definition alone, the others also the description of the part from
// the cake.
void HCDecorsList::RaiseSelection(HCListItem& e, bool automatically) {
    using Kind = HCListItem::Kind;
    switch (e.kind()) {
        case Kind::Decor: {
            auto& d = static_cast<HCDecorItem&>(e);
            OnDecorSelect.Invoke(d.decorDef, d.decorInfo, automatically);
            break;
        }
        case Kind::Garniture: {
            auto& g = static_cast<HCGarnitureItem&>(e);
            OnGarnitureSelect.Invoke(g.garnitureDef, g.garnitureInfo, automatically);
            break;
        }
        case Kind::Ribbon: {
            auto& r = static_cast<HCRibbonItem&>(e);
            OnRibbonSelect.Invoke(r.ribbonDef, r.layerInfo, automatically);
            break;
        }
        case Kind::Topping: {
            auto& t = static_cast<HCToppingItem&>(e);
            OnToppingSelect.Invoke(t.toppingDef, t.layerInfo, automatically);
            break;
        }
        case Kind::Base: {
            auto& b = static_cast<HCBaseItem&>(e);
            OnBaseSelect.Invoke(b.baseDef, b.layerInfo, automatically);
            break;
        }
        case Kind::Plate: OnPlateSelect.Invoke(static_cast<HCPlateItem&>(e).plateDef, automatically); break;
        case Kind::Table: OnTableSelect.Invoke(static_cast<HCTableItem&>(e).tableDef, automatically); break;
        case Kind::Background:
            OnBackgroundSelect.Invoke(static_cast<HCBackgroundItem&>(e).backgroundDef, automatically);
            break;
    }
}

void HCDecorsList::SelectItem(int index) {
    if (HCListItem* e = item(index)) OnItemSelect(e, false);
}

// Does nothing when every entry is empty. If the first entry is already selected, this raises
// OnClearSelection like a second tap would.
void HCDecorsList::SelectFirstItem(bool automatically) {
    if (HCListItem* e = GetFirstItem()) OnItemSelect(e, automatically);
}

// Unmarks the entries silently: no event is raised, and width and backdrop keep their state until
// the next AdjustWidth.
void HCDecorsList::ClearSelection() {
    for (auto& ref : items_)
        if (HCListItem* e = ref.get()) e->SetSelected(false);
}

// Returns the first match in strip order, or -1. Entries whose reference is empty are passed over,
// so the tests can take a valid entry for granted.
int HCDecorsList::IndexWhere(const std::function<bool(const HCListItem&)>& test) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (const HCListItem* e = items_[i].get(); e && test(*e)) return static_cast<int>(i);
    return -1;
}

// An entry that has run out no longer counts as the selection, even if it is still marked.
int HCDecorsList::SelectedIndex() const {
    return IndexWhere([](const HCListItem& e) { return e.count() > 0 && e.isSelected(); });
}
HCListItem* HCDecorsList::SelectedItem() const { return item(SelectedIndex()); }
int HCDecorsList::IndexOfFirstItem() const {
    return IndexWhere([](const HCListItem& e) { return e.count() > 0; });
}
HCListItem* HCDecorsList::GetFirstItem() const { return item(IndexOfFirstItem()); }

// Counts entries that still have pieces, not the pieces: with counts of 3, 0 and 2 this gives 2,
// while RemainingPieces gives 5.
int HCDecorsList::Count() const {
    int n = 0;
    for (auto& ref : items_)
        if (const HCListItem* e = ref.get(); e && e->count() > 0) ++n;
    return n;
}

int HCDecorsList::RemainingPieces() const {
    int n = 0;
    for (auto& ref : items_)
        if (const HCListItem* e = ref.get()) n += e->count();
    return n;
}

// A part without an entry gives index -1 and is ignored. The width is refitted after the count
// drops, because an entry that reaches zero stops taking up room; `initial` makes that fit
// immediate instead of animated.
void HCDecorsList::DecreaseCountInternal(int index, bool initial) {
    HCListItem* e = item(index);
    if (!e) return;
    e->DecreaseCount(initial, 1);
    AdjustWidth(initial);
}

void HCDecorsList::DecreaseDecorCount(const DecorInfo& i, bool initial) { DecreaseCountInternal(IndexOfDecor(i), initial); }
void HCDecorsList::DecreaseGarnitureCount(const GarnitureInfo& i, bool initial) {
    DecreaseCountInternal(IndexOfGarniture(i), initial);
}
void HCDecorsList::DecreaseBaseCount(const LayerInfo& l, bool initial) { DecreaseCountInternal(IndexOfBase(l), initial); }
void HCDecorsList::DecreaseToppingCount(const LayerInfo& l, bool initial) {
    DecreaseCountInternal(IndexOfTopping(l), initial);
}
void HCDecorsList::DecreaseRibbonCount(const LayerInfo& l, bool initial) {
    DecreaseCountInternal(IndexOfRibbon(l), initial);
}
void HCDecorsList::DecreasePlateCount(int id, bool initial) { DecreaseCountInternal(IndexOfPlate(id), initial); }
void HCDecorsList::DecreaseTableCount(int id, bool initial) { DecreaseCountInternal(IndexOfTable(id), initial); }
void HCDecorsList::DecreaseBackgroundCount(bool initial) { DecreaseCountInternal(IndexOfBackground(), initial); }

void HCDecorsList::DecreaseToZeroAll(bool initial) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const HCListItem* e = items_[i].get();
        // The count is read once before the inner loop, which then takes the pieces off one at a
        // time through the same path as normal coloring.
        const int n = e ? e->count() : 0;
        for (int k = 0; k < n; ++k) DecreaseCountInternal(static_cast<int>(i), initial);
    }
}

// Compares whole descriptions through Match, whereas GetDecorItem looks at the id alone and
// returns the first entry that has it.
int HCDecorsList::IndexOfDecor(const DecorInfo& d) const {
    return IndexWhere([&](const HCListItem& e) {
        return e.kind() == HCListItem::Kind::Decor && static_cast<const HCDecorItem&>(e).decorInfo &&
               static_cast<const HCDecorItem&>(e).decorInfo->Match(&d);
    });
}
int HCDecorsList::IndexOfGarniture(const GarnitureInfo& g) const {
    return IndexWhere([&](const HCListItem& e) {
        return e.kind() == HCListItem::Kind::Garniture && static_cast<const HCGarnitureItem&>(e).garnitureInfo &&
               static_cast<const HCGarnitureItem&>(e).garnitureInfo->Match(&g);
    });
}

namespace {
// Shared by the base, topping and ribbon searches, whose entries all keep a layerInfo. The kind is
// checked before the cast, because other entries are not HCLayerElementItem; a missing description
// is no match.
template <class Test>
bool TierEntryMatches(const HCListItem& e, HCListItem::Kind kind, const LayerInfo& l, Test test) {
    if (e.kind() != kind) return false;
    const auto& info = static_cast<const HCLayerElementItem&>(e).layerInfo;
    return info && test(*info, &l);
}
}  // namespace

int HCDecorsList::IndexOfBase(const LayerInfo& l) const {
    return IndexWhere([&](const HCListItem& e) {
        return TierEntryMatches(e, HCListItem::Kind::Base, l, LayerInfoExtensions::BaseMatch);
    });
}
int HCDecorsList::IndexOfTopping(const LayerInfo& l) const {
    return IndexWhere([&](const HCListItem& e) {
        return TierEntryMatches(e, HCListItem::Kind::Topping, l, LayerInfoExtensions::ToppingMatch);
    });
}
int HCDecorsList::IndexOfRibbon(const LayerInfo& l) const {
    return IndexWhere([&](const HCListItem& e) {
        return TierEntryMatches(e, HCListItem::Kind::Ribbon, l, LayerInfoExtensions::RibbonMatch);
    });
}
// Finds the first topping entry with this id, without the wider comparison that the LayerInfo
// overload leaves to ToppingMatch.
int HCDecorsList::IndexOfTopping(int toppingId) const {
    return IndexWhere([&](const HCListItem& e) {
        const auto* t = e.kind() == HCListItem::Kind::Topping ? &static_cast<const HCToppingItem&>(e) : nullptr;
        return t && t->layerInfo && t->layerInfo->toppingId == toppingId;
    });
}
int HCDecorsList::IndexOfRibbon(int ribbonId) const {
    return IndexWhere([&](const HCListItem& e) {
        const auto* r = e.kind() == HCListItem::Kind::Ribbon ? &static_cast<const HCRibbonItem&>(e) : nullptr;
        return r && r->layerInfo && r->layerInfo->ribbonId == ribbonId;
    });
}
int HCDecorsList::IndexOfPlate(int plateId) const {
    return IndexWhere([&](const HCListItem& e) {
        const auto* p = e.kind() == HCListItem::Kind::Plate ? &static_cast<const HCPlateItem&>(e) : nullptr;
        return p && p->plateId == plateId;
    });
}
int HCDecorsList::IndexOfTable(int tableId) const {
    return IndexWhere([&](const HCListItem& e) {
        const auto* t = e.kind() == HCListItem::Kind::Table ? &static_cast<const HCTableItem&>(e) : nullptr;
        return t && t->tableId == tableId;
    });
}
int HCDecorsList::IndexOfBackground() const {
    return IndexWhere([](const HCListItem& e) { return e.kind() == HCListItem::Kind::Background; });
}
HCDecorItem* HCDecorsList::GetDecorItem(int decorId) const {
    const int i = IndexWhere([&](const HCListItem& e) {
        const auto* d = e.kind() == HCListItem::Kind::Decor ? &static_cast<const HCDecorItem&>(e) : nullptr;
        return d && d->decorInfo && d->decorInfo->id == decorId;
    });
    // The search accepts decoration entries only, which makes the downcast valid; a null from
    // item() stays null.
    return static_cast<HCDecorItem*>(item(i));
}

// The null check has to come first, since the description is dereferenced for the search. `line`
// and `caller` are passed on so that a failure points to the calling place and not to this helper.
HCDecorItem& HCDecorsList::FindDecorFromInfo(const DecorInfo* info, int line, std::string_view caller) const {
    Base::Assert::NotNull(info, "decorInfo is null", line, caller);
    auto* entry = static_cast<HCDecorItem*>(item(IndexOfDecor(*info)));
    Base::Assert::True(entry != nullptr, line, caller);
    return *entry;
}

HCGarnitureItem& HCDecorsList::FindGarnitureFromInfo(const GarnitureInfo* info, int line, std::string_view caller) const {
    Base::Assert::NotNull(info, "garnitureInfo is null", line, caller);
    auto* entry = static_cast<HCGarnitureItem*>(item(IndexOfGarniture(*info)));
    Base::Assert::True(entry != nullptr, line, caller);
    return *entry;
}

HCBaseItem& HCDecorsList::FindBaseFromLayerInfo(const LayerInfo* info, int line, std::string_view caller) const {
    Base::Assert::NotNull(info, "layerInfo is null", line, caller);
    auto* entry = static_cast<HCBaseItem*>(item(IndexOfBase(*info)));
    Base::Assert::True(entry != nullptr, line, caller);
    return *entry;
}

// Listeners hear of the emptied entry before the selection moves on. An unset autoSelectNext
// counts as off; it is tested first because calling an empty std::function throws.
void HCDecorsList::OnItemZeroCount(HCListItem* emptied) {
    OnZeroCount.Invoke();
    if (!autoSelectNext || !autoSelectNext()) return;
    const int n = static_cast<int>(items_.size());
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (items_[i].get() == emptied) start = i;
    if (start < 0) return;
    // Searches to the right and wraps around: with 5 entries and index 3 emptied, it tries 4, 0,
    // 1, 2. Stopping before step n leaves out the emptied entry itself, and if nothing is left the
    // selection does not move.
    for (int step = 1; step < n; ++step) {
        HCListItem* next = items_[(start + step) % n].get();
        if (next && next->count() > 0) {
            OnItemSelect(next, true);
            return;
        }
    }
}

// Emptied entries take no room. Three remaining entries with one selected give 3 * kWidth +
// kSelectedExtra, which equals two resting entries and one of kSelectedWidth.
float HCDecorsList::CalculateContentWidth() const {
    float w = 0.f;
    for (auto& ref : items_) {
        const HCListItem* e = ref.get();
        if (!e || e->count() <= 0) continue;
        w += HCListItem::kWidth + (e->isSelected() ? kSelectedExtra : 0.f);
    }
    return w;
}

float HCDecorsList::ParentWidth() const {
    const engine::Node* parent = node().parent();
    const auto* rect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    // Without a parent rectangle the content counts as fitting exactly, so the strip takes its
    // full width and does not scroll.
    return rect ? rect->width() : CalculateContentWidth();
}

engine::Routine HCDecorsList::InitialWidth() {
    co_await engine::EndOfFrame();
    float contentWidth = static_cast<float>(items_.size()) * HCListItem::kWidth;
    if (SelectedIndex() >= 0) contentWidth += kSelectedExtra;
    const float parentWidth = ParentWidth();
    // Scrolling is turned on first and off again only if the content fits, so a setting left by an
    // earlier cake does not carry over.
    if (scrollRect) scrollRect->horizontal = true;
    if (auto* rect = node().GetComponent<engine::RectTransform>()) rect->SetWidth(std::min(contentWidth, parentWidth));
    if (scrollRect && contentWidth <= parentWidth) scrollRect->horizontal = false;
    AdjsutBackImage(true);
}

// Run after each change of count or selection. The strip is as wide as its content but never wider
// than its parent: content of 500 in a parent of 800 gives 500, content of 1000 gives 800.
void HCDecorsList::AdjustWidth(bool initial) {
    const float contentWidth = CalculateContentWidth();
    const float parentWidth = ParentWidth();
    const float target = std::min(contentWidth, parentWidth);
    if (contentWidth <= parentWidth && scrollRect) {
        // The position goes back to the start before scrolling is locked, otherwise content that
        // now fits could stay shifted.
        scrollRect->SetHorizontalNormalizedPosition(0.f);
        scrollRect->horizontal = false;
    }
    auto* rect = node().GetComponent<engine::RectTransform>();
    if (rect && rect->width() != target) {
        // The running tween is stopped first, so that two of them never write the same width.
        widthTween_.Kill();
        if (initial) {
            rect->SetWidth(target);
        } else {
            widthTween_ = Tweens()
                              .To([rect] { return rect->width(); }, [rect](float w) { rect->SetWidth(w); }, target,
                                  kWidthTweenSeconds)
                              .Ease(engine::Ease::OutCubic)
                              .Unscaled();
        }
    }
    AdjsutBackImage(initial);
}

void HCDecorsList::AdjsutBackImage(bool initial) {
    engine::RectTransform* back = backImage.get();
    if (!back) return;
    // The offsets are read before the anchors change and written back after, so stretching the
    // anchors does not cost the image its vertical margins.
    const glm::vec2 min = back->offsetMin(), max = back->offsetMax();
    back->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    back->SetOffsetMin(min);
    back->SetOffsetMax(max);
    const HCListItem* first = GetFirstItem();
    const HCListItem* selected = SelectedItem();
    const HCListItem* last = nullptr;
    for (auto& ref : items_)
        if (const HCListItem* e = ref.get(); e && e->count() > 0) last = e;
    // With anchors stretched over the parent, these are distances past its edges. Among several
    // entries, a selected first one gives -50 and 65, a middle one -5 and 65, the last one -5 and
    // 110; with no selection it is -5 and 5.
    const float left = selected == first ? kBackLeftSelectedFirst : kBackLeft;
    const float right = (selected ? kBackRightSelected : kBackRight) + (selected == last ? kBackRightSelectedLast : 0.f);
    backTween_.Kill();
    if (initial) {
        back->SetOffsetMin({left, back->offsetMin().y});
        back->SetOffsetMax({right, back->offsetMax().y});
        return;
    }
    // The animated pair lives on the heap and the update callback shares its ownership, so it
    // outlasts this call for as long as the tween runs.
    auto offsets = std::make_shared<glm::vec2>(back->offsetMin().x, back->offsetMax().x);
    backTween_ = Tweens()
                     .To(*offsets, glm::vec2(left, right), kWidthTweenSeconds)
                     .Ease(engine::Ease::OutCubic)
                     .Unscaled()
                     .LinkTo(*back)
                     .OnUpdate([back, offsets] {
                         // Only the horizontal part is animated; the vertical offset is read
                         // afresh on each update and kept.
                         back->SetOffsetMin({offsets->x, back->offsetMin().y});
                         back->SetOffsetMax({offsets->y, back->offsetMax().y});
                     });
}

void HCDecorsList::ScrollToSelection() {
    if (!scrollRect) return;
    const int selected = SelectedIndex();
    if (selected < 0) return;
    const float contentWidth = CalculateContentWidth();
    const float parentWidth = ParentWidth();
    const float view = std::min(contentWidth, parentWidth);
    if (contentWidth < parentWidth) return;
    // Left edge of the selected entry within the content. The entries before it are all resting
    // ones, so each adds kWidth, and emptied ones add nothing.
    float start = 0.f;
    for (int i = 0; i < selected; ++i)
        if (const HCListItem* e = items_[i].get(); e && e->count() > 0) start += HCListItem::kWidth;
    const float scrollable = contentWidth - view;
    // Content exactly as wide as the view passes the earlier check, and this one keeps it from
    // dividing by zero below.
    if (scrollable <= 0.f) return;
    engine::ScrollRect* scroll = scrollRect.get();
    // The normalized position times the scrollable width is the left edge of the view. With
    // content 1000, view 600 and p = 0.5, the view covers 200 to 800. An entry starting at 100
    // needs 100 / 400 = 0.25, and one ending at 900 needs (900 - 600) / 400 = 0.75.
    const float p = scroll->horizontalNormalizedPosition();
    auto scrollTo = [this, scroll](float target) {
        scrollTween_.Kill();
        scrollTween_ = Tweens()
                           .To([scroll] { return scroll->horizontalNormalizedPosition(); },
                               [scroll](float v) { scroll->SetHorizontalNormalizedPosition(v); }, target, kScrollSeconds)
                           .Ease(engine::Ease::OutCubic)
                           .Unscaled()
                           .LinkTo(*scroll);
    };
    // The whole selected entry in view: its left edge first, then its right edge.
    if (start < scrollable * p) scrollTo(start / scrollable);
    const float end = start + HCListItem::kSelectedWidth;
    // If both edges are out of view, this second call kills the tween just started, so the right
    // edge wins.
    if (end > view + scrollable * p) scrollTo((end - view) / scrollable);
}

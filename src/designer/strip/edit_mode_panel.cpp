/*
 * Runs a horizontal strip of selectable items, where an item can hold a second strip with its
 * variations. AddItem copies a hidden source node, gives the copy its option and wires its events;
 * the item's Start then builds the variations and times the picture's loading. A click goes from
 * the item to OnItemSelect, which reports the option, reselects all items and so lets RollSelected
 * fold or unfold them. A chosen variation travels the same way through the inner strip, then folds
 * its item and lends it its picture. Scrolling is corrected over several frames, because widths
 * change while the tweens run.
 */
#include "designer/strip/edit_mode_panel.h"

#include <engine/core/clock.h>
#include <engine/core/engine.h>
#include <engine/core/node.h>
#include <engine/ui/canvas.h>
#include <engine/ui/image.h>
#include <engine/ui/layout.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/scroll_rect.h>
#include <engine/ui/selectable.h>
#include <engine/ui/sprite.h>

#include <algorithm>

#include "app/look/level_dark_material.h"
#include "app/look/palette_widgets.h"
#include "designer/inventory.h"

namespace {

engine::RectTransform* RectOf(const engine::Node* node) { return node ? node->GetComponent<engine::RectTransform>() : nullptr; }

// The left edge of a rectangle in its parent's coordinates.
float LeftEdge(const engine::RectTransform& r) { return r.anchoredPosition().x - r.width() * r.pivot().x; }

// Applies the new horizontal position of the content, in 0..1 of the scrollable width.
struct ScrollView {
    // With content 1000 wide in a viewport of 400, scrollable is 600, and a position of 0.5 means
    // that the view begins 300 into the content.
    float content = 0.f;
    float viewport = 0.f;
    float scrollable = 0.f;
    float position = 0.f;
};

// Returns false when there is nothing to scroll, and then v may be only partly filled; callers
// must not use it.
bool ReadScroll(const engine::ScrollRect* scroll, ScrollView& v) {
    if (!scroll || !scroll->content()) return false;
    v.content = scroll->content()->width();
    const engine::RectTransform* viewport = scroll->viewport() ? scroll->viewport() : RectOf(&scroll->node());
    v.viewport = viewport ? viewport->width() : 0.f;
    // Content as wide as the view has nothing to scroll: no division by zero.
    if (v.content <= v.viewport) return false;
    v.scrollable = v.content - v.viewport;
    v.position = scroll->horizontalNormalizedPosition();
    return true;
}

}  // namespace

// ---- EditModePanelItem ----

engine::RectTransform* EditModePanelItem::Rect() const { return RectOf(&node()); }

float EditModePanelItem::Width() const {
    const engine::RectTransform* r = Rect();
    return r ? r->width() : 0.f;
}

void EditModePanelItem::Select() { OnSelect.Invoke(this); }

// The marker's active flag is the only record of the selection, so an item without a marker node
// never counts as selected.
bool EditModePanelItem::IsSelcted() const { return selection && selection->activeSelf(); }

// Looks at the inner strip's actual items, unlike the hasSubitems flag, which Start sets and
// SetSelected goes by.
bool EditModePanelItem::HasSubItems() const { return subitemsPanel && !subitemsPanel->items.empty(); }

// The index is checked on each call, since it may be negative or point past the end of the inner
// strip.
EditModePanelItem* EditModePanelItem::GetSelectedSubItem() const {
    if (!subitemsPanel) return nullptr;
    const auto& subs = subitemsPanel->items;
    if (selectedSubitemIndex < 0 || selectedSubitemIndex >= static_cast<int>(subs.size())) return nullptr;
    return subs[selectedSubitemIndex].get();
}

// Uses option, setupSubItems, loadDelay and preloadPreview, which AddItem and its callers fill in
// after the node is copied, so it must run after them.
void EditModePanelItem::Start() {
    if (subitemsGroup) {
        subitemsGroup->alpha = 0.f;
        subitemsGroup->interactable = false;
        subitemsGroup->blocksRaycasts = false;
        // A spacing of minus selectedWidth cancels the width of a variation that wide: each one
        // starts where the one before it starts, and the folded strip is a single stack.
        SetSubitemsSpacing(static_cast<float>(-selectedWidth));
    }
    if (setupSubItems && option && option->hasSubOptions() && subitemsPanel) {
        // From here on SetSelected rolls the item instead of only changing its width.
        hasSubitems = true;
        subitemsPanel->Setup(*option, loadDelay);
        subOptionSubscription_ =
            subitemsPanel->OnOptionSelect.Add([this](EditModeOptionPtr chosen) { OnSubitemChosen(chosen); }, this);
        subitemsPanel->UpdateSelection(0);
        SetSubitemImagesEnabled(false);
    }
    if (preloadPreview) {
        if (indicator) indicator->SetActive(true);
        if (image) image->node().SetActive(false);
        // delayFactor is just a timer: running it from 0 to 1 over loadDelay puts off the request,
        // so that a long strip doesn't load all its pictures at once.
        delayFactor = 0.f;
        delayTween = Tweens().To(delayFactor, 1.f, loadDelay).Ease(engine::Ease::Linear).OnComplete([this] {
            delayTween = {};
            LoadPreview();
        });
    } else if (indicator) {
        // Reached by variations, whose preloadPreview is false: they show no loading sign until
        // the item holding them calls LoadSubitemPreviews.
        indicator->SetActive(false);
    }
}

void EditModePanelItem::LoadPreview() {
    if (previewLoaded || !option) return;
    // Set when the picture is requested, not when it arrives, so repeated calls from
    // LoadSubitemPreviews ask only once.
    previewLoaded = true;
    if (indicator) indicator->SetActive(true);
    if (image) image->node().SetActive(false);
    // Subscribing comes before the request because a shipped texture is delivered while
    // option->LoadPreview() is still running and would otherwise be missed.
    previewSubscription_ = option->OnPreviewLoaded.Add([this](std::shared_ptr<engine::Texture> t) { OnPreviewLoaded(std::move(t)); }, this);
    option->LoadPreview();
}

// Serves a single delivery and then unsubscribes. A null texture leaves the sprite as it was but
// still swaps the indicator for the image.
void EditModePanelItem::OnPreviewLoaded(std::shared_ptr<engine::Texture> texture) {
    if (option && previewSubscription_) option->OnPreviewLoaded.Remove(previewSubscription_);
    previewSubscription_ = {};
    if (texture && image) {
        // The whole texture, at the picture's pivot and scale.
        auto sprite = engine::Sprite::Create(texture);
        image->SetSprite(sprite);
        if (auto* paint = image->GetComponent<UIPaletteImageMaterial>();
            paint && option && (option->picturesAMark() || option->picturesAView())) {
            // An option that pictures both a mark and a view is treated as a mark.
            paint->DarkMaterial = option->picturesAMark() ? LevelDarkMaterial::Mark()
                                                          : LevelDarkMaterial::ViewThumbnail();
            paint->Apply();
        }
    }
    if (indicator) indicator->SetActive(false);
    if (image) image->node().SetActive(true);
}

// Selecting an item with variations always unfolds it, and deselecting folds it; the state
// "selected but folded" is reached only through OnSubitemChosen.
void EditModePanelItem::SetSelected(bool selected) {
    if (selection) selection->SetActive(selected);
    if (imageMask) imageMask->transform().SetLocalScale(selected ? selectedImageScale : regularImageScale);
    if (frame) frame->SetActive(!selected);
    if (hasSubitems) {
        if (selected) LoadSubitemPreviews();
        RollSelected(selected, selected);
        return;
    }
    SetWidth(static_cast<float>(selected ? selectedWidth : regularWidth));
}

void EditModePanelItem::LoadSubitemPreviews() {
    if (!subitemsPanel) return;
    for (auto& sub : subitemsPanel->items)
        if (sub) sub->LoadPreview();
}

// Runs on every step of the width tween. The parent is laid out at once so that neighbours move
// along and the scroll code measures current positions rather than those of the last layout.
void EditModePanelItem::SetWidth(float width) {
    engine::RectTransform* r = Rect();
    if (!r) return;
    r->SetWidth(width);
    if (auto* layout = node().GetComponent<engine::LayoutElement>()) layout->SetPreferredWidth(width);
    if (engine::Node* parent = node().parent())
        if (engine::RectTransform* pr = RectOf(parent)) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*pr);
}

void EditModePanelItem::SetSubitemsSpacing(float spacing) {
    if (!subitemsLayout) return;
    subitemsLayout->spacing.x = spacing;
    if (engine::RectTransform* r = RectOf(&subitemsLayout->node())) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*r);
}

// Needs a valid selectedSubitemIndex; without one the picture stays where it is.
void EditModePanelItem::PlaceItemGroupAtSelectedSubitem() {
    EditModePanelItem* sub = GetSelectedSubItem();
    if (!sub || !itemGroup) return;
    engine::RectTransform* group = RectOf(&itemGroup->node());
    if (!group) return;
    // The picture stands where the chosen variation stands in the item's strip.
    const glm::vec3 world = sub->transform().position();
    // Goes through world space because the variation and the picture have different parents. Only
    // x is taken over, so the picture keeps its own height and depth.
    const glm::vec3 local = itemGroup->node().parent() ? itemGroup->node().parent()->transform().InverseTransformPoint(world) : world;
    glm::vec3 p = group->localPosition();
    p.x = local.x;
    group->SetLocalPosition(p);
}

void EditModePanelItem::SetSubitemImagesEnabled(bool enabled) {
    if (!subitemsPanel) return;
    for (auto& sub : subitemsPanel->items)
        if (sub && sub->image) sub->image->SetEnabled(enabled);
}

// Handles three states: unselected, selected but folded, and unfolded. It animates only when the
// expanded flag changes; otherwise the end values are applied directly, as when an item that was
// never unfolded is deselected.
void EditModePanelItem::RollSelected(bool selected, bool expanded) {
    const bool wasExpanded = isExpanded;
    isExpanded = expanded;
    const bool animate = wasExpanded != expanded;
    const int n = option ? option->numOfSubOptions() : 0;
    const float sw = static_cast<float>(selectedWidth);
    const float rw = static_cast<float>(regularWidth);

    // These are the values for an unselected item. A variation stack wider than the item is
    // centred on it by a negative offset: with rw 80 and sw 100, subX is -10.
    float width = rw, spacing = -sw, subAlpha = 0.f, itemAlpha = 1.f, subX = (rw - sw) * 0.5f;
    if (selected && expanded) {
        // Room for n variations, the gaps between them and one gap at either end: with n 3, sw 100
        // and a gap of 10 this is 300 + 20 + 20 = 340.
        width = n * sw + (n - 1) * kSubitemGap + 2.f * kSubitemGap;
        spacing = kSubitemGap;
        subAlpha = 1.f;
        itemAlpha = 0.f;
        subX = kSubitemGap;
    } else if (selected) {
        width = sw;
        subX = 0.f;
    }

    // The running tween is stopped first here and in the blocks below, or a quick change of
    // selection would leave two tweens writing the same value in opposite directions.
    widthTween.Kill();
    if (!animate) {
        SetWidth(width);
    } else {
        widthTween = Tweens()
                         .To([this] { return Width(); }, [this](float w) { SetWidth(w); }, width, kRollSeconds)
                         .Ease(engine::Ease::OutCubic);
    }

    // Input switches over at once, before the fade is done, so that either the picture or the
    // variations take clicks, but not both.
    if (itemGroup) {
        itemGroup->interactable = !expanded;
        itemGroup->blocksRaycasts = !expanded;
    }
    if (subitemsGroup) {
        subitemsGroup->interactable = expanded;
        subitemsGroup->blocksRaycasts = expanded;
    }

    itemGroupTween.Kill();
    if (itemGroup) {
        if (!animate) {
            itemGroup->alpha = itemAlpha;
            SetSubitemImagesEnabled(expanded);
        } else {
            itemGroupTween = Tweens().To(itemGroup->alpha, itemAlpha, kRollSeconds).Ease(engine::Ease::OutCubic);
            if (expanded) {
                // The variations' images are switched on as the fade begins and off only when the
                // opposite fade is over, so they remain visible throughout both.
                itemGroupTween.OnStart([this] { SetSubitemImagesEnabled(true); });
                // Hands the fade's tween to the panel, which hooks its scroll correction to the
                // tween's updates. An item without itemGroup raises no OnExpand.
                OnExpand.Invoke(this, itemGroupTween);
            } else {
                itemGroupTween.OnComplete([this] { SetSubitemImagesEnabled(false); });
            }
        }
    }

    subitemsGroupTween.Kill();
    if (subitemsGroup) {
        if (!animate)
            subitemsGroup->alpha = subAlpha;
        else
            subitemsGroupTween = Tweens().To(subitemsGroup->alpha, subAlpha, kRollSeconds).Ease(engine::Ease::OutCubic);
    }

    subitemsLayoutTween.Kill();
    if (subitemsLayout) {
        if (!animate) {
            SetSubitemsSpacing(spacing);
        } else {
            subitemsLayoutTween = Tweens()
                                      .To([this] { return subitemsLayout ? subitemsLayout->spacing.x : 0.f; },
                                          [this](float s) { SetSubitemsSpacing(s); }, spacing, kRollSeconds)
                                      .Ease(engine::Ease::OutCubic)
                                      .OnComplete([this, spacing] { SetSubitemsSpacing(spacing); });
        }
    }

    subitemsXTween.Kill();
    engine::RectTransform* subRect = subitemsPanel ? RectOf(&subitemsPanel->node()) : nullptr;
    if (subRect) {
        // Measured from the item's left edge, where the variation strip is anchored.
        auto setX = [this, subRect](float x) {
            glm::vec2 p = subRect->anchoredPosition();
            p.x = x;
            subRect->SetAnchoredPosition(p);
            // Each step also moves the picture, so it stays over the chosen variation while the
            // strip slides beneath it.
            PlaceItemGroupAtSelectedSubitem();
        };
        if (!animate) {
            setX(subX);
        } else {
            subitemsXTween = Tweens()
                                 .To([subRect] { return subRect->anchoredPosition().x; }, setX, subX, kRollSeconds)
                                 .Ease(engine::Ease::OutCubic);
        }
    }
}

// Folding starts before the index is updated, yet the picture still heads for the new variation,
// because setX looks up the selected one at every later step. If the option isn't found, the old
// index stays and OnSubitemSelect passes on null.
void EditModePanelItem::OnSubitemChosen(const EditModeOptionPtr& chosen) {
    RollSelected(true, false);
    EditModePanelItem* sub = subitemsPanel ? subitemsPanel->GetItem(chosen.get()) : nullptr;
    if (sub) {
        const auto& subs = subitemsPanel->items;
        for (size_t i = 0; i < subs.size(); ++i)
            if (subs[i].get() == sub) selectedSubitemIndex = static_cast<int>(i);
        TakeSubitemSprite(*sub);
    }
    OnSubitemSelect.Invoke(this, sub);
}

void EditModePanelItem::TakeSubitemSprite(EditModePanelItem& subitem) {
    if (image && subitem.image) image->SetSprite(subitem.image->sprite());
}

// Selects a variation from code rather than by a click. The work is spread over frames, so nothing
// has changed yet when this returns.
void EditModePanelItem::SetSelectedSubItem(const InventoryItemInfo* inventoryItem) {
    StartRoutine(SetSelectedSubItemRoutine(inventoryItem));
}

// inventoryItem is only compared by address after the waits, never dereferenced.
engine::Routine EditModePanelItem::SetSelectedSubItemRoutine(const InventoryItemInfo* inventoryItem) {
    while (!previewLoaded) co_await engine::NextFrame();
    // previewLoaded turns true only after Start has begun the timer, and by then the inner strip
    // has been filled.
    co_await engine::EndOfFrame();
    if (!subitemsPanel) co_return;
    EditModePanelItem* sub = subitemsPanel->GetItem(inventoryItem);
    if (!sub) co_return;
    const auto& subs = subitemsPanel->items;
    for (size_t i = 0; i < subs.size(); ++i)
        if (subs[i].get() == sub) selectedSubitemIndex = static_cast<int>(i);
    subitemsPanel->UpdateSelection(selectedSubitemIndex);
    LoadSubitemPreviews();
    RollSelected(true, true);
    // The strip may be cleared while the picture is awaited, so the variation is held by a Ref and
    // tested again after each wait; its destruction also ends the loop.
    engine::Ref<EditModePanelItem> ref(sub);
    while (ref && !(ref->image && ref->image->sprite())) co_await engine::NextFrame();
    if (!ref) co_return;
    co_await engine::EndOfFrame();
    if (ref) TakeSubitemSprite(*ref);
}

void EditModePanelItem::UnfoldSubItems() { StartRoutine(UnfoldRoutine()); }

engine::Routine EditModePanelItem::UnfoldRoutine() {
    // SetSelected unfolds only if Start has set hasSubitems. Called straight after AddItem it
    // would merely widen the item, hence the wait.
    co_await engine::EndOfFrame();
    SetSelected(true);
}

// The handler is removed before the option is told and released, so nothing it still delivers can
// reach this item.
void EditModePanelItem::OnDestroy() {
    if (option) {
        if (previewSubscription_) option->OnPreviewLoaded.Remove(previewSubscription_);
        option->OnItemDestroy();
        option.reset();
    }
    // The tweens' callbacks hold this item and write into its groups, so each must be stopped
    // before the item goes. A new tween member belongs in this list too.
    for (engine::Tween* t : {&widthTween, &itemGroupTween, &subitemsXTween, &subitemsGroupTween, &subitemsLayoutTween, &delayTween})
        t->Kill(false);
}

// Redirects the references when nodes are copied, so that a copy drives its own picture and
// groups. A new reference field has to be added here as well.
void EditModePanelItem::RemapRefs(const engine::RefRemap& remap) {
    imageMask.Remap(remap);
    image.Remap(remap);
    frame.Remap(remap);
    selection.Remap(remap);
    indicator.Remap(remap);
    itemGroup.Remap(remap);
    subitemsGroup.Remap(remap);
    subitemsLayout.Remap(remap);
    subitemsPanel.Remap(remap);
}

// ---- EditModePanel ----

void EditModePanel::Awake() {
    // The source stays hidden and serves only as a pattern; AddItem activates each copy. The list
    // is emptied too, so this must run before the first Setup.
    if (itemSource) itemSource->SetActive(false);
    items.clear();
}

void EditModePanel::RemapRefs(const engine::RefRemap& remap) {
    itemSource.Remap(remap);
    container.Remap(remap);
    scrollRect.Remap(remap);
    background.Remap(remap);
    for (auto& i : items) i.Remap(remap);
}

// Reads items, so it has to be called after the list has changed, as AddItem and Clear do.
void EditModePanel::DrawBackgroundWhenFilled() {
    if (engine::UiImage* card = background.get()) card->SetEnabled(!items.empty());
}

// Returns null when there is no source or the copy lacks an EditModePanelItem, so callers test the
// result before using it.
EditModePanelItem* EditModePanel::AddItem(EditModeOptionPtr option, bool setupSubItems, float delay) {
    if (!itemSource) return nullptr;
    engine::Node& copy = engine::Instantiate(*itemSource, itemSource->parent());
    copy.SetName("Item" + std::to_string(items.size()));
    copy.SetActive(true);
    auto* item = copy.GetComponent<EditModePanelItem>();
    if (!item) return nullptr;
    item->option = std::move(option);
    item->setupSubItems = setupSubItems;
    item->loadDelay = delay;
    // A copy brings no subscribers along, so each item's own button is wired here.
    if (auto* button = copy.GetComponent<engine::Button>()) button->OnClick.Add([item] { item->Select(); }, item);
    item->OnSelect.Add(this, &EditModePanel::OnItemSelect);
    item->OnSubitemSelect.Add(this, &EditModePanel::OnSubitemSelect);
    item->OnExpand.Add(this, &EditModePanel::OnItemExpand);
    items.emplace_back(*item);
    DrawBackgroundWhenFilled();
    return item;
}

// Loading is staggered by position: the first item waits 0, the third 2 * kLoadStep.
void EditModePanel::Setup(const Items& itemInfos, const std::string& type, bool setupSubItems) {
    Clear();
    for (size_t i = 0; i < itemInfos.size(); ++i)
        AddItem(std::make_shared<InventoryEditModeOption>(itemInfos[i], type), setupSubItems, static_cast<float>(i) * kLoadStep);
}

void EditModePanel::SetupLocal(const Items& itemInfos, const std::string& path, bool setupSubItems) {
    Clear();
    for (size_t i = 0; i < itemInfos.size(); ++i)
        AddItem(std::make_shared<LocalInventoryEditModeOption>(itemInfos[i], path), setupSubItems, static_cast<float>(i) * kLoadStep);
}

void EditModePanel::Setup(const std::vector<std::string>& optionNames, const std::string& path, const std::string& suffix) {
    Clear();
    for (const auto& name : optionNames) AddItem(std::make_shared<SimpleEditModeOption>(name, path, suffix), false);
}

// Fills an inner strip. Passing false for setupSubItems stops the nesting at one level, since
// variations of a set belong to that same set and would unfold again.
void EditModePanel::Setup(EditModeOption& option, float startDelay) {
    Clear();
    const auto subs = option.GenerateSubOptions();
    for (size_t i = 0; i < subs.size(); ++i)
        if (EditModePanelItem* item = AddItem(subs[i], false, static_cast<float>(i) * kLoadStep + startDelay)) item->preloadPreview = false;
}

// The index is a place among the parent's children, where the hidden itemSource counts too. In
// items the new entry still comes last, so list order and screen order can differ.
void EditModePanel::InsertEmptyOption(int index) {
    if (EditModePanelItem* item = AddItem(std::make_shared<EmptyEditModeOption>(), false)) item->node().SetSiblingIndex(index);
}

void EditModePanel::InsertSpecialOption(const std::string& name, const std::string& path, bool last) {
    if (EditModePanelItem* item = AddItem(std::make_shared<SpecialEditModeOption>(name, path), false))
        if (last) item->node().SetAsLastSibling();
}

void EditModePanel::InsertSpecialOption(const std::string& name, const std::string& path, int index) {
    if (EditModePanelItem* item = AddItem(std::make_shared<SpecialEditModeOption>(name, path), false)) item->node().SetSiblingIndex(index);
}

// Entries may already be gone, hence the test. Scrolling returns to the left end, so new content
// doesn't open in the middle.
void EditModePanel::Clear() {
    for (auto& i : items)
        if (i) engine::Destroy(i->node());
    items.clear();
    if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(0.f);
    DrawBackgroundWhenFilled();
}

EditModePanelItem* EditModePanel::GetItem(const EditModeOption* option) const {
    for (const auto& i : items)
        if (i && i->option.get() == option) return i.get();
    return nullptr;
}

EditModePanelItem* EditModePanel::GetItem(const std::string& optionName) const {
    for (const auto& i : items)
        if (i && i->option && i->option->optionName() == optionName) return i.get();
    return nullptr;
}

// Folders, special entries and the "none" choice all have a null itemInfo, so searching for null
// finds the first of them.
EditModePanelItem* EditModePanel::GetItem(const InventoryItemInfo* itemInfo) const {
    for (const auto& i : items)
        if (i && i->option && i->option->itemInfo() == itemInfo) return i.get();
    return nullptr;
}

void EditModePanel::UpdateSelection(const std::string& optionName) {
    for (auto& i : items)
        if (i) i->SetSelected(i->option && i->option->optionName() == optionName);
}

// Null selects every option that has no inventory item, which can be several at once.
void EditModePanel::UpdateSelection(const InventoryItemInfo* itemInfo) {
    for (auto& i : items)
        if (i) i->SetSelected(i->option && i->option->itemInfo() == itemInfo);
}

void EditModePanel::UpdateSelection(const EditModeOption* option) {
    for (auto& i : items)
        if (i) i->SetSelected(i->option.get() == option);
}

// Counts in the order of adding, not in screen order; an index outside the list, such as -1,
// deselects everything.
void EditModePanel::UpdateSelection(int index) {
    for (size_t k = 0; k < items.size(); ++k)
        if (items[k]) items[k]->SetSelected(static_cast<int>(k) == index);
}

void EditModePanel::FocusScrollOnItem(EditModePanelItem* item) {
    if (!item || !node().activeInHierarchy()) return;
    StartAdjustScroll(item, 0.1f, true);
}

void EditModePanel::SetActive(bool active) {
    if (container) container->SetActive(active);
}

void EditModePanel::OnItemSelect(EditModePanelItem* item) {
    if (!item) return;
    // Keeps its own share of the option, because a handler of OnOptionSelect may rebuild the strip
    // and release the item's.
    const EditModeOptionPtr chosen = item->option;
    OnOptionSelect.Invoke(chosen);
    // The previous selection must be found before the loop below moves the markers.
    int previous = -1;
    for (size_t k = 0; k < items.size(); ++k)
        if (items[k] && items[k]->IsSelcted()) previous = static_cast<int>(k);
    EditModePanelItem* before = previous >= 0 ? items[previous].get() : nullptr;
    for (auto& i : items)
        if (i) i->SetSelected(i->option == chosen && chosen);
    // When an unfolded item closes, everything after it shifts left, so a plain item just clicked
    // could leave the view. An item with variations is followed by KeepSubitemInView instead.
    if (before && before->HasSubItems() && !item->HasSubItems()) StartAdjustScroll(item, 0.1f, false);
}

void EditModePanel::OnSubitemSelect(EditModePanelItem* item, EditModePanelItem* subitem) {
    OnSuboptionSelect.Invoke(subitem ? subitem->option : nullptr);
    StartAdjustScroll(item, 0.3f, false);
}

void EditModePanel::OnItemExpand(EditModePanelItem* item, engine::Tween tween) {
    // The tween can outlast the item, so the callback holds a Ref and does nothing once the item
    // is destroyed.
    engine::Ref<EditModePanelItem> ref(item);
    tween.OnUpdate([this, ref] {
        if (ref) KeepSubitemInView(ref.get());
    });
}

void EditModePanel::KeepSubitemInView(EditModePanelItem* item) {
    ScrollView v;
    if (!ReadScroll(scrollRect.get(), v)) return;
    const engine::RectTransform* itemRect = RectOf(&item->node());
    EditModePanelItem* sub = item->GetSelectedSubItem();
    const engine::RectTransform* subRect = sub ? RectOf(&sub->node()) : nullptr;
    if (!itemRect || !subRect) return;
    const float left = LeftEdge(*itemRect) + LeftEdge(*subRect);
    const float w = subRect->width();
    const float shown = v.scrollable * v.position;
    // Scrolls just far enough to show the variation with its margin. With scrollable 600, position
    // 0.5, viewport 400 and margin 20, one at 750 that is 100 wide ends at 870, beyond 700, so the
    // position becomes (870 - 400) / 600, about 0.78.
    if (left - kSubitemMargin < shown)
        scrollRect->SetHorizontalNormalizedPosition((left - kSubitemMargin) / v.scrollable);
    else if (left + w + kSubitemMargin > v.viewport + shown)
        scrollRect->SetHorizontalNormalizedPosition((left + w + kSubitemMargin - v.viewport) / v.scrollable);
}

void EditModePanel::StartAdjustScroll(EditModePanelItem* item, float adjustTime, bool preferLeft) {
    if (!item) return;
    StartRoutine(AdjustScrollRoutine(engine::Ref<EditModePanelItem>(item), adjustTime, preferLeft));
}

engine::Routine EditModePanel::AdjustScrollRoutine(engine::Ref<EditModePanelItem> item, float adjustTime, bool preferLeft) {
    // Lets a frame pass so that the widths set by the selection are in place before the first
    // measurement.
    co_await engine::NextFrame();
    const engine::Clock& clock = engine::Engine::Get().clock();
    // Unscaled time keeps the correction running at its normal length even when game time is
    // slowed or paused.
    const float start = clock.unscaledTime();
    // Keeps correcting while the items' widths animate, once more when the time is over.
    while (true) {
        if (!item) co_return;
        AdjustScrollForItem(item.get(), preferLeft);
        if (clock.unscaledTime() - start >= adjustTime) co_return;
        co_await engine::NextFrame();
    }
}

// With preferLeft the item is brought to the left edge even if it is already in view; without it,
// a fully visible item leaves the scroll alone and a hidden one moves it by the least needed.
void EditModePanel::AdjustScrollForItem(EditModePanelItem* item, bool preferLeft) {
    if (!item) return;
    ScrollView v;
    if (!ReadScroll(scrollRect.get(), v)) return;
    const engine::RectTransform* r = RectOf(&item->node());
    if (!r) return;
    const float left = LeftEdge(*r);
    const float w = r->width();
    const float shown = v.scrollable * v.position;
    float p = v.position;
    // With scrollable 600, viewport 400, position 0.5 and margin 20, an item at 800 that is 100
    // wide lies too far right: preferLeft gives 780 / 600, capped at 1, and otherwise 520 / 600,
    // about 0.87.
    if (left - kItemMargin < shown)
        p = (left - kItemMargin) / v.scrollable;
    else if (left + w + kItemMargin > v.viewport + shown)
        p = preferLeft ? std::min(1.f, (left - kItemMargin) / v.scrollable) : (left + w + kItemMargin - v.viewport) / v.scrollable;
    else if (preferLeft)
        p = (left - kItemMargin) / v.scrollable;
    else
        return;
    scrollRect->SetHorizontalNormalizedPosition(p);
}

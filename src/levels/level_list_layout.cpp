/*
 * Binds a small set of pooled cards to whichever episode indices the scroll offset makes visible.
 * SetData only stores the list; Update calls Initialize on a later frame, which builds the places,
 * sizes the content and starts listening to the scroll view. From then on scroll events, Refresh,
 * top offset changes and height tweens lead to ArrangeElements, which binds and frees cards. Card
 * index, place index and data index are the same number, and offsets are computed from the content
 * height, so a change to the places has to be followed by a matching change to that height.
 */
#include "levels/level_list_layout.h"

#include <algorithm>

#include "base/object_pool.h"
#include "base/safe_area.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "levels/episode_item.h"
#include "levels/episode_profile.h"
#include "levels/level_list_params.h"
#include "levels/level_profile.h"
#include "levels/lobby_level_item.h"

// Laying out waits for Update, which acts only while initialized_ is false. After a first layout
// that takes a ClearData before the new data, or a direct call to Initialize.
void LevelListLayout::SetData(Episodes episodes) {
    dataList_ = std::move(episodes);
    dataSet_ = true;
    dataFrame_ = engine::Time().frameCount();
    startingEpisode_.reset();
    startingLevel_.reset();
}

void LevelListLayout::SetData(Episodes episodes, std::shared_ptr<EpisodeProfile> startingEpisode,
                              std::shared_ptr<LevelProfile> startingLevel) {
    dataList_ = std::move(episodes);
    dataSet_ = true;
    dataFrame_ = engine::Time().frameCount();
    startingEpisode_ = std::move(startingEpisode);
    startingLevel_ = std::move(startingLevel);
    // A missing starting episode is only logged. Initialize then finds no index for it and keeps
    // initPosition_ as it was.
    if (startingEpisode_ && IndexOf(*startingEpisode_) < 0)
        engine::Log::Error("LevelListLayout.SetData: startingEpisode [{}] not present in dataList",
                           startingEpisode_->Path());
}

void LevelListLayout::SetData(Episodes episodes, float initPosition) {
    // The plain overload clears the starting episode, which in Initialize would otherwise replace
    // the position given here.
    SetData(std::move(episodes));
    initPosition_ = std::clamp(initPosition, 0.f, 1.f);
}

void LevelListLayout::Update() {
    // Built on the frame after the data came, once the canvas has been fitted to the screen.
    if (!initialized_ && dataSet_ && engine::Time().frameCount() > dataFrame_) Initialize();
}

void LevelListLayout::OnDestroy() {
    // listening_ records whether the handler is attached, so it is removed only if Initialize
    // added it. The height tween's callbacks capture this and must not outlive the component.
    if (scrollRect && listening_) scrollRect->OnValueChanged.Remove(this, &LevelListLayout::OnScroll);
    heightTween_.Kill();
}

void LevelListLayout::RemapRefs(const engine::RefRemap& remap) {
    scrollRect.Remap(remap);
    itemPrefab.Remap(remap);
}

// Compares addresses, not contents: a different object describing the same episode gives -1.
int LevelListLayout::IndexOf(const EpisodeProfile& episode) const {
    for (std::size_t i = 0; i < dataList_.size(); ++i)
        if (dataList_[i].get() == &episode) return static_cast<int>(i);
    return -1;
}

float LevelListLayout::ViewportHeight() const { return scrollRect->viewRect().height(); }
float LevelListLayout::ViewportWidth() const { return scrollRect->viewRect().width(); }
float LevelListLayout::ContentHeight() const { return scrollRect->content()->height(); }
void LevelListLayout::SetContentHeight(float height) { scrollRect->content()->SetHeight(height); }

// The scroll view counts 1 at the top and 0 at the bottom, this class the other way round, so both
// accessors flip the value.
float LevelListLayout::normalizedPosition() const { return 1.f - scrollRect->verticalNormalizedPosition(); }
void LevelListLayout::SetNormalizedPosition(float position) { scrollRect->SetVerticalNormalizedPosition(1.f - position); }

void LevelListLayout::Initialize() {
    initialized_ = true;
    // Detached while the list is rebuilt, so that moving the scroll view does not run
    // ArrangeElements against old places. It also keeps a second Initialize from attaching the
    // handler twice.
    if (listening_) scrollRect->OnValueChanged.Remove(this, &LevelListLayout::OnScroll);
    listening_ = false;
    scrollRect->SetVerticalNormalizedPosition(1.f);
    scrollPositions_.clear();

    places_.Build(dataList_, topOffset, bottomOffset + endRoom, spacing, collapsedHeight);
    SetContentHeight(places_.height());
    if (startingEpisode_) {
        const int index = IndexOf(*startingEpisode_);
        const float range = ContentHeight() - ViewportHeight();
        // The place's start is turned into a share of the scrollable range. With content 2800
        // high, a viewport of 1000 and a start of 900, the range is 1800 and the position 0.5.
        // Episodes near the end clamp to 1.
        if (index >= 0 && range > 0.f)
            initPosition_ = std::clamp(places_.places()[static_cast<std::size_t>(index)].start / range, 0.f, 1.f);
        else if (index >= 0)
            initPosition_ = 0.f;
    }
    // A list too short to scroll stands at its top whatever place was asked for: its scrolling is
    // off, so a card pushed up under the header could not be dragged back.
    if (!CanScroll()) initPosition_ = 0.f;
    // Cards are bound before the handler is attached, and with first set, which is the one case
    // where the starting level's column is applied.
    ArrangeElements(initPosition_, true);
    scrollRect->SetVerticalNormalizedPosition(1.f - initPosition_);
    CheckScrollAvailability(false);
    scrollRect->OnValueChanged.Add(this, &LevelListLayout::OnScroll);
    listening_ = true;
    OnInitiaize();
}

void LevelListLayout::OnScroll(glm::vec2 position) { ArrangeElements(1.f - position.y, false); }

void LevelListLayout::Refresh() { ArrangeElements(normalizedPosition(), false); }

// Works in two passes: cards outside the visible range are unbound first, so that the second pass
// can reuse them for newly visible indices before asking the pool.
void LevelListLayout::ArrangeElements(float pos, bool first) {
    pos = std::clamp(pos, 0.f, 1.f);
    // Indices are shared between the places and the data, so nothing is arranged while their
    // counts differ, as between ClearData and the next Initialize.
    if (dataList_.empty() || places_.count() != static_cast<int>(dataList_.size())) return;
    const float viewHeight = ViewportHeight();
    // Content shorter than the viewport gives offset 0. Otherwise position 0.5 with content 2800
    // and viewport 1000 gives 900.
    const float offset = pos * std::max(ContentHeight() - viewHeight, 0.f);
    const auto range = places_.Visible(offset, viewHeight);

    std::vector<EpisodeItem*> spare;
    spare.reserve(10);
    for (auto& ref : items_) {
        EpisodeItem* item = ref.get();
        if (!item) continue;
        if (item->itemIndex >= range.first && item->itemIndex <= range.last) continue;
        if (item->itemIndex >= 0) {
            const float strip = item->innerScroll();
            // A strip back at its left edge erases the entry, or an older remembered position
            // would return with the card.
            if (strip > kRememberedScrollEpsilon)
                scrollPositions_[item->itemIndex] = strip;
            else
                scrollPositions_.erase(item->itemIndex);
        }
        item->ClearData();
        // An index of -1 marks the card as unbound, so the search in the second pass cannot take
        // it for a shown one.
        item->itemIndex = -1;
        spare.push_back(item);
    }

    auto* content = scrollRect->content();
    for (int index = range.first; index <= range.last; ++index) {
        const auto& place = places_.places()[static_cast<std::size_t>(index)];
        // Searched afresh for each index, because emplace_back below may reallocate items_ and
        // invalidate iterators.
        auto shown = std::find_if(items_.begin(), items_.end(),
                                  [index](const auto& ref) { return ref && ref->itemIndex == index; });
        // A card already bound is only moved. Its data, size and strip stay untouched, which lets
        // a height tween call this on each update.
        if (shown != items_.end()) {
            (*shown)->episodeRect->SetAnchoredPosition({0.f, -place.start});
            continue;
        }
        EpisodeItem* item = nullptr;
        if (!spare.empty()) {
            item = spare.back();
            spare.pop_back();
        } else {
            item = &ObjectPool::Take(*itemPrefab, &content->node());
            items_.emplace_back(item);
        }
        const auto& episode = dataList_[static_cast<std::size_t>(index)];
        auto& rect = *item->episodeRect;
        rect.SetWidth(content->width());
        rect.SetHeight(episode->Height());
        rect.SetAnchoredPosition({0.f, -place.start});
        item->SetData(episode, LevelListParams::levelColumnWidth);
        for (auto& thumbnail : item->items())
            if (thumbnail) thumbnail->listScroll = scrollRect;
        item->node().transform().SetLocalScale(glm::vec3(1.f));
        item->listLayout = this;
        item->itemIndex = index;
        // The strip starts at the left edge unless this is the first layout and the card holds the
        // starting level, or a position was remembered for the index.
        float strip = 0.f;
        if (first && startingLevel_ && startingEpisode_ == episode) {
            const auto* stripRect = item->scrollRect ? &item->scrollRect->viewRect() : nullptr;
            const auto* stripContent = item->scrollRect ? item->scrollRect->content() : nullptr;
            if (stripRect && stripContent)
                strip = EpisodePlaces::ColumnTarget(startingLevel_->Index(), stripRect->width(), stripContent->width());
        } else if (auto remembered = scrollPositions_.find(index); remembered != scrollPositions_.end()) {
            strip = remembered->second;
        }
        item->SetInnerScroll(strip);
    }

    for (EpisodeItem* item : spare) {
        // Dropped from items_ before the release, so that the list does not keep a reference to a
        // card the pool may hand out again.
        std::erase_if(items_, [item](const auto& ref) { return ref.get() == item; });
        ObjectPool::Release(*item);
    }
}

void LevelListLayout::ReleaseItem(EpisodeItem& item) {
    item.ClearData();
    item.itemIndex = -1;
    ObjectPool::Release(item);
}

// Returns to the state before SetData, so Update can initialize again. The scroll handler stays
// attached, but ArrangeElements returns at once on an empty list.
void LevelListLayout::ClearData() {
    dataList_.clear();
    dataSet_ = false;
    startingEpisode_.reset();
    startingLevel_.reset();
    initialized_ = false;
    // Stopped before the places are cleared, since its updates change places by an index that
    // would no longer exist.
    heightTween_.Kill();
    places_.Clear();
    scrollPositions_.clear();
    // Moved out first, so items_ is already empty while the cards are being released.
    auto items = std::move(items_);
    items_.clear();
    for (auto& ref : items)
        if (ref) ReleaseItem(*ref);
    OnClear();
}

void LevelListLayout::AdjustElements() {
    const float width = scrollRect->content()->width();
    for (auto& ref : items_)
        if (ref) ref->episodeRect->SetWidth(width);
}

// Starts up to two tweens: the list's vertical one and the card's strip. onComplete belongs to the
// vertical one. A null episode scrolls to the top; an episode outside the list starts nothing and
// does not call onComplete.
void LevelListLayout::ScrollTo(const std::shared_ptr<EpisodeProfile>& episode,
                               const std::shared_ptr<LevelProfile>& level, float delay, float duration,
                               engine::Ease ease, std::function<void()> onComplete) {
    auto complete = [onComplete] {
        if (onComplete) onComplete();
    };
    auto* scroll = scrollRect.get();
    auto tweenVertical = [&](float target) {
        Tweens()
            .To([scroll] { return scroll->verticalNormalizedPosition(); },
                [scroll](float v) { scroll->SetVerticalNormalizedPosition(v); }, target, duration)
            .Delay(delay)
            .Ease(ease)
            .OnComplete(complete);
    };
    if (!episode) {
        tweenVertical(1.f);
        return;
    }
    const int index = IndexOf(*episode);
    if (index < 0) return;
    const float range = ContentHeight() - ViewportHeight();
    const float start = places_.places()[static_cast<std::size_t>(index)].start;
    // Flipped for the scroll view: start 450 in a range of 1800 is 0.25 from the top, so the
    // target is 0.75.
    tweenVertical(range > 0.f ? 1.f - std::clamp(start / range, 0.f, 1.f) : 1.f);
    if (!level) return;
    // The strip width is computed from the episode's length because its card may not be bound,
    // leaving no strip to measure.
    const float target =
        EpisodePlaces::ColumnTarget(level->Index(), ViewportWidth(), EpisodePlaces::StripWidth(episode->Length()));
    auto card = std::find_if(items_.begin(), items_.end(), [index](const auto& r) { return r && r->itemIndex == index; });
    if (card == items_.end()) {
        // Without a bound card the target is stored, and ArrangeElements applies it when the card
        // comes into view.
        scrollPositions_[index] = target;
        return;
    }
    // Held as a reference of its own, since items_ may change during the tween, and tested on each
    // step.
    engine::Ref<EpisodeItem> item = *card;
    Tweens()
        .To([item] { return item ? item->innerScroll() : 0.f; },
            [item](float v) {
                if (item) item->SetInnerScroll(v);
            },
            target, duration)
        .Delay(delay)
        .Ease(ease);
}

// Writes only the remembered position, which is read when a card is bound to the index. A card
// already on screen does not move, and its own strip replaces the entry when it leaves.
void LevelListLayout::SetEpisodeScroll(const EpisodeProfile& episode, const LevelProfile& level) {
    const int index = IndexOf(episode);
    if (index < 0) return;
    scrollPositions_[index] =
        EpisodePlaces::ColumnTarget(level.Index(), ViewportWidth(), EpisodePlaces::StripWidth(episode.Length()));
}

void LevelListLayout::SetEpisodeScroll(EpisodeItem& item, const LevelProfile& level) {
    if (!item.profile()) return;
    item.SetInnerScroll(
        EpisodePlaces::ColumnTarget(level.Index(), ViewportWidth(), EpisodePlaces::StripWidth(item.profile()->Length())));
}

void LevelListLayout::EpisodeExpand(EpisodeItem& item) {
    if (!item.profile()) return;
    const int index = IndexOf(*item.profile());
    // Passes a change in height, not a target: a profile height of 1000 over a collapsed 146 gives
    // 854 here and -854 in EpisodeCollapse.
    if (index >= 0) TweenPositions(index, item.profile()->Height() - collapsedHeight);
}

void LevelListLayout::EpisodeCollapse(EpisodeItem& item) {
    if (!item.profile()) return;
    const int index = IndexOf(*item.profile());
    if (index >= 0) TweenPositions(index, collapsedHeight - item.profile()->Height());
}

void LevelListLayout::EpisodeExpand(const EpisodeProfile& profile, bool immediate) {
    const int index = IndexOf(profile);
    if (index < 0) return;
    const float diff = profile.Height() - collapsedHeight;
    if (!immediate) {
        TweenPositions(index, diff);
        return;
    }
    // The immediate form updates the places and content height alone; bound cards take their new
    // positions at the next ArrangeElements.
    places_.ChangePositions(index, diff);
    SetContentHeight(places_.height());
}

void LevelListLayout::TweenPositions(int index, float diff) {
    // Height tweens share tweenValue_, so only one may run at a time.
    heightTween_.Kill();
    // Holds the part of diff already passed on, because ChangePositions takes increments. Tween
    // values of 120 and then 200 pass on 120 and 80. It is shared because step is copied into both
    // callbacks, which must see the same sum.
    auto applied = std::make_shared<float>(0.f);
    tweenValue_ = 0.f;
    auto step = [this, index, applied] {
        const float change = tweenValue_ - *applied;
        *applied = tweenValue_;
        places_.ChangePositions(index, change);
        SetContentHeight(places_.height());
        ArrangeElements(normalizedPosition(), false);
    };
    heightTween_ = Tweens()
                       .To(tweenValue_, diff, kTweenSeconds)
                       .Ease(engine::Ease::OutCubic)
                       .OnUpdate(step)
                       .OnComplete([this, step, diff] {
                           // Sets the exact end value before the last step, so the increments add
                           // up to diff. Whether the list can scroll is judged only then, at its
                           // final height.
                           tweenValue_ = diff;
                           step();
                           CheckScrollAvailability(true);
                       });
}

void LevelListLayout::SetTopOffset(float offset) {
    const float diff = offset - topOffset;
    topOffset = offset;
    // Before the first layout storing the offset is enough, as Initialize builds the places from
    // it.
    if (!initialized_) return;
    // Index -1 stands before the first card, so all the places shift.
    places_.ChangePositions(-1, diff);
    SetContentHeight(places_.height());
    ArrangeElements(normalizedPosition(), false);
}

void LevelListLayout::SetBottomOffset(float offset) {
    const float diff = offset - bottomOffset;
    bottomOffset = offset;
    if (!initialized_) return;
    // The bottom offset lies under the last card, so no place moves and only the content height
    // changes.
    SetContentHeight(ContentHeight() + diff);
}

// The position is the place's start in content units, not a normalized value. It is set to 0
// whenever the result is false.
bool LevelListLayout::TryGetEpisodePosition(const EpisodeProfile& episode, float& position) const {
    position = 0.f;
    if (!initialized_) return false;
    const int index = IndexOf(episode);
    if (index < 0 || index >= places_.count()) return false;
    position = places_.places()[static_cast<std::size_t>(index)].start;
    return true;
}

void LevelListLayout::ChangeOffsetForBeforeEpisode(const EpisodeProfile& episode, float diff) {
    const int index = IndexOf(episode);
    if (index < 0) return;
    places_.ShiftFrom(index, diff);
    SetContentHeight(ContentHeight() + diff);
}

// Made outside the pool and not added to items_, so neither ArrangeElements nor ClearData recycles
// it. Removing it is up to the caller.
EpisodeItem& LevelListLayout::CreateSingleItem(const std::shared_ptr<EpisodeProfile>& episodeProfile) {
    auto* content = scrollRect->content();
    auto& copy = engine::Instantiate(itemPrefab->node(), &content->node());
    // The template is kept hidden; the pool shows what it hands out, and so must this.
    copy.SetActive(true);
    auto& item = *copy.GetComponent<EpisodeItem>();
    item.episodeRect->SetWidth(content->width());
    item.episodeRect->SetHeight(episodeProfile->Height());
    item.SetData(episodeProfile, LevelListParams::levelColumnWidth);
    return item;
}

void LevelListLayout::SetEpisodeComplete(const EpisodeProfile& episode, bool complete) {
    for (auto& ref : items_) {
        if (ref && ref->profile().get() == &episode) {
            ref->SetComplete(complete, false);
            return;
        }
    }
}

void LevelListLayout::SetKeepScroll(bool keep) {
    isKeepScroll_ = keep;
    CheckScrollAvailability(false);
}

bool LevelListLayout::CanScroll() const {
    const float header = headerOffset ? headerOffset() : 0.f;
    const float tall = SafeArea::isLong() ? 2.f : 0.f;
    // The room at the end is only there for a list that scrolls.
    const float height = places_.height() - endRoom;
    // A header lowers the threshold. With a height of 1000, a viewport of 1100 and a bottom offset
    // of 25, the list does not scroll; a header offset of 200 brings the limit to 925 and it does.
    // Long screens add 2 to the limit.
    return isKeepScroll_ || height > ViewportHeight() + bottomOffset + tall - header;
}

void LevelListLayout::CheckScrollAvailability(bool fixPosition) {
    const bool canScroll = CanScroll();
    // Moved to the top before scrolling goes off, since the player could not drag the list back
    // afterwards.
    if (!canScroll && fixPosition) scrollRect->SetVerticalNormalizedPosition(1.f);
    scrollRect->SetEnabled(canScroll);
}

// The order is that of binding, not of the list, because cards are reused for other indices.
std::vector<EpisodeItem*> LevelListLayout::screenEpisodes() const {
    std::vector<EpisodeItem*> out;
    for (const auto& ref : items_)
        if (ref) out.push_back(ref.get());
    return out;
}

bool LevelListLayout::IsPreviewsLoaded() const {
    bool any = false;
    for (const auto& ref : items_) {
        if (!ref) continue;
        any = true;
        if (!ref->isPreviewsLoaded()) return false;
    }
    return any;
}

// The episode-completion animations of the level list page.
#include <algorithm>

#include "engine/core/ease.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "levels/announce_episode_item.h"
#include "levels/episode_item.h"
#include "levels/episode_places.h"
#include "levels/episode_profile.h"
#include "levels/filter_panel.h"
#include "levels/game_data.h"
#include "levels/level_list.h"
#include "levels/level_list_layout.h"
#include "levels/level_list_requests.h"
#include "levels/level_profile.h"
#include "levels/lobby_level_item.h"

using R = LevelListRequests;

namespace {
constexpr float kGap = EpisodePlaces::kGap;
constexpr float kCollapsed = EpisodeItem::collapsedHeight;
}  // namespace

// Stops dragging as well as touching while a card is animated. The drag block exists only with a
// filter panel; without one this does no more than BlockTouchesOnly.
void LevelList::BlockInteractionWithUI(bool isBlock) {
    if (filterPanel) filterPanel->BlockDragWithTouchMask(isBlock);
    BlockTouchesOnly(isBlock);
}

// The filter panel's mask is used when there is a panel, and touchMask only stands in when there
// is none. The header is switched in both cases, with the opposite sign, because its flag lets
// touches in.
void LevelList::BlockTouchesOnly(bool isBlock) {
    if (filterPanel) {
        filterPanel->SetTouchMaskEnabled(isBlock, 0.f);
    } else if (touchMask) {
        // Invisible, yet it takes every touch.
        touchMask->alpha = 0.f;
        touchMask->blocksRaycasts = isBlock;
        touchMask->interactable = isBlock;
    }
    if (headerCanvasGroup) headerCanvasGroup->blocksRaycasts = !isBlock;
}

// For a completed episode that is still in the shown list: its own card plays the change, so no
// room is made or closed. The episode is held by reference across the waits, so it has to outlive
// the routine.
engine::Routine LevelList::AnimateRegularEpisodeCompletion() {
    auto& episode = R::completedEpisodeLevel->episode();
    BlockInteractionWithUI(true);
    listLayout->SetEpisodeComplete(episode, false);
    // The card spends one frame in the unfinished state, so that the switch to completed starts
    // from there.
    co_await engine::EndOfFrame();
    listLayout->SetEpisodeComplete(episode, true);
    const auto current = data().currentEpisode();
    std::shared_ptr<EpisodeProfile> fresh;
    // First choice is the unfinished current episode, then a new one, then the announcement at the
    // top; if none applies the list stays where it is.
    if (currentEpisodePresent_ && current && !current->IsCompleted()) {
        listLayout->ScrollTo(current, data().currentLevel(), kRegularScrollDelay, 1.f, engine::Ease::InOutQuad);
    } else if (IsThereNewEpisodeToShow(fresh)) {
        listLayout->ScrollTo(fresh, nullptr, kRegularScrollDelay, 1.f, engine::Ease::InOutQuad);
    } else if (IsAnnounceItemShown()) {
        ScrollPageToTop(kRegularScrollDelay, engine::Ease::OutCubic);
    }
    // The scroll starts at 2.3 s and takes 1 s, so it ends at 3.3 s, just before touches return at
    // 3.35 s.
    co_await engine::Seconds(kRegularSeconds);
    BlockInteractionWithUI(false);
}

// The same change of state without any scroll afterwards, which is why dragging stays free and the
// block is short.
engine::Routine LevelList::AnimateSimpleEpisodeCompletion() {
    auto& episode = R::completedEpisodeLevel->episode();
    BlockTouchesOnly(true);
    listLayout->SetEpisodeComplete(episode, false);
    co_await engine::EndOfFrame();
    listLayout->SetEpisodeComplete(episode, true);
    co_await engine::Seconds(kSimpleSeconds);
    BlockTouchesOnly(false);
}

// Takes y as a distance down from the top and negates it for the anchored position. The card is
// left unfinished, and both callers wait a frame before they complete it.
EpisodeItem& LevelList::MakeCompletedCard(float y) {
    auto episode = R::completedEpisodeLevel->episode().shared_from_this();
    auto& card = listLayout->CreateSingleItem(episode);
    completedEpisodeItem_ = &card;
    listLayout->SetEpisodeScroll(card, *R::completedEpisodeLevel);
    // A card on its way out leads to no level.
    for (auto& thumbnail : card.items())
        if (thumbnail) thumbnail->SetSelectionVisible(false);
    card.episodeRect->SetAnchoredPosition({0.f, -y});
    card.SetComplete(false, false);
    return card;
}

// Moves the card right by the width of the content and clips it on the way. From x = 0 with
// content 390 wide it ends at 390, fully outside the column.
engine::Routine LevelList::SlideOut(EpisodeItem& card) {
    // The previews must be maskable, or the mask added below would not clip them.
    for (auto& thumbnail : card.items())
        if (thumbnail && thumbnail->preview) thumbnail->preview->maskable = true;
    if (!card.node().GetComponent<engine::UiImage>()) card.node().AddComponent<engine::UiImage>();
    if (!card.node().GetComponent<engine::Mask>()) card.node().AddComponent<engine::Mask>().showMaskGraphic = false;
    auto* rect = card.episodeRect.get();
    const float width = windowScrollRect && windowScrollRect->content() ? windowScrollRect->content()->width()
                                                                         : rect->width();
    const float target = rect->anchoredPosition().x + width;
    co_await Tweens()
        .To([rect] { return rect->anchoredPosition().x; },
            [rect](float x) { rect->SetAnchoredPosition({x, rect->anchoredPosition().y}); }, target, kSlideSeconds)
        .Ease(engine::Ease::OutCubic);
}

// Both filtered animations ask once, after the card has slid out, and give the same answer to
// CloseRoom and ScrollToNext so that the two agree.
bool LevelList::ShouldScrollToCurrent() const {
    const auto current = data().currentEpisode();
    return currentEpisodePresent_ && current && !current->IsCompleted();
}

// The tween writes to offset after this function has returned, so the caller must keep that float
// alive until the tween ends.
engine::Tween LevelList::CloseRoom(float& offset, float target, bool scrollToCurrent, std::function<void()> step) {
    // The placeholder comes as the room starts to close; touches come back once it has.
    return Tweens()
        .To(offset, target, kCloseSeconds)
        .Ease(engine::Ease::Linear)
        .Delay(scrollToCurrent ? 0.f : kCloseDelay)
        .OnStart([this] {
            if (currentDummyItem_) currentDummyItem_->SetActive(true);
        })
        .OnUpdate(std::move(step))
        .OnComplete([this] { BlockInteractionWithUI(false); });
}

// Each path deals with release once: the scrolling ones hand it to ScrollTo, the last one calls it
// directly. The waits match the one-second scrolls.
engine::Routine LevelList::ScrollToNext(bool scrollToCurrent, std::function<void()> release) {
    std::shared_ptr<EpisodeProfile> fresh;
    if (scrollToCurrent) {
        listLayout->ScrollTo(data().currentEpisode(), data().currentLevel(), 0.f, 1.f, engine::Ease::InOutQuad, release);
        co_await engine::Seconds(1.f);
    } else if (IsThereNewEpisodeToShow(fresh)) {
        listLayout->ScrollTo(fresh, nullptr, 0.f, 1.f, engine::Ease::InOutQuad, release);
        co_await engine::Seconds(1.f);
    } else {
        // With no scroll to carry it, release has to run here, or the list would stay in the state
        // the animation put it in.
        release();
    }
}

// For a completed episode the filter no longer shows, with others after it. Room is opened above
// the next episode, shrunk with the collapsing card and then closed. The shifts must add up to
// zero: with a gap of 10, a height of 500 and a collapsed height of 100 they are +510, -400 and
// -110.
engine::Routine LevelList::AnimateFilteredEpisodeCompletion() {
    auto& completed = R::completedEpisodeLevel->episode();
    const float h = completed.Height();
    const auto top = listLayout->startingEpisode();
    float p = kGap;
    // The position is read before the room is opened, since the shift moves this episode down and
    // the card is to take its old place.
    if (!top || !listLayout->TryGetEpisodePosition(*top, p)) {
        // Nothing after it is shown: the card goes right under the announcement, when that is up.
        const bool announced = announceItem_ && showAnnounceItems_ == AnnouncementDisplayState::ShowTop;
        p = announced ? kGap + kTopOffset + announceItem_->GetComponent<engine::RectTransform>()->height() : kGap;
    }
    // Takes a change, not a total: each call adds to the room already there. With no episode to
    // push down, it only refreshes.
    auto shift = [this, top](float diff) {
        if (top) listLayout->ChangeOffsetForBeforeEpisode(*top, diff);
        listLayout->Refresh();
    };
    // Room for the card above the episode that follows it.
    shift(kGap + h);
    BlockInteractionWithUI(true);
    listLayout->SetKeepScroll(true);
    if (windowScrollRect) {
        // Position 1 is the top and 0 the bottom. For p = 300, content 1800 and a view of 800, the
        // range is 1000 and the position 0.7. Content that fits the view stays at 1.
        const float range = windowScrollRect->content()->height() - windowScrollRect->viewRect().height();
        windowScrollRect->SetVerticalNormalizedPosition(range > 0.f ? 1.f - std::clamp(p / range, 0.f, 1.f) : 1.f);
    }
    listLayout->Refresh();
    // The layout stays disabled through the collapse, the slide and the closing; the release at
    // the end enables it again.
    listLayout->SetEnabled(false);

    auto& card = MakeCompletedCard(p);
    co_await engine::EndOfFrame();
    card.SetComplete(true, false);
    co_await engine::Seconds(kCompletedWait);

    // Collapse, the places below following.
    card.Collapse(false);
    // The tween gives running totals while shift wants changes, so applied remembers what was
    // already passed on: totals of -30 and then -50 give shifts of -30 and -20. Both floats are
    // shared because step is copied into two tweens.
    auto applied = std::make_shared<float>(0.f);
    auto offset = std::make_shared<float>(0.f);
    auto step = [offset, applied, shift] {
        shift(*offset - *applied);
        *applied = *offset;
    };
    co_await Tweens().To(*offset, -(h - kCollapsed), EpisodeItem::kResizeSeconds).Ease(engine::Ease::OutCubic).OnUpdate(step);

    co_await SlideOut(card);
    card.node().SetActive(false);

    const bool scrollToCurrent = ShouldScrollToCurrent();
    *applied = 0.f;
    *offset = 0.f;
    // Both counters start from zero again. Had applied kept the collapse's total, the first step
    // would have reopened that room.
    co_await CloseRoom(*offset, -(kCollapsed + kGap), scrollToCurrent, step);

    co_await ScrollToNext(scrollToCurrent, [this] {
        // The list is passed as a parameter because a coroutine keeps its parameters in its frame,
        // while captures would die with the temporary lambda at the first wait.
        StartRoutine([](LevelList* self) -> engine::Routine {
            co_await engine::EndOfFrame();
            self->listLayout->SetKeepScroll(false);
            self->listLayout->SetEnabled(true);
        }(this));
    });
}

// For a completed episode with nothing shown after it: the room is the list's bottom offset, which
// goes from 25 + gap + full height to 25 + gap + collapsed height and ends at 25.
engine::Routine LevelList::AnimateFilteredEpisodeCompletionLast() {
    auto& completed = R::completedEpisodeLevel->episode();
    const float h = completed.Height();
    const auto& shown = listLayout->dataList();
    float p = 0.f, lastHeight = 0.f;
    // With a last episode at 1200 that is 400 high, the card goes at 1600 plus the gap. An empty
    // list leaves both values at 0, and the card sits one gap from the top.
    if (!shown.empty()) {
        if (!listLayout->TryGetEpisodePosition(*shown.back(), p)) p = 0.f;
        lastHeight = shown.back()->IsCollapsed() ? kCollapsed : shown.back()->Height();
    }
    auto offset = std::make_shared<float>(kLastBottomOffset + kGap + h);
    listLayout->SetBottomOffset(*offset);
    listLayout->SetNormalizedPosition(1.f);
    BlockInteractionWithUI(true);
    listLayout->SetKeepScroll(true);

    auto& card = MakeCompletedCard(p + lastHeight + kGap);
    co_await engine::EndOfFrame();
    card.SetComplete(true, false);
    co_await engine::Seconds(kCompletedWait);

    card.Collapse(false);
    // The bottom offset is set as a total, so no record of earlier steps is needed here.
    auto step = [this, offset] { listLayout->SetBottomOffset(*offset); };
    co_await Tweens()
        .To(*offset, kLastBottomOffset + kGap + kCollapsed, EpisodeItem::kResizeSeconds)
        .Ease(engine::Ease::OutCubic)
        .OnUpdate(step);
    co_await SlideOut(card);
    card.node().SetActive(false);

    const bool scrollToCurrent = ShouldScrollToCurrent();
    co_await CloseRoom(*offset, kLastBottomOffset, scrollToCurrent, step);

    co_await ScrollToNext(scrollToCurrent, [this] {
        StartRoutine([](LevelList* self) -> engine::Routine {
            co_await engine::EndOfFrame();
            // The layout was never disabled in this variant, so only the kept scroll is undone.
            self->listLayout->SetKeepScroll(false);
        }(this));
    });
}

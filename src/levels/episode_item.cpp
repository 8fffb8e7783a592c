/*
 * Runs one episode's card: its header, its thumbnails and the change between open and collapsed.
 * SetData fills the card from a profile, taking thumbnails from ObjectPool or returning them, and
 * ClearData empties it for reuse. Expand and Collapse both go through ResizeTo, which either sets
 * height, header and fade at once or tweens them and tells the list layout. The profile holds the
 * lasting state and may be missing between fills, when global events can still arrive.
 */
#include "levels/episode_item.h"

#include <cmath>

#include "app/look/strings.h"
#include "app/look/ui_palette.h"
#include "app/profile.h"
#include "coloring/win/episode_complete_mark.h"
#include "base/object_pool.h"
#include "engine/core/ease.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/text/unicode.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "levels/episode_info.h"
#include "levels/episode_profile.h"
#include "levels/favorite_button_animator.h"
#include "levels/level_list_layout.h"
#include "levels/level_list_requests.h"
#include "levels/lobby_episode_layout.h"
#include "levels/lobby_level_item.h"

void EpisodeItem::Start() {
    if (scrollRect) scrollRect->OnValueChanged.Add(this, &EpisodeItem::OnInnerScrollChanged);
    if (collapseButton) collapseButton->OnClick.Add(this, &EpisodeItem::SwitchCollapsed);
    if (favoriteButton) favoriteButton->OnClick.Add(this, &EpisodeItem::SwitchFavorite);
}

// The global events outlive the card, so a listener left there would be called on a destroyed
// object. They are removed only if Subscribe has added them. The tweens capture `this` and have to
// end here too.
void EpisodeItem::OnDestroy() {
    if (scrollRect) scrollRect->OnValueChanged.Remove(this, &EpisodeItem::OnInnerScrollChanged);
    if (subscribed_) {
        Profile::OnScoreChange.Remove(this, &EpisodeItem::OnScoreChanged);
        Localizing::OnLanguageChange().Remove(this, &EpisodeItem::OnLanguageChanged);
        UIPalette::OnColorSchemeChanged().Remove(this, &EpisodeItem::OnColorSchemeChanged);
    }
    KillTweens();
}

void EpisodeItem::RemapRefs(const engine::RefRemap& remap) {
    episodeLayout.Remap(remap);
    levelPrefab.Remap(remap);
    episodeRect.Remap(remap);
    headerRect.Remap(remap);
    contentCanvasGroup.Remap(remap);
    headerCanvasGroup.Remap(remap);
    scrollRect.Remap(remap);
    episodeTitle.Remap(remap);
    completeMark.Remap(remap);
    completePlaceholder.Remap(remap);
    isNewMark.Remap(remap);
    favoriteObject.Remap(remap);
    collapseButton.Remap(remap);
    favoriteButton.Remap(remap);
    favoriteHeartIcon.Remap(remap);
    favoriteAnimator.Remap(remap);
}

// Needs a profile that is not null. The thumbnails are set up before Expand or Collapse runs,
// because those switch the next-level highlight on the items.
void EpisodeItem::SetData(std::shared_ptr<EpisodeProfile> episodeProfile, float width) {
    profile_ = std::move(episodeProfile);
    expandedHeight_ = profile_->Height();
    // Preset to the opposite, so that the stored state is always applied below.
    collapsed_ = !profile_->IsCollapsed();
    SetupLevels(width);
    OnLanguageChanged();
    OnScoreChanged();
    // An episode that is new but already completed shows no new mark. The mark and the favourite
    // object exclude each other.
    const bool showNew = profile_->IsNew() && !profile_->IsCompleted();
    // A wait left over from the previous episode would otherwise switch the mark on for this one.
    StopNewMark();
    if (isNewMark) isNewMark->SetActive(false);
    if (showNew) newMarkRoutine = StartRoutine(EnableNewMark());
    if (favoriteObject) favoriteObject->SetActive(!showNew);
    UpdateFavorite();
    SetComplete(profile_->IsCompleted(), true);
    if (profile_->IsCollapsed())
        Collapse(true);
    else
        Expand(true);
    Subscribe();
}

// A pooled card is filled many times and listens once.
void EpisodeItem::Subscribe() {
    if (subscribed_) return;
    subscribed_ = true;
    Profile::OnScoreChange.Add(this, &EpisodeItem::OnScoreChanged);
    Localizing::OnLanguageChange().Add(this, &EpisodeItem::OnLanguageChanged);
    UIPalette::OnColorSchemeChanged().Add(this, &EpisodeItem::OnColorSchemeChanged);
}

void EpisodeItem::OnScoreChanged() {
    if (headerCanvasGroup) headerCanvasGroup->alpha = 1.f;
}

// A cleared card stays subscribed, hence the check for a profile.
void EpisodeItem::OnColorSchemeChanged() {
    if (profile_) UpdateFavorite();
}

// Reuses the thumbnails at hand and takes or releases only the difference: going from 20 levels to
// 12, the last 8 return to the pool. Without a prefab or a layout the items stay as they were.
void EpisodeItem::SetupLevels(float width) {
    if (!levelPrefab || !episodeLayout) return;
    const int levels = profile_->Length();
    // References to destroyed thumbnails must go first, or they would be counted as usable and
    // dereferenced below.
    std::erase_if(items_, [](const auto& ref) { return !ref; });
    while (static_cast<int>(items_.size()) < levels) {
        auto& thumbnail = ObjectPool::Take(*levelPrefab, &episodeLayout->node());
        thumbnail.node().transform().SetLocalScale(glm::vec3(1.f));
        thumbnail.parentScroll = scrollRect;
        items_.emplace_back(&thumbnail);
    }
    while (static_cast<int>(items_.size()) > levels) {
        auto& thumbnail = *items_.back();
        // Emptied before its release, so that a thumbnail in the pool does not hold on to this
        // card's scroll rect.
        thumbnail.ClearData();
        thumbnail.parentScroll.Reset();
        ObjectPool::Release(thumbnail);
        items_.pop_back();
    }
    for (int i = 0; i < levels; ++i)
        items_[static_cast<std::size_t>(i)]->SetData(profile_->level(i), width);
    episodeLayout->ArrangeElememnts();
}

// A card without thumbnails counts as loaded, and references to destroyed ones are passed over.
bool EpisodeItem::isPreviewsLoaded() const {
    for (const auto& ref : items_)
        if (ref && !ref->isPreviewLoaded()) return false;
    return true;
}

engine::Routine EpisodeItem::EnableNewMark() {
    // This frame's layout pass places the card; the mark comes on the frame after it. A list
    // that keeps animating its layout does not hold the mark back any longer.
    if (!engine::LayoutRebuilder::queueEmpty() || engine::LayoutRebuilder::isRebuilding())
        co_await engine::NextFrame();
    if (isNewMark) isNewMark->SetActive(true);
    newMarkRoutine = {};
}

void EpisodeItem::StopNewMark() {
    newMarkRoutine.Stop();
    newMarkRoutine = {};
}

// The thumbnails stay in items_, just without data, for the next SetData to reuse; the
// subscriptions stay too.
void EpisodeItem::ClearData() {
    StopNewMark();
    for (auto& ref : items_)
        if (ref) ref->ClearData();
    KillTweens();
    profile_.reset();
    listLayout.Reset();
}

void EpisodeItem::OnLanguageChanged() {
    if (!episodeTitle || !profile_ || !profile_->Info()) return;
    episodeTitle->SetText(engine::ToUpper(profile_->Info()->title.ToString()));
}

void EpisodeItem::KillTweens() {
    badgeTween_.Kill();
    badgeFillTween_.Kill();
    heightTween_.Kill();
    headerTween_.Kill();
    contentTween_.Kill();
}

void EpisodeItem::Expand(bool immediate) {
    if (!collapsed_) return;
    collapsed_ = false;
    ResizeTo(expandedHeight_, expandedHeader, 1.f, true, immediate);
    SetNextLevelHighlight(true);
}

void EpisodeItem::Collapse(bool immediate) {
    if (collapsed_) return;
    collapsed_ = true;
    ResizeTo(collapsedHeight, collapsedHeader, 0.f, false, immediate);
    SetNextLevelHighlight(false);
}

// Compares profile pointers, so the highlight changes on the item that shows the very record
// LevelListRequests holds.
void EpisodeItem::SetNextLevelHighlight(bool visible) {
    for (const auto& item : items_)
        if (item && item->profile() && item->profile() == LevelListRequests::nextUncompletedLevel)
            item->SetSelectionVisible(visible);
}

// `value` is taken by reference and written for as long as the tween runs, so it must be a member
// and not a local; `write` then carries it over to the widget.
engine::Tween EpisodeItem::Resize(float& value, float end, std::function<void()> write) {
    return Tweens()
        .To(value, end, kResizeSeconds)
        .Ease(engine::Ease::OutCubic)
        .Unscaled()
        .OnUpdate(std::move(write));
}

void EpisodeItem::ResizeTo(float height, float header, float alpha, bool open, bool immediate) {
    KillTweens();
    if (contentCanvasGroup) {
        // Input follows the target state at once, ahead of the fade: a closing card stops taking
        // taps on its content while that is still visible.
        contentCanvasGroup->blocksRaycasts = open;
        contentCanvasGroup->interactable = open;
    }
    // The list layout is not told of an immediate change; only the animated path below reports to
    // it.
    if (immediate) {
        height_ = height;
        header_ = header;
        alpha_ = alpha;
        if (episodeRect) episodeRect->SetHeight(height);
        if (headerRect) headerRect->SetHeight(header);
        if (contentCanvasGroup) contentCanvasGroup->alpha = alpha;
        return;
    }
    // Drawn above its neighbours while it grows or shrinks.
    if (node().parent())
        node().SetSiblingIndex(static_cast<int>(node().parent()->children().size()) - 1);
    // The tweens start from what is shown now, so a tap halfway through a collapse opens the card
    // again from its present height. A missing widget starts at its target value.
    height_ = episodeRect ? episodeRect->height() : height;
    header_ = headerRect ? headerRect->height() : header;
    alpha_ = contentCanvasGroup ? contentCanvasGroup->alpha : alpha;
    // The list hears of the change when the height tween starts, and from this tween alone, so
    // once per resize. listLayout is checked at that moment, as ClearData may have reset it.
    heightTween_ = Resize(height_, height, [this] {
                       if (episodeRect) episodeRect->SetHeight(height_);
                   }).OnStart([this, open] {
        if (!listLayout) return;
        if (open)
            listLayout->EpisodeExpand(*this);
        else
            listLayout->EpisodeCollapse(*this);
    });
    headerTween_ = Resize(header_, header, [this] {
        if (headerRect) headerRect->SetHeight(header_);
    });
    contentTween_ = Resize(alpha_, alpha, [this] {
        if (contentCanvasGroup) contentCanvasGroup->alpha = alpha_;
    });
}

void EpisodeItem::SetComplete(bool complete, bool immediate) {
    if (!profile_) return;
    // The placeholder shows just for an episode that is neither completed nor new.
    if (completePlaceholder) completePlaceholder->SetActive(!complete && !profile_->IsNew());
    if (completeMark) completeMark->SetActive(complete);
    if (!complete || !completeMark) return;
    auto& badge = completeMark->transform();
    auto* fill = completeMark->GetComponent<EpisodeCompleteMark>();
    badgeTween_.Kill();
    badgeFillTween_.Kill();
    if (immediate) {
        badge.SetLocalScale(glm::vec3(1.f));
        if (fill) fill->SetValue(1.f);
        return;
    }
    // The badge lands: big and empty at first, fills, then settles to its size.
    badge.SetLocalScale(glm::vec3(kBadgeStartScale));
    if (fill) {
        fill->SetValue(0.f);
        badgeFill_ = 0.f;
        badgeFillTween_ = Tweens()
                              .To(badgeFill_, 1.f, kBadgeFillSeconds)
                              .Delay(kBadgeFillDelay)
                              .Ease(engine::Ease::OutCubic)
                              .OnUpdate([this] {
                                  // The mark is looked up again at every step, as it may have been
                                  // destroyed since the tween began.
                                  if (!completeMark) return;
                                  if (auto* mark = completeMark->GetComponent<EpisodeCompleteMark>())
                                      mark->SetValue(badgeFill_);
                              });
    }
    badgeScale_ = kBadgeStartScale;
    // The delay is the fill's delay plus its length, so the badge starts to shrink just as the
    // fill ends.
    badgeTween_ = Tweens()
                      .To(badgeScale_, 1.f, kResizeSeconds)
                      .Delay(kBadgeFillDelay + kBadgeFillSeconds)
                      .Ease(engine::Ease::InCubic)
                      .OnUpdate([this] {
                          if (completeMark)
                              completeMark->transform().SetLocalScale(glm::vec3(badgeScale_));
                      });
}

void EpisodeItem::SwitchCollapsed() {
    if (!profile_) return;
    if (collapsed_)
        Expand(false);
    else
        Collapse(false);
    // Saved after the call above has flipped collapsed_, so the profile gets the new state.
    profile_->SetIsCollapsed(collapsed_);
}

void EpisodeItem::SwitchFavorite() {
    if (!profile_) return;
    profile_->SetIsFavorite(!profile_->IsFavorite());
    UpdateFavorite();
    // The heart animates when an episode becomes a favourite, not when it stops being one.
    if (profile_->IsFavorite() && favoriteAnimator) favoriteAnimator->PlayAnimation();
}

void EpisodeItem::UpdateFavorite() {
    if (!profile_ || !favoriteHeartIcon) return;
    engine::Color color =
        UIPalette::GetColor(profile_->IsFavorite() ? kHeartFavoriteKey : kHeartNonFavoriteKey);
    color.a = 1.f;
    favoriteHeartIcon->SetColor(color);
}

void EpisodeItem::ClearNewMark() {
    if (!profile_) return;
    // Cleared first, since SetComplete below reads IsNew to decide about the placeholder.
    profile_->SetIsNewWithoutNotify(false);
    StopNewMark();
    if (isNewMark) isNewMark->SetActive(false);
    if (favoriteObject) favoriteObject->SetActive(true);
    UpdateFavorite();
    SetComplete(profile_->IsCompleted(), true);
}

float EpisodeItem::innerScroll() const {
    return scrollRect ? scrollRect->horizontalNormalizedPosition() : 0.f;
}

void EpisodeItem::SetInnerScroll(float position) {
    if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(position);
}

void EpisodeItem::OnInnerScrollChanged(glm::vec2 position) {
    // Ordinary positions return here. Only a NaN, which further arithmetic would not turn back
    // into a number, puts the content back at its origin.
    if (!std::isnan(position.x) || !scrollRect || !scrollRect->content()) return;
    scrollRect->content()->SetAnchoredPosition({0.f, 0.f});
}

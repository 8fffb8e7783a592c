/*
 * Runs the lobby's page of episodes: it fills the list layout, adds the cards above and below it,
 * and keeps the filter, the arrows to the current or new episode and the watch for new releases.
 * Start takes in a waiting release, makes the cards, hands the layout its episodes and starts
 * Arrange, which plays whatever the shared LevelListRequests ask for on arrival. While Arrange
 * runs, the arrows stay hidden and polling waits. Later filter changes and hot reloads clear the
 * layout, set its data again and look anew for the closest new episode.
 */
#include "levels/level_list.h"

#include <algorithm>

#include "app/app.h"
#include "app/profile.h"
#include "bundles/level_preview_cleaner.h"
#include "cake/datas.h"
#include "engine/core/clock.h"
#include "engine/core/ease.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/text/unicode.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "app/ui/scroll_views.h"
#include "app/windows/popup_window.h"
#include "app/windows/windows_manager.h"
#include "engine/ui/text.h"
#include "levels/announce_episode_item.h"
#include "levels/lobby_texts.h"
#include "levels/unreleased_episode_item.h"
#include "platform/device.h"
#include "platform/notifications.h"
#include "platform/platform.h"
#include "services/news/announcement_manager.h"
#include "levels/episode_info.h"
#include "levels/episode_item.h"
#include "levels/episode_profile.h"
#include "levels/filter_panel.h"
#include "levels/filter_panel_state.h"
#include "levels/game_data.h"
#include "levels/info.h"
#include "levels/level_list_layout.h"
#include "levels/level_list_requests.h"
#include "levels/level_profile.h"
#include "levels/lobby_scenes.h"
#include "services/rating/rate_app_dialog.h"

using R = LevelListRequests;

namespace {
// Holds the screen made last, or null. Awake sets it, and OnDestroy clears it only if it still
// points to the screen being destroyed.
LevelList*& Instance() {
    static LevelList* screen = nullptr;
    return screen;
}
// Real time, so the preview timeout and the release poll do not depend on the game clock's scale.
double RealNow() { return engine::Time().realtimeSinceStartup(); }
void Show(const engine::Ref<engine::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}
}  // namespace

LevelList* LevelList::instance() { return Instance(); }

bool LevelList::AreFirstPreviewsLoadedOrTimeElapsedStatic() {
    return Instance() && Instance()->AreFirstPreviewsLoadedOrTimeElapsed();
}

// Once the previews have loaded the answer stays true, even if the layout is later given other
// episodes. After the deadline it is true as well, so a slow or failed load cannot hold up the
// routines waiting on it.
bool LevelList::AreFirstPreviewsLoadedOrTimeElapsed() {
    if (firstPreviewsLoaded_ || RealNow() >= timeoutLoadingFirstPreviews_) return true;
    if (listLayout && listLayout->IsPreviewsLoaded()) firstPreviewsLoaded_ = true;
    return firstPreviewsLoaded_;
}

// The screen's own store goes before the global one. With neither there is nothing to list, so it
// throws, and callers need no null test.
GameData& LevelList::data() const {
    if (gameData) return *gameData;
    auto current = GameData::current();
    if (!current) throw std::runtime_error("LevelList: no progress store");
    return *current;
}

// A Ref that should point into the copy after cloning needs its line here. The cards made at run
// time are left out, since Start makes them anew for each screen.
void LevelList::RemapRefs(const engine::RefRemap& remap) {
    listLayout.Remap(remap);
    windowScrollRect.Remap(remap);
    announceEpisodePref.Remap(remap);
    announceUpdatePref.Remap(remap);
    lastEpisodePref.Remap(remap);
    unreleasedEpisodePref.Remap(remap);
    content.Remap(remap);
    filterPanel.Remap(remap);
    touchMask.Remap(remap);
    headerCanvasGroup.Remap(remap);
    for (auto* ref : {&dummyItemEmpty, &dummyItemCompleted, &dummyItemNotFound, &dummyItemFavorite,
                      &navigationButtonUp, &navigationButtonUpNew, &navigationButtonDown})
        ref->Remap(remap);
}

void LevelList::Awake() {
    Instance() = this;
    // An episode remembered by an earlier list must not steer this one's arrows;
    // FindClosestNewEpisode picks another once the layout has its data.
    R::closestNewEpisode.reset();
}

void LevelList::OnDestroy() {
    if (listLayout) {
        listLayout->OnInitiaize.RemoveOwner(this);
        listLayout->OnClear.RemoveOwner(this);
    }
    // The two flags tell which subscriptions are still open, as both can already have been
    // dropped: by OnLayoutCleared for the scroll, by OnAnnouncementResponse for the news.
    if (listening_ && windowScrollRect) windowScrollRect->OnValueChanged.Remove(this, &LevelList::OnScrollValueChanged);
    if (awaitingAnnouncement_) AnnouncementManager::OnResponceReceived.Remove(this, &LevelList::OnAnnouncementResponse);
    // A page made again (a scheme change swaps it) has its new screen before this one goes: the
    // highlighted level is the new screen's now, and stays.
    if (Instance() == this) {
        R::nextUncompletedLevel.reset();
        Instance() = nullptr;
    }
}

void LevelList::Start() {
    for (auto* ref : {&dummyItemEmpty, &dummyItemCompleted, &dummyItemNotFound, &dummyItemFavorite,
                      &navigationButtonUp, &navigationButtonUpNew, &navigationButtonDown})
        Show(*ref, false);
    if (!gameData) gameData = GameData::current();
    // A waiting release is taken in before any card is made or any start is chosen, so that both
    // come from the refreshed episodes.
    if (Info::HasNewRelease()) {
        Info::Init();
        data().Refresh(Info::episodes());
        R::Refresh(data());
        ProcessRelease();
    }
    // The unreleased episode, or null, is shared by the cards: the top one announces it, the
    // coming card shows its levels and the last card takes it for its title.
    const auto announced = InsertAnnounceItem();
    AddUnreleasedItem(announced);
    AddLastEpisodeItem(announced);
    EpisodeCategory category;
    const bool filtered = FilterPanelState::HasFilter(category);
    // The start is worked out before the layout gets its data. Whether the completed episode was
    // the last one is kept for Arrange, which chooses the completion animation by it.
    const auto start = LevelListSelection::DefineStartingEpisodeAndLevel(data(), category);
    completedEpisodeLast_ = start.completedEpisodeLast;
    R::nextUncompletedLevel = data().currentLevel();
    if (filterPanel) {
        filterPanel->onFilterChange.Add(this, &LevelList::OnEpisodeFilterChanged);
        filterPanel->onEnableSearch.Add(this, &LevelList::OnFilterSearchEnabled);
    }
    // Hooked up before the first SetData below, so nothing the layout raises from then on is
    // missed.
    listLayout->OnInitiaize.Add([this] { OnLayoutInitialized(); }, this);
    listLayout->OnClear.Add([this] { OnLayoutCleared(); }, this);
    if (filtered) {
        ApplyInitialFilter(category, {}, start);
    } else {
        // Set before FindClosestNewEpisode, which looks through the whole store or just the listed
        // episodes depending on the category.
        currentCategory_ = EpisodeCategory::All;
        listLayout->SetData(data().episodes(), start.episode, start.level);
        DefineLayoutOffsets();
        FindClosestNewEpisode();
        currentEpisodePresent_ = true;
    }
    // Both waits count from here: the previews get kFirstPreviewsSeconds to appear, and the first
    // poll comes kReleasePollSeconds later at the earliest.
    timeoutLoadingFirstPreviews_ = RealNow() + kFirstPreviewsSeconds;
    checkTime_ = RealNow();
    StartRoutine(Arrange());
    if (!AnnouncementManager::IsResponseReceived()) {
        AnnouncementManager::OnResponceReceived.Add(this, &LevelList::OnAnnouncementResponse);
        awaitingAnnouncement_ = true;
    }
    Datas::Init(this, nullptr);
    if (!Profile::themeSelectionProposed()) StartRoutine(ProposeThemeSelect());
}

// Readies the requests after a release. Coming back from a completed episode, it moves the current
// level on to the newest unseen episode, unless the scroll is to be skipped or the current episode
// is unfinished. Otherwise it marks a fresh opening, except when the coming-soon request is
// already set.
void LevelList::ProcessRelease() {
    const auto unseen = EpisodeExtension::GetLastNewUnseenEpisode(data().episodes(), -1);
    EpisodeCategory category;
    FilterPanelState::HasFilter(category);
    if (R::showEpisodeComplete) {
        const auto current = data().currentEpisode();
        if (!R::skipCompletionScroll && unseen && current && current->IsCompleted())
            data().SetCurrentLevel(unseen->level(0));
        if (!unseen) return;
    } else {
        if (!R::showComingSoon) R::first = true;
        if (!unseen) return;
    }
    // New episodes make the remembered positions stale, so All and Uncompleted go back to 0, the
    // value a category without a saved position gets. The active category keeps its own: with
    // Uncompleted active only All is reset, with Completed active both are.
    auto& positions = R::scrollPositionsByCategory;
    if (category != EpisodeCategory::Uncompleted) positions[static_cast<int>(EpisodeCategory::Uncompleted)] = 0.f;
    if (category != EpisodeCategory::All) positions[static_cast<int>(EpisodeCategory::All)] = 0.f;
}

// A text search hides the extra cards whatever the category. Without one, All shows top and bottom
// cards, Uncompleted only the top one, and the remaining categories none.
LevelList::AnnouncementDisplayState LevelList::DisplayStateFor(EpisodeCategory category, const std::string& filter) {
    if (!filter.empty()) return AnnouncementDisplayState::DontShow;
    if (category == EpisodeCategory::All) return AnnouncementDisplayState::ShowAll;
    if (category == EpisodeCategory::Uncompleted) return AnnouncementDisplayState::ShowTop;
    return AnnouncementDisplayState::DontShow;
}

// Chooses one top card: the unreleased episode first, then an available update, then the episode
// card with no episode in it. The episode is returned even when its prefab is missing and no card
// was made, because the bottom cards need it too.
std::shared_ptr<EpisodeInfo> LevelList::InsertAnnounceItem() {
    auto episode = Info::GetUnreleasedEpisodeOrNull();
    if (episode) {
        if (announceEpisodePref) announceItem_ = AddAnnounceItem(*announceEpisodePref, episode);
    } else if (announceUpdatePref && AnnouncementManager::IsUpdateAvailable()) {
        announceItem_ = AddAnnounceItem(*announceUpdatePref, nullptr);
    } else if (announceEpisodePref) {
        announceItem_ = AddAnnounceItem(*announceEpisodePref, nullptr);
    }
    return episode;
}

// Pins the copy by its top left corner to the content's top left, so its y is simply the distance
// down from the top edge. Gives null when there is no content to hang it on.
AnnounceItemBase* LevelList::AddAnnounceItem(AnnounceItemBase& prefab, std::shared_ptr<EpisodeInfo> episode) {
    if (!content) return nullptr;
    auto& copy = engine::Instantiate(prefab.node(), content.get());
    copy.SetActive(true);
    auto* item = copy.GetComponent<AnnounceItemBase>();
    item->episodeInfo = std::move(episode);
    auto& rect = *copy.GetComponent<engine::RectTransform>();
    rect.SetAnchorMin({0.f, 1.f});
    rect.SetAnchorMax({0.f, 1.f});
    rect.SetPivot({0.f, 1.f});
    rect.SetWidth(content->GetComponent<engine::RectTransform>()->width());
    rect.SetAnchoredPosition({0.f, -kTopOffset});
    return item;
}

// Hung from the content's bottom left corner, so y counts upwards past the layout's end room.
// Unlike the other cards, this one keeps the pivot its prefab has.
void LevelList::AddLastEpisodeItem(std::shared_ptr<EpisodeInfo> episode) {
    if (!lastEpisodePref || !content) return;
    auto& copy = engine::Instantiate(lastEpisodePref->node(), content.get());
    copy.SetActive(true);
    lastItem_ = copy.GetComponent<LastEpisodeItem>();
    if (auto* strip = dynamic_cast<CustomScrollRect*>(lastItem_->scrollRect.get()))
        strip->parentScrollRect = windowScrollRect;
    lastItem_->episodeInfo = std::move(episode);
    auto& rect = *copy.GetComponent<engine::RectTransform>();
    rect.SetWidth(content->GetComponent<engine::RectTransform>()->width());
    rect.SetAnchorMin({0.f, 0.f});
    rect.SetAnchorMax({0.f, 0.f});
    rect.SetAnchoredPosition({0.f, listLayout->endRoom + rect.height() + kBottomGap});
}

// An episode with no levels gets no card. The card is folded before the size handler is added, so
// that first fold does not reach the layout. The last card is made after this one; the offsets are
// worked out again once both exist.
void LevelList::AddUnreleasedItem(std::shared_ptr<EpisodeInfo> episode) {
    if (!unreleasedEpisodePref || !content || !episode || episode->levels.empty()) return;
    auto& copy = engine::Instantiate(unreleasedEpisodePref->node(), content.get());
    unreleasedItem_ = copy.GetComponent<UnreleasedEpisodeItem>();
    unreleasedItem_->Init(episode, windowScrollRect.get(), kColumnWidth);
    // Folded to its header at first: the episode's levels open on a tap.
    unreleasedItem_->Collapse(true);
    auto& rect = *copy.GetComponent<engine::RectTransform>();
    // The list makes room as the card folds and unfolds.
    rect.OnSizeChanged.Add([this](engine::RectTransform&) { listLayout->SetBottomOffset(BottomOffset()); }, this);
    rect.SetWidth(content->GetComponent<engine::RectTransform>()->width());
    rect.SetAnchorMin({0.f, 0.f});
    rect.SetAnchorMax({0.f, 0.f});
    rect.SetPivot({0.f, 1.f});
    StartRoutine(LoadUnreleasedPreviews());
}

// The card is tested again on each turn because it may be gone after a frame's wait. The loop also
// ends when LoadOnePreview reports false.
engine::Routine LevelList::LoadUnreleasedPreviews() {
    // One picture a frame, after the list's own.
    co_await engine::Until{[this] { return AreFirstPreviewsLoadedOrTimeElapsed(); }};
    while (unreleasedItem_ && unreleasedItem_->LoadOnePreview()) co_await engine::NextFrame();
}

// Adds up the room the bottom cards take and, on the way, places the coming card. With a gap of
// 40, an end room of 100, a last card of 300 and a coming card of 200, the sum is 340 after the
// last card, the coming card's top goes to 680, and 580 is returned. Inactive cards take no room.
float LevelList::BottomOffset() const {
    float offset = kBottomGap;
    if (lastItem_ && lastItem_->node().activeSelf())
        offset += lastItem_->GetComponent<engine::RectTransform>()->height();
    if (unreleasedItem_ && unreleasedItem_->node().activeSelf()) {
        auto& rect = *unreleasedItem_->GetComponent<engine::RectTransform>();
        // The coming episode stands a gap above the last card, the episodes right on top of it.
        rect.SetAnchoredPosition({0.f, listLayout->endRoom + offset + kBottomGap + rect.height()});
        offset += kBottomGap + rect.height();
    }
    return offset;
}

// Used on the unfiltered start, where all the cards are on show, so it asks only whether a top
// card exists.
void LevelList::DefineLayoutOffsets() {
    listLayout->SetTopOffset(announceItem_ ? announceItem_->GetComponent<engine::RectTransform>()->height() + kAnnounceGap
                                           : kTopOffset);
    listLayout->bottomOffset = BottomOffset();
}

// Applies showAnnounceItems_, which callers set beforehand. The top card's room shrinks to the
// plain kTopOffset when the card is hidden or was never made.
void LevelList::UpdateAnnounceItemsVisibility() {
    const bool top = announceItem_ && showAnnounceItems_ != AnnouncementDisplayState::DontShow;
    if (announceItem_) announceItem_->node().SetActive(top);
    listLayout->SetTopOffset(top ? announceItem_->GetComponent<engine::RectTransform>()->height() + kAnnounceGap
                                 : kTopOffset);
    const bool bottom = showAnnounceItems_ == AnnouncementDisplayState::ShowAll;
    if (lastItem_) lastItem_->node().SetActive(bottom);
    if (unreleasedItem_) unreleasedItem_->node().SetActive(bottom);
    // Comes after the SetActive calls, because BottomOffset counts only cards that are active.
    listLayout->SetBottomOffset(BottomOffset());
}

// Makes the top card again, since its kind may have changed. The top offset is touched here only
// when a card appears or disappears; a new card of another height gets its room from
// UpdateAnnounceItemsVisibility, which both callers reach right after.
void LevelList::RefreshAnnounceItems() {
    const bool had = static_cast<bool>(announceItem_);
    // Destroyed at once, so the old card does not stand beside its replacement for the rest of the
    // frame.
    if (announceItem_) engine::DestroyImmediate(announceItem_->node());
    announceItem_.Reset();
    const auto announced = InsertAnnounceItem();
    if (lastItem_) {
        lastItem_->episodeInfo = announced;
        lastItem_->UpdateTitle();
    }
    if (had && !announceItem_) listLayout->SetTopOffset(kTopOffset);
    if (!had && announceItem_)
        listLayout->SetTopOffset(announceItem_->GetComponent<engine::RectTransform>()->height() + kAnnounceGap);
}

// The cards took their width from the content when they were made, which may have been before its
// final size was known. Cards that do not exist are passed over.
void LevelList::AdjustAnnounceItems() {
    if (!content) return;
    const float width = content->GetComponent<engine::RectTransform>()->width();
    for (engine::Component* card : {static_cast<engine::Component*>(announceItem_.get()),
                                    static_cast<engine::Component*>(lastItem_.get()),
                                    static_cast<engine::Component*>(unreleasedItem_.get())})
        if (card) card->GetComponent<engine::RectTransform>()->SetWidth(width);
}

// Hears one response and then unsubscribes, with the flag lowered so OnDestroy does not do it
// again. Without an available update the choice of top card stays as it was.
void LevelList::OnAnnouncementResponse() {
    AnnouncementManager::OnResponceReceived.Remove(this, &LevelList::OnAnnouncementResponse);
    awaitingAnnouncement_ = false;
    if (!AnnouncementManager::IsUpdateAvailable()) return;
    RefreshAnnounceItems();
    UpdateAnnounceItemsVisibility();
}

engine::Routine LevelList::CheckConnectionRoutine() {
    co_await engine::Seconds(kConnectionCheckDelay);
    // Looked up after the delay, so a window opened in the meantime, such as one from Arrange, is
    // not covered by the offline message.
    if (WindowsManager::openedWindowsCount() != 0) co_return;
    if (!platform::Platform::Exists() || platform::Platform::Get().device().isNetworkReachable()) co_return;
    if (auto* popup = dynamic_cast<PopUpWindow*>(
            WindowsManager::ShowWindow("PopUpWindow", WindowsManager::WindowLayer::Window, false))) {
        if (popup->message) popup->message->SetText(LobbyTexts::Get("MessageWindow_NoInternetMessage"));
    }
}

// Sets a filter together with a starting episode and level, where OnEpisodeFilterChanged works
// with a saved scroll position. Start uses it for a filter kept from before, RefreshEpisodes to
// lay the same view out again.
void LevelList::ApplyInitialFilter(EpisodeCategory category, const std::string& filter,
                                   LevelListSelection::Start start) {
    currentFilter_ = filter;
    currentCategory_ = category;
    showAnnounceItems_ = DisplayStateFor(category, filter);
    // The cards' room is settled before SetData, so the layout places its episodes with the right
    // offsets.
    UpdateAnnounceItemsVisibility();
    if (category == EpisodeCategory::All && filter.empty()) {
        listLayout->SetData(data().episodes(), start.episode, start.level);
        currentEpisodePresent_ = true;
        UpdateDummyItem(category, filter, true);
        FindClosestNewEpisode();
        return;
    }
    const auto selection = LevelListSelection::Select(data().episodes(), category, filter);
    const auto current = data().currentEpisode();
    currentEpisodePresent_ = std::find(selection.begin(), selection.end(), current) != selection.end();
    // A start chosen from all the episodes may lie outside the narrowed selection, so it is
    // checked against that before the layout gets it.
    start = LevelListSelection::KeepStartInSelection(start, selection, data());
    listLayout->SetData(selection, start.episode, start.level);
    UpdateDummyItem(category, filter, !selection.empty());
    FindClosestNewEpisode();
}

void LevelList::OnEpisodeFilterChanged(EpisodeCategory category, const std::string& filter) {
    if (category == currentCategory_ && filter == currentFilter_) return;
    // Must come before the category is overwritten and the layout cleared. Positions are kept only
    // for views without search text: going from All at 0.4 to Completed stores 0.4 under All, and
    // coming back restores it, while a search always opens at 0.
    if (currentFilter_.empty())
        R::scrollPositionsByCategory[static_cast<int>(currentCategory_)] = listLayout->normalizedPosition();
    currentCategory_ = category;
    currentFilter_ = filter;
    float position = 0.f;
    if (filter.empty())
        if (auto found = R::scrollPositionsByCategory.find(static_cast<int>(category));
            found != R::scrollPositionsByCategory.end())
            position = found->second;
    listLayout->ClearData();
    showAnnounceItems_ = DisplayStateFor(category, filter);
    UpdateAnnounceItemsVisibility();
    if (category == EpisodeCategory::All && filter.empty()) {
        listLayout->SetData(data().episodes(), position);
        currentEpisodePresent_ = true;
        UpdateDummyItem(category, filter, true);
    } else {
        const auto selection = LevelListSelection::Select(data().episodes(), category, filter);
        const auto current = data().currentEpisode();
        currentEpisodePresent_ = std::find(selection.begin(), selection.end(), current) != selection.end();
        listLayout->SetData(selection, position);
        UpdateDummyItem(category, filter, !selection.empty());
    }
    FindClosestNewEpisode();
}

// Finds the text, in any letter case, in an episode's title or its path. An episode without Info
// counts as having an empty title, so only its path can match. An empty text brings back the full
// list.
void LevelList::OnFilterTextChanged(const std::string& filter) {
    if (filter == currentFilter_) return;
    currentFilter_ = filter;
    listLayout->ClearData();
    if (filter.empty()) {
        listLayout->SetData(data().episodes());
        currentEpisodePresent_ = true;
        return;
    }
    const std::string needle = engine::ToLower(filter);
    LevelListSelection::Episodes found;
    for (const auto& episode : data().episodes()) {
        const std::string title = episode->Info() ? engine::ToLower(episode->Info()->title.ToString()) : std::string();
        if (title.find(needle) != std::string::npos || engine::ToLower(episode->Path()).find(needle) != std::string::npos)
            found.push_back(episode);
    }
    const auto current = data().currentEpisode();
    currentEpisodePresent_ = std::find(found.begin(), found.end(), current) != found.end();
    listLayout->SetData(std::move(found));
}

// Looks only through the episodes now in the layout, so a new one hidden by the filter is not
// reported. The out parameter is null when the answer is false.
bool LevelList::IsThereNewEpisodeToShow(std::shared_ptr<EpisodeProfile>& newEpisode) const {
    newEpisode = EpisodeExtension::GetLastNewUnseenEpisode(listLayout->dataList(), -1);
    return newEpisode != nullptr;
}

// Swaps the placeholder for an empty list. Search text decides before the category, and All has no
// placeholder, which leaves an empty reference that Show passes over.
void LevelList::UpdateDummyItem(EpisodeCategory category, const std::string& filter, bool anyFound) {
    Show(currentDummyItem_, false);
    currentDummyItem_.Reset();
    if (anyFound) return;
    engine::Ref<engine::Node> shown;
    if (!filter.empty())
        shown = dummyItemNotFound;
    else if (category == EpisodeCategory::Completed)
        shown = dummyItemCompleted;
    else if (category == EpisodeCategory::Uncompleted)
        shown = dummyItemEmpty;
    else if (category == EpisodeCategory::Favorite)
        shown = dummyItemFavorite;
    // Back from completing the last episode to color, the completing card has the room first;
    // the closing of its room brings the placeholder in.
    const bool completionComesFirst = R::showEpisodeComplete && R::completedEpisodeLevel &&
                                      !R::skipCompletionScroll &&
                                      category == EpisodeCategory::Uncompleted && filter.empty();
    Show(shown, !completionComesFirst);
    // Remembered even when it is kept hidden, so it can be brought in later and is put away by the
    // next call.
    currentDummyItem_ = shown;
}

// Has to run after SetData, because under a filter it searches what the layout holds. The arrows
// then never point to an episode the filter leaves out.
void LevelList::FindClosestNewEpisode() {
    const bool narrowed = currentCategory_ != EpisodeCategory::All || !currentFilter_.empty();
    R::closestNewEpisode =
        EpisodeExtension::GetFirstNewUnseenEpisode(narrowed ? listLayout->dataList() : data().episodes(), 0);
}

// Plays at most one arrival: a completion goes before a fresh opening, and that before the
// coming-soon scroll. A request passed over keeps its flag.
engine::Routine LevelList::Arrange() {
    isArranging_ = true;
    co_await engine::EndOfFrame();
    // Made before the canvas was fitted: the cards take the content's width now.
    AdjustAnnounceItems();
    listLayout->AdjustElements();
    co_await engine::Until{[this] { return AreFirstPreviewsLoadedOrTimeElapsed(); }};
    if (R::showEpisodeComplete) {
        // Both flags are read and lowered before the first wait of the animation, so the
        // completion is not played twice and later filter changes show their placeholder normally.
        R::showEpisodeComplete = false;
        const bool skip = R::skipCompletionScroll;
        R::skipCompletionScroll = false;
        EpisodeCategory category;
        FilterPanelState::HasFilter(category);
        // A skipped scroll takes the simple animation under any category. Uncompleted has two of
        // its own, since the finished episode leaves that list, perhaps as its last entry; the
        // other categories share the regular one.
        if (R::completedEpisodeLevel) {
            if (skip)
                co_await AnimateSimpleEpisodeCompletion();
            else if (category == EpisodeCategory::Uncompleted && completedEpisodeLast_)
                co_await AnimateFilteredEpisodeCompletionLast();
            else if (category == EpisodeCategory::Uncompleted)
                co_await AnimateFilteredEpisodeCompletion();
            else
                co_await AnimateRegularEpisodeCompletion();
        }
        // Cleared only now, so the completed level stays available for as long as the animations
        // run.
        R::completedEpisodeLevel.reset();
        RateAppDialog::TryToShowWindow();
    } else if (R::first) {
        R::first = false;
        R::notificationEpisode.reset();
        if (!App::firstRunSession) LevelPreviewCleaner::CheckDiskSpace();
    } else if (R::showComingSoon) {
        R::showComingSoon = false;
        if (std::shared_ptr<EpisodeProfile> fresh; IsThereNewEpisodeToShow(fresh)) {
            listLayout->ScrollTo(fresh, nullptr, 0.f, 1.f, engine::Ease::InOutQuad);
            // Outlasts the one-second scroll by half a second. isArranging_ is still set
            // meanwhile, so the arrows stay hidden and the new marks are not cleared while the
            // list is moving.
            co_await engine::Seconds(1.5f);
        } else if (IsAnnounceItemShown()) {
            // Nothing left to play and nothing new: show what comes next at the top of the page.
            co_await ScrollPageToTop(0.f, engine::Ease::OutCubic);
        }
    }
    // Lowered before UpdateNavigation, which would otherwise keep the arrows hidden until the next
    // scroll.
    isArranging_ = false;
    UpdateNavigation();
    StartRoutine(CheckConnectionRoutine());
}

// The flag keeps a second initialization without a clear between from subscribing the handler
// twice.
void LevelList::OnLayoutInitialized() {
    if (!listening_ && windowScrollRect) {
        windowScrollRect->OnValueChanged.Add(this, &LevelList::OnScrollValueChanged);
        listening_ = true;
    }
}

// With no cards laid out the arrows have nothing to measure against, so they go, and scroll events
// are ignored until the layout is initialized again.
void LevelList::OnLayoutCleared() {
    if (listening_ && windowScrollRect) windowScrollRect->OnValueChanged.Remove(this, &LevelList::OnScrollValueChanged);
    listening_ = false;
    Show(navigationButtonUp, false);
    Show(navigationButtonUpNew, false);
    Show(navigationButtonDown, false);
}

void LevelList::OnScrollValueChanged(glm::vec2) { UpdateNavigation(); }

void LevelList::OnFilterSearchEnabled(bool enabled) {
    filterSearchEnabled_ = enabled;
    UpdateNavigation();
}

// Compares the index range on screen with the current and the closest new episode; lower indexes
// stand higher. With cards 4 to 6 on screen, a current episode 2 opens the up arrow and a current
// 9 the down arrow. A new episode 1 with current 5 opens the "new" up arrow instead.
void LevelList::UpdateNavigation() {
    const bool idle = currentFilter_.empty() && !filterSearchEnabled_ && !isArranging_;
    int top = -1, bottom = -1;
    for (auto* card : listLayout->screenEpisodes()) {
        if (!card->profile()) continue;
        const int index = card->profile()->Index();
        top = top < 0 ? index : std::min(top, index);
        bottom = std::max(bottom, index);
    }
    const int current = data().CurrentEpisodeIndex();
    const auto& fresh = R::closestNewEpisode;
    const bool newCounts = fresh && fresh->IsNew();
    const int newIndex = newCounts ? fresh->Index() : -1;
    const bool upOpen = (currentEpisodePresent_ && current < top) || (newCounts && newIndex < top);
    const bool upToNew = newCounts && currentCategory_ != EpisodeCategory::Completed && current >= top &&
                         newIndex < current;
    Show(navigationButtonUp, idle && upOpen && !upToNew);
    Show(navigationButtonUpNew, idle && upOpen && upToNew);
    Show(navigationButtonDown, idle && currentEpisodePresent_ && current > bottom);
    // Done after the arrows are set, as it may drop closestNewEpisode, which they were worked out
    // from.
    if (newCounts && !isArranging_) ClearNewMarksOnScreen();
}

// Being on screen counts as seen. The marks are changed without notifying, and the store's list of
// marked episodes is refilled once at the end instead of once per card.
void LevelList::ClearNewMarksOnScreen() {
    bool cleared = false;
    for (auto* card : listLayout->screenEpisodes()) {
        auto episode = card->profile();
        if (!episode || !episode->IsNew()) continue;
        episode->SetIsNewWithoutNotify(false);
        if (episode == R::closestNewEpisode) R::closestNewEpisode.reset();
        cleared = true;
    }
    if (cleared) data().RefillMarkedNewList();
}

void LevelList::ProcessNavigationUp() {
    const auto fresh = R::closestNewEpisode;
    if (fresh && fresh->IsNew()) {
        int top = -1;
        for (auto* card : listLayout->screenEpisodes())
            if (card->profile()) top = top < 0 ? card->profile()->Index() : std::min(top, card->profile()->Index());
        const int current = data().CurrentEpisodeIndex();
        if (fresh->Index() < current && current >= top) {
            // The callback clears the mark of every listed episode above the old top, not just the
            // target. With top 4 and new episodes 1 and 3, the scroll to 1 clears both. The top is
            // captured by value because the screen shows other cards by then.
            listLayout->ScrollTo(fresh, nullptr, 0.f, LIST_SCROLL_TIME, engine::Ease::InOutQuad, [this, top] {
                bool cleared = false;
                for (const auto& episode : listLayout->dataList()) {
                    if (episode->Index() >= top || !episode->IsNew()) continue;
                    episode->SetIsNewWithoutNotify(false);
                    if (episode == R::closestNewEpisode) R::closestNewEpisode.reset();
                    cleared = true;
                }
                if (cleared) data().RefillMarkedNewList();
            });
        }
        return;
    }
    GoToCurrentEpisode(true);
}

void LevelList::ProcessNavigationDown() { GoToCurrentEpisode(false); }

// Scrolls to the current episode, opening it first if it is folded. With notify set, the opening
// is announced and the scroll waits 0.1 seconds for it; otherwise it opens quietly and the scroll
// starts at once.
void LevelList::GoToCurrentEpisode(bool notify) {
    const auto episode = data().currentEpisode();
    const auto level = data().currentLevel();
    if (!episode || !level) return;
    float delay = 0.f;
    if (episode->IsCollapsed()) {
        if (notify) {
            episode->SetIsCollapsed(false);
            listLayout->EpisodeExpand(*episode, true);
            delay = 0.1f;
        } else {
            episode->SetCollapsedWithoutNotify(false);
            listLayout->EpisodeExpand(*episode, false);
        }
    }
    // The episode's own strip is brought to the level before the page moves, so the level is
    // already in view on arrival.
    listLayout->SetEpisodeScroll(*episode, *level);
    listLayout->ScrollTo(episode, nullptr, delay, LIST_SCROLL_TIME, engine::Ease::InOutQuad);
}

void LevelList::MoveScrollUp() {
    if (windowScrollRect) ScrollPageToTop(0.f, engine::Ease::InOutQuad);
}

// Tests the scroll rect as well as the card, because Arrange goes straight on to ScrollPageToTop,
// which uses it unchecked.
bool LevelList::IsAnnounceItemShown() const {
    return announceItem_ && announceItem_->node().activeInHierarchy() && windowScrollRect;
}

// Runs the vertical position to 1, the top, in one second from wherever it stands when the tween
// reads it. Callers make sure that windowScrollRect is set.
engine::Tween LevelList::ScrollPageToTop(float delay, engine::Ease ease) {
    auto* scroll = windowScrollRect.get();
    return Tweens()
        .To([scroll] { return scroll->verticalNormalizedPosition(); },
            [scroll](float v) { scroll->SetVerticalNormalizedPosition(v); }, 1.f, 1.f)
        .Delay(delay)
        .Ease(ease);
}

// While Arrange runs the check time is left alone, so a poll that fell due in the meantime is made
// on the first Update afterwards.
void LevelList::Update() {
    if (!polling_ || isArranging_) return;
    if (RealNow() - checkTime_ < kReleasePollSeconds) return;
    checkTime_ = RealNow();
    CheckForRelesedEpisode();
}

void LevelList::OnFocus(bool focused) {
    if (!focused) return;
    // Checked at once on return, without waiting for the poll interval, since a release may have
    // come while the game was in the background.
    CheckForRelesedEpisode();
    // Brought back by a tap on an episode's notification: the next fresh opening starts there.
    if (platform::Platform::Exists())
        LevelListRequests::CheckNotificationOpening(platform::Platform::Get().notifications().TakeOpeningIntentData(),
                                                    data());
}

void LevelList::CheckForRelesedEpisode() {
    if (!polling_ || !Info::HasNewRelease()) return;
    // Lowered first, so neither the next poll nor a regained focus takes the same release in
    // again.
    polling_ = false;
    R::first = true;
    // The order matters: Info loads the new episodes, the store is refreshed from them, and the
    // requests are then refreshed against the store. R::first makes the Arrange that follows, here
    // or after the scene reload, treat this as a fresh opening.
    Info::Init();
    data().Refresh(Info::episodes());
    R::Refresh(data());
    if (R::HotReload()) {
        RefreshEpisodes();
        return;
    }
    LobbyScenes::Load(LobbyScenes::kLevelList);
}

// Puts the new episodes into the open page without a scene reload, keeping category, search text
// and scroll position. The position is read before ClearData and set again only after Initialize,
// once there is a laid-out list to scroll.
void LevelList::RefreshEpisodes() {
    const float position = listLayout->normalizedPosition();
    listLayout->ClearData();
    RefreshAnnounceItems();
    ApplyInitialFilter(currentCategory_, currentFilter_, {});
    listLayout->Initialize();
    listLayout->SetNormalizedPosition(position);
    StartRoutine(Arrange());
}

#pragma once
// LevelList: the controller of the lobby's level list page. It decides which
// episodes the list shows (all, a filter category, or a search result) and
// where it starts (the current level, the episode just completed, one a
// notification named), shows a placeholder when nothing matches, runs the
// arrangement after every opening (waiting for the first pictures, at most
// 900 ms), keeps the navigation buttons that jump to the current or a new
// episode, clears the new marks of episodes the player has seen, and reopens
// the list when an episode's release comes while it is open.
//
// A component of scene "LevelList"; one per visit. Requests from other
// screens arrive through LevelListRequests.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"
#include "levels/episode_extension.h"
#include "levels/level_list_selection.h"

namespace engine {
class CanvasGroup;
class Node;
class ScrollRect;
}  // namespace engine
class EpisodeItem;
class FilterPanel;
class AnnounceEpisodeItem;
class AnnounceItemBase;
class AnnounceUpdateItem;
class EpisodeInfo;
class LastEpisodeItem;
class UnreleasedEpisodeItem;
class EpisodeProfile;
class GameData;
class LevelListLayout;

class LevelList : public engine::Cloneable<LevelList> {
  public:
    static constexpr float LIST_SCROLL_TIME = 0.5f;
    static constexpr double kFirstPreviewsSeconds = 0.9;
    static constexpr float kReleasePollSeconds = 1.f;

    engine::Ref<LevelListLayout> listLayout;
    engine::Ref<engine::ScrollRect> windowScrollRect;
    engine::Ref<engine::Node> dummyItemEmpty, dummyItemCompleted, dummyItemNotFound, dummyItemFavorite;
    engine::Ref<engine::Node> navigationButtonUp, navigationButtonUpNew, navigationButtonDown;
    // Touches stop here while an animation runs (the filter panel's mask over the list), and at the header.
    engine::Ref<engine::CanvasGroup> touchMask;
    engine::Ref<engine::CanvasGroup> headerCanvasGroup;
    engine::Ref<FilterPanel> filterPanel;
    // The card announcing the next episode (or an app update), made above the episodes under
    // `content`, and the last card below them.
    engine::Ref<AnnounceEpisodeItem> announceEpisodePref;
    engine::Ref<AnnounceUpdateItem> announceUpdatePref;
    engine::Ref<LastEpisodeItem> lastEpisodePref;
    // The coming episode's levels in black and white, between the episodes and the last card.
    engine::Ref<UnreleasedEpisodeItem> unreleasedEpisodePref;
    engine::Ref<engine::Node> content;
    static constexpr float kTopOffset = 25.f;
    static constexpr float kAnnounceGap = 59.f;  // 25 above the card, 34 below it
    static constexpr float kBottomGap = 34.f;
    static constexpr float kConnectionCheckDelay = 0.45f;
    static constexpr float kColumnWidth = 390.f;

    enum class AnnouncementDisplayState { ShowAll = 0, ShowTop = 1, DontShow = 2 };
    AnnounceItemBase* announceItem() const { return announceItem_.get(); }
    LastEpisodeItem* lastItem() const { return lastItem_.get(); }
    UnreleasedEpisodeItem* unreleasedItem() const { return unreleasedItem_.get(); }
    // The progress store; the process's one when not set.
    std::shared_ptr<GameData> gameData;

    static LevelList* instance();
    // The scene fade waits for this before it uncovers the list.
    static bool AreFirstPreviewsLoadedOrTimeElapsedStatic();
    bool AreFirstPreviewsLoadedOrTimeElapsed();

    void OnEpisodeFilterChanged(EpisodeCategory category, const std::string& filter);
    void OnFilterSearchEnabled(bool enabled);
    // A plain search field: every episode whose title or path contains the text; the category stays.
    void OnFilterTextChanged(const std::string& filter);
    // The last episode of the shown list with the new mark.
    bool IsThereNewEpisodeToShow(std::shared_ptr<EpisodeProfile>& newEpisode) const;
    void ProcessNavigationUp();
    void ProcessNavigationDown();
    void MoveScrollUp();
    void BlockInteractionWithUI(bool isBlock);

    // The completion of an episode the player has just finished, shown when the list opens.
    static constexpr float kRegularScrollDelay = 2.3f;
    static constexpr float kRegularSeconds = 3.35f;
    static constexpr float kSimpleSeconds = 1.35f;
    static constexpr float kCompletedWait = 1.85f;
    static constexpr float kSlideSeconds = 1.f;
    static constexpr float kCloseSeconds = 0.25f;
    static constexpr float kCloseDelay = 0.2f;
    static constexpr float kLastBottomOffset = 25.f;
    engine::Routine AnimateRegularEpisodeCompletion();
    engine::Routine AnimateSimpleEpisodeCompletion();
    engine::Routine AnimateFilteredEpisodeCompletion();
    engine::Routine AnimateFilteredEpisodeCompletionLast();
    // Releases: checked once a second and when the app regains focus.
    void CheckForRelesedEpisode();
    void RefreshEpisodes();
    // Offers the color themes at every opening until the player confirms one: over nothing, or
    // as soon as the window open at the opening starts to hide.
    static constexpr float kThemeProposalDelay = 0.25f;
    engine::Routine ProposeThemeSelect();
    void ShowThemeWindow(bool immediate);

    EpisodeCategory currentCategory() const { return currentCategory_; }
    const std::string& currentFilter() const { return currentFilter_; }
    bool isArranging() const { return isArranging_; }
    bool currentEpisodePresent() const { return currentEpisodePresent_; }
    engine::Node* currentDummyItem() const { return currentDummyItem_.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnFocus(bool focused) override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    GameData& data() const;
    void ProcessRelease();
    void ApplyInitialFilter(EpisodeCategory category, const std::string& filter, LevelListSelection::Start start);
    void UpdateDummyItem(EpisodeCategory category, const std::string& filter, bool anyFound);
    void FindClosestNewEpisode();
    void OnLayoutInitialized();
    void OnLayoutCleared();
    void OnScrollValueChanged(glm::vec2 position);
    void UpdateNavigation();
    void ClearNewMarksOnScreen();
    void GoToCurrentEpisode(bool notify);
    engine::Routine Arrange();
    // The card of the completed episode, made outside the pool for the filtered animations.
    EpisodeItem& MakeCompletedCard(float y);
    engine::Routine SlideOut(EpisodeItem& card);
    engine::Routine ScrollToNext(bool scrollToCurrent, std::function<void()> release);
    bool ShouldScrollToCurrent() const;
    // The announcement card is on the page, so the way to what comes next is the top.
    bool IsAnnounceItemShown() const;
    engine::Tween ScrollPageToTop(float delay, engine::Ease ease);
    // The filter panel's mask without its drag block: the list still follows a finger.
    void BlockTouchesOnly(bool isBlock);
    engine::Tween CloseRoom(float& offset, float target, bool scrollToCurrent, std::function<void()> step);
    engine::Ref<EpisodeItem> completedEpisodeItem_;
    std::shared_ptr<EpisodeInfo> InsertAnnounceItem();
    AnnounceItemBase* AddAnnounceItem(AnnounceItemBase& prefab, std::shared_ptr<EpisodeInfo> episode);
    void AddLastEpisodeItem(std::shared_ptr<EpisodeInfo> episode);
    void AddUnreleasedItem(std::shared_ptr<EpisodeInfo> episode);
    void DefineLayoutOffsets();
    void RefreshAnnounceItems();
    void AdjustAnnounceItems();
    float BottomOffset() const;
    void OnAnnouncementResponse();
    engine::Routine CheckConnectionRoutine();
    engine::Routine LoadUnreleasedPreviews();
    // The announcement shows over the whole list and over Uncompleted, never over a search.
    static AnnouncementDisplayState DisplayStateFor(EpisodeCategory category, const std::string& filter);
    void UpdateAnnounceItemsVisibility();
    engine::Ref<AnnounceItemBase> announceItem_;
    engine::Ref<LastEpisodeItem> lastItem_;
    engine::Ref<UnreleasedEpisodeItem> unreleasedItem_;
    bool awaitingAnnouncement_ = false;
    AnnouncementDisplayState showAnnounceItems_ = AnnouncementDisplayState::ShowAll;

    EpisodeCategory currentCategory_ = EpisodeCategory::None;
    std::string currentFilter_;
    engine::Ref<engine::Node> currentDummyItem_;
    bool currentEpisodePresent_ = false;
    bool filterSearchEnabled_ = false;
    bool completedEpisodeLast_ = false;
    bool isArranging_ = false;
    bool polling_ = true;
    bool listening_ = false;
    bool firstPreviewsLoaded_ = false;
    double timeoutLoadingFirstPreviews_ = 0.0;
    double checkTime_ = 0.0;
};

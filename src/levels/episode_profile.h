#pragma once
// EpisodeProfile: the player's progress on one episode — its levels, and the
// flags the lobby shows (completed, favorite, new, collapsed) — plus the
// scores it grants, its partial-progress JSON and the height of its card.
//
// The progress store makes one per released episode on every fill, always
// through std::make_shared; cards, tweens and the level list may keep older
// ones alive after a refresh, and those are simply no longer saved. Changes
// of the flags are announced through the class-wide events, level changes
// through each level's OnChanged.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "levels/level_profile.h"

namespace engine {
class JsonNode;
}
class EpisodeInfo;

class EpisodeProfile : public std::enable_shared_from_this<EpisodeProfile> {
  public:
    using EpisodeEvent = engine::Event<EpisodeProfile&>;
    using EpisodeHandler = std::function<void(EpisodeProfile&)>;
    using LevelHandler = std::function<void(LevelProfile&)>;
    enum class CollapseState { Default = 0, Expanded = 1, Collapsed = 2 };
    static constexpr float kScore = 0.4f;

    // One level per catalogue level; the handlers (either may be empty) join the change events.
    EpisodeProfile(std::shared_ptr<const EpisodeInfo> info, int episodeIndex, EpisodeHandler onEpisodeChanged,
                   LevelHandler onLevelChanged);
    explicit EpisodeProfile(std::shared_ptr<const EpisodeInfo> info);
    EpisodeProfile(const EpisodeProfile&) = delete;
    EpisodeProfile& operator=(const EpisodeProfile&) = delete;

    const EpisodeInfo* Info() const { return info_.get(); }
    const std::shared_ptr<const EpisodeInfo>& InfoPtr() const { return info_; }
    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    const std::string& Path() const { return path_; }
    int ListIndex() const;

    LevelProfile& operator[](int i) const { return *levels_[static_cast<std::size_t>(i)]; }
    // Keeps this episode alive as long as it is held.
    std::shared_ptr<LevelProfile> level(int i);
    int Length() const { return static_cast<int>(levels_.size()); }
    LevelProfile* GetLevelByIdOrNull(std::string_view id) const;
    int GetCompletedLevelsCount() const;
    bool IsAllLevelsCompleted() const;

    // Setters announce through the class-wide events, only when the value changes.
    bool IsNew() const { return isNew_; }
    void SetIsNew(bool value);
    bool IsCompleted() const { return isCompleted_; }
    void SetIsCompleted(bool value);
    bool IsFavorite() const { return isFavorite_; }
    void SetIsFavorite(bool value);
    bool IsCollapsed() const { return collapseState_ == CollapseState::Collapsed; }
    void SetIsCollapsed(bool value);
    CollapseState collapseState() const { return collapseState_; }

    void SetIsNewWithoutNotify(bool value) { isNew_ = value; }
    void SetFavoriteWithoutNotify(bool value) { isFavorite_ = value; }
    void SetCompletedWithoutNotify(bool value) { isCompleted_ = value; }
    void SetCollapsedWithoutNotify(bool value) {
        collapseState_ = value ? CollapseState::Collapsed : CollapseState::Expanded;
    }
    void ResetCollapsedToDefault() { collapseState_ = CollapseState::Default; }
    // The stored flags; a completed episode completes its levels. No events.
    void ApplyState(bool isCompleted, bool isCollapsed, bool isFavorite, bool isNew);

    float GetScore() const { return kScore; }
    // What the completed levels (and the episode, when completed) have granted.
    float GetExpectedGivenScore() const;
    // What completing the rest would grant.
    float GetRemainingScore() const;
    // Completes every level and the episode; `scoreToAdd` is what that grants. No events.
    void SetCompletionFromCurrentState(float& scoreToAdd);
    // Resets every level; `awardedScore` is what the completed ones had granted. No events.
    void ClearPartialProgress(float& awardedScore);
    // Not completed, and some level started or some but not all completed.
    bool IsNeedToSave() const;
    // The card's expanded height in list units, from the previews' ratios.
    void DefineHeight();
    float Height() const { return height_; }
    void DebugReset() { isCompleted_ = false; }

    std::string GetProgressJSON() const;
    // Level k takes element k of "levels"; elements past the last level are ignored.
    void UpdateProgressFromJSON(const engine::JsonNode& node);
    // An episode of the old all-in-one record, with as many levels as it stored (at most the catalogue's).
    static std::shared_ptr<EpisodeProfile> CreateFromJSON(const engine::JsonNode& node,
                                                          std::shared_ptr<const EpisodeInfo> info, int episodeIndex);
    void UpdateStateFromJson(const engine::JsonNode& node);

    EpisodeEvent OnChanged;
    static EpisodeEvent& OnEpisodeFavoriteChange();
    static EpisodeEvent& OnEpisodeCollapseChange();
    static EpisodeEvent& OnEpisodeCompleteChange();
    static EpisodeEvent& OnEpisodeNewStateChange();

  private:
    std::shared_ptr<const EpisodeInfo> info_;
    int index_ = 0;
    std::string path_;
    std::vector<std::unique_ptr<LevelProfile>> levels_;
    bool isCompleted_ = false;
    bool isFavorite_ = false;
    bool isNew_ = false;
    CollapseState collapseState_ = CollapseState::Default;
    float height_ = 0.f;
};

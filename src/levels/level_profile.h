#pragma once
// LevelProfile: the player's progress on one level — completed, partially
// colored (a CakeProfile), whether a partial-progress picture was saved —
// and where its previews live. Every change raises OnChanged, to which the
// progress store is attached, so progress is saved the moment it changes.
//
// Owned by its EpisodeProfile. Hand it around as the std::shared_ptr that
// EpisodeProfile::level() gives: that pointer keeps the whole episode alive,
// so a card or tween still holding a level from before a refresh of the
// store reads a consistent, if stale, episode.
#include <memory>
#include <string>

#include "engine/core/event.h"

namespace engine {
class JsonNode;
}
class CakeInfo;
class CakeProfile;
class EpisodeProfile;
class LevelInfo;

class LevelProfile {
  public:
    using LevelEvent = engine::Event<LevelProfile&>;
    static constexpr float kScore = 0.07f;
    static constexpr const char* PartialPreviewFileName = "preview_pt";

    LevelProfile(std::shared_ptr<const LevelInfo> info, EpisodeProfile* episode, int index);
    LevelProfile(std::shared_ptr<const LevelInfo> info, EpisodeProfile* episode);
    // Takes the progress of `old` (a level of an earlier build of the store).
    LevelProfile(std::shared_ptr<const LevelInfo> info, EpisodeProfile* episode, int index, const LevelProfile& old);
    LevelProfile(const LevelProfile&) = delete;
    LevelProfile& operator=(const LevelProfile&) = delete;

    const LevelInfo& info() const { return *info_; }
    const std::shared_ptr<const LevelInfo>& infoPtr() const { return info_; }
    EpisodeProfile& episode() const { return *episode_; }
    // This level as a pointer that keeps its episode alive.
    std::shared_ptr<LevelProfile> shared();
    int Index() const { return index_; }
    const std::string& Id() const { return id_; }

    bool IsCompleted() const { return isCompleted_; }
    // A different value is stored and announced; completing drops the cake progress.
    void SetIsCompleted(bool value);
    // The same without the event; true when the value changed.
    bool SetCompletedWithoutNotify(bool value);
    // Completed, no cake progress, no partial picture; no event.
    void ApplyComplete();

    const std::shared_ptr<CakeProfile>& cake() const { return cake_; }
    void SetCakeProfile(std::shared_ptr<CakeProfile> cake) { cake_ = std::move(cake); }
    // Records the cake's current colored and hinted flags, and announces it (every time).
    void SetCake(const CakeInfo& cake);
    void SetCakeWithoutNotify(const CakeInfo& cake);
    void ClearCake() { cake_.reset(); }

    bool HasPartialPreview() const { return hasPartialPreview_; }
    void SetHasPartialPreview(bool value);
    void SetPartialPreviewWithoutNotify(bool value) { hasPartialPreview_ = value; }

    bool IsStarted() const;
    // 1 when completed, else the cake's share of colored parts.
    float GetProgress() const;
    float GetScore() const { return kScore; }
    // Not completed, no cake progress, no partial picture; no event.
    void DebugReset();

    // {"id":..,"isCompleted":True|False,"hasPartialPreview":..,"cake":<cake or nothing>}
    std::string GetProgressJSON() const;
    void UpdateProgressFromJson(const engine::JsonNode& node);
    static std::shared_ptr<LevelProfile> CreateFromJSON(const engine::JsonNode& node,
                                                        std::shared_ptr<const LevelInfo> info,
                                                        EpisodeProfile* episode);

    // Preview bundles on the content server, relative to its bundle folder.
    std::string GetPreviewUrl() const;
    std::string GetBwPreviewUrl() const;
    // <data folder>/LevelPreviews/<episode path>_<level id>
    std::string PartialPreviewPath() const;
    static std::string PartialPreviewsSaveFolder();

    LevelEvent OnChanged;

  private:
    std::shared_ptr<const LevelInfo> info_;
    EpisodeProfile* episode_;  // the owner
    int index_ = 0;
    std::string id_;
    bool isCompleted_ = false;
    bool hasPartialPreview_ = false;
    std::shared_ptr<CakeProfile> cake_;
};

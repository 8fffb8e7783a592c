/*
 * Holds an episode's levels and flags, and derives scores, card height and saved progress from
 * them. Flags change by two routes: the SetIs setters compare, store and then raise a class-wide
 * event, while loading and bulk operations write the fields silently. Levels are owned here and
 * point back to the episode by raw pointer, so they must not outlive it. An episode comes either
 * from the catalogue with all its levels, or from a stored record through CreateFromJSON.
 */
#include "levels/episode_profile.h"

#include <algorithm>

#include "engine/storage/json_node.h"
#include "levels/episode_info.h"
#include "levels/level_list_params.h"

// path_ is read through info_ because the parameter has already been moved from; this relies on
// info_ being declared before path_. The info must not be null.
EpisodeProfile::EpisodeProfile(std::shared_ptr<const EpisodeInfo> info, int episodeIndex,
                               EpisodeHandler onEpisodeChanged, LevelHandler onLevelChanged)
    : info_(std::move(info)), index_(episodeIndex), path_(info_->path) {
    levels_.reserve(info_->levels.size());
    for (std::size_t i = 0; i < info_->levels.size(); ++i) {
        auto level = std::make_unique<LevelProfile>(info_->levels[i], this, static_cast<int>(i));
        if (onLevelChanged) level->OnChanged.Add(onLevelChanged);
        levels_.push_back(std::move(level));
    }
    if (onEpisodeChanged) OnChanged.Add(std::move(onEpisodeChanged));
}

// Leaves the path, index and levels empty for CreateFromJSON to fill.
EpisodeProfile::EpisodeProfile(std::shared_ptr<const EpisodeInfo> info) : info_(std::move(info)) {}

int EpisodeProfile::ListIndex() const { return info_ ? info_->listIndex : -1; }

std::shared_ptr<LevelProfile> EpisodeProfile::level(int i) {
    // The aliasing constructor shares the episode's reference count but points at the level. It
    // needs an episode already owned by a shared_ptr, otherwise shared_from_this throws; a bad
    // index throws from at().
    return {shared_from_this(), levels_.at(static_cast<std::size_t>(i)).get()};
}

// The pointer is borrowed and dies with the episode; use level(i) to hold on to one.
LevelProfile* EpisodeProfile::GetLevelByIdOrNull(std::string_view id) const {
    for (const auto& level : levels_)
        if (level->Id() == id) return level.get();
    return nullptr;
}

int EpisodeProfile::GetCompletedLevelsCount() const {
    return static_cast<int>(std::count_if(levels_.begin(), levels_.end(), [](const auto& l) { return l->IsCompleted(); }));
}

bool EpisodeProfile::IsAllLevelsCompleted() const { return GetCompletedLevelsCount() == Length(); }

void EpisodeProfile::SetIsNew(bool value) {
    if (isNew_ == value) return;
    // Stored before the event is raised, so handlers read the new value from the episode.
    isNew_ = value;
    OnEpisodeNewStateChange()(*this);
}

void EpisodeProfile::SetIsCompleted(bool value) {
    if (isCompleted_ == value) return;
    isCompleted_ = value;
    OnEpisodeCompleteChange()(*this);
}

void EpisodeProfile::SetIsFavorite(bool value) {
    if (isFavorite_ == value) return;
    isFavorite_ = value;
    OnEpisodeFavoriteChange()(*this);
}

void EpisodeProfile::SetIsCollapsed(bool value) {
    const auto state = value ? CollapseState::Collapsed : CollapseState::Expanded;
    // Compares the three-way state, not IsCollapsed(): passing false to a Default episode stores
    // Expanded and raises the event, although it was not collapsed before.
    if (collapseState_ == state) return;
    collapseState_ = state;
    OnEpisodeCollapseChange()(*this);
}

void EpisodeProfile::ApplyState(bool isCompleted, bool isCollapsed, bool isFavorite, bool isNew) {
    isCompleted_ = isCompleted;
    isFavorite_ = isFavorite;
    isNew_ = isNew;
    // False leaves the state as it was, so a Default episode is not turned into an explicitly
    // Expanded one.
    if (isCollapsed) collapseState_ = CollapseState::Collapsed;
    if (isCompleted)
        for (auto& level : levels_) level->ApplyComplete();
}

// Complements GetRemainingScore: together they make up all level scores plus the episode's own.
// With two levels worth 0.2 each, one completed and the episode open, this gives 0.2 and the other
// 0.2 + 0.4 = 0.6.
float EpisodeProfile::GetExpectedGivenScore() const {
    float score = 0.f;
    for (const auto& level : levels_)
        if (level->IsCompleted()) score += level->GetScore();
    return isCompleted_ ? score + GetScore() : score;
}

float EpisodeProfile::GetRemainingScore() const {
    float score = 0.f;
    for (const auto& level : levels_)
        if (!level->IsCompleted()) score += level->GetScore();
    return isCompleted_ ? score : score + GetScore();
}

void EpisodeProfile::SetCompletionFromCurrentState(float& scoreToAdd) {
    scoreToAdd = 0.f;
    for (auto& level : levels_) {
        if (level->IsCompleted()) continue;
        level->ApplyComplete();
        scoreToAdd += level->GetScore();
    }
    // Checked before the flag is set below, since the flag tells whether the episode's own score
    // was already granted.
    if (!isCompleted_) scoreToAdd += GetScore();
    isCompleted_ = true;
}

void EpisodeProfile::ClearPartialProgress(float& awardedScore) {
    awardedScore = 0.f;
    for (auto& level : levels_) {
        // The score is read before the reset. The episode's own flag and score take no part here.
        if (level->IsCompleted()) awardedScore += level->GetScore();
        level->DebugReset();
    }
}

bool EpisodeProfile::IsNeedToSave() const {
    if (isCompleted_) return false;
    for (const auto& level : levels_)
        if (!level->IsCompleted() && level->IsStarted()) return true;
    const int completed = GetCompletedLevelsCount();
    // Of five levels, one to four completed ones count as partial progress; none or all five do
    // not.
    return completed > 0 && completed < Length();
}

// Height() stays 0 until this has run, and EpisodePlaces::Build reads it for every episode that is
// not collapsed. Without levels the height is the padding alone.
void EpisodeProfile::DefineHeight() {
    const int perColumn = LevelListParams::levelsPerColumn;
    const float width = LevelListParams::levelColumnWidth;
    const float spacing = LevelListParams::episodeSpacing.y * static_cast<float>(perColumn - 1);
    float tallest = 0.f;
    for (int first = 0; first < Length(); first += perColumn) {
        // Each column starts with the spacing of a full one, even when the last column holds fewer
        // levels.
        float column = spacing;
        for (int i = first; i < std::min(first + perColumn, Length()); ++i) {
            const auto& info = levels_[static_cast<std::size_t>(i)]->info();
            // Scales the preview to the column width: at a width of 300, a 600 by 400 preview adds
            // 200. The preview width must not be 0.
            column += width / static_cast<float>(info.previewWidth) * static_cast<float>(info.previewHeight);
        }
        tallest = std::max(tallest, column);
    }
    height_ = tallest + static_cast<float>(LevelListParams::episodePadding.top + LevelListParams::episodePadding.bottom);
}

std::string EpisodeProfile::GetProgressJSON() const {
    std::string out = "{\"path\":\"" + engine::JsonEscape(path_) + "\",\"levels\":[";
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        out += levels_[i]->GetProgressJSON();
        out += i + 1 < levels_.size() ? "," : "]";
    }
    // The loop closes the array after its last element, so an empty one has to be closed here.
    if (levels_.empty()) out += "]";
    return out + "}";
}

// Levels are matched by position, not by id, so the stored order must follow the catalogue's. With
// three stored entries and five levels, the last two stay untouched.
void EpisodeProfile::UpdateProgressFromJSON(const engine::JsonNode& node) {
    const auto& stored = node["levels"].items();
    const std::size_t count = std::min(stored.size(), levels_.size());
    for (std::size_t k = 0; k < count; ++k) levels_[k]->UpdateProgressFromJson(stored[k]);
}

std::shared_ptr<EpisodeProfile> EpisodeProfile::CreateFromJSON(const engine::JsonNode& node,
                                                               std::shared_ptr<const EpisodeInfo> info,
                                                               int episodeIndex) {
    // The info is copied, not moved, because the level loop below still reads it.
    auto episode = std::make_shared<EpisodeProfile>(info);
    episode->path_ = node["path"].AsString();
    episode->index_ = episodeIndex;
    episode->UpdateStateFromJson(node);
    const auto& stored = node["levels"].items();
    const std::size_t count = std::min(stored.size(), info->levels.size());
    for (std::size_t k = 0; k < count; ++k) {
        auto level = std::make_unique<LevelProfile>(info->levels[k], episode.get(), static_cast<int>(k));
        level->UpdateProgressFromJson(stored[k]);
        episode->levels_.push_back(std::move(level));
    }
    return episode;
}

void EpisodeProfile::UpdateStateFromJson(const engine::JsonNode& node) {
    const auto& levels = node["levels"].items();
    // Completion is derived from the stored levels rather than read from a flag of its own.
    isCompleted_ = std::all_of(levels.begin(), levels.end(), [](const auto& l) { return l["isCompleted"].AsBool(); });
    isFavorite_ = node["isFavorite"].AsBool();
    // An episode stored as new stops being new once it is also stored as seen.
    isNew_ = node["isNew"].AsBool() && !node["isNewSeen"].AsBool();
    const int state = node["collapseState"].AsInt();
    // Numbers other than 1 and 2 fall back to Default.
    collapseState_ = state == 1 ? CollapseState::Expanded : state == 2 ? CollapseState::Collapsed : CollapseState::Default;
}

namespace {
// Never destroyed: a store that a static owner frees at exit still unsubscribes from them.
EpisodeProfile::EpisodeEvent& Immortal(int which) {
    // The array size must cover the indexes 0 to 3 used by the accessors below; another event
    // needs a larger array and an index of its own.
    static auto* events = new EpisodeProfile::EpisodeEvent[4];
    return events[which];
}
}  // namespace

EpisodeProfile::EpisodeEvent& EpisodeProfile::OnEpisodeFavoriteChange() { return Immortal(0); }
EpisodeProfile::EpisodeEvent& EpisodeProfile::OnEpisodeCollapseChange() { return Immortal(1); }
EpisodeProfile::EpisodeEvent& EpisodeProfile::OnEpisodeCompleteChange() { return Immortal(2); }
EpisodeProfile::EpisodeEvent& EpisodeProfile::OnEpisodeNewStateChange() { return Immortal(3); }

/*
 * Holds one level's progress and converts it to and from its stored text. SetIsCompleted, SetCake
 * and SetHasPartialPreview raise OnChanged once the fields are updated, while the WithoutNotify
 * setters, ApplyComplete, DebugReset and UpdateProgressFromJson change the same fields silently.
 * Preview addresses and paths are built on demand from the level's info and its owning episode.
 */
#include "levels/level_profile.h"

#include <fmt/format.h>

#include "engine/storage/json_node.h"
#include "engine/storage/paths.h"
#include "levels/cake_profile.h"
#include "levels/episode_extension.h"
#include "levels/episode_info.h"
#include "levels/episode_profile.h"

namespace {
// Capitalised, unlike the literals of standard JSON, so a strict JSON parser would not read the
// stored text.
const char* TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

// `id_` reads from `info_`, not from the moved-out parameter; this relies on `info_` being
// declared first in the class. `info` must not be null.
LevelProfile::LevelProfile(std::shared_ptr<const LevelInfo> info, EpisodeProfile* episode, int index)
    : info_(std::move(info)), episode_(episode), index_(index), id_(info_->id) {}

// Leaves the index at 0 and the id empty; CreateFromJSON fills in the id.
LevelProfile::LevelProfile(std::shared_ptr<const LevelInfo> info, EpisodeProfile* episode)
    : info_(std::move(info)), episode_(episode) {}

LevelProfile::LevelProfile(std::shared_ptr<const LevelInfo> info, EpisodeProfile* episode, int index,
                           const LevelProfile& old)
    : LevelProfile(std::move(info), episode, index) {
    // Only progress carries over: handlers on the old level's OnChanged do not, and the cake
    // object is shared with `old` rather than copied.
    isCompleted_ = old.isCompleted_;
    cake_ = old.cake_;
    hasPartialPreview_ = old.hasPartialPreview_;
}

// Aliasing pointer: it counts as a reference to the episode but points at this level. The episode
// must already be owned by a shared_ptr, otherwise shared_from_this throws.
std::shared_ptr<LevelProfile> LevelProfile::shared() { return {episode_->shared_from_this(), this}; }

void LevelProfile::SetIsCompleted(bool value) {
    if (!SetCompletedWithoutNotify(value)) return;
    OnChanged(*this);
}

bool LevelProfile::SetCompletedWithoutNotify(bool value) {
    if (isCompleted_ == value) return false;
    isCompleted_ = value;
    // Going back to not completed does not restore the dropped cake.
    if (value) cake_.reset();
    return true;
}

void LevelProfile::ApplyComplete() {
    isCompleted_ = true;
    cake_.reset();
    hasPartialPreview_ = false;
}

void LevelProfile::SetCake(const CakeInfo& cake) {
    SetCakeWithoutNotify(cake);
    OnChanged(*this);
}

// Builds a new CakeProfile each time, so whoever holds the previous pointer keeps the earlier
// state.
void LevelProfile::SetCakeWithoutNotify(const CakeInfo& cake) { cake_ = std::make_shared<CakeProfile>(cake); }

void LevelProfile::SetHasPartialPreview(bool value) {
    if (hasPartialPreview_ == value) return;
    hasPartialPreview_ = value;
    OnChanged(*this);
}

bool LevelProfile::IsStarted() const { return cake_ && cake_->IsColorizationStarted(); }

// Completion wins over cake progress; a level with neither gives 0.
float LevelProfile::GetProgress() const {
    if (isCompleted_) return 1.f;
    return cake_ ? cake_->CalculateProgress() : 0.f;
}

void LevelProfile::DebugReset() {
    isCompleted_ = false;
    cake_.reset();
    hasPartialPreview_ = false;
}

// A completed level "a1" without cake or picture gives
// {"id":"a1","isCompleted":True,"hasPartialPreview":False,"cake":}. The doubled braces are fmt's
// escape for literal ones.
std::string LevelProfile::GetProgressJSON() const {
    // A level without cake progress keeps the bare "cake": the stored form the reader takes as no cake.
    return fmt::format("{{\"id\":\"{}\",\"isCompleted\":{},\"hasPartialPreview\":{},\"cake\":{}}}",
                       engine::JsonEscape(id_), TrueFalse(isCompleted_), TrueFalse(hasPartialPreview_),
                       cake_ ? cake_->ToJSON() : std::string());
}

void LevelProfile::UpdateProgressFromJson(const engine::JsonNode& node) {
    isCompleted_ = node["isCompleted"].AsBool();
    hasPartialPreview_ = node["hasPartialPreview"].AsBool();
    const auto& cake = node["cake"];
    // Anything but a non-empty object clears the cake, so progress held before the call cannot
    // linger.
    if (cake.isObject() && cake.size() > 0)
        cake_ = std::make_shared<CakeProfile>(cake);
    else
        cake_.reset();
}

std::shared_ptr<LevelProfile> LevelProfile::CreateFromJSON(const engine::JsonNode& node,
                                                           std::shared_ptr<const LevelInfo> info,
                                                           EpisodeProfile* episode) {
    auto level = std::make_shared<LevelProfile>(std::move(info), episode);
    level->id_ = node["id"].AsString();
    level->UpdateProgressFromJson(node);
    return level;
}

std::string LevelProfile::GetPreviewUrl() const {
    return InfoExtensions::MakeLevelPreviewUrl(*episode_->Info(), *info_);
}
std::string LevelProfile::GetBwPreviewUrl() const {
    return InfoExtensions::MakeLevelBwPreviewUrl(*episode_->Info(), *info_);
}

std::string LevelProfile::PartialPreviewsSaveFolder() { return engine::DataDir().string() + "/LevelPreviews"; }

// Uses the info's id, not the stored `id_`: episode path "ep1" and level "07" give a name ending
// in "ep1_07".
std::string LevelProfile::PartialPreviewPath() const {
    return PartialPreviewsSaveFolder() + "/" + episode_->Path() + "_" + info_->id;
}

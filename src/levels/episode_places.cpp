/*
 * Turns the episodes' card heights into a running list of spans and answers layout questions from
 * it. Build fills the spans, the total and the average; ChangePositions and ShiftFrom then patch
 * them in place without reading the episodes again. Visible uses the average only to choose where
 * its search starts, so it needs spans in ascending order but not an exact average.
 */
#include "levels/episode_places.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <memory>

#include "levels/episode_profile.h"
#include "levels/level_list_params.h"

std::string EpisodePlaces::EpisodePlace::ToString() const { return fmt::format("start={}; end={}", start, end); }

void EpisodePlaces::Build(const std::vector<std::shared_ptr<EpisodeProfile>>& episodes, float topOffset,
                          float bottomOffset, float spacing, float collapsedHeight) {
    places_.clear();
    places_.reserve(episodes.size());
    float y = topOffset;
    for (const auto& episode : episodes) {
        const float h = episode->IsCollapsed() ? collapsedHeight : episode->Height();
        places_.push_back({y, y + h});
        y += h + kGap;
    }
    height_ = y + bottomOffset;
    // y already holds one gap per place. Two cards of 100 with a spacing of 34 give (268 - 34) / 2
    // = 117.
    averageHeight_ = episodes.empty() ? 0.f : (y - (topOffset + spacing)) / static_cast<float>(episodes.size());
}

void EpisodePlaces::Clear() {
    places_.clear();
    height_ = 0.f;
    averageHeight_ = 0.f;
}

// An index of -1 moves every place and still adds diff to the total height; an index past the end
// changes nothing.
void EpisodePlaces::ChangePositions(int index, float diff) {
    if (index >= count()) return;
    if (index >= 0) places_[static_cast<std::size_t>(index)].end += diff;
    for (int i = std::max(index + 1, 0); i < count(); ++i) {
        places_[static_cast<std::size_t>(i)].start += diff;
        places_[static_cast<std::size_t>(i)].end += diff;
    }
    height_ += diff;
    if (count() > 0) averageHeight_ += diff / static_cast<float>(count());
}

void EpisodePlaces::ShiftFrom(int index, float diff) {
    if (index < 0 || index >= count()) return;
    for (int i = index; i < count(); ++i) {
        places_[static_cast<std::size_t>(i)].start += diff;
        places_[static_cast<std::size_t>(i)].end += diff;
    }
    averageHeight_ += diff / static_cast<float>(count());
}

EpisodePlaces::Range EpisodePlaces::Visible(float offset, float viewHeight) const {
    if (places_.empty()) return {};
    const int lastIndex = count() - 1;
    // Guessed from the average height, then corrected by short walks.
    int k = averageHeight_ > 0.f ? static_cast<int>(std::floor(offset / averageHeight_)) : 0;
    k = std::clamp(k, 0, lastIndex);
    // An offset inside a gap resolves to the place below it, and one past the end stays on the
    // last place.
    if (!places_[static_cast<std::size_t>(k)].InPlace(offset)) {
        while (k > 0 && offset < places_[static_cast<std::size_t>(k)].start) --k;
        while (k < lastIndex && offset > places_[static_cast<std::size_t>(k)].end) ++k;
    }
    int last = k;
    while (last < lastIndex && places_[static_cast<std::size_t>(last + 1)].start <= offset + viewHeight) ++last;
    return {k, last};
}

float EpisodePlaces::ColumnTarget(int levelIndex, float viewportWidth, float contentWidth) {
    using P = LevelListParams;
    const int column = levelIndex / P::levelsPerColumn;
    const float c = static_cast<float>(column);
    // This sums to the column's right edge plus half a column spacing.
    const float x = (c + 0.5f) * P::levelColumnWidth + static_cast<float>(P::episodePadding.left) +
                    P::episodeSpacing.x * c + (P::levelColumnWidth + P::episodeSpacing.x) * 0.5f;
    // Returning here also keeps the divisor below positive. With x 900, a viewport of 600 and
    // content of 1200 the result is 300 / 600 = 0.5.
    if (x <= viewportWidth || contentWidth <= viewportWidth) return 0.f;
    return std::clamp((x - viewportWidth) / (contentWidth - viewportWidth), 0.f, 1.f);
}

float EpisodePlaces::StripWidth(int levelCount) {
    const int perColumn = LevelListParams::levelsPerColumn;
    // Rounds up, so a partly filled last column counts as a whole one.
    const int columns = levelCount / perColumn + (levelCount % perColumn ? 1 : 0);
    return LevelListParams::ContentWidth(columns);
}

#pragma once
// EpisodePlaces: where each episode card of the level list sits — a vertical
// span measured down from the top of the list's content — and the sums the
// list derives from them: the content height, the average place height, the
// range of places a viewport shows and the horizontal strip position that
// brings a level's column into view. Plain numbers; the list layout owns one.
#include <memory>
#include <string>
#include <vector>

class EpisodeProfile;

class EpisodePlaces {
  public:
    // The gap between two places, whatever the list's spacing setting says.
    static constexpr float kGap = 34.f;

    struct EpisodePlace {
        float start = 0.f;
        float end = 0.f;
        bool InPlace(float pos) const { return start <= pos && pos <= end; }
        std::string ToString() const;
    };

    // One place per episode: collapsed ones take `collapsedHeight`, others their card height.
    void Build(const std::vector<std::shared_ptr<EpisodeProfile>>& episodes, float topOffset, float bottomOffset,
               float spacing, float collapsedHeight);
    void Clear();

    // The place at `index` (none when negative) grows by `diff` at its end and every later one moves.
    void ChangePositions(int index, float diff);
    // Room above the place at `index`: it and every later place move; the recorded height stays.
    void ShiftFrom(int index, float diff);

    // First and last place a viewport of `viewHeight` whose top is `offset` down the content shows.
    struct Range {
        int first = 0;
        int last = -1;
    };
    Range Visible(float offset, float viewHeight) const;

    const std::vector<EpisodePlace>& places() const { return places_; }
    int count() const { return static_cast<int>(places_.size()); }
    float height() const { return height_; }
    float averageHeight() const { return averageHeight_; }

    // The horizontal normalized strip position that ends the level's column at the viewport's right edge.
    static float ColumnTarget(int levelIndex, float viewportWidth, float contentWidth);
    // The strip's content width for an episode of `levelCount` levels.
    static float StripWidth(int levelCount);

  private:
    std::vector<EpisodePlace> places_;
    float height_ = 0.f;
    float averageHeight_ = 0.f;
};

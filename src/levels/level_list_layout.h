#pragma once
// LevelListLayout: lays the episode cards of the level list out on one
// vertical scroll view and keeps only the cards the viewport shows. Every
// shown episode owns a place (EpisodePlaces); cards come from the object pool
// when their place scrolls into view and go back when it scrolls out, and a
// card's own strip position is remembered while it is away. It also moves the
// places when a card collapses or expands, makes room for the completion
// animations, scrolls to an episode and to a level's column, and switches
// scrolling off when everything fits.
//
// A component of the lobby scene; the scene sets `scrollRect`, `itemPrefab`
// and the offsets. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ease.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "levels/episode_places.h"

namespace engine {
class ScrollRect;
}
class EpisodeItem;
class EpisodeProfile;
class LevelProfile;

class LevelListLayout : public engine::Cloneable<LevelListLayout> {
  public:
    using Episodes = std::vector<std::shared_ptr<EpisodeProfile>>;
    static constexpr float kTweenSeconds = 0.5f;
    // A strip this close to its left edge is not remembered.
    static constexpr float kRememberedScrollEpsilon = 0.00001f;

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<EpisodeItem> itemPrefab;
    // The header's height that the list gives up (0 without a header).
    std::function<float()> headerOffset;
    float topOffset = 25.f;
    float bottomOffset = 25.f;
    // Room under the bottom offset at the list's end, where the buttons that float over the list
    // stand, so that scrolled to its end no card lies under them.
    float endRoom = 0.f;
    float spacing = 34.f;
    float collapsedHeight = 146.f;

    void SetData(Episodes episodes);
    void SetData(Episodes episodes, std::shared_ptr<EpisodeProfile> startingEpisode,
                 std::shared_ptr<LevelProfile> startingLevel);
    void SetData(Episodes episodes, float initPosition);
    void Initialize();
    void ClearData();
    void Refresh();
    void AdjustElements();

    void ScrollTo(const std::shared_ptr<EpisodeProfile>& episode, const std::shared_ptr<LevelProfile>& level,
                  float delay, float duration, engine::Ease ease, std::function<void()> onComplete = nullptr);
    void SetEpisodeScroll(const EpisodeProfile& episode, const LevelProfile& level);
    void SetEpisodeScroll(EpisodeItem& item, const LevelProfile& level);
    void EpisodeExpand(EpisodeItem& item);
    void EpisodeCollapse(EpisodeItem& item);
    void EpisodeExpand(const EpisodeProfile& profile, bool immediate);
    void SetTopOffset(float offset);
    void SetBottomOffset(float offset);
    bool TryGetEpisodePosition(const EpisodeProfile& episode, float& position) const;
    void ChangeOffsetForBeforeEpisode(const EpisodeProfile& episode, float diff);
    EpisodeItem& CreateSingleItem(const std::shared_ptr<EpisodeProfile>& episodeProfile);
    void SetEpisodeComplete(const EpisodeProfile& episode, bool complete);
    // At least one card, and every card's pictures shown.
    bool IsPreviewsLoaded() const;

    const Episodes& dataList() const { return dataList_; }
    const std::shared_ptr<EpisodeProfile>& startingEpisode() const { return startingEpisode_; }
    const std::shared_ptr<LevelProfile>& startingLevel() const { return startingLevel_; }
    // 0 at the top, 1 at the bottom.
    float normalizedPosition() const;
    void SetNormalizedPosition(float position);
    bool keepScroll() const { return isKeepScroll_; }
    void SetKeepScroll(bool keep);
    std::vector<EpisodeItem*> screenEpisodes() const;
    const EpisodePlaces& places() const { return places_; }
    bool initialized() const { return initialized_; }

    engine::Event<> OnInitiaize;
    engine::Event<> OnClear;

    void Update() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    int IndexOf(const EpisodeProfile& episode) const;
    float ViewportHeight() const;
    float ViewportWidth() const;
    float ContentHeight() const;
    void SetContentHeight(float height);
    void ArrangeElements(float pos, bool first);
    void OnScroll(glm::vec2 position);
    void TweenPositions(int index, float diff);
    bool CanScroll() const;
    void CheckScrollAvailability(bool fixPosition);
    void ReleaseItem(EpisodeItem& item);

    Episodes dataList_;
    std::shared_ptr<EpisodeProfile> startingEpisode_;
    std::shared_ptr<LevelProfile> startingLevel_;
    float initPosition_ = 0.f;
    EpisodePlaces places_;
    bool initialized_ = false;
    // Data were set since the last clearing, possibly none: an empty selection still gets its
    // content height, so the cards below the episodes come into view.
    bool dataSet_ = false;
    std::uint64_t dataFrame_ = 0;
    bool listening_ = false;
    std::vector<engine::Ref<EpisodeItem>> items_;
    std::map<int, float> scrollPositions_;
    engine::Tween heightTween_;
    float tweenValue_ = 0.f;
    bool isKeepScroll_ = false;
};

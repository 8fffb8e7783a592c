#pragma once
// EpisodeItem: one episode card of the level list — a header with the title,
// the completion badge or its placeholder, the "new" mark and the favorite
// heart, and under it a horizontal strip of level thumbnails. It collapses to
// its header and expands again with a height animation, telling the list
// layout so the cards below follow.
//
// A component on a pooled template; the list layout takes cards from the
// pool, fills them with SetData, empties them with ClearData and writes
// `listLayout` and `itemIndex`. The template sets the references.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"

namespace engine {
class Button;
class Graphic;
class CanvasGroup;
class Node;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine
class EpisodeProfile;
class LevelListLayout;
class LobbyEpisodeLayout;
class FavoriteButtonAnimator;
class LobbyLevelItem;

class EpisodeItem : public engine::Cloneable<EpisodeItem> {
  public:
    static constexpr float collapsedHeight = 146.f;
    static constexpr float expandedHeader = 178.f;
    static constexpr float collapsedHeader = 146.f;
    static constexpr float kResizeSeconds = 0.5f;
    static constexpr float kBadgeStartScale = 1.5f;
    static constexpr float kBadgeFillDelay = 0.85f;
    static constexpr float kBadgeFillSeconds = 0.5f;

    engine::Ref<engine::RectTransform> episodeRect;
    engine::Ref<engine::RectTransform> headerRect;
    engine::Ref<engine::CanvasGroup> contentCanvasGroup;
    engine::Ref<engine::CanvasGroup> headerCanvasGroup;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Text> episodeTitle;
    // The badge; an EpisodeCompleteMark on it fills as the episode turns complete.
    engine::Ref<engine::Node> completeMark;
    engine::Ref<engine::Node> completePlaceholder;
    engine::Ref<engine::Node> isNewMark;
    engine::Ref<engine::Node> favoriteObject;
    // The header's tap collapses or expands; the heart's tap switches the favorite.
    engine::Ref<engine::Button> collapseButton;
    engine::Ref<engine::Button> favoriteButton;
    engine::Ref<engine::Graphic> favoriteHeartIcon;
    // Pops the heart and flashes the Favorite tab when the episode becomes a favorite.
    engine::Ref<FavoriteButtonAnimator> favoriteAnimator;
    static constexpr const char* kHeartFavoriteKey = "LevelList_HeartFavorite";
    static constexpr const char* kHeartNonFavoriteKey = "LevelList_HeartNonFavorite";

    engine::Ref<LobbyEpisodeLayout> episodeLayout;
    engine::Ref<LobbyLevelItem> levelPrefab;

    engine::Ref<LevelListLayout> listLayout;
    int itemIndex = -1;

    void SetData(std::shared_ptr<EpisodeProfile> episodeProfile, float width);
    // One thumbnail per level, reusing the card's own and the pool's.
    void SetupLevels(float width);
    // Every thumbnail shows its picture (the list's first screen waits for this).
    bool isPreviewsLoaded() const;
    const std::vector<engine::Ref<LobbyLevelItem>>& items() const { return items_; }
    void ClearData();
    const std::shared_ptr<EpisodeProfile>& profile() const { return profile_; }

    void Expand(bool immediate);
    void Collapse(bool immediate);
    bool IsCollapsed() const { return collapsed_; }
    void SetComplete(bool complete, bool immediate);
    // Header tap: animates, then stores the state in the episode.
    void SwitchCollapsed();
    // Heart tap.
    void SwitchFavorite();
    // The player has seen the episode: the mark gives way to the heart, without an event.
    void ClearNewMark();
    // The heart takes the favorite's color or the plain one.
    void UpdateFavorite();
    void OnLanguageChanged();
    // Progress changed somewhere: the header shows fully.
    void OnScoreChanged();
    void OnColorSchemeChanged();

    // The strip's horizontal normalized position.
    float innerScroll() const;
    void SetInnerScroll(float position);

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void Subscribe();
    // Shows the new mark once the canvas has laid the card out, so it never flashes at the
    // place the pooled card had before.
    engine::Routine EnableNewMark();
    void StopNewMark();
    bool subscribed_ = false;
    engine::RoutineHandle newMarkRoutine;
    void OnInnerScrollChanged(glm::vec2 position);
    void KillTweens();
    engine::Tween Resize(float& value, float end, std::function<void()> write);
    void ResizeTo(float height, float header, float alpha, bool open, bool immediate);

    std::shared_ptr<EpisodeProfile> profile_;
    std::vector<engine::Ref<LobbyLevelItem>> items_;
    // Shows or hides the highlight of the next level to play, when this card holds it.
    void SetNextLevelHighlight(bool visible);
    float expandedHeight_ = 0.f;
    bool collapsed_ = false;
    // Tweened values: the card's height, the header's height and the strip's opacity.
    float height_ = 0.f, header_ = 0.f, alpha_ = 1.f;
    float badgeScale_ = 1.f, badgeFill_ = 1.f;
    engine::Tween heightTween_, headerTween_, contentTween_, badgeTween_, badgeFillTween_;
};

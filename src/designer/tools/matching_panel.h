#pragma once
// MatchingPanel: the small sliding panel that shows the target cake's
// picture and how closely the edited cake matches it. It scores again half
// a second after the last change of the undo history, counting up or down to
// the new value; a refresh picks another target. It asks `cakeMatcher`.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/object.h>
#include <engine/core/routine.h>
#include <engine/core/tween.h>

#include <string>

#include <glm/glm.hpp>

namespace engine {
class Button;
class Node;
class RectTransform;
class Text;
class UiImage;
}  // namespace engine
class CakeMatcher;

class MatchingPanel : public engine::Cloneable<MatchingPanel> {
  public:
    // Seconds after the last change before the cake is scored again, and of the count.
    static constexpr float kRescoreDelay = 0.5f;
    static constexpr float kCountSeconds = 0.75f;
    static constexpr float kSlideSeconds = 0.5f;

    engine::Ref<engine::Button> hideButton;
    engine::Ref<engine::Button> showButton;
    engine::Ref<engine::RectTransform> container;
    glm::vec2 shownPosition{0.f};
    glm::vec2 hiddenPosition{0.f};
    glm::vec2 scaledHiddenPos{0.f};
    engine::Ref<engine::Text> scoreLabel;
    engine::Ref<engine::Node> scoreObj;
    engine::Ref<engine::UiImage> targetThumbnail;
    engine::Ref<engine::Button> thumbnailButton;
    engine::Ref<engine::Button> refreshButton;
    float cakeRate = 0.f;
    engine::Tween rateTween;
    engine::Ref<CakeMatcher> cakeMatcher;
    bool scaled = false;
    engine::Tween scaleTween;
    glm::vec2 normalSize{0.f};
    glm::vec2 scaledSize{0.f};

    // "Matching: 12.34%": the score in hundredths of a percent, halves to even.
    static std::string ScoreText(float rate);
    void UpdatePreview();
    void OnHistoryChange();
    void OnRefreshClick();
    void OnHideClick();
    void OnShowClick();
    void OnThumbnailClick();

    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine UpdateRateRoutine();
    void WriteLabel();
    engine::RoutineHandle updateRoutine_;
    engine::Subscription historySubscription_{};
};

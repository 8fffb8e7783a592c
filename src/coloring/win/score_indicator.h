#pragma once
// ScoreIndicator: the player level on screen, a level caption and a fill bar
// that follow the score. The score is one float: its whole part is the
// level, its fraction the way to the next one. The win window's animated bar
// is ScoreProgress. The view owns the nodes; this holds references only.

#include <engine/core/component.h>
#include <engine/core/object.h>
#include <engine/core/tween.h>

#include <string>

namespace engine {
class Text;
class UiImage;
}  // namespace engine

class ScoreIndicator : public engine::Cloneable<ScoreIndicator> {
  public:
    static constexpr const char* kCaptionKey = "LevelList_LevelIndicator";
    engine::Ref<engine::Text> title;
    engine::Ref<engine::UiImage> progress;

    void Start() override;
    void OnDestroy() override;

  private:
    void Refresh();
};

#pragma once
// How a designer scene's game camera keeps its cake in view: the camera fits
// the cake's measured box into the part of the screen above the scene's
// bottom controls, and CakeAreaFraming then lifts the picture so that the
// cake stands in the middle of the free area between the top buttons and the
// strips, shrinking it when it would not fit there. Used by the views that
// build the designer scenes; the scene owns every node it adds.

#include <engine/core/component.h>
#include <engine/core/object.h>

#include <cmath>
#include <string>

namespace engine {
class Node;
class RectTransform;
}  // namespace engine
class CakeModel;
class GameCamera;

// The free area, in units of the scene's UI canvas.
struct CakeArea {
    float bottom = 0.f;  // kept clear above the screen's bottom edge (the strips)
    float top = 0.f;     // kept clear below its top edge (the top buttons)
    float side = 0.f;    // kept clear at each side (the button columns)
};

// A component on the camera rig. Each time the camera frames the cake anew (or the screen
// changes), it measures where the framed cake will stand and sets the camera's vertical offset,
// which moves the picture without touching the pan or angles that an author stores with a cake;
// a cake too large for the area is framed from further away. A won cake is kept between the
// camera's win margins instead. The save preview's camera, a child
// of the game camera, is moved back by the same offset, so stored pictures stay centred.
class CakeAreaFraming : public engine::Cloneable<CakeAreaFraming> {
  public:
    engine::Ref<GameCamera> gameCamera;
    engine::Ref<engine::Node> previewCamera;
    engine::Ref<engine::RectTransform> canvas;  // the UI root whose units `area` is in
    CakeArea area;

    // The vertical offset now applied, for tests.
    float lift() const { return lift_; }

    void LateUpdate() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void Refit(GameCamera& camera);

    float lift_ = 0.f;
    float framedDistance_ = NAN;
    float framedPosition_ = NAN;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    float canvasHeight_ = 0.f;
};

// Frames `cake` above the lowest `bottomOffset` reference units of the UI root
// called `uiName` and keeps it in `area`; does nothing when the scene has no game
// camera or no such root.
void FrameCakeAboveControls(engine::Node& root, CakeModel& cake, const std::string& uiName, float bottomOffset,
                            const CakeArea& area);

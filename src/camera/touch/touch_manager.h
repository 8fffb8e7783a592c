#pragma once
// TouchManager: turns this frame's touches - real fingers, or the mouse on a
// desktop - into the scene's three gestures: a tap, a one-finger drag and a
// two-finger zoom-and-pan. Only touches that began off the UI count as scene
// touches, so pressing a button or scrolling a list never turns the cake; a
// finger that began on the scene stays a scene touch when it slides over the
// UI. It is the single source of touch input of every camera.
//
// On a desktop (touchDevice false) the left button is finger 0; Left Alt
// pressed while the button is up mirrors a second finger about the mouse
// (a pinch), and Left Shift while dragging moves both together (a pan). The
// engine's own wheel pinch and middle-button pan fingers pass through.
//
// One per process: made on first use as the scene object "TouchManager",
// kept across scene loads. Positions and deltas are screen pixels from the
// bottom left; each consumer scales them itself. Main thread only.

#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_events.h"

struct TapGesture {
    engine::Touch touch;  // the record of the frame the finger went down
    glm::vec3 downPos{0.f};
};

struct DragGesture {
    engine::Touch touch;
    glm::vec3 dragDelta{0.f};  // since the previous frame; zero in the frame the finger went down
};

struct ZoomGesture {
    engine::Touch touches[2];
    glm::vec3 dragDeltas[2]{};
    glm::vec3 center{0.f};
    glm::vec3 panDelta{0.f};
    float zoomDelta = 0.f;  // positive when the fingers spread
};

class TouchManager : public engine::Cloneable<TouchManager> {
  public:
    static engine::Event<const TapGesture&>& OnTap();
    static engine::Event<const DragGesture&>& OnDrag();
    static engine::Event<const ZoomGesture&>& OnZoom();

    static TouchManager& instance();
    static bool hasInstance();
    static const std::vector<engine::Touch>& touches();
    static const std::vector<engine::Touch>& sceneTouches();
    static bool touchDevice();
    static void SetTouchDevice(bool touchDevice);

    static bool IsPointerOverUIObject();
    static bool IsPointerOverUIObject(glm::vec3 position);
    static std::vector<engine::RaycastResult> GetUIObjectUnderPointer();
    static std::vector<engine::RaycastResult> GetUIObjectUnderPointer(glm::vec3 position);
    static glm::vec3 GetSecondTouch(glm::vec3 firstTouch);
    static bool IsWithinScreenSpace(glm::vec3 position);

    // Appends a record to this frame's touches.
    void AddTouch(int fingerId, glm::vec3 position, engine::TouchPhase phase);

    // Runs before every other component's update, so gestures are current for them.
    int ExecutionOrder() const override { return -1000; }
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void BuildTouches();
    void EmulateMouse();
    void BuildSceneTouches();
    void DetectTaps();
    void RaiseGestures();

    std::vector<engine::Touch> touches_;
    std::vector<engine::Touch> sceneTouches_;
    std::map<int, TapGesture> taps;
    bool touched = false;
    bool multitouch = false;
    glm::vec3 firstTouch{0.f};
    glm::vec3 secondTouch{0.f};
    glm::vec3 touchesCenter{0.f};
    bool duplicate_ = false;
};

#pragma once
// UiSystem: what the engine steps for the UI. Each frame:
//   ProcessInput(input)  with the frame's input, before the updates (pointer events, focus, typing)
//   Layout()             after LateUpdate: fits root canvases to the screen, runs the layout
//                        pass on every canvas and announces rectangles whose size changed
//   Render()             after the 3D pass: draws every canvas, in sort order, over the frame
// It keeps the list of live canvases, the state of every pointer, the
// selected (keyboard focus) object, and the glyph atlas. Tests drive pointers
// through ProcessPointers, which takes samples rather than a device.
// One UiSystem at a time; the engine owns it.

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_renderer.h"

namespace engine {

class Canvas;
class GlyphAtlas;
class Input;
class Node;
class UiRenderer;

// One UI node on screen, as the developer driver reports it.
struct VisibleUiNode {
    Node* node = nullptr;
    std::string path;           // names from the canvas down, joined by '/'
    std::string text;           // of a label on the node, if any
    Rect screenRect;            // pixels from the TOP left, as in a screenshot
    bool interactable = false;  // a control that takes taps now
};

struct PointerSample {
    enum class Phase { Down, Move, Up, Cancel };
    int id = 0;
    MouseButton button = MouseButton::Left;
    glm::vec2 position{0.f};  // pixels from the bottom left
    Phase phase = Phase::Move;
};

class UiSystem {
public:
    // The id of the mouse's hover pointer and of its right button.
    static constexpr int kHoverPointerId = -1;
    static constexpr int kRightButtonPointerId = -2;
    // Presses closer together than this, on the same object, count as one multi-click.
    static constexpr float kMultiClickSeconds = 0.3f;

    UiSystem();
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;

    // The newest live UI system (null when there is none).
    static UiSystem* Current();

    // Screen size in pixels; root canvases cover it. It follows the screen the
    // cameras draw to, unless set (a test, or drawing into a picture of another size).
    glm::vec2 screenSize() const;
    void SetScreenSize(glm::vec2 pixels) {
        screenSize_ = pixels;
        screenSizeSet_ = true;
    }

    // ---- the frame ----
    void ProcessInput(Input& input, float unscaledTime);
    void Layout();
    void Render();
    // Render() in two steps, round the frame drawn under the UI: PrepareRender gathers what the
    // canvases draw and returns the screen pixels it will leave showing (see UiRenderer);
    // DrawPrepared then draws it.
    PixelRect PrepareRender();
    void DrawPrepared();

    // ---- pointers ----
    void ProcessPointers(const std::vector<PointerSample>& samples, float unscaledTime = 0.f);
    // The mouse without a button: enter and exit only. Null: the mouse left the window.
    void ProcessHover(std::optional<glm::vec2> position);
    void ProcessScroll(glm::vec2 position, glm::vec2 delta);
    void ProcessKeyboard(const SelectionEventData& keys);

    // Every raycast target under a screen point, front to back. Full-screen
    // panels block what is behind them simply by being first.
    std::vector<RaycastResult> RaycastAll(glm::vec2 screen) const;
    RaycastResult Raycast(glm::vec2 screen) const;
    bool IsPointerOverUI(glm::vec2 screen) const { return Raycast(screen).valid(); }
    // Whether a pointer that is down (or the hover pointer) is over UI.
    bool IsPointerOverUI(int pointerId) const;
    const PointerEventData* pointer(int pointerId) const;
    bool anyPointerDown() const;

    // Pixels a press must travel to become a drag; by default 2 mm at the screen's dpi.
    float dragThreshold() const;
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }
    void SetDpi(float dpi) { dpi_ = dpi; }

    // Keyboard focus.
    Node* selected() const { return selected_.get(); }
    void SetSelected(Node* node);
    // Whether a text field has the focus and wants typed text.
    bool wantsTextInput() const { return wantsTextInput_; }
    void SetWantsTextInput(bool on) { wantsTextInput_ = on; }

    // Nodes on screen: active, with a rectangle that has an area and is not wholly
    // clipped away or faded out, in draw order.
    std::vector<VisibleUiNode> VisibleNodes() const;

    // Canvases in draw order (back to front).
    std::vector<Canvas*> canvases() const;
    static void RegisterCanvas(Canvas& c);
    static void UnregisterCanvas(Canvas& c);

    GlyphAtlas& atlas();
    // Empties the glyph atlas; the texts on screen draw theirs again on demand.
    void ReleaseGlyphs();
    // Draw calls of the last Render.
    int drawCalls() const;
    // What the last Render drew afresh and what it reused.
    UiRenderStats renderStats() const;
    // Off: every canvas is drawn straight onto the frame, every frame (to compare pictures with).
    void SetLayerCaching(bool on);

private:
    PointerEventData& PointerState(int id);
    void PointerDown(PointerEventData& e, float time);
    void PointerMove(PointerEventData& e);
    void PointerUp(PointerEventData& e, bool cancelled);
    void HandleEnterExit(PointerEventData& e, Node* target);
    void ProcessDrag(PointerEventData& e);

    glm::vec2 screenSize_{0.f};
    bool screenSizeSet_ = false;
    std::unordered_map<int, PointerEventData> pointers_;
    std::unordered_map<int, std::vector<Ref<Node>>> hovered_;
    Ref<Node> selected_;
    Ref<Node> lastPress_;
    float lastPressTime_ = -1e9f;
    float dragThreshold_ = -1.f;
    float dpi_ = 160.f;
    bool wantsTextInput_ = false;
    bool textInputStarted_ = false;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<UiRenderer> renderer_;
    bool layerCaching_ = true;
};

}  // namespace engine

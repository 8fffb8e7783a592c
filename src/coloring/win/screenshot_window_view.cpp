// The screenshot window: the picture in a white frame over a dimmed screen,
// and a white layer for the camera flash.
#include "app/templates.h"
#include "app/widgets/kit.h"
#include "base/safe_area.h"
#include "coloring/win/screenshot_window.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace {

using engine::Node;

// The picture keeps the screen's shape, a little smaller than the screen.
constexpr float kPictureScale = 0.78f;
// Used twice below, to widen the frame and to inset the picture, so the two cancel out.
constexpr float kFrameBorder = 24.f;

// Children are added from back to front: dim, framed picture, flash. The window component comes
// last, when the nodes it refers to exist.
Node& BuildScreenshotWindow(Node* parent) {
    Node& rootNode = parent ? parent->AddChild(ScreenshotWindow::kName) : engine::CreateNode(ScreenshotWindow::kName);
    auto& root = rootNode.AddComponent<engine::RectTransform>();
    root.StretchToParent();
    auto& back = widgets::Box(rootNode, "back", {});
    back.StretchToParent();
    // The dim, like the flash, covers the whole screen, the strips outside the safe area too.
    back.node().AddComponent<SafeAreaBleed>();
    widgets::Paint(back, {"Scrim"});
    auto& backGroup = back.node().AddComponent<engine::CanvasGroup>();
    // Makes the dim a button for taps beside the picture; with no transition it doesn't change its
    // look when pressed.
    auto& outside = back.node().AddComponent<engine::Button>();
    outside.transition = engine::Selectable::Transition::None;

    auto& frame = widgets::Box(rootNode, "screenshot", {});
    // The anchors run from 0.5 - 0.39 = 0.11 to 0.89 on both axes, and this equal share of width
    // and height is what keeps the screen's shape.
    frame.SetAnchors({0.5f - kPictureScale / 2.f, 0.5f - kPictureScale / 2.f},
                     {0.5f + kPictureScale / 2.f, 0.5f + kPictureScale / 2.f});
    // Adds 48 units beyond the anchors, 24 on each side. The picture, inset by the same 24, then
    // fills exactly the anchored area.
    frame.SetSizeDelta(glm::vec2(2.f * kFrameBorder));
    frame.SetAnchoredPosition({});
    auto& card = frame.node().AddComponent<engine::UiImage>();
    card.SetColor({1.f, 1.f, 1.f, 1.f});
    card.cornerRadius = 20.f;
    card.shadow.color = {0.f, 0.f, 0.f, 0.35f};
    card.shadow.blur = 40.f;
    card.shadow.offset = {0.f, -12.f};
    auto& frameGroup = frame.node().AddComponent<engine::CanvasGroup>();
    auto& picture = widgets::Box(frame.node(), "image", {});
    picture.StretchToParent({kFrameBorder, kFrameBorder}, {kFrameBorder, kFrameBorder});
    auto& raw = picture.node().AddComponent<engine::RawImage>();
    // Leaves taps on the picture to the card behind it.
    raw.raycastTarget = false;

    auto& flash = widgets::Box(rootNode, "flash", {});
    flash.StretchToParent();
    flash.node().AddComponent<SafeAreaBleed>();
    auto& white = flash.node().AddComponent<engine::UiImage>();
    white.SetColor({1.f, 1.f, 1.f, 1.f});
    white.raycastTarget = false;
    auto& flashGroup = flash.node().AddComponent<engine::CanvasGroup>();
    // The flash lies over everything even while clear, so it must let taps through to the dim's
    // button.
    flashGroup.blocksRaycasts = false;

    // Awake clears the alpha of these groups through the references, so they are set before the
    // component is attached.
    auto made = std::make_unique<ScreenshotWindow>();
    made->image = raw;
    made->screenshot = frameGroup;
    made->flash = flashGroup;
    made->back = backGroup;
    // The pointer is empty after the move, but the window keeps its address, which the handler
    // below relies on.
    ScreenshotWindow& window = *made;
    rootNode.AddComponent(std::move(made));
    // Goes through the window's own method, which ignores taps until sharing has begun.
    outside.OnClick.Add([&window] { window.OnOutsideClick(); }, &window);
    return rootNode;
}

}  // namespace

// Makes the builder, private to this source, reachable by its template name; it has to run before
// the window is first requested.
void RegisterScreenshotWindowTemplate() { Templates::Register("Windows/ScreenshotWindow", BuildScreenshotWindow); }

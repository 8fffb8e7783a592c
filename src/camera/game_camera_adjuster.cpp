/*
 * Fits the cake into a UI rectangle by turning the size of its rendered meshes into a camera
 * distance and a rig height. GetAdjustParams moves the rectangle's edges first, then measures it
 * at rest, and passes the numbers to FitBox, which is plain arithmetic and touches no scene state.
 * Boxes and outline points come from two separate mesh walks, which share the parts delivered by
 * the cakeParts callback and the test for number labels. The box drawing and its timed removal
 * stand apart from the fitting.
 */
#include "camera/game_camera_adjuster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "base/layout_adjusters.h"
#include "base/rendering_utils.h"
#include "cake/cake_info.h"
#include "camera/focus_room.h"
#include "camera/portrait_view.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace {

constexpr float kSquareFit =
    1.2071068f;  // (1 + sqrt 2) / 2: a square's side and diagonal, averaged
constexpr float kMinWidthShare = 0.66f;
constexpr float kOpeningPitch = 55.f;  // where the opening move ends

// The aspect scales the tangent of the half angle, not the angle itself: 60 degrees high at aspect
// 0.5 gives about 32.2 degrees across, not 30.
float HorizontalOf(float verticalDeg, float aspect) {
    return glm::degrees(2.f * std::atan(std::tan(glm::radians(verticalDeg) / 2.f) * aspect));
}
float VerticalOf(float horizontalDeg, float aspect) {
    return glm::degrees(2.f * std::atan(std::tan(glm::radians(horizontalDeg) / 2.f) / aspect));
}

// A canvas nested in another one does not count, so walks up the tree pass through it.
bool IsRootCanvas(const engine::Node& node) {
    const auto* canvas = node.GetComponent<engine::Canvas>();
    return canvas && canvas->isRootCanvas();
}

// The height of the canvas `node` is drawn on, in its units; `fallback` off any canvas.
float CanvasHeight(const engine::Node& node, float fallback) {
    for (const engine::Node* n = &node; n; n = n->parent()) {
        if (!IsRootCanvas(*n)) continue;
        const auto* rect = n->GetComponent<engine::RectTransform>();
        // The first root canvas ends the search: if it has no rectangle, or one with no height
        // yet, the fallback is returned at once.
        return rect && rect->rect().height > 0.f ? rect->rect().height : fallback;
    }
    return fallback;
}

constexpr float kBoundsLineWidth = 0.002f;  // m

// The first box is taken as it is. Growing a default-constructed box instead would count that box
// as part of the cake.
void Merge(std::optional<engine::Bounds>& box, const engine::Bounds& b) {
    if (box)
        box->Encapsulate(b);
    else
        box = b;
}

}  // namespace

// The callback is asked about the renderer's parent, not its own node. With no parent or no
// callback the renderer is no label, so it stays in.
bool GameCameraAdjuster::IsNumberLabel(const engine::MeshRenderer& r) const {
    const engine::Node* parent = r.node().parent();
    return parent && carriesNumberLabel && carriesNumberLabel(*parent);
}

engine::Bounds GameCameraAdjuster::GetBounds() const {
    return BoundsOf(cakeParts ? cakeParts() : CakeParts{},
                    [this](const engine::MeshRenderer& r) { return IsNumberLabel(r); });
}

// Width and depth come from the tier bases, height from the cake and plate together. Unlike
// PointsOf, this makes no check of its own for disabled renderers.
engine::Bounds GameCameraAdjuster::BoundsOf(
    const CakeParts& parts, const std::function<bool(const engine::MeshRenderer&)>& leftOut) {
    std::optional<engine::Bounds> base, cakeOnly, plate;
    for (engine::Node* tier : parts.tierBases) {
        if (!tier) continue;
        for (auto* r : tier->GetComponentsInChildren<engine::MeshRenderer>())
            if (!leftOut(*r)) Merge(base, RendererUtils::CalculateMeshBounds(*r));
    }
    if (parts.cake)
        for (auto* r : parts.cake->GetComponentsInChildren<engine::MeshRenderer>())
            if (!leftOut(*r)) Merge(cakeOnly, r->bounds());
    if (parts.plateParent)
        for (auto* r : parts.plateParent->GetComponentsInChildren<engine::MeshRenderer>())
            if (!leftOut(*r)) Merge(plate, RendererUtils::CalculateMeshBounds(*r));
    // cakeOnly stays apart from the plate because the widening below compares against it; a broad
    // plate would otherwise pass for a decoration.
    std::optional<engine::Bounds> cake = cakeOnly;
    if (plate) Merge(cake, *plate);
    const engine::Bounds b = base.value_or(engine::Bounds{});
    const engine::Bounds c = cake.value_or(engine::Bounds{});
    glm::vec3 size{b.size().x, c.size().y, b.size().z};
    // Decorations that stick out far widen the frame a little.
    if (cakeOnly) {
        // Each axis is tested alone, and a quarter of the excess is added. With bases 2 wide and a
        // cake 3 wide, 3 exceeds 2.4, so the width becomes 2.25; a cake 2.4 wide or less changes
        // nothing.
        const glm::vec3 wide = cakeOnly->size();
        if (wide.x > 1.2f * size.x) size.x += (wide.x - size.x) * 0.25f;
        if (wide.z > 1.2f * size.z) size.z += (wide.z - size.z) * 0.25f;
    }
    // Comes after the widening, so the 1.2 test above works on the plain base size and the factor
    // scales the widened one.
    if (parts.bottomShape == "Square" || parts.bottomShape == "SquareShort") {
        size.x *= kSquareFit;
        size.z *= kSquareFit;
    }
    // The box is centred on the world's vertical axis wherever the meshes lie across it; only the
    // measured height keeps its own centre. The second value is the half size.
    return engine::Bounds{{0.f, c.center.y, 0.f}, size * 0.5f};
}

std::vector<glm::vec3> GameCameraAdjuster::DrawnPoints() const {
    return PointsOf(cakeParts ? cakeParts() : CakeParts{}, [this](const engine::MeshRenderer& r) {
        // showsLater can bring back a disabled renderer, but not one on an inactive node, which
        // PointsOf drops before asking.
        return (r.enabled() || (showsLater && showsLater(r))) && !IsNumberLabel(r);
    });
}

std::vector<glm::vec3> GameCameraAdjuster::PointsOf(
    const CakeParts& parts, const std::function<bool(const engine::MeshRenderer&)>& drawn) {
    std::vector<glm::vec3> points;
    for (const engine::Node* root : {parts.cake, parts.plateParent}) {
        if (!root) continue;
        for (const auto* r : root->GetComponentsInChildren<engine::MeshRenderer>()) {
            if (!r->mesh() || !r->node().activeInHierarchy() || !drawn(*r)) continue;
            // One matrix serves all the vertices of a renderer; the w of 1 makes its translation
            // apply.
            const glm::mat4& world = r->node().transform().localToWorld();
            for (const glm::vec3& v : r->mesh()->vertices())
                points.emplace_back(world * glm::vec4(v, 1.f));
        }
    }
    return points;
}

// Although const, this changes the focus rectangle's offsets. Without a rectangle it returns the
// defaults, with a distance of 0.
GameCameraAdjuster::AdjustParams GameCameraAdjuster::GetAdjustParams(
    const engine::Camera& camera, float top, float bottom, const CakeInfo& cake, bool isStart,
    bool isWin, const engine::Bounds* box) const {
    AdjustParams out;
    engine::RectTransform* rect = focusRect ? focusRect->rectTransform() : nullptr;
    if (!rect) return out;
    // Offsets grow upwards, so `top` is negated: 200 puts the upper edge 200 below its anchor.
    // Both edges must be set before the measuring below, which depends on them.
    rect->SetOffsetMax({rect->offsetMax().x, -top});
    rect->SetOffsetMin({rect->offsetMin().x, bottom});
    // Measured as laid out once the controls have come to rest.
    struct Laid {
        float w, h, y, canvasHeight;
    };
    const Laid laid = MeasuredAtRest(*focusRect, [rect] {
        // The rectangle's offset from the canvas centre: its own, its parent's and its
        // grandparent's vertical positions. The canvas itself adds nothing: its position is
        // where the screen's middle lies, in pixels.
        float y = 0.f;
        const engine::Node* n = &rect->node();
        for (int level = 0; level < 3 && n && !IsRootCanvas(*n); ++level, n = n->parent())
            y += n->transform().localPosition().y;
        return Laid{rect->rect().width, rect->rect().height, y, CanvasHeight(rect->node(), 0.f)};
    });
    const float r =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // A win overrides the opening even when both flags are set, as they are after
    // GameCamera::ShowWin with `start` true.
    return FitBox(box ? *box : GetBounds(), {laid.w, laid.h, laid.y, laid.canvasHeight}, r,
                  camera.fieldOfView, isStart && !isWin, OpeningPitch(cake));
}

GameCameraAdjuster::AdjustParams GameCameraAdjuster::FitBox(const engine::Bounds& B,
                                                            const Room& room, float r,
                                                            float fieldOfView, bool opening,
                                                            float openingPitch) {
    AdjustParams out;
    const float w = room.width;
    const float h = room.height;
    const float y = room.rise;
    // Above kPortraitAspect the frame gets a fixed width and a capped aspect, so a wider screen
    // does not change the fit.
    const float Wr = r > kPortraitAspect ? 1125.f : w;
    const float a = std::min(r, kPortraitAspect);
    const float Hr = Wr / a;
    const float m = r > kPortraitAspect ? 300.f : 400.f;
    const glm::vec3 size = B.size();
    const float canvasHeight = room.canvasHeight > 0.f ? room.canvasHeight : Hr;

    const float v = fieldOfView;
    // The angles are those covered by part of the frame: the width less 400, and the rectangle's
    // height less m. With Wr 1000 and Hr 2000, the narrow width is 0.3 of the height. h must
    // exceed m, and Wr 400, for positive angles.
    const float hFull = HorizontalOf(v, a);
    const float hNarrow = HorizontalOf(v, (Wr - 400.f) / Hr);
    const float vRect = VerticalOf(hFull, Wr / (h - m));
    // Distance is half the size over the tangent of half the angle. For a 60 degree view, that 0.3
    // share and a cake 2 wide, it is 2 / (2 * 0.1732), about 5.77.
    const float dW = size.x / (2.f * std::tan(glm::radians(hNarrow) / 2.f));
    float dH = size.y / (2.f * std::tan(glm::radians(vRect) / 2.f));
    if (opening && size.y < 2.f * size.x) {
        // The opening looks down from higher, where the cake's depth adds to its height.
        const float k = std::abs(std::cos(glm::radians(openingPitch)));
        // Blends a level view, k = 1, with one from straight above, k = 0, taking the width as the
        // depth too. At 55 degrees k is about 0.574.
        dH = (dH + size.x / 2.f) * k +
             (size.x / (2.f * std::tan(glm::radians(vRect) / 2.f)) + size.y / 2.f) * (1.f - k);
    }
    out.dist = std::max(dW, dH);
    out.height = size.y;
    // Limits how far height alone may push the camera back: dW 3 and dH 6 give a share of 0.5, so
    // the distance becomes 3 / 0.66, about 4.55. For an empty box 0 / 0 fails the comparison and
    // the distance stays 0.
    if (out.dist == dH && dW / out.dist < kMinWidthShare) out.dist = dW / kMinWidthShare;
    // The opening view is placed by the camera, which knows the distance it rests at
    // (roomRise); the others stand the cake where the rectangle sits.
    const float rise = opening ? 0.f : y;
    // A rectangle above the middle lowers the rig, which lifts the cake on screen: rise 100 of
    // 2000 with a cake 1 high lowers it by 0.05.
    out.pos = B.center.y - (rise / Hr) * size.y;
    out.roomRise = 2.f * y / canvasHeight;
    // A tie counts as width. After the limit above has acted, the distance differs from dW, so
    // this is false.
    out.matchWidth = out.dist == dW;
    out.box = B;
    return out;
}

float GameCameraAdjuster::OpeningPitch(const CakeInfo& cake) {
    return cake.overrideCamera ? cake.cameraAngles.x : kOpeningPitch;
}

void GameCameraAdjuster::DrawBounds(const engine::Bounds& bounds, float duration) {
    const glm::vec3 lo = bounds.min(), hi = bounds.max();
    const std::array<glm::vec3, 4> bottom{glm::vec3{lo.x, lo.y, lo.z}, glm::vec3{hi.x, lo.y, lo.z},
                                          glm::vec3{hi.x, lo.y, hi.z}, glm::vec3{lo.x, lo.y, hi.z}};
    const std::array<engine::Color, 4> around{engine::Color{0, 0, 1, 1}, engine::Color{1, 0, 0, 1},
                                              engine::Color{1, 0.92f, 0.016f, 1},
                                              engine::Color{1, 0, 1, 1}};
    const std::array<engine::Color, 4> upright{
        engine::Color{1, 1, 1, 1}, engine::Color{0.5f, 0.5f, 0.5f, 1}, engine::Color{0, 1, 0, 1},
        engine::Color{0, 1, 1, 1}};
    // One holder node carries all the edges, so removing it clears the whole drawing.
    engine::Node& lines = node().AddChild("DrawBounds");
    const auto edge = [&lines](glm::vec3 from, glm::vec3 to, engine::Color color) {
        auto& line = lines.AddChild("Edge").AddComponent<engine::LineRenderer>();
        line.SetPositions({from, to});
        line.SetColor(color);
        line.SetWidth(kBoundsLineWidth);
    };
    const glm::vec3 up{0.f, hi.y - lo.y, 0.f};
    // The corners run round the rectangle, and the modulo joins the last one back to the first.
    for (std::size_t i = 0; i < 4; ++i) edge(bottom[i], bottom[(i + 1) % 4], around[i]);
    for (std::size_t i = 0; i < 4; ++i) edge(bottom[i] + up, bottom[(i + 1) % 4] + up, around[i]);
    for (std::size_t i = 0; i < 4; ++i) edge(bottom[i], bottom[i] + up, upright[i]);
    StartRoutine(RemoveAfter(lines, duration));
}

engine::Routine GameCameraAdjuster::RemoveAfter(engine::Ref<engine::Node> lines, float seconds) {
    co_await engine::Seconds{seconds};
    // The holder may have been destroyed during the wait, for instance together with its parent.
    if (lines) engine::Destroy(*lines);
}

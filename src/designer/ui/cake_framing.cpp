#include "designer/ui/cake_framing.h"

#include <engine/core/node.h>
#include <engine/render/camera.h>
#include <engine/render/screen.h>
#include <engine/ui/rect_transform.h>

#include <algorithm>
#include <array>
#include <glm/glm.hpp>

#include "app/shell_view.h"
#include "base/layout_adjusters.h"
#include "cake/layer_info.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/tier_parts.h"
#include "camera/game_camera.h"
#include "camera/game_camera_adjuster.h"

namespace {

constexpr float kLiftLimit = 2.f;
constexpr int kLiftSteps = 40;
constexpr int kFitPasses = 2;
constexpr float kFill = 0.95f;  // of the area's height or width

// Where the framed cake's box stands on screen, in -1..1 of the screen's half sizes.
struct Extent {
    float bottom = 0.f, top = 0.f, side = 0.f;
};

// The box's corners seen from the camera's resting pose with the vertical offset `lift`.
Extent Project(const std::array<glm::vec3, 8>& corners, const GameCamera& camera, float lift, float aspect) {
    const GameCamera::RestPose pose = camera.RestingPose();
    const float pitch = glm::radians(pose.pitch);
    const glm::vec3 forward{0.f, -std::sin(pitch), std::cos(pitch)};
    const glm::vec3 up{0.f, std::cos(pitch), std::sin(pitch)};
    const float d = pose.distance;
    const float t = std::tan(glm::radians(camera.camera->fieldOfView) * 0.5f);
    const glm::vec3 rig{0.f, camera.cakePosition, 0.f};
    Extent e{1e9f, -1e9f, 0.f};
    for (const glm::vec3& corner : corners) {
        const glm::vec3 r = corner - rig;
        const float z = std::max(glm::dot(r, forward) + d, 1e-4f);
        const float y = (glm::dot(r, up) - pose.pan.y - d * lift) / (z * t);
        const float x = (r.x - pose.pan.x) / (z * t * aspect);
        e.bottom = std::min(e.bottom, y);
        e.top = std::max(e.top, y);
        e.side = std::max(e.side, std::abs(x));
    }
    return e;
}

}  // namespace

void CakeAreaFraming::LateUpdate() {
    GameCamera* camera = gameCamera.get();
    if (!camera || !camera->camera || !camera->adjuster) return;
    const float canvasHeight = canvas ? canvas->rect().height : 0.f;
    if (camera->cakeDistance != framedDistance_ || camera->cakePosition != framedPosition_ ||
        engine::Screen::width() != screenWidth_ || engine::Screen::height() != screenHeight_ ||
        canvasHeight != canvasHeight_)
        Refit(*camera);
    if (camera->panOffsetY != lift_) camera->SetPanOffsetImmediately(lift_);
    if (engine::Node* preview = previewCamera.get())
        preview->transform().SetLocalPosition({0.f, -camera->distance * lift_, 0.f});
}

void CakeAreaFraming::Refit(GameCamera& camera) {
    screenWidth_ = engine::Screen::width();
    screenHeight_ = engine::Screen::height();
    canvasHeight_ = canvas ? canvas->rect().height : 0.f;
    const float canvasWidth = canvas ? canvas->rect().width : 0.f;
    framedDistance_ = camera.cakeDistance;
    framedPosition_ = camera.cakePosition;
    if (screenWidth_ <= 0 || screenHeight_ <= 0 || canvasHeight_ <= 0.f || canvasWidth <= 0.f) return;
    const float aspect = static_cast<float>(screenWidth_) / static_cast<float>(screenHeight_);
    // A won cake stands between the win view's margins: the scene's strips are gone by then.
    const glm::vec2 win = camera.WinMargins();
    const CakeArea free = camera.isWin ? CakeArea{win.y, win.x, area.side} : area;
    const float low = -1.f + 2.f * free.bottom / canvasHeight_;
    const float high = 1.f - 2.f * free.top / canvasHeight_;
    const float wide = 1.f - 2.f * free.side / canvasWidth;
    const engine::Bounds box = camera.adjuster->GetBounds();
    const glm::vec3 c = box.center, h = box.extents;
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i)
        corners[static_cast<std::size_t>(i)] =
            c + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);

    // The cake fills the area's height or width, whichever it meets first: seen from further
    // away when the area cannot hold it, from closer when it would stand small in it, with the
    // zoom limits moved alike. A view's size goes nearly as one over the distance, so a second
    // pass settles what the first leaves.
    if (high > low && wide > 0.f) {
        for (int pass = 0; pass < kFitPasses; ++pass) {
            const Extent e = Project(corners, camera, 0.f, aspect);
            const float filled = std::max((e.top - e.bottom) / (high - low), e.side / wide) / kFill;
            if (!(filled > 0.f) || !std::isfinite(filled)) break;
            camera.ScaleFramedDistance(filled);
        }
    }
    // The offset that puts the box's middle in the area's: the picture moves down as it grows.
    const float target = (low + high) * 0.5f;
    float below = -kLiftLimit, above = kLiftLimit;
    for (int step = 0; step < kLiftSteps; ++step) {
        const float mid = (below + above) * 0.5f;
        const Extent e = Project(corners, camera, mid, aspect);
        if ((e.bottom + e.top) * 0.5f > target)
            below = mid;
        else
            above = mid;
    }
    lift_ = (below + above) * 0.5f;
    framedDistance_ = camera.cakeDistance;
}

void CakeAreaFraming::RemapRefs(const engine::RefRemap& remap) {
    gameCamera.Remap(remap);
    previewCamera.Remap(remap);
    canvas.Remap(remap);
}

void FrameCakeAboveControls(engine::Node& root, CakeModel& cake, const std::string& uiName, float bottomOffset,
                            const CakeArea& cakeArea) {
    engine::Node* rig = root.FindInChildren("GameCamera");
    GameCamera* camera = rig ? rig->GetComponent<GameCamera>() : nullptr;
    engine::Node* ui = root.FindInChildren(uiName);
    if (!camera || !ui) return;
    camera->bottomOffset = bottomOffset;
    auto& area = ShellView::Stretch(ui, "CakeArea");
    area.node().SetAsFirstSibling();
    auto& focus = area.node().AddComponent<FocusRect>();
    auto& adjuster = rig->AddComponent<GameCameraAdjuster>();
    adjuster.focusRect = focus;
    adjuster.centresOpening = false;  // the area's framing below lifts the picture into it
    engine::Ref<CakeModel> model = cake;
    adjuster.cakeParts = [model] {
        GameCameraAdjuster::CakeParts parts;
        CakeModel* c = model.get();
        if (!c) return parts;
        parts.cake = &c->node();
        parts.plateParent = c->plateParent.get();
        for (const auto& layer : c->cakeLayers)
            if (layer && layer->cakeBase) parts.tierBases.push_back(&layer->cakeBase->node());
        if (!c->cakeLayers.empty() && c->cakeLayers.back() && c->cakeLayers.back()->layerInfo)
            parts.bottomShape = c->cakeLayers.back()->layerInfo->shape;
        return parts;
    };
    camera->adjuster = adjuster;
    auto& framing = rig->AddComponent<CakeAreaFraming>();
    framing.gameCamera = *camera;
    framing.area = cakeArea;
    framing.canvas = *ui->GetComponent<engine::RectTransform>();
    if (camera->camera) framing.previewCamera = camera->camera->node().FindInChildren("PreviewCamera");
}

/*
 * Measures in pixels how far the open level's cake and the near half of its plate run past the
 * free play area, and how much farther back the camera must rest to bring them in. FreePlayArea
 * derives that area from the controls' rectangles; MeasureCakeInView takes it, gathers the drawn
 * meshes' world points, projects them and fills a CakeInView. FramingProblems and FramingFigures
 * work from that record alone and do not read the scene again. The live camera is only read: a
 * step back is tried by shifting the points, not the eye.
 */
#include "content/framing_check.h"

#include <engine/core/node.h>
#include <engine/core/transform.h>
#include <engine/render/camera.h>
#include <engine/render/mesh.h>
#include <engine/render/mesh_renderer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "camera/game_camera.h"
#include "camera/game_camera_adjuster.h"
#include "dev/dev_probe.h"

namespace content {
namespace {

// The farthest step back worth looking for: past it the cake is a speck, and the content is at
// fault, not the camera's distance.
constexpr float kFarthestStepBack = 3.f;
// Each search halves the span, so 24 of them narrow 3 units to about 0.0000002.
constexpr int kStepBackSearches = 24;

// The length test comes first: the subtraction is unsigned and would wrap round for a path shorter
// than the tail.
bool EndsWith(const std::string& path, const std::string& tail) {
    return path.size() >= tail.size() &&
           path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
}

// The points of every shown mesh under `root`, in the world, those under `skip` and those of the
// number labels left out.
std::vector<glm::vec3> ShownPoints(const engine::Node& root, const engine::Node* skip,
                                   const GameCameraAdjuster& adjuster) {
    std::vector<glm::vec3> points;
    for (const auto* r : root.GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::Node* parent = r->node().parent();
        if (!r->mesh() || !r->enabled() || !r->node().activeInHierarchy() ||
            (skip && r->node().IsChildOf(*skip)) ||
            (parent && adjuster.carriesNumberLabel && adjuster.carriesNumberLabel(*parent)))
            continue;
        const glm::mat4& world = r->node().transform().localToWorld();
        for (const glm::vec3& v : r->mesh()->vertices())
            points.push_back(glm::vec3(world * glm::vec4(v, 1.f)));
    }
    return points;
}

// The screen box of `points` seen from the eye moved by `shift`; empty without points.
engine::Rect ScreenBox(const engine::Camera& eye, const std::vector<glm::vec3>& points,
                       glm::vec3 shift) {
    if (points.empty()) return {};
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& p : points) {
        // Moving the points by -shift gives the same picture as moving the eye by +shift, as long
        // as the eye does not turn.
        const glm::vec2 at(eye.WorldToScreenPoint(p - shift));
        lo = glm::min(lo, at);
        hi = glm::max(hi, at);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// How far `box` reaches past each side of `area` that is checked (left, right, bottom), in pixels.
glm::vec3 Cut(const engine::Rect& box, const engine::Rect& area) {
    // Positive is a cut, negative is room to spare: a box from -20 to 1050 in an area from 0 to
    // 1080 gives 20 on the left and -30 on the right.
    return {area.x - box.x, box.xMax() - area.xMax(), area.y - box.y};
}

// Strictly below the tolerance, while CutText reports from the tolerance up, so the two agree on a
// cut of exactly that size.
bool Inside(const engine::Rect& box, const engine::Rect& area) {
    const glm::vec3 cut = Cut(box, area);
    return std::max({cut.x, cut.y, cut.z}) < kCutTolerance;
}

std::string CutText(const char* what, const engine::Rect& box, const engine::Rect& area) {
    if (box.width <= 0.f && box.height <= 0.f) return {};  // nothing to show
    const glm::vec3 cut = Cut(box, area);
    std::vector<std::string> sides;
    if (cut.x >= kCutTolerance) sides.push_back(fmt::format("{:.0f} px past the left side", cut.x));
    if (cut.y >= kCutTolerance)
        sides.push_back(fmt::format("{:.0f} px past the right side", cut.y));
    if (cut.z >= kCutTolerance)
        sides.push_back(fmt::format("{:.0f} px under the palette strip", cut.z));
    if (sides.empty()) return {};
    std::string text = fmt::format("{} runs {}", what, sides[0]);
    for (std::size_t i = 1; i < sides.size(); ++i)
        text += (i + 1 == sides.size() ? " and " : ", ") + sides[i];
    return text;
}

}  // namespace

bool FreePlayArea(const std::vector<DevUiNode>& nodes, glm::vec2 screen, engine::Rect& area) {
    // The highest top edge of strip and banner wins, and the lowest foot of the buttons: tops at
    // 300 and 120 with buttons at 1800 leave 300 to 1800. The -1 stays when neither strip nor
    // banner is found.
    float bottom = -1.f, top = screen.y;
    for (const auto& n : nodes) {
        if (EndsWith(n.path, "/Controls/DecorsList") || EndsWith(n.path, "HouseAds/Banner"))
            bottom = std::max(bottom, n.rect.yMax());
        else if (EndsWith(n.path, "/BackButton") || EndsWith(n.path, "/FullViewButton"))
            top = std::min(top, n.rect.y);
    }
    if (bottom < 0.f) return false;
    area = {0.f, bottom, screen.x, std::max(0.f, top - bottom)};
    return true;
}

// The view is written only once a cake with shown points is found, so a false return leaves it as
// it was.
bool MeasureCakeInView(const engine::Rect& area, CakeInView& view) {
    GameCamera* camera = GameCamera::instance();
    if (!camera || !camera->camera || !camera->adjuster || !camera->adjuster->cakeParts)
        return false;
    const engine::Camera& eye = *camera->camera;
    const GameCameraAdjuster& adjuster = *camera->adjuster;
    const auto parts = adjuster.cakeParts();
    if (!parts.cake) return false;
    const auto tiers = ShownPoints(*parts.cake, parts.plateParent, adjuster);
    if (tiers.empty()) return false;
    std::vector<glm::vec3> plate;
    if (parts.plateParent) plate = ShownPoints(*parts.plateParent, nullptr, adjuster);
    // The plate's front: its points no deeper than its middle, so its rim from side to side.
    if (!plate.empty()) {
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const glm::vec3& p : plate) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // Depth from the eye decides what is front, so the split follows the camera and not the
        // plate's own axes.
        const float middle = eye.WorldToScreenPoint((lo + hi) * 0.5f).z;
        std::erase_if(plate,
                      [&](const glm::vec3& p) { return eye.WorldToScreenPoint(p).z > middle; });
    }

    view.area = area;
    view.distance = camera->distance;
    view.tiers = ScreenBox(eye, tiers, {});
    view.plateFront = ScreenBox(eye, plate, {});
    const auto fits = [&](glm::vec3 shift) {
        return Inside(ScreenBox(eye, tiers, shift), area) &&
               (plate.empty() || Inside(ScreenBox(eye, plate, shift), area));
    };
    view.stepBack = 0.f;
    if (fits({})) return true;
    // Resting farther moves the eye back along its pivot's axis, and down with the banner's room,
    // which lowers the eye in proportion to its distance.
    const engine::Node* pivot = eye.node().parent();
    if (!pivot) return true;
    const glm::vec3 back = pivot->transform().TransformVector({0.f, camera->panOffsetY, -1.f});
    // The search keeps near as a step that fails and far as one that fits. It relies on the fit
    // lasting once it is reached, so the farthest step is tested beforehand.
    float near = 0.f, far = kFarthestStepBack;
    if (!fits(back * far)) {
        view.stepBack = -1.f;  // no distance brings it in
        return true;
    }
    for (int i = 0; i < kStepBackSearches; ++i) {
        const float mid = (near + far) * 0.5f;
        (fits(back * mid) ? far : near) = mid;
    }
    // far was tested and fits; the last mid may have failed.
    view.stepBack = far;
    return true;
}

std::vector<std::string> FramingProblems(const CakeInView& view) {
    std::vector<std::string> problems;
    for (std::string text : {CutText("the cake", view.tiers, view.area),
                             CutText("the plate's front", view.plateFront, view.area)})
        if (!text.empty()) problems.push_back(std::move(text));
    if (problems.empty()) return problems;
    if (view.stepBack > 0.f)
        problems.push_back(fmt::format(
            "resting {:.3f} farther (a cameraOffset that much larger) brings the cake into view",
            view.stepBack));
    else
        problems.push_back("no resting distance brings the cake into view");
    return problems;
}

std::string FramingFigures(const CakeInView& view) {
    // The signs are the reverse of Cut's: a box starting 20 px left of the area shows -20 here.
    // The top is listed although Cut does not check it.
    const auto room = [&](const engine::Rect& box) {
        return fmt::format("{:.0f} {:.0f} {:.0f} {:.0f}", box.x - view.area.x,
                           view.area.xMax() - box.xMax(), box.y - view.area.y,
                           view.area.yMax() - box.yMax());
    };
    return fmt::format("tiers {}, plate front {}, distance {:.3f}, steps back {:.3f}",
                       room(view.tiers), room(view.plateFront), view.distance, view.stepBack);
}

}  // namespace content

#include "dev/level_solver.h"

#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <engine/physics/collider.h>
#include <engine/physics/physics_world.h>
#include <engine/render/camera.h>
#include <engine/render/screen.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/scroll_rect.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/outline_object.h"
#include "cake/live/tier_parts.h"
#include "camera/game_camera.h"
#include "camera/touch/touch_manager.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/palette/hc_decors_list.h"
#include "dev/dev_driver.h"

namespace {

// Pixels between the points of the screen where a tap is tried.
constexpr int kGridStep = 8;
// Points of a part at most that are offered to the UI's test before the part counts as under it.
constexpr std::size_t kUiTries = 16;
// A palette card is tapped only when this share of it is inside the strip's view.
constexpr float kCardInView = 0.3f;
constexpr int kEntryFrames = 12;      // for a tapped card to become the selection
constexpr int kMaxStripScrolls = 16;  // drags of the strip to bring a card into view
constexpr float kStripDragSeconds = 0.4f;
constexpr float kCameraDragSeconds = 0.35f;
constexpr int kHoldFrames = 10;      // still, at the end of a turning drag
constexpr int kMaxRestFrames = 240;  // for the camera to come to rest after a drag
// The turns tried when nothing answers from here: steps round the cake (a share of the screen
// width each), then the same from above and from below.
constexpr int kTurnSteps = 9;
constexpr float kTurnShare = 0.22f;
constexpr float kTiltShare = 0.12f;
constexpr int kTiltSteps[] = {0, 1, 1, 1, -1, -1, -1, -1, -1, -1, 1, 1, 1};
// Nearer than this share of the whole cake's distance, the view no longer holds the whole cake.
constexpr float kWholeCakeShare = 0.95f;
// When the whole cake's view reaches nothing, the same round again from nearer, as shares of that
// distance: a part that shows only as a sliver between others from afar is tapped from close by.
constexpr float kNearerShares[] = {0.6f, 0.f};
constexpr int kMaxWheelSteps = 80;

engine::Rect ScreenRect(const engine::Node& node) {
    const auto* rect = node.GetComponent<engine::RectTransform>();
    return rect ? rect->screenRectTopLeft(static_cast<float>(engine::Screen::height()))
                : engine::Rect{};
}

// The piece of `part` that `node` belongs to, or null when the part is not made of pieces.
const engine::Node* PieceOf(const OutlineObject& part, const engine::Node& node) {
    if (!part.HasChildren()) return nullptr;
    for (const engine::Node* n = &node; n; n = n->parent())
        for (const auto& c : part.children())
            if (c && &c->node() == n) return n;
    return nullptr;
}

std::string PathBelow(const engine::Node& node, const engine::Node& root) {
    std::string path = node.name();
    for (const engine::Node* n = node.parent(); n && n != &root; n = n->parent())
        path = n->name() + "/" + path;
    return path;
}

bool StillOutlined(const OutlineObject& part, const engine::Node& colliderNode) {
    if (!part.isOutline()) return false;
    const engine::Node* piece = PieceOf(part, colliderNode);
    return !piece || part.IsPartOutlined(piece);
}

std::vector<engine::RaycastHit> SortedHits(engine::PhysicsWorld& physics, const engine::Ray& ray) {
    auto hits = physics.RaycastAll(ray);
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& x, const auto& y) { return x.distance < y.distance; });
    return hits;
}

}  // namespace

LevelSolver::LevelSolver(DevDriver& dev, HCSilhouetteEditor& editor, HCDecorsList& list)
    : dev_(dev), editor_(&editor), list_(&list) {}

std::optional<LevelSolver::Fill> LevelSolver::Check(int before) const {
    if (!open()) return Fill::Closed;
    if (list_->RemainingPieces() < before || editor_->isCompleted) return Fill::Done;
    return std::nullopt;
}

bool LevelSolver::SelectEntry(int index) {
    for (int attempt = 0; attempt < kMaxStripScrolls && open(); ++attempt) {
        HCListItem* entry = list_->item(index);
        if (!entry || entry->count() <= 0) return false;
        if (entry->isSelected()) return true;
        engine::ScrollRect* scroll = list_->scrollRect.get();
        const engine::Rect card = ScreenRect(entry->node());
        const engine::Rect view = scroll ? ScreenRect(scroll->viewRect().node()) : card;
        const float margin = card.width * kCardInView;
        const float x = card.center().x;
        if (x >= view.x + margin && x <= view.xMax() - margin) {
            dev_.Tap(card.center());
            dev_.Step(kEntryFrames);
            continue;
        }
        // Bring it nearer the middle of the strip, as a finger would: a slow drag that does not
        // fling.
        const float shift = std::clamp(view.center().x - x, -0.6f * view.width, 0.6f * view.width);
        const glm::vec2 from{view.center().x - shift * 0.5f, view.center().y};
        dev_.Drag(from, from + glm::vec2(shift, 0.f), kStripDragSeconds);
        dev_.Step(kEntryFrames);
    }
    HCListItem* entry = open() ? list_->item(index) : nullptr;
    return entry && entry->isSelected();
}

LevelSolver::View LevelSolver::Scan() const {
    View out;
    GameCamera* camera = GameCamera::instance();
    engine::PhysicsWorld* physics = engine::PhysicsWorld::current();
    if (!camera || !camera->camera || !physics || !open() || !editor_->cakeModel) return out;
    // What a finger meets at each point of a grid over the screen, as the level's own touch
    // test sees it, gathered by the outlined part that answers there.
    struct Reached {
        int number = 0;
        std::vector<glm::vec2> points;
    };
    std::map<const engine::Collider*, Reached> reached;
    std::vector<const engine::Collider*> order;
    const int w = engine::Screen::width(), h = engine::Screen::height();
    for (int y = kGridStep / 2; y < h; y += kGridStep)
        for (int x = kGridStep / 2; x < w; x += kGridStep) {
            const glm::vec2 at{static_cast<float>(x), static_cast<float>(y)};
            const engine::Ray ray = camera->camera->ScreenPointToRay(at);
            engine::RaycastHit hit;
            if (!physics->Raycast(ray, hit) || !hit.collider) continue;
            const engine::Collider* c = hit.collider;
            // Through a click-through topping a touch reaches the base below it.
            if (const CakeTopping* topping = hit.node().GetComponentInParent<CakeTopping>();
                topping && topping->clickThrough)
                for (const auto& behind : SortedHits(*physics, ray))
                    if (behind.collider && behind.node().GetComponentInParent<CakeBase>()) {
                        c = behind.collider;
                        break;
                    }
            if (auto known = reached.find(c); known != reached.end()) {
                if (known->second.number > 0) known->second.points.push_back(at);
                continue;
            }
            Reached& entry = reached[c];
            if (!c->enabled() || c->node().tag() == "Number") continue;
            const OutlineObject* part = c->node().GetComponentInParent<OutlineObject>();
            if (!part || !StillOutlined(*part, c->node())) continue;
            // The number is the whole part's: the nearest node above the collider that has one.
            for (const engine::Node* n = &c->node(); n && !entry.number; n = n->parent())
                entry.number = editor_->GetColorNumber(n);
            if (entry.number <= 0) continue;
            entry.points.push_back(at);
            order.push_back(c);
        }
    // For each part, the point nearest the middle of where it shows that a finger can press
    // without pressing the palette or a button instead. Asking the UI is what costs, so it is
    // asked only of these few points.
    for (const engine::Collider* c : order) {
        Reached& r = reached[c];
        glm::vec2 middle{0.f};
        for (glm::vec2 p : r.points) middle += p;
        middle /= static_cast<float>(r.points.size());
        std::stable_sort(r.points.begin(), r.points.end(), [&](glm::vec2 a, glm::vec2 b) {
            return glm::distance(a, middle) < glm::distance(b, middle);
        });
        const std::size_t stride = std::max<std::size_t>(1, r.points.size() / kUiTries);
        for (std::size_t i = 0; i < r.points.size(); i += stride)
            if (!TouchManager::IsPointerOverUIObject(glm::vec3(r.points[i], 0.f))) {
                out[r.number].push_back(r.points[i]);
                break;
            }
    }
    return out;
}

std::optional<LevelSolver::Fill> LevelSolver::TapTargets(int number,
                                                         const std::vector<glm::vec2>& targets,
                                                         int before, int most) {
    // Every part found from this view is tapped while the entry stays selected: the view does
    // not move between taps, so one search serves them all.
    std::optional<Fill> result;
    for (glm::vec2 at : targets) {
        dev_.Tap(dev_.FromEngine(at));
        const std::optional<Fill> done = Check(before);
        if (!done) continue;
        if (*done == Fill::Closed || editor_->isCompleted) return done;
        result = done;
        if (before - list_->RemainingPieces() >= most) break;
        const HCListItem* entry = list_->item(number - 1);
        if (!entry || entry->count() <= 0 || !entry->isSelected()) break;
    }
    return result;
}

std::optional<LevelSolver::Fill> LevelSolver::FillFromHere(int before, int most, int only) {
    const View view = Scan();
    for (int index = 0; open() && index < static_cast<int>(list_->items().size()); ++index) {
        if (only >= 0 && index != only) continue;
        const HCListItem* entry = list_->item(index);
        if (!entry || entry->count() <= 0) continue;
        const auto found = view.find(index + 1);
        if (found == view.end() || found->second.empty()) continue;
        const bool wasSelected = entry->isSelected();
        if (!SelectEntry(index)) continue;
        // Selecting may have scrolled the strip or lifted its card over a point: look again.
        const std::vector<glm::vec2>* targets = &found->second;
        View now;
        if (!wasSelected) {
            now = Scan();
            const auto again = now.find(index + 1);
            if (again == now.end()) continue;
            targets = &again->second;
        }
        if (auto done = TapTargets(index + 1, *targets, before, most)) return done;
    }
    // A background without a model of its own answers in the sky.
    const int background = open() && (only < 0 || only == list_->IndexOfBackground()) ? list_->IndexOfBackground() : -1;
    const HCListItem* entry = background >= 0 ? list_->item(background) : nullptr;
    if (entry && entry->count() > 0 && SelectEntry(background)) return TapSky(before);
    return std::nullopt;
}

std::optional<LevelSolver::Fill> LevelSolver::TapSky(int before) {
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    for (glm::vec2 at : {glm::vec2{w * 0.5f, h * 0.8f}, glm::vec2{w * 0.1f, h * 0.55f},
                         glm::vec2{w * 0.9f, h * 0.55f}}) {
        if (TouchManager::IsPointerOverUIObject(glm::vec3(at, 0.f))) continue;
        dev_.Tap(dev_.FromEngine(at));
        if (auto done = Check(before)) return done;
    }
    return std::nullopt;
}

void LevelSolver::DragCamera(glm::vec2 delta) {
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    // From the middle of the scene, between the buttons above and the palette below.
    const glm::vec2 from = glm::vec2(w * 0.5f, h * 0.45f) - delta * 0.5f;
    // The finger stops before it lifts, so the cake does not coast on.
    const int moves = static_cast<int>(std::lround(kCameraDragSeconds / DevDriver::kStepSeconds));
    dev_.Touch(0, engine::InputEvent::Kind::TouchDown, dev_.FromEngine(from));
    for (int i = 1; i <= moves; ++i)
        dev_.Touch(
            0, engine::InputEvent::Kind::TouchMove,
            dev_.FromEngine(from + delta * (static_cast<float>(i) / static_cast<float>(moves))));
    for (int i = 0; i < kHoldFrames; ++i)
        dev_.Touch(0, engine::InputEvent::Kind::TouchMove, dev_.FromEngine(from + delta));
    dev_.Touch(0, engine::InputEvent::Kind::TouchUp, dev_.FromEngine(from + delta));
    WaitForRest();
}

void LevelSolver::WaitForRest() {
    GameCamera* camera = GameCamera::instance();
    if (!camera) return;
    glm::vec3 last = camera->angles;
    float lastDistance = camera->distance;
    int still = 0;
    dev_.RunUntil(
        [&] {
            GameCamera* c = GameCamera::instance();
            if (!c) return true;
            const bool moved = glm::length(c->angles - last) > 0.02f ||
                               std::abs(c->distance - lastDistance) > 1e-4f;
            last = c->angles;
            lastDistance = c->distance;
            still = moved ? 0 : still + 1;
            return still >= 3;
        },
        kMaxRestFrames);
}

std::vector<std::string> LevelSolver::Uncolored(int number) const {
    std::vector<std::string> out;
    if (!open() || !editor_->cakeModel) return out;
    engine::Scene* scene = editor_->cakeModel->node().scene();
    if (!scene) return out;
    for (engine::Node* root : scene->roots())
        for (const engine::Collider* c : root->GetComponentsInChildren<engine::Collider>()) {
            if (c->node().tag() == "Number") continue;
            const OutlineObject* part = c->node().GetComponentInParent<OutlineObject>();
            if (!part || !StillOutlined(*part, c->node())) continue;
            int shown = 0;
            for (const engine::Node* n = &c->node(); n && !shown; n = n->parent())
                shown = editor_->GetColorNumber(n);
            if (shown != number) continue;
            // Named by its path below the cake, so that one of many alike can be told apart,
            // with what a sight line from the camera to its middle meets first.
            std::string seen = PathBelow(c->node(), editor_->cakeModel->node());
            GameCamera* camera = GameCamera::instance();
            engine::PhysicsWorld* physics = engine::PhysicsWorld::current();
            if (camera && camera->camera && physics) {
                const glm::vec3 eye = camera->camera->node().transform().position();
                const glm::vec3 middle = c->bounds().center;
                engine::RaycastHit hit;
                if (physics->Raycast({eye, glm::normalize(middle - eye)}, hit) && hit.collider &&
                    hit.collider != c)
                    seen += " behind " + PathBelow(hit.node(), editor_->cakeModel->node());
            }
            out.push_back(seen);
        }
    return out;
}

LevelSolver::Fill LevelSolver::FillOne(int most) { return Search(most, -1); }

LevelSolver::Fill LevelSolver::FillEntry(int index) {
    if (!open()) return Fill::Closed;
    const HCListItem* entry = list_->item(index);
    if (!entry || entry->count() <= 0 || !SelectEntry(index)) return Fill::Unreachable;
    return Search(1, index);
}

std::optional<LevelSolver::Fill> LevelSolver::LookRound(int before, int most, int only) {
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    // Round the cake at the present tilt, then at tilts a step apart up to one end of the
    // camera's range, across to the other end and back.
    for (int tilt : kTiltSteps) {
        if (tilt != 0) DragCamera({0.f, h * kTiltShare * static_cast<float>(tilt)});
        for (int step = 0; step < kTurnSteps; ++step) {
            DragCamera({w * kTurnShare, 0.f});
            if (auto done = Check(before)) return done;
            if (auto done = FillFromHere(before, most, only)) return done;
        }
    }
    return open() ? std::nullopt : std::optional<Fill>(Fill::Closed);
}

float LevelSolver::WholeCakeDistance() {
    const GameCamera* camera = GameCamera::instance();
    return camera && camera->distanceMinModifier > 0.f
               ? camera->minDistance / camera->distanceMinModifier
               : 0.f;
}

bool LevelSolver::ShowWholeCake() {
    const GameCamera* camera = GameCamera::instance();
    if (!camera || camera->destDistance >= WholeCakeDistance() * kWholeCakeShare) return false;
    const std::optional<DevUiNode> button = dev_.FindNode("FullViewButton");
    if (!button || !button->interactable) return false;
    dev_.Tap(dev_.RectFromEngine(button->rect).center());
    WaitForRest();
    return open();
}

bool LevelSolver::ComeNearer(float share) {
    GameCamera* camera = GameCamera::instance();
    if (!camera) return false;
    const float goal = std::max(camera->minDistance, WholeCakeDistance() * share);
    if (camera->destDistance <= goal) return false;
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    const glm::vec2 middle = dev_.FromEngine({w * 0.5f, h * 0.55f});
    for (int i = 0; i < kMaxWheelSteps && open(); ++i) {
        GameCamera* c = GameCamera::instance();
        if (!c || c->destDistance <= goal + 1e-4f) break;
        const float was = c->destDistance;
        dev_.Wheel(middle, 1.f);
        WaitForRest();
        if (GameCamera* after = GameCamera::instance(); !after || after->destDistance >= was) break;
    }
    return open();
}

LevelSolver::Fill LevelSolver::Search(int most, int only) {
    if (!open()) return Fill::Closed;
    const int before = list_->RemainingPieces();
    if (auto done = FillFromHere(before, most, only)) return *done;
    // Seen from nearer than the whole cake (after a hint, or a pinch), much of it is out of
    // sight: first back to the whole cake, as the full-view button shows it.
    if (ShowWholeCake())
        if (auto done = FillFromHere(before, most, only)) return *done;
    if (auto done = LookRound(before, most, only)) return *done;
    for (float share : kNearerShares) {
        if (!ComeNearer(share)) continue;
        if (auto done = FillFromHere(before, most, only)) return *done;
        if (auto done = LookRound(before, most, only)) return *done;
    }
    return open() ? Fill::Unreachable : Fill::Closed;
}

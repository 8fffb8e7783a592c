/*
 * Lays copies of a source node along a circle, a regular polygon or a sampled curve, and draws the
 * first two as line outlines. A placement clears the placer's children, turns each index into an
 * angle, fraction or distance, asks the shape for a point and facing there, and instantiates the
 * source. Spaced runs share one counting rule. The curve answers from samples, so its points must
 * be set first; setting them resamples and then notifies an enabled path placer, which lays its
 * copies again.
 */
#include "designer/tools/object_placers.h"

#include <engine/core/math.h>
#include <engine/core/node.h>
#include <engine/render/line_renderer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

namespace {

constexpr int kCircleOutlineSegments = 36;
const engine::Color kOutlineGreen{0.f, 1.f, 0.f, 1.f};
constexpr float kOutlineWidth = 0.01f;
// A spaced run never lays more copies than this, however small its spacing.
constexpr int kMaxSpacedCopies = 1000;

// How many copies a run from `from`, every `spacing`, lays while it stays below `to`. Counted
// rather than stepped, so a spacing too small to move the distance still ends, and capped so a
// slip of the author's hand cannot flood the scene.
int SpacedCopies(float from, float to, float spacing) {
    // The negated test also turns away NaN. Empty and reversed runs give 0, so a circle of radius
    // 0 stops here, before its circumference is used as a divisor.
    if (!(spacing > 0.f) || !std::isfinite(from) || !std::isfinite(to) || !(to > from)) return 0;
    // The start counts and the end does not: 0 to 10 every 3 gives 4 copies, at 0, 3, 6 and 9,
    // while 0 to 9 gives 3.
    const double steps = std::ceil((static_cast<double>(to) - from) / spacing);
    // Capped while still a double, because converting a value too large for int is undefined.
    return static_cast<int>(std::min(steps, static_cast<double>(kMaxSpacedCopies)));
}

void PlaceCopy(engine::Node& placer, const engine::Node& source, glm::vec3 point, glm::vec3 normal, int number) {
    engine::Node& copy = engine::Instantiate(source, &placer);
    copy.transform().SetPosition(point);
    copy.transform().SetForward(normal);
    copy.SetName(fmt::format("{}_{}", source.name(), number));
}

void Draw(engine::Node& node, const std::vector<glm::vec3>& outline, bool shown) {
    auto* line = node.GetComponent<engine::LineRenderer>();
    if (!shown) {
        // Hiding never adds a renderer; an existing one is kept, disabled, for the next showing.
        if (line) line->SetEnabled(false);
        return;
    }
    if (!line) line = &node.AddComponent<engine::LineRenderer>();
    line->SetEnabled(true);
    // The outlines are in the placer's own space, so the line has to follow its transform.
    line->useWorldSpace = false;
    line->SetWidth(kOutlineWidth);
    line->SetColor(kOutlineGreen);
    line->SetPositions(outline);
}

}  // namespace

// The loop ends only because each child is gone at once; with deferred destruction childCount
// would not fall. The source must therefore not be a child of the placer, or it is destroyed
// before it can be copied.
void ObjectPlacers::DestroyObjects(engine::Node& placer) {
    while (placer.childCount() > 0) engine::DestroyImmediate(placer.child(static_cast<int>(placer.childCount()) - 1));
}

// --- circle ---

void CircleObjectsPlacer::GetPointAndNormal(float angle, glm::vec3& point, glm::vec3& normal) const {
    const engine::Transform& t = node().transform();
    // Angle 0 lies on the placer's local +X, a quarter turn on +Z.
    point = t.TransformPoint({std::cos(angle) * radius, 0.f, std::sin(angle) * radius});
    normal = t.TransformDirection({std::cos(angle), 0.f, std::sin(angle)});
}

void CircleObjectsPlacer::PlaceObjects() {
    ObjectPlacers::DestroyObjects(node());
    if (!sourceObject) return;
    glm::vec3 point, normal;
    int number = 0;
    if (mode == PlacingMode::Count) {
        // A count of 4 gives 0, 90, 180 and 270 degrees; the full turn is left out because it
        // would land on the first copy. With a count of 0 the division is never reached.
        for (int i = 0; i < count; ++i) {
            GetPointAndNormal(TWO_PI / static_cast<float>(count) * static_cast<float>(i), point, normal);
            PlaceCopy(node(), *sourceObject, point, normal, number++);
        }
        return;
    }
    const float circumference = radius * TWO_PI;
    // Ending one spacing early keeps the last copy off the first: circumference 10 and spacing 3
    // give 0, 3 and 6, with a closing gap of 4.
    for (int i = 0, n = SpacedCopies(0.f, circumference - spacing, spacing); i < n; ++i) {
        const float s = spacing * static_cast<float>(i);
        GetPointAndNormal(s * TWO_PI / circumference, point, normal);
        PlaceCopy(node(), *sourceObject, point, normal, number++);
    }
}

std::vector<glm::vec3> CircleObjectsPlacer::Outline() const {
    std::vector<glm::vec3> out;
    // 36 segments need 37 points; the last repeats the first to close the line.
    for (int i = 0; i <= kCircleOutlineSegments; ++i) {
        const float a = TWO_PI * static_cast<float>(i) / kCircleOutlineSegments;
        out.push_back({std::cos(a) * radius, 0.f, std::sin(a) * radius});
    }
    return out;
}

void CircleObjectsPlacer::DrawOutline(bool shown) { Draw(node(), Outline(), shown); }

// --- polygon ---

glm::vec3 PolygonObjectsPlacer::Corner(int k) const {
    const float n = static_cast<float>(sides);
    // The half step turns the shape so that its last side, from corner sides - 1 to corner 0,
    // faces local +Z. A square has corners at 45, 135, 225 and 315 degrees from +Z.
    const float phi = glm::pi<float>() / n + TWO_PI / n * static_cast<float>(k);
    return {std::sin(phi) * radius, 0.f, std::cos(phi) * radius};
}

void PolygonObjectsPlacer::GetPointAndNormal(float t, glm::vec3& point, glm::vec3& normal) const {
    t = std::clamp(t, 0.f, 1.f);
    const float n = static_cast<float>(sides);
    // For a square, t = 0.375 gives 1.5, so the side runs from corner 1 to corner 2 and f is 0.5.
    int a = static_cast<int>(std::floor(t * n));
    int b = static_cast<int>(std::ceil(t * n));
    // Exactly on a corner floor and ceil agree, and the side starting there is taken. At t = 1 no
    // side follows: b stays at sides, f becomes 0 and the point is corner 0 again.
    if (a == b) b = a + 1;
    b = std::min(b, sides);
    const float from = static_cast<float>(a) / n, to = static_cast<float>(b) / n;
    const float f = to > from ? std::clamp((t - from) / (to - from), 0.f, 1.f) : 0.f;
    const glm::vec3 ca = Corner(a), cb = Corner(b);
    const engine::Transform& tr = node().transform();
    point = tr.TransformPoint(ca + (cb - ca) * f);
    // The middle of a side, seen from the centre, is perpendicular to that side. Its length is
    // that distance, not 1.
    normal = tr.TransformDirection((ca + cb) * 0.5f);
}

void PolygonObjectsPlacer::PlaceObjects() {
    ObjectPlacers::DestroyObjects(node());
    if (!sourceObject || sides < 3 || radius <= 0.f) return;
    glm::vec3 point, normal;
    int number = 0;
    if (mode == PlacingMode::Count) {
        for (int i = 0; i < count; ++i) {
            GetPointAndNormal(1.f / static_cast<float>(count) * static_cast<float>(i), point, normal);
            PlaceCopy(node(), *sourceObject, point, normal, number++);
        }
        return;
    }
    // Each side is a chord of 2 * radius * sin(pi / sides); a square of radius 1 has a perimeter
    // of about 5.66.
    const float perimeter = 2.f * static_cast<float>(sides) * radius * std::sin(glm::pi<float>() / static_cast<float>(sides));
    for (int i = 0, n = SpacedCopies(offset, perimeter, spacing); i < n; ++i) {
        const float d = offset + spacing * static_cast<float>(i);
        GetPointAndNormal(d / perimeter, point, normal);
        PlaceCopy(node(), *sourceObject, point, normal, number++);
    }
}

std::vector<glm::vec3> PolygonObjectsPlacer::Outline() const {
    std::vector<glm::vec3> out;
    for (int k = 0; k <= sides; ++k) out.push_back(Corner(k));
    return out;
}

void PolygonObjectsPlacer::DrawOutline(bool shown) { Draw(node(), sides >= 3 ? Outline() : std::vector<glm::vec3>{}, shown); }

// --- the path ---

void BezierPath::SetPoints(std::vector<glm::vec3> points) {
    points_ = std::move(points);
    // Sampling comes before the event, since listeners read the length and points from inside it.
    Sample();
    OnModified.Invoke();
}

void BezierPath::Sample() {
    samples_.clear();
    distances_.clear();
    length_ = 0.f;
    // Neighbouring segments share an anchor: 7 points make 2 segments. Points that do not complete
    // a segment are ignored, and fewer than 4 leave the path empty with length 0.
    const int segments = points_.size() >= 4 ? static_cast<int>((points_.size() - 1) / 3) : 0;
    for (int s = 0; s < segments; ++s) {
        const glm::vec3 p0 = points_[3 * s], p1 = points_[3 * s + 1], p2 = points_[3 * s + 2], p3 = points_[3 * s + 3];
        // Later segments skip their first sample, which is the previous segment's last; two
        // segments give 65 + 64 = 129 samples.
        for (int i = s == 0 ? 0 : 1; i <= kSamplesPerSegment; ++i) {
            const float t = static_cast<float>(i) / kSamplesPerSegment, u = 1.f - t;
            samples_.push_back(u * u * u * p0 + 3.f * u * u * t * p1 + 3.f * u * t * t * p2 + t * t * t * p3);
        }
    }
    // Steps are even in t, not in length, so the running distance is stored for each sample.
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        if (i > 0) length_ += glm::distance(samples_[i - 1], samples_[i]);
        distances_.push_back(length_);
    }
}

float BezierPath::Wrap(float distance) const {
    if (length_ <= 0.f) return 0.f;
    // fmod keeps the sign, so on a length of 10 a distance of -2 becomes 8; 10 itself becomes 0.
    const float d = std::fmod(distance, length_);
    return d < 0.f ? d + length_ : d;
}

std::pair<int, float> BezierPath::Locate(float distance) const {
    const float d = Wrap(distance);
    const auto it = std::upper_bound(distances_.begin(), distances_.end(), d);
    // Needs at least two samples, which callers check first. With distances 0, 2, 5 and d = 3 the
    // result is step 1, a third of the way along.
    const int i = std::clamp(static_cast<int>(it - distances_.begin()) - 1, 0, static_cast<int>(samples_.size()) - 2);
    const float span = distances_[i + 1] - distances_[i];
    return {i, span > 0.f ? (d - distances_[i]) / span : 0.f};
}

glm::vec3 BezierPath::Tangent(int step) const {
    const glm::vec3 d = samples_[step + 1] - samples_[step];
    // Normalizing a zero-length step would give NaN, so coinciding samples count as heading along
    // +Z.
    return glm::length(d) > 0.f ? glm::normalize(d) : glm::vec3(0.f, 0.f, 1.f);
}

glm::vec3 BezierPath::GetPointAtDistance(float distance) const {
    if (samples_.size() < 2) return samples_.empty() ? glm::vec3(0.f) : samples_.front();
    const auto [i, f] = Locate(distance);
    return node().transform().TransformPoint(samples_[i] + (samples_[i + 1] - samples_[i]) * f);
}

glm::vec3 BezierPath::GetNormalAtDistance(float distance) const {
    if (samples_.size() < 2) return {1.f, 0.f, 0.f};
    const auto [i, f] = Locate(distance);
    const glm::vec3 tangent = Tangent(i);
    // In the path's horizontal plane: the tangent turned a quarter to its right.
    return node().transform().TransformDirection(glm::normalize(glm::cross(glm::vec3(0.f, 1.f, 0.f), tangent)));
}

glm::quat BezierPath::GetRotationAtDistance(float distance) const {
    if (samples_.size() < 2) return glm::quat(1.f, 0.f, 0.f, 0.f);
    const auto [i, f] = Locate(distance);
    return glm::quatLookAtLH(node().transform().TransformDirection(Tangent(i)), glm::vec3(0.f, 1.f, 0.f));
}

void PathObjectsPlacer::OnEnable() {
    // Start can call this while still subscribed; without the removal one change would place the
    // copies twice. The removal goes through subscribed_, because pathCreator may by now name
    // another path.
    if (subscribed_ && subscription_) subscribed_->OnModified.Remove(subscription_);
    subscription_ = {};
    subscribed_ = pathCreator;
    if (pathCreator) subscription_ = pathCreator->OnModified.Add([this] { PlaceObjects(); }, this);
}

void PathObjectsPlacer::Start() {
    if (subscribed_ != pathCreator) OnEnable();
}

void PathObjectsPlacer::OnDisable() {
    // The handler captures this placer, so it must not stay on the path once the placer is
    // disabled.
    if (subscribed_ && subscription_) subscribed_->OnModified.Remove(subscription_);
    subscription_ = {};
    subscribed_ = {};
}

void PathObjectsPlacer::PlaceObjects() {
    ObjectPlacers::DestroyObjects(node());
    if (!sourceObject || !pathCreator) return;
    // A path of length 10 with startOffset 1 and spacing 3 gets copies at 1, 4 and 7.
    for (int i = 0, n = SpacedCopies(startOffset, pathCreator->length(), spacing); i < n; ++i) {
        const float d = startOffset + spacing * static_cast<float>(i);
        engine::Node& copy = engine::Instantiate(*sourceObject, &node());
        copy.transform().SetPosition(pathCreator->GetPointAtDistance(d));
        copy.transform().SetForward(pathCreator->GetNormalAtDistance(d));
    }
}

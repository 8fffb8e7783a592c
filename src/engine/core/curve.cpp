#include "engine/core/curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kUnweighted = 1.f / 3.f;

float CubicBezier(float p0, float p1, float p2, float p3, float u) {
    const float v = 1.f - u;
    return v * v * v * p0 + 3.f * v * v * u * p1 + 3.f * v * u * u * p2 + u * u * u * p3;
}

float CubicBezierSlope(float p0, float p1, float p2, float p3, float u) {
    const float v = 1.f - u;
    return 3.f * v * v * (p1 - p0) + 6.f * v * u * (p2 - p1) + 3.f * u * u * (p3 - p2);
}

// Finds u in 0..1 with x(u) = s for a Bezier in time from 0 to 1.
float SolveBezierTime(float x1, float x2, float s) {
    float u = s;
    for (int i = 0; i < 8; ++i) {
        const float err = CubicBezier(0.f, x1, x2, 1.f, u) - s;
        if (std::abs(err) < 1e-6f) return u;
        const float slope = CubicBezierSlope(0.f, x1, x2, 1.f, u);
        if (std::abs(slope) < 1e-6f) break;
        const float next = u - err / slope;
        if (next < 0.f || next > 1.f) break;
        u = next;
    }
    // Newton left the segment or stalled: bisect, which always converges.
    float lo = 0.f, hi = 1.f;
    u = s;
    for (int i = 0; i < 40; ++i) {
        const float x = CubicBezier(0.f, x1, x2, 1.f, u);
        if (std::abs(x - s) < 1e-7f) break;
        (x < s ? lo : hi) = u;
        u = 0.5f * (lo + hi);
    }
    return u;
}

float Segment(const CurveKey& a, const CurveKey& b, float time) {
    const float dt = b.time - a.time;
    // An infinite tangent makes a step: the value holds until the next key.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float s = (time - a.time) / dt;
    const float wOut = a.weightedOut ? std::clamp(a.outWeight, 0.f, 1.f) : kUnweighted;
    const float wIn = b.weightedIn ? std::clamp(b.inWeight, 0.f, 1.f) : kUnweighted;
    const float y1 = a.value + a.outTangent * wOut * dt;
    const float y2 = b.value - b.inTangent * wIn * dt;
    // Unweighted on both sides the time axis is linear (a Hermite segment).
    const float u = (a.weightedOut || b.weightedIn) ? SolveBezierTime(wOut, 1.f - wIn, s) : s;
    return CubicBezier(a.value, y1, y2, b.value, u);
}
}  // namespace

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    CurveKey a{t0, v0, slope, slope};
    CurveKey b{t1, v1, slope, slope};
    return Curve({a, b});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    return Curve({CurveKey{t0, v0, 0.f, 0.f}, CurveKey{t1, v1, 0.f, 0.f}});
}

void Curve::AddKey(const CurveKey& key) {
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const CurveKey& k) { return t < k.time; });
    keys_.insert(at, key);
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    if (std::isnan(time)) time = keys_.front().time;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The segment's right key is the first one later than `time`, so keys at
    // equal times never make a segment of zero length.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const CurveKey& k) { return t < k.time; });
    return Segment(*(next - 1), *next, time);
}

}  // namespace engine

#pragma once
// Curve: a keyframed float function of time, as authored for camera replays,
// eases and card animations. Keys carry tangents and optional weights (a
// weighted segment is a Bezier in time as well as value). Evaluation clamps at
// the ends and tolerates keys at equal times.

#include <vector>

namespace engine {

struct CurveKey {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;
    float outTangent = 0.f;
    float inWeight = 1.f / 3.f;
    float outWeight = 1.f / 3.f;
    bool weightedIn = false;
    bool weightedOut = false;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);
    // Straight line from (t0, v0) to (t1, v1).
    static Curve Linear(float t0, float v0, float t1, float v1);
    // Smooth S from (t0, v0) to (t1, v1), flat at both ends.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    void AddKey(const CurveKey& key);
    const std::vector<CurveKey>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    float duration() const { return keys_.empty() ? 0.f : keys_.back().time - keys_.front().time; }

private:
    std::vector<CurveKey> keys_;
};

}  // namespace engine

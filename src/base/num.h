#pragma once
// Num: small numeric shapes used by the camera's moves and the coloring game.

namespace Base {

class Num {
  public:
    // Leaves `n` alone inside [low, hi]; when low > hi, hi wins.
    static void Clamp(double& n, double low, double hi);
    // 0 at 0, 1 at 1; above the straight line for curveness > 1 (fast start, slow end).
    static float ConcaveDown_StartAtZero(float fRatio, float fCurveness);
    // (1 - cos(pi * ratio)) / 2: an ease in and out.
    static float SineWaveInterpolation(float fRatio);
};

}  // namespace Base

#pragma once
// Range2: a closed range of floats, as the catalogue gives the allowed
// heights of ribbons and garnishes.

namespace Tortavia {

struct Range2 {
    float min = 0.f;
    float max = 0.f;
};

}  // namespace Tortavia

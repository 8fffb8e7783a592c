#pragma once
// An outdoor scene at dusk, painted: a sky from a warm glow along the horizon up through violet
// into a deep blue, with the first stars and a crescent moon, and snow in the blue of the evening
// whose far crests catch the last rose light. The pictures paint the colored look only: on the
// outline page the scene stays blank paper, and no star, moon or shade draws ink there.

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

namespace content {

struct MeshPart;

// Gives each vertex of a dome round the scene's middle its place on a sky picture: the picture
// looks up at the sky, the zenith in its middle and the horizon on a ring near its rim, so that
// it runs on round the scene with no seam, however the camera turns.
void MapOntoSkyPicture(MeshPart& dome);

// Gives each vertex its place along a ramp picture, `along` it from 0 to 1 (clamped).
void MapOntoRamp(MeshPart& part, const std::function<float(glm::vec3)>& along);

// The pictures (PNGs): the evening sky, for a dome mapped by MapOntoSkyPicture; the snow, a ramp
// out from the scene's middle to the far bank's foot behind its crest (`kEveningSnowReach`); and
// the far hills, a ramp from their foot to their tops.
inline constexpr float kEveningSnowReach = 5.7f;
std::vector<std::uint8_t> EveningSkyPicture();
// A clear dusk's sky, for the same dome.
std::vector<std::uint8_t> DuskSkyPicture();
std::vector<std::uint8_t> EveningSnowPicture();
std::vector<std::uint8_t> EveningHillsPicture();

}  // namespace content

#pragma once
// The one fill of the coloring level. A touch, a hint's pass, the autofill,
// the replay of a recording and the time-lapse clip all color the live cake
// through it, so that each fill fades the outline, raises the flag of the
// cake description that saves it and lowers its palette entry once, the same
// way whoever asks for it.

#include <optional>

#include <glm/glm.hpp>

class CakeModel;
class HCDecorsList;
class OutlineObject;
namespace engine {
class Node;
}

namespace HCPartFill {

// Fills `piece` of `part`, or `part` itself when `piece` is null (all of its outlined pieces when
// it has some). The outline fades out from `viewport`. Returns false, and counts nothing,
// when that piece or part is no longer outlined. Without a palette only the cake changes.
bool FillPiece(CakeModel& cakeModel, HCDecorsList* decorsList, OutlineObject& part, engine::Node* piece,
               glm::vec2 viewport);

// Fills what is still outlined of `part`: each of its pieces once (hidden and colored ones are
// skipped), or the part itself when it has none. Each fill fades out from `viewport`, or from the
// piece's own place on screen when none is given. Returns the number of fills.
int FillAll(CakeModel& cakeModel, HCDecorsList* decorsList, OutlineObject& part,
            std::optional<glm::vec2> viewport = std::nullopt);

// The sky standing in for a background the cake does not have: its entry and its flag.
void FillSky(CakeModel& cakeModel, HCDecorsList* decorsList);

// Where `world` lies in the orbit camera's viewport (the centre when there is no camera).
glm::vec2 ViewportOf(glm::vec3 world);

}  // namespace HCPartFill

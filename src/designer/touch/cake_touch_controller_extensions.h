#pragma once
// Copies of the touch controller's selection: a plain duplicate, a mirrored
// copy (mirror plane through the cake along its right axis) and a copy
// turned half-way round the cake. They act on the selected decorations when
// there are any, else on the selected garnishes; the copies replace the
// selection, their menu opens and the whole operation is one undo step.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class CakeTouchController;

namespace CakeTouchControllerExtensions {

void DuplicateSelected(CakeTouchController& controller);
void MirrorSelected(CakeTouchController& controller);
void RotateMirrorSelected(CakeTouchController& controller);

void DuplicateSelectedDecors(CakeTouchController& controller);
void DuplicateSelectedGarnitures(CakeTouchController& controller);
void MirrorSelectedDecors(CakeTouchController& controller);
void MirrorSelectedGarnitures(CakeTouchController& controller);
void RotateMirrorSelectedDecors(CakeTouchController& controller);
void RotateMirrorSelectedGarnitures(CakeTouchController& controller);

// The rotation whose forward and up axes are `rotation`'s reflected at the plane of `normal`.
glm::quat ReflectRotation(glm::quat rotation, glm::vec3 normal);

}  // namespace CakeTouchControllerExtensions

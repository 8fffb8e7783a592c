#pragma once
// The level designer seen by script: the state answer's "parts" is the count
// of colourable parts alive in the scene, the figure the designer's size
// warning judges.

void RegisterDesignerDevLines();

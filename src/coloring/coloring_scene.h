#pragma once
// The coloring level's scene, "HCSilhouetteLevel": the orbit camera, the
// cake with its plate and environment pivots, the controller and the UI
// (the palette strip along the bottom and the back button).

inline constexpr const char* kColoringScene = "HCSilhouetteLevel";

void RegisterColoringScene();

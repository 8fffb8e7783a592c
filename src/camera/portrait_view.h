#pragma once
// How the cameras see on a portrait screen. The game is laid out for 9:16:
// on a screen as narrow or narrower a camera keeps the width a 9:16 screen
// shows and sees higher instead; on a wider one it keeps its height.

// 9:16, as width over height.
inline constexpr float kPortraitAspect = 0.5625f;

// The vertical field of view, in degrees, on a screen of `aspect` (width over height) of a camera
// that sees `reference` degrees high on a 9:16 screen and on any wider one.
float PortraitFieldOfView(float aspect, float reference);

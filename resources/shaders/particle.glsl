// Tags: RenderType=Transparent Queue=3000
// Particles: camera-facing quads tinted by their own color.
#include "common.glsl"
#include "blended_vertex_color.glsl"

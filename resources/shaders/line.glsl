// Tags: RenderType=Transparent Queue=3000
// Lines: a strip along the line, tiled by "_MainTex" in world units.
#include "common.glsl"
#include "blended_vertex_color.glsl"

// Tags: RenderType=Opaque Queue=2000
// The finished picture onto the window, pixel for pixel: a rectangle of two triangles over the
// whole window, from gl_VertexID, each pixel's centre reading its own texel.
#include "common.glsl"

uniform sampler2D _MainTex;  // Texture white

VARYING vec2 v_Uv;

#ifdef VERTEX
void main() {
    const vec2 corners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 0), vec2(1, 1), vec2(0, 1));
    vec2 p = corners[gl_VertexID];
    v_Uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_Uv); }
#endif

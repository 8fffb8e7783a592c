// Tags: RenderType=Opaque Queue=2000
// Keywords: _WHOLE_RECTANGLE
// A full-screen copy of "_MainTex"; the triangle comes from gl_VertexID. With _WHOLE_RECTANGLE
// it is a rectangle of two triangles over the whole target instead, each pixel's centre reading
// its own texel: the copy to the window, which a software rasteriser then keeps from one run
// to the next and copies on its fast path.
#include "common.glsl"

uniform sampler2D _MainTex;  // Texture white

VARYING vec2 v_Uv;

#ifdef VERTEX
void main() {
#ifdef _WHOLE_RECTANGLE
    const vec2 corners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 0), vec2(1, 1), vec2(0, 1));
    vec2 p = corners[gl_VertexID];
#else
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
#endif
    v_Uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_Uv); }
#endif

// Tags: RenderType=Opaque Queue=2000
// A full-screen copy of "_MainTex"; the triangle comes from gl_VertexID.
#include "common.glsl"

uniform sampler2D _MainTex;  // Texture white

VARYING vec2 v_Uv;

#ifdef VERTEX
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_Uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_Uv); }
#endif

// Tags: RenderType=Opaque Queue=2000
// The finished picture onto the window, pixel for pixel; the triangle comes from gl_VertexID.
#include "common.glsl"

uniform sampler2D _MainTex;  // Texture white

#ifdef VERTEX
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
out vec4 fragColor;
void main() { fragColor = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0); }
#endif

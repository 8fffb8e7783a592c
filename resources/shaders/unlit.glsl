// Tags: RenderType=Opaque Queue=2000
// Keywords: _ALPHATEST_ON
// Passes: ShadowCaster
// Instanced: _BaseColor
// Flat color, no light: paper, ink and overlays.
#include "common.glsl"

#include "surface.glsl"

VARYING vec2 v_Uv;
VARYING vec4 v_Color;
flat VARYING vec4 v_BaseColor;  // one a part, from its instance

#ifdef VERTEX
void main() {
    v_Uv = a_Uv * _BaseMap_ST.xy + _BaseMap_ST.zw;
    v_Color = vec4(SrgbToLinear(a_Color.rgb), a_Color.a);
    v_BaseColor = a_Instance0;
    gl_Position = u_ViewProj * (ModelMatrix() * vec4(a_Position, 1.0));
}
#endif

#ifdef FRAGMENT
out vec4 fragColor;
void main() {
    vec4 tex = texture(_BaseMap, v_Uv);
    vec4 c = vec4(v_BaseColor.rgb * SrgbToLinear(tex.rgb) * v_Color.rgb, v_BaseColor.a * tex.a * v_Color.a);
#ifdef _ALPHATEST_ON
    // Only here: the renderer draws a material with _AlphaClip set by this variant.
    if (c.a < _Cutoff) discard;
#endif
    fragColor = vec4(LinearToSrgb(c.rgb), _Surface > 0.5 ? c.a : 1.0);
}
#endif

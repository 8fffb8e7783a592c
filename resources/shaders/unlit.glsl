// Tags: RenderType=Opaque Queue=2000
// Keywords: _ALPHATEST_ON _BESIDE_TARGET
// Passes: ShadowCaster
// Instanced: _BaseColor
// Flat color, no light: paper, ink and overlays.
// With _BESIDE_TARGET it also writes, as its second output, that no outlined part shows here:
// drawn over an outlined part, it leaves the ink no line of that part to find.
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
#ifdef _BESIDE_TARGET
layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 inkColor;
#else
out vec4 fragColor;
#endif
void main() {
    vec4 tex = texture(_BaseMap, v_Uv);
    vec4 c = vec4(v_BaseColor.rgb * SrgbToLinear(tex.rgb) * v_Color.rgb, v_BaseColor.a * tex.a * v_Color.a);
#ifdef _ALPHATEST_ON
    // Only here: the renderer draws a material with _AlphaClip set by this variant.
    if (c.a < _Cutoff) discard;
#endif
    fragColor = vec4(LinearToSrgb(c.rgb), _Surface > 0.5 ? c.a : 1.0);
#ifdef _BESIDE_TARGET
    inkColor = vec4(0.0);
#endif
}
#endif

// Tags: RenderType=Transparent Queue=3000
// Instanced: _BaseColor
// A number label's digits, or their paper halo, from the digits' distance
// field: each texel of "_BaseMap" holds how far its middle lies outside the
// nearest stroke (inside is below zero), in texels. A pixel takes as much
// color as a straight edge at that distance covers of it, the pixel's size
// in texels coming from the screen-space derivative. So a digit a few pixels
// high is drawn as smooth as a large one, and a stroke keeps its ink wherever
// it falls between the pixels. Where a stroke would be thinner than
// "_LeastStroke" pixels it is grown to that width, so that a small digit
// loses none of its strokes and reads as dark as a larger one; from about
// 12 pixels high nothing is grown. The halo is
// the same field grown by its radius.
#include "common.glsl"

uniform vec4 _BaseColor;     // Color 1 1 1 1
uniform sampler2D _BaseMap;  // Texture white
// The field's scale (texels a texel's value spans from 0 to 1) and offset (the distance at 0),
// the digits' stroke width and how far beyond it this draws, all in texels.
uniform vec4 _Field;         // Vector 48 -8 10 0
uniform float _LeastStroke;  // Float 1.4

VARYING vec2 v_Uv;
flat VARYING vec4 v_Color;  // sRGB, and the label's alpha

#ifdef VERTEX
void main() {
    v_Uv = a_Uv;
    v_Color = vec4(LinearToSrgb(a_Instance0.rgb), a_Instance0.a);
    gl_Position = u_ViewProj * (ModelMatrix() * vec4(a_Position, 1.0));
}
#endif

#ifdef FRAGMENT
out vec4 fragColor;
void main() {
    vec2 texel = v_Uv * vec2(textureSize(_BaseMap, 0));
    vec2 across = dFdx(texel), up = dFdy(texel);
    // The texels one pixel spans; the label faces the eye, so one figure serves both ways.
    float pixel = max(sqrt(0.5 * (dot(across, across) + dot(up, up))), 1e-3);
    float outside = texture(_BaseMap, v_Uv).r * _Field.x + _Field.y;
    float grow = max(0.5 * (_LeastStroke * pixel - _Field.z), 0.0) + _Field.w;
    float cover = clamp(0.5 - (outside - grow) / pixel, 0.0, 1.0);
    fragColor = vec4(v_Color.rgb, v_Color.a * cover);
}
#endif

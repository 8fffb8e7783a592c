// Tags: RenderType=Opaque Queue=2450
// Instanced: _OutlineColorVertex
// The ink around a part's silhouette: the mesh again, pushed out by a fixed
// number of pixels and drawn from behind, so that only a rim of even width
// shows around the paper.
#include "common.glsl"

uniform vec4 _OutlineColorVertex;  // Color 0 0 0 1
uniform float _LineWidth;          // Float 1.6
uniform float _ContactReach;       // Float 0.0015
uniform vec4 _OutlinePixel;        // Vector 0.0037 0.0021 0 0
uniform float _Cull;               // Float 1

flat VARYING vec3 v_LineColor;

#ifdef VERTEX
vec2 Unit(vec2 v) {
    float len = length(v);
    return len > 1e-6 ? v / len : vec2(0.0);
}
void main() {
    mat4 model = ModelMatrix();
    vec4 world = model * vec4(a_Position, 1.0);
    // Drawn a little nearer the camera, so that the line also shows where the part stands on
    // or against another one (a tier on the plate, a band on its tier), not only against the sky.
    world.xyz += normalize(u_CameraPos - world.xyz) * _ContactReach;
    vec4 clip = u_ViewProj * world;
    // Pushed out in pixels, half along the normal and half away from the part's origin, so
    // that flat caps and hard feet get their line as well as round sides.
    vec4 centre = u_ViewProj * vec4(model[3].xyz, 1.0);
    vec4 clipNormal = u_ViewProj * vec4(mat3(model) * a_Normal, 0.0);
    vec2 away = Unit((clip.xy / clip.w - centre.xy / centre.w) / _OutlinePixel.xy);
    vec2 along = Unit(clipNormal.xy / _OutlinePixel.xy);
    vec2 dir = Unit(away + along);
    clip.xy += dir * _LineWidth * _OutlinePixel.xy * clip.w;
    // A hidden line puts the whole hull beyond the far plane, so no pixel of it is visited.
    gl_Position = a_Instance0.a < 0.5 ? vec4(0.0, 0.0, 2.0, 1.0) : clip;
    // One color a part, in linear light as the renderer hands every instanced color over, and
    // written as sRGB like the paper's own ink.
    v_LineColor = LinearToSrgb(a_Instance0.rgb);
}
#endif

#ifdef FRAGMENT
out vec4 fragColor;
void main() {
    fragColor = vec4(v_LineColor, 1.0);
}
#endif

// Tags: RenderType=Opaque Queue=2450
// Instanced: _BaseColor _OutlineColorVertex
// The coloring-book look: flat paper with ink lines of even width on
// silhouettes and creases. The width is measured in pixels from how fast the
// facing and the normal change across the screen, so lines stay the same
// weight whatever the distance. As a fill overlay (_Fill 1) the look is
// drawn over the part's own materials and the mask, read in viewport space,
// decides where the paper still covers them.
#include "common.glsl"

uniform vec4 _BaseColor;           // Color 1 1 1 1
uniform vec4 _OutlineColorVertex;  // Color 0 0 0 1
uniform sampler2D _BaseMap;        // Texture white
uniform vec4 _BaseMap_ST;          // Vector 1 1 0 0
uniform float _LineWidth;          // Float 1.6
uniform float _CreaseAngle;        // Float 0.55
uniform float _Fill;               // Float 0
uniform float _Surface;            // Float 0
uniform float _SrcBlend;           // Float 1
uniform float _DstBlend;           // Float 0
uniform float _ZWrite;             // Float 1
uniform float _ZTest;              // Float 3
uniform float _Cull;               // Float 2

VARYING vec3 v_World;
VARYING vec3 v_Normal;
VARYING vec4 v_Clip;
VARYING vec4 v_Color;
// One paper and one ink color a part, already in linear light: the renderer converts a
// material's instanced colors once, as it does for every shader.
flat VARYING vec3 v_Paper;
flat VARYING vec4 v_Line;

#ifdef VERTEX
void main() {
    mat4 model = ModelMatrix();
    vec4 world = model * vec4(a_Position, 1.0);
    v_World = world.xyz;
    v_Normal = mat3(model) * a_Normal;
    v_Color = a_Color;
    v_Paper = a_Instance0.rgb;
    v_Line = a_Instance1;
    gl_Position = u_ViewProj * world;
    v_Clip = gl_Position;
}
#endif

#ifdef FRAGMENT
out vec4 fragColor;
void main() {
    vec3 n = normalize(v_Normal);
    vec3 v = normalize(u_CameraPos - v_World);
    float facing = dot(n, v);
    // Pixels to the silhouette, where the facing crosses zero.
    float toRim = abs(facing) / max(fwidth(facing), 1e-5);
    float rim = 1.0 - smoothstep(_LineWidth - 0.75, _LineWidth + 0.75, toRim);
    // A crease turns the normal sharply from one pixel to the next.
    float turn = length(fwidth(n));
    float crease = smoothstep(_CreaseAngle * 0.6, _CreaseAngle, turn);
    // Painted ink: vertex colors darker than white mark seams between pieces.
    float painted = 1.0 - min(v_Color.r, min(v_Color.g, v_Color.b));
    float ink = clamp(max(max(rim, crease), painted), 0.0, 1.0) * v_Line.a;
    vec3 c = mix(v_Paper, v_Line.rgb, ink);
    // As a fill overlay the ink fades with the line color's alpha while the mask opens.
    float alpha = 1.0;
    if (_Fill > 0.5) {
        vec2 viewport = v_Clip.xy / v_Clip.w * 0.5 + 0.5;
        alpha = texture(_BaseMap, viewport * _BaseMap_ST.xy + _BaseMap_ST.zw).a;
    }
    fragColor = vec4(LinearToSrgb(c), _Surface > 0.5 ? alpha : 1.0);
}
#endif

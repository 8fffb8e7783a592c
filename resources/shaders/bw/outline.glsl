// Tags: RenderType=Opaque Queue=2450
// Instanced: _BaseColor _OutlineColorVertex _InkKey
// Passes: Ink
// Keywords: _BESIDE_TARGET _FILL_OVERLAY
// The coloring-book look: flat paper under ink lines. The paper pass draws the
// fill color and the seams painted into the mesh between pieces. The lines on
// silhouettes, creases and the borders between parts are found on the screen
// afterwards ("BW/Ink"), from what the Ink pass leaves for each pixel: the
// surface's normal, which part it is and how strong its ink is. So a line is
// the same width at any distance, smooth, and only one where surfaces meet.
// With _BESIDE_TARGET the paper pass writes that as well, as its second
// output, so the parts need not be drawn again for it.
// As a fill overlay (its own variant, _FILL_OVERLAY) the look is drawn over
// the part's own materials and the mask, read in viewport space, decides where
// the paper still covers them. Only that variant reads the mask: a software
// rasteriser would read it at every pixel of the paper behind a branch not
// taken.
#include "common.glsl"

uniform vec4 _BaseColor;           // Color 1 1 1 1
uniform vec4 _OutlineColorVertex;  // Color 0 0 0 1
uniform sampler2D _BaseMap;        // Texture white
uniform vec4 _BaseMap_ST;          // Vector 1 1 0 0
uniform float _LineWidth;          // Float 1 (times the ink's own width; at most 4)
uniform float _Surface;            // Float 0
uniform float _SrcBlend;           // Float 1
uniform float _DstBlend;           // Float 0
uniform float _ZWrite;             // Float 1
uniform float _ZTest;              // Float 3
uniform float _Cull;               // Float 2
// Which part the surface is, handed out by the game so that parts that touch never share one:
// x is the part's first key plus one (0 when it has none), y how many keys each submesh of its
// mesh takes, one for each piece the mesh marks in it.
uniform vec4 _InkKey;     // Vector 0 0 0 0
uniform float u_Submesh;  // set by the renderer for each draw
uniform vec3 u_MeshKey;   // the same, from where the draw's mesh lies

VARYING vec3 v_Normal;
#ifdef _FILL_OVERLAY
VARYING vec4 v_Clip;
#endif
// Painted ink: how much darker than white the vertex color is, which marks a seam between pieces.
// One value handed on rather than the color: every value a triangle hands on costs the rasteriser
// a little more to set up.
VARYING float v_Painted;
// One paper and one ink color a part, already in linear light: the renderer converts a
// material's instanced colors once, as it does for every shader.
flat VARYING vec3 v_Paper;
// The paper in sRGB, exact: most of a part shows it unmixed.
flat VARYING vec3 v_PaperSrgb;
flat VARYING vec4 v_Line;
flat VARYING float v_Part;
// How wide the part's lines are, a quarter of the most: they thin away as the part fills and its
// line color fades. It is never 0, which is left for pixels that show no outlined part.
flat VARYING float v_Width;

#ifdef VERTEX
// Both passes must put a surface at the same depth, so that the Ink pass meets the paper's.
invariant gl_Position;
#endif

#ifdef VERTEX
void main() {
    mat4 model = ModelMatrix();
    vec4 world = model * vec4(a_Position, 1.0);
    v_Normal = mat3(model) * a_Normal;
    v_Painted = 1.0 - min(a_Color.r, min(a_Color.g, a_Color.b));
    v_Paper = a_Instance0.rgb;
    v_PaperSrgb = LinearToSrgb(a_Instance0.rgb);
    v_Line = a_Instance1;
    v_Width = clamp(a_Instance1.a * _LineWidth * 0.25, 1.0 / 255.0, 1.0);
    gl_Position = u_ViewProj * world;
#ifdef _FILL_OVERLAY
    v_Clip = gl_Position;
#endif
    // Which surface this is: neighbouring parts get a line between them, and so do the pieces of
    // one part (the bands of a tier, the panels of a quilted side, a fruit's calyx on its body),
    // which fades with the part's own lines as it is colored. Pieces of one submesh that its mesh
    // marks apart (255 less the piece in the vertex color's alpha: a flower's petals, of one color
    // and at nearly one slope) count as well.
    float piece = floor((1.0 - a_Color.a) * 255.0 + 0.5);
    if (a_Instance2.x > 0.0) {
        // A part's keys run on from its first, a submesh after another and a piece after
        // another, and stay the same however the part stands or turns.
        v_Part = mod(a_Instance2.x - 1.0 + u_Submesh * a_Instance2.y + piece, 256.0) / 255.0;
    } else {
        // A draw that holds no keys takes one from where it stands and which piece of its mesh
        // it is. Parts that stand in one place, as a glaze and the tier under it do, differ by
        // their meshes: seen from above, a drip on its tier turns no crease the ink could find,
        // and only its part tells where it ends. Marked pieces stand steps of the golden section
        // apart, so no two of a dozen come within 14 levels of each other.
        vec3 key = model[3].xyz * 97.0 + model[0].xyz * 13.0 + model[1].xyz * 7.0 +
                   u_Submesh * 0.6180 + u_MeshKey;
        v_Part = fract(fract(sin(dot(key, vec3(12.9898, 78.233, 37.719))) * 43758.5453) +
                       piece * 0.381966);
    }
}
#endif

#ifdef FRAGMENT
#ifdef _BESIDE_TARGET
layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 inkColor;
#else
out vec4 fragColor;
#endif
// The normal folded onto a square (octahedral), in two bytes. Its length does not matter: the
// fold divides it by its own sum.
vec2 Fold(vec3 n) {
    n /= abs(n.x) + abs(n.y) + abs(n.z);
    vec2 f = n.z >= 0.0 ? n.xy : (1.0 - abs(n.yx)) * vec2(n.x >= 0.0 ? 1.0 : -1.0, n.y >= 0.0 ? 1.0 : -1.0);
    return f * 0.5 + 0.5;
}
// What the Ink pass leaves for the pixel.
vec4 Ink() {
    return vec4(Fold(v_Normal), v_Part, v_Width);
}
#ifdef PASS_INK
void main() { fragColor = Ink(); }
#else
void main() {
    float ink = clamp(v_Painted, 0.0, 1.0) * v_Line.a;
    vec3 c = mix(v_Paper, v_Line.rgb, ink);
    // As a fill overlay the ink fades with the line color's alpha while the mask opens.
    float alpha = 1.0;
#ifdef _FILL_OVERLAY
    vec2 viewport = v_Clip.xy / v_Clip.w * 0.5 + 0.5;
    alpha = texture(_BaseMap, viewport * _BaseMap_ST.xy + _BaseMap_ST.zw).a;
#endif
    // Only a seam mixes in its line's color; the quick curve is within half a step of the exact one.
    vec3 srgb = ink > 0.0 ? LinearToSrgbQuick(c) : v_PaperSrgb;
    fragColor = vec4(srgb, _Surface > 0.5 ? alpha : 1.0);
#ifdef _BESIDE_TARGET
    inkColor = Ink();
#endif
}
#endif
#endif

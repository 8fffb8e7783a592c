// Tags: RenderType=Transparent Queue=3000
// Keywords: _INK_MARK _INK_MARKED
// The coloring book's ink, drawn over the picture from what the outline
// look's Ink pass left in "_InkTexture": a line wherever a pixel and one near
// it belong to different parts, to a part and to nothing, or to surfaces whose
// normals turn sharply. How much of a small window round the pixel lies across
// such a boundary tells how far away the boundary is, to a fraction of a
// pixel; the pixel takes as much ink as a line of "_InkWidth" pixels centred
// on it covers of it. So lines keep one width in pixels at any zoom, their
// edges are soft, and a surface hidden behind another leaves no line of its
// own.
// With _INK_MARK it only tells which pixels are not plain (see Plain below),
// by keeping those and discarding the rest, so that the stencil can mark them:
// the full count then runs only where that mark lets it, since a software
// rasteriser shades every pixel a draw covers, discarded or not, but skips
// those that its stencil test turns away before shading. With _INK_MARKED the count runs where
// the mark lets it and skips the plain test, which the mark has already passed.
#include "common.glsl"

uniform sampler2D _InkTexture;  // Texture black
uniform vec4 _InkColor;         // Color 0.23 0.16 0.14 1
uniform float _InkWidth;        // Float 2
uniform float _CreaseCos;       // Float 0.75

// The ink's color in sRGB, the same at every pixel.
flat VARYING vec3 v_InkSrgb;
#define FULLSCREEN_VERTEX v_InkSrgb = LinearToSrgb(_InkColor.rgb)
#include "frostory/fullscreen.glsl"

#ifdef FRAGMENT
out vec4 fragColor;

vec3 Unfold(vec2 f) {
    f = f * 2.0 - 1.0;
    vec3 n = vec3(f, 1.0 - abs(f.x) - abs(f.y));
    float t = clamp(-n.z, 0.0, 1.0);
    n.xy += vec2(n.x >= 0.0 ? -t : t, n.y >= 0.0 ? -t : t);
    return normalize(n);
}

// The pixel and its eight neighbours, row by row from below: read once for both the plain test
// and the count.
vec4 window[9];
vec4 centre;
vec3 centreNormal;
float differ;  // weighted count of the neighbours across a boundary
float width;   // the widest line among the parts that meet here, a quarter of the most

ivec2 last;  // the texture's last pixel
vec4 Fetch(ivec2 at) { return texelFetch(_InkTexture, clamp(at, ivec2(0), last), 0); }

// Counts the pixel `q` with `weight` when a boundary lies between it and this one; creases count
// only for the nearest neighbours, so a rounded edge does not spread its line. Choices rather
// than branches: pixels are shaded a block at a time, and the block would take every branch.
void Tap(vec4 q, float weight, bool creases) {
    bool here = centre.a > 0.0, there = q.a > 0.0;
    float bend = creases ? 1.0 - smoothstep(_CreaseCos - 0.05, _CreaseCos + 0.05,
                                            dot(centreNormal, Unfold(q.rg)))
                         : 0.0;
    float apart = here != there || abs(centre.b - q.b) > 0.5 / 255.0 ? 1.0 : bend;
    // Between two pixels that show nothing there is no boundary.
    apart = here || there ? apart : 0.0;
    differ += weight * apart;
    width = apart > 0.0 ? max(width, q.a) : width;
}

// Whether the pixel and its eight neighbours show one surface, or nothing: then no boundary lies
// near enough to put ink here, and only the few pixels by a line go on to the full count.
bool Plain() {
    vec4 most = vec4(0.0);
    for (int i = 0; i < 9; ++i) most = max(most, abs(window[i] - centre));
    return max(most.r, most.g) < 0.03 && max(most.b, most.a) < 0.5 / 255.0;
}

void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    last = textureSize(_InkTexture, 0) - 1;
    for (int i = 0; i < 9; ++i) window[i] = Fetch(at + ivec2(i % 3 - 1, i / 3 - 1));
    centre = window[4];
#ifndef _INK_MARKED
    // Most of the picture is plain, and a block of pixels that all stop here skips the rest.
    if (Plain()) discard;
#endif
#ifdef _INK_MARK
    fragColor = vec4(0.0);
#else
    centreNormal = Unfold(centre.rg);
    differ = 0.0;
    width = centre.a;
    // The nearest neighbours row by row, then the four farther ones.
    Tap(window[0], 1.0, true);
    Tap(window[1], 1.0, true);
    Tap(window[2], 1.0, true);
    Tap(window[3], 1.0, true);
    Tap(window[5], 1.0, true);
    Tap(window[6], 1.0, true);
    Tap(window[7], 1.0, true);
    Tap(window[8], 1.0, true);
    Tap(Fetch(at + ivec2(2, 0)), 0.5, false);
    Tap(Fetch(at + ivec2(-2, 0)), 0.5, false);
    Tap(Fetch(at + ivec2(0, 2)), 0.5, false);
    Tap(Fetch(at + ivec2(0, -2)), 0.5, false);
    if (differ <= 0.0) discard;
    // How much of the window lies across the boundary tells how far it is: beside a straight one
    // 3.5 of its 11 (half a pixel away), one pixel further 0.5. Averaged over the window, the
    // boundary's steps become the slope of the line they stand for.
    float distance = 0.5 + (3.5 - differ) / 3.0;
    float cover = clamp(width * 2.0 * _InkWidth + 0.5 - distance, 0.0, 1.0);
    fragColor = vec4(v_InkSrgb, _InkColor.a * cover);
#endif
}
#endif

// Tags: RenderType=Transparent Queue=3000
// The coloring book's ink, drawn over the picture from what the outline
// look's Ink pass left in "_InkTexture": a line wherever a pixel and one near
// it belong to different parts, to a part and to nothing, or to surfaces whose
// normals turn sharply. How much of a small window round the pixel lies across
// such a boundary tells how far away the boundary is, to a fraction of a
// pixel; the pixel takes as much ink as a line of "_InkWidth" pixels centred
// on it covers of it. So lines keep one width in pixels at any zoom, their
// edges are soft, and a surface hidden behind another leaves no line of its
// own.
#include "common.glsl"

uniform sampler2D _InkTexture;  // Texture black
uniform vec4 _InkColor;         // Color 0.23 0.16 0.14 1
uniform float _InkWidth;        // Float 2
uniform float _CreaseCos;       // Float 0.75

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

vec4 centre;
vec3 centreNormal;
float differ;  // weighted count of the neighbours across a boundary
float width;   // the widest line among the parts that meet here, a quarter of the most

// Counts the pixel `offset` away with `weight` when a boundary lies between it and this one;
// creases count only for the nearest neighbours, so a rounded edge does not spread its line.
void Tap(vec2 offset, float weight, bool creases, vec2 texel) {
    vec4 q = texture(_InkTexture, v_Uv + offset * texel);
    bool here = centre.a > 0.0, there = q.a > 0.0;
    if (!here && !there) return;
    float apart = 0.0;
    if (here != there || abs(centre.b - q.b) > 0.5 / 255.0)
        apart = 1.0;
    else if (creases)
        apart = 1.0 - smoothstep(_CreaseCos - 0.05, _CreaseCos + 0.05,
                                 dot(centreNormal, Unfold(q.rg)));
    differ += weight * apart;
    if (apart > 0.0) width = max(width, q.a);
}

void main() {
    vec2 texel = 1.0 / vec2(textureSize(_InkTexture, 0));
    centre = texture(_InkTexture, v_Uv);
    centreNormal = Unfold(centre.rg);
    differ = 0.0;
    width = centre.a;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            if (x != 0 || y != 0) Tap(vec2(float(x), float(y)), 1.0, true, texel);
    Tap(vec2(2.0, 0.0), 0.5, false, texel);
    Tap(vec2(-2.0, 0.0), 0.5, false, texel);
    Tap(vec2(0.0, 2.0), 0.5, false, texel);
    Tap(vec2(0.0, -2.0), 0.5, false, texel);
    if (differ <= 0.0) discard;
    // How much of the window lies across the boundary tells how far it is: beside a straight one
    // 3.5 of its 11 (half a pixel away), one pixel further 0.5. Averaged over the window, the
    // boundary's steps become the slope of the line they stand for.
    float distance = 0.5 + (3.5 - differ) / 3.0;
    float cover = clamp(width * 2.0 * _InkWidth + 0.5 - distance, 0.0, 1.0);
    fragColor = vec4(LinearToSrgb(_InkColor.rgb), _InkColor.a * cover);
}
#endif

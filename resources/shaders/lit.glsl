// Tags: RenderType=Opaque Queue=2000
// Keywords: _EMISSION _ALPHATEST_ON _RECEIVE_SHADOWS_OFF _WHITE_BASEMAP _BESIDE_TARGET
// Passes: ShadowCaster
// Instanced: _BaseColor _EmissionColor
// A warm key light with a soft shadow, a sky-and-ground fill, and a glossy
// highlight: frosting, glaze and porcelain all come from these few numbers.
// With _BESIDE_TARGET it also writes, as its second output, that no outlined part shows here:
// drawn over an outlined part, it leaves the ink no line of that part to find.
#include "common.glsl"

#include "surface.glsl"
uniform vec4 _EmissionColor; // Color 0 0 0 1
uniform float _Smoothness;   // Float 0.5
uniform float _Specular;     // Float 0.25
// A backdrop (_Backdrop 1) takes the color scheme's tint of the scene behind a cake, set for
// every material at once.
uniform float _Backdrop;       // Float 0
uniform vec4 _BackdropTint;    // Color 1 1 1 1
// The light of the scene a cake stands in, set for every material at once: tints of the key and
// the fill, and a rim of light along the silhouettes. A backdrop whose colours paint its own
// light (_OwnLight 1) shows as painted.
uniform vec4 _SceneKey;   // Color 1 1 1 1
uniform vec4 _SceneFill;  // Color 1 1 1 1
uniform vec4 _SceneRim;   // Color 0 0 0 1
uniform float _OwnLight;  // Float 0
// 1 while a scene casts its light: then a painted color keeps its hue in the whole of the light
// it stands in, the cake light's own warmth as well as the scene's tint.
uniform float _SceneHour;  // Float 0

uniform vec3 u_LightDir;  // towards the light
uniform vec3 u_LightColor;
uniform vec3 u_AmbientSky;
uniform vec3 u_AmbientGround;
uniform mat4 u_ShadowMatrix;
uniform vec4 u_ShadowParams;  // strength, depth bias, texel size (both in map units), soft
uniform float u_ShadowTexelWorld;  // one map texel in metres
uniform float u_ReceiveShadows;
uniform highp sampler2DShadow u_ShadowMap;

VARYING vec3 v_World;
VARYING vec3 v_Normal;
VARYING vec2 v_Uv;
VARYING vec4 v_Color;
// One base color and emission a part, from its instance: the same at every vertex, so
// not interpolated across its triangles.
flat VARYING vec4 v_BaseColor;
flat VARYING vec3 v_Emission;
// How far the part's color keeps its hue in the scene's tinted light (see KeepsItsHue), from its
// instance. The lights themselves come from uniforms alone, so the rasteriser works them out once
// for a block of pixels; every value a triangle hands on costs it a little more to set up.
flat VARYING float v_Keep;

// A light with its color taken off as far as `keep`: the same brightness in grey.
vec3 Keep(vec3 light, float keep) {
    return mix(light, vec3(dot(light, vec3(0.2126, 0.7152, 0.0722))), keep);
}

#ifdef VERTEX
// How far a color keeps its hue in a scene's tinted light. A painted color, the palest cream among
// them, takes the brightness of the light it stands in and only a tenth of its color: it stands
// in the same evening as the cloth, and shows as at noon, darker and true to its card, so that a
// player matching it by eye does not doubt it. Whites and greys (a cloth, a plate, the icing)
// take the light's color in full.
float KeepsItsHue(vec3 c) {
    float hi = max(c.r, max(c.g, c.b));
    float chroma = hi > 0.0 ? (hi - min(c.r, min(c.g, c.b))) / hi : 0.0;
    return 0.9 * smoothstep(0.02, 0.1, chroma);
}

void main() {
    mat4 model = ModelMatrix();
    vec4 world = model * vec4(a_Position, 1.0);
#ifdef PASS_SHADOWCASTER
    gl_Position = u_ViewProj * world;
    return;
#endif
    v_World = world.xyz;
    // The cofactor matrix turns normals right under any scale, mirrored ones too.
    mat3 m = mat3(model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    v_Normal = normalize(cofactor * a_Normal) * sign(dot(m[0], cofactor[0]));
    v_Uv = a_Uv * _BaseMap_ST.xy + _BaseMap_ST.zw;
    v_Color = vec4(SrgbToLinear(a_Color.rgb), a_Color.a);
    v_BaseColor = a_Instance0;
    v_BaseColor.rgb *= mix(vec3(1.0), _BackdropTint.rgb, _Backdrop);
    v_Emission = a_Instance1.rgb;
    v_Keep = KeepsItsHue(a_Instance0.rgb) * (1.0 - _OwnLight) * _SceneHour;
    gl_Position = u_ViewProj * world;
}
#endif

#ifdef FRAGMENT
#if defined(_BESIDE_TARGET) && !defined(PASS_SHADOWCASTER)
layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 inkColor;
#else
out vec4 fragColor;
#endif

#ifdef PASS_SHADOWCASTER
void main() { fragColor = vec4(1.0); }
#else

#ifdef _RECEIVE_SHADOWS_OFF
// Where no shadow can fall the renderer draws without the look-ups, which cost
// the most of this shader: every one of them would read lit.
float Shadow(vec3 n, float ndotl) { return 1.0; }
#else
float Shadow(vec3 n, float ndotl) {
    if (u_ShadowParams.x <= 0.0 || u_ReceiveShadows < 0.5) return 1.0;
    // Push the look-up off the surface along its normal, more where the light grazes it.
    float texel = u_ShadowParams.z;
    vec3 p = v_World + n * (u_ShadowTexelWorld * 1.5);
    vec4 s = u_ShadowMatrix * vec4(p, 1.0);
    if (s.z >= 1.0 || any(lessThan(s.xy, vec2(0.0))) || any(greaterThan(s.xy, vec2(1.0)))) return 1.0;
    float bias = u_ShadowParams.y * (1.0 + 2.0 * (1.0 - ndotl));
    float ref = s.z - bias;
    float lit = 0.0;
    if (u_ShadowParams.w > 0.5) {
        // Four filtered taps on a rotated square: a soft edge, as under a diffuser.
        lit += texture(u_ShadowMap, vec3(s.xy + vec2(-0.6, -1.4) * texel, ref));
        lit += texture(u_ShadowMap, vec3(s.xy + vec2(1.4, -0.6) * texel, ref));
        lit += texture(u_ShadowMap, vec3(s.xy + vec2(0.6, 1.4) * texel, ref));
        lit += texture(u_ShadowMap, vec3(s.xy + vec2(-1.4, 0.6) * texel, ref));
        lit *= 0.25;
    } else {
        lit = texture(u_ShadowMap, vec3(s.xy, ref));
    }
    return mix(1.0, lit, u_ShadowParams.x);
}
#endif

// Light above 0.8 rolls off towards white instead of clipping, so a glaze
// highlight or a sunlit plate keeps its shape; everything below is untouched.
vec3 Shoulder(vec3 c) {
    vec3 over = max(c - 0.8, 0.0);
    return min(c, 0.8) + 0.2 * over / (over + 0.2);
}

void main() {
#ifdef _WHITE_BASEMAP
    vec4 tex = vec4(1.0);  // the default map, white: the renderer leaves its look-up out
#else
    vec4 tex = texture(_BaseMap, v_Uv);
    tex.rgb = SrgbToLinear(tex.rgb);
#endif
    vec4 base = v_BaseColor;  // linear, per instance
    base.rgb *= tex.rgb * v_Color.rgb;
    base.a *= tex.a * v_Color.a;
#ifdef _ALPHATEST_ON
    // Only here: the renderer draws a material with _AlphaClip set by this variant.
    if (base.a < _Cutoff) discard;
#endif
    // The highlight's exponent and its scale (normalisation and strength), from the material.
    float gloss = exp2(10.0 * clamp(_Smoothness, 0.0, 1.0) + 1.0);
    vec2 highlight = vec2(gloss, (gloss + 8.0) / 25.13274 * _Specular * 4.0);
    // The light that falls on the part: the key's color, the fill's from straight below and how
    // much more it gains towards straight above, and the scene's rim. A backdrop that paints its
    // own light stands in none of the scene's. Where no scene casts one, its tints are white and
    // every color shows as it always has.
    float scene = 1.0 - _OwnLight;
    vec3 key = Keep(u_LightColor * mix(vec3(1.0), _SceneKey.rgb, scene), v_Keep);
    vec3 tint = mix(vec3(1.0), _SceneFill.rgb, scene);
    vec3 fillBelow = Keep(u_AmbientGround * tint, v_Keep);
    vec3 fillRise = Keep((u_AmbientSky - u_AmbientGround) * tint, v_Keep);
    vec3 sceneRim = Keep(_SceneRim.rgb, v_Keep) * scene;

    vec3 n = normalize(v_Normal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = u_LightDir;  // towards the key light, of unit length
    vec3 v = normalize(u_CameraPos - v_World);
    float ndotl = max(dot(n, l), 0.0);
    float shadow = Shadow(n, ndotl);

    // Fill: sky from above, ground bounce from below.
    vec3 fill = fillBelow + fillRise * (n.y * 0.5 + 0.5);
    vec3 light = key;
    vec3 color = base.rgb * (fill + light * ndotl * shadow);

    // Gloss: normalised Blinn-Phong with a Schlick rim.
    vec3 h = normalize(l + v);
    float rim = 1.0 - max(dot(h, v), 0.0);
    float rim2 = rim * rim;
    float fresnel = 0.04 + 0.96 * (rim2 * rim2 * rim);
    float spec = highlight.y * pow(max(dot(n, h), 0.0), highlight.x) * fresnel;
    color += light * (spec * ndotl * shadow);
    // The scene's rim: strongest where a surface turns away from the eye, on its upper side.
    float edge = 1.0 - max(dot(n, v), 0.0);
    float edge2 = edge * edge;
    color += base.rgb * sceneRim * (edge2 * edge2 * clamp(n.y + 0.6, 0.0, 1.0));
    color = Shoulder(color);
#ifdef _EMISSION
    color += v_Emission;  // exact: an emissive color shows as authored
#endif
    float alpha = _Surface > 0.5 ? base.a : 1.0;
    if (_Surface > 0.5 && _Blend == 1.0) color *= alpha;  // premultiplied
#ifdef _EMISSION
    fragColor = vec4(LinearToSrgb(color), alpha);  // the exact curve keeps the authored color
#else
    fragColor = vec4(LinearToSrgbQuick(color), alpha);
#endif
#ifdef _BESIDE_TARGET
    inkColor = vec4(0.0);
#endif
}
#endif
#endif

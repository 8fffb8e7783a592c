// Tags: RenderType=Transparent Queue=3000
// The hint's glow: where the spread silhouette reaches beyond the drawn parts,
// a soft ring in "_OutlineColor" over the picture. Reads the two textures the
// outline passes publish by name.
#include "common.glsl"

uniform sampler2D _OutlineRenderTexture;  // Texture black
uniform sampler2D _OutlineBluredTexture;  // Texture black
uniform vec4 _OutlineColor;               // Color 1 0.36 0.55 1

#include "frostory/fullscreen.glsl"

#ifdef FRAGMENT
out vec4 fragColor;
void main() {
    float drawn = texture(_OutlineRenderTexture, v_Uv).a;
    float spread = texture(_OutlineBluredTexture, v_Uv).a;
    float ring = clamp((spread - drawn) * 3.0, 0.0, 1.0);
    fragColor = vec4(_OutlineColor.rgb, _OutlineColor.a * ring);
}
#endif

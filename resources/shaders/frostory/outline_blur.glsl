// Tags: RenderType=Opaque Queue=2000
// One step of the outline's spread: a 3 x 3 tent of "_MainTex", so each pass
// widens the drawn parts' silhouette by about a texel.
#include "common.glsl"

uniform sampler2D _MainTex;  // Texture white

#include "frostory/fullscreen.glsl"

#ifdef FRAGMENT
out vec4 fragColor;
void main() {
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
    vec4 sum = vec4(0.0);
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) {
            float w = (x == 0 ? 2.0 : 1.0) * (y == 0 ? 2.0 : 1.0);
            sum += w * texture(_MainTex, v_Uv + vec2(float(x), float(y)) * texel);
        }
    fragColor = sum / 16.0;
}
#endif

// Tags: RenderType=Opaque Queue=2000
// Where the ink can fall, a tile at a time, for "BW/Ink": one pixel a tile of 8 x 8 picture
// pixels, white where what the Ink pass left in "_InkTexture" is not one and the same over
// the tile and the two pixels round it that the line search reads, black where it is. No
// pixel of a black tile can take ink, so the ink skips it: the inside of a wide flat part,
// the paper of a coloured one, the ground.
#include "common.glsl"

uniform sampler2D _InkTexture;  // Texture black
uniform vec4 _TileGrid;         // Vector 0 0 1 0 (the first tile's pixel x and y, tiles across)

#include "frostory/fullscreen.glsl"

#ifdef FRAGMENT
out vec4 fragColor;
const int kTile = 8;   // picture pixels a side, as in "BW/Ink"
const int kReach = 2;  // how far from a pixel the line search reads

void main() {
    ivec2 last = textureSize(_InkTexture, 0) - 1;
    ivec2 first = ivec2(_TileGrid.xy) + ivec2(gl_FragCoord.xy) * kTile - kReach;
    vec4 one = texelFetch(_InkTexture, clamp(first, ivec2(0), last), 0);
    vec4 most = vec4(0.0);
    for (int y = 0; y < kTile + 2 * kReach; ++y)
        for (int x = 0; x < kTile + 2 * kReach; ++x)
            most = max(most, abs(texelFetch(_InkTexture, clamp(first + ivec2(x, y), ivec2(0), last), 0) - one));
    fragColor = any(greaterThan(most, vec4(0.0))) ? vec4(1.0) : vec4(0.0);
}
#endif
